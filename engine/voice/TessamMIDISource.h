#pragma once

#include "engine/modulation/SignalMatrix.h"

#include <atomic>

// A matrix source holding one value that its owner writes: a note's MIDI or MPE value,
// or the instance's mod wheel.
class TessamMIDISource : public kv::SignalMatrix::Source
{
public:
    float getValue() override { return value.load (std::memory_order_relaxed); }
    void setValue (float newValue) noexcept { value.store (newValue, std::memory_order_relaxed); }

private:
    std::atomic<float> value{0.0f};
};
