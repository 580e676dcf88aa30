#pragma once

#include "engine/dsp/kvdsp_oscillator_wavetable.h"

// The single-table reader under the name that the multi-table block builds on.
class kvdsp_oscillator_wavetable_resizeable : public kvdsp_oscillator_wavetable
{
public:
    using kvdsp_oscillator_wavetable::kvdsp_oscillator_wavetable;
};
