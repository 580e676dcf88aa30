/*
 * Hands each batch of grains to the widest loop that both the processor and the configured limit
 * allow. The processor is probed once and the answer kept, while the limit is an atomic read on
 * each call, so a new limit applies from the next render. The four-lane loop compiled here is the
 * fallback for everything else.
 */
#include "engine/granular/GrainRenderer.h"

#include <algorithm>
#include <atomic>

#include "engine/granular/GrainRenderKernel.h"

namespace kv
{
namespace
{
GrainRenderer::InstructionSet processorInstructionSet()
{
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports ("avx512f") && __builtin_cpu_supports ("avx512vl") &&
        __builtin_cpu_supports ("avx512dq") && __builtin_cpu_supports ("avx512bw"))
        return GrainRenderer::InstructionSet::avx512;
    if (__builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma"))
        return GrainRenderer::InstructionSet::avx2;
#endif
    return GrainRenderer::InstructionSet::baseline;
}

std::atomic<GrainRenderer::InstructionSet>& widestAllowed()
{
    static std::atomic<GrainRenderer::InstructionSet> widest{GrainRenderer::InstructionSet::avx512};
    return widest;
}
} // namespace

GrainRenderer::InstructionSet GrainRenderer::instructionSetInUse()
{
    static const InstructionSet available = processorInstructionSet();
    // Taking the smaller value works because the enumerators are declared from narrowest to
    // widest.
    return std::min (available, widestAllowed().load (std::memory_order_relaxed));
}

void GrainRenderer::limitInstructionSet (InstructionSet widest)
{
    widestAllowed().store (widest, std::memory_order_relaxed);
}

void GrainRenderer::render (const GrainBlockInputs& inputs, Grain* const* grains, int count, float* out)
{
    if (count <= 0)
        return;

    // Lanes outside the source still load a pair (and discard it), so a source shorter than a pair
    // is replaced by silence.
    static constexpr float silentPair[2] = {};
    GrainBlockInputs in = inputs;
    // sourceLength keeps its value: at 1 or 0 the four-lane loop's lastPair is at most 0, so no
    // lane counts as inside and loads fall on index 0.
    if (in.source == nullptr || in.sourceLength < 2)
        in.source = silentPair;

    switch (instructionSetInUse())
    {
        case InstructionSet::avx512:
            renderAvx512 (in, grains, count, out);
            break;
        case InstructionSet::avx2:
            renderAvx2 (in, grains, count, out);
            break;
        default:
            Kernel<4>::render (in, grains, count, out);
            break;
    }
}

} // namespace kv
