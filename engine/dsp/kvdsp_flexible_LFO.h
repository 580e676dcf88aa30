#pragma once

#include "engine/dsp/kvdsp_oscillator.h"

// A unipolar control-rate LFO whose shape morphs from a double-hump sine through a single hump
// and a skewed triangle to a pulse, bent by skew and warp curves, with a phase offset. Free
// running it advances its own phase per tick; synced, its owner hands it a phase to evaluate.
class kvdsp_flexible_LFO : public kvdsp_oscillator
{
public:
    kvdsp_flexible_LFO();

    float setSampleRate (float rate) override;
    float tick (float x) override;
    void setFrequency (float hz) override;

    virtual void setShape (float s);
    virtual void setPhaseOffset (float p);
    virtual void setSkew (float k);
    virtual void setWarp (float w);

    // One free-running step: takes the current phase (offset included), then advances.
    virtual void advance();
    // Takes the given phase plus the offset, wrapped into [0, 1]; the free-running phase is
    // untouched.
    virtual void moveToPhase (float p);
    // moveToPhase, then the output there.
    virtual float evaluateAtPhase (float p);
    // The waveform at x in [0, 1]. Changes nothing, so the editor may call it on a running LFO.
    virtual float waveformAt (float x) const;
    virtual void resetPhase();

    // The raw output in [0, 1] at the phase last taken, without any amplitude scaling. The
    // waveform is evaluated here, so an LFO that nothing reads costs no evaluation; it writes
    // nothing, so the editor may read it on a running LFO.
    virtual float getOutput() const;
    // The last evaluated phase without the offset, in [0, 1].
    virtual float getDisplayPhase() const;

    float getPhaseOffset() const noexcept { return phaseOffset; }

private:
    kv::RelaxedAtomic<float> shape{0.0f};
    kv::RelaxedAtomic<float> skew{0.5f};
    kv::RelaxedAtomic<float> warpBend{0.0f};
    kv::RelaxedAtomic<float> phaseOffset{0.0f};
    kv::RelaxedAtomic<float> skewBend{0.0f};
    float phase = 0.0f;
    kv::RelaxedAtomic<float> increment;
    kv::RelaxedAtomic<float> evaluatedPhase{0.0f};
};
