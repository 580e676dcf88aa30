#pragma once

#include "engine/dsp/RelaxedAtomic.h"
#include "engine/dsp/kvdsp_block.h"

#include <cmath>

// A block with a frequency: the common base of the audio oscillators and the LFO.
class kvdsp_oscillator : public kvdsp_block
{
public:
    virtual void setFrequency (float hz) { frequency = hz; }
    virtual float getFrequency() const { return frequency; }
    virtual void setFrequencyFromMidiNote (int note) { setFrequencyFromMidiNote (static_cast<float> (note)); }
    virtual void setFrequencyFromMidiNote (float note) { setFrequency (440.0f * std::exp2 ((note - 69.0f) / 12.0f)); }

protected:
    kv::RelaxedAtomic<float> frequency{440.0f};
};
