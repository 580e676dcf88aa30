#pragma once

#include "engine/dsp/kvdsp_block.h"

// One-pole lag with separate rise and fall times (seconds at the block's own rate), the times
// divided by the divider. State and target are held 5 above the signal they stand for.
class kvdsp_smoother_lag_processor : public kvdsp_block
{
public:
    kvdsp_smoother_lag_processor() { updateCoefficients(); }

    void reset() override {}
    float setSampleRate (float rate) override;
    float tick (float x) override;

    virtual void setRiseTime (float seconds);
    virtual void setFallTime (float seconds);
    virtual void setDivider (int n);
    virtual void setTarget (float x) { target = x + offset; }
    virtual void reset (float x) { state = target = x + offset; }
    virtual float process();
    virtual float getValue() { return state - offset; }
    virtual void updateCoefficients();

private:
    float coefficientFor (float seconds) const noexcept;

    static constexpr float offset = 5.0f;

    float riseTime = 0.005f;
    float fallTime = 0.005f;
    int divider = 1;
    float riseCoefficient = 0.0f;
    float fallCoefficient = 0.0f;
    float state = offset;
    float target = offset;
};
