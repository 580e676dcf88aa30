/*
 * Pins down what a host sees of a new processor: its identity, its single stereo output bus and
 * the block it renders. Each test builds its own processor, so nothing carries over from one to
 * the next.
 */
#include "core/processor/TessamAudioProcessor.h"

#include <gtest/gtest.h>

TEST (TessamAudioProcessor, PresentsItsHostIdentity)
{
    TessamAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Tessam");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_EQ (processor.getParameters().size(), 63);

    EXPECT_EQ (processor.getBusCount (true), 0);
    // The count is asserted, not just expected, because the bus fetched next is dereferenced.
    ASSERT_EQ (processor.getBusCount (false), 1);
    const auto* output = processor.getBus (false, 0);
    ASSERT_NE (output, nullptr);
    EXPECT_EQ (output->getName(), "Output");
    EXPECT_EQ (output->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (output->isEnabledByDefault());
}

TEST (TessamAudioProcessor, SupportsOnlyAStereoOutput)
{
    TessamAudioProcessor processor;
    juce::AudioProcessor::BusesLayout layout;

    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layout));

    // Swaps the only entry in place, so the layout still has one output bus and differs from the
    // accepted one in its channel set alone.
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::mono();
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout));
}

TEST (TessamAudioProcessor, RendersSilenceAndEmitsNoMidi)
{
    TessamAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);

    juce::AudioBuffer<float> buffer (2, 256);
    // The buffer starts at 0.5 and the MIDI holds a note, so zero magnitude and an empty MIDI
    // buffer afterwards show that processBlock cleared both instead of leaving them untouched.
    for (int channel = 0; channel < 2; ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), 0.5f, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);

    processor.processBlock (buffer, midi);

    EXPECT_EQ (buffer.getMagnitude (0, 256), 0.0f);
    EXPECT_TRUE (midi.isEmpty());
}
