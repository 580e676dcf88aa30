#pragma once

// The grain renderer's loop for AVX2 and AVX-512, grain-major: one grain at a time, Width (8 or
// 16) consecutive output samples per step. For a playback rate up to 2 in size the samples of a
// step read a stretch of at most 2 Width source values, so two vector loads and a permute per
// operand stand in for Width scattered reads; the oscillator and noise cycles are read the same
// way. A step that reads outside such a stretch (higher rates, the source's edges) falls back to
// reading each lane on its own; a step that runs past the grain's start or end masks its lanes.
//
// The cycle read position advances by a running sum, one grain-sample after the other; that
// chain is computed first, eight grains side by side in lanes (one lane per grain, as in the
// lane kernel), and the positions are transposed into one row per grain.
//
// After the wrap at the period the cycle is read through a small copy that continues its end
// with its start (the read index shifted by period + 2), so a step across the wrap still reads
// one contiguous stretch.
//
// All index arithmetic is the plain per-grain formulas' float operations, so every grain reads
// the same samples as the reference; only window gains and the order of summing differ.
// Included only where the including file builds for the instruction set (AVX2 for Width 8,
// AVX-512 for Width 16).

#include "engine/granular/GrainRenderKernel.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kv
{
namespace
{

template <int Width> struct ChunkKernel
{
    using Lanes = Kernel<Width>;
    using Float = typename Lanes::Float;
    using Int = typename Lanes::Int;

    // The cycle read positions are stepped eight grains at a time, and a step that falls back to
    // reading lane by lane does so eight samples at a time.
    using Narrow = Kernel<8>;
    using NarrowFloat = Narrow::Float;
    using NarrowInt = Narrow::Int;

    static constexpr int blockSize = GrainRenderer::blockSize;
    static constexpr int chunks = (blockSize + Width - 1) / Width;
    static constexpr int paddedSize = 64;
    static_assert (chunks * Width <= paddedSize);
    // The furthest a step's read index may move: the value after it is read from the same two
    // registers.
    static constexpr int span = 2 * Width - 2;

    // The wrapped copy of a cycle: virtual read indices from period - before on; index v at or
    // below period + 1 is the cycle's own, index period + 2 + m is the cycle's m.
    static constexpr int copyBefore = 31;
    static constexpr int copySize = 64;

    struct Inputs
    {
        const float* source;
        int sourceLength;
        int lastPair;
        const float* oscillator;
        const float* noise;
        int period;
        int copyStart; // first virtual index held by the copies
        alignas (32) float oscillatorCopy[copySize];
        alignas (32) float noiseCopy[copySize];
    };

    // One grain's settings for this block; first and end are its output sample range.
    struct Lane
    {
        int counterAtZero, first, end, start;
        float rate, inverseLength, level, oscillatorFeed, noiseFeed;
    };

    static Float load (const float* p)
    {
        Float v;
        std::memcpy (&v, p, sizeof (v));
        return v;
    }

    static Int loadInt (const int* p)
    {
        Int v;
        std::memcpy (&v, p, sizeof (v));
        return v;
    }

    // Lane i of the result is (lo, hi)[d[i]], for d[i] in [0, 2 Width - 1].
    static Float pick (Float lo, Float hi, Int d)
    {
        if constexpr (Width == 8)
        {
            const __m256i index = (__m256i) d;
            return (Float) _mm256_blendv_ps (_mm256_permutevar8x32_ps ((__m256) lo, index),
                                             _mm256_permutevar8x32_ps ((__m256) hi, index),
                                             _mm256_castsi256_ps (_mm256_slli_epi32 (index, 28)));
        }
        else
        {
            return (Float) _mm512_permutex2var_ps ((__m512) lo, (__m512i) d, (__m512) hi);
        }
    }

    // Whether every lane of both lies in [0, span].
    static bool withinSpan (Int d, Int e)
    {
        if constexpr (Width == 8)
        {
            const __m256i larger = _mm256_max_epu32 ((__m256i) d, (__m256i) e);
            const __m256i limited = _mm256_min_epu32 (larger, _mm256_set1_epi32 (span));
            return _mm256_movemask_epi8 (_mm256_cmpeq_epi32 (limited, larger)) == -1;
        }
        else
        {
            const __m512i limit = _mm512_set1_epi32 (span);
            return (_mm512_cmpgt_epu32_mask ((__m512i) d, limit) | _mm512_cmpgt_epu32_mask ((__m512i) e, limit)) == 0;
        }
    }

    static Int iota()
    {
        Int v;
        for (int lane = 0; lane < Width; ++lane)
            v[lane] = lane;
        return v;
    }

    static NarrowInt narrowIota() { return NarrowInt{0, 1, 2, 3, 4, 5, 6, 7}; }

    static void prepareCopies (Inputs& in)
    {
        in.copyStart = in.period - copyBefore;
        // The oscillator cycle is readable up to period + 1, the noise cycle up to period; the
        // wrapped start begins at virtual index period + 2 in both.
        for (int e = 0; e < copySize; ++e)
        {
            const int v = in.copyStart + e;
            const int m = v - (in.period + 2);
            float oscillator = 0.0f, noise = 0.0f;
            if (v >= 0 && v <= in.period + 1)
            {
                oscillator = in.oscillator[v];
                noise = v <= in.period ? in.noise[v] : 0.0f;
            }
            else if (m >= 0)
            {
                oscillator = m <= in.period + 1 ? in.oscillator[m] : 0.0f;
                noise = m <= in.period ? in.noise[m] : 0.0f;
            }
            in.oscillatorCopy[e] = oscillator;
            in.noiseCopy[e] = noise;
        }
    }

    // The Width samples from output sample n0, read through permutes from the source stretch that
    // starts lead samples after the first one's pair (lead is 0 forward, -span backward); the
    // caller has made sure that the stretch lies inside the source. Masked: some of the samples
    // lie outside the grain and add nothing. Returns false, having changed nothing, where the
    // reads do not fit the stretches.
    template <int Window, bool Fed, bool Masked>
    static bool renderContiguous (const Lane& g, const Inputs& in, const int* cycleRow, int n0, int lead, Float& sum)
    {
        const Float counter = __builtin_convertvector(g.counterAtZero + n0 + iota(), Float);
        const Float position = counter * g.rate;
        const Int whole = __builtin_convertvector(position, Int);
        const int w0 = whole[0];
        const Int d = whole - (w0 + lead);

        Int dk{};
        int k0 = 0;
        if constexpr (Fed)
        {
            const Int k = loadInt (cycleRow + n0);
            k0 = cycleRow[n0];
            const Int wrapped = k < k0;
            dk = k + (wrapped & (in.period + 2)) - k0;
        }
        if (!withinSpan (d, dk))
            return false;

        const Float f = position - __builtin_convertvector(whole, Float);
        const Float h = 1.0f - f;
        const float* p = in.source + (g.start + w0 + lead);
        const Float lo = load (p), hi = load (p + Width);
        const Float a = pick (lo, hi, d);
        const Float b = pick (lo, hi, d + 1);
        Float total = h * a + f * b;
        if constexpr (Fed)
        {
            // Chosen by a mask rather than a branch: which one a step needs is hard to predict.
            const int inCopy = std::max (k0 - in.copyStart, 0);
            const std::uintptr_t own = 0 - static_cast<std::uintptr_t> (k0 < in.copyStart);
            const auto choose = [own] (const float* ownCycle, const float* copiedCycle)
            {
                return reinterpret_cast<const float*> ((reinterpret_cast<std::uintptr_t> (ownCycle) & own) |
                                                       (reinterpret_cast<std::uintptr_t> (copiedCycle) & ~own));
            };
            const float* o = choose (in.oscillator + k0, in.oscillatorCopy + inCopy);
            const float* q = choose (in.noise + k0, in.noiseCopy + inCopy);
            const Float oscillatorLo = load (o), oscillatorHi = load (o + Width);
            const Float o0 = pick (oscillatorLo, oscillatorHi, dk);
            const Float o1 = pick (oscillatorLo, oscillatorHi, dk + 1);
            const Float noise = pick (load (q), load (q + Width), dk);
            total = h * o0 * g.oscillatorFeed + total + f * o1 * g.oscillatorFeed + noise * g.noiseFeed;
        }
        const Float contribution = Lanes::template window<Window> (counter * g.inverseLength) * total * g.level;
        if constexpr (Masked)
        {
            const Int n = n0 + iota();
            sum += Lanes::keep ((g.first <= n) & (g.end > n), contribution);
        }
        else
        {
            sum += contribution;
        }
        return true;
    }

    // The eight samples from output sample n0, each lane read on its own; lanes outside the grain
    // add nothing and lanes outside the source read silence.
    template <int Window, bool Fed>
    static void renderGathered (const Lane& g, const Inputs& in, const int* cycleRow, int n0, NarrowFloat& sum)
    {
        const NarrowInt n = n0 + narrowIota();
        const NarrowInt active = (g.first <= n) & (g.end > n);
        const NarrowFloat counter = __builtin_convertvector(g.counterAtZero + n, NarrowFloat);
        const NarrowFloat position = counter * g.rate;
        const NarrowInt whole = __builtin_convertvector(position, NarrowInt);
        const NarrowFloat f = position - __builtin_convertvector(whole, NarrowFloat);
        const NarrowFloat h = 1.0f - f;
        NarrowInt pair = g.start + whole;
        const NarrowInt inside = (pair >= 0) & (pair < in.lastPair);
        pair &= inside;

        NarrowFloat a, b;
        Narrow::gatherPairs (in.source, Narrow::Indices (pair), a, b);
        NarrowFloat total = Narrow::keep (inside, h * a + f * b);
        if constexpr (Fed)
        {
            NarrowInt k;
            std::memcpy (&k, cycleRow + n0, sizeof (k));
            const Narrow::Indices indices (k);
            NarrowFloat o0, o1;
            Narrow::gatherPairs (in.oscillator, indices, o0, o1);
            const NarrowFloat noise = Narrow::gather (in.noise, indices, Narrow::LaneIndices());
            total = h * o0 * g.oscillatorFeed + total + f * o1 * g.oscillatorFeed + noise * g.noiseFeed;
        }
        sum += Narrow::keep (active, Narrow::window<Window> (counter * g.inverseLength) * total * g.level);
    }

    // Whether every stretch the grain's steps of this block read through permutes lies inside
    // the source, phantom samples of partial steps included. The read index moves monotonically
    // and by about 2 Width within a step while |rate| <= 2 and the positions stay below 2^22; a
    // step that moves further falls back.
    static bool readsInside (const Lane& g, const Inputs& in, int lead)
    {
        const int lowCounter = g.counterAtZero + Width * (g.first / Width);
        const int highCounter = g.counterAtZero + Width * ((g.end - 1) / Width) + Width - 1;
        const float size = g.rate < 0.0f ? -g.rate : g.rate;
        if (!(size <= 2.0f) || lowCounter < 0 || static_cast<float> (highCounter) * size >= 4194304.0f)
            return false;
        const int lowPair = g.start + static_cast<int> (static_cast<float> (lowCounter) * g.rate);
        const int highPair = g.start + static_cast<int> (static_cast<float> (highCounter) * g.rate);
        if (lead == 0)
            return lowPair >= 0 && highPair <= in.sourceLength - 2 * Width;
        return highPair + lead >= 0 && lowPair <= in.sourceLength - 2;
    }

    template <int Window, bool Fed>
    static void renderGrain (const Lane& grain, const Inputs& in, const int* cycleRow, float* sums)
    {
        // Local copies: the stores into the sums could otherwise alias them and force reloads.
        const Lane g = grain;
        const int lead = g.rate < 0.0f ? -span : 0;
        const bool inside = readsInside (g, in, lead);
        const int lastChunk = (g.end - 1) / Width;
        for (int c = g.first / Width; c <= lastChunk; ++c)
        {
            const int n0 = Width * c;
            const bool whole = g.first <= n0 && n0 + Width <= g.end;
            Float sum;
            std::memcpy (&sum, sums + n0, sizeof (sum));
            const bool done = inside && (whole ? renderContiguous<Window, Fed, false> (g, in, cycleRow, n0, lead, sum)
                                               : renderContiguous<Window, Fed, true> (g, in, cycleRow, n0, lead, sum));
            if (done)
            {
                std::memcpy (sums + n0, &sum, sizeof (sum));
                continue;
            }
            for (int half = n0; half < n0 + Width; half += 8)
            {
                NarrowFloat part;
                std::memcpy (&part, sums + half, sizeof (part));
                renderGathered<Window, Fed> (g, in, cycleRow, half, part);
                std::memcpy (sums + half, &part, sizeof (part));
            }
        }
    }

    using GrainFunction = void (*) (const Lane&, const Inputs&, const int*, float*);

    template <int Window> static GrainFunction grainRenderer (bool fed)
    {
        return fed ? &renderGrain<Window, true> : &renderGrain<Window, false>;
    }

    static GrainFunction grainRenderer (int window, bool fed)
    {
        switch (window)
        {
            case 0:
                return grainRenderer<0> (fed);
            case 1:
                return grainRenderer<1> (fed);
            case 2:
                return grainRenderer<2> (fed);
            case 3:
                return grainRenderer<3> (fed);
            case 4:
                return grainRenderer<4> (fed);
            case 5:
                return grainRenderer<5> (fed);
            case 6:
                return grainRenderer<6> (fed);
            case 7:
                return grainRenderer<7> (fed);
            case 8:
                return grainRenderer<8> (fed);
            default:
                return grainRenderer<9> (fed);
        }
    }

    // Rows 8c .. 8c + 7 of eight lanes each, written as one row of eight per lane.
    static void transpose (const NarrowInt* rows, int (*columns)[paddedSize], int n0)
    {
        const NarrowInt* r = rows + n0;
        const NarrowInt t0 = __builtin_shufflevector (r[0], r[1], 0, 8, 1, 9, 4, 12, 5, 13);
        const NarrowInt t1 = __builtin_shufflevector (r[0], r[1], 2, 10, 3, 11, 6, 14, 7, 15);
        const NarrowInt t2 = __builtin_shufflevector (r[2], r[3], 0, 8, 1, 9, 4, 12, 5, 13);
        const NarrowInt t3 = __builtin_shufflevector (r[2], r[3], 2, 10, 3, 11, 6, 14, 7, 15);
        const NarrowInt t4 = __builtin_shufflevector (r[4], r[5], 0, 8, 1, 9, 4, 12, 5, 13);
        const NarrowInt t5 = __builtin_shufflevector (r[4], r[5], 2, 10, 3, 11, 6, 14, 7, 15);
        const NarrowInt t6 = __builtin_shufflevector (r[6], r[7], 0, 8, 1, 9, 4, 12, 5, 13);
        const NarrowInt t7 = __builtin_shufflevector (r[6], r[7], 2, 10, 3, 11, 6, 14, 7, 15);
        const NarrowInt u0 = __builtin_shufflevector (t0, t2, 0, 1, 8, 9, 4, 5, 12, 13);
        const NarrowInt u1 = __builtin_shufflevector (t0, t2, 2, 3, 10, 11, 6, 7, 14, 15);
        const NarrowInt u2 = __builtin_shufflevector (t1, t3, 0, 1, 8, 9, 4, 5, 12, 13);
        const NarrowInt u3 = __builtin_shufflevector (t1, t3, 2, 3, 10, 11, 6, 7, 14, 15);
        const NarrowInt u4 = __builtin_shufflevector (t4, t6, 0, 1, 8, 9, 4, 5, 12, 13);
        const NarrowInt u5 = __builtin_shufflevector (t4, t6, 2, 3, 10, 11, 6, 7, 14, 15);
        const NarrowInt u6 = __builtin_shufflevector (t5, t7, 0, 1, 8, 9, 4, 5, 12, 13);
        const NarrowInt u7 = __builtin_shufflevector (t5, t7, 2, 3, 10, 11, 6, 7, 14, 15);
        const NarrowInt out[8] = {
            __builtin_shufflevector (u0, u4, 0, 1, 2, 3, 8, 9, 10, 11),
            __builtin_shufflevector (u1, u5, 0, 1, 2, 3, 8, 9, 10, 11),
            __builtin_shufflevector (u2, u6, 0, 1, 2, 3, 8, 9, 10, 11),
            __builtin_shufflevector (u3, u7, 0, 1, 2, 3, 8, 9, 10, 11),
            __builtin_shufflevector (u0, u4, 4, 5, 6, 7, 12, 13, 14, 15),
            __builtin_shufflevector (u1, u5, 4, 5, 6, 7, 12, 13, 14, 15),
            __builtin_shufflevector (u2, u6, 4, 5, 6, 7, 12, 13, 14, 15),
            __builtin_shufflevector (u3, u7, 4, 5, 6, 7, 12, 13, 14, 15),
        };
        for (int lane = 0; lane < 8; ++lane)
            std::memcpy (columns[lane] + n0, &out[lane], sizeof (NarrowInt));
    }

    // Up to eight grains in lanes, for the cycle read positions.
    struct Pack
    {
        NarrowFloat phase, absoluteRate;
        NarrowInt first, end;
    };

    // Steps [nBegin, nEnd) of the cycle read positions. Masked: some lane is silent somewhere in
    // the range. SingleWrap: no lane advances by more than the period per sample.
    template <int Packs, bool SingleWrap, bool Masked>
    static void stepCyclePhases (const Pack* packs, NarrowFloat* phase, float period, int nBegin, int nEnd,
                                 NarrowInt (*rows)[paddedSize])
    {
        const NarrowFloat periods = Narrow::splat (period);
        for (int n = nBegin; n < nEnd; ++n)
            for (int p = 0; p < Packs; ++p)
            {
                if constexpr (SingleWrap)
                {
                    const NarrowFloat wrapped = phase[p] - periods;
                    phase[p] = (NarrowFloat) _mm256_blendv_ps (
                        (__m256) phase[p], (__m256) wrapped,
                        _mm256_cmp_ps ((__m256) phase[p], (__m256) periods, _CMP_GT_OQ));
                }
                else
                {
                    for (int lane = 0; lane < 8; ++lane)
                        while (phase[p][lane] > period)
                            phase[p][lane] -= period;
                }
                rows[p][n] = __builtin_convertvector(phase[p], NarrowInt);
                if constexpr (Masked)
                    phase[p] += Narrow::keep ((packs[p].first <= n) & (packs[p].end > n), packs[p].absoluteRate);
                else
                    phase[p] += packs[p].absoluteRate;
            }
    }

    // The cycle read index of every lane at output samples [nBegin, nEnd), as the per-grain
    // formulas step it: wrap at the period, read, then advance by |rate| while the grain sounds;
    // each pack's phase ends where its grains' last samples left it. Rows up to rowsEnd repeat
    // the last one, for the steps' samples past the grains. Several packs' chains run side by
    // side, so that their latencies overlap. Every lane sounds throughout [fullBegin, fullEnd).
    template <int Packs, bool SingleWrap>
    static void cycleIndices (Pack* packs, float period, int nBegin, int nEnd, int fullBegin, int fullEnd, int rowsEnd,
                              NarrowInt (*rows)[paddedSize])
    {
        NarrowFloat phase[Packs];
        for (int p = 0; p < Packs; ++p)
            phase[p] = packs[p].phase;
        const int from = std::clamp (fullBegin, nBegin, nEnd);
        const int to = std::clamp (fullEnd, from, nEnd);
        stepCyclePhases<Packs, SingleWrap, true> (packs, phase, period, nBegin, from, rows);
        stepCyclePhases<Packs, SingleWrap, false> (packs, phase, period, from, to, rows);
        stepCyclePhases<Packs, SingleWrap, true> (packs, phase, period, to, nEnd, rows);
        for (int p = 0; p < Packs; ++p)
        {
            packs[p].phase = phase[p];
            for (int n = nEnd; n < rowsEnd; ++n)
                rows[p][n] = rows[p][nEnd - 1];
        }
    }

    template <int Packs>
    static void cycleIndices (Pack* packs, float period, bool singleWrap, int nBegin, int nEnd, int fullBegin,
                              int fullEnd, int rowsEnd, NarrowInt (*rows)[paddedSize])
    {
        if (singleWrap)
            cycleIndices<Packs, true> (packs, period, nBegin, nEnd, fullBegin, fullEnd, rowsEnd, rows);
        else
            cycleIndices<Packs, false> (packs, period, nBegin, nEnd, fullBegin, fullEnd, rowsEnd, rows);
    }

    static constexpr int groupPacks = 4;

    static void render (const GrainBlockInputs& inputs, Grain* const* grains, int count, float* out)
    {
        Inputs in;
        in.source = inputs.source;
        in.sourceLength = inputs.sourceLength;
        in.lastPair = inputs.sourceLength - 1;
        in.oscillator = inputs.oscillatorCycle;
        in.noise = inputs.noiseCycle;
        in.period = inputs.period;
        in.copyStart = 0;
        const float period = static_cast<float> (inputs.period);

        bool copiesReady = false;
        alignas (64) float sums[paddedSize] = {};
        alignas (32) NarrowInt rows[groupPacks][paddedSize];
        alignas (32) int cycleRows[8 * groupPacks][paddedSize];
        constexpr int groupSize = 8 * groupPacks;

        for (int firstGrain = 0; firstGrain < count; firstGrain += groupSize)
        {
            const int lanes = std::min (groupSize, count - firstGrain);
            const int numPacks = (lanes + 7) / 8;
            Lane lane[groupSize];
            // Lanes without a grain sound throughout without moving, so that they never need masks.
            Pack packs[groupPacks];
            for (Pack& pack : packs)
                pack = {NarrowFloat{}, NarrowFloat{}, NarrowInt{}, NarrowInt{} + blockSize};
            int fullBegin = 0, fullEnd = blockSize;
            bool fed = false;
            float fastest = 0.0f;
            int nBegin = blockSize, nEnd = 0;

            for (int l = 0; l < lanes; ++l)
            {
                const Grain& grain = *grains[firstGrain + l];
                const int begin = grain.counter == 0 ? grain.startOffset : 0;
                const int stop = begin + std::max (0, std::min (blockSize - begin, grain.length - grain.counter));
                float feedPhase = grain.feedPhase;
                while (feedPhase > period)
                    feedPhase -= period;

                lane[l] = {grain.counter - begin,
                           begin,
                           stop,
                           grain.start,
                           grain.rate,
                           grain.inverseLength,
                           grain.level,
                           grain.oscillatorFeed,
                           grain.noiseFeed};
                Pack& pack = packs[l / 8];
                pack.phase[l % 8] = feedPhase;
                pack.absoluteRate[l % 8] = grain.rate < 0.0f ? -grain.rate : grain.rate;
                pack.first[l % 8] = begin;
                pack.end[l % 8] = stop;
                fed = fed || grain.oscillatorFeed != 0.0f || grain.noiseFeed != 0.0f;
                fastest = std::max (fastest, pack.absoluteRate[l % 8]);
                fullBegin = std::max (fullBegin, begin);
                fullEnd = std::min (fullEnd, stop);
                if (begin < stop)
                {
                    nBegin = std::min (nBegin, begin);
                    nEnd = std::max (nEnd, stop);
                }
            }

            if (fed && nBegin < nEnd)
            {
                if (!copiesReady)
                {
                    prepareCopies (in);
                    copiesReady = true;
                }
                const int cBegin = nBegin / Width * (Width / 8);
                const int cEnd = (nEnd + Width - 1) / Width * (Width / 8);
                const int from = 8 * cBegin, rowsEnd = 8 * cEnd;
                const bool singleWrap = fastest <= period;
                if (numPacks == 1)
                    cycleIndices<1> (packs, period, singleWrap, from, nEnd, fullBegin, fullEnd, rowsEnd, rows);
                else if (numPacks == 2)
                    cycleIndices<2> (packs, period, singleWrap, from, nEnd, fullBegin, fullEnd, rowsEnd, rows);

                else
                    cycleIndices<groupPacks> (packs, period, singleWrap, from, nEnd, fullBegin, fullEnd, rowsEnd, rows);
                for (int p = 0; p < numPacks; ++p)
                    for (int c = cBegin; c < cEnd; ++c)
                        transpose (rows[p], cycleRows + 8 * p, 8 * c);
            }

            const GrainFunction renderer = grainRenderer (inputs.window, fed);
            for (int l = 0; l < lanes; ++l)
            {
                if (lane[l].first < lane[l].end)
                    renderer (lane[l], in, cycleRows[l], sums);

                Grain& grain = *grains[firstGrain + l];
                grain.counter += lane[l].end - lane[l].first;
                grain.feedPhase = packs[l / 8].phase[l % 8];
                grain.startOffset = 0;
            }
        }

        for (int n = 0; n < blockSize; ++n)
            out[n] += sums[n];
    }
};

} // namespace
} // namespace kv
