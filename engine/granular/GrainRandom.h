#pragma once

#include <cstdint>

namespace kv
{

// The multiplicative generator the grain scheduler draws from: state × 16807 with 32-bit
// wrap-around, read as a signed value in [-1, 1]. The state stays odd, so it never sticks at 0.
// One instance is shared by every harvester of a plug-in instance; only the audio thread draws.
class GrainRandom
{
public:
    static constexpr int32_t initialState = 1337;

    float nextSigned() noexcept
    {
        state = static_cast<int32_t> (static_cast<uint32_t> (state) * 16807u);
        return static_cast<float> (state) * (1.0f / 2147483648.0f);
    }

    int32_t getState() const noexcept { return state; }
    void setState (int32_t newState) noexcept { state = newState; }

private:
    int32_t state = initialState;
};

} // namespace kv
