/*
 * Measures the filter from outside: gains of steady sines against closed-form magnitudes, then
 * parameter limits, stability under noise, and when coefficients are recomputed. Base values go in
 * through setters, while modulation enters by cutoffInput and resonanceInput and is combined with
 * them before limiting. Audio passes either through processStereo, which uses state inside the
 * filter, or through processSample, whose section states the caller supplies and must keep between
 * samples. A new filter has type off, so a test must choose a type before it can expect filtering.
 */
#include <gtest/gtest.h>

#include "engine/dsp/TessamFilter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace
{
constexpr double pi = 3.14159265358979323846;

// Filled by position in the tests. The last three fields are all float, so swapping them would
// still compile and silently change what every braced list means.
struct Setting
{
    int type;
    bool fourPoles;
    float resonance;
    float cutoff;
    float rate;
};

void apply (TessamFilter& filter, const Setting& s)
{
    filter.setSampleRate (s.rate);
    filter.setFilterType (s.type);
    filter.setFourPoles (s.fourPoles);
    filter.setResonance (s.resonance);
    filter.setCutoff (s.cutoff);
}

// Gain in dB of a sine at the given frequency, measured over one second after half a second
// of settling. The amplitude keeps the fed-back signal below the clippers' knee.
double measureGainDb (TessamFilter& filter, float rate, double frequency)
{
    constexpr double amplitude = 0.1;
    const int settle = (int) rate / 2;
    const int measure = (int) rate;
    double inPhase = 0.0, quadrature = 0.0;

    for (int n = 0; n < settle + measure; ++n)
    {
        const double phase = 2.0 * pi * frequency * n / (double) rate;
        float left = (float) (amplitude * std::sin (phase));
        float right = 0.0f;
        filter.processStereo (left, right);
        EXPECT_EQ (right, 0.0f) << "the channels keep separate state";
        if (n >= settle)
        {
            // Correlating with sine and cosine picks out the output at the test frequency whatever
            // its phase shift. The window is one second long, so a whole-number frequency fits
            // whole cycles and the cross terms cancel.
            inPhase += (double) left * std::sin (phase);
            quadrature += (double) left * std::cos (phase);
        }
    }
    // Over whole cycles sin^2 averages 1/2, so the sums hold half the output amplitude times
    // measure, and the factor 2 undoes that. An output amplitude of 0.25 gives 2 * 0.125 / 0.1 =
    // 2.5, or 7.96 dB. A gain of 0 would give minus infinity, which still passes the notch test's
    // upper bound.
    const double gain = 2.0 * std::hypot (inPhase, quadrature) / measure / amplitude;
    return 20.0 * std::log10 (gain);
}

// Calls made by the base class reach this override through virtual dispatch. One made in the base
// constructor would not, so counting starts at 0 once construction is done.
class CountingFilter : public TessamFilter
{
public:
    void updateCoefficients() override
    {
        ++recomputations;
        TessamFilter::updateCoefficients();
    }
    int recomputations = 0;
};

constexpr int lowPass = TessamFilter::lowPass;
constexpr int bandPass = TessamFilter::bandPass;
constexpr int highPass = TessamFilter::highPass;
constexpr int notch = TessamFilter::notch;
} // namespace

// Expected magnitudes are those of the audio-EQ-cookbook sections with 1/(2Q) = (1 - r)^2 * 10
// + 0.2 and, for the band pass, bandwidth term tan(w / (9r + 2)); four poles square them.
TEST (TessamFilter, MagnitudeAtChosenFrequencies)
{
    struct Case
    {
        const char* name;
        Setting setting;
        double frequency, expectedDb;
    };
    // Worked rows at the cutoff: resonance 1 gives 1/(2Q) = 0.2, so Q = 2.5 and the gain is 7.96
    // dB. Resonance 0.5 gives 2.7, a gain of 1 / 5.4 or -14.65 dB, which four poles double to
    // -29.30. The low and high pass stopband rows lie three octaves from the cutoff, at 8000 and
    // 125 Hz.
    const std::vector<Case> cases{
        {"low pass passes lows", {lowPass, false, 1.0f, 1000.0f, 44100.0f}, 100.0, 0.08},
        {"low pass resonant peak", {lowPass, false, 1.0f, 1000.0f, 44100.0f}, 1000.0, 7.96},
        {"low pass heavily damped", {lowPass, false, 0.0f, 1000.0f, 44100.0f}, 1000.0, -26.19},
        {"low pass stopband", {lowPass, false, 1.0f, 1000.0f, 44100.0f}, 8000.0, -38.03},
        {"low pass 4 poles peak", {lowPass, true, 1.0f, 1000.0f, 44100.0f}, 1000.0, 15.92},
        {"low pass 4 poles half resonance", {lowPass, true, 0.5f, 1000.0f, 44100.0f}, 1000.0, -29.30},
        {"low pass 4 poles stopband", {lowPass, true, 1.0f, 1000.0f, 44100.0f}, 8000.0, -76.07},
        {"high pass passes highs", {highPass, false, 1.0f, 1000.0f, 44100.0f}, 10000.0, 0.06},
        {"high pass resonant peak", {highPass, false, 1.0f, 1000.0f, 44100.0f}, 1000.0, 7.96},
        {"high pass stopband", {highPass, false, 1.0f, 1000.0f, 44100.0f}, 125.0, -36.03},
        {"high pass 4 poles stopband", {highPass, true, 0.5f, 1000.0f, 44100.0f}, 125.0, -75.37},
        {"high pass damped at 48 kHz", {highPass, false, 0.0f, 5000.0f, 48000.0f}, 20000.0, -6.46},
        {"band pass unity at centre", {bandPass, false, 0.0f, 1000.0f, 44100.0f}, 1000.0, 0.0},
        {"band pass wide skirt", {bandPass, false, 0.0f, 1000.0f, 44100.0f}, 100.0, -19.93},
        {"band pass narrow below", {bandPass, false, 1.0f, 1000.0f, 44100.0f}, 100.0, -34.71},
        {"band pass narrow above", {bandPass, false, 1.0f, 1000.0f, 44100.0f}, 10000.0, -36.38},
        {"band pass 4 poles unity", {bandPass, true, 1.0f, 1000.0f, 44100.0f}, 1000.0, 0.0},
        {"notch passes below", {notch, false, 0.5f, 1000.0f, 44100.0f}, 100.0, -1.13},
        {"notch passes above", {notch, false, 0.5f, 1000.0f, 44100.0f}, 10000.0, -0.80},
        {"peak follows the rate (96 kHz)", {lowPass, false, 1.0f, 2000.0f, 96000.0f}, 2000.0, 7.96},
        {"peak follows the rate (22.05 kHz)", {lowPass, false, 1.0f, 2000.0f, 22050.0f}, 2000.0, 7.96},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TessamFilter filter;
        apply (filter, c.setting);
        EXPECT_NEAR (measureGainDb (filter, c.setting.rate, c.frequency), c.expectedDb, 0.05);
    }
}

TEST (TessamFilter, NotchRemovesItsCentreFrequency)
{
    for (const bool fourPoles : {false, true})
    {
        TessamFilter filter;
        apply (filter, {notch, fourPoles, 0.5f, 1000.0f, 44100.0f});
        EXPECT_LT (measureGainDb (filter, 44100.0f, 1000.0), -60.0);
    }
}

TEST (TessamFilter, OffPassesTheInputAndLeavesTheStateAlone)
{
    TessamFilter filter;
    filter.setCutoff (500.0f);
    filter.setResonance (1.0f);

    // Non-zero values make a write to these states visible; a filter that cleared them would go
    // unnoticed with fresh ones.
    TessamFilter::SectionState first, second;
    first.x1 = 0.5f;
    first.y1 = -0.25f;
    second.out = 0.125f;
    for (const float x : {0.0f, 1.0f, -3.5f, 1e-20f, 100.0f})
        EXPECT_EQ (filter.processSample (x, first, second), x);
    EXPECT_EQ (first.x1, 0.5f);
    EXPECT_EQ (first.y1, -0.25f);
    EXPECT_EQ (second.out, 0.125f);

    filter.setFilterType (TessamFilter::lowPass);
    filter.setFilterType (TessamFilter::off);
    float left = 0.75f, right = -0.5f, outLeft = 0.0f, outRight = 0.0f;
    filter.processStereo (left, right, outLeft, outRight);
    EXPECT_EQ (outLeft, left);
    EXPECT_EQ (outRight, right);
}

TEST (TessamFilter, FourPolesOutputIsUnclippedWhileFeedbackIsClipped)
{
    TessamFilter filter;
    filter.setCutoff (5000.0f);
    filter.setResonance (1.0f);
    filter.setFilterType (TessamFilter::lowPass);
    filter.setFourPoles (true);

    TessamFilter::SectionState first, second;
    float peak = 0.0f;
    for (int i = 0; i < 64; ++i)
    {
        // The returned sample may exceed 1 even though both y1 values are held within it. The same
        // two states go in on each round because they carry the filter's memory from sample to
        // sample.
        peak = std::max (peak, std::abs (filter.processSample (4.0f, first, second)));
        EXPECT_LE (std::abs (first.y1), 1.0f);
        EXPECT_LE (std::abs (second.y1), 1.0f);
        EXPECT_EQ (second.x1, first.out) << "the second section remembers the clipped first output";
    }
    EXPECT_GT (peak, 1.5f);
}

TEST (TessamFilter, CutoffAndResonanceStayInRange)
{
    TessamFilter filter;
    filter.setSampleRate (44100.0f);
    filter.setCutoff (1000.0f);

    // The figures fit a factor of 2^(10 * m) on the base cutoff: m = 0.1 doubles 1000 to 2000, m =
    // 1 asks for 1024000 and stops at 20000, and m = -1 asks for 0.98 and stops at 10.
    filter.cutoffInput.setValue (1.0f);
    EXPECT_EQ (filter.getCutoff(), 20000.0f);
    filter.cutoffInput.setValue (-1.0f);
    EXPECT_EQ (filter.getCutoff(), 10.0f);
    filter.cutoffInput.setValue (0.1f);
    EXPECT_NEAR (filter.getCutoff(), 2000.0f, 0.01f);
    filter.cutoffInput.setValue (100.0f);
    EXPECT_EQ (filter.getCutoff(), 20000.0f);

    // The modulation is still 100 from above, and its factor overflows to infinity. 0 times
    // infinity is NaN, which must end up at the lower limit.
    filter.setCutoff (0.0f);
    EXPECT_EQ (filter.getCutoff(), 10.0f) << "a base of 0 times an overflowed factor";

    filter.setResonance (0.8f);
    // The limits apply to the sum and leave the base of 0.8 intact: 1.3 gives 1, -1.2 gives 0, and
    // then 0.8 - 0.3 gives 0.5.
    filter.resonanceInput.setValue (0.5f);
    EXPECT_EQ (filter.getResonance(), 1.0f);
    filter.resonanceInput.setValue (-2.0f);
    EXPECT_EQ (filter.getResonance(), 0.0f);
    filter.resonanceInput.setValue (-0.3f);
    EXPECT_NEAR (filter.getResonance(), 0.5f, 1e-6f);
}

TEST (TessamFilter, CutoffStaysBelowNyquistAtLowRates)
{
    // At 22050 and 32000 the base of 18000 is itself above half the rate. At 40000 half the rate
    // equals the usual limit of 20000, so the strict comparison demands a lower one.
    for (const float rate : {22050.0f, 32000.0f, 40000.0f, 44100.0f, 192000.0f})
    {
        SCOPED_TRACE (rate);
        TessamFilter filter;
        filter.setSampleRate (rate);
        filter.setCutoff (18000.0f);
        filter.cutoffInput.setValue (1.0f);
        EXPECT_LT (filter.getCutoff(), 0.5f * rate);
        if (rate >= 44100.0f)
        {
            EXPECT_EQ (filter.getCutoff(), 20000.0f);
        }
    }

    TessamFilter filter;
    filter.setCutoff (20000.0f);
    filter.setSampleRate (22050.0f);
    EXPECT_LT (filter.getCutoff(), 11025.0f) << "a rate change re-limits the cutoff";
}

// Full-scale noise through every type at the top of the cutoff range and across the resonance
// range, then silence: the output stays finite and bounded, and dies away.
TEST (TessamFilter, StableAtEverySupportedRate)
{
    std::uint32_t seed = 1;
    // The fixed seed makes runs repeatable. Unsigned arithmetic wraps, the top 24 bits fit a float
    // exactly, and the scaling maps 0 to -1 and 16777215 to just under 1. The seed carries on from
    // one filter to the next, so changing the loops changes the noise that later combinations
    // receive.
    auto noise = [&seed]
    {
        seed = seed * 1664525u + 1013904223u;
        return (float) (seed >> 8) / 8388608.0f - 1.0f;
    };

    for (const float rate :
         {22050.0f, 24000.0f, 32000.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f})
        for (const int type : {lowPass, bandPass, highPass, notch})
            for (const bool fourPoles : {false, true})
                for (int step = 0; step <= 20; ++step)
                {
                    const float resonance = (float) step / 20.0f;
                    SCOPED_TRACE (testing::Message() << rate << " Hz, type " << type << ", four poles " << fourPoles
                                                     << ", resonance " << resonance);
                    TessamFilter filter;
                    apply (filter, {type, fourPoles, resonance, 18000.0f, rate});
                    filter.cutoffInput.setValue (1.0f);

                    float loudest = 0.0f, tail = 0.0f;
                    for (int n = 0; n < 6000; ++n)
                    {
                        float left = n < 2000 ? noise() : 0.0f;
                        float right = -left;
                        filter.processStereo (left, right);
                        // Leaves the whole test at the first non-finite sample. The check has to
                        // come before std::max, which would keep the old value and hide a NaN.
                        ASSERT_TRUE (std::isfinite (left) && std::isfinite (right)) << n;
                        loudest = std::max (loudest, std::abs (left));
                        // The noise ends at sample 2000, so these last 100 samples come after 3900
                        // of silence.
                        if (n >= 5900)
                            tail = std::max (tail, std::abs (left));
                    }
                    EXPECT_LT (loudest, 20.0f);
                    EXPECT_LT (tail, 1e-4f);
                }
}

TEST (TessamFilter, NonFiniteInputsAreIgnored)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();

    TessamFilter filter;
    apply (filter, {lowPass, false, 0.5f, 1000.0f, 44100.0f});
    // Non-zero modulation tells keeping the last good value apart from falling back to 0, which
    // would give 1000 and 0.5 below.
    filter.cutoffInput.setValue (0.1f);
    filter.resonanceInput.setValue (0.25f);

    for (const float bad : {nan, inf, -inf})
    {
        filter.cutoffInput.setValue (bad);
        filter.resonanceInput.setValue (bad);
        filter.setCutoff (bad);
        filter.setResonance (bad);
        filter.setResonanceDirect (bad);
    }
    EXPECT_NEAR (filter.getCutoff(), 2000.0f, 0.01f);
    EXPECT_EQ (filter.getResonance(), 0.75f);

    float left = 1.0f, right = 1.0f;
    for (int n = 0; n < 100; ++n)
    {
        filter.processStereo (left, right);
        ASSERT_TRUE (std::isfinite (left));
    }
}

TEST (TessamFilter, RecomputesOnlyWhenAValueChanges)
{
    CountingFilter filter;
    filter.setFilterType (TessamFilter::lowPass);
    filter.setCutoff (1000.0f);
    filter.setResonance (0.5f);

    struct Step
    {
        const char* name;
        std::function<void()> action;
        bool recomputes;
    };
    // The steps run in order and build on the state left by earlier ones, so a row cannot be moved
    // or removed on its own. Modulation of 2 and then 3 gives a cutoff of 20000 both times, so the
    // filter must compare the limited value, not the modulation input.
    const std::vector<Step> steps{
        {"same cutoff", [&] { filter.setCutoff (1000.0f); }, false},
        {"new cutoff", [&] { filter.setCutoff (1200.0f); }, true},
        {"modulation of 0 again", [&] { filter.cutoffInput.setValue (0.0f); }, false},
        {"cutoff modulation", [&] { filter.cutoffInput.setValue (0.05f); }, true},
        {"same cutoff modulation", [&] { filter.cutoffInput.setValue (0.05f); }, false},
        {"cutoff beyond the clamp twice", [&] { filter.cutoffInput.setValue (2.0f); }, true},
        {"still beyond the clamp", [&] { filter.cutoffInput.setValue (3.0f); }, false},
        {"same resonance", [&] { filter.setResonance (0.5f); }, false},
        {"resonance modulation", [&] { filter.resonanceInput.setValue (0.1f); }, true},
        {"same resonance modulation", [&] { filter.resonanceInput.setValue (0.1f); }, false},
        {"same type", [&] { filter.setFilterType (TessamFilter::lowPass); }, false},
        {"new type", [&] { filter.setFilterType (TessamFilter::notch); }, true},
        {"same pole count", [&] { filter.setFourPoles (false); }, false},
        {"new pole count", [&] { filter.setFourPoles (true); }, true},
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.name);
        const int before = filter.recomputations;
        step.action();
        // A change may recompute more than once, but a step without one must not recompute at all.
        if (step.recomputes)
            EXPECT_GT (filter.recomputations, before);
        else
            EXPECT_EQ (filter.recomputations, before);
    }
}
