/*
 * Copies a processor's state into plain values and texts, then compares two such copies. Parameter
 * values and samples are compared within a tolerance, while routing, envelopes and settings are
 * compared as exact XML text. The comparisons build on each other: operator== uses sameSoundAs,
 * which uses sameSampleAs. differences applies the same tolerances, so its report agrees with the
 * comparison that failed.
 */
#include "support/ProcessorStateSnapshot.h"

#include "core/processor/TessamParameters.h"
#include "core/state/HostStateReload.h"

#include <sstream>

namespace
{
// A value read back through a parameter's plain unit may move by a rounding step.
constexpr float valueTolerance = 1.0e-6f;

// Normalising a loaded sample again moves its peak from 1 + 0.0001 p to about 1.0001.
constexpr float sampleTolerance = 2.0e-4f;

// The first frame (channel, index) where the samples differ, or (-1, -1).
std::pair<int, int> firstSampleDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // The loops take their limits from a alone, so callers check first that both buffers have the
    // same size. A difference of 0.0001 passes, one of 0.0003 is reported.
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (std::abs (a.getSample (channel, i) - b.getSample (channel, i)) > sampleTolerance)
                return {channel, i};

    return {-1, -1};
}
} // namespace

ProcessorStateSnapshot::ProcessorStateSnapshot (TessamAudioProcessor& processor)
{
    for (int index = 0; index < TessamParameters::count; ++index)
        values.push_back (processor.getParameterNormalisedValue (index));

    // Without line breaks or a header, each element becomes one string that can be compared
    // directly and printed on one line of a failure message.
    const auto oneLine = juce::XmlElement::TextFormat().singleLine().withoutHeader();

    processor.forEachVoice (
        [&] (TessamSynthVoice& voice)
        {
            routing.push_back (voice.getRouter().createXml()->toString (oneLine));

            // The list is flat, in the order the voices are visited: with four envelopes per
            // voice, entry 9 is envelope 1 of the third voice.
            for (int n = 0; n < TessamSynthVoice::numEnvelopes; ++n)
                envelopes.push_back (voice.getEnvelope (n).createXml (n)->toString (oneLine));
        });

    samplePath = processor.getSamplePath();
    sampleFileName = processor.getSampleFileName();
    sampleNumChannels = processor.getSampleNumChannels();
    // A deep copy, so a sample loaded later cannot change the snapshot.
    sample.makeCopyOf (processor.getSampleBuffer());

    // The element is just a container for what append writes; its name is the same in each
    // snapshot and never causes a difference.
    juce::XmlElement document ("Settings");
    HostStateReload::append (document, processor.getGlobalSettings());
    settings = document.toString (oneLine);
    uiWidth = processor.getGlobalSettings().uiWidth;
    uiHeight = processor.getGlobalSettings().uiHeight;

    presetName = processor.getPresetName();
    currentPresetFile = processor.getCurrentPresetFile();
}

bool ProcessorStateSnapshot::sameSampleAs (const ProcessorStateSnapshot& other) const
{
    // The size checks stand before firstSampleDifference because && stops at the first false, and
    // the search must not index past the other buffer. A negative channel means no difference was
    // found.
    return samplePath == other.samplePath && sampleFileName == other.sampleFileName &&
           sampleNumChannels == other.sampleNumChannels && sample.getNumChannels() == other.sample.getNumChannels() &&
           sample.getNumSamples() == other.sample.getNumSamples() &&
           firstSampleDifference (sample, other.sample).first < 0;
}

bool ProcessorStateSnapshot::sameSoundAs (const ProcessorStateSnapshot& other) const
{
    // Guards the loop below, which indexes both lists with one counter.
    if (values.size() != other.values.size())
        return false;

    // 0.5 and 0.5000005 count as equal, 0.5 and 0.50001 do not.
    for (size_t i = 0; i < values.size(); ++i)
        if (std::abs (values[i] - other.values[i]) > valueTolerance)
            return false;

    return routing == other.routing && envelopes == other.envelopes && sameSampleAs (other);
}

bool ProcessorStateSnapshot::operator== (const ProcessorStateSnapshot& other) const
{
    return sameSoundAs (other) && settings == other.settings && presetName == other.presetName &&
           currentPresetFile == other.currentPresetFile;
}

std::string differences (const ProcessorStateSnapshot& a, const ProcessorStateSnapshot& b)
{
    std::ostringstream out;

    // Stopping at the shorter list keeps the index valid in both.
    for (size_t i = 0; i < a.values.size() && i < b.values.size(); ++i)
        if (std::abs (a.values[i] - b.values[i]) > valueTolerance)
            out << "value " << i << ": " << a.values[i] << " / " << b.values[i] << "\n";

    const auto compareTexts =
        [&out] (const char* what, const std::vector<juce::String>& x, const std::vector<juce::String>& y)
    {
        for (size_t i = 0; i < x.size() && i < y.size(); ++i)
            if (x[i] != y[i])
                out << what << " " << i << ": " << x[i] << " / " << y[i] << "\n";
    };

    compareTexts ("routing of voice", a.routing, b.routing);
    compareTexts ("envelope", a.envelopes, b.envelopes);

    if (!a.sameSampleAs (b))
    {
        out << "sample: " << a.samplePath << " (" << a.sampleFileName << ", " << a.sample.getNumChannels() << " x "
            << a.sample.getNumSamples() << ") / " << b.samplePath << " (" << b.sampleFileName << ", "
            << b.sample.getNumChannels() << " x " << b.sample.getNumSamples() << ")";

        // A frame can be named only when the sizes match. If just the path or file name differs,
        // the search finds nothing and the text reads frame -1 of channel -1.
        if (a.sample.getNumChannels() == b.sample.getNumChannels() &&
            a.sample.getNumSamples() == b.sample.getNumSamples())
        {
            const auto [channel, frame] = firstSampleDifference (a.sample, b.sample);
            out << ", first differing frame " << frame << " of channel " << channel;
        }

        out << "\n";
    }

    if (a.settings != b.settings)
        out << "settings: " << a.settings << " / " << b.settings << "\n";

    if (a.presetName != b.presetName || a.currentPresetFile != b.currentPresetFile)
        out << "preset: " << a.presetName << " in " << a.currentPresetFile.getFullPathName() << " / " << b.presetName
            << " in " << b.currentPresetFile.getFullPathName() << "\n";

    // Empty when the snapshots are equal.
    return out.str();
}
