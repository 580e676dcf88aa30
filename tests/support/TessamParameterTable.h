/*
 * Gives tests the expected range, default and display text of a parameter by its index, and works
 * out the steps of the discrete ones. A row's position is the parameter's index, and the functions
 * below look rows up by it, so callers pass 0 to 62. A row's kind decides whether it has steps,
 * but the names of choices stand in a switch keyed by the same indices. Moving or inserting a row
 * therefore means renumbering that switch as well.
 */
#pragma once

#include <string>
#include <vector>

// The host-facing definition of the 63 parameters, written out on its own so that tests compare
// the plug-in against it rather than against the code that builds the parameters.
namespace TessamParameterTable
{
// Tells how a plain value is scaled and written as text. Only onOff and integer count as stepped.
enum class Kind
{
    // Linear, written with two decimals and no unit, whatever the range: 150 reads "150.00".
    floating,
    // The plain value runs from 0 to 100, not 0 to 1, and the default texts show it without
    // decimals: 80 is 0.8 normalised and reads "80%".
    percent,
    // Decibels on a linear scale: from -60 to 3, the default 0 dB lies at (0 + 60) / 63, about
    // 0.952.
    gain,
    // Logarithmic in hertz: 1000 between 20 and 18000 lies at ln (50) / ln (900), about 0.5751.
    // The default texts switch to kHz and keep three digits, as in "1.00kHz" and "18.0kHz".
    frequency,
    // Logarithmic too, so 1 Hz is the middle of 0.1 to 10: ln (10) / ln (100) = 0.5.
    syncedFrequency,
    // The text for on is "On " with a trailing space, which an exact comparison has to include.
    onOff,
    // Whole numbers with both ends included; the text is a name where stepTexts lists one,
    // otherwise the number itself.
    integer,
    // Stored from 0 to 1 but shown with a sign around the centre, so 0.5 reads "+0.00".
    bipolar
};

// One parameter's expectations. The rows are filled by position, so a change in the order of these
// fields must be made in every row.
struct Row
{
    const char* name;
    Kind kind;
    float rangeStart;
    float rangeEnd;
    // In the units of the range, for instance 10 for "# Grains".
    float defaultPlain;
    // The same default on the host's scale from 0 to 1. Except for the two frequency kinds it is
    // (default - start) / (end - start): "# Grains" has (10 - 1) / (100 - 1) = 9 / 99.
    float defaultNormalised;
    // Must agree with the step the default selects: "Grain Envelope" defaults to 1, and entry 1 of
    // its step texts is "Triangular".
    const char* defaultText;
};

// Fixes the array's size: a row too many doesn't compile, while a row too few still does and
// leaves a zeroed last row with null texts.
constexpr int numParameters = 63;

// clang-format off
constexpr Row rows[numParameters] = {
    { "Osc Tune",              Kind::floating,        -24.0f,    24.0f,    0.0f,    0.5f,           "0.00" },
    { "Osc Fine Tune",         Kind::floating,        -100.0f,   100.0f,   0.0f,    0.5f,           "0.00" },
    { "Osc Key Track",         Kind::onOff,           0.0f,      1.0f,     1.0f,    1.0f,           "On " },
    { "Osc Shape",             Kind::floating,        0.0f,      1.0f,     0.5f,    0.5f,           "0.50" },
    { "Osc Pulse Width",       Kind::floating,        5.0f,      95.0f,    50.0f,   0.5f,           "50.00" },
    { "Osc Level",             Kind::percent,         0.0f,      100.0f,   100.0f,  1.0f,           "100%" },
    { "# Grains",              Kind::floating,        1.0f,      100.0f,   10.0f,   9.0f / 99.0f,   "10.00" },
    { "Source Position",       Kind::floating,        0.0f,      1.0f,     0.0f,    0.0f,           "0.00" },
    { "Grain Tune",            Kind::floating,        -2400.0f,  2400.0f,  0.0f,    0.5f,           "0.00" },
    { "Grain Fine Tune",       Kind::floating,        -100.0f,   100.0f,   0.0f,    0.5f,           "0.00" },
    { "Grain Length",          Kind::floating,        1.0f,      1000.0f,  150.0f,  149.0f / 999.0f, "150.00" },
    { "Grain Rate Random",     Kind::percent,         0.0f,      100.0f,   0.0f,    0.0f,           "0%" },
    { "Grain Position Random", Kind::percent,         0.0f,      100.0f,   0.0f,    0.0f,           "0%" },
    { "Grain Tune Random",     Kind::floating,        0.0f,      1200.0f,  0.0f,    0.0f,           "0.00" },
    { "Grain Length Random",   Kind::percent,         0.0f,      100.0f,   0.0f,    0.0f,           "0%" },
    { "Osc > Granulator",      Kind::percent,         0.0f,      100.0f,   0.0f,    0.0f,           "0%" },
    { "Noise > Granulator",    Kind::percent,         0.0f,      100.0f,   0.0f,    0.0f,           "0%" },
    { "Granulator Level",      Kind::percent,         0.0f,      100.0f,   80.0f,   0.8f,           "80%" },
    { "Grain Level Random",    Kind::percent,         0.0f,      100.0f,   0.0f,    0.0f,           "0%" },
    { "Grain Envelope",        Kind::integer,         0.0f,      9.0f,     1.0f,    1.0f / 9.0f,    "Triangular" },
    { "Grain Direction",       Kind::integer,         0.0f,      4.0f,     0.0f,    0.0f,           "0" },
    { "LFO 1 Freq",            Kind::syncedFrequency, 0.1f,      10.0f,    1.0f,    0.5f,           "1.00Hz" },
    { "LFO 1 Phase",           Kind::floating,        0.0f,      1.0f,     0.0f,    0.0f,           "0.00" },
    { "LFO 1 Shape",           Kind::floating,        0.0f,      1.0f,     0.25f,   0.25f,          "0.25" },
    { "LFO 1 Skew",            Kind::bipolar,         0.0f,      1.0f,     0.5f,    0.5f,           "+0.00" },
    { "LFO 1 Warp",            Kind::bipolar,         0.0f,      1.0f,     0.5f,    0.5f,           "+0.00" },
    { "LFO 2 Freq",            Kind::syncedFrequency, 0.1f,      10.0f,    1.0f,    0.5f,           "1.00Hz" },
    { "LFO 2 Phase",           Kind::floating,        0.0f,      1.0f,     0.0f,    0.0f,           "0.00" },
    { "LFO 2 Shape",           Kind::floating,        0.0f,      1.0f,     0.25f,   0.25f,          "0.25" },
    { "LFO 2 Skew",            Kind::bipolar,         0.0f,      1.0f,     0.5f,    0.5f,           "+0.00" },
    { "LFO 2 Warp",            Kind::bipolar,         0.0f,      1.0f,     0.5f,    0.5f,           "+0.00" },
    { "S&H Freq",              Kind::syncedFrequency, 0.1f,      10.0f,    1.0f,    0.5f,           "1.00Hz" },
    { "S&H Smoothing",         Kind::floating,        0.0f,      1.0f,     0.0f,    0.0f,           "0.00" },
    { "S&H Source",            Kind::integer,         0.0f,      6.0f,     0.0f,    0.0f,           "RANDOM" },
    { "LFO 1 Sync",            Kind::onOff,           0.0f,      1.0f,     0.0f,    0.0f,           "Off" },
    { "LFO 1 Retrigger",       Kind::onOff,           0.0f,      1.0f,     0.0f,    0.0f,           "Off" },
    { "LFO 2 Sync",            Kind::onOff,           0.0f,      1.0f,     0.0f,    0.0f,           "Off" },
    { "LFO 2 Retrigger",       Kind::onOff,           0.0f,      1.0f,     0.0f,    0.0f,           "Off" },
    { "S&H Sync",              Kind::onOff,           0.0f,      1.0f,     0.0f,    0.0f,           "Off" },
    { "S&H Retrigger",         Kind::onOff,           0.0f,      1.0f,     0.0f,    0.0f,           "Off" },
    { "Noise Color",           Kind::floating,        0.0f,      1.0f,     0.0f,    0.0f,           "0.00" },
    { "Noise Level",           Kind::percent,         0.0f,      100.0f,   0.0f,    0.0f,           "0%" },
    { "Filter 1 Freq",         Kind::frequency,       20.0f,     18000.0f, 1000.0f, 0.575095f,      "1.00kHz" },
    { "Filter 1 Res",          Kind::floating,        0.0f,      1.0f,     0.0f,    0.0f,           "0.00" },
    { "Filter 1 Type",         Kind::integer,         0.0f,      4.0f,     0.0f,    0.0f,           "Off" },
    { "Filter 1 Poles",        Kind::integer,         0.0f,      1.0f,     0.0f,    0.0f,           "2 Poles" },
    { "Filter 2 Freq",         Kind::frequency,       20.0f,     18000.0f, 18000.0f, 1.0f,          "18.0kHz" },
    { "Filter 2 Res",          Kind::floating,        0.0f,      1.0f,     0.0f,    0.0f,           "0.00" },
    { "Filter 2 Type",         Kind::integer,         0.0f,      4.0f,     0.0f,    0.0f,           "Off" },
    { "Filter 2 Poles",        Kind::integer,         0.0f,      1.0f,     0.0f,    0.0f,           "2 Poles" },
    { "Filter Routing",        Kind::integer,         0.0f,      1.0f,     0.0f,    0.0f,           "Serial" },
    { "EG1 Mode",              Kind::integer,         0.0f,      2.0f,     1.0f,    0.5f,           "Loop" },
    { "EG2 Mode",              Kind::integer,         0.0f,      2.0f,     1.0f,    0.5f,           "Loop" },
    { "EG3 Mode",              Kind::integer,         0.0f,      2.0f,     1.0f,    0.5f,           "Loop" },
    { "EG4 Mode",              Kind::integer,         0.0f,      2.0f,     1.0f,    0.5f,           "Loop" },
    { "FEG1 Sync",             Kind::onOff,           0.0f,      1.0f,     0.0f,    0.0f,           "Off" },
    { "FEG2 Sync",             Kind::onOff,           0.0f,      1.0f,     0.0f,    0.0f,           "Off" },
    { "FEG3 Sync",             Kind::onOff,           0.0f,      1.0f,     0.0f,    0.0f,           "Off" },
    { "FEG4 Sync",             Kind::onOff,           0.0f,      1.0f,     0.0f,    0.0f,           "Off" },
    { "Width",                 Kind::percent,         0.0f,      100.0f,   50.0f,   0.5f,           "50%" },
    { "Output",                Kind::gain,            -60.0f,    3.0f,     0.0f,    60.0f / 63.0f,  "0.0dB" },
    { "Unison",                Kind::onOff,           0.0f,      1.0f,     0.0f,    0.0f,           "Off" },
    { "# Voices",              Kind::integer,         1.0f,      15.0f,    15.0f,   1.0f,           "15" },
};
// clang-format on

// Whether hosts see steps: switches and choices.
constexpr bool isStepped (int index)
{
    return rows[index].kind == Kind::onOff || rows[index].kind == Kind::integer;
}

// The text of every step of a switch or choice, in order (normalised i / (N - 1) is step i);
// empty for a continuous parameter.
inline std::vector<std::string> stepTexts (int index)
{
    const auto& row = rows[index];

    // Answered before the switch, so on/off rows need no case there. Off comes first because it is
    // step 0.
    if (row.kind == Kind::onOff)
        return {"Off", "On "};

    // Each list needs rangeEnd - rangeStart + 1 entries, in the order of the plain values, or the
    // normalised positions of its steps shift.
    switch (index)
    {
        // Ten names for the range 0 to 9; the default 1 is 1 / 9 normalised.
        case 19:
            return {"Rectangular",  "Triangular", "Trapezoidal", "SineSquared", "Half Sine",
                    "Rounded Rect", "Curved Up",  "Curved Down", "Ramp Up",     "Ramp Down"};
        // "S&H Source": seven names for 0 to 6.
        case 33:
            return {"RANDOM", "LFO 1", "LFO 2", "FEG 1", "FEG 2", "FEG 3", "FEG 4"};
        // The types of both filters share one list, five names for 0 to 4.
        case 44:
        case 48:
            return {"Off", "Low Pass", "Band Pass", "High Pass", "Notch"};
        case 45:
        case 49:
            return {"2 Poles", "4 Poles"};
        case 50:
            return {"Serial", "Parallel"};
        // The four EG modes. Their default 1 is 1 / (3 - 1) = 0.5 normalised, which is "Loop".
        case 51:
        case 52:
        case 53:
        case 54:
            return {"One Shot", "Loop", "Ping-Pong"};
        // Reached by continuous rows and by the two integer rows without names, "Grain Direction"
        // and "# Voices".
        default:
            break;
    }

    std::vector<std::string> numbers;

    // Counts from the start of the range, not from 0: "# Voices" gives "1" to "15", so step 0
    // reads "1". "Grain Direction" gives "0" to "4".
    if (row.kind == Kind::integer)
        for (int value = (int) row.rangeStart; value <= (int) row.rangeEnd; ++value)
            numbers.push_back (std::to_string (value));

    return numbers;
}
} // namespace TessamParameterTable
