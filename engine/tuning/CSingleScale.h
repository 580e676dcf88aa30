#pragma once

#include "engine/tuning/AnaMarkFileReader.h"

#include <atomic>
#include <memory>

namespace TUN
{

// The instrument's tuning: 128 note frequencies, shared by every voice of an instance.
//
// The message thread (or a host's state thread) replaces the table; voices look notes up on
// the audio thread at the same time. A new table is built aside and published with one
// pointer store; lookups are wait-free and never allocate, and a replaced table is freed only
// once no lookup can still be reading it (the replacing thread waits for that, briefly).
class CSingleScale
{
public:
    // Twelve-tone equal temperament with MIDI note 69 at 440 Hz.
    CSingleScale();
    ~CSingleScale();

    // Replaces table and name when the file holds a usable tuning (tuningRead); otherwise
    // the scale stays as it was and the result says why (noUsableTuning, noTuningRead).
    int read (const juce::File& file);

    // Frequency of note n = baseFrequency * 2^((n - baseNote) / 12). A base frequency that is
    // not a positive number changes nothing.
    void setEqualTemperament (int baseNote, double baseFrequency);

    // The name a file gave its scale; empty in equal temperament or when the file had none.
    juce::String getName() const;

    // The table note a MIDI note plays, 0..127 (the keyboard mapping is the identity).
    int mapNote (int midiNote) const noexcept;

    // The table's frequency of a table note (clamped to 0..127), in the table range.
    double getFrequency (int tableNote) const noexcept;

    // The frequency a MIDI note plays, at most upperLimit: voices pass a limit below their
    // Nyquist frequency, so that no table can push an oscillator past it.
    double getNoteFrequency (int midiNote, double upperLimit) const noexcept;

private:
    struct Table
    {
        std::array<double, numTableNotes> frequencies{};
        juce::String name;
    };

    void publish (std::unique_ptr<Table> table);

    std::atomic<Table*> current{nullptr};
    mutable std::atomic<int> activeReaders{0};
    juce::CriticalSection replaceLock;

    JUCE_DECLARE_NON_COPYABLE (CSingleScale)
};

} // namespace TUN
