/*
 * Finds the plug-ins in a bundle, creates the first one through JUCE and prepares it at the given
 * rate and block size. Rendering goes through the JUCE instance, while program names are read from
 * the VST3 component beneath it. Both use instance unchecked, so they need a bundle that loaded.
 */
#include "tests/formats/support/Vst3TestHost.h"

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

namespace
{
// Receives the component through getExtensions; the pointer stays null when the instance does not
// present itself as a VST3 client.
struct ComponentFinder : juce::ExtensionsVisitor
{
    void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }

    Steinberg::Vst::IComponent* component = nullptr;
};
} // namespace

Vst3TestHost::Vst3TestHost (const juce::String& bundlePath, double sampleRate, int blockSizeToUse)
    : blockSize (blockSizeToUse)
{
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile (descriptions, bundlePath);

    if (descriptions.isEmpty())
    {
        error = "no plug-in found in " + bundlePath;
        return;
    }

    // A failed creation returns null and leaves its reason in error, so preparation is skipped.
    instance = format.createInstanceFromDescription (*descriptions[0], sampleRate, blockSize, error);

    if (instance != nullptr)
        instance->prepareToPlay (sampleRate, blockSize);
}

Vst3TestHost::~Vst3TestHost()
{
    if (instance != nullptr)
        instance->releaseResources();
}

juce::AudioBuffer<float> Vst3TestHost::renderBlock (juce::MidiBuffer& midi)
{
    juce::AudioBuffer<float> buffer (instance->getTotalNumOutputChannels(), blockSize);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), 1.0f, blockSize);

    // midi is passed on by reference, so the caller's buffer may come back changed.
    instance->processBlock (buffer, midi);
    return buffer;
}

juce::StringArray Vst3TestHost::getProgramNames() const
{
    ComponentFinder finder;
    instance->getExtensions (finder);
    Steinberg::Vst::IUnitInfo* unitInfo = nullptr;

    if (finder.component == nullptr ||
        finder.component->queryInterface (Steinberg::Vst::IUnitInfo_iid, reinterpret_cast<void**> (&unitInfo)) !=
            Steinberg::kResultOk)
        return {};

    juce::StringArray names;
    Steinberg::Vst::ProgramListInfo list{};

    if (unitInfo->getProgramListCount() > 0 && unitInfo->getProgramListInfo (0, list) == Steinberg::kResultOk)
    {
        for (Steinberg::int32 i = 0; i < list.programCount; ++i)
        {
            Steinberg::Vst::String128 name{};

            // A name that cannot be read is left out, so later names then sit at a lower index
            // than their program.
            if (unitInfo->getProgramName (list.id, i, name) == Steinberg::kResultOk)
                names.add (juce::String (
                    juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (name))));
        }
    }

    // Balances the reference that the successful queryInterface added.
    unitInfo->release();
    return names;
}
