#include "tests/support/ProcessorOnTemporaryFolder.h"

#include "core/processor/TessamParameters.h"

#include <gtest/gtest.h>

#include <cmath>

// The voices' song position is read back through LFO 1 synced at one cycle per quarter note: its
// phase is the fraction of the position at its latest control tick. Blocks of 480 frames hold 15
// control ticks, the last at frame 448.
namespace
{
using Index = TessamParameters::Index;

constexpr int blockSize = 480;
constexpr int lastTickFrame = 448;

class ProcessorTransport : public ::testing::Test
{
protected:
    ProcessorTransport()
    {
        p.setPlain (Index::lfo1Sync, 1.0f);
        EXPECT_FLOAT_EQ (p->getParameterProcessedValue (Index::lfo1Freq), 1.0f);
    }

    // Renders one block with a note held from the first block on, and returns the phase that
    // voice 0's LFO 1 took at the block's last control tick.
    float renderAndReadPhase()
    {
        juce::MidiBuffer midi;

        if (!noteStarted)
            ProcessorOnTemporaryFolder::addNoteOn (midi, 1, 60);

        noteStarted = true;
        p.render (blockSize, midi);
        return p->getFirstVoiceLfo1().getDisplayPhase();
    }

    static float phaseAtLastTick (double blockStartPosition, double bpm, double sampleRate = 48000.0)
    {
        const double position = blockStartPosition + lastTickFrame * bpm / (60.0 * sampleRate);
        return (float) (position - std::floor (position));
    }

    ProcessorOnTemporaryFolder p{48000.0};
    bool noteStarted = false;
};
} // namespace

TEST_F (ProcessorTransport, AStoppedTransportKeepsTheVoicesRunningFromWhereItStopped)
{
    p.playHead.set (120.0, 10.0, false);

    for (int block = 0; block < 4; ++block)
        EXPECT_NEAR (renderAndReadPhase(), phaseAtLastTick (10.0 + 0.02 * block, 120.0), 1.0e-4) << block;
}

TEST_F (ProcessorTransport, APlayingTransportHandsTheHostPositionToTheVoices)
{
    p.playHead.set (90.0, 3.5, true);
    EXPECT_NEAR (renderAndReadPhase(), phaseAtLastTick (3.5, 90.0), 1.0e-4);

    p.playHead.set (90.0, 7.25, true);
    EXPECT_NEAR (renderAndReadPhase(), phaseAtLastTick (7.25, 90.0), 1.0e-4);
}

TEST_F (ProcessorTransport, PositionRunsInQuarterNotesWhateverTheTimeSignature)
{
    for (const int denominator : {8, 2, 16})
    {
        p.playHead.set (120.0, 2.0, true, 6, denominator);
        EXPECT_NEAR (renderAndReadPhase(), phaseAtLastTick (2.0, 120.0), 1.0e-4) << denominator;
    }
}

TEST_F (ProcessorTransport, TempoZeroAndDenominatorZeroKeepTheLastTempo)
{
    p.playHead.set (100.0, 1.0, true);
    renderAndReadPhase();

    p.playHead.set (0.0, 5.0, true, 4, 0);
    EXPECT_NEAR (renderAndReadPhase(), phaseAtLastTick (5.0, 100.0), 1.0e-4);
}

TEST_F (ProcessorTransport, WithoutAPositionTheVoicesRunOnAt120BeatsPerMinute)
{
    renderAndReadPhase();
    EXPECT_NEAR (p->getFirstVoiceLfo1().getDisplayPhase(), phaseAtLastTick (0.0, 120.0), 1.0e-4);

    p.playHead.set (120.0, 10.0, true);
    renderAndReadPhase();

    p.playHead.setNoPosition();
    EXPECT_NEAR (renderAndReadPhase(), phaseAtLastTick (10.02, 120.0), 1.0e-4);

    p->setPlayHead (nullptr);
    EXPECT_NEAR (renderAndReadPhase(), phaseAtLastTick (10.04, 120.0), 1.0e-4);
}

// Blocks in which every voice is free render no voice; the voices' position still runs on, and a
// note that starts within a block counts from its own frame.
TEST_F (ProcessorTransport, ANoteStartedAfterSilentBlocksCountsFromItsOwnFrame)
{
    p.playHead.set (120.0, 10.0, false);
    p.render (blockSize);
    p.render (blockSize);

    juce::MidiBuffer midi;
    ProcessorOnTemporaryFolder::addNoteOn (midi, 1, 60, 240);
    p.render (blockSize, midi);

    // Ticks from the note's frame 240 on, the last at frame 464.
    const double position = 10.04 + 464.0 / 24000.0;
    EXPECT_NEAR (p->getFirstVoiceLfo1().getDisplayPhase(), (float) (position - std::floor (position)), 1.0e-4);
}
