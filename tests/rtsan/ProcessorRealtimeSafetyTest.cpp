#include "tests/support/ProcessorOnTemporaryFolder.h"

#include "core/processor/TessamParameters.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <thread>
#include <vector>

// Runs the processor's audio-thread work as a real-time context under the realtime sanitizer:
// any allocation, free, file access, sleep or lock that tests/rtsan.supp does not name aborts the
// program with the offending call stack. The host's side (MIDI buffers, transport, editor calls)
// is prepared outside the real-time context, as a host prepares it.
namespace
{
using Index = TessamParameters::Index;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int numBlocks = 1000;

struct HostAutomation
{
    int index;
    float value;
};

void renderInRealTime (TessamAudioProcessor& processor, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi,
                       const std::vector<HostAutomation>& automation) [[clang::nonblocking]]
{
    for (const auto& change : automation)
        processor.getTaggedParameter (change.index)->setValue (change.value);

    processor.processBlock (buffer, midi);
}

// Notes on several channels with per-channel bend, pressure and timbre: in the first half (MIDI
// mode) every channel bends, presses and shapes its own notes, in the second (MPE mode) every
// member channel its note.
void addGestures (juce::MidiBuffer& midi, int block, juce::Random& random)
{
    const int channel = 1 + block % 16;
    const int position = random.nextInt (blockSize);

    if (block % 3 == 0)
        midi.addEvent (
            juce::MidiMessage::noteOn (channel, 36 + random.nextInt (60), (juce::uint8) (1 + random.nextInt (127))),
            position);

    if (block % 5 == 0)
        midi.addEvent (juce::MidiMessage::noteOff (1 + (block / 5) % 16, 36 + random.nextInt (60)), position);

    midi.addEvent (juce::MidiMessage::pitchWheel (channel, random.nextInt (16384)), random.nextInt (blockSize));
    midi.addEvent (juce::MidiMessage::channelPressureChange (channel, random.nextInt (128)),
                   random.nextInt (blockSize));
    midi.addEvent (juce::MidiMessage::controllerEvent (channel, 74, random.nextInt (128)), random.nextInt (blockSize));
    midi.addEvent (juce::MidiMessage::controllerEvent (channel, 1, random.nextInt (128)), random.nextInt (blockSize));

    if (block % 200 == 199)
        midi.addEvent (juce::MidiMessage::allNotesOff (channel), blockSize - 1);
}

// Every parameter in turn, now and then at its extremes, with the sync switches and the voice
// count among them.
std::vector<HostAutomation> automationFor (int block, juce::Random& random)
{
    std::vector<HostAutomation> changes;
    const int first = (block * 3) % Index::count;

    for (int i = 0; i < 3; ++i)
    {
        const int index = (first + i) % Index::count;
        const float value = block % 7 == 0 ? (float) (block / 7 % 2) : random.nextFloat();
        changes.push_back ({index, index == Index::output ? 0.5f + 0.5f * value : value});
    }

    return changes;
}

void setTransport (TestPlayHead& playHead, int block)
{
    const double bpm = 60.0 + (block / 50 % 6) * 30.0;
    const bool playing = (block / 100) % 2 == 0;
    const double position = block * blockSize * bpm / (60.0 * sampleRate);

    if (block % 300 == 250)
        playHead.setNoPosition();
    else
        playHead.set (block % 400 == 10 ? 0.0 : bpm, position, playing, block % 2 == 0 ? 4 : 6, block % 3 == 0 ? 8 : 4);
}

juce::AudioBuffer<float> makeStereoSample()
{
    juce::AudioBuffer<float> sample (2, 48000);

    for (int i = 0; i < sample.getNumSamples(); ++i)
    {
        sample.setSample (0, i, std::sin ((float) i * 0.03f));
        sample.setSample (1, i, std::sin ((float) i * 0.05f));
    }

    return sample;
}

// The host's side of each block runs here too, outside the real-time context.
bool renderTheSession (ProcessorOnTemporaryFolder& p)
{
    juce::Random random (42);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (4096);
    bool allFinite = true;

    for (int block = 0; block < numBlocks; ++block)
    {
        midi.clear();
        addGestures (midi, block, random);
        setTransport (p.playHead, block);
        const auto automation = automationFor (block, random);

        if (block % 40 == 0)
            p->getKeyboardState().noteOn (1 + block % 16, 60 + block % 24, 0.7f);

        if (block % 40 == 20)
            p->getKeyboardState().allNotesOff (0);

        if (block % 500 == 100)
            p->setSamplePreviewActive (true);

        if (block % 500 == 400)
            p->modRoutingAmountChanged (4, 0, 0.3f);

        if (block == numBlocks / 2)
            p->getSynth().setMpeMode (true);

        renderInRealTime (*p, buffer, midi, automation);
        allFinite = allFinite && ProcessorOnTemporaryFolder::allFinite (buffer, blockSize);
    }

    return allFinite;
}
} // namespace

TEST (ProcessorRealtimeSafety, ProcessBlockStaysRealTimeSafe)
{
    ProcessorOnTemporaryFolder p (sampleRate);
    p->swapInSample (makeStereoSample());

    std::promise<bool> sessionResult;
    auto allFinite = sessionResult.get_future();
    std::thread audioThread ([&] { sessionResult.set_value (renderTheSession (p)); });
    bool finishedWithoutTheCallbackLock = false;

    {
        const juce::ScopedLock heldByAnotherThread (p->getCallbackLock());
        finishedWithoutTheCallbackLock = allFinite.wait_for (std::chrono::minutes (2)) == std::future_status::ready;
    }

    audioThread.join();
    EXPECT_TRUE (finishedWithoutTheCallbackLock) << "the audio thread waited for the callback lock";
    EXPECT_TRUE (allFinite.get());
}
