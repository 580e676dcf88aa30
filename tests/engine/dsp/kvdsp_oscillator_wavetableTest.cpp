/*
 * Tests wavetable playback by two routes: rendered samples are measured for the amplitude of
 * single harmonics, and tables are read back entry by entry through the playback calls. The
 * single-table oscillator is checked for what its builders write and who owns the memory it reads,
 * the multi-table one for keeping its pitch and bounds across tables of different length. Phase is
 * counted in table entries, so the step per sample is frequency times length over sample rate.
 */
#include "engine/dsp/kvdsp_oscillator_wavetable_multi.h"
#include "support/SineAmplitude.h"

#include <gtest/gtest.h>

using tessam::test::amplitudeAt;

namespace
{
constexpr float rate = 44100.0f;
constexpr double fs = 44100.0;
constexpr double pi = 3.141592653589793;

// 128 output samples per cycle: a 1024-point table is read at whole entries.
constexpr float toneHz = rate / 128.0f;

std::vector<float> render (kvdsp_oscillator_wavetable& osc, int numSamples)
{
    std::vector<float> out (static_cast<size_t> (numSamples));
    for (auto& x : out)
        x = osc.nextSample();
    return out;
}

// Setting the phase before each read places it on entry i whatever the previous tick did. The
// oscillator's own position is lost in the process.
std::vector<float> tableOf (kvdsp_oscillator_wavetable& osc)
{
    std::vector<float> values (static_cast<size_t> (osc.getTableLength()));
    for (size_t i = 0; i < values.size(); ++i)
    {
        osc.setPhase (static_cast<float> (i));
        values[i] = osc.tickModulatedStepped (0.0f, 0.0f);
    }
    return values;
}

struct Tone : kvdsp_oscillator_wavetable
{
    explicit Tone (int length = 1024)
        : kvdsp_oscillator_wavetable (length)
    {
        setSampleRate (rate);
        setFrequency (toneHz);
    }
};
} // namespace

TEST (WavetableOscillator, SineTableMatchesTheSineFunction)
{
    kvdsp_oscillator_wavetable osc (1024);
    osc.setSampleRate (rate);
    osc.setFrequency (440.0f);
    osc.buildTable (kvdsp_oscillator_wavetable::sine, 0.0f, 0);

    const auto out = render (osc, 4410);
    // The phase moves before the table is read, so sample n belongs to time n + 1. The step is 440
    // * 1024 / 44100, about 10.22 entries, so reads also fall between entries.
    for (size_t n = 0; n < out.size(); ++n)
        ASSERT_NEAR (out[n], std::sin (2.0 * pi * 440.0 * static_cast<double> (n + 1) / fs), 2e-4) << n;
}

TEST (WavetableOscillator, BuiltTablesHaveTheirHarmonics)
{
    struct Case
    {
        const char* what;
        int type;
        float parameter;
        int harmonics;
        std::function<double (int)> amplitude;
    };
    // Measuring harmonics 1 to 11 also covers the silence above the limits of 8, 9 and 10. The
    // two-odd table stops at harmonic 3 although 50 is passed. The pulse takes its width in
    // percent: at 25, harmonic 2 gives sin (pi / 2) / 2 = 0.5 and harmonic 4 gives 0.
    const Case cases[] = {
        {"sine", kvdsp_oscillator_wavetable::sine, 0.0f, 0, [] (int h) { return h == 1 ? 1.0 : 0.0; }},
        {"saw", kvdsp_oscillator_wavetable::sawFromHarmonics, 0.0f, 8, [] (int h) { return h <= 8 ? 1.0 / h : 0.0; }},
        {"pulse 25 %", kvdsp_oscillator_wavetable::pulseFromHarmonics, 25.0f, 10,
         [] (int h) { return h <= 10 ? std::abs (std::sin (h * pi * 0.25)) / h : 0.0; }},
        {"odd", kvdsp_oscillator_wavetable::oddHarmonics, 0.0f, 9,
         [] (int h) { return h % 2 == 1 && h <= 9 ? 1.0 / (h * h) : 0.0; }},
        {"two odd", kvdsp_oscillator_wavetable::twoOddHarmonics, 0.0f, 50,
         [] (int h) { return h == 1   ? 1.0
                             : h == 3 ? 1.0 / 9.0
                                      : 0.0; }},
        {"fixed", kvdsp_oscillator_wavetable::fixedSpectrum, 0.0f, 0,
         [] (int h)
         {
             // Indexed by harmonic number, with entry 0 as filler. Twelve entries reach h = 11, so
             // the loop below can go no further unless this array grows.
             const double a[] = {0, 1, 0, 0.058884, 0, 0.011749, 0.004169, 0.010471, 0.003311, 0, 0.004169, 0};
             return a[h];
         }},
    };
    for (const auto& c : cases)
    {
        Tone osc;
        osc.buildTable (c.type, c.parameter, c.harmonics);
        // Twenty whole cycles of 128 samples, so every harmonic completes whole periods and does
        // not leak into its neighbours' measurements.
        const auto out = render (osc, 128 * 20);
        for (int h = 1; h <= 11; ++h)
            EXPECT_NEAR (amplitudeAt (out, h / 128.0), c.amplitude (h), 1e-4) << c.what << ", harmonic " << h;
    }
}

TEST (WavetableOscillator, TableFromHarmonicAmplitudes)
{
    Tone osc;
    const float amplitudes[] = {0.5f, 0.0f, 0.25f};
    osc.buildTableFromHarmonics (3, amplitudes);
    const auto out = render (osc, 128 * 20);
    for (int h = 1; h <= 5; ++h)
        EXPECT_NEAR (amplitudeAt (out, h / 128.0), h <= 3 ? amplitudes[h - 1] : 0.0f, 1e-4) << "harmonic " << h;
}

TEST (WavetableOscillator, PlainPulseTable)
{
    Tone osc (8);
    // Here the width is a fraction, unlike the percentage of pulseFromHarmonics: 0.25 of 8 entries
    // makes 2 high ones.
    osc.buildTable (kvdsp_oscillator_wavetable::pulse, 0.25f, 0);
    EXPECT_EQ (tableOf (osc), (std::vector<float>{1, 1, -1, -1, -1, -1, -1, -1}));
}

TEST (WavetableOscillator, UnknownTypesLeaveTheTable)
{
    Tone osc (16);
    osc.buildTable (kvdsp_oscillator_wavetable::sawFromHarmonics, 0.0f, 4);
    const auto before = tableOf (osc);
    for (int type : {1, 3, 9, -1})
    {
        osc.buildTable (type, 0.5f, 4);
        EXPECT_EQ (tableOf (osc), before) << "type " << type;
    }
}

TEST (WavetableOscillator, CallersTableStaysTheCallers)
{
    // Declared outside the inner scope so that it outlives the oscillator, whose destructor must
    // leave this memory alone.
    std::vector<float> external (64, 0.5f);
    {
        Tone osc (64);
        osc.setTablePointer (external.data());
        EXPECT_EQ (tableOf (osc), external);

        // A length change on a borrowed table keeps reading it and never frees it.
        osc.setTableLength (32);
        EXPECT_EQ (tableOf (osc), std::vector<float> (32, 0.5f));

        // Unlike the length change, resizing gives the oscillator zeroed memory of its own; the
        // check after the scope shows the zeros did not go into the caller's vector.
        osc.resizeTable (16);
        EXPECT_EQ (tableOf (osc), std::vector<float> (16, 0.0f));
    }
    EXPECT_EQ (external, std::vector<float> (64, 0.5f));
}

TEST (MultiWavetableOscillator, TablesOfAnyLengthPlayAtTheSamePitch)
{
    kvdsp_oscillator_wavetable_multi osc;
    osc.setSampleRate (rate);
    osc.setFrequency (441.0f);

    int index = 0;
    // 1000 and 600 are not powers of two. At 441 Hz a cycle lasts 100 samples, so the step has to
    // be 10, 6 and 2.56 entries in turn.
    for (int length : {1000, 600, 256})
    {
        osc.addTable (length);
        osc.selectTable (index);
        osc.buildCurrentTable (kvdsp_oscillator_wavetable::sine, 0.0f);
        EXPECT_EQ (osc.getCurrentTableIndex(), index);
        EXPECT_EQ (osc.getTableLength(), length);

        const auto out = render (osc, 4400);
        EXPECT_NEAR (amplitudeAt (out, 441.0 / fs), 1.0, 2e-3) << length;
        EXPECT_NEAR (amplitudeAt (out, 882.0 / fs), 0.0, 2e-3) << length;

        // The reads that wrap with the mask stay inside a shorter table too.
        for (int i = 0; i < 5000; ++i)
            ASSERT_LE (std::abs (osc.tickModulated (1.0f, 3000.0f)), 1.0f);
        ++index;
    }
}

TEST (MultiWavetableOscillator, ShorterTableRestartsWhenThePositionLiesBeyondItsEnd)
{
    kvdsp_oscillator_wavetable_multi osc;
    osc.setSampleRate (rate);
    osc.setFrequency (rate / 1024.0f * 10.0f);

    // Both pointers are written through after the second table was added, so adding a table must
    // not move the samples of an earlier one.
    float* longTable = osc.addTable (1024);
    float* shortTable = osc.addTable (100);
    // Each value names its own position, so one output sample tells which table was read and
    // where.
    for (int i = 0; i < 1024; ++i)
        longTable[i] = static_cast<float> (i);
    for (int i = 0; i < 100; ++i)
        shortTable[i] = static_cast<float> (1000 + i);

    osc.selectTable (0);
    for (int i = 0; i < 50; ++i)
        osc.nextSample();

    // After 50 steps of 10 entries the position is 500, past the end of the 100-entry table, so
    // playback restarts at 0 and the first sample is read one step on.
    osc.selectTable (1);
    // At 100 entries the same frequency advances 10 / 1024 * 100 entries per sample.
    EXPECT_NEAR (osc.nextSample(), 1000.0f + 1000.0f / 1024.0f, 1e-3f);

    osc.selectTable (5);
    EXPECT_EQ (osc.getCurrentTableIndex(), 1);
}
