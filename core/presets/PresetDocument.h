#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <vector>

// What a preset does to the loaded sample.
struct PresetSampleChange
{
    enum class Kind
    {
        keep,        // no "PluginState", a "Sample" naming no readable file, or data that did not decode
        remove,      // "PluginState" without "Sample"
        loadFile,    // "Sample" names an absolute path to a regular file
        loadEmbedded // "Sample" with "SampleData" that decoded
    };

    Kind kind = Kind::keep;
    juce::File file;           // loadFile
    juce::MemoryBlock wavFile; // loadEmbedded: a whole WAV file
    juce::String fileName;     // loadEmbedded: the name stored with it
};

// A preset document read and checked, ready to be applied.
struct PresetContents
{
    std::optional<juce::String> presetName; // set when there is a "PluginState"
    PresetSampleChange sample;

    // Normalised values in document order, at most one per parameter: indices within range,
    // finite values limited to 0..1, the granulator feeds of version 1.0 already converted.
    std::vector<std::pair<int, float>> parameterValues;
};

// The preset document: root "TessamPresetFile" with, in this order, "PluginState" (name,
// version and sample), one "Param" per parameter, "SignalMatrix" and "FEG0".."FEG3". This class
// reads and writes the first two; the matrix and the envelopes write and read their own elements.
class PresetDocument
{
public:
    static constexpr const char* rootTag = "TessamPresetFile";
    static constexpr const char* versionText = "1.1.10";

    // The "Sample" of a sample that was itself restored from embedded data.
    static constexpr const char* embeddedSamplePath = "bundle";

    // The sample as the writer stores it.
    struct SampleReference
    {
        juce::String path;         // the file's full path, or embeddedSamplePath
        juce::String fileName;     // for display
        juce::String embeddedData; // "SampleData", with embeddedSamplePath only
    };

    // The root with its "PluginState"; the sample attributes only when there is a sample.
    static std::unique_ptr<juce::XmlElement> createRoot (const juce::String& presetName,
                                                         const std::optional<SampleReference>& sample);

    // Gives target's "PluginState" the sample attributes ("Sample", "SampleData", "FileName") of
    // source's last one, as they stand there, or none when it has none. Nothing changes when
    // either has no "PluginState".
    static void copySampleReference (const juce::XmlElement& source, juce::XmlElement& target);

    static void addParameter (juce::XmlElement& root, int index, const juce::String& name, double normalisedValue);

    // The root tag is compared ignoring case.
    static bool isPresetRoot (const juce::XmlElement& element);

    // The children visited in document order: "PluginState" and "Param" (tags compared exactly),
    // everything else skipped. A "Param" before the "PluginState" is never converted; one whose
    // index names no parameter or whose value is not finite is dropped. The first "Param" kept
    // for a parameter counts, later ones for it are ignored. When there are several
    // "PluginState" elements, the last one's name and sample count.
    static PresetContents read (const juce::XmlElement& root);
};
