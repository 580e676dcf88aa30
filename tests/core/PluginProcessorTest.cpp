/*
 * Checks where the processor base sends a parameter change: to its own change hook, to the host,
 * or to neither. The host listener and the hook append to one list of strings, so a test can
 * compare the exact order of gesture begin, hook, value and gesture end. Notifying setters should
 * fill that list, quiet setters should leave it empty, and a direct setValue should add just the
 * hook. Lookups, fine steps and texts are checked on the same processor.
 */
#include "tests/core/RecordingProcessor.h"

#include "core/framework/OnOffParameter.h"
#include "core/framework/SyncedFrequencyParameter.h"

#include <gtest/gtest.h>

#include <limits>

using namespace TessamParameters;

namespace
{
// Records what a host wrapper hears from the processor, in order.
struct HostLog : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        // Three decimals give a fixed text such as "value 5 0.250", so the tests can compare whole
        // strings.
        events.push_back ("value " + juce::String (index) + " " + juce::String (value, 3));
    }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.push_back ("begin " + juce::String (index));
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.push_back ("end " + juce::String (index));
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<juce::String> events;
};

struct PluginProcessorTest : ::testing::Test
{
    PluginProcessorTest()
    {
        processor.addListener (&host);
        // The hook writes into the host's list because changedTags alone can't show its place
        // among the host events.
        processor.onParameterChanged = [this] (int tag) { host.events.push_back ("hook " + juce::String (tag)); };
    }
    // host is declared after processor and so is destroyed before it; removing the listener here,
    // while both still live, leaves the processor no dangling pointer.
    ~PluginProcessorTest() override { processor.removeListener (&host); }

    RecordingProcessor processor;
    HostLog host;
};
} // namespace

TEST_F (PluginProcessorTest, EveryParameterSitsAtItsTagAndFrameworkIndex)
{
    ASSERT_EQ (processor.getParameters().size(), count);

    for (int i = 0; i < count; ++i)
    {
        // Tag, framework index and position in getParameters() are one number, which lets other
        // tests use a tag as an index.
        auto* parameter = processor.getTaggedParameter (i);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getTag(), i);
        EXPECT_EQ (parameter->getParameterIndex(), i);
        EXPECT_EQ (processor.getParameters()[i], parameter);
    }

    EXPECT_EQ (processor.getTaggedParameter (count), nullptr);
    EXPECT_EQ (processor.getTaggedParameter (-1), nullptr);
}

TEST_F (PluginProcessorTest, LooksUpParametersByDecimalID)
{
    EXPECT_EQ (processor.getTaggedParameterByID ("42"), processor.getTaggedParameter (42));
    // Text without digits reads as 0 and so finds tag 0, while 63 is one past the last tag.
    EXPECT_EQ (processor.getTaggedParameterByID ("abc"), processor.getTaggedParameter (0));
    EXPECT_EQ (processor.getTaggedParameterByID ("63"), nullptr);
}

TEST_F (PluginProcessorTest, FineStepIsOneHundredthOfAPlainUnit)
{
    // The step is 0.01 divided by the width of the plain range: 48 for a tune range of -24 to 24,
    // 17980 for 20 to 18000 Hz. The plain width counts even where the mapping is exponential.
    EXPECT_DOUBLE_EQ (processor.getParameterFineStep (oscShape), 0.0001);
    EXPECT_DOUBLE_EQ (processor.getParameterFineStep (oscTune), 0.01 / 48.0);
    EXPECT_DOUBLE_EQ (processor.getParameterFineStep (filter1Freq), 0.01 / 17980.0);
    EXPECT_NEAR (processor.getParameterFineStep (lfo1Freq), 0.01 / 9.9, 1e-9) << "the linear range, even synced";
}

TEST_F (PluginProcessorTest, NotifyingChangeRunsTheHookInsideOneGesture)
{
    processor.setParameterNotifyingHost (oscLevel, 0.25f);

    // The hook comes before the value message, so the processor has reacted by the time a listener
    // hears the new value.
    const std::vector<juce::String> expected{"begin 5", "hook 5", "value 5 0.250", "end 5"};
    EXPECT_EQ (host.events, expected);
    EXPECT_FLOAT_EQ (processor.getParameterPlainValue (oscLevel), 25.0f);
    EXPECT_FLOAT_EQ (processor.getParameterProcessedValue (oscLevel), 0.25f);
    EXPECT_EQ (processor.getParameterText (oscLevel, 0), "25%");
}

TEST_F (PluginProcessorTest, EachChangeInARowHasItsOwnGesture)
{
    processor.setParameterNotifyingHost (oscShape, 0.1f);
    processor.setParameterNotifyingHost (oscShape, 0.2f);

    const std::vector<juce::String> expected{"begin 3", "hook 3", "value 3 0.100", "end 3",
                                             "begin 3", "hook 3", "value 3 0.200", "end 3"};
    EXPECT_EQ (host.events, expected);
}

TEST_F (PluginProcessorTest, SettersIgnoreIndicesWithoutAParameter)
{
    for (const int index : {-1, (int) count, 99})
    {
        processor.setParameterNotifyingHost (index, 0.5f);
        processor.setParameterPlainValueNotifyingHost (index, 0.5f);
        processor.setParameterNormalisedValue (index, 0.5f);
        processor.setParameterPlainValue (index, 0.5f);
    }

    EXPECT_TRUE (host.events.empty());
    EXPECT_TRUE (processor.changedTags.empty());
}

TEST_F (PluginProcessorTest, QuietSettersTellNobody)
{
    processor.setParameterNormalisedValue (grainTune, 0.75f);
    // A plain 12 in a range of -24 to 24 reads back as (12 + 24) / 48 = 0.75.
    processor.setParameterPlainValue (oscTune, 12.0f);

    EXPECT_TRUE (host.events.empty());
    EXPECT_TRUE (processor.changedTags.empty());
    EXPECT_FLOAT_EQ (processor.getParameterPlainValue (grainTune), 1200.0f);
    EXPECT_FLOAT_EQ (processor.getParameterNormalisedValue (oscTune), 0.75f);
}

TEST_F (PluginProcessorTest, HostNeverSeesANormalisedValueOutside0To1)
{
    const auto notANumber = std::numeric_limits<float>::quiet_NaN();
    const auto infinity = std::numeric_limits<float>::infinity();

    for (const auto bad : {notANumber, infinity, -infinity})
        processor.setParameterNotifyingHost (width, bad);

    EXPECT_TRUE (host.events.empty()) << "non-finite values are refused";
    EXPECT_FLOAT_EQ (processor.getParameterPlainValue (width), 50.0f);

    processor.setParameterNotifyingHost (oscToGranulator, -1.0f);
    processor.setParameterNotifyingHost (width, 1.7f);
    // Finite values out of range are clamped and still sent with a full gesture, unlike the
    // refused ones above.
    const std::vector<juce::String> expected{"begin 15", "hook 15", "value 15 0.000", "end 15",
                                             "begin 59", "hook 59", "value 59 1.000", "end 59"};
    EXPECT_EQ (host.events, expected);

    host.events.clear();
    // 0 Hz lies below the range start and is sent as 0; the NaN after it adds no events, so one
    // gesture is expected for two calls.
    processor.setParameterPlainValueNotifyingHost (filter1Freq, 0.0f);
    processor.setParameterPlainValueNotifyingHost (filter1Freq, notANumber);
    const std::vector<juce::String> limited{"begin 42", "hook 42", "value 42 0.000", "end 42"};
    EXPECT_EQ (host.events, limited);
}

TEST_F (PluginProcessorTest, PlainNotifyingSetterConvertsInTheParametersCurrentMode)
{
    auto* retrigger = dynamic_cast<kv::OnOffParameter*> (processor.getTaggedParameter (lfo1Retrigger));
    ASSERT_NE (retrigger, nullptr);
    processor.setParameterPlainValueNotifyingHost (lfo1Retrigger, 1.0f);
    EXPECT_TRUE (retrigger->isOn());

    auto* rate = dynamic_cast<kv::SyncedFrequencyParameter*> (processor.getTaggedParameter (lfo1Freq));
    ASSERT_NE (rate, nullptr);

    processor.setParameterPlainValueNotifyingHost (lfo1Freq, 0.1f);
    EXPECT_NEAR (processor.getParameterNormalisedValue (lfo1Freq), 0.0f, 1e-6f);

    // Once synced, a plain value is a division index from 0 to 18, so 9 gives 9 / 18 = 0.5. In the
    // exponential range of 0.1 to 10 Hz the same 9 would land near 0.98.
    rate->setSynced (true);
    processor.setParameterPlainValueNotifyingHost (lfo1Freq, 9.0f);
    EXPECT_FLOAT_EQ (processor.getParameterNormalisedValue (lfo1Freq), 0.5f);
    EXPECT_EQ (processor.getParameterText (lfo1Freq, 0), "1/4  ");
    EXPECT_FLOAT_EQ (processor.convertParameterFrom0to1 (lfo1Freq, 1.0f), 18.0f);
}

TEST_F (PluginProcessorTest, HostAutomationReachesTheHookWithoutNotifyingBack)
{
    // Hosts deliver automation through setValue, so it has to run the hook by itself; 1.0 picks
    // the last choice.
    processor.getParameters()[grainEnvelope]->setValue (1.0f);

    EXPECT_EQ (processor.changedTags, std::vector<int>{grainEnvelope});
    EXPECT_EQ (host.events, std::vector<juce::String>{"hook 19"}) << "no gesture, no value sent back";
    EXPECT_EQ (processor.getParameterText (grainEnvelope, 0), "Ramp Down");
}
