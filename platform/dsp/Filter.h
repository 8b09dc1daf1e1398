#pragma once
// A filter as its owners see it: a design with named parameters, set as a whole or one
// at a time, processing two channels in place. Not thread-safe: the owner serialises
// every call. Nothing allocates after construction.

#include "platform/dsp/Params.h"

namespace Dsp {

class Filter {
public:
  virtual ~Filter();

  virtual const char* getName() const = 0;
  virtual int getNumParams() const = 0;
  // Name and default of a design parameter; an empty name for an index outside them.
  virtual ParamInfo getParamInfo(int index) const = 0;
  Params getDefaultParams() const;

  // The parameter set last given.
  virtual const Params& getParams() const = 0;
  // 0 for an index outside the design's parameters.
  double getParam(int index) const;

  virtual void setParams(const Params& params) = 0;
  // Replaces one parameter of the set last given and applies the whole set. An index
  // outside the design's parameters changes nothing.
  virtual void setParam(int index, double value);

  // Clears the history of every channel.
  virtual void reset() = 0;

  // Filters numSamples frames of channels[0] and channels[1] in place.
  virtual void process(int numSamples, double* const* channels) = 0;

protected:
  Filter() = default;
  Filter(const Filter&) = default;
  Filter& operator=(const Filter&) = default;
};

}  // namespace Dsp
