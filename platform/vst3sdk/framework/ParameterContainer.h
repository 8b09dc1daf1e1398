#pragma once
// The host parameters of a controller, in list order, found by position or identifier.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/vst3sdk/framework/Parameter.h"

namespace Steinberg::Vst {

class ParameterContainer {
public:
  // Takes ownership; returns the parameter, or null (and deletes it) when its identifier is taken.
  Parameter* addParameter(std::unique_ptr<Parameter> parameter);
  Parameter* getParameter(ParamID id) const;
  Parameter* getParameterByIndex(int32 index) const;
  int32 getParameterCount() const { return static_cast<int32>(params.size()); }
  void removeAll();

private:
  std::vector<std::unique_ptr<Parameter>> params;
  std::unordered_map<ParamID, size_t> indexById;
};

} // namespace Steinberg::Vst
