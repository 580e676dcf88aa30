#pragma once

#include "engine/dsp/kvdsp_flexible_LFO.h"
#include "engine/modulation/SignalMatrix.h"

// The voice's LFO as a matrix source: its value is the raw output times the AMPLITUDE input,
// which the matrix itself can modulate. Readers that need the unscaled signal (the
// sample-and-hold, the editor) use getOutput.
class TessamLFO : public kvdsp_flexible_LFO, public kv::SignalMatrix::Source
{
public:
    TessamLFO()
    {
        amplitudeInput.multiplicative = true;
        amplitudeInput.value = 1.0f;
    }

    float getValue() override { return getOutput() * amplitudeInput.value; }

    kv::SignalMatrix::FloatDestination amplitudeInput;
};
