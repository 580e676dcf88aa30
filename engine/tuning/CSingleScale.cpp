#include "engine/tuning/CSingleScale.h"

#include <cmath>
#include <thread>

namespace TUN
{

CSingleScale::CSingleScale()
{
    setEqualTemperament (69, 440.0);
}

CSingleScale::~CSingleScale()
{
    delete current.load();
}

// The readers count brackets every lookup, so that once the new table is in place the old
// one is freed only after the count has been seen at zero. Sequentially consistent order
// makes a lookup that still got the old pointer visible in the count.
void CSingleScale::publish (std::unique_ptr<Table> table)
{
    std::unique_ptr<Table> replaced (current.exchange (table.release()));
    while (activeReaders.load() != 0)
        std::this_thread::yield();
}

int CSingleScale::read (const juce::File& file)
{
    auto data = AnaMarkFileReader::readFile (file);
    if (data.result != tuningRead)
        return data.result;

    auto table = std::make_unique<Table>();
    table->frequencies = data.frequencies;
    table->name = data.name;

    const juce::ScopedLock sl (replaceLock);
    publish (std::move (table));
    return tuningRead;
}

void CSingleScale::setEqualTemperament (int baseNote, double baseFrequency)
{
    if (!std::isfinite (baseFrequency) || baseFrequency <= 0.0)
        return;

    auto table = std::make_unique<Table>();
    for (int n = 0; n < numTableNotes; ++n)
        table->frequencies[(size_t) n] = juce::jlimit (lowestTableFrequency, highestTableFrequency,
                                                       baseFrequency * std::pow (2.0, ((double) n - baseNote) / 12.0));

    const juce::ScopedLock sl (replaceLock);
    publish (std::move (table));
}

juce::String CSingleScale::getName() const
{
    const juce::ScopedLock sl (replaceLock);
    return current.load()->name;
}

int CSingleScale::mapNote (int midiNote) const noexcept
{
    return juce::jlimit (0, numTableNotes - 1, midiNote);
}

double CSingleScale::getFrequency (int tableNote) const noexcept
{
    activeReaders.fetch_add (1);
    const double frequency = current.load()->frequencies[(size_t) juce::jlimit (0, numTableNotes - 1, tableNote)];
    activeReaders.fetch_sub (1);
    return frequency;
}

double CSingleScale::getNoteFrequency (int midiNote, double upperLimit) const noexcept
{
    const double frequency = getFrequency (mapNote (midiNote));
    return upperLimit > 0.0 ? juce::jmin (frequency, upperLimit) : frequency;
}

} // namespace TUN
