// Real-time factor of the whole engine (seconds of audio per second of CPU), single-threaded
// at 48 kHz: 2 s of warm-up, then 10 s measured, in three scenarios. Then the cost of the typical
// and dense scenarios at 96 and 192 kHz as a ratio to their cost at 48 kHz (2 and 4 would be
// linear in the rate), 5 s measured at each rate. All of it for every instruction set the grain
// renderer can use on this processor.
#include "bench/common/BenchInstructionSets.h"
#include "bench/common/TessamBenchEngine.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
constexpr double baseRate = 48000.0;
constexpr int blockSize = 512;
constexpr double warmUpSeconds = 2.0;
constexpr double measuredSeconds = 10.0;
constexpr double scalingSeconds = 5.0;

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
}

struct Scenario
{
    const char* name;
    std::vector<int> notes;
    std::vector<std::pair<int, float>> parameters;
};

struct Measurement
{
    double cpuSeconds, audioSeconds;
    float peak;
};

Measurement measure (const Scenario& scenario, double sampleRate, double seconds)
{
    const auto sample = TessamBenchEngine::makeTestSample (sampleRate, 30.0);
    TessamBenchEngine engine (sampleRate);
    for (const auto& [index, value] : scenario.parameters)
        engine.setParameter (index, value);
    if (!scenario.notes.empty())
        engine.setSample (sample);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    for (int note : scenario.notes)
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);

    const auto blocksFor = [sampleRate] (double duration) { return (int) (duration * sampleRate / blockSize); };
    const juce::MidiBuffer none;
    float peak = 0.0f;

    engine.renderBlock (buffer, midi);
    for (int i = 1; i < blocksFor (warmUpSeconds); ++i)
        engine.renderBlock (buffer, none);

    const int measuredBlocks = blocksFor (seconds);
    const double start = threadCpuSeconds();
    for (int i = 0; i < measuredBlocks; ++i)
    {
        engine.renderBlock (buffer, none);
        peak = juce::jmax (peak, buffer.getMagnitude (0, blockSize));
    }
    const double cpu = threadCpuSeconds() - start;

    return {cpu, measuredBlocks * blockSize / sampleRate, peak};
}

std::vector<int> noteRange (int first, int count)
{
    std::vector<int> notes;
    for (int i = 0; i < count; ++i)
        notes.push_back (first + i);
    return notes;
}
} // namespace

// Arguments, when given, name the scenarios and instruction sets to run.
int main (int argc, char** argv)
{
    const Scenario scenarios[] = {
        {"idle", {}, {}},
        {"typical", {48, 52, 55, 59, 60, 64, 67, 71}, {}},
        {"dense",
         noteRange (24, 15),
         {
             {6, 100.0f},   // # Grains
             {10, 1000.0f}, // Grain Length
             {14, 1.0f},    // Grain Length Random 100 %
             {13, 1200.0f}, // Grain Tune Random
             {19, 3.0f},    // Grain Envelope SineSquared
             {15, 1.0f},    // Osc > Granulator 100 %
             {16, 1.0f},    // Noise > Granulator 100 %
             {44, 1.0f},    // Filter 1 Low Pass
             {45, 1.0f},    // 4 poles
             {48, 1.0f},    // Filter 2 Low Pass
             {49, 1.0f},    // 4 poles
             {50, 0.0f},    // serial
         }},
    };

    const auto wanted = [&] (const Scenario& scenario)
    {
        const auto named = [&] (const char* name) { return std::strcmp (name, scenario.name) == 0; };
        const bool anyNamed =
            std::any_of (argv + 1, argv + argc, [] (const char* a) { return !BenchInstructionSets::isSetName (a); });
        return !anyNamed || std::any_of (argv + 1, argv + argc, named);
    };

    for (const auto& entry : BenchInstructionSets::available (argc, argv))
    {
        kv::GrainRenderer::limitInstructionSet (entry.set);
        std::printf ("grain renderer %s, single thread, %.0f Hz, blocks of %d, %.0f s warm-up, %.0f s measured\n",
                     entry.name, baseRate, blockSize, warmUpSeconds, measuredSeconds);
        for (const auto& scenario : scenarios)
            if (wanted (scenario))
            {
                const Measurement m = measure (scenario, baseRate, measuredSeconds);
                std::printf ("%-8s %9.4f s CPU for %.1f s of audio   real-time factor %10.1fx   peak %.3f\n",
                             scenario.name, m.cpuSeconds, m.audioSeconds, m.audioSeconds / m.cpuSeconds,
                             (double) m.peak);
            }

        std::printf ("cost relative to %.0f Hz, %.0f s measured at each rate\n", baseRate, scalingSeconds);
        for (const auto& scenario : scenarios)
            if (!scenario.notes.empty() && wanted (scenario))
            {
                const double base = measure (scenario, baseRate, scalingSeconds).cpuSeconds;
                const double at96 = measure (scenario, 96000.0, scalingSeconds).cpuSeconds;
                const double at192 = measure (scenario, 192000.0, scalingSeconds).cpuSeconds;
                std::printf ("%-8s 96000 Hz %5.2fx   192000 Hz %5.2fx\n", scenario.name, at96 / base, at192 / base);
            }
    }
    kv::GrainRenderer::limitInstructionSet (kv::GrainRenderer::InstructionSet::avx512);
    return 0;
}
