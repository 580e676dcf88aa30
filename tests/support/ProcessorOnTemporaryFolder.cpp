/*
 * Owns a processor together with the folder and play head it works on, and drives it as a host
 * would: prepare once, then render block by block. The folder and play head are declared before
 * the processor, so they are built earlier and destroyed later than it.
 */
#include "tests/support/ProcessorOnTemporaryFolder.h"

#include <cmath>

ProcessorOnTemporaryFolder::ProcessorOnTemporaryFolder (double sampleRate)
    : processor (std::make_unique<TessamAudioProcessor> (folder.getFile()))
{
    processor->setPlayHead (&playHead);
    playHead.setNoPosition();
    // Sets the rate and block size that the processor reports about itself, before prepareToPlay
    // can ask for them.
    processor->setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
    processor->prepareToPlay (sampleRate, maximumBlockSize);
}

juce::AudioBuffer<float>& ProcessorOnTemporaryFolder::render (int numSamples, juce::MidiBuffer& midi)
{
    jassert (numSamples <= maximumBlockSize);
    // The last argument reuses the existing memory, so shorter blocks need no new allocation. Old
    // samples are not cleared.
    output.setSize (2, numSamples, false, false, true);
    processor->processBlock (output, midi);
    return output;
}

juce::AudioBuffer<float>& ProcessorOnTemporaryFolder::render (int numSamples)
{
    // The processor may have written MIDI into this buffer during the previous block.
    noMidi.clear();
    return render (numSamples, noMidi);
}

void ProcessorOnTemporaryFolder::automate (int index, float normalisedValue)
{
    processor->getTaggedParameter (index)->setValue (normalisedValue);
}

void ProcessorOnTemporaryFolder::setPlain (int index, float plainValue)
{
    processor->setParameterPlainValueNotifyingHost (index, plainValue);
}

void ProcessorOnTemporaryFolder::addNoteOn (juce::MidiBuffer& midi, int channel, int note, int samplePosition,
                                            juce::uint8 velocity)
{
    midi.addEvent (juce::MidiMessage::noteOn (channel, note, velocity), samplePosition);
}

void ProcessorOnTemporaryFolder::addNoteOff (juce::MidiBuffer& midi, int channel, int note, int samplePosition)
{
    midi.addEvent (juce::MidiMessage::noteOff (channel, note), samplePosition);
}

bool ProcessorOnTemporaryFolder::allFinite (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    // numSamples must not exceed the buffer's length; with 0 the result is true.
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < numSamples; ++i)
            if (!std::isfinite (buffer.getSample (channel, i)))
                return false;

    return true;
}
