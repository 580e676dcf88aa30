/*
 * Separates stepping from evaluation: advance and moveToPhase only store a wrapped phase in
 * evaluatedPhase, and getOutput runs waveformAt there with the shape, skew and warp set at that
 * moment. The free-running phase is a plain float changed by advance and resetPhase, so those two
 * belong on one thread.
 */
#include "engine/dsp/kvdsp_flexible_LFO.h"

#include <juce_dsp/juce_dsp.h>

namespace
{
float sineSquared (float x)
{
    const float s = std::sin (6.2831855f * x);
    return s * s;
}

float raisedCosine (float x)
{
    return (1.0f - std::cos (6.2831855f * x)) * 0.5f;
}

// Runs from 0.001 at x = 0 to 1 at x = 1, while exponentialFall runs from 0 to 0.999, so a fully
// bent curve misses one end by 0.001.
float exponentialRise (float x)
{
    return std::exp (std::log (0.001f) * (1.0f - x));
}

float exponentialFall (float x)
{
    return 1.0f - std::exp (std::log (0.001f) * x);
}

struct CurveTables
{
    using Table = juce::dsp::LookupTableTransform<float>;
    static constexpr size_t points = 1024;

    const Table sineSquaredTable{sineSquared, 0.0f, 1.0f, points};
    const Table raisedCosineTable{raisedCosine, 0.0f, 1.0f, points};
    const Table exponentialRiseTable{exponentialRise, 0.0f, 1.0f, points};
    const Table exponentialFallTable{exponentialFall, 0.0f, 1.0f, points};
};

// Built once on first use; safe when several threads build LFOs at once.
const CurveTables& curveTables()
{
    static const CurveTables tables;
    return tables;
}

// Reads with linear interpolation; the lookup clamps, so rounding just outside [0, 1] is harmless.
float lookup (const CurveTables::Table& table, float x) noexcept
{
    return table.processSample (x);
}

float bendCurve (float a, float x) noexcept
{
    const auto& tables = curveTables();
    if (a >= 0.0f)
        return x - (x - lookup (tables.exponentialRiseTable, x)) * a;
    return (x - lookup (tables.exponentialFallTable, x)) * a + x;
}

// Brings a phase into [0, 1] by whole cycles; exactly 1 stays 1. A non-finite phase counts as 0.
float wrapPhase (float x) noexcept
{
    if (!std::isfinite (x))
        return 0.0f;
    // 1.25 becomes 0.25, and 2.0 becomes 1, the end of a cycle rather than its start.
    if (x > 1.0f)
        return x - std::ceil (x - 1.0f);
    if (x < 0.0f)
        return x - std::floor (x);
    return x;
}
} // namespace

kvdsp_flexible_LFO::kvdsp_flexible_LFO()
{
    curveTables();
    frequency = 1.0f;
    increment = frequency * inverseSampleRate;
}

float kvdsp_flexible_LFO::setSampleRate (float rate)
{
    const float inverse = kvdsp_block::setSampleRate (rate);
    increment = inverse * frequency;
    return inverse;
}

float kvdsp_flexible_LFO::tick (float)
{
    advance();
    return getOutput();
}

void kvdsp_flexible_LFO::setFrequency (float hz)
{
    frequency = hz;
    increment = hz * inverseSampleRate;
}

void kvdsp_flexible_LFO::setShape (float s)
{
    shape = s;
}

void kvdsp_flexible_LFO::setPhaseOffset (float p)
{
    phaseOffset = p;
}

void kvdsp_flexible_LFO::setSkew (float k)
{
    // Keeps k off 0 and 1, since the triangle divides by k and by 1 - k. A skew of 0.5 means no
    // bend, 0.75 a bend of 0.5.
    const float limited = juce::jlimit (0.001f, 0.999f, k);
    skew = limited;
    skewBend = 2.0f * limited - 1.0f;
}

void kvdsp_flexible_LFO::setWarp (float w)
{
    warpBend = 2.0f * w - 1.0f;
}

void kvdsp_flexible_LFO::advance()
{
    // Taken before the step, so the first tick after resetPhase lands on phase 0 plus the offset.
    evaluatedPhase = wrapPhase (phase + phaseOffset);

    phase += increment;
    if (phase > 1.0f)
        phase -= 1.0f;
}

void kvdsp_flexible_LFO::moveToPhase (float p)
{
    evaluatedPhase = wrapPhase (p + phaseOffset);
}

float kvdsp_flexible_LFO::evaluateAtPhase (float p)
{
    moveToPhase (p);
    return getOutput();
}

float kvdsp_flexible_LFO::waveformAt (float x) const
{
    const auto& tables = curveTables();
    const float s = shape;
    const float k = skew;

    const auto triangle = [k] (float t) { return t < k ? t / k : (1.0f - t) / (1.0f - k); };
    const auto pulse = [k] (float t) { return t < k ? 1.0f : 0.0f; };

    float y;
    // Each branch blends two neighbouring shapes by m, and adjoining branches agree at 0.25 and
    // 0.75, so the morph has no jump. Shape 0.5 gives m = 0.5, half hump and half triangle. Skew
    // bends the phase of the sine shapes but directly sets the triangle's peak and the pulse's
    // width.
    if (s < 0.25f)
    {
        const float c = bendCurve (skewBend, x);
        const float m = 4.0f * s;
        y = (1.0f - m) * lookup (tables.sineSquaredTable, c) + m * lookup (tables.raisedCosineTable, c);
    }
    else if (s < 0.75f)
    {
        const float c = bendCurve (skewBend, x);
        const float m = (s - 0.25f) * 2.0f;
        y = (1.0f - m) * lookup (tables.raisedCosineTable, c) + m * triangle (x);
    }
    else
    {
        const float m = (s - 0.75f) * 4.0f;
        y = (1.0f - m) * triangle (x) + m * pulse (x);
    }

    return bendCurve (warpBend, y);
}

void kvdsp_flexible_LFO::resetPhase()
{
    phase = 0.0f;
}

float kvdsp_flexible_LFO::getOutput() const
{
    return waveformAt (evaluatedPhase);
}

float kvdsp_flexible_LFO::getDisplayPhase() const
{
    double p = static_cast<double> (evaluatedPhase.load()) - static_cast<double> (phaseOffset.load());
    // An evaluated phase of 0.1 with an offset of 0.25 gives -0.15, shown as 0.85.
    if (p < 0.0)
        p += 1.0;
    return static_cast<float> (p);
}
