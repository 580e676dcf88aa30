/*
 * Builds the inputs for tests of presets and state: a processor moved away from its defaults, a
 * small WAV file and a preset text. The processor is changed through its own setters and saved at
 * the end, so the preset file is written from the state built before it.
 */
#include "support/PresetFixtures.h"

#include "core/processor/TessamParameters.h"
#include "support/TestWavFile.h"

void giveDistinctiveState (TessamAudioProcessor& processor, const juce::File& sampleFile)
{
    // A default-constructed File stands for no sample, and the processor then keeps what it has.
    if (sampleFile != juce::File())
        processor.loadSampleFile (sampleFile);

    // Taking the remainder by 1 keeps the values below 1 while neighbours stay far apart: index 0
    // gets 0.37, index 1 gets 0.98803 and index 2 gets 0.60606.
    for (int index = 0; index < TessamParameters::count; ++index)
        processor.setParameterNotifyingHost (index, std::fmod (0.37f + 0.61803f * (float) index, 1.0f));

    if (const auto* first = processor.getFirstVoiceModRouter().getConnection (0))
        processor.modRoutingCleared (first->source, first->destination);

    processor.modRoutingAmountChanged (11, 7, -0.375f);
    processor.modRoutingAmountChanged (4, 20, 0.625f);

    processor.forEachVoice (
        [] (TessamSynthVoice& voice)
        {
            auto& envelope = voice.getEnvelope (1);
            // The old breakpoints go first, so the envelope holds just these three and the loop
            // indices 1 and 2 name the last two.
            envelope.clearBreakpoints();
            envelope.addBreakpoint (0.0f, 0.0f, 0.0f);
            envelope.addBreakpoint (0.75f, 0.125f, 0.5f);
            envelope.addBreakpoint (0.25f, 0.5f, -0.25f);
            envelope.setLoopStart (1);
            envelope.setLoopEnd (2);
        });

    processor.setGlobalSetting (TessamGlobalSettings::mpeModeIndex, 1.0f);
    processor.setGlobalSetting (TessamGlobalSettings::pitchbendOverrideIndex, 1.0f);
    processor.setGlobalSetting (TessamGlobalSettings::pitchbendOverrideAmountIndex, 12.0f);
    processor.setGlobalSetting (TessamGlobalSettings::atSmoothingIndex, 1.0f);
    processor.setGlobalSetting (TessamGlobalSettings::atAttackIndex, 0.25f);
    processor.setGlobalSetting (TessamGlobalSettings::atDecayIndex, 0.75f);
    processor.setGlobalSetting (TessamGlobalSettings::a4FreqIndex, 432.0f);
    processor.setEditorSize (1360.0f, 1000.0f);

    processor.savePreset (processor.getDataFolder().getChildFile ("Current.kvpreset"));
}

juce::File writeTestSample (const juce::File& folder, const juce::String& name, int numChannels)
{
    TestWavFile wav;
    wav.numChannels = numChannels;
    wav.numFrames = 4410;
    wav.encoding = TestWavFile::Encoding::pcm16;
    return wav.writeTo (folder.getChildFile (name));
}

juce::String presetText (const juce::String& children)
{
    // The children are inserted as they are, without escaping, so a test can pass malformed XML
    // too.
    return "<TessamPresetFile>" + children + "</TessamPresetFile>";
}
