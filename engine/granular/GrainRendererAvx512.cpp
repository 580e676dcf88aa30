// The grain renderer's loop built for AVX-512, sixteen samples of a grain per step; chosen at
// run time.

#include "engine/granular/GrainRenderer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512vl,avx512dq,avx512bw,avx2,fma"))),                   \
                             apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512vl,avx512dq,avx512bw,avx2,fma")
#endif

#include "engine/granular/GrainChunkKernel.h"

namespace kv
{
void GrainRenderer::renderAvx512 (const GrainBlockInputs& inputs, Grain* const* grains, int count, float* out)
{
    ChunkKernel<16>::render (inputs, grains, count, out);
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
void GrainRenderer::renderAvx512 (const GrainBlockInputs&, Grain* const*, int, float*) {}
} // namespace kv
#endif
