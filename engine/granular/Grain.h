#pragma once

namespace kv
{

// One grain's state between blocks. The harvester owns a fixed pool of them and recycles them.
struct Grain
{
    int length = 4410;
    float inverseLength = 1.0f / 4410.0f;
    float rate = 1.0f;   // negative reads the source backwards
    int start = 0;       // source index of the first read; may lie before the source
    int counter = 0;     // samples rendered so far
    int startOffset = 0; // block samples to wait before the first sample; consumed by the first render
    float level = 1.0f;
    float oscillatorFeed = 0.0f;
    float noiseFeed = 0.0f;
    float feedPhase = 0.0f; // read position in the cycle buffers
};

} // namespace kv
