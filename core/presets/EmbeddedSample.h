#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <optional>

// A sample kept inside a preset ("SampleData"): a whole WAV file of 32-bit float samples, in the
// framework's base-64 text form.
class EmbeddedSample
{
public:
    // The largest WAV file a preset may embed: a preset file is read whole, up to 1 GiB, and the
    // text form spends four characters on three bytes.
    static constexpr size_t maximumBytes = ((size_t) 3 << 30) / 4;

    // Empty when the buffer holds no frames, the rate is not positive or the file cannot be
    // written.
    static juce::String encode (const juce::AudioBuffer<float>& sample, double sampleRate);

    // The WAV file's bytes; empty when the text is not in the framework's form or states more
    // bytes than it holds.
    static std::optional<juce::MemoryBlock> decode (const juce::String& text);

    // A reader over the bytes, owning them; null when the framework's WAV format cannot read them.
    static std::unique_ptr<juce::AudioFormatReader> openReader (juce::MemoryBlock&& wavFile);
};
