/*
 * Makes an Orvek from empty instance information; failures throw to the caller.
 */
#include "bindings/vst3/OrvekVST3Instance.h"
#include "core/Orvek.h"

namespace OrvekVST3 {

Orvek* NewOrvek()
{
  return new Orvek(IPlugInstanceInfo{});
}

} // namespace OrvekVST3
