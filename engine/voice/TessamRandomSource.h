#pragma once

#include "engine/modulation/SignalMatrix.h"

#include <atomic>

// The voice's per-note random value, drawn by the voice at every note start.
class TessamRandomSource : public kv::SignalMatrix::Source
{
public:
    float getValue() override { return value.load (std::memory_order_relaxed); }
    void setValue (float newValue) noexcept { value.store (newValue, std::memory_order_relaxed); }

private:
    std::atomic<float> value{0.0f};
};
