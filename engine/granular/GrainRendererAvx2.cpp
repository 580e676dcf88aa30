// The grain renderer's loops built for AVX2 and FMA; chosen at run time.
//
// Packs of eight grains go to the lane loop: each lane reads its own samples through scalar loads
// and in-lane shuffles, the four-lane baseline's instructions per step at twice the width, with no
// cross-lane permute. Of the grains left after the packs, four more fill one baseline pack (the
// baseline's own cost). The last three or fewer would leave most of a pack idle; they are rendered
// one grain at a time, eight samples per step, whose permute chain costs somewhat more than a
// full pack per grain-sample, far less than a pack a quarter to three quarters full.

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

#include "engine/granular/GrainChunkKernel.h"

namespace kv
{
void GrainRenderer::renderAvx2 (const GrainBlockInputs& inputs, Grain* const* grains, int count, float* out)
{
    const int packed = count - count % 8;
    const int quarter = count - packed >= 4 ? packed + 4 : packed;
    if (packed > 0)
        Kernel<8>::render (inputs, grains, packed, out);
    if (quarter > packed)
        Kernel<4>::render (inputs, grains + packed, 4, out);
    if (quarter < count)
        ChunkKernel<8>::render (inputs, grains + quarter, count - quarter, out);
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
