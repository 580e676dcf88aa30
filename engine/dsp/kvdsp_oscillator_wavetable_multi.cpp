/*
 * Plays one of several tables, wrapping by comparison with the length instead of by mask. Builds
 * and resizes inherited from the base arrive through the installTable override, so once a table is
 * selected they replace its list entry and are still there when it is selected again.
 */
#include "engine/dsp/kvdsp_oscillator_wavetable_multi.h"

float kvdsp_oscillator_wavetable_multi::tick (float fm)
{
    return moduloRead (fm * tableSamplesPerHz + increment + readPosition);
}

float kvdsp_oscillator_wavetable_multi::nextSample()
{
    return moduloRead (increment + readPosition);
}

void kvdsp_oscillator_wavetable_multi::allocateCurrentTable (int length)
{
    resizeTable (length);
}

float* kvdsp_oscillator_wavetable_multi::addTable (int length)
{
    length = std::max (1, length);
    // Growing the list moves the owning pointers, not the arrays, so a pointer returned earlier
    // stays valid until its entry is replaced.
    tables.push_back (allocate (length));
    lengths.push_back (length);
    return tables.back().get();
}

void kvdsp_oscillator_wavetable_multi::selectTable (int index)
{
    if (!isListed (index))
        return;

    const auto i = static_cast<size_t> (index);
    // The position carries over in table samples; one past the end of a shorter table restarts at
    // 0.
    if (readPosition >= static_cast<float> (lengths[i]))
        readPosition = 0.0f;

    table = tables[i].get();
    ownsTable = true;
    currentIndex = index;
    setLengthFields (lengths[i]);
}

int kvdsp_oscillator_wavetable_multi::getCurrentTableIndex() const
{
    return currentIndex;
}

void kvdsp_oscillator_wavetable_multi::buildCurrentTable (int type, float parameter)
{
    buildTable (type, parameter, 128);
}

void kvdsp_oscillator_wavetable_multi::installTable (std::unique_ptr<float[]> newTable, int length)
{
    // With nothing selected yet, the table belongs to the base's ownedTable.
    if (!isListed (currentIndex))
    {
        kvdsp_oscillator_wavetable_resizeable::installTable (std::move (newTable), length);
        return;
    }

    const auto i = static_cast<size_t> (currentIndex);
    tables[i] = std::move (newTable);
    lengths[i] = length;
    table = tables[i].get();
    ownsTable = true;
    setLengthFields (length);
}

float kvdsp_oscillator_wavetable_multi::moduloRead (float position) noexcept
{
    auto i = static_cast<int> (position);
    const float f = position - static_cast<float> (i);

    // One subtraction covers an ordinary step: with length 600, position 601.5 reads at 1.5.
    if (i >= tableLength)
        i -= tableLength;
    // Past the one-length lead the read assumes, or behind the start: wrap fully.
    if (i < 0 || i >= tableLength)
        i = ((i % tableLength) + tableLength) % tableLength;

    readPosition = static_cast<float> (i) + f;
    fraction = f;
    // The value after the last entry counts as 0, which keeps the index inside the array.
    const float next = i + 1 == tableLength ? 0.0f : table[i + 1];
    return (1.0f - f) * table[i] + f * next;
}
