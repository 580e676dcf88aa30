#include "core/processor/TessamAudioProcessor.h"

#include "core/processor/TessamParameters.h"

TessamAudioProcessor::TessamAudioProcessor()
    : kv::PluginProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    TessamParameters::createParameters (*this);
}

const juce::String TessamAudioProcessor::getName() const
{
    return "Tessam";
}

bool TessamAudioProcessor::acceptsMidi() const
{
    return true;
}

bool TessamAudioProcessor::producesMidi() const
{
    return false;
}

bool TessamAudioProcessor::isMidiEffect() const
{
    return false;
}

double TessamAudioProcessor::getTailLengthSeconds() const
{
    return 0.0;
}

int TessamAudioProcessor::getNumPrograms()
{
    return 1;
}

int TessamAudioProcessor::getCurrentProgram()
{
    return 0;
}

void TessamAudioProcessor::setCurrentProgram (int) {}

const juce::String TessamAudioProcessor::getProgramName (int)
{
    return {};
}

void TessamAudioProcessor::changeProgramName (int, const juce::String&) {}

bool TessamAudioProcessor::hasEditor() const
{
    return false;
}

juce::AudioProcessorEditor* TessamAudioProcessor::createEditor()
{
    return nullptr;
}

bool TessamAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void TessamAudioProcessor::prepareToPlay (double, int) {}

void TessamAudioProcessor::releaseResources() {}

void TessamAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    buffer.clear();
    midiMessages.clear();
}

void TessamAudioProcessor::getStateInformation (juce::MemoryBlock&) {}

void TessamAudioProcessor::setStateInformation (const void*, int) {}
