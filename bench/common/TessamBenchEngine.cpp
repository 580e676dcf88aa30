/*
 * Runs the synthesizer straight from a benchmark, block after block, with no plugin host in
 * between. The constructor adds the voices, configures the synthesizer and only then sends the
 * defaults through setParameter, which writes to voices that already exist. After that a benchmark
 * hands over a sample and renders blocks, each starting at the song position the one before it
 * left behind.
 */
#include "bench/common/TessamBenchEngine.h"

#include "engine/voice/TessamSynthVoice.h"

namespace
{
constexpr double beatsPerMinute = 120.0;
}

std::array<float, TessamBenchEngine::numParameters> TessamBenchEngine::defaultParameters()
{
    // A value's index is its row times ten plus its column: 1000.0 is at 42 and 18000.0 at 46. A
    // list that is one value short still compiles, shifting the later values down and leaving 0.0
    // in the last place.
    return {
        0.0f,   0.0f, 1.0f,    0.5f,  50.0f, 1.0f, 10.0f,    0.0f, 0.0f,  0.0f, // 0..9
        150.0f, 0.0f, 0.0f,    0.0f,  0.0f,  0.0f, 0.0f,     0.8f, 0.0f,  1.0f, // 10..19
        0.0f,   1.0f, 0.0f,    0.25f, 0.5f,  0.5f, 1.0f,     0.0f, 0.25f, 0.5f, // 20..29
        0.5f,   1.0f, 0.0f,    0.0f,  0.0f,  0.0f, 0.0f,     0.0f, 0.0f,  0.0f, // 30..39
        0.0f,   0.0f, 1000.0f, 0.0f,  0.0f,  0.0f, 18000.0f, 0.0f, 0.0f,  0.0f, // 40..49
        0.0f,   1.0f, 1.0f,    1.0f,  1.0f,  0.0f, 0.0f,     0.0f, 0.0f,  0.5f, // 50..59
        1.0f,   0.0f, 15.0f,                                                    // 60..62
    };
}

TessamBenchEngine::TessamBenchEngine (double rate)
    : sampleRate (rate)
    , beatsPerSample (beatsPerMinute / 60.0 / rate)
{
    for (int i = 0; i < numVoices; ++i)
        synth.addVoice (new TessamSynthVoice (tuning, synth.getVoiceShared()));

    synth.setVoiceStealingEnabled (true);
    synth.setMpeMode (false);
    synth.setCurrentPlaybackSampleRate (rate);

    const auto defaults = defaultParameters();
    for (int i = 0; i < numParameters; ++i)
        setParameter (i, defaults[(size_t) i]);
}

TessamBenchEngine::~TessamBenchEngine() = default;

void TessamBenchEngine::setParameter (int index, float value)
{
    if (index == 60)
        return; // the processor's output level, outside the engine

    if (index == 61)
    {
        synth.setUnison (value != 0.0f);
        return;
    }

    if (index == 62)
    {
        // Sounding notes are cut without a tail before the count changes, so set the count before
        // starting the notes to measure.
        synth.turnOffAllVoices (false);
        synth.setActiveVoiceCount ((int) std::nearbyint (value));
        return;
    }

    for (int i = 0; i < synth.getNumVoices(); ++i)
        synth.getSynthVoice (i)->setVoiceParameter (index, value);
}

void TessamBenchEngine::setSample (juce::AudioBuffer<float> buffer)
{
    // The synthesizer is given the address of the member, so the voices stop and the pointer is
    // withdrawn before the move replaces the storage under it.
    synth.turnOffAllVoices (false);
    synth.setSampleBuffer (nullptr);
    sample = std::move (buffer);
    synth.setSampleBuffer (&sample);
}

void TessamBenchEngine::renderBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi)
{
    synth.setSongPosition (songPosition, beatsPerSample);
    buffer.clear();
    synth.renderNextBlock (buffer, midi, 0, buffer.getNumSamples());
    songPosition += beatsPerSample * buffer.getNumSamples();
}

juce::AudioBuffer<float> TessamBenchEngine::makeTestSample (double rate, double seconds)
{
    const int length = (int) (rate * seconds);
    juce::AudioBuffer<float> buffer (2, length);
    juce::Random random (1);

    constexpr double partials[] = {110.0, 220.0, 330.0, 495.0, 660.0, 990.0};

    for (int channel = 0; channel < 2; ++channel)
    {
        auto* data = buffer.getWritePointer (channel);
        float noise = 0.0f;

        for (int i = 0; i < length; ++i)
        {
            const double t = i / rate;
            double tone = 0.0;
            for (size_t p = 0; p < std::size (partials); ++p)
                tone += std::sin (juce::MathConstants<double>::twoPi * partials[p] * (1.0 + 0.002 * channel) * t) /
                        (double) (p + 1);

            // One-pole lowpass: each step covers 5% of the way to a new random value. Both
            // channels draw on one generator with a fixed seed, so their noise differs but repeats
            // from run to run.
            noise += 0.05f * (random.nextFloat() * 2.0f - 1.0f - noise);
            const double swell = 0.6 + 0.4 * std::sin (juce::MathConstants<double>::twoPi * 0.1 * t);
            data[i] = (float) (0.3 * swell * tone) + noise;
        }
    }

    // One gain for both channels keeps their balance; the floor avoids a division by zero on
    // silence.
    buffer.applyGain (1.0f / juce::jmax (1.0e-6f, buffer.getMagnitude (0, length)));
    return buffer;
}
