/*
 * Owns parameters in a list and maps each identifier to its list position. Parameters are never
 * removed singly or reordered, so stored positions stay right.
 */
#include "platform/vst3sdk/framework/ParameterContainer.h"

namespace Steinberg::Vst {

Parameter* ParameterContainer::addParameter(std::unique_ptr<Parameter> parameter)
{
  if (!parameter) return nullptr;
  // Read before the move empties the pointer. The map keeps this value, so the identifier must not
  // change afterwards.
  const ParamID id = parameter->getInfo().id;
  if (indexById.count(id)) return nullptr;
  params.push_back(std::move(parameter));
  indexById.emplace(id, params.size() - 1);
  return params.back().get();
}

Parameter* ParameterContainer::getParameter(ParamID id) const
{
  const auto it = indexById.find(id);
  return it == indexById.end() ? nullptr : params[it->second].get();
}

Parameter* ParameterContainer::getParameterByIndex(int32 index) const
{
  if (index < 0 || index >= getParameterCount()) return nullptr;
  return params[static_cast<size_t>(index)].get();
}

void ParameterContainer::removeAll()
{
  indexById.clear();
  params.clear();
}

} // namespace Steinberg::Vst
