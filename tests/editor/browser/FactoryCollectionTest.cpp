/*
 * Loads the shipped presets from the content folder on disk and judges them by playing them. One
 * test checks how many there are and which folders hold them; the other puts each preset through
 * the checked reader, loads it into a processor, renders a fixed phrase and tests its peak, RMS
 * and mean. Those figures come from renderPhrase, which adds up both channels over the whole
 * phrase.
 */
#include "core/presets/PresetDocument.h"
#include "core/io/SafeXml.h"
#include "tests/support/ProcessorOnTemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Searches subfolders too. Sorting gives the same order on each run, since a directory listing
// promises none.
juce::Array<juce::File> shippedPresets()
{
    auto presets = juce::File (TESSAM_FACTORY_CONTENT_DIR).findChildFiles (juce::File::findFiles, true, "*.kvpreset");
    presets.sort();
    return presets;
}

// rms() and mean() divide by samples, so at least one sample must have been added first. The sums
// are doubles because many small values go into them: 94 blocks of 1024 samples on two channels
// make 192,512.
struct Rendering
{
    float peak = 0.0f;
    double sumSquares = 0.0;
    double sum = 0.0;
    juce::int64 samples = 0;
    bool finite = true;

    double rms() const { return std::sqrt (sumSquares / (double) samples); }
    double mean() const { return sum / (double) samples; }
};

// A chord held for a second and a half with a melody note over it, pressure rising, then a
// half-second tail.
Rendering renderPhrase (ProcessorOnTemporaryFolder& processor)
{
    constexpr int blockSize = 1024;
    constexpr int blocks = 94; // two seconds at 48 kHz
    Rendering result;

    for (int b = 0; b < blocks; ++b)
    {
        juce::MidiBuffer midi;
        if (b == 0)
            for (const int note : {48, 55, 64, 72})
                ProcessorOnTemporaryFolder::addNoteOn (midi, 1, note, 0, 100);
        // Blocks 21 to 59 raise the pressure from 3 to 117, which stays within MIDI's limit of
        // 127.
        if (b > 20 && b < 60)
            midi.addEvent (juce::MidiMessage::channelPressureChange (1, (b - 20) * 3), 0);
        // Block 70 starts at sample 71,680, about 1.49 s in; it and the 23 blocks after it leave
        // about 0.51 s for the tail.
        if (b == 70)
            for (const int note : {48, 55, 64, 72})
                ProcessorOnTemporaryFolder::addNoteOff (midi, 1, note);

        const auto& out = processor.render (blockSize, midi);
        // One bad block makes the result false for good, as later blocks cannot set it back.
        result.finite = result.finite && ProcessorOnTemporaryFolder::allFinite (out, blockSize);
        result.peak = juce::jmax (result.peak, out.getMagnitude (0, blockSize));
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
            {
                const double x = (double) out.getSample (channel, i);
                result.sum += x;
                result.sumSquares += x * x;
                ++result.samples;
            }
    }
    return result;
}
} // namespace

TEST (FactoryCollection, ShipsAtLeastSixteenPresetsInItsCategories)
{
    const auto presets = shippedPresets();
    EXPECT_GE (presets.size(), 16);

    juce::StringArray categories;
    for (const auto& preset : presets)
        categories.addIfNotAlreadyThere (preset.getParentDirectory().getFileName());
    categories.sort (false);
    EXPECT_EQ (categories, (juce::StringArray{"Expressive", "Keys", "Pads", "Rhythmic", "Textures"}));
}

// Every preset is read by the same checked reader as any other, embeds its sample rather than
// naming a file, and sounds: audible, below full scale, without a DC offset.
TEST (FactoryCollection, EveryPresetLoadsAndSounds)
{
    for (const auto& preset : shippedPresets())
    {
        const auto document = SafeXml::readFile (preset, SafeXml::presetFileLimit);
        // The ASSERT lines end the test at an unreadable preset; the EXPECT lines further down let
        // the loop go on to the next one.
        ASSERT_NE (document, nullptr) << preset.getFileName();
        ASSERT_TRUE (PresetDocument::isPresetRoot (*document)) << preset.getFileName();

        // A new processor for each preset, so that no voice or parameter of the one before colours
        // the measurement.
        ProcessorOnTemporaryFolder processor;
        processor->loadPreset (preset);
        EXPECT_EQ (processor->getPresetName(), preset.getFileNameWithoutExtension());
        if (processor->hasSample())
        {
            EXPECT_EQ (processor->getSamplePath(), PresetDocument::embeddedSamplePath) << preset.getFileName();
        }

        const auto rendering = renderPhrase (processor);
        EXPECT_TRUE (rendering.finite) << preset.getFileName();
        EXPECT_LT (rendering.peak, 0.95f) << preset.getFileName();
        EXPECT_GT (rendering.rms(), 0.01) << preset.getFileName();
        EXPECT_LT (std::abs (rendering.mean()), 0.01) << preset.getFileName();
    }
}
