/*
 * Pins what the processor tells a host about itself: name, MIDI abilities, programs, buses and
 * data folder. Most tests question a processor built on a temporary folder and play no audio; the
 * two folder tests build their own processor or call the static getter alone.
 */
#include "tests/support/PresetFixtures.h"
#include "tests/support/ProcessorOnTemporaryFolder.h"

#include <gtest/gtest.h>

TEST (ProcessorHostIdentity, TellsTheHostWhatItIs)
{
    ProcessorOnTemporaryFolder p;

    EXPECT_EQ (p->getName(), "Tessam");
    EXPECT_TRUE (p->acceptsMidi());
    EXPECT_FALSE (p->producesMidi());
    EXPECT_FALSE (p->isMidiEffect());
    EXPECT_FALSE (p->supportsMPE());
    EXPECT_EQ (p->getTailLengthSeconds(), 0.0);
    EXPECT_EQ (p->getNumPrograms(), 1);
    EXPECT_EQ (p->getCurrentProgram(), 0);
    // Adding or removing a parameter changes this count.
    EXPECT_EQ (p->getParameters().size(), 63);
}

// Validators refuse a program without a name.
TEST (ProcessorHostIdentity, TheOneProgramIsNamedAfterTheCurrentPreset)
{
    ProcessorOnTemporaryFolder p;
    EXPECT_EQ (p->getProgramName (0), "-empty-");

    p->loadPresetFromText (presetText ("<PluginState PresetName=\"Glass Pad\"/>"));
    EXPECT_EQ (p->getProgramName (0), "Glass Pad");

    // An empty preset name is stored as it is. Only the program name falls back to the
    // placeholder, so the two getters differ here.
    p->loadPresetFromText (presetText ("<PluginState PresetName=\"\"/>"));
    EXPECT_EQ (p->getPresetName(), "");
    EXPECT_EQ (p->getProgramName (0), "-empty-");
}

TEST (ProcessorHostIdentity, HasOneStereoOutputBusAndNoInput)
{
    ProcessorOnTemporaryFolder p;

    EXPECT_EQ (p->getBusCount (true), 0);
    ASSERT_EQ (p->getBusCount (false), 1);
    const auto* output = p->getBus (false, 0);
    // Stops the test before the lines below dereference a null bus.
    ASSERT_NE (output, nullptr);
    EXPECT_EQ (output->getName(), "Output");
    EXPECT_EQ (output->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (output->isEnabledByDefault());
}

TEST (ProcessorHostIdentity, AcceptsExactlyAStereoOutput)
{
    ProcessorOnTemporaryFolder p;

    // Builds a layout with one output bus and no input, so the first four checks differ in the
    // output alone.
    const auto layoutWithOutput = [] (const juce::AudioChannelSet& output)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.outputBuses.add (output);
        return layout;
    };

    EXPECT_TRUE (p->isBusesLayoutSupported (layoutWithOutput (juce::AudioChannelSet::stereo())));
    EXPECT_FALSE (p->isBusesLayoutSupported (layoutWithOutput (juce::AudioChannelSet::mono())));
    EXPECT_FALSE (p->isBusesLayoutSupported (layoutWithOutput (juce::AudioChannelSet::create5point1())));
    EXPECT_FALSE (p->isBusesLayoutSupported (layoutWithOutput (juce::AudioChannelSet::disabled())));

    // Only the output decides: an added input bus does not make the layout unsupported, although
    // the processor itself has no input.
    auto withInput = layoutWithOutput (juce::AudioChannelSet::stereo());
    withInput.inputBuses.add (juce::AudioChannelSet::mono());
    EXPECT_TRUE (p->isBusesLayoutSupported (withInput));
}

TEST (ProcessorHostIdentity, CreatesAMissingDataFolder)
{
    TemporaryDataFolder parent;
    // Two levels below the temporary folder, so the constructor has to create the parent folder
    // along with the last one.
    const auto dataFolder = parent.getFile().getChildFile ("Kelvorn/Tessam");

    TessamAudioProcessor processor (dataFolder);

    EXPECT_TRUE (dataFolder.isDirectory());
    EXPECT_EQ (processor.getDataFolder(), dataFolder);
}

TEST (ProcessorHostIdentity, DefaultDataFolderIsPerUser)
{
    const auto expected = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                              .getChildFile ("Kelvorn")
                              .getChildFile ("Tessam");

    // Compares paths through a static call, so no processor is built on the user's real folder.
    EXPECT_EQ (TessamAudioProcessor::getDefaultDataFolder(), expected);
}
