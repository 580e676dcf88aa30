/*
 * Builds single-cycle tables and reads them at a position counted in table samples. The build
 * methods fill a fresh array and pass it to installTable, which takes ownership and updates mask
 * and increment through setLengthFields. The reads add their step to readPosition first and let
 * moveReadPosition wrap and store the sum, so the first sample after setPhase lies one step
 * further on.
 */
#include "engine/dsp/kvdsp_oscillator_wavetable.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
// Computes value i of one cycle. The harmonic sums are not normalised, so they can exceed 1. For
// the pulse, length 1024 and parameter 0.25 give 1 for the first 256 values and -1 after them.
float fillValue (int type, float parameter, int harmonics, int length, int i)
{
    const double theta = juce::MathConstants<double>::twoPi * i / length;
    const auto term = [theta] (int h, double amplitude)
    { return static_cast<float> (std::sin (h * theta) * amplitude); };

    float value = 0.0f;
    switch (type)
    {
        case kvdsp_oscillator_wavetable::sine:
            return term (1, 1.0);
        case kvdsp_oscillator_wavetable::pulse:
            return static_cast<float> (length) * parameter > static_cast<float> (i) ? 1.0f : -1.0f;
        case kvdsp_oscillator_wavetable::sawFromHarmonics:
            for (int h = 1; h <= harmonics; ++h)
                value += term (h, 1.0 / h);
            return value;
        // A parameter of 50 gives the amplitudes 1, 0, -1/3, 0, 1/5: at half width the even
        // harmonics vanish.
        case kvdsp_oscillator_wavetable::pulseFromHarmonics:
            for (int h = 1; h <= harmonics; ++h)
                value += term (
                    h, std::sin (h * juce::MathConstants<double>::pi * static_cast<double> (parameter) * 0.01) / h);
            return value;
        case kvdsp_oscillator_wavetable::oddHarmonics:
            for (int h = 1; h <= harmonics; h += 2)
                value += term (h, 1.0 / (h * h));
            return value;
        case kvdsp_oscillator_wavetable::twoOddHarmonics:
            return term (1, 1.0) + term (3, 1.0 / 9.0);
        case kvdsp_oscillator_wavetable::fixedSpectrum:
            value = term (1, 1.0);
            value += term (3, 0.058884);
            value += term (5, 0.011749);
            value += term (6, 0.004169);
            value += term (7, 0.010471);
            value += term (8, 0.003311);
            value += term (10, 0.004169);
            return value;
        default:
            return 0.0f;
    }
}

// Keep in step with fillValue: buildTable ignores a type missing here, and one missing there would
// install a table of zeros.
bool isKnownType (int type)
{
    switch (type)
    {
        case kvdsp_oscillator_wavetable::sine:
        case kvdsp_oscillator_wavetable::pulse:
        case kvdsp_oscillator_wavetable::sawFromHarmonics:
        case kvdsp_oscillator_wavetable::pulseFromHarmonics:
        case kvdsp_oscillator_wavetable::oddHarmonics:
        case kvdsp_oscillator_wavetable::twoOddHarmonics:
        case kvdsp_oscillator_wavetable::fixedSpectrum:
            return true;
        default:
            return false;
    }
}
} // namespace

kvdsp_oscillator_wavetable::kvdsp_oscillator_wavetable (int length)
{
    // During construction installTable resolves to this class's version even for a derived block,
    // so the first table lands in ownedTable.
    resizeTable (length);
}

float kvdsp_oscillator_wavetable::setSampleRate (float rate)
{
    const float inverse = kvdsp_block::setSampleRate (rate);
    setLengthFields (tableLength);
    return inverse;
}

float kvdsp_oscillator_wavetable::tick (float fm)
{
    return maskRead (fm * tableSamplesPerHz + increment + readPosition);
}

void kvdsp_oscillator_wavetable::setFrequency (float hz)
{
    frequency = hz;
    // Table samples per output sample: 1024 values at 480 Hz and a rate of 48000 give 10.24.
    increment = static_cast<float> (tableLength) * hz * inverseSampleRate;
}

void kvdsp_oscillator_wavetable::buildTable (int type, float parameter, int harmonics)
{
    if (!isKnownType (type))
        return;

    auto values = allocate (tableLength);
    for (int i = 0; i < tableLength; ++i)
        values[static_cast<size_t> (i)] = fillValue (type, parameter, harmonics, tableLength, i);
    installTable (std::move (values), tableLength);
}

void kvdsp_oscillator_wavetable::copyTableValues (const float* values)
{
    std::copy (values, values + tableLength, table);
}

void kvdsp_oscillator_wavetable::setTablePointer (float* newTable)
{
    if (newTable == nullptr)
        return;

    table = newTable;
    // The length stays as it was; with ownsTable off, setTableLength changes only the length
    // fields.
    ownsTable = false;
    ownedTable.reset();
}

void kvdsp_oscillator_wavetable::setTableLength (int length)
{
    length = std::max (1, length);
    // An owned table is replaced by a zeroed one, so its contents must be built again. A caller's
    // table stays in use and must hold the new length.
    if (ownsTable)
        installTable (allocate (length), length);
    else
        setLengthFields (length);
}

int kvdsp_oscillator_wavetable::getTableLength() const
{
    return tableLength;
}

void kvdsp_oscillator_wavetable::buildTableFromHarmonics (int count, const float* amplitudes)
{
    // The loops add into this array, so they rely on it starting at zero.
    auto values = allocate (tableLength);
    for (int h = 1; h <= count; ++h)
    {
        const float amplitude = amplitudes[h - 1];
        for (int j = 0; j < tableLength; ++j)
        {
            const auto angle = static_cast<float> (j * juce::MathConstants<double>::twoPi * h / tableLength);
            values[static_cast<size_t> (j)] += std::sin (angle) * amplitude;
        }
    }
    installTable (std::move (values), tableLength);
}

void kvdsp_oscillator_wavetable::setPhase (float position)
{
    // Counted in table samples, not cycles: 512 is half of a 1024 table. The next read wraps it.
    readPosition = position;
}

float kvdsp_oscillator_wavetable::tickModulated (float ratio, float fm)
{
    // A ratio of 2 plays an octave up. The multi-table block does not override this read, so here
    // its length must be a power of two as well.
    return maskRead (ratio * increment + fm * tableSamplesPerHz + readPosition);
}

float kvdsp_oscillator_wavetable::nextSample()
{
    return maskRead (increment + readPosition);
}

float kvdsp_oscillator_wavetable::tickModulatedStepped (float ratio, float fm)
{
    return table[moveReadPosition (ratio * increment + fm * tableSamplesPerHz + readPosition)];
}

void kvdsp_oscillator_wavetable::resizeTable (int length)
{
    length = std::max (1, length);
    installTable (allocate (length), length);
    readPosition = 0.0f;
    fraction = 0.0f;
}

void kvdsp_oscillator_wavetable::installTable (std::unique_ptr<float[]> newTable, int length)
{
    ownedTable = std::move (newTable);
    table = ownedTable.get();
    ownsTable = true;
    setLengthFields (length);
}

void kvdsp_oscillator_wavetable::setLengthFields (int length)
{
    tableLength = length;
    mask = length - 1;
    tableSamplesPerHz = static_cast<float> (length) * inverseSampleRate;
    increment = tableSamplesPerHz * frequency;
}

int kvdsp_oscillator_wavetable::moveReadPosition (float position) noexcept
{
    // Truncates toward zero, so position must fit an int, and a negative one keeps a negative
    // fraction. With 1024 values, 1030.5 gives index 6 and readPosition 6.5; -1.25 gives index
    // 1023 and readPosition 1022.75.
    const auto i = static_cast<int> (position);
    const int index = i & mask;

    fraction = position - static_cast<float> (i);
    readPosition = static_cast<float> (index) + fraction;
    return index;
}

float kvdsp_oscillator_wavetable::maskRead (float position) noexcept
{
    const int index = moveReadPosition (position);
    // The mask wraps the neighbour too, so the last entry interpolates toward entry 0 and the
    // table needs no extra value.
    return (1.0f - fraction) * table[index] + fraction * table[(index + 1) & mask];
}
