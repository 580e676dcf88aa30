#pragma once

#include "engine/dsp/kvdsp_noise_shift_register.h"
#include "engine/modulation/SignalMatrix.h"

#include <cmath>

// The voice's noise source. Its colour sets the register's clock rate; as a matrix destination
// it takes the colour modulation, which adds to the colour.
class TessamNoise : public kvdsp_noise_shift_register, public kv::SignalMatrix::Destination
{
public:
    void setColour (float colour)
    {
        if (!std::isfinite (colour))
            return;
        baseColour = colour;
        updateClock();
    }

    void setColourModulation (float modulation)
    {
        if (!std::isfinite (modulation))
            return;
        colourModulation = modulation;
        updateClock();
    }

    void setValue (float value) override { setColourModulation (value); }

private:
    void updateClock() noexcept { setClockIncrement ((baseColour + colourModulation) * 0.3f); }

    float colourModulation = 0.0f;
    float baseColour = 0.5f;
};
