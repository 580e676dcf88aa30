#pragma once

#include "engine/dsp/kvdsp_oscillator_wavetable_resizeable.h"

#include <vector>

// A list of tables of possibly different lengths, one of them current. Its own reads wrap by
// the table length, so the lengths need not be powers of two. Before the first selectTable
// the current table is the block's starting table, outside the list.
class kvdsp_oscillator_wavetable_multi : public kvdsp_oscillator_wavetable_resizeable
{
public:
    using kvdsp_oscillator_wavetable_resizeable::kvdsp_oscillator_wavetable_resizeable;

    float tick (float fm) override;
    float nextSample() override;

    // Replaces the current table by a new, zeroed one and restarts at its start.
    virtual void allocateCurrentTable (int length);
    // Appends a new, zeroed table to the list and returns it for filling.
    virtual float* addTable (int length);
    // Makes a listed table current; an index outside the list changes nothing.
    virtual void selectTable (int index);
    virtual int getCurrentTableIndex() const;
    virtual void buildCurrentTable (int type, float parameter);

protected:
    void installTable (std::unique_ptr<float[]> newTable, int length) override;

private:
    bool isListed (int index) const noexcept { return index >= 0 && index < static_cast<int> (tables.size()); }
    float moduloRead (float position) noexcept;

    std::vector<std::unique_ptr<float[]>> tables;
    std::vector<int> lengths;
    int currentIndex = -1;
};
