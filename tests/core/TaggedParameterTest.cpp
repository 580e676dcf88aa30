/*
 * Checks the parameter classes one by one, each object built with a null first argument and
 * outside a processor. The tests move between the views of one value: the normalised 0 to 1
 * position, the plain value in its own unit, the processed value and the display text. Texts are
 * also read back into positions. The last argument of the text calls is a maximum length, which
 * some types apply and others ignore.
 */
#include "core/framework/FrequencyParameter.h"
#include "core/framework/GainParameter.h"
#include "core/framework/IntegerParameter.h"
#include "core/framework/OnOffParameter.h"
#include "core/framework/PercentParameter.h"
#include "core/framework/SyncedFrequencyParameter.h"
#include "core/framework/TessamBipolarParameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr auto notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr auto infinity = std::numeric_limits<float>::infinity();

// 1 Hz is the geometric middle of 0.1 to 10 Hz, so the parameter starts at normalised 0.5.
// Returning a braced list builds it in the caller's variable, with no copy or move.
kv::SyncedFrequencyParameter makeLfoRate()
{
    return {nullptr, 21, "LFO 1 Freq", 0.1f, 10.0f, 1.0f};
}
} // namespace

TEST (SyncedFrequencyParameter, EveryDivisionHasItsNameAndCyclesPerQuarterNote)
{
    struct Division
    {
        const char* name;
        float multiplier;
    };
    // Sorted from slow to fast; the position in the table is the plain value while synced. A
    // multiplier is 1 over the length in quarter notes: "1/4 D" lasts 1.5, giving 2/3, and "1/4 T"
    // lasts 2/3, giving 1.5. The last two entries are equal, so indices 17 and 18 share a name and
    // a rate.
    const Division expected[] = {
        {"2/1  ", 0.125f},      {"1/1 D", 1.0f / 6.0f},  {"2/1 T", 0.1875f},     {"1/1  ", 0.25f},
        {"1/2 D", 1.0f / 3.0f}, {"1/1 T", 0.375f},       {"1/2  ", 0.5f},        {"1/4 D", 2.0f / 3.0f},
        {"1/2 T", 0.75f},       {"1/4  ", 1.0f},         {"1/8 D", 4.0f / 3.0f}, {"1/4 T", 1.5f},
        {"1/8  ", 2.0f},        {"1/16 D", 8.0f / 3.0f}, {"1/8 T", 3.0f},        {"1/16 ", 4.0f},
        {"1/16T", 6.0f},        {"1/32 ", 8.0f},         {"1/32 ", 8.0f},
    };

    auto rate = makeLfoRate();
    rate.setSynced (true);

    for (int i = 0; i <= 18; ++i)
    {
        SCOPED_TRACE (i);
        const auto normalised = (float) i / 18.0f;
        rate.setNormalisedValue (normalised);
        EXPECT_EQ (rate.getText (normalised, 0), expected[i].name);
        EXPECT_EQ (rate.getCurrentValueText (2), expected[i].name) << "division names are never cut";
        EXPECT_FLOAT_EQ (rate.getProcessedValue(), expected[i].multiplier);
    }

    rate.setNormalisedValue (1.0f);
    EXPECT_FLOAT_EQ (rate.getPlainValue(), 18.0f);
}

TEST (SyncedFrequencyParameter, SwitchingKeepsTheNormalisedValueAndChangesItsMeaning)
{
    // Free running, 0.5 means 0.1 * 100^0.5 = 1 Hz; synced, it means index 0.5 * 18 = 9, the
    // quarter note.
    auto rate = makeLfoRate();
    EXPECT_FLOAT_EQ (rate.getNormalisedValue(), 0.5f);
    EXPECT_EQ (rate.getCurrentValueText (0), "1.00Hz");

    rate.setSynced (true);
    EXPECT_FLOAT_EQ (rate.getNormalisedValue(), 0.5f);
    EXPECT_FLOAT_EQ (rate.getPlainValue(), 9.0f);
    EXPECT_EQ (rate.getCurrentValueText (0), "1/4  ");
    EXPECT_FLOAT_EQ (rate.getProcessedValue(), 1.0f);

    rate.setSynced (true);
    EXPECT_FLOAT_EQ (rate.getPlainValue(), 9.0f) << "setting the current state changes nothing";

    rate.setSynced (false);
    EXPECT_FLOAT_EQ (rate.getNormalisedValue(), 0.5f);
    EXPECT_NEAR (rate.getPlainValue(), 1.0f, 1e-5f);
    EXPECT_NEAR (rate.getProcessedValue(), 1.0f, 1e-5f);

    rate.setSynced (false);
    EXPECT_NEAR (rate.getPlainValue(), 1.0f, 1e-5f);
}

TEST (SyncedFrequencyParameter, ReadsBackItsOwnDivisionTexts)
{
    auto rate = makeLfoRate();
    rate.setSynced (true);

    // Spaces don't count when a division is matched, so the padded and the short spelling give the
    // same index.
    EXPECT_FLOAT_EQ (rate.getValueForText ("1/4  "), 9.0f / 18.0f);
    EXPECT_FLOAT_EQ (rate.getValueForText ("1/4"), 9.0f / 18.0f);
    EXPECT_FLOAT_EQ (rate.getValueForText ("1/16 D"), 13.0f / 18.0f);
    EXPECT_FLOAT_EQ (rate.getValueForText ("1/16D"), 13.0f / 18.0f);
    EXPECT_FLOAT_EQ (rate.getValueForText ("1/16T"), 16.0f / 18.0f);
    // Indices 17 and 18 are both named "1/32 "; the first match wins.
    EXPECT_FLOAT_EQ (rate.getValueForText ("1/32"), 17.0f / 18.0f);

    for (int i = 0; i <= 18; ++i)
    {
        // Texts are compared instead of positions because index 18 reads back as 17.
        const auto text = rate.getText ((float) i / 18.0f, 0);
        EXPECT_EQ (rate.getText (rate.getValueForText (text), 0), text);
    }

    rate.setSynced (false);
    EXPECT_NEAR (rate.convertFrom0to1 (rate.getValueForText ("2.50Hz")), 2.5f, 1e-4f);
}

TEST (OnOffParameter, OnlyTheExactOnTextSwitchesOn)
{
    kv::OnOffParameter sw (nullptr, 2, "Osc Key Track", false, false);

    // The match needs the trailing space and the capital O; the other texts here read as off.
    EXPECT_EQ (sw.getValueForText ("On "), 1.0f);
    EXPECT_EQ (sw.getValueForText ("On"), 0.0f);
    EXPECT_EQ (sw.getValueForText ("on "), 0.0f);
    EXPECT_EQ (sw.getValueForText ("Off"), 0.0f);

    EXPECT_EQ (sw.getText (1.0f, 1), "On ") << "not cut";
    // The switch point lies above 0.5, so exactly 0.5 is still off.
    EXPECT_EQ (sw.getText (0.5f, 0), "Off");
    EXPECT_EQ (sw.getText (0.51f, 0), "On ");

    sw.setOn (true);
    EXPECT_TRUE (sw.isOn());
    EXPECT_EQ (sw.getCurrentValueText (0), "On ");
    // 0.7 is stored as it is and not snapped to 1; isOn() applies the threshold when it is read.
    sw.setPlainValue (0.7f);
    EXPECT_TRUE (sw.isOn());
    EXPECT_FLOAT_EQ (sw.getNormalisedValue(), 0.7f);
}

TEST (IntegerParameter, ReadingsRoundHalvesToEven)
{
    kv::IntegerParameter envelope (nullptr, 19, "Grain Envelope", 0, 9, 1,
                                   {"Rectangular", "Triangular", "Trapezoidal", "SineSquared", "Half Sine",
                                    "Rounded Rect", "Curved Up", "Curved Down", "Ramp Up", "Ramp Down"});

    struct Case
    {
        float plain;
        int expectedInt;
        const char* expectedText;
    };
    // 2.5 goes to 2 and 0.5 to 0, where rounding halves up would give 3 and 1. 10 and -1 are
    // stored outside 0 to 9 and give an empty text, not a lookup past the choices.
    const Case cases[] = {{2.5f, 2, "Trapezoidal"}, {3.5f, 4, "Half Sine"}, {0.5f, 0, "Rectangular"},
                          {1.49f, 1, "Triangular"}, {9.0f, 9, "Ramp Down"}, {10.0f, 10, ""},
                          {-1.0f, -1, ""}};

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.plain);
        envelope.setPlainValue (c.plain);
        EXPECT_EQ (envelope.getIntValue(), c.expectedInt);
        EXPECT_EQ (envelope.getCurrentValueText (3), c.expectedText) << "choices are never cut";
    }

    // With no choices the text is the number itself, and it is cut: 123 at length 2 gives "12".
    kv::IntegerParameter voices (nullptr, 62, "# Voices", 1, 15, 15, {});
    voices.setPlainValue (12.5f);
    EXPECT_EQ (voices.getCurrentValueText (0), "12");
    voices.setPlainValue (123.0f);
    EXPECT_EQ (voices.getCurrentValueText (2), "12") << "numbers are cut";
}

TEST (IntegerParameter, StepToNextValueWrapsAtTheRangeEnd)
{
    kv::IntegerParameter voices (nullptr, 62, "# Voices", 1, 15, 14, {});

    voices.stepToNextValue();
    EXPECT_EQ (voices.getIntValue(), 15);
    // 15 + 1 passes the end of the range, so the step goes to the range start, which is 1 and not
    // 0.
    voices.stepToNextValue();
    EXPECT_EQ (voices.getIntValue(), 1);
    voices.setPlainValue (14.6f);
    voices.stepToNextValue();
    EXPECT_EQ (voices.getIntValue(), 1) << "14.6 + 1 rounds to 16, past the end";
}

TEST (IntegerParameter, ValueFromTextReadsNumbersAndItsChoiceTexts)
{
    kv::IntegerParameter poles (nullptr, 45, "Filter 1 Poles", 0, 1, 0, {"2 Poles", "4 Poles"});
    EXPECT_EQ (poles.getValueForText ("4 Poles"), 1.0f);
    // Read as a number, this would be 2 and clamp to 1; the result 0 shows that the choice texts
    // are tried first.
    EXPECT_EQ (poles.getValueForText ("2 Poles"), 0.0f);
    EXPECT_EQ (poles.getValueForText ("1"), 1.0f);

    kv::IntegerParameter direction (nullptr, 20, "Grain Direction", 0, 4, 0, {});
    // 2.5 rounds to the even 2, and 2 / 4 = 0.5; 3.5 rounds to 4, the range end. Numbers outside
    // the range clamp to its ends.
    EXPECT_FLOAT_EQ (direction.getValueForText ("2.5"), 0.5f);
    EXPECT_FLOAT_EQ (direction.getValueForText ("3.5"), 1.0f);
    EXPECT_EQ (direction.getValueForText ("99"), 1.0f);
    EXPECT_EQ (direction.getValueForText ("-7"), 0.0f);
}

TEST (TessamBipolarParameter, HostTextIsTheSignedAmountOfTheValuePassedIn)
{
    TessamBipolarParameter skew (nullptr, 24, "LFO 1 Skew", 0.5f);
    // The stored 0.9 differs from every value passed below, so a text taken from the stored value
    // would fail.
    skew.setNormalisedValue (0.9f);

    struct Case
    {
        float normalised;
        const char* text;
    };
    // The amount is 2 * v - 1, so 0.25 gives -0.50. 0.499 gives -0.002, which rounds to 0.00 but
    // keeps its minus. The length 2 passed below doesn't cut these texts.
    const Case cases[] = {{0.5f, "+0.00"},  {0.0f, "-1.00"},  {1.0f, "+1.00"},
                          {0.25f, "-0.50"}, {0.75f, "+0.50"}, {0.499f, "-0.00"}};

    for (const auto& c : cases)
        EXPECT_EQ (skew.getText (c.normalised, 2), c.text) << c.normalised;

    EXPECT_EQ (skew.getCurrentValueText (0), "0.90") << "the editor's text is the plain 0..1 value";
}

TEST (TessamBipolarParameter, ValueFromTextReadsTheSignedAmount)
{
    TessamBipolarParameter skew (nullptr, 24, "LFO 1 Skew", 0.5f);

    EXPECT_FLOAT_EQ (skew.getValueForText ("-0.50"), 0.25f);
    EXPECT_FLOAT_EQ (skew.getValueForText ("+1.00"), 1.0f);
    EXPECT_FLOAT_EQ (skew.getValueForText ("0"), 0.5f);
    EXPECT_EQ (skew.getValueForText ("-3"), 0.0f);

    // Two decimals lose precision, so the round trip is checked on texts and not on positions.
    for (const auto v : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f})
        EXPECT_EQ (skew.getText (skew.getValueForText (skew.getText (v, 0)), 0), skew.getText (v, 0));
}

TEST (GainParameter, ProcessesToLinearGain)
{
    kv::GainParameter output (nullptr, 60, "Output", -60.0f, 3.0f, 0.0f);

    EXPECT_FLOAT_EQ (output.getProcessedValue(), 1.0f);
    EXPECT_EQ (output.getCurrentValueText (0), "0.0dB");

    output.setPlainValue (-60.0f);
    EXPECT_NEAR (output.getProcessedValue(), 0.001f, 1e-8f);
    EXPECT_EQ (output.getCurrentValueText (0), "-60.0dB");

    output.setPlainValue (-6.0f);
    // A length of 3 cuts "-6.0dB" after the point; 0 and -1 both mean no limit.
    EXPECT_EQ (output.getCurrentValueText (3), "-6.");
    EXPECT_EQ (output.getCurrentValueText (0), "-6.0dB");
    EXPECT_EQ (output.getCurrentValueText (-1), "-6.0dB");

    // The plain setter accepts values below the range start of -60. Gain is 10^(dB / 20), but -100
    // dB gives exactly 0, while -99 dB is still about 0.000011.
    output.setPlainValue (-100.0f);
    EXPECT_EQ (output.getProcessedValue(), 0.0f);
    output.setPlainValue (-99.0f);
    EXPECT_GT (output.getProcessedValue(), 0.0f);
}

TEST (PercentParameter, TextIsWholePercentSignedOnlyOnBipolarRanges)
{
    kv::PercentParameter level (nullptr, 17, "Granulator Level", 0.0f, 100.0f, 80.0f);
    EXPECT_EQ (level.getCurrentValueText (0), "80%");
    EXPECT_FLOAT_EQ (level.getProcessedValue(), 0.8f);
    // Halves round to even: 12.5 shows 12, 13.5 shows 14, and length 2 drops the percent sign.
    level.setPlainValue (12.5f);
    EXPECT_EQ (level.getCurrentValueText (0), "12%");
    level.setPlainValue (13.5f);
    EXPECT_EQ (level.getCurrentValueText (2), "14");

    // A range that reaches below zero puts a plus sign on positive values and on zero.
    kv::PercentParameter amount (nullptr, 0, "Amount", -100.0f, 100.0f, 5.0f);
    EXPECT_EQ (amount.getCurrentValueText (0), "+5%");
    amount.setPlainValue (-5.0f);
    EXPECT_EQ (amount.getCurrentValueText (0), "-5%");
    amount.setPlainValue (0.0f);
    EXPECT_EQ (amount.getCurrentValueText (0), "+0%");
    EXPECT_FLOAT_EQ (amount.getValueForText ("-5%"), 0.475f);
    EXPECT_FLOAT_EQ (amount.getValueForText ("+5%"), 0.525f);
}

TEST (FrequencyParameter, MapsExponentially)
{
    kv::FrequencyParameter cutoff (nullptr, 42, "Filter 1 Freq", 20.0f, 18000.0f, 1000.0f);

    // The mapping is 20 * 900^v, with 900 = 18000 / 20. So 1000 Hz sits at log (50) / log (900),
    // about 0.575, and the middle is the geometric mean, 600 Hz.
    EXPECT_NEAR (cutoff.getNormalisedValue(), std::log (50.0) / std::log (900.0), 1e-5);
    EXPECT_NEAR (cutoff.convertFrom0to1 (0.5f), std::sqrt (20.0 * 18000.0), 1e-2);
    EXPECT_NEAR (cutoff.convertFrom0to1 (0.0f), 20.0f, 1e-4f);
    EXPECT_NEAR (cutoff.convertFrom0to1 (1.0f), 18000.0f, 0.1f);
    EXPECT_EQ (cutoff.getRangeStart(), 20.0f);
    EXPECT_EQ (cutoff.getRangeEnd(), 18000.0f);
}

TEST (FrequencyParameter, TextsByMagnitude)
{
    kv::FrequencyParameter cutoff (nullptr, 42, "Filter 1 Freq", 0.01f, 20000.0f, 1000.0f);

    struct Case
    {
        float hertz;
        const char* text;
    };
    // Two decimals below 10, one below 100, none from 100 up, and the same again in kHz. 999.6
    // would round to 1000, so it moves to kHz, while 999.4 stays "999Hz".
    const Case cases[] = {{440.0f, "440Hz"},    {100.0f, "100Hz"},    {999.4f, "999Hz"},     {999.6f, "1.00kHz"},
                          {1500.0f, "1.50kHz"}, {2000.0f, "2.00kHz"}, {12000.0f, "12.0kHz"}, {55.0f, "55.0Hz"},
                          {2.5f, "2.50Hz"},     {0.25f, "0.25Hz"},    {0.1f, "0.10Hz"}};

    for (const auto& c : cases)
        EXPECT_EQ (cutoff.getTextForPlainValue (c.hertz, 0), c.text) << c.hertz;

    EXPECT_EQ (cutoff.getTextForPlainValue (440.0f, 3), "440");
}

TEST (FrequencyParameter, ValueFromTextIsANormalisedPosition)
{
    kv::FrequencyParameter cutoff (nullptr, 42, "Filter 1 Freq", 20.0f, 18000.0f, 1000.0f);

    EXPECT_NEAR (cutoff.getValueForText ("440"), std::log (22.0) / std::log (900.0), 1e-5);
    EXPECT_NEAR (cutoff.convertFrom0to1 (cutoff.getValueForText ("1.50kHz")), 1500.0f, 0.05f);
    EXPECT_NEAR (cutoff.convertFrom0to1 (cutoff.getValueForText ("12.0kHz")), 12000.0f, 0.5f);

    // Numbers below the 20 Hz start and text with no number give 0, so the logarithm of 0 or of a
    // negative value doesn't reach the caller.
    for (const auto* text : {"0", "abc", "", "-5", "10"})
        EXPECT_EQ (cutoff.getValueForText (text), 0.0f) << text;

    EXPECT_EQ (cutoff.getValueForText ("1e30"), 1.0f);
}

TEST (AudioProcessorParameterWithTag, RefusesNonFiniteAndLimitsNormalisedValues)
{
    kv::FrequencyParameter cutoff (nullptr, 42, "Filter 1 Freq", 20.0f, 18000.0f, 1000.0f);
    const auto before = cutoff.getPlainValue();

    // Each setter must drop the value, not clamp it: infinity would otherwise jump to the range
    // end.
    for (const auto bad : {notANumber, infinity, -infinity})
    {
        cutoff.setValue (bad);
        cutoff.setNormalisedValue (bad);
        cutoff.setPlainValue (bad);
        EXPECT_EQ (cutoff.getPlainValue(), before);
    }

    cutoff.setValue (1.5f);
    EXPECT_EQ (cutoff.getValue(), 1.0f);
    EXPECT_NEAR (cutoff.getPlainValue(), 18000.0f, 0.1f);

    cutoff.setNormalisedValue (-2.0f);
    EXPECT_EQ (cutoff.getValue(), 0.0f);
    EXPECT_NEAR (cutoff.getPlainValue(), 20.0f, 1e-4f);

    cutoff.setPlainValue (0.0f);
    EXPECT_EQ (cutoff.getValue(), 0.0f) << "the host never sees the logarithm of 0";
    cutoff.setPlainValue (1.0e6f);
    EXPECT_EQ (cutoff.getValue(), 1.0f);
}

TEST (AudioProcessorParameterWithTag, LinearConversionsClampAndTextsAreTwoDecimals)
{
    kv::FloatParameter tune (nullptr, 0, "Osc Tune", -24.0f, 24.0f, 0.0f);

    EXPECT_EQ (tune.getParameterID(), "0");
    EXPECT_EQ (tune.getTag(), 0);
    EXPECT_EQ (tune.getLabel(), "");
    EXPECT_FLOAT_EQ (tune.convertFrom0to1 (0.75f), 12.0f);
    EXPECT_EQ (tune.convertFrom0to1 (2.0f), 24.0f);
    EXPECT_EQ (tune.convertTo0to1 (-48.0f), 0.0f);
    EXPECT_EQ (tune.getText (0.75f, 0), "12.00");
    EXPECT_EQ (tune.getText (0.75f, 2), "12");
    // (12 + 24) / 48 = 0.75; a plain 0 is the middle of this range, hence the 0.5 below.
    EXPECT_FLOAT_EQ (tune.getValueForText ("12"), 0.75f);
    EXPECT_FLOAT_EQ (tune.getValueForText ("garbage"), 0.5f) << "no number reads as 0";

    // The limit shows when the normalised value is read: getValue() gives 1 while the stored 30
    // stays as set.
    tune.setPlainValue (30.0f);
    EXPECT_EQ (tune.getPlainValue(), 30.0f) << "plain setters store without clamping";
    EXPECT_EQ (tune.getValue(), 1.0f);
    EXPECT_EQ (tune.getDefaultValue(), 0.5f);

    EXPECT_FALSE (tune.isMetaParameter());
    tune.setMetaParameter (true);
    EXPECT_TRUE (tune.isMetaParameter());
}
