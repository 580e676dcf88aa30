/*
 * Saves the state of one plug-in instance, loads it into another and compares both the parameter
 * values and the sound, in each format. Parameters are first moved away from their defaults, and a
 * third, untouched instance shows that the restored sound is not just the default one. A further
 * test loads a state with extreme nesting and expects the earlier values to survive. VST3 states
 * are unpacked down to the plug-in's own document, because the hosting layer wraps them.
 */
#include "tests/formats/support/PluginBinaries.h"
#include "tests/formats/support/Vst2TestHost.h"
#include "tests/formats/support/Vst3TestHost.h"
#include "tests/support/StateBlockText.h"

#include "core/state/HostStateBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
constexpr int numParameters = 63;
constexpr int blockSize = 512;
constexpr int numBlocks = 16;

// A sound far from the defaults: every value moved, the oscillator loud enough to hear.
float distinctiveValue (int index)
{
    // The step of 0.61803 spreads the values over 0 up to but not including 1: index 0 gives 0.29,
    // index 1 gives 0.908, and index 2 gives 1.526, which wraps to 0.526.
    return std::fmod (0.29f + 0.61803f * (float) index, 1.0f);
}

bool isKeptAudible (int index)
{
    // The oscillator level, the output level, the voice count and unison stay where they sound.
    return index == 5 || index == 60 || index == 61 || index == 62;
}

using Audio = std::vector<juce::AudioBuffer<float>>;

// Only blocks present in both recordings are compared, and two recordings without a common block
// give 0. Equal lengths have to be checked separately.
float largestDifference (const Audio& a, const Audio& b)
{
    float largest = 0.0f;

    for (size_t block = 0; block < a.size() && block < b.size(); ++block)
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                largest =
                    std::max (largest, std::abs (a[block].getSample (channel, i) - b[block].getSample (channel, i)));

    return largest;
}

// The restored instance plays what the source plays, and that differs from a fresh instance.
void expectSameSound (const Audio& source, const Audio& restored, const Audio& fresh)
{
    ASSERT_EQ (source.size(), restored.size());
    EXPECT_LE (largestDifference (source, restored), 1.0e-5f);
    // This bound is a hundred times the one above, so a restored sound within tolerance cannot
    // also pass for the fresh one.
    EXPECT_GT (largestDifference (source, fresh), 1.0e-3f);
}

// The normalised values the plug-in itself holds, from the component state that JUCE's VST3
// hosting keeps in its own XML block.
std::vector<float> storedValues (const juce::MemoryBlock& hostedState)
{
    // Normalised values lie in 0..1, so -1 marks a parameter that the document did not contain and
    // makes a comparison with a real value fail.
    std::vector<float> values (numParameters, -1.0f);
    juce::MemoryBlock component;

    // The outer XML holds the component's state as base64 text. If either layer is absent, the
    // block stays empty.
    if (const auto head = juce::AudioProcessor::getXmlFromBinary (hostedState.getData(), (int) hostedState.getSize()))
        if (const auto* child = head->getChildByName ("IComponent"))
            component.fromBase64Encoding (child->getAllSubText());

    // Indices outside the table are ignored, which keeps the write inside the vector.
    if (const auto document = HostStateBlock::read (component.getData(), (int) component.getSize()))
        for (const auto* param : document->getChildWithTagNameIterator ("Param"))
            if (juce::isPositiveAndBelow (param->getIntAttribute ("Index"), numParameters))
                values[(size_t) param->getIntAttribute ("Index")] = (float) param->getDoubleAttribute ("Value");

    return values;
}

// The plug-in's own state block around a document nested 100000 levels deep, which overflows
// the stack of a parser that recurses per level.
juce::MemoryBlock deeplyNestedState()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TessamPresetFile><PluginState PresetName=\"Deep\"/>";

    // Opening and closing tags match in number, so the text is well formed and only its depth is
    // unusual. The tags alone take 700000 characters.
    for (int i = 0; i < 100000; ++i)
        text += "<a>";
    for (int i = 0; i < 100000; ++i)
        text += "</a>";

    text += "</TessamPresetFile>";
    return stateBlockAroundText (juce::String (text));
}

Audio playNote (Vst3TestHost& host)
{
    Audio blocks;
    juce::MidiBuffer midi;
    // The note is never released, so it sounds through all 16 blocks, 8192 samples in total.
    midi.addEvent (juce::MidiMessage::noteOn (1, 57, (juce::uint8) 100), 0);

    for (int block = 0; block < numBlocks; ++block)
    {
        blocks.push_back (host.renderBlock (midi));
        // Without this the note would start again in every block.
        midi.clear();
    }

    return blocks;
}

Audio playNote (Vst2TestHost& host)
{
    Audio blocks;
    // Sent before the first block, with the same channel and note as in the VST3 version.
    host.sendNote (1, 57, true);

    for (int block = 0; block < numBlocks; ++block)
        blocks.push_back (host.renderBlock());

    return blocks;
}
} // namespace

TEST (StateFormat, Vst3StateRestoresIntoANewInstanceWithTheSameValuesAndSound)
{
    Vst3TestHost source (PluginBinaries::vst3Bundle, 44100.0, blockSize);
    ASSERT_NE (source.getInstance(), nullptr) << source.getError();

    auto& sourceParameters = source.getInstance()->getParameters();

    for (int i = 0; i < numParameters; ++i)
        if (!isKeptAudible (i))
            sourceParameters[i]->setValueNotifyingHost (distinctiveValue (i));

    juce::MidiBuffer noMidi;
    // Hosted VST3 parameter changes travel with the audio call, so one block is rendered before
    // the state is read.
    source.renderBlock (noMidi);

    juce::MemoryBlock state;
    source.getInstance()->getStateInformation (state);
    ASSERT_GT (state.getSize(), 8u);

    Vst3TestHost restored (PluginBinaries::vst3Bundle, 44100.0, blockSize);
    ASSERT_NE (restored.getInstance(), nullptr) << restored.getError();
    restored.getInstance()->setStateInformation (state.getData(), (int) state.getSize());

    // The host's own copies of switches and choices keep what it sent; the plug-in's snap.
    const auto expected = storedValues (state);
    auto& restoredParameters = restored.getInstance()->getParameters();

    for (int i = 0; i < numParameters; ++i)
        EXPECT_NEAR (restoredParameters[i]->getValue(), expected[(size_t) i], 1.0e-5f) << i;

    Vst3TestHost fresh (PluginBinaries::vst3Bundle, 44100.0, blockSize);
    ASSERT_NE (fresh.getInstance(), nullptr) << fresh.getError();
    // C++ leaves open which of the three plays first. Each has its own instance, so the order does
    // not matter.
    expectSameSound (playNote (source), playNote (restored), playNote (fresh));
}

TEST (StateFormat, Vst2ChunkRestoresIntoANewInstanceWithTheSameValuesAndSound)
{
    Vst2TestHost source (PluginBinaries::vst2Library);
    ASSERT_TRUE (source.isOpen()) << source.getError();

    for (int i = 0; i < numParameters; ++i)
        if (!isKeptAudible (i))
            source.setParameter (i, distinctiveValue (i));

    // Unlike the VST3 test, no block is rendered first: the chunk is read before the host is even
    // prepared.
    const auto chunk = source.getChunk();
    ASSERT_GT (chunk.getSize(), 8u);

    Vst2TestHost restored (PluginBinaries::vst2Library);
    ASSERT_TRUE (restored.isOpen()) << restored.getError();
    restored.setChunk (chunk);

    // Both sides are read back through the plug-in, so a value it snaps to a step is compared in
    // its snapped form.
    for (int i = 0; i < numParameters; ++i)
        EXPECT_NEAR (restored.getParameter (i), source.getParameter (i), 1.0e-5f) << i;

    Vst2TestHost fresh (PluginBinaries::vst2Library);
    ASSERT_TRUE (fresh.isOpen()) << fresh.getError();

    // All three are prepared only after the chunk has been loaded, so they begin playing from the
    // same point.
    for (auto* host : {&source, &restored, &fresh})
        host->prepare (44100.0f, blockSize);

    expectSameSound (playNote (source), playNote (restored), playNote (fresh));
}

TEST (StateFormat, ADeeplyNestedStateLeavesBothFormatsAsTheyWere)
{
    Vst3TestHost vst3 (PluginBinaries::vst3Bundle, 44100.0, blockSize);
    ASSERT_NE (vst3.getInstance(), nullptr) << vst3.getError();
    Vst2TestHost vst2 (PluginBinaries::vst2Library);
    ASSERT_TRUE (vst2.isOpen()) << vst2.getError();

    // With the values away from their defaults, a load that reset the parameters would show up as
    // well as one that crashed.
    for (int i = 0; i < numParameters; ++i)
    {
        if (!isKeptAudible (i))
        {
            vst3.getInstance()->getParameters()[i]->setValueNotifyingHost (distinctiveValue (i));
            vst2.setParameter (i, distinctiveValue (i));
        }
    }

    juce::MidiBuffer noMidi;
    vst3.renderBlock (noMidi);
    juce::MemoryBlock vst3Before;
    vst3.getInstance()->getStateInformation (vst3Before);
    const auto vst2Before = vst2.getChunk();

    // JUCE's VST3 hosting keeps the component's state in an XML block of its own.
    juce::XmlElement hosted ("VST3PluginState");
    // The nested block is wrapped the way storedValues unwraps it, so that it reaches the plug-in
    // and is not turned away by the hosting layer.
    hosted.createNewChildElement ("IComponent")->addTextElement (deeplyNestedState().toBase64Encoding());
    juce::MemoryBlock wrapped;
    juce::AudioProcessor::copyXmlToBinary (hosted, wrapped);
    vst3.getInstance()->setStateInformation (wrapped.getData(), (int) wrapped.getSize());
    vst2.setChunk (deeplyNestedState());

    juce::MemoryBlock vst3After;
    vst3.getInstance()->getStateInformation (vst3After);
    // The VST3 states are compared by their stored values and the VST2 chunks byte for byte.
    EXPECT_EQ (storedValues (vst3After), storedValues (vst3Before));
    EXPECT_TRUE (vst2.getChunk() == vst2Before);
}
