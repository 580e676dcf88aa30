#pragma once

#include "engine/granular/Grain.h"

namespace kv
{

// What every grain of one harvester block reads.
struct GrainBlockInputs
{
    const float* source = nullptr;
    int sourceLength = 0;
    const float* oscillatorCycle = nullptr; // readable up to index period + 1
    const float* noiseCycle = nullptr;      // readable up to index period
    int period = 1;
    int window = 0; // index into grainWindowFunctions; every active grain shares it
};

// Adds the next block samples of many grains at once into a 50-sample output block.
// The baseline renders grains side by side in four SIMD lanes; AVX2 renders packs of eight grains
// side by side and the few left one grain at a time, 8 samples per step; with AVX-512 each grain
// is rendered 16 samples at a time. The window is chosen once per call, so the per-sample loop
// neither calls a window function nor branches on a setting.
class GrainRenderer
{
public:
    static constexpr int blockSize = 50;

    // Renders each grain from its counter (from out[startOffset] for a grain that has not yet
    // rendered anything) until its length or the end of the block, advancing its counter and feed
    // phase. A grain whose counter reaches its length has ended.
    static void render (const GrainBlockInputs& inputs, Grain* const* grains, int count, float* out);

    // The widest loop the processor runs is used (AVX2 needs FMA too). All compute the same;
    // tests limit the width to compare them.
    enum class InstructionSet
    {
        baseline,
        avx2,
        avx512
    };
    static InstructionSet instructionSetInUse();
    static void limitInstructionSet (InstructionSet widest);

private:
    static void renderAvx2 (const GrainBlockInputs& inputs, Grain* const* grains, int count, float* out);
    static void renderAvx512 (const GrainBlockInputs& inputs, Grain* const* grains, int count, float* out);
};

} // namespace kv
