// Pictures of the plug-in window without a host: builds a processor on a temporary data folder,
// opens its editor and writes it as a PNG file.
//
//   snapshot [--width 1020] [--page 0..3] [--settings] [--about] [--presets]
//            [--sample file.wav] [--notes N] [--out snapshot.png] [index=value ...]
//
// --page shows page 0 SAMPLE, 1 FEG, 2 FLFO or 3 MATRIX; --settings, --about and --presets open
// the settings overlay, the about box (at its settled frame) or the preset browser. index=value
// sets parameter index (0..62) to a normalised value 0..1. --notes N holds N notes and renders a
// few blocks first, so that the meters show live values.
#include "core/processor/TessamAudioProcessor.h"
#include "core/processor/TessamParameters.h"
#include "editor/main/TessamAudioProcessorEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>

namespace juce
{
// JUCE's own step of its dispatch loop; the loop itself is compiled out without modal loops.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
struct Options
{
    int width = 1020;
    int page = 0;
    bool settings = false;
    bool about = false;
    bool presets = false;
    juce::File sampleFile;
    int notes = 0;
    juce::File outFile{juce::File::getCurrentWorkingDirectory().getChildFile ("snapshot.png")};
    std::vector<std::pair<int, float>> parameters;
};

[[noreturn]] void fail (const juce::String& message)
{
    std::fprintf (stderr, "snapshot: %s\n", message.toRawUTF8());
    std::exit (1);
}

Options parseOptions (const juce::StringArray& args)
{
    Options options;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        const auto next = [&]
        {
            if (i + 1 >= args.size())
                fail (arg + " needs a value");
            return args[++i];
        };

        if (arg == "--width")
            options.width = next().getIntValue();
        else if (arg == "--page")
            options.page = next().getIntValue();
        else if (arg == "--settings")
            options.settings = true;
        else if (arg == "--about")
            options.about = true;
        else if (arg == "--presets")
            options.presets = true;
        else if (arg == "--sample")
            options.sampleFile = juce::File::getCurrentWorkingDirectory().getChildFile (next());
        else if (arg == "--notes")
            options.notes = next().getIntValue();
        else if (arg == "--out")
            options.outFile = juce::File::getCurrentWorkingDirectory().getChildFile (next());
        else if (arg.containsChar ('=') && arg.upToFirstOccurrenceOf ("=", false, false).containsOnly ("0123456789"))
        {
            const int index = arg.upToFirstOccurrenceOf ("=", false, false).getIntValue();
            if (!juce::isPositiveAndBelow (index, TessamParameters::count))
                fail ("no parameter " + juce::String (index));
            options.parameters.emplace_back (index, arg.fromFirstOccurrenceOf ("=", false, false).getFloatValue());
        }
        else
            fail ("unknown argument " + arg);
    }

    if (!juce::isPositiveAndBelow (options.page, TessamAudioProcessorEditor::numPages))
        fail ("the page must be 0..3");
    if (options.notes < 0 || options.notes > TessamAudioProcessor::numVoices)
        fail ("--notes must lie within 0..15");
    return options;
}

void dispatchPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

// A click on a hit-area button, delivered as the framework delivers it.
void click (juce::Component& parent, int id)
{
    if (auto* button = dynamic_cast<juce::Button*> (parent.findChildWithID (juce::String (id))))
    {
        button->triggerClick();
        dispatchPendingMessages();
    }
}

void playNotes (TessamAudioProcessor& processor, kv::PluginProcessorEditor& editor, int count)
{
    constexpr int blockSize = 512;
    constexpr int blocks = 40;
    juce::AudioBuffer<float> output (2, blockSize);
    juce::MidiBuffer midi;

    for (int n = 0; n < count; ++n)
        midi.addEvent (juce::MidiMessage::noteOn (1, 48 + 3 * n, (juce::uint8) 100), 0);

    for (int block = 0; block < blocks; ++block)
    {
        processor.processBlock (output, midi);
        midi.clear();
        editor.timerCallback();
    }
}

void writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    if (!stream.openedOk() || !png.writeImageToStream (image, stream))
        fail ("cannot write " + file.getFullPathName());
}

void snapshot (const Options& options, const juce::File& dataFolder)
{
    TessamAudioProcessor processor (dataFolder);
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    processor.prepareToPlay (48000.0, 512);

    processor.setEditorSize ((float) options.width, (float) options.width * 0.7353f);
    processor.setPageIndex (options.page);
    for (const auto& [index, value] : options.parameters)
        processor.setParameterNotifyingHost (index, value);
    if (options.sampleFile != juce::File() && !processor.loadSampleFile (options.sampleFile))
        fail ("cannot load " + options.sampleFile.getFullPathName());

    std::unique_ptr<juce::AudioProcessorEditor> window (processor.createEditorIfNeeded());
    auto& editor = dynamic_cast<TessamAudioProcessorEditor&> (*window);
    editor.setVisible (true);
    editor.timerCallback();

    if (options.notes > 0)
        playNotes (processor, editor, options.notes);

    if (options.settings)
        click (editor.getTopBar(), TessamAudioProcessorEditor::settingsId);
    if (options.about)
    {
        click (editor.getTopBar(), TessamAudioProcessorEditor::aboutId);
        if (auto* about = editor.getAboutBox())
            for (int tick = 0; tick < 60; ++tick)
                about->timerCallback();
    }
    if (options.presets)
        click (editor.getTopBar(), TessamAudioProcessorEditor::presetNameId);

    editor.timerCallback();
    writePng (editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f), options.outFile);
    std::printf ("%s: %d x %d\n", options.outFile.getFullPathName().toRawUTF8(), editor.getWidth(), editor.getHeight());

    // As a host's wrapper closes the window: the processor is told first.
    processor.editorBeingDeleted (window.get());
}
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);
    const auto options = parseOptions (args);

    const juce::ScopedJuceInitialiser_GUI gui;
    const auto dataFolder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getNonexistentChildFile ("tessam-snapshot", {}, false);
    dataFolder.createDirectory();

    snapshot (options, dataFolder);

    dataFolder.deleteRecursively();
    return 0;
}
