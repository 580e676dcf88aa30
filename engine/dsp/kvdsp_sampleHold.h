#pragma once

#include "engine/dsp/RelaxedAtomic.h"
#include "engine/dsp/kvdsp_block.h"
#include "engine/modulation/TessamRandomGenerator.h"

// Takes a new value once per period of its clock, a random draw or the current input, holds it
// and can glide from the previous value over a fraction of the period. The clock runs free in Hz
// or follows the song position at a rate in cycles per beat. Runs at control rate.
class kvdsp_sampleHold : public kvdsp_block
{
public:
    // Draws come from the owner's generator, shared with the other users of that instance.
    explicit kvdsp_sampleHold (TessamRandomGenerator& randomGenerator);

    float setSampleRate (float rate) override;

    // Sets the sync rate (cycles per beat) when synced, else the free frequency (Hz).
    virtual void setFrequency (float x);
    virtual void setSync (bool on);
    // The fraction of a period over which the output glides; 0 or below holds at once.
    virtual void setSmoothing (float s);
    virtual void setUseRandom (bool on);
    // Makes the next tick start a new period.
    virtual void retrigger();
    // One clock step; position is the song position in beats, used only when synced.
    virtual float processTick (float input, double position);
    virtual float getValue();
    virtual void setFreeFrequency (float hz);
    virtual void setSyncRate (float cyclesPerBeat);

private:
    static constexpr double noPosition = -123456789.0;

    float freeIncrement() const noexcept { return freeFrequency * inverseSampleRate; }

    TessamRandomGenerator& random;

    kv::RelaxedAtomic<float> syncRate{1.0f};
    kv::RelaxedAtomic<float> freeFrequency{1.0f};
    kv::RelaxedAtomic<float> smoothing{0.0f};
    kv::RelaxedAtomic<float> inverseSmoothing{0.0f};
    float phase = 0.0f;
    kv::RelaxedAtomic<float> increment;
    kv::RelaxedAtomic<bool> useRandom{true};
    kv::RelaxedAtomic<bool> synced{false};
    double previousScaledPosition = noPosition;
    float heldValue = 0.0f;
    float previousHeldValue = 0.0f;
    float output = 0.0f;
};
