/*
 * Checks an oscillator that blends sine, pulse and saw, by comparing its output with closed
 * formulas for harmonics, with a naive ramp for aliasing, and with a plain second implementation
 * sample by sample. Settings usually go in through configure and samples come back from render or
 * cycleOf, while renderFresh supplies the signal of an untouched oscillator for exact comparison.
 * An oscillator keeps its phase between render calls, so such comparisons need equal numbers of
 * samples from a fresh start. Other tests cover tuning, limits, non-finite input, one-cycle
 * rendering and construction on several threads.
 */
#include "engine/dsp/TessamOscillator.h"
#include "support/SineAmplitude.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

#include <thread>

using tessam::test::amplitudeAt;

namespace
{
constexpr float rate = 44100.0f;
constexpr double fs = 44100.0;
constexpr double pi = 3.141592653589793;

struct Settings
{
    float hz = 440.0f;
    float shape = 0.0f;
    float pulseWidth = 50.0f;
};

void configure (TessamOscillator& osc, const Settings& s, float sampleRate = rate)
{
    osc.setSampleRate (sampleRate);
    osc.setFrequency (s.hz);
    osc.setShape (s.shape);
    osc.setPulseWidthPercent (s.pulseWidth);
}

std::vector<float> render (TessamOscillator& osc, int numSamples)
{
    std::vector<float> out (static_cast<size_t> (numSamples));
    for (auto& x : out)
        x = osc.renderSample();
    return out;
}

std::vector<float> renderFresh (const Settings& s, int numSamples)
{
    TessamOscillator osc;
    configure (osc, s);
    return render (osc, numSamples);
}

std::vector<float> cycleOf (TessamOscillator& osc)
{
    std::vector<float> cycle (9600);
    // The return value is the index of the last sample written, so one sample more than the period
    // is kept: 440 Hz at 44100 Hz returns 100 and leaves 101 samples.
    cycle.resize (static_cast<size_t> (osc.renderCycle (cycle.data(), static_cast<int> (cycle.size())) + 1));
    return cycle;
}
} // namespace

TEST (TessamOscillator, StartsSilentReportingConcertPitch)
{
    TessamOscillator osc;
    EXPECT_FLOAT_EQ (osc.getFrequency(), 440.0f);
    for (float x : render (osc, 64))
        EXPECT_NEAR (x, 0.0f, 1e-6f);
}

TEST (TessamOscillator, ShapeZeroIsSineOfThePhase)
{
    for (float hz : {100.0f, 440.0f, 3000.0f})
    {
        TessamOscillator osc;
        configure (osc, {hz, 0.0f});
        const auto cycle = cycleOf (osc);
        // The phase runs from -1 to 1, so one cycle covers 2 units. It advances before a sample is
        // read, which is why sample i is compared at i + 1 steps.
        const double increment = 2.0 * static_cast<double> (hz) / fs;

        // The cycle starts at phase -1: a sine from 0 heading negative. The bound covers the
        // nearest-entry read of the 2048-point table.
        for (size_t i = 0; i < cycle.size(); ++i)
            ASSERT_NEAR (cycle[i], -std::sin (pi * increment * static_cast<double> (i + 1)), 5e-3) << hz << " Hz";
        EXPECT_LT (cycle[2], 0.0f);
    }
}

TEST (TessamOscillator, SawHasHarmonicsFallingAsOneOverN)
{
    // One second holds 100 whole cycles of 441 samples, so the harmonics measured below fit the
    // window exactly.
    const auto out = renderFresh ({100.0f, 1.0f}, 44100);
    for (int h = 1; h <= 5; ++h)
        EXPECT_NEAR (amplitudeAt (out, 100.0 * h / fs), 2.0 / (pi * h), 0.02 / h) << "harmonic " << h;

    const auto [lo, hi] = std::minmax_element (out.begin(), out.end());
    EXPECT_NEAR (*lo, -1.0f, 0.02f);
    EXPECT_NEAR (*hi, 1.0f, 0.02f);

    int rising = 0;
    for (size_t i = 1; i < out.size(); ++i)
        rising += out[i] > out[i - 1] ? 1 : 0;
    // The fall at the wrap takes about 2 % of a cycle, some 8 of 441 samples, which leaves 98 %
    // rising.
    EXPECT_GT (rising, static_cast<int> (out.size() * 97 / 100));
}

TEST (TessamOscillator, PulseIsHighAfterTheDuty)
{
    for (float width : {25.0f, 50.0f, 75.0f})
    {
        const auto out = renderFresh ({100.0f, 0.5f, width}, 44100);
        // Widths of 25 and 75 % have harmonics of equal size, so this count is what tells them
        // apart: at 25 % the output must be high for three quarters of the time.
        const auto high = std::count_if (out.begin(), out.end(), [] (float x) { return x > 0.0f; });
        EXPECT_NEAR (static_cast<double> (high) / out.size(), 1.0 - static_cast<double> (width) / 100.0, 0.01)
            << width << " %";

        const double d = static_cast<double> (width) / 100.0;
        // At 50 % the formula gives 4 / pi = 1.27 for the first harmonic and 0 for the second.
        for (int h = 1; h <= 3; ++h)
            EXPECT_NEAR (amplitudeAt (out, 100.0 * h / fs), 4.0 / (pi * h) * std::abs (std::sin (pi * h * d)), 0.02)
                << width << " %, harmonic " << h;
    }
}

// Share of the power in the bins that are not harmonics below Nyquist. The tone has a whole
// number of cycles in the window, so every harmonic, aliased or not, lands on one bin.
double aliasedShare (const std::vector<float>& signal, int cycles)
{
    constexpr int order = 12;
    const int size = 1 << order;
    // The transform works in place and needs room for twice its size.
    std::vector<float> data (2 * static_cast<size_t> (size), 0.0f);
    // Takes the last 4096 samples, so the signal must be at least that long.
    std::copy (signal.end() - size, signal.end(), data.begin());
    juce::dsp::FFT (order).performFrequencyOnlyForwardTransform (data.data());

    double total = 0.0, aliased = 0.0;
    // Bin 0 is left out, so a constant offset counts neither as tone nor as aliasing.
    for (int bin = 1; bin < size / 2; ++bin)
    {
        const double power = static_cast<double> (data[static_cast<size_t> (bin)]) *
                             static_cast<double> (data[static_cast<size_t> (bin)]);
        total += power;
        // With 251 cycles, harmonic 9 belongs at bin 2259 and folds to 4096 - 2259 = 1837. That is
        // no multiple of 251, so it counts as aliased.
        if (bin % cycles != 0)
            aliased += power;
    }
    return aliased / total;
}

TEST (TessamOscillator, HighSawsAliasFarLessThanANaiveRamp)
{
    // 251 and 281 cycles in 4096 samples: 2702 Hz takes the single evaluation, 3025 Hz the
    // three-point one.
    for (int cycles : {251, 281})
    {
        const float hz = static_cast<float> (cycles * fs / 4096.0);
        const auto out = renderFresh ({hz, 1.0f}, 4096 + 100);

        std::vector<float> naive (out.size());
        for (size_t n = 0; n < naive.size(); ++n)
        {
            const double phase = std::fmod (static_cast<double> (n + 1) * static_cast<double> (hz) / fs, 1.0);
            naive[n] = static_cast<float> (2.0 * phase - 1.0);
        }

        const double eptr = aliasedShare (out, cycles), plain = aliasedShare (naive, cycles);
        EXPECT_LT (eptr, plain * 0.2) << hz << " Hz: " << eptr << " against " << plain;
    }
}

// The documented sample formulas, written out plainly, for settings inside their ranges.
struct ReferenceOscillator
{
    // The phase runs from -1 to 1, the normalised phase from 0 to 1. The last two fields carry the
    // previous sample into the three-point path.
    float phase = 0.0f, lastNormalisedPhase = 0.0f, lastStep = 0.0f;
    float increment, duty, morph, sineMix;
    bool withSine;

    // Shape blends sine into pulse up to 0.5 and pulse into saw above it. Shape 0.2 gives a sine
    // share of 0.6 over a pulse (morph 1); shape 0.8 gives morph 0.4 and no sine. The width ends
    // up as a fraction, so 50 % becomes a duty of 0.5.
    explicit ReferenceOscillator (const Settings& s)
        : increment (2.0f * s.hz * (1.0f / rate))
        , duty (((s.pulseWidth - 5.0f) * 0.011111111f * 90.0f + 5.0f) * 0.01f)
        , morph (s.shape < 0.5f ? 1.0f : 2.0f - 2.0f * s.shape)
        , sineMix (1.0f - 2.0f * s.shape)
        , withSine (s.shape < 0.5f)
    {
    }

    // A smooth step read by index: 0 gives tanh(-4), just above -1, and 128 gives 0. The indices
    // that waveform passes lie within 0 to 254.
    static float transition (int i)
    {
        const auto angle =
            static_cast<float> (static_cast<double> (static_cast<float> (i - 128) * (1.0f / 256.0f)) * pi);
        return std::tanh (4.0f * std::sin (angle));
    }

    static float sine (int k)
    {
        // Entry 0 is sin(-pi), entry 512 is -1 and entry 1024 is 0, up to rounding.
        return std::sin (static_cast<float> (k) * static_cast<float> (2.0 * pi / 2048.0) - static_cast<float> (pi));
    }

    float waveform (float p, float b) const
    {
        // p picks the stretch of the cycle and b is half the width of an edge. Holding the pulse
        // edge at 2 * b or later keeps its start, w - b, clear of the wrap edge that ends at b.
        const float w = std::max (duty, 2.0f * b);
        if (p < b)
            return -transition (static_cast<int> ((p / b + 1.0f) * 127.0f + 0.5f));
        // The ramp is read from the phase member, not from p, so the three evaluations of one
        // sample share a ramp value and differ by stretch and edge position alone. Morph 1 gives
        // -1 here, morph 0 the plain ramp.
        if (p < w - b)
            return phase - (phase + 1.0f) * morph;
        if (p < w + b)
            return phase + morph * (transition (static_cast<int> ((p - (w - b)) / b * 127.0f + 0.5f)) - phase);
        if (p < 1.0f - b)
            return phase + morph * (1.0f - phase);
        return -transition (static_cast<int> ((p - (1.0f - b)) * 128.0f / b));
    }

    float next()
    {
        phase += increment;
        if (phase > 1.0f)
            phase -= 2.0f;
        const float p = phase * 0.5f + 0.5f;

        float x;
        // The switch at 0.125 is 2756.25 Hz at this rate. Below it one evaluation uses edges of
        // half-width 2 * increment; from there on three evaluations use half that width and are
        // combined.
        if (increment < 0.125f)
        {
            x = waveform (p, 2.0f * increment);
        }
        else
        {
            const float d = p - lastNormalisedPhase;
            float p1 = p - d * 0.6666667f, p2 = p - d * 0.33333334f;
            // A step of 0 or less means the phase wrapped, and thirds of it would run backwards
            // through the cycle. The points are then placed from the previous phase with the
            // previous step: 0.97 with a step of 0.068 gives 0.993 and 1.015, which wraps to
            // 0.015.
            if (d <= 0.0f)
            {
                const auto wrap = [] (float v) { return v > 1.0f ? v - 1.0f : v < 0.0f ? v + 1.0f : v; };
                p1 = wrap (lastNormalisedPhase + lastStep * 0.33333334f);
                p2 = wrap (lastNormalisedPhase + lastStep * 0.6666667f);
            }
            lastStep = d;
            lastNormalisedPhase = p;

            const float y1 = waveform (p1, increment), y2 = waveform (p2, increment), y3 = waveform (p, increment);
            // Equal values skip the average and its rounding. A middle value at full level between
            // two that are not is kept whole, so a peak shorter than one sample is not averaged
            // away.
            if (y1 == y2 && y2 == y3)
                x = y3;
            else if (y2 == -1.0f && y1 != -1.0f && y3 != -1.0f)
                x = -1.0f;
            else if (y2 == 1.0f && y1 != 1.0f && y3 != 1.0f)
                x = 1.0f;
            else
                x = (y2 + y1 + y3) * 0.33333334f;
        }

        if (!withSine)
            return x;
        // nearbyint rounds halves to even in the default mode, so phase 0, which falls on 1023.5,
        // reads entry 1024.
        const float s = sine (static_cast<int> (std::nearbyint ((phase + 1.0f) * 0.5f * 2047.0f)));
        return x + (s - x) * sineMix;
    }
};

TEST (TessamOscillator, MatchesThePlainFormulasInEveryRegionAndPath)
{
    // 2700 and 3000 Hz lie on either side of the switch to three points. At 9000 Hz the edges are
    // so wide (b = 0.41) that widths of 5 and 50 % are pushed up to 0.82.
    for (float hz : {100.0f, 2700.0f, 3000.0f, 9000.0f})
        for (float shape : {0.0f, 0.2f, 0.5f, 0.8f, 1.0f})
            for (float width : {5.0f, 50.0f, 95.0f})
            {
                const Settings s{hz, shape, width};
                ReferenceOscillator reference (s);
                const auto out = renderFresh (s, 2000);
                for (size_t n = 0; n < out.size(); ++n)
                    ASSERT_NEAR (out[n], reference.next(), 1e-5f)
                        << hz << " Hz, shape " << shape << ", width " << width << ", sample " << n;
            }
}

TEST (TessamOscillator, PulseEdgeKeepsTwoHalfWidthsFromTheWrap)
{
    TessamOscillator osc;
    configure (osc, {440.0f, 0.5f, 5.0f});

    struct Case
    {
        float halfWidth, expectedEdge;
    };
    // The edge sits at the larger of 0.05, the 5 % width, and twice the half-width, so a
    // half-width of 0.05 moves it to 0.1.
    for (const auto c : {Case{0.01f, 0.05f}, Case{0.05f, 0.1f}, Case{0.1f, 0.2f}})
    {
        float edge = -1.0f;
        // Starts past the wrap edge, which comes down from 1. If no pulse edge is found, edge
        // stays at -1 and the check fails.
        for (float p = c.halfWidth; p < 0.6f && edge < 0.0f; p += 1e-4f)
            if (osc.waveformAt (p, c.halfWidth) > 0.0f)
                edge = p;
        EXPECT_NEAR (edge, c.expectedEdge, 2e-3f) << "half-width " << c.halfWidth;
    }
}

TEST (TessamOscillator, FrequencyStaysWithinItsRange)
{
    struct Case
    {
        float tune, expected;
    };
    // A tune of 0.1 is one octave, doubling the 261.6256 Hz of 0 semitones. Tunes of 2 and -2 ask
    // for 20 octaves and stop at 15000 and 10 Hz.
    for (const auto c : {Case{2.0f, 15000.0f}, Case{-2.0f, 10.0f}, Case{0.0f, 261.6256f}, Case{0.1f, 523.2512f}})
    {
        TessamOscillator osc;
        osc.setSampleRate (rate);
        osc.setPitchSemitones (0.0f);
        osc.tuneInput.setValue (c.tune);
        EXPECT_NEAR (osc.getFrequency(), c.expected, c.expected * 1e-5f) << "tune " << c.tune;
    }
}

TEST (TessamOscillator, DefaultKeyTrackingPlaysTheNote)
{
    TessamOscillator osc;
    osc.setSampleRate (rate);
    osc.setPitchSemitones (0.0f);
    for (double hz : {110.0, 440.0, 1000.0})
    {
        osc.tuneInput.setValue (TessamOscillator::frequencyToPitchValue (hz) - 0.5f);
        EXPECT_NEAR (osc.getFrequency(), hz, hz * 1e-4);
    }
    // The tune input still holds 1000 Hz from the last pass, and 12 semitones of fine tune double
    // it.
    osc.fineTuneInput.setValue (12.0f);
    EXPECT_NEAR (osc.getFrequency(), 2000.0, 0.2);
}

TEST (TessamOscillator, NonFiniteModulationIsIgnored)
{
    TessamOscillator osc;
    configure (osc, {440.0f, 1.0f});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    for (auto* input : {&osc.tuneInput, &osc.fineTuneInput, &osc.shapeInput, &osc.pulseWidthInput})
    {
        input->setValue (nan);
        input->setValue (inf);
    }
    EXPECT_FLOAT_EQ (osc.getFrequency(), 440.0f);
    EXPECT_EQ (render (osc, 101), renderFresh ({440.0f, 1.0f}, 101));
}

TEST (TessamOscillator, OutOfRangeSettingsClampToTheirEnds)
{
    struct Case
    {
        const char* what;
        Settings outside, inside;
        float shapeModulation, pulseWidthModulation;
    };
    // The limits apply to setting plus modulation: shape 0.5 - 3 ends at 0, and a width of 50 %
    // with a modulation of 5 ends at 95 %. Rows that give no width use the default of 50.
    const Case cases[] = {
        {"shape above 1", {300.0f, 1.7f}, {300.0f, 1.0f}, 0.0f, 0.0f},
        {"shape below 0", {300.0f, -0.4f}, {300.0f, 0.0f}, 0.0f, 0.0f},
        {"shape modulation", {300.0f, 0.5f}, {300.0f, 0.0f}, -3.0f, 0.0f},
        {"pulse width 0 %", {300.0f, 0.5f, 0.0f}, {300.0f, 0.5f, 5.0f}, 0.0f, 0.0f},
        {"pulse width 150 %", {300.0f, 0.5f, 150.0f}, {300.0f, 0.5f, 95.0f}, 0.0f, 0.0f},
        {"pulse width modulation", {300.0f, 0.5f, 50.0f}, {300.0f, 0.5f, 95.0f}, 0.0f, 5.0f},
    };
    for (const auto& c : cases)
    {
        TessamOscillator osc;
        configure (osc, c.outside);
        osc.shapeInput.setValue (c.shapeModulation);
        osc.pulseWidthInput.setValue (c.pulseWidthModulation);
        EXPECT_EQ (render (osc, 400), renderFresh (c.inside, 400)) << c.what;
    }
}

TEST (TessamOscillator, RenderingACycleLeavesTheRunningOutputIdentical)
{
    // The settings cover the single and the three-point path, since the latter's memory of the
    // previous sample must survive renderCycle as well.
    for (const Settings s :
         {Settings{100.0f, 0.0f}, Settings{440.0f, 0.5f, 30.0f}, Settings{3000.0f, 1.0f}, Settings{12000.0f, 0.3f}})
    {
        TessamOscillator interrupted;
        configure (interrupted, s);
        std::vector<float> out = render (interrupted, 37);
        for (int chunk = 0; chunk < 10; ++chunk)
        {
            cycleOf (interrupted);
            const auto more = render (interrupted, 50);
            out.insert (out.end(), more.begin(), more.end());
        }
        EXPECT_EQ (out, renderFresh (s, static_cast<int> (out.size()))) << s.hz << " Hz, shape " << s.shape;
    }
}

TEST (TessamOscillator, CycleFitsTheBufferAtEveryRate)
{
    struct Case
    {
        float sampleRate, hz;
        int capacity, expectedPeriod;
    };
    // The period is the whole part of rate / hz, so 48000 / 15000 = 3.2 gives 3. It is also held
    // to capacity - 2, which turns 19200 into 9598 for a buffer of 9600.
    for (const auto c :
         {Case{44100.0f, 440.0f, 9600, 100}, Case{48000.0f, 15000.0f, 9600, 3}, Case{22050.0f, 15000.0f, 9600, 1},
          Case{192000.0f, 10.0f, 9600, 9598}, Case{192000.0f, 10.0f, 19202, 19200}})
    {
        TessamOscillator osc;
        configure (osc, {c.hz, 1.0f}, c.sampleRate);
        // 42 lies far outside the output range and so marks samples that were not written.
        std::vector<float> buffer (static_cast<size_t> (c.capacity), 42.0f);
        const int period = osc.renderCycle (buffer.data(), c.capacity);
        EXPECT_EQ (period, c.expectedPeriod) << c.sampleRate << " Hz rate, " << c.hz << " Hz";
        EXPECT_NE (buffer[static_cast<size_t> (period)], 42.0f);
        EXPECT_EQ (buffer[static_cast<size_t> (period + 1)], 42.0f);
    }
}

TEST (TessamOscillator, StaysBoundedAtTheEdgesOfRateAndPitch)
{
    for (float sampleRate : {8000.0f, 22050.0f, 192000.0f})
        for (float tune : {-2.0f, 2.0f})
            for (float shape : {0.0f, 0.25f, 0.5f, 1.0f})
            {
                TessamOscillator osc;
                configure (osc, {440.0f, shape, 5.0f}, sampleRate);
                // These tunes drive the pitch to its limits. At a rate of 8000 Hz the upper one,
                // 15000 Hz, exceeds the rate itself.
                osc.tuneInput.setValue (tune);
                for (float x : render (osc, 2000))
                    ASSERT_TRUE (std::isfinite (x) && std::abs (x) <= 1.01f)
                        << sampleRate << " Hz rate, tune " << tune << ", shape " << shape;
            }
}

TEST (TessamOscillator, InstancesBuiltOnSeveralThreadsAtOnceAgree)
{
    // Sized before the threads start, so the elements they write to do not move. Each thread fills
    // its own element, and the comparison waits until all have joined.
    std::vector<std::vector<float>> cycles (8);
    std::vector<std::thread> threads;
    for (auto& cycle : cycles)
        threads.emplace_back (
            [&cycle]
            {
                TessamOscillator osc;
                configure (osc, {440.0f, 0.2f});
                cycle = cycleOf (osc);
            });
    for (auto& t : threads)
        t.join();

    for (const auto& cycle : cycles)
        EXPECT_EQ (cycle, cycles.front());
}
