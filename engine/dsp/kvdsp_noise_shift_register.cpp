// Many ticks at once. The clock phase is a float in [0, 1) that gains the increment each tick,
// rounded as the hardware rounds; the register shifts only when the phase reaches 1.
//
// Between two shifts the phase stays below 1, and while the sum stays within one binade
// [2^e, 2^(e+1)) every tick rounds to the same grid u = 2^(e-23): the phase is a whole multiple of
// u, so phase + increment rounds to phase + d, with d the increment rounded to u (unless the
// increment lies exactly half-way between two multiples of u, where rounding to even would depend
// on the phase; those ticks are taken one by one). So a run of ticks that keeps the sum at least u
// below the top of the binade is one integer step, and its outputs are all the same. Runs end at
// binade boundaries and at shifts, which are taken one tick at a time with the float operations
// of tick(); the outputs, the phase and the register come out bit for bit as tick() leaves them.
// With a clock faster than about one shift in 200 ticks the runs are too short to pay for their
// set-up, and every tick is taken singly.

#include "engine/dsp/kvdsp_noise_shift_register.h"

#include <algorithm>
#include <cstring>

namespace
{
std::uint32_t bitsOf (float x)
{
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    return bits;
}

float floatOf (std::uint32_t bits)
{
    float x;
    std::memcpy (&x, &bits, sizeof (x));
    return x;
}

// From this increment on, a run between binade boundaries is too short to pay for its set-up.
constexpr float longestSkippingIncrement = 0.005f;
} // namespace

template <bool Write> void kvdsp_noise_shift_register::run (float* out, int count) noexcept
{
    // Locals: the stores into out could otherwise alias the members.
    float phase = clockPhase;
    const float increment = clockIncrement;
    std::uint32_t state = shiftRegister;
    std::uint32_t bit = outputBit;

    if (increment >= longestSkippingIncrement)
    {
        for (int i = 0; i < count; ++i)
        {
            phase += increment;
            if (phase >= 1.0f)
            {
                phase -= 1.0f;
                bit = state & topBit;
                state = (state << 1) ^ feedback (bit);
            }
            if constexpr (Write)
                out[i] = valueOf (bit);
        }
    }

    for (int i = 0; increment < longestSkippingIncrement && i < count;)
    {
        const float sum = phase + increment;
        if (sum >= 1.0f)
        {
            phase = sum - 1.0f;
            bit = state & topBit;
            state = (state << 1) ^ feedback (bit);
            if constexpr (Write)
                out[i] = valueOf (bit);
            ++i;
            continue;
        }

        // sum is the phase after tick i; it lies in [increment, 1), a normal float.
        int run = 0;
        const std::uint32_t bits = bitsOf (sum);
        const float grid = floatOf (((bits >> 23) - 23u) << 23); // u, exactly a power of two
        const float steps = increment / grid;                    // exact: a power-of-two scaling
        const float whole = static_cast<float> (static_cast<int> (steps));
        const float fraction = steps - whole;
        if (fraction != 0.5f)
        {
            const int d = static_cast<int> (whole) + (fraction > 0.5f ? 1 : 0);
            const int at = static_cast<int> ((bits & 0x7FFFFFu) | 0x800000u); // sum / u
            run = std::min ((0xFFFFFF - at) / d, count - i - 1);
            phase = static_cast<float> (at + run * d) * grid;
        }
        else
        {
            phase = sum;
        }

        if constexpr (Write)
            std::fill (out + i, out + i + run + 1, valueOf (bit));
        i += run + 1;
    }

    clockPhase = phase;
    shiftRegister = state;
    outputBit = bit;
}

template void kvdsp_noise_shift_register::run<true> (float*, int) noexcept;
template void kvdsp_noise_shift_register::run<false> (float*, int) noexcept;
