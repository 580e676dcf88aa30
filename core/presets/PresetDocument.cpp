/*
 * Builds the preset XML and reads it back into a checked PresetContents, without touching the
 * processor. The writing side makes the root with its PluginState, adds Param children one at a
 * time and can take over another document's sample attributes. The reading side makes one pass
 * over the children, with readSample and readParameter deciding what each contributes. Both sides
 * share the tag and key constants, so changing one changes the format and existing presets no
 * longer match it.
 */
#include "core/presets/PresetDocument.h"

#include "core/io/SafeXml.h"
#include "core/io/XmlNumbers.h"
#include "core/presets/EmbeddedSample.h"
#include "core/presets/LegacyGranulatorFeed.h"
#include "core/presets/PresetVersion.h"
#include "core/processor/TessamParameters.h"

#include <array>
#include <utility>

namespace
{
constexpr const char* pluginStateTag = "PluginState";
constexpr const char* presetNameKey = "PresetName";
constexpr const char* versionKey = "Version";
constexpr const char* sampleKey = "Sample";
constexpr const char* sampleDataKey = "SampleData";
constexpr const char* fileNameKey = "FileName";

constexpr const char* parameterTag = "Param";
constexpr const char* indexKey = "Index";
constexpr const char* nameKey = "Name";
constexpr const char* valueKey = "Value";

PresetSampleChange readSample (const juce::XmlElement& pluginState)
{
    PresetSampleChange change;

    if (!pluginState.hasAttribute (sampleKey))
    {
        change.kind = PresetSampleChange::Kind::remove;
        return change;
    }

    // Embedded data takes precedence over the path. If it does not decode, the kind stays keep and
    // the path is not tried instead.
    if (pluginState.hasAttribute (sampleDataKey))
    {
        if (auto wavFile = EmbeddedSample::decode (pluginState.getStringAttribute (sampleDataKey)))
        {
            change.kind = PresetSampleChange::Kind::loadEmbedded;
            change.wavFile = std::move (*wavFile);
            change.fileName = pluginState.getStringAttribute (fileNameKey);
        }

        return change;
    }

    const auto& path = pluginState.getStringAttribute (sampleKey);

    if (SafeXml::isAbsoluteRegularFile (path))
    {
        change.kind = PresetSampleChange::Kind::loadFile;
        change.file = juce::File (path);
    }

    return change;
}

std::optional<std::pair<int, float>> readParameter (const juce::XmlElement& param, bool convertGranulatorFeeds)
{
    const auto index = XmlNumbers::intAttribute (param, indexKey, 0);
    auto value = XmlNumbers::doubleAttribute (param, valueKey, 0.0);

    if (!index || !juce::isPositiveAndBelow (*index, (int) TessamParameters::count) || !value)
        return std::nullopt;

    // A stored gain of 0.5 is about -6.02 dB and becomes -6.02 / 50 + 1 = 0.88, so the limit below
    // sees a knob position rather than a gain.
    if (convertGranulatorFeeds && LegacyGranulatorFeed::appliesTo (*index))
        value = LegacyGranulatorFeed::toNormalised (*value);

    return std::pair<int, float> (*index, (float) juce::jlimit (0.0, 1.0, *value));
}
} // namespace

std::unique_ptr<juce::XmlElement> PresetDocument::createRoot (const juce::String& presetName,
                                                              const std::optional<SampleReference>& sample)
{
    auto root = std::make_unique<juce::XmlElement> (rootTag);
    auto* pluginState = root->createNewChildElement (pluginStateTag);
    pluginState->setAttribute (presetNameKey, presetName);
    pluginState->setAttribute (versionKey, versionText);

    if (sample)
    {
        pluginState->setAttribute (sampleKey, sample->path);

        if (sample->embeddedData.isNotEmpty())
            pluginState->setAttribute (sampleDataKey, sample->embeddedData);

        pluginState->setAttribute (fileNameKey, sample->fileName);
    }

    return root;
}

void PresetDocument::copySampleReference (const juce::XmlElement& source, juce::XmlElement& target)
{
    const juce::XmlElement* from = nullptr;
    // Runs on to the last match, because that is the element whose sample read() reports.
    for (auto* child : source.getChildWithTagNameIterator (pluginStateTag))
        from = child;

    auto* to = target.getChildByName (pluginStateTag);
    if (from == nullptr || to == nullptr)
        return;

    // Cleared first, so that an attribute the source lacks cannot survive in the target, such as
    // old SampleData beside a new path.
    for (const auto* key : {sampleKey, sampleDataKey, fileNameKey})
        to->removeAttribute (key);

    for (const auto* key : {sampleKey, sampleDataKey, fileNameKey})
        if (from->hasAttribute (key))
            to->setAttribute (key, from->getStringAttribute (key));
}

void PresetDocument::addParameter (juce::XmlElement& root, int index, const juce::String& name, double normalisedValue)
{
    auto* param = root.createNewChildElement (parameterTag);
    param->setAttribute (indexKey, index);
    // Reading ignores the name: Index alone ties the element to a parameter.
    param->setAttribute (nameKey, name);
    param->setAttribute (valueKey, normalisedValue);
}

bool PresetDocument::isPresetRoot (const juce::XmlElement& element)
{
    return element.getTagName().equalsIgnoreCase (rootTag);
}

PresetContents PresetDocument::read (const juce::XmlElement& root)
{
    PresetContents contents;
    bool convertGranulatorFeeds = false;
    std::array<bool, TessamParameters::count> parameterRead{};

    for (auto* child : root.getChildIterator())
    {
        const auto& tag = child->getTagName();

        if (tag == pluginStateTag)
        {
            contents.presetName = child->getStringAttribute (presetNameKey);
            convertGranulatorFeeds =
                PresetVersion::parse (child->getStringAttribute (versionKey)).storesLinearGranulatorFeeds();
            contents.sample = readSample (*child);
        }
        else if (tag == parameterTag)
        {
            // The order in this condition matters: a slot is marked only once the value has proved
            // valid, so a rejected Param does not block a later good one. With two valid entries
            // for index 5 the exchange returns false, then true, and the second is skipped.
            // readParameter has checked the range, which keeps the array access in bounds.
            if (auto value = readParameter (*child, convertGranulatorFeeds);
                value && !std::exchange (parameterRead[(size_t) value->first], true))
                contents.parameterValues.push_back (*value);
        }
    }

    return contents;
}
