#include "engine/granular/GrainRenderer.h"
#include "engine/granular/GrainRenderKernel.h"

namespace kv
{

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

    grainkernel::Kernel<4>::render (in, grains, count, out);
}

} // namespace kv
