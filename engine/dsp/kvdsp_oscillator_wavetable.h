#pragma once

#include "engine/dsp/kvdsp_oscillator.h"

#include <memory>

// Reads one table with linear interpolation, wrapping with a bit mask, so the table length
// must be a power of two. The block frees only tables it allocated itself; a table handed in
// through setTablePointer stays the caller's.
class kvdsp_oscillator_wavetable : public kvdsp_oscillator
{
public:
    enum TableType
    {
        sine = 0,
        pulse = 2,
        sawFromHarmonics = 4,
        pulseFromHarmonics = 5,
        oddHarmonics = 6,
        twoOddHarmonics = 7,
        fixedSpectrum = 8
    };

    // Starts with a zeroed table of the given length.
    explicit kvdsp_oscillator_wavetable (int length = 1024);
    kvdsp_oscillator_wavetable (const kvdsp_oscillator_wavetable&) = delete;
    kvdsp_oscillator_wavetable& operator= (const kvdsp_oscillator_wavetable&) = delete;

    float setSampleRate (float rate) override;
    // One sample with frequency modulation fm in Hz.
    float tick (float fm) override;
    void setFrequency (float hz) override;

    // Fills a new table of the current length and installs it; parameter is the duty as a
    // fraction for the pulse and in percent for the pulse from harmonics. Other types change
    // nothing.
    virtual void buildTable (int type, float parameter, int harmonics);
    // Copies getTableLength() values into the current table.
    virtual void copyTableValues (const float* values);
    // Reads from the caller's table, which must hold getTableLength() values and outlive its use.
    virtual void setTablePointer (float* newTable);
    virtual void setTableLength (int length);
    virtual int getTableLength() const;
    // A new table summing sines of harmonics 1..count with the given amplitudes.
    virtual void buildTableFromHarmonics (int count, const float* amplitudes);
    virtual void setPhase (float position);
    virtual float tickModulated (float ratio, float fm);
    virtual float nextSample();
    virtual float tickModulatedStepped (float ratio, float fm);

    // Installs a new, zeroed table of the given length and restarts at its start.
    void resizeTable (int length);

protected:
    // Makes newTable the current table; the one it replaces is freed when the block owns it.
    virtual void installTable (std::unique_ptr<float[]> newTable, int length);
    // Length, mask, table samples per Hz and increment for a table of this many values.
    void setLengthFields (int length);
    // Moves the read position to position wrapped by the mask; returns the table index.
    int moveReadPosition (float position) noexcept;
    float maskRead (float position) noexcept;

    static std::unique_ptr<float[]> allocate (int length)
    {
        return std::make_unique<float[]> (static_cast<size_t> (length));
    }

    int tableLength = 0;
    int mask = 0;
    float* table = nullptr;
    bool ownsTable = false;
    float readPosition = 0.0f;
    float fraction = 0.0f;
    float increment = 0.0f;
    float tableSamplesPerHz = 0.0f;

private:
    std::unique_ptr<float[]> ownedTable;
};
