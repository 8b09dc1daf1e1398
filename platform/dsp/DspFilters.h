#pragma once
// The filter library: smoothed first-order Butterworth and RBJ peaking designs for two
// channels.

#include "platform/dsp/BiquadCoefficients.h"
#include "platform/dsp/Butterworth.h"
#include "platform/dsp/DesignDescriptor.h"
#include "platform/dsp/DirectFormII.h"
#include "platform/dsp/Filter.h"
#include "platform/dsp/Params.h"
#include "platform/dsp/RBJ.h"
#include "platform/dsp/SmoothedFilter.h"
#include "platform/dsp/SmoothedFilterDesign.h"
