#include "engine/granular/GrainRenderer.h"

#include <atomic>

#include "engine/granular/GrainRenderKernel.h"

namespace kv
{
namespace
{
bool processorHasAvx2()
{
#if defined(__x86_64__) || defined(__i386__)
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
#else
    return false;
#endif
}

std::atomic<bool>& wideLanesAllowed()
{
    static std::atomic<bool> allowed{true};
    return allowed;
}
} // namespace

bool GrainRenderer::hasWideLanes()
{
    static const bool available = processorHasAvx2();
    return available && wideLanesAllowed().load (std::memory_order_relaxed);
}

void GrainRenderer::allowWideLanes (bool allowed)
{
    wideLanesAllowed().store (allowed, std::memory_order_relaxed);
}

void GrainRenderer::render (const GrainBlockInputs& inputs, Grain* const* grains, int count, float* out)
{
    if (count <= 0)
        return;

    // Lanes outside the source still load a pair (and discard it), so a source shorter than a pair
    // is replaced by silence.
    static constexpr float silentPair[2] = {};
    GrainBlockInputs in = inputs;
    if (in.source == nullptr || in.sourceLength < 2)
        in.source = silentPair;

    if (hasWideLanes())
        renderWide (in, grains, count, out);
    else
        Kernel<4>::render (in, grains, count, out);
}

} // namespace kv
