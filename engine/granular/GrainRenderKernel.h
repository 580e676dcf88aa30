#pragma once

// The grain renderer's inner loop, written once over GCC/Clang vector types and compiled once per
// instruction set (the including file sets the target). Each lane carries one grain; the lanes
// step together through the output block, so every lane of a step adds into the same output
// sample and the per-step work is shared by all of them.
//
// The index arithmetic (source position, its integer part, the cycle read position and its wrap)
// uses exactly the float operations of the plain per-grain formulas, so every lane reads the same
// samples as a grain rendered on its own; only the window gains (polynomial sines) and the order
// in which grains are summed differ, by rounding.

#include "engine/granular/GrainRenderer.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace kv::grainkernel
{

template <int Lanes>
struct Vectors;

template <>
struct Vectors<4>
{
    using Float = float __attribute__ ((vector_size (16)));
    using Int = int32_t __attribute__ ((vector_size (16)));
};

template <>
struct Vectors<8>
{
    using Float = float __attribute__ ((vector_size (32)));
    using Int = int32_t __attribute__ ((vector_size (32)));
};

template <int Lanes>
struct Kernel
{
    using Float = typename Vectors<Lanes>::Float;
    using Int = typename Vectors<Lanes>::Int;

    // One pack of grains in lane form.
    struct Pack
    {
        Int counterAtZero; // counter value at output sample 0
        Int first;         // first output sample
        Int end;           // one past the last output sample
        Int start;
        Float rate, absoluteRate, inverseLength, level, oscillatorFeed, noiseFeed, feedPhase;
    };

    static Float keep (Int mask, Float x) { return (Float) (mask & (Int) x); }
    static Float choose (Int mask, Float a, Float b) { return (Float) ((mask & (Int) a) | (~mask & (Int) b)); }
    static Float lesser (Float a, Float b) { return choose (a < b, a, b); }

    template <std::size_t... L>
    static Float gather (const float* p, Int index, std::index_sequence<L...>)
    {
        return Float { p[index[L]]... };
    }

    static Float gather (const float* p, Int index) { return gather (p, index, std::make_index_sequence<Lanes>()); }

    // sin (pi y) for y in [0, 0.5], within 1e-7.
    static Float sinPi (Float y)
    {
        const Float t = y * y;
        return y * (3.14159264f + t * (-5.16771008f + t * (2.55007739f + t * (-0.598290411f + t * 0.0776559123f))));
    }

    template <int Window>
    static Float window (Float x)
    {
        if constexpr (Window == 0)
            return Float {} + 1.0f;
        else if constexpr (Window == 1)
            return 2.0f * lesser (x, 1.0f - x);
        else if constexpr (Window == 2)
            return choose (x <= 0.1f, 10.0f * x, choose (x >= 0.9f, 10.0f - 10.0f * x, Float {} + 1.0f));
        else if constexpr (Window == 3)
        {
            const Float s = sinPi (lesser (x, 1.0f - x));
            return s * s;
        }
        else if constexpr (Window == 4)
            return sinPi (lesser (x, 1.0f - x));
        else if constexpr (Window == 5)
        {
            const Float y = 5.0f * lesser (x, 1.0f - x);
            const Float s = sinPi (lesser (y, Float {} + 0.5f));
            return s * s;
        }
        else if constexpr (Window == 6)
            return x * x * x;
        else if constexpr (Window == 7)
        {
            const Float y = 1.0f - x;
            return y * y * y;
        }
        else if constexpr (Window == 8)
            return x;
        else
            return 1.0f - x;
    }

    // SingleWrap: no lane advances its cycle phase by more than the period per sample, so one
    // conditional subtraction keeps the phase within the period.
    template <int Window, bool SingleWrap>
    static void renderPack (Pack& pack, const GrainBlockInputs& in, Float* sums, int nBegin, int nEnd)
    {
        const float* const source = in.source;
        const float* const oscillator = in.oscillatorCycle;
        const float* const noise = in.noiseCycle;
        const Int lastPair = Int {} + (in.sourceLength - 1);
        const Float period = Float {} + static_cast<float> (in.period);

        Float phase = pack.feedPhase;
        for (int n = nBegin; n < nEnd; ++n)
        {
            const Int active = (pack.first <= n) & (pack.end > n);
            const Float counter = __builtin_convertvector (pack.counterAtZero + n, Float);
            const Float position = counter * pack.rate;
            const Int whole = __builtin_convertvector (position, Int);
            const Float f = position - __builtin_convertvector (whole, Float);
            const Int j = pack.start + whole;
            const Int inside = (j >= 0) & (j < lastPair);
            const Int pair = j & inside;

            if constexpr (SingleWrap)
            {
                phase -= keep (phase > period, period);
            }
            else
            {
                for (int lane = 0; lane < Lanes; ++lane)
                    while (phase[lane] > period[lane])
                        phase[lane] -= period[lane];
            }
            const Int k = __builtin_convertvector (phase, Int);
            phase += keep (active, pack.absoluteRate);

            const Float g = 1.0f - f;
            const Float s = keep (inside, g * gather (source, pair) + f * gather (source + 1, pair));
            const Float total = g * gather (oscillator, k) * pack.oscillatorFeed + s
                                + f * gather (oscillator + 1, k) * pack.oscillatorFeed
                                + gather (noise, k) * pack.noiseFeed;
            const Float w = window<Window> (counter * pack.inverseLength);
            sums[n] += keep (active, w * total * pack.level);
        }
        pack.feedPhase = phase;
    }

    using PackRenderer = void (*) (Pack&, const GrainBlockInputs&, Float*, int, int);

    template <int Window>
    static PackRenderer packRenderer (bool singleWrap)
    {
        return singleWrap ? &renderPack<Window, true> : &renderPack<Window, false>;
    }

    static PackRenderer packRenderer (int window, bool singleWrap)
    {
        switch (window)
        {
            case 0: return packRenderer<0> (singleWrap);
            case 1: return packRenderer<1> (singleWrap);
            case 2: return packRenderer<2> (singleWrap);
            case 3: return packRenderer<3> (singleWrap);
            case 4: return packRenderer<4> (singleWrap);
            case 5: return packRenderer<5> (singleWrap);
            case 6: return packRenderer<6> (singleWrap);
            case 7: return packRenderer<7> (singleWrap);
            case 8: return packRenderer<8> (singleWrap);
            default: return packRenderer<9> (singleWrap);
        }
    }

    static void render (const GrainBlockInputs& in, Grain* const* grains, int count, float* out)
    {
        constexpr int blockSize = GrainRenderer::blockSize;
        Float sums[blockSize] = {};
        int touchedBegin = blockSize;
        int touchedEnd = 0;
        const float period = static_cast<float> (in.period);

        for (int first = 0; first < count; first += Lanes)
        {
            const int lanes = std::min (Lanes, count - first);
            Pack pack {};
            int nBegin = blockSize;
            int nEnd = 0;
            float fastest = 0.0f;

            for (int lane = 0; lane < lanes; ++lane)
            {
                Grain& grain = *grains[first + lane];
                const int begin = grain.counter == 0 ? grain.startOffset : 0;
                const int end = begin + std::max (0, std::min (blockSize - begin, grain.length - grain.counter));
                float phase = grain.feedPhase;
                while (phase > period)
                    phase -= period;

                pack.counterAtZero[lane] = grain.counter - begin;
                pack.first[lane] = begin;
                pack.end[lane] = end;
                pack.start[lane] = grain.start;
                pack.rate[lane] = grain.rate;
                pack.absoluteRate[lane] = grain.rate < 0.0f ? -grain.rate : grain.rate;
                pack.inverseLength[lane] = grain.inverseLength;
                pack.level[lane] = grain.level;
                pack.oscillatorFeed[lane] = grain.oscillatorFeed;
                pack.noiseFeed[lane] = grain.noiseFeed;
                pack.feedPhase[lane] = phase;

                nBegin = std::min (nBegin, begin);
                nEnd = std::max (nEnd, end);
                fastest = std::max (fastest, pack.absoluteRate[lane]);
            }

            if (nBegin < nEnd)
                packRenderer (in.window, fastest <= period) (pack, in, sums, nBegin, nEnd);

            for (int lane = 0; lane < lanes; ++lane)
            {
                Grain& grain = *grains[first + lane];
                grain.counter += pack.end[lane] - pack.first[lane];
                grain.feedPhase = pack.feedPhase[lane];
                grain.startOffset = 0;
            }
            touchedBegin = std::min (touchedBegin, nBegin);
            touchedEnd = std::max (touchedEnd, nEnd);
        }

        for (int n = touchedBegin; n < touchedEnd; ++n)
        {
            float sum = 0.0f;
            for (int lane = 0; lane < Lanes; ++lane)
                sum += sums[n][lane];
            out[n] += sum;
        }
    }
};

} // namespace kv::grainkernel
