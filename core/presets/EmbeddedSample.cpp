/*
 * Turns a sample buffer into WAV text for a preset, and that text back into bytes a reader can
 * stream from.
 */
#include "core/presets/EmbeddedSample.h"

#include "core/io/FrameworkBase64.h"

juce::String EmbeddedSample::encode (const juce::AudioBuffer<float>& sample, double sampleRate)
{
    if (sample.getNumSamples() == 0 || sample.getNumChannels() == 0 || !(sampleRate > 0.0))
        return {};

    juce::MemoryBlock wavFile;

    {
        // The inner scope matters: destroying the writer completes the WAV header and the stream's
        // hold on wavFile ends, so encoding any earlier would see an unfinished file.
        juce::WavAudioFormat wav;
        auto stream = std::make_unique<juce::MemoryOutputStream> (wavFile, false);
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (stream.get(), sampleRate, (unsigned int) sample.getNumChannels(), 32, {}, 0));

        if (writer == nullptr)
            return {};

        stream.release(); // the writer owns it now

        if (!writer->writeFromAudioSampleBuffer (sample, 0, sample.getNumSamples()))
            return {};
    }

    return FrameworkBase64::encode (wavFile);
}

std::optional<juce::MemoryBlock> EmbeddedSample::decode (const juce::String& text)
{
    return FrameworkBase64::decode (text, maximumBytes);
}

std::unique_ptr<juce::AudioFormatReader> EmbeddedSample::openReader (juce::MemoryBlock&& wavFile)
{
    juce::WavAudioFormat wav;
    // The true flag has JUCE delete the stream when no reader can be made, so a failure leaks
    // nothing.
    return std::unique_ptr<juce::AudioFormatReader> (
        wav.createReaderFor (new juce::MemoryInputStream (std::move (wavFile)), true));
}
