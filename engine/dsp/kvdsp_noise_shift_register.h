#pragma once

#include "engine/dsp/kvdsp_block.h"

#include <cstdint>
#include <cstring>

// Pseudo-random bit stream from a 32-bit shift register with XOR feedback, clocked by a phase
// accumulator: between two shifts the output holds, so a slower clock gives darker noise.
// The sequence depends only on the number of shifts, so every instance plays the same one.
class kvdsp_noise_shift_register : public kvdsp_block
{
public:
    using kvdsp_block::tick;

    // One output sample, +1 or -1.
    float tick() noexcept
    {
        clockPhase += clockIncrement;
        if (clockPhase >= 1.0f)
        {
            clockPhase -= 1.0f;
            outputBit = shiftRegister & topBit;
            shiftRegister = (shiftRegister << 1) ^ feedback (outputBit);
        }
        return getValue();
    }

    // out[i] = tick() for i in [0, count), and the same without the outputs; see the source for
    // how they skip ahead.
    void fill (float* out, int count) noexcept { run<true> (out, count); }
    void advance (int count) noexcept { run<false> (nullptr, count); }

    // The last output, without advancing.
    float getValue() const noexcept { return valueOf (outputBit); }

    float getClockIncrement() const noexcept { return clockIncrement; }

protected:
    // Register shifts per sample, held within [0.001, 1].
    void setClockIncrement (float shiftsPerSample) noexcept
    {
        clockIncrement = shiftsPerSample < 0.001f ? 0.001f : (shiftsPerSample > 1.0f ? 1.0f : shiftsPerSample);
    }

private:
    template <bool Write> void run (float* out, int count) noexcept;

    // The taps for an output bit of 0 or topBit, and the output value, without a branch: the
    // bits are random.
    static std::uint32_t feedback (std::uint32_t bit) noexcept { return taps & (0u - (bit >> 31)); }
    static float valueOf (std::uint32_t bit) noexcept
    {
        const std::uint32_t bits = 0xBF800000u ^ bit; // -1.0f, its sign flipped for a set bit
        float value;
        std::memcpy (&value, &bits, sizeof (value));
        return value;
    }

    static constexpr std::uint32_t topBit = 0x80000000u;
    static constexpr std::uint32_t taps = 0x1D872B41u;

    std::uint32_t shiftRegister = 0x50A0A050u;
    std::uint32_t outputBit = 0;
    float clockPhase = 0.0f;
    float clockIncrement = 1.0f;
};
