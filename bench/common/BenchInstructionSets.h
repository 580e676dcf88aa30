#pragma once

#include "engine/granular/GrainRenderer.h"

#include <algorithm>
#include <cstring>
#include <vector>

// The grain renderer's instruction sets that this processor runs, widest first, for the
// benchmarks to measure one after the other by capping the renderer. Arguments that name sets
// ("avx512", "avx2", "baseline") keep only those; other arguments are left to the program.
class BenchInstructionSets
{
public:
    using Set = kv::GrainRenderer::InstructionSet;

    struct Entry
    {
        Set set;
        const char* name;
    };

    static std::vector<Entry> available (int argc, char** argv)
    {
        const Entry all[] = {{Set::avx512, "avx512"}, {Set::avx2, "avx2"}, {Set::baseline, "baseline"}};
        const bool anyNamed = std::any_of (argv + 1, argv + argc, [&] (const char* a) { return isSetName (a); });
        std::vector<Entry> sets;
        for (const Entry& entry : all)
        {
            kv::GrainRenderer::limitInstructionSet (entry.set);
            const bool runs = kv::GrainRenderer::instructionSetInUse() == entry.set;
            const bool named =
                std::any_of (argv + 1, argv + argc, [&] (const char* a) { return std::strcmp (a, entry.name) == 0; });
            if (runs && (named || !anyNamed))
                sets.push_back (entry);
        }
        kv::GrainRenderer::limitInstructionSet (Set::avx512);
        return sets;
    }

    static bool isSetName (const char* argument)
    {
        return std::strcmp (argument, "avx512") == 0 || std::strcmp (argument, "avx2") == 0 ||
               std::strcmp (argument, "baseline") == 0;
    }
};
