/*
 * Follows a change from the processor to the voices, the synth and the values derived from it, for
 * parameters as well as for routing edits and envelope resets. Tests write a parameter through the
 * fixture or store a plain value and call the hook themselves, then read the effect back from the
 * voices, the synth's getters or a short render. Two recorders watch the way there: a processor
 * subclass logs the hook calls in order, and a listener counts what a host hears of one parameter.
 */
#include "tests/support/ProcessorOnTemporaryFolder.h"

#include "core/processor/TessamParameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using Index = TessamParameters::Index;

// The notes reach the voices through this one render. No note-off follows, so they stay held in
// later blocks.
void holdNotes (ProcessorOnTemporaryFolder& p, std::initializer_list<int> notes)
{
    juce::MidiBuffer midi;

    for (const int note : notes)
        ProcessorOnTemporaryFolder::addNoteOn (midi, 1, note);

    p.render (256, midi);
}

int countActiveVoices (TessamAudioProcessor& processor)
{
    int active = 0;
    processor.forEachVoice ([&active] (TessamSynthVoice& voice) { active += voice.isActive() ? 1 : 0; });
    return active;
}

// Records the order in which the hook runs, also for the changes the processor makes itself.
class RecordingProcessor : public TessamAudioProcessor
{
public:
    using TessamAudioProcessor::TessamAudioProcessor;

    void parameterChanged (int tag) override
    {
        // Logged before the base call, because the base class may run the hook again for a rate
        // that depends on this switch. Logging afterwards would put the rate ahead of the switch
        // that caused it.
        tags.push_back (tag);
        TessamAudioProcessor::parameterChanged (tag);
    }

    std::vector<int> tags;
};

// Counts what the host hears of one parameter.
struct HostRecorder : public juce::AudioProcessorListener
{
    // A listener hears of every parameter, so the index picks out the one to count and the changes
    // of others leave the counters alone.
    explicit HostRecorder (int parameterIndex)
        : index (parameterIndex)
    {
    }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int parameter, float) override
    {
        values += parameter == index ? 1 : 0;
    }

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int parameter) override
    {
        begins += parameter == index ? 1 : 0;
    }

    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int parameter) override
    {
        ends += parameter == index ? 1 : 0;
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    int index;
    int values = 0;
    int begins = 0;
    int ends = 0;
};
} // namespace

TEST (ProcessorParameterFanOut, OnlyTheLastThreeBelongToTheProcessor)
{
    // Indices 0 to 59 go to the voices; 60, 61 and 62 stay with the processor.
    for (int index = 0; index < Index::count; ++index)
        EXPECT_EQ (TessamAudioProcessor::isVoiceParameter (index), index < 60) << index;
}

TEST (ProcessorParameterFanOut, EveryVoiceReceivesAVoiceParameter)
{
    ProcessorOnTemporaryFolder p;
    // One value goes in as a plain value and the other through automation, so both ways in have to
    // reach the voices.
    p.setPlain (Index::lfo1Phase, 0.3f);
    p.automate (Index::lfo2Phase, 0.7f);

    int voices = 0;
    p->forEachVoice (
        [&voices] (TessamSynthVoice& voice)
        {
            EXPECT_FLOAT_EQ (voice.getLfo1().getPhaseOffset(), 0.3f);
            EXPECT_FLOAT_EQ (voice.getLfo2().getPhaseOffset(), 0.7f);
            ++voices;
        });

    // Without this count the test would also pass if the loop visited no voice and none of the
    // checks inside it ran.
    EXPECT_EQ (voices, TessamAudioProcessor::numVoices);
}

TEST (ProcessorParameterFanOut, GranulatorFeedsFollowTheLoudest50Decibels)
{
    ProcessorOnTemporaryFolder p;

    struct Case
    {
        float percent;
        float processed;
    };

    // With x = percent / 100 the curve is 10^((x - 1) * 2.5): 50 percent gives 10^-1.25, about
    // 0.056, and 100 percent gives 1. Zero is a case of its own and gives exactly 0, where the
    // curve would give 10^-2.5, about 0.00316.
    for (const auto& c : {Case{0.0f, 0.0f}, Case{50.0f, std::pow (10.0f, -1.25f)}, Case{100.0f, 1.0f},
                          Case{0.01f, std::pow (10.0f, (0.0001f - 1.0f) * 2.5f)}})
    {
        for (const int index : {Index::oscToGranulator, Index::noiseToGranulator})
        {
            p.setPlain (index, c.percent);
            // The tolerance grows with the expected value. The small fixed part keeps it above
            // zero for the case that expects 0.
            EXPECT_NEAR (p->getParameterProcessedValue (index), c.processed, 1.0e-5f * c.processed + 1.0e-9f)
                << index << " at " << c.percent;
        }
    }

    // Just above zero the value does not fade towards 0 but sits at the foot of the curve: x =
    // 0.000001 gives about 0.00316, which is 50 decibels below 1.
    p.setPlain (Index::oscToGranulator, 0.0001f);
    EXPECT_NEAR (p->getParameterProcessedValue (Index::oscToGranulator), 0.00316f, 0.00001f);
}

TEST (ProcessorParameterFanOut, ASyncSwitchReinterpretsItsRateWithoutTellingTheHost)
{
    ProcessorOnTemporaryFolder p;

    struct Case
    {
        int syncSwitch;
        int rate;
    };

    for (const auto& c : {Case{Index::lfo1Sync, Index::lfo1Freq}, Case{Index::lfo2Sync, Index::lfo2Freq},
                          Case{Index::shSync, Index::shFreq}})
    {
        auto* rate = p->getTaggedParameter (c.rate);
        HostRecorder host (c.rate);
        p->addListener (&host);
        ASSERT_FLOAT_EQ (p->getParameterProcessedValue (c.rate), 1.0f);

        // The normalised rate stays at 0.5 and only its meaning changes. Both readings happen to
        // give 1.0, free and synced, so it is the text that shows the switch took effect.
        p.setPlain (c.syncSwitch, 1.0f);
        EXPECT_FLOAT_EQ (p->getParameterProcessedValue (c.rate), 1.0f) << c.rate;
        EXPECT_EQ (p->getParameterText (c.rate, 0), "1/4  ");
        EXPECT_FLOAT_EQ (rate->getValue(), 0.5f);

        p.setPlain (c.syncSwitch, 0.0f);
        EXPECT_NEAR (p->getParameterProcessedValue (c.rate), 1.0f, 1.0e-5f);
        EXPECT_FLOAT_EQ (rate->getValue(), 0.5f);

        // The recorder counts the rate alone, so a notification for the switch itself would not
        // show here. Zero means the new reading of the rate stays inside the processor.
        EXPECT_EQ (host.values, 0);
        // The processor holds a plain pointer to the listener, which lives for one pass of the
        // loop only.
        p->removeListener (&host);
    }
}

TEST (ProcessorParameterFanOut, ASyncSwitchReachesTheHookBeforeItsRate)
{
    TemporaryDataFolder folder;
    RecordingProcessor processor (folder.getFile());
    processor.tags.clear();

    // One switch goes through the notifying setter and the other through the parameter's own
    // setValue. Either way the hook must log the switch and, directly after it, its rate.
    processor.setParameterPlainValueNotifyingHost (Index::lfo1Sync, 1.0f);
    processor.getTaggedParameter (Index::shSync)->setValue (1.0f);

    EXPECT_EQ (processor.tags, (std::vector<int>{Index::lfo1Sync, Index::lfo1Freq, Index::shSync, Index::shFreq}));
}

// With "1/8  " (two cycles per quarter note) the synced phase shows which rate a voice received:
// a voice that took the rate before the switch would still count one cycle per quarter note.
TEST (ProcessorParameterFanOut, EveryVoiceTakesTheSwitchThenTheSyncedRate)
{
    ProcessorOnTemporaryFolder p;
    p.automate (Index::lfo1Freq, 12.0f / 18.0f);
    // In unison a single note starts all the voices, so each of them has a phase to compare.
    p.setPlain (Index::unison, 1.0f);
    p.playHead.set (120.0, 10.0, false);
    // Set after the rate, so the voices have already been given the free rate and have to receive
    // it again in its synced meaning.
    p.setPlain (Index::lfo1Sync, 1.0f);

    juce::MidiBuffer midi;
    ProcessorOnTemporaryFolder::addNoteOn (midi, 1, 60);
    p.render (480, midi);

    // At 120 beats per minute and 48 kHz a quarter note lasts 24000 frames, and the block's last
    // control tick is at frame 448. Two cycles per quarter note give 2 * 10.01867 = 20.0373, so a
    // phase of about 0.0373; at one cycle it would be about 0.0187.
    const double position = 2.0 * (10.0 + 448.0 / 24000.0);
    const auto expectedPhase = (float) (position - std::floor (position));
    int voices = 0;

    p->forEachVoice (
        [&] (TessamSynthVoice& voice)
        {
            EXPECT_NEAR (voice.getLfo1().getDisplayPhase(), expectedPhase, 1.0e-4f);
            ++voices;
        });

    EXPECT_EQ (voices, 15);
}

TEST (ProcessorParameterFanOut, ASwitchSetToAnythingButExactlyOneIsOff)
{
    ProcessorOnTemporaryFolder p;
    p.automate (Index::lfo1Freq, 12.0f / 18.0f);
    const float freeRate = p->getParameterProcessedValue (Index::lfo1Freq);

    // Stores the plain value and calls the hook directly, so the switch is judged on 0.7. Rounding
    // it, or comparing it with 0.5, would take it for on and change the rate.
    p->setParameterPlainValue (Index::lfo1Sync, 0.7f);
    p->parameterChanged (Index::lfo1Sync);

    EXPECT_FLOAT_EQ (p->getParameterProcessedValue (Index::lfo1Freq), freeRate);
}

TEST (ProcessorParameterFanOut, FewerVoicesSilenceEverySoundingVoiceAtOnce)
{
    ProcessorOnTemporaryFolder p;
    holdNotes (p, {48, 55, 60, 64, 67});
    ASSERT_EQ (countActiveVoices (*p), 5);

    p.setPlain (Index::numVoices, 4.0f);

    // All five voices stop, not just the one above the new limit.
    EXPECT_EQ (countActiveVoices (*p), 0);
    EXPECT_EQ (p->getSynth().getActiveVoiceCount(), 4);
    // Processing is not left suspended, so the silence in the next render comes from the voices
    // themselves.
    EXPECT_FALSE (p->isSuspended());
    EXPECT_EQ (p.render (512).getMagnitude (0, 0, 512), 0.0f);

    // Five notes against a limit of four: only four voices may sound.
    holdNotes (p, {48, 55, 60, 64, 67});
    EXPECT_EQ (countActiveVoices (*p), 4);
}

// A host resends a value whose normalised form does not read back exactly on every block of a
// flat automation lane; the notes play on as long as the count stays.
TEST (ProcessorParameterFanOut, WritingTheSameVoiceCountAgainKeepsTheVoicesSounding)
{
    ProcessorOnTemporaryFolder p;
    p.automate (Index::numVoices, 0.3f); // 5.2 voices, that is 5
    holdNotes (p, {48, 55, 60});
    ASSERT_EQ (countActiveVoices (*p), 3);

    // The plain value is 1 + 14 times the normalised one, so 0.29 gives 5.06 and 0.31 gives 5.34.
    // Each of these rounds to 5, which is the count already set, and must not restart anything.
    for (const float resent : {0.3f, p->getTaggedParameter (Index::numVoices)->getValue(), 0.29f, 0.31f})
    {
        p.automate (Index::numVoices, resent);
        EXPECT_EQ (countActiveVoices (*p), 3) << resent;
        EXPECT_GT (p.render (512).getMagnitude (0, 0, 512), 0.0f) << resent;
    }

    p.automate (Index::numVoices, 0.25f); // 4.5, that is 4: a new count
    EXPECT_EQ (countActiveVoices (*p), 0);
    EXPECT_EQ (p->getSynth().getActiveVoiceCount(), 4);
}

TEST (ProcessorParameterFanOut, VoiceCountRoundsHalvesToEven)
{
    ProcessorOnTemporaryFolder p;

    // A half goes to the even neighbour: 2.5 down to 2 and 3.5 up to 4. Rounding halves up would
    // give 3 for the first, and cutting off the fraction would give 3 for the second.
    for (const auto& [plain, count] : {std::pair{2.5f, 2}, std::pair{3.5f, 4}, std::pair{7.4f, 7}})
    {
        p->setParameterPlainValue (Index::numVoices, plain);
        p->parameterChanged (Index::numVoices);
        EXPECT_EQ (p->getSynth().getActiveVoiceCount(), count) << plain;
    }
}

TEST (ProcessorParameterFanOut, UnisonLeavesSoundingVoicesAlone)
{
    ProcessorOnTemporaryFolder p;
    holdNotes (p, {48, 60});

    // Unlike a new voice count, switching unison on stops no voice that is sounding.
    p.setPlain (Index::unison, 1.0f);

    EXPECT_TRUE (p->getSynth().isUnison());
    EXPECT_EQ (countActiveVoices (*p), 2);

    p.setPlain (Index::unison, 0.0f);
    EXPECT_FALSE (p->getSynth().isUnison());
}

TEST (ProcessorParameterFanOut, StartsWithTheDefaultsOfTheProcessorParameters)
{
    ProcessorOnTemporaryFolder p;

    EXPECT_FALSE (p->getSynth().isUnison());
    // This is the limit on how many voices may be used, not the number sounding: it is 15 here
    // before any note has been played.
    EXPECT_EQ (p->getSynth().getActiveVoiceCount(), 15);
    EXPECT_EQ (p->getSynth().getNumVoices(), 15);
    EXPECT_FALSE (p->isSuspended());
}

TEST (ProcessorParameterFanOut, TagsOutsideTheListAreIgnored)
{
    ProcessorOnTemporaryFolder p;
    p->parameterChanged (-1);
    // The last index is 62, so -1 and 63 are the nearest tags outside the list on either side.
    p->parameterChanged (63);
    SUCCEED();
}

//==============================================================================
TEST (ProcessorRouting, EditsReachEveryVoicesMatrix)
{
    ProcessorOnTemporaryFolder p;
    const int lfo1 = 4;
    const int filter1Freq = 0;

    p->modRoutingAmountChanged (lfo1, filter1Freq, -0.5f);
    p->forEachVoice ([&] (TessamSynthVoice& voice)
                     { EXPECT_FLOAT_EQ (voice.getRouter().getConnectionAmount (lfo1, filter1Freq), -0.5f); });
    EXPECT_FLOAT_EQ (p->getFirstVoiceModRouter().getConnectionAmount (lfo1, filter1Freq), -0.5f);

    p->modRoutingCleared (lfo1, filter1Freq);
    p->forEachVoice ([&] (TessamSynthVoice& voice)
                     { EXPECT_EQ (voice.getRouter().getConnectionAmount (lfo1, filter1Freq), 0.0f); });
}

TEST (ProcessorRouting, ClearingTheOutputLevelRouteSilencesTheNextNote)
{
    ProcessorOnTemporaryFolder p;
    const int feg1 = 0;
    const int outputLevel = 25;

    // The route exists by default and is what opens the output level. It has to be cleared before
    // the note starts for that note to be silent from its beginning.
    p->modRoutingCleared (feg1, outputLevel);
    holdNotes (p, {60});

    EXPECT_EQ (p.render (512).getMagnitude (0, 0, 512), 0.0f);
}

TEST (ProcessorEnvelopes, ResetRestoresTheDefaultShapeAndLoopModeWithOneGesture)
{
    ProcessorOnTemporaryFolder p;
    p.setPlain (Index::eg3Mode, 0.0f);
    // Together with the mode set to 0 above, this moves each voice's third envelope off its
    // defaults, so the reset has both a shape and a mode to restore.
    p->forEachVoice ([] (TessamSynthVoice& voice) { voice.getEnvelope (2).removeBreakpoint (1); });

    HostRecorder host (Index::eg3Mode);
    p->addListener (&host);
    p->resetEnvelope (2);
    p->removeListener (&host);

    EXPECT_FLOAT_EQ (p->getParameterPlainValue (Index::eg3Mode), 1.0f);
    // One begin, one value and one end: the host is told of the mode once for the whole reset, not
    // once for each voice.
    EXPECT_EQ (host.begins, 1);
    EXPECT_EQ (host.values, 1);
    EXPECT_EQ (host.ends, 1);

    // The expected shape comes from a fresh envelope instead of written-out numbers, so the test
    // still holds if the default shape changes.
    kvdsp_flexible_EG reference;
    reference.setDefaultShape();

    p->forEachVoice (
        [&] (TessamSynthVoice& voice)
        {
            auto& envelope = voice.getEnvelope (2);
            // A failed ASSERT returns from the lambda only, so the remaining voices are still
            // checked.
            ASSERT_EQ (envelope.getNumBreakpoints(), reference.getNumBreakpoints());
            EXPECT_EQ (envelope.getMode(), 1);
            EXPECT_EQ (envelope.getLoopStart(), reference.getLoopStart());
            EXPECT_EQ (envelope.getLoopEnd(), reference.getLoopEnd());
        });
}

TEST (ProcessorEnvelopes, ResetOfAnEnvelopeThatDoesNotExistChangesNothing)
{
    ProcessorOnTemporaryFolder p;
    // Listens to the first envelope's mode, the one that would be touched if -1 were clamped to 0
    // instead of being ignored.
    HostRecorder host (Index::eg1Mode);
    p->addListener (&host);

    p->resetEnvelope (-1);
    p->resetEnvelope (4);

    p->removeListener (&host);
    EXPECT_EQ (host.begins + host.values + host.ends, 0);
}

TEST (ProcessorVoiceGetters, ReadVoiceZero)
{
    ProcessorOnTemporaryFolder p;
    auto* first = p->getFirstVoice();

    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first, p->getSynth().getSynthVoice (0));
    // Compares addresses, not values: the getters have to hand out voice 0's own objects, so a
    // copy would fail.
    EXPECT_EQ (&p->getFirstVoiceLfo1(), &first->getLfo1());
    EXPECT_EQ (&p->getFirstVoiceLfo2(), &first->getLfo2());
    EXPECT_EQ (&p->getFirstVoiceModRouter(), &first->getRouter());
}
