#pragma once

#include <cstdint>

// The engine's multiplicative congruential generator: the state starts at 1337 and every draw
// multiplies it by 16807 with 32-bit wrap-around. The state stays odd, so it never sticks at 0.
// One instance is owned per plug-in instance and handed to the blocks that draw from it; only
// the audio thread draws, so it is not synchronised. The order of draws shapes the sound.
class TessamRandomGenerator
{
public:
    static constexpr int32_t initialState = 1337;

    void reset (int32_t newState = initialState) noexcept { state = newState; }
    int32_t getState() const noexcept { return state; }

    // A draw in [0, 1): the state with its sign bit cleared, times 2^-31.
    float nextUnipolar() noexcept { return static_cast<float> (advance() & 0x7fffffff) * 0x1p-31f; }

    // A signed draw in [-1, 1]: the state times 2^-31.
    float nextBipolar() noexcept { return static_cast<float> (advance()) * 0x1p-31f; }

private:
    int32_t advance() noexcept
    {
        state = static_cast<int32_t> (static_cast<uint32_t> (state) * 16807u);
        return state;
    }

    int32_t state = initialState;
};
