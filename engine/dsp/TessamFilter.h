#pragma once

#include "engine/dsp/kvdsp_filter.h"
#include "engine/dsp/kvdsp_saturator_adjustableKnee.h"
#include "engine/modulation/SignalMatrix.h"

#include <juce_core/juce_core.h>

// Multimode biquad for both channels of a voice: one set of coefficients, separate state per
// channel, optionally two identical sections in series for four poles. A soft clipper in each
// section's feedback path keeps high resonance from running away; the output is unclipped.
// Coefficients are recomputed only when the effective cutoff, resonance, type or pole count
// changes. Like every block it is unsynchronised: the owner serialises setters with processing.
class TessamFilter : public kvdsp_filter
{
public:
    enum Type
    {
        off = 0,
        lowPass,
        bandPass,
        highPass,
        notch
    };

    // One section of one channel.
    struct SectionState
    {
        float x1 = 0.0f;  // previous input
        float x2 = 0.0f;  // input before that
        float out = 0.0f; // last clipped output, the next section's previous input
        float y1 = 0.0f;  // last clipped output, fed back
        float y2 = 0.0f;  // feedback value before that
    };

    class ModInput
    {
    public:
        explicit ModInput (TessamFilter& owner) noexcept
            : filter (&owner)
        {
        }

    protected:
        TessamFilter* filter;
    };

    // Scales the cutoff by 2^(10 v): 0.1 is one octave.
    class FreqModInput : public ModInput, public kv::SignalMatrix::Destination
    {
    public:
        using ModInput::ModInput;
        void setValue (float value) override;
    };

    // Adds to the resonance.
    class ResModInput : public ModInput, public kv::SignalMatrix::Destination
    {
    public:
        using ModInput::ModInput;
        void setValue (float value) override;
    };

    TessamFilter();

    void reset() override;
    float setSampleRate (float rate) override;
    virtual void setCutoff (float hz);
    virtual void setResonanceDirect (float r);
    virtual float getCutoff() { return effectiveCutoff; }
    virtual float getResonance() { return effectiveResonance; }
    virtual void setResonance (float r);
    virtual void updateCoefficients();

    void setFilterType (int newType);
    void setFourPoles (bool on);

    float processSample (float x, SectionState& first, SectionState& second) noexcept;
    void processStereo (float left, float right, float& outLeft, float& outRight) noexcept;
    void processStereo (float& left, float& right) noexcept;

    static constexpr float minimumCutoff = 10.0f;
    static constexpr float maximumCutoff = 20000.0f;

    // The voice registers these with its matrix.
    FreqModInput cutoffInput{*this};
    ResModInput resonanceInput{*this};

private:
    void setCutoffModulation (float value);
    void setResonanceModulation (float value);
    void updateCutoff();
    void updateResonance();
    void takeResonance (float r);
    float limitedCutoff() const noexcept;
    void clearState() noexcept;

    float effectiveCutoff = 0.0f;
    float effectiveResonance = 0.123456f;
    float baseCutoff = 1000.0f;
    float cutoffModulationFactor = 1.0f;
    float baseResonance = 0.0f;
    float resonanceModulation = 0.0f;

    kvdsp_saturator_adjustableKnee firstClipper;
    kvdsp_saturator_adjustableKnee secondClipper;

    int type = off;
    bool fourPoles = false;

    float beta = 0.0f;
    float gamma = 0.0f;
    float angularFactor = 0.0f;
    float damping = 0.0f;
    float bandPassFactor = 0.0f;
    float a0 = 0.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;

    SectionState leftFirst, leftSecond, rightFirst, rightSecond;

    JUCE_DECLARE_NON_COPYABLE (TessamFilter)
};

// Inline: the voice calls these per sample.
inline float TessamFilter::processSample (float x, SectionState& first, SectionState& second) noexcept
{
    if (type == off)
        return x;

    const float y = 2.0f * (a0 * x + a1 * first.x1 + a2 * first.x2 + gamma * first.y1 - beta * first.y2);
    first.x2 = first.x1;
    first.x1 = x;
    first.y2 = first.y1;
    first.out = first.y1 = firstClipper.tick (y);

    if (!fourPoles)
        return y;

    // The current term takes the unclipped first-section output, the remembered one the clipped.
    const float y4 = 2.0f * (a0 * y + a1 * second.x1 + a2 * second.x2 + gamma * second.y1 - beta * second.y2);
    second.x2 = second.x1;
    second.y2 = second.y1;
    second.x1 = first.out;
    second.out = second.y1 = secondClipper.tick (y4);
    return y4;
}

inline void TessamFilter::processStereo (float left, float right, float& outLeft, float& outRight) noexcept
{
    outLeft = processSample (left, leftFirst, leftSecond);
    outRight = processSample (right, rightFirst, rightSecond);
}

inline void TessamFilter::processStereo (float& left, float& right) noexcept
{
    left = processSample (left, leftFirst, leftSecond);
    right = processSample (right, rightFirst, rightSecond);
}
