#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Counts the frames a compressed audio file really holds, whatever its header states, by
// decoding its stream in chunks with the codec library the framework's reader uses, and
// keeping nothing of what it decodes.
class CompressedStreamLength
{
public:
    static constexpr const char* flacFormatName = "FLAC file";
    static constexpr const char* oggVorbisFormatName = "Ogg-Vorbis file";

    // The frames decoded up to the stream's real end, or up to stopAt frames when the stream
    // holds more (the count then lies at or a little past stopAt). Empty for another format, or
    // when the file or its stream cannot be opened.
    static std::optional<juce::int64> count (const juce::File& file, const juce::String& formatName,
                                             juce::int64 stopAt);

private:
    static std::optional<juce::int64> countFlac (juce::InputStream& input, juce::int64 stopAt);
    static std::optional<juce::int64> countOggVorbis (juce::InputStream& input, juce::int64 stopAt);
};
