// The grain renderer's lane loop built for AVX2 and FMA, eight grains side by side; chosen at run
// time. Each lane reads its own samples through scalar loads and in-lane shuffles, with the same
// instructions per step as the four-lane baseline, so it is never the slower of the two; a
// grain-major loop would need a chain of cross-lane permutes per step, slow on many processors.

#include "engine/granular/GrainRenderer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,fma"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,fma")
#endif

#include "engine/granular/GrainRenderKernel.h"

namespace kv
{
void GrainRenderer::renderAvx2 (const GrainBlockInputs& inputs, Grain* const* grains, int count, float* out)
{
    // Up to four grains left after the full packs of eight go to a four-lane pack, which has fewer
    // idle lanes.
    const int left = count % 8;
    const int wide = left <= 4 ? count - left : count;
    if (wide > 0)
        Kernel<8>::render (inputs, grains, wide, out);
    if (wide < count)
        Kernel<4>::render (inputs, grains + wide, count - wide, out);
}
} // namespace kv

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#else
namespace kv
{
void GrainRenderer::renderAvx2 (const GrainBlockInputs&, Grain* const*, int, float*) {}
} // namespace kv
#endif
