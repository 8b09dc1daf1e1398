#pragma once
// The host's transport, reached through a component's transport node.

#include "platform/aaxsdk/AAX.h"

class AAX_ITransport {
public:
  virtual AAX_Result IsTransportPlaying(bool* isPlaying) const = 0;
  virtual AAX_Result GetCurrentTempo(double* beatsPerMinute) const = 0;

protected:
  ~AAX_ITransport() = default;
};
