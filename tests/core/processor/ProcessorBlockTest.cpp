/*
 * Drives the processor block by block and checks what comes out: synthesizer notes and peak
 * meters, the sample preview that takes the synthesizer's place, and the ramp of the output level.
 * Most tests render through ProcessorOnTemporaryFolder, whose render returns a reference to its
 * output. Preview tests swap in a sample whose values are known for each frame, so the output can
 * be compared frame by frame and shows the exact play position.
 */
#include "tests/support/ProcessorOnTemporaryFolder.h"

#include "core/processor/TessamParameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
using Index = TessamParameters::Index;

juce::AudioBuffer<float> makeSample (int numChannels, int numFrames, const std::function<float (int, int)>& value)
{
    juce::AudioBuffer<float> sample (numChannels, numFrames);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numFrames; ++i)
            sample.setSample (channel, i, value (channel, i));

    return sample;
}

// The channels differ in sign and slope, so swapped or mixed channels are noticed: frame 100 is
// 0.1 on the left and -0.05 on the right. The ramp starts again at 0 every 997 frames.
float rampValue (int channel, int i)
{
    return (channel == 0 ? 0.001f : -0.0005f) * (float) (i % 997);
}

// Reads channels 0 and 1, so the buffer must have at least two.
float peakOf (const juce::AudioBuffer<float>& buffer, int start, int numSamples)
{
    return std::max (buffer.getMagnitude (0, start, numSamples), buffer.getMagnitude (1, start, numSamples));
}

void holdNotes (ProcessorOnTemporaryFolder& p, std::initializer_list<int> notes)
{
    juce::MidiBuffer midi;

    for (const int note : notes)
        ProcessorOnTemporaryFolder::addNoteOn (midi, 1, note);

    // One block is rendered and its audio dropped, so the notes are already sounding when the
    // caller goes on.
    p.render (256, midi);
}
} // namespace

TEST (ProcessorBlock, NotesPlayFiniteStereoAudioAndTheMidiIsCleared)
{
    ProcessorOnTemporaryFolder p;
    juce::MidiBuffer midi;
    ProcessorOnTemporaryFolder::addNoteOn (midi, 1, 60);
    ProcessorOnTemporaryFolder::addNoteOn (midi, 1, 67, 100);

    auto& out = p.render (1024, midi);

    EXPECT_TRUE (midi.isEmpty());
    EXPECT_TRUE (ProcessorOnTemporaryFolder::allFinite (out, 1024));
    EXPECT_GT (out.getMagnitude (0, 0, 1024), 1.0e-3f);
    EXPECT_GT (out.getMagnitude (1, 0, 1024), 1.0e-3f);
    EXPECT_FLOAT_EQ (p->getPeakLeft(), out.getMagnitude (0, 0, 1024));
    EXPECT_FLOAT_EQ (p->getPeakRight(), out.getMagnitude (1, 0, 1024));
}

TEST (ProcessorBlock, PlaysTheOnScreenKeyboardsNotes)
{
    ProcessorOnTemporaryFolder p;
    p->getKeyboardState().noteOn (1, 64, 0.8f);

    // Nothing comes in from the host, so the sound can only stem from the keyboard state.
    juce::MidiBuffer midi;
    auto& out = p.render (1024, midi);

    EXPECT_GT (peakOf (out, 0, 1024), 1.0e-3f);
    EXPECT_TRUE (midi.isEmpty());

    p->getKeyboardState().noteOff (1, 64, 0.0f);
    p.render (1024);
    EXPECT_FALSE (p->getKeyboardState().isNoteOn (1, 64));
}

TEST (ProcessorBlock, AnEmptyBlockLeavesThePeakMetersAndClearsTheMidi)
{
    ProcessorOnTemporaryFolder p;
    holdNotes (p, {60});
    p.render (512);
    const float left = p->getPeakLeft();
    const float right = p->getPeakRight();
    // The peak must be above zero, or a meter reset by the empty block would look the same as one
    // left alone.
    ASSERT_GT (left, 0.0f);

    juce::MidiBuffer midi;
    ProcessorOnTemporaryFolder::addNoteOn (midi, 1, 72);
    p.render (0, midi);

    EXPECT_EQ (p->getPeakLeft(), left);
    EXPECT_EQ (p->getPeakRight(), right);
    EXPECT_TRUE (midi.isEmpty());
}

TEST (ProcessorBlock, ABufferWithFewerThanTwoChannelsIsClearedAndNotOverrun)
{
    ProcessorOnTemporaryFolder p;
    holdNotes (p, {60});

    juce::AudioBuffer<float> mono (1, 256);
    mono.clear();
    // A non-zero sample makes it visible that the buffer is cleared and not merely left untouched.
    mono.setSample (0, 10, 0.5f);
    juce::MidiBuffer midi;
    ProcessorOnTemporaryFolder::addNoteOn (midi, 1, 64);

    // Calls processBlock directly to pass a buffer with a single channel.
    p->processBlock (mono, midi);

    EXPECT_EQ (mono.getMagnitude (0, 0, 256), 0.0f);
    EXPECT_TRUE (midi.isEmpty());
}

TEST (ProcessorBlock, SilenceWithoutNotesGivesZeroPeaks)
{
    ProcessorOnTemporaryFolder p;
    auto& out = p.render (512);

    EXPECT_EQ (peakOf (out, 0, 512), 0.0f);
    EXPECT_EQ (p->getPeakLeft(), 0.0f);
    EXPECT_EQ (p->getPeakRight(), 0.0f);
}

//==============================================================================
TEST (ProcessorPreview, AMonoSampleFeedsBothChannels)
{
    ProcessorOnTemporaryFolder p;
    p->swapInSample (makeSample (1, 3000, rampValue));
    p->setSamplePreviewActive (true);

    auto& out = p.render (1024);

    for (int i = 0; i < 1024; ++i)
    {
        // At the default output level a previewed frame comes out at 0.6 of its value; both sides
        // are compared with channel 0.
        ASSERT_FLOAT_EQ (out.getSample (0, i), rampValue (0, i) * 0.6f) << i;
        ASSERT_FLOAT_EQ (out.getSample (1, i), rampValue (0, i) * 0.6f) << i;
    }

    EXPECT_TRUE (p->isSamplePreviewActive());
}

TEST (ProcessorPreview, AStereoSampleFeedsLeftAndRightAndReplacesTheSynthesizer)
{
    ProcessorOnTemporaryFolder p;
    p->swapInSample (makeSample (2, 3000, rampValue));
    // The notes sound before the preview starts. Since the output then equals the scaled sample
    // alone, nothing of the synthesizer is mixed in.
    holdNotes (p, {48, 60});
    p->setSamplePreviewActive (true);

    auto& out = p.render (1024);

    for (int i = 0; i < 1024; ++i)
    {
        ASSERT_FLOAT_EQ (out.getSample (0, i), rampValue (0, i) * 0.6f) << i;
        ASSERT_FLOAT_EQ (out.getSample (1, i), rampValue (1, i) * 0.6f) << i;
    }
}

TEST (ProcessorPreview, ReachingTheEndInsideABlockHandsTheRestToTheSynthesizer)
{
    ProcessorOnTemporaryFolder p;
    p->swapInSample (makeSample (1, 1000, [] (int, int) { return 0.5f; }));
    holdNotes (p, {60});
    p->setSamplePreviewActive (true);
    // Uses up 400 of the 1000 frames. The next block gets the remaining 600, at 0.5 * 0.6 = 0.3,
    // and its last 424 frames come from the held note.
    p.render (400);

    auto& out = p.render (1024);

    for (int i = 0; i < 600; ++i)
        ASSERT_FLOAT_EQ (out.getSample (0, i), 0.3f) << i;

    EXPECT_FALSE (p->isSamplePreviewActive());
    EXPECT_GT (peakOf (out, 600, 424), 1.0e-3f);
    EXPECT_NE (out.getSample (0, 700), 0.3f);
}

TEST (ProcessorPreview, ASamplePastItsEndAfterASwapPlaysNothing)
{
    ProcessorOnTemporaryFolder p;
    p->swapInSample (makeSample (1, 1000, [] (int, int) { return 0.5f; }));
    p->setSamplePreviewActive (true);
    p.render (800);

    // The play position of 800 survives the swap and now lies beyond the new 500 frames; the
    // preview must end there without reading the sample.
    p->swapInSample (makeSample (1, 500, [] (int, int) { return 0.5f; }));
    auto& out = p.render (256);

    EXPECT_EQ (peakOf (out, 0, 256), 0.0f);
    EXPECT_FALSE (p->isSamplePreviewActive());
}

TEST (ProcessorPreview, StartingARunningPreviewDoesNotRestartIt)
{
    ProcessorOnTemporaryFolder p;
    p->swapInSample (makeSample (1, 3000, rampValue));
    p->setSamplePreviewActive (true);
    p.render (100);

    p->setSamplePreviewActive (true);
    auto& out = p.render (64);

    // The second start is ignored and playback goes on at frame 100, giving 0.1 * 0.6 = 0.06; a
    // restart would give 0.
    EXPECT_FLOAT_EQ (out.getSample (0, 0), rampValue (0, 100) * 0.6f);
}

TEST (ProcessorPreview, StopAndRestartBeginsAtTheFirstFrame)
{
    ProcessorOnTemporaryFolder p;
    p->swapInSample (makeSample (1, 3000, rampValue));
    p->setSamplePreviewActive (true);
    p.render (100);

    p->setSamplePreviewActive (false);
    EXPECT_EQ (peakOf (p.render (64), 0, 64), 0.0f);

    p->setSamplePreviewActive (true);
    auto& out = p.render (64);
    // Frame 10 is checked because the ramp's first frame is 0 and would look like silence. It
    // gives 0.006 after a restart, while resuming at frame 100 would give 0.066.
    EXPECT_FLOAT_EQ (out.getSample (0, 10), rampValue (0, 10) * 0.6f);
}

TEST (ProcessorPreview, WithoutASampleNothingPlays)
{
    ProcessorOnTemporaryFolder p;
    p->setSamplePreviewActive (true);

    EXPECT_EQ (peakOf (p.render (256), 0, 256), 0.0f);
}

//==============================================================================
namespace
{
// A constant sample previewed at full output level shows the output gain frame by frame.
void previewConstant (ProcessorOnTemporaryFolder& p)
{
    // At 44100 frames the sample is far longer than the 300 at most that these tests render, so
    // the preview never ends during a measurement.
    p->swapInSample (makeSample (1, 44100, [] (int, int) { return 1.0f; }));
    p->setSamplePreviewActive (true);
}

constexpr float minusSixtyDecibels = 0.0f; // normalised: the bottom of -60..3 dB

// The gain falls from 1 to 0.001, which is -60 dB, in 132 equal steps of about -0.00757. The first
// frame is already one step down, at about 0.99243; frame 131 reaches 0.001 and later frames stay
// there.
float expectedRampGain (int frame)
{
    const float step = (0.001f - 1.0f) / 132.0f;
    return frame < 132 ? 1.0f + step * (float) (frame + 1) : 0.001f;
}
} // namespace

TEST (ProcessorOutputLevel, FallsLinearlyOver132SamplesAt44100)
{
    // The sample rate is given explicitly because the expected ramp length of 132 samples holds
    // for 44100 Hz.
    ProcessorOnTemporaryFolder p (44100.0);
    previewConstant (p);
    p.automate (Index::output, minusSixtyDecibels);

    auto& out = p.render (300);

    for (int i = 0; i < 300; ++i)
    {
        ASSERT_NEAR (out.getSample (0, i), 0.6f * expectedRampGain (i), 1.0e-5f) << i;
        ASSERT_NEAR (out.getSample (1, i), 0.6f * expectedRampGain (i), 1.0e-5f) << i;
    }
}

TEST (ProcessorOutputLevel, RampRunsOnAcrossBlocksAndTheSameTargetStartsNoNewRamp)
{
    ProcessorOnTemporaryFolder p (44100.0);
    previewConstant (p);
    p.automate (Index::output, minusSixtyDecibels);

    std::vector<float> left;

    // The blocks end at samples 50, 66 and 166, so the ramp crosses two block borders and finishes
    // inside the third block.
    for (const int blockSize : {50, 16, 100})
    {
        auto& out = p.render (blockSize);

        // Copied at once, because out is a reference and the next render may overwrite what it
        // refers to.
        for (int i = 0; i < blockSize; ++i)
            left.push_back (out.getSample (0, i));

        // Sends the same target again in the middle of the ramp. If that began a new 132-sample
        // ramp from the gain reached so far, the slope would flatten and the values would leave
        // the expected line.
        p.automate (Index::output, minusSixtyDecibels);
    }

    for (size_t i = 0; i < left.size(); ++i)
        ASSERT_NEAR (left[i], 0.6f * expectedRampGain ((int) i), 1.0e-5f) << i;
}

TEST (ProcessorOutputLevel, PrepareJumpsToTheTarget)
{
    ProcessorOnTemporaryFolder p (44100.0);
    previewConstant (p);
    p.automate (Index::output, minusSixtyDecibels);
    // Preparing after the change drops the pending ramp: the first sample is already 0.6 * 0.001 =
    // 0.0006, where a ramp would begin at about 0.5955. The preview stays active through the call.
    p->prepareToPlay (44100.0, 512);

    EXPECT_NEAR (p.render (16).getSample (0, 0), 0.6f * 0.001f, 1.0e-7f);
}
