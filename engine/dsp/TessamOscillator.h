#pragma once

#include "engine/dsp/kvdsp_oscillator_eptr.h"
#include "engine/modulation/SignalMatrix.h"

// The voice oscillator: EPTR saw/pulse morphing into a sine, with pitch, shape, pulse width and
// four modulation inputs for the voice's matrix. Shape 0 is a sine, 0.5 a pulse, 1 a saw.
class TessamOscillator : public kvdsp_oscillator_eptr
{
public:
    // An additive matrix input that forwards each finite value to one of the modulation setters.
    class OscMod : public kv::SignalMatrix::Destination
    {
    public:
        using Setter = void (TessamOscillator::*) (float);

        OscMod (TessamOscillator& owner, Setter setter) noexcept
            : oscillator (owner)
            , apply (setter)
        {
        }

        void setValue (float value) override
        {
            if (std::isfinite (value))
                (oscillator.*apply) (value);
        }

    private:
        TessamOscillator& oscillator;
        const Setter apply;
    };

    static constexpr int sineTableSize = 2048;
    static constexpr float minFrequency = 10.0f;
    static constexpr float maxFrequency = 15000.0f;
    static constexpr float basePitch = 261.6256f; // middle C, 440 Hz three quarters of an octave down

    // The engine's pitch scale: a modulation value of 0.1 is one octave.
    static float modulationToCents (float value) noexcept { return value * 12000.0f; }
    static float frequencyToPitchValue (double hz) noexcept
    {
        return static_cast<float> (std::log2 (hz / 440.0) * 0.1 + 0.575);
    }

    // Filled once on first use; safe when several threads build oscillators at once.
    static const float* sineTable();

    TessamOscillator();

    float setSampleRate (float rate) override;
    void setFrequency (float hz) override;

    void setPitchSemitones (float semitones);
    void setShape (float shape);
    void setPulseWidthPercent (float percent);

    void setTuneModulation (float value);
    void setFineModulation (float value);
    void setShapeModulation (float value);
    void setPulseWidthModulation (float value);

    float renderSample() noexcept
    {
        const float x = kvdsp_oscillator_eptr::renderSample();
        if (effectiveShape >= 0.5f)
            return x;

        const float s = sine[std::lrint ((phase + 1.0f) * 0.5f * 2047.0f)];
        return x + (s - x) * sineMix;
    }

    void savePhaseState() noexcept;
    void restorePhaseState() noexcept;

    // The samples of one cycle at the current frequency, round (rate / frequency), limited to
    // 1..maxPeriod.
    int getCyclePeriod (int maxPeriod) const noexcept;

    // Renders period + 1 samples of one cycle from the start of the phase into cycle[0..period]
    // and returns the period; the running signal continues as if nothing had been rendered.
    // The period is limited so that index period + 1 also lies inside the buffer, which readers
    // interpolating past the last value need: capacity must be at least 3.
    int renderCycle (float* cycle, int capacity) noexcept;

    // As renderCycle, for a buffer that nothing but this call writes: a cycle that would come
    // out as the one already there is not rendered again.
    int updateCycle (float* cycle, int capacity) noexcept;

    OscMod tuneInput{*this, &TessamOscillator::setTuneModulation};
    OscMod fineTuneInput{*this, &TessamOscillator::setFineModulation};
    OscMod shapeInput{*this, &TessamOscillator::setShapeModulation};
    OscMod pulseWidthInput{*this, &TessamOscillator::setPulseWidthModulation};

private:
    struct PhaseState
    {
        float phase, previousNormalisedPhase, previousPhaseStep;
        float scratch[3];
    };

    void updateFrequency();
    void updateShape();
    void updatePulseWidth();

    const float* const sine;

    kv::RelaxedAtomic<float> sineMix{1.0f};
    kv::RelaxedAtomic<float> baseShape{0.0f};
    kv::RelaxedAtomic<float> effectiveShape{0.0f};
    kv::RelaxedAtomic<float> shapeModulation{0.0f};
    kv::RelaxedAtomic<float> pitch{basePitch};
    kv::RelaxedAtomic<float> tuneFactor{1.0f};
    kv::RelaxedAtomic<float> fineFactor{1.0f};
    kv::RelaxedAtomic<float> pulseWidthBase{0.5f};
    kv::RelaxedAtomic<float> pulseWidthModulation{0.0f};

    PhaseState saved{};

    // Below a sixteenth of the rate a cycle from the start of the phase depends on these alone.
    struct CycleKey
    {
        const float* buffer;
        int period;
        float increment, morph, duty, shape, sineMix;

        bool operator== (const CycleKey& other) const noexcept
        {
            return buffer == other.buffer && period == other.period && increment == other.increment &&
                   morph == other.morph && duty == other.duty && shape == other.shape && sineMix == other.sineMix;
        }
    };
    CycleKey lastCycle{};

    JUCE_DECLARE_NON_COPYABLE (TessamOscillator)
};
