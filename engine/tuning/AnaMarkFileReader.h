#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace TUN
{

// What reading a tuning file reports, as the scale's read operation returns it.
enum TuningReadResult
{
    tuningRead = 1,      // the file held a usable tuning
    noUsableTuning = -1, // it has tuning sections but nothing usable in them
    noTuningRead = 0     // it cannot be opened, is too large, or has no tuning section
};

constexpr int numTableNotes = 128;

// Every table frequency lies in this range, whatever a file says.
constexpr double lowestTableFrequency = 1.0e-3;
constexpr double highestTableFrequency = 1.0e6;

struct TuningFileData
{
    TuningReadResult result = noTuningRead;
    std::array<double, numTableNotes> frequencies{};
    juce::String name;
};

// Reads AnaMark tuning files (.tun).
//
// A file is a list of lines: "[Section]" headers and "key = value" entries; ';' starts a
// comment outside double quotes; keys and section names ignore case. What is read:
// - [Tuning] and [Exact Tuning]: "note N = cents" for N in 0..127, the cents counted from the
//   base frequency, 8.1757989156 Hz (MIDI note 69 at 440 Hz) unless [Exact Tuning] gives
//   "BaseFreq = Hz". An [Exact Tuning] entry wins over a [Tuning] entry for the same note.
// - [Info]: "Name = ..." (quotes removed).
// - [Scale End] ends the file's first scale; nothing after it is read.
// Notes that no entry names keep 100 cents per note, except above the highest note m that
// any entry names: those repeat the given notes with a period of cents(m) - cents(0), so a
// file that lists one octave plays it over the whole keyboard.
// Entries that do not parse, notes outside 0..127, cents beyond +-1e6 and base frequencies
// outside the table range are skipped; the resulting frequencies are kept in the table range.
class AnaMarkFileReader
{
public:
    static constexpr juce::int64 maxFileSize = (juce::int64) 1 << 20;

    static TuningFileData readFile (const juce::File& file);
    static TuningFileData parse (const char* data, size_t size);
};

} // namespace TUN
