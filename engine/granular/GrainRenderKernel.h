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
//
// Per pack of grains, the block is split where every lane is sounding and reading inside the
// source; there the loop runs without masks.
//
// The four-lane loop is the baseline, and the AVX2 build runs packs of eight; the grain-major loop
// (GrainChunkKernel.h) takes the window shapes and the lane-by-lane reads from here.

#include "engine/granular/GrainRenderer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace kv
{
// Internal to each including file, so that the copies built for different instruction sets never
// stand in for one another at link time.
namespace
{

template <int Lanes> struct Vectors;

template <> struct Vectors<4>
{
    using Float = float __attribute__ ((vector_size (16)));
    using Int = int32_t __attribute__ ((vector_size (16)));
    using Pairs = uint64_t __attribute__ ((vector_size (16)));
};

template <> struct Vectors<8>
{
    using Float = float __attribute__ ((vector_size (32)));
    using Int = int32_t __attribute__ ((vector_size (32)));
    using Pairs = uint64_t __attribute__ ((vector_size (32)));
};

template <> struct Vectors<16>
{
    using Float = float __attribute__ ((vector_size (64)));
    using Int = int32_t __attribute__ ((vector_size (64)));
    using Pairs = uint64_t __attribute__ ((vector_size (64)));
};

template <int Lanes> struct Kernel
{
    using Float = typename Vectors<Lanes>::Float;
    using Int = typename Vectors<Lanes>::Int;
    using Pairs = typename Vectors<Lanes>::Pairs;
    using LaneIndices = std::make_index_sequence<Lanes>;
    using PairIndices = std::make_index_sequence<Lanes / 2>;

    // One pack of grains in lane form.
    struct Pack
    {
        Int counterAtZero; // counter value at output sample 0
        Int first;         // first output sample
        Int end;           // one past the last output sample
        Int start;
        Float rate, absoluteRate, inverseLength, level, oscillatorFeed, noiseFeed, feedPhase;
    };

    struct Cycle
    {
        const float* source;
        int lastPair; // sourceLength - 1: a pair starts below it
        const float* oscillator;
        const float* noise;
        float period;
    };

    static Float splat (float x) { return Float{} + x; }
    static Float keep (Int mask, Float x) { return (Float) (mask & (Int) x); }
    static Float lesser (Float a, Float b) { return a < b ? a : b; }

    static uint64_t pairAt (const float* p)
    {
        uint64_t pair;
        std::memcpy (&pair, p, sizeof (pair));
        return pair;
    }

    // The lanes' indices go through memory: loading them back takes load slots, which the loop
    // has to spare, while extracting them from a register would crowd the shuffle unit. The empty
    // asm keeps the compiler from turning the loads back into extractions.
    struct Indices
    {
        alignas (sizeof (Int)) uint32_t lane[Lanes];

        explicit Indices (Int index) { std::memcpy (lane, &index, sizeof (lane)); }
    };

    template <std::size_t... P>
    static Pairs loadPairs (const float* p, const Indices& index, const int (&lanes)[Lanes / 2],
                            std::index_sequence<P...>)
    {
        return Pairs{pairAt (p + index.lane[lanes[P]])...};
    }

    // p[index] and p[index + 1] of every lane, loaded as one 64-bit pair each. The pairs are laid
    // out so that separating them takes one in-lane shuffle each (eight lanes: 0 1 4 5 | 2 3 6 7).
    // Forced inline: called twice per step, it would otherwise be left as a call.
    __attribute__ ((always_inline)) static void gatherPairs (const float* p, const Indices& index, Float& at,
                                                             Float& after)
    {
        if constexpr (Lanes == 4)
        {
            static constexpr int low[] = {0, 1}, high[] = {2, 3};
            const Float lo = (Float) loadPairs (p, index, low, PairIndices());
            const Float hi = (Float) loadPairs (p, index, high, PairIndices());
            at = __builtin_shufflevector (lo, hi, 0, 2, 4, 6);
            after = __builtin_shufflevector (lo, hi, 1, 3, 5, 7);
        }
        else
        {
            static constexpr int low[] = {0, 1, 4, 5}, high[] = {2, 3, 6, 7};
            const Float lo = (Float) loadPairs (p, index, low, PairIndices());
            const Float hi = (Float) loadPairs (p, index, high, PairIndices());
            at = __builtin_shufflevector (lo, hi, 0, 2, 8, 10, 4, 6, 12, 14);
            after = __builtin_shufflevector (lo, hi, 1, 3, 9, 11, 5, 7, 13, 15);
        }
    }

    template <std::size_t... L> static Float gather (const float* p, const Indices& index, std::index_sequence<L...>)
    {
        return Float{p[index.lane[L]]...};
    }

    // sin (pi y) for y in [0, 0.5], within 1e-7.
    static Float sinPi (Float y)
    {
        const Float t = y * y;
        return y * (3.14159264f + t * (-5.16771008f + t * (2.55007739f + t * (-0.598290411f + t * 0.0776559123f))));
    }

    template <int Window> static Float window (Float x)
    {
        if constexpr (Window == 0)
            return splat (1.0f);
        else if constexpr (Window == 1)
            return 2.0f * lesser (x, 1.0f - x);
        else if constexpr (Window == 2)
            return x <= 0.1f ? 10.0f * x : (x >= 0.9f ? 10.0f - 10.0f * x : splat (1.0f));
        else if constexpr (Window == 3)
        {
            const Float s = sinPi (lesser (x, 1.0f - x));
            return s * s;
        }
        else if constexpr (Window == 4)
            return sinPi (lesser (x, 1.0f - x));
        else if constexpr (Window == 5)
        {
            const Float s = sinPi (lesser (5.0f * lesser (x, 1.0f - x), splat (0.5f)));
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
    // Masked: some lane is silent or reads outside the source somewhere in [nBegin, nEnd).
    // Fed: some lane has an oscillator or noise feed. Without one the cycle terms are all zero
    // and are left out, and the feed phase, which only a fed grain reads, stands still.
    template <int Window, bool SingleWrap, bool Masked, bool Fed>
    static void renderSteps (Pack& pack, const Cycle& in, Float* sums, int nBegin, int nEnd)
    {
        const Int lastPair = Int{} + in.lastPair;
        const Float period = splat (in.period);
        Float phase = pack.feedPhase;
        Float counter = __builtin_convertvector(pack.counterAtZero + nBegin, Float);

        for (int n = nBegin; n < nEnd; ++n, counter += 1.0f)
        {
            const Float position = counter * pack.rate;
            const Int whole = __builtin_convertvector(position, Int);
            const Float f = position - __builtin_convertvector(whole, Float);
            const Float g = 1.0f - f;
            Int pair = pack.start + whole;

            Int k{};
            if constexpr (Fed)
            {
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
                k = __builtin_convertvector(phase, Int);
            }

            Int active{};
            Int inside{};
            if constexpr (Masked)
            {
                active = (pack.first <= n) & (pack.end > n);
                inside = (pair >= 0) & (pair < lastPair);
                pair &= inside;
            }
            if constexpr (Fed)
                phase += Masked ? keep (active, pack.absoluteRate) : pack.absoluteRate;

            // Both index sets are written before either is read back.
            const Indices pairIndex (pair);
            const Indices cycleIndex (k);
            Float a, b, o0{}, o1{}, noise{};
            gatherPairs (in.source, pairIndex, a, b);
            if constexpr (Fed)
            {
                gatherPairs (in.oscillator, cycleIndex, o0, o1);
                noise = gather (in.noise, cycleIndex, LaneIndices());
            }

            Float s = g * a + f * b;
            if constexpr (Masked)
                s = keep (inside, s);
            const Float total =
                Fed ? g * o0 * pack.oscillatorFeed + s + f * o1 * pack.oscillatorFeed + noise * pack.noiseFeed : s;
            const Float contribution = window<Window> (counter * pack.inverseLength) * total * pack.level;
            sums[n] += Masked ? keep (active, contribution) : contribution;
        }
        pack.feedPhase = phase;
    }

    using StepRenderer = void (*) (Pack&, const Cycle&, Float*, int, int);

    template <int Window, bool Fed> static StepRenderer stepRenderer (bool singleWrap, bool masked)
    {
        if (singleWrap)
            return masked ? &renderSteps<Window, true, true, Fed> : &renderSteps<Window, true, false, Fed>;
        return masked ? &renderSteps<Window, false, true, Fed> : &renderSteps<Window, false, false, Fed>;
    }

    template <int Window> static StepRenderer stepRenderer (bool singleWrap, bool masked, bool fed)
    {
        return fed ? stepRenderer<Window, true> (singleWrap, masked) : stepRenderer<Window, false> (singleWrap, masked);
    }

    static StepRenderer stepRenderer (int window, bool singleWrap, bool masked, bool fed)
    {
        switch (window)
        {
            case 0:
                return stepRenderer<0> (singleWrap, masked, fed);
            case 1:
                return stepRenderer<1> (singleWrap, masked, fed);
            case 2:
                return stepRenderer<2> (singleWrap, masked, fed);
            case 3:
                return stepRenderer<3> (singleWrap, masked, fed);
            case 4:
                return stepRenderer<4> (singleWrap, masked, fed);
            case 5:
                return stepRenderer<5> (singleWrap, masked, fed);
            case 6:
                return stepRenderer<6> (singleWrap, masked, fed);
            case 7:
                return stepRenderer<7> (singleWrap, masked, fed);
            case 8:
                return stepRenderer<8> (singleWrap, masked, fed);
            default:
                return stepRenderer<9> (singleWrap, masked, fed);
        }
    }

    // Whether a lane's grain reads a whole pair inside the source at output sample n, by the
    // same float operations as the loop; the read index moves monotonically, so a lane inside at
    // both ends of a range is inside throughout.
    static bool readsInside (const Pack& pack, int lane, int n, int lastPair)
    {
        const float position = static_cast<float> (pack.counterAtZero[lane] + n) * pack.rate[lane];
        const int pair = pack.start[lane] + static_cast<int> (position);
        return pair >= 0 && pair < lastPair;
    }

    static void renderPack (Pack& pack, int lanes, const Cycle& in, int window, Float* sums, int nBegin, int nEnd)
    {
        float fastest = 0.0f;
        bool fed = false;
        int fullBegin = nBegin;
        int fullEnd = nEnd;
        for (int lane = 0; lane < lanes; ++lane)
        {
            fastest = std::max (fastest, pack.absoluteRate[lane]);
            fed = fed || pack.oscillatorFeed[lane] != 0.0f || pack.noiseFeed[lane] != 0.0f;
            fullBegin = std::max (fullBegin, static_cast<int> (pack.first[lane]));
            fullEnd = std::min (fullEnd, static_cast<int> (pack.end[lane]));
        }
        bool unmasked = lanes == Lanes && fullBegin < fullEnd;
        for (int lane = 0; unmasked && lane < lanes; ++lane)
            unmasked =
                readsInside (pack, lane, fullBegin, in.lastPair) && readsInside (pack, lane, fullEnd - 1, in.lastPair);

        const bool singleWrap = fastest <= in.period;
        const StepRenderer masked = stepRenderer (window, singleWrap, true, fed);
        if (!unmasked)
        {
            masked (pack, in, sums, nBegin, nEnd);
            return;
        }
        masked (pack, in, sums, nBegin, fullBegin);
        stepRenderer (window, singleWrap, false, fed) (pack, in, sums, fullBegin, fullEnd);
        masked (pack, in, sums, fullEnd, nEnd);
    }

    static void render (const GrainBlockInputs& inputs, Grain* const* grains, int count, float* out)
    {
        constexpr int blockSize = GrainRenderer::blockSize;
        Float sums[blockSize] = {};
        int touchedBegin = blockSize;
        int touchedEnd = 0;
        const Cycle in{inputs.source, inputs.sourceLength - 1, inputs.oscillatorCycle, inputs.noiseCycle,
                       static_cast<float> (inputs.period)};

        for (int first = 0; first < count; first += Lanes)
        {
            const int lanes = std::min (Lanes, count - first);
            Pack pack{};
            int nBegin = blockSize;
            int nEnd = 0;

            for (int lane = 0; lane < lanes; ++lane)
            {
                Grain& grain = *grains[first + lane];
                const int begin = grain.counter == 0 ? grain.startOffset : 0;
                const int end = begin + std::max (0, std::min (blockSize - begin, grain.length - grain.counter));
                float phase = grain.feedPhase;
                while (phase > in.period)
                    phase -= in.period;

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
            }

            if (nBegin < nEnd)
                renderPack (pack, lanes, in, inputs.window, sums, nBegin, nEnd);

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

} // namespace
} // namespace kv
