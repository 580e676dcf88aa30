// Offline render: plays a MIDI file, or a built-in phrase, through the engine and writes a
// stereo WAV file, so that the sound can be checked by ear and by tools. The samples are written
// as 32-bit floats, so that a phrase that peaks above 1 reaches the file unclipped.
//
//   render [--midi file.mid] [--sample file.wav] [--out render.wav] [--rate 48000]
//          [--tail 2] [--mpe] [--preset file.kvpreset] [index=value ...]
//
// index=value sets parameter index (0..62) to a processed value: what the voices receive,
// such as 1000 for "Filter 1 Freq" at 1 kHz or 0.8 for "Granulator Level" at 80 %.
// --preset plays through the whole processor, on a temporary data folder, with the preset
// loaded as a user would load it; the sample and parameter options do not apply then.
#include "bench/common/TessamBenchEngine.h"
#include "core/processor/TessamAudioProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstdio>

namespace
{
// Turns a sequence of timed MIDI messages into a stereo file, one block of at most 512 samples at
// a time. main() parses the arguments, takes its events from a file or the built-in phrase, both
// in seconds, and picks one of two renderers that share the BlockRenderer signature, so the block
// loop does not know whether the bare engine or the whole processor is playing. Each block
// receives the events that fall inside it, and its audio is collected in one buffer that is
// written at the end. Errors anywhere end the program through fail().
struct Options
{
    juce::File midiFile;
    juce::File sampleFile;
    juce::File presetFile;
    juce::File outFile{juce::File::getCurrentWorkingDirectory().getChildFile ("render.wav")};
    double sampleRate = 48000.0;
    double tailSeconds = 2.0;
    bool mpe = false;
    std::vector<std::pair<int, float>> parameters;
};

// Being [[noreturn]], it can close a branch without a return value, and code after a failed check
// can rely on that check having passed.
[[noreturn]] void fail (const juce::String& message)
{
    std::fprintf (stderr, "render: %s\n", message.toRawUTF8());
    std::exit (1);
}

Options parseOptions (const juce::StringArray& args)
{
    Options options;

    for (int i = 0; i < args.size(); ++i)
    {
        // A reference to the option's own element, so it still names the option after next() has
        // moved i on.
        const auto& arg = args[i];
        // Consumes the following argument by advancing i, so the loop does not read the value as
        // an option. For "--rate 44100", i ends on "44100" and the loop's own increment goes past
        // it.
        const auto next = [&]
        {
            if (i + 1 >= args.size())
                fail (arg + " needs a value");
            return args[++i];
        };

        // getChildFile() resolves a relative path against the working directory and takes an
        // absolute path as it is.
        if (arg == "--midi")
            options.midiFile = juce::File::getCurrentWorkingDirectory().getChildFile (next());
        else if (arg == "--sample")
            options.sampleFile = juce::File::getCurrentWorkingDirectory().getChildFile (next());
        else if (arg == "--preset")
            options.presetFile = juce::File::getCurrentWorkingDirectory().getChildFile (next());
        else if (arg == "--out")
            options.outFile = juce::File::getCurrentWorkingDirectory().getChildFile (next());
        else if (arg == "--rate")
            options.sampleRate = next().getDoubleValue();
        else if (arg == "--tail")
            options.tailSeconds = next().getDoubleValue();
        else if (arg == "--mpe")
            options.mpe = true;
        else if (arg.containsChar ('=') && arg.upToFirstOccurrenceOf ("=", false, false).containsOnly ("0123456789"))
        {
            // The text is split at the first equals sign, so "44=1" gives index 44 and value 1.
            // The index is checked here, before it is stored, so engineRenderer() can pass it on
            // unchecked.
            const int index = arg.upToFirstOccurrenceOf ("=", false, false).getIntValue();
            if (!juce::isPositiveAndBelow (index, TessamBenchEngine::numParameters))
                fail ("no parameter " + juce::String (index));
            options.parameters.emplace_back (index, arg.fromFirstOccurrenceOf ("=", false, false).getFloatValue());
        }
        else
            fail ("unknown argument " + arg);
    }

    // Checked once after the loop, so the order of the options does not matter.
    if (options.sampleRate < 22050.0 || options.sampleRate > 192000.0)
        fail ("the sample rate must lie within 22050..192000 Hz");
    return options;
}

// Two bars of chords under a melody at 120 beats per minute, with a pitch bend, pressure and
// a mod-wheel sweep, on MIDI channel 1.
juce::MidiMessageSequence builtInPhrase()
{
    // Times are in seconds: a beat lasts 0.5 s, so the four chords of one second each fill two
    // bars. Notes are a little shorter than their step, such as 0.95 s of 1 s, so each one ends
    // before the next begins.
    juce::MidiMessageSequence phrase;
    const auto note = [&phrase] (int number, double start, double length, int velocity)
    {
        phrase.addEvent (juce::MidiMessage::noteOn (1, number, (juce::uint8) velocity), start);
        phrase.addEvent (juce::MidiMessage::noteOff (1, number), start + length);
    };

    const int chords[][3] = {{48, 55, 64}, {45, 52, 60}, {41, 48, 57}, {43, 50, 59}};
    for (int c = 0; c < 4; ++c)
        for (int n : chords[c])
            note (n, c * 1.0, 0.95, 80);

    const int melody[] = {72, 74, 76, 79, 77, 76, 74, 72};
    for (int m = 0; m < 8; ++m)
        note (melody[m], m * 0.5, 0.45, 100);

    note (36, 4.0, 2.0, 110);
    // 41 steps of 0.05 s cover 4.0 to 6.0 s, under the held low note. Pressure and controller 1
    // climb from 0 to 120, within the MIDI limit of 127, and the bend stays within 4000 of the
    // centre 8192, inside 0..16383.
    for (int step = 0; step <= 40; ++step)
    {
        const double t = 4.0 + step * 0.05;
        phrase.addEvent (juce::MidiMessage::pitchWheel (1, 8192 + (int) (4000.0 * std::sin (step * 0.3))), t);
        phrase.addEvent (juce::MidiMessage::channelPressureChange (1, step * 3), t);
        phrase.addEvent (juce::MidiMessage::controllerEvent (1, 1, step * 3), t);
    }
    // Recentres the bend after the last step. As the last event, it also sets the length of the
    // render: 6.1 s plus the tail.
    phrase.addEvent (juce::MidiMessage::pitchWheel (1, 8192), 6.1);
    phrase.updateMatchedPairs();
    return phrase;
}

juce::MidiMessageSequence readMidiFile (const juce::File& file)
{
    juce::FileInputStream stream (file);
    juce::MidiFile midi;
    if (!stream.openedOk() || !midi.readFrom (stream))
        fail ("cannot read " + file.getFullPathName());

    // Must come before the merge: tempo changes in any track decide how ticks map to seconds, and
    // main() expects seconds.
    midi.convertTimestampTicksToSeconds();
    juce::MidiMessageSequence merged;
    for (int t = 0; t < midi.getNumTracks(); ++t)
        merged.addSequence (*midi.getTrack (t), 0.0);
    // main() stops at the first event beyond the current block, so the tracks' events have to be
    // in one time order.
    merged.sort();
    return merged;
}

// Returns the file converted to the render rate and scaled to a peak of 1. A missing file, an
// unknown format, an empty file and one longer than 2^28 samples all end in fail().
juce::AudioBuffer<float> readSample (const juce::File& file, double sampleRate)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr || reader->lengthInSamples <= 0 || reader->lengthInSamples > (1 << 28))
        fail ("cannot read " + file.getFullPathName());

    const int channels = (int) reader->numChannels;
    // Input samples consumed per output sample. A 44100 Hz file rendered at 48000 Hz gives
    // 0.91875, so 44100 input samples become 48000.
    const double ratio = reader->sampleRate / sampleRate;
    const int length = (int) std::nearbyint ((double) reader->lengthInSamples / ratio);

    juce::AudioBuffer<float> buffer (channels, length);
    // The false here and in the next line leaves ownership with this function: reader stays with
    // its unique_ptr and source is a local. Both are declared before resampler and therefore
    // outlive it.
    juce::AudioFormatReaderSource source (reader.get(), false);
    juce::ResamplingAudioSource resampler (&source, false, channels);
    // Set before prepareToPlay(), which uses the ratio to size the resampler's input. The whole
    // sample is then converted as a single block of the prepared length.
    resampler.setResamplingRatio (ratio);
    resampler.prepareToPlay (length, sampleRate);
    resampler.getNextAudioBlock (juce::AudioSourceChannelInfo (buffer));

    // The peak is taken over all channels and one gain is applied to all, which keeps their
    // balance: a peak of 0.25 gives a gain of 4. Silence is left as it is, since it would divide
    // by zero.
    const float peak = buffer.getMagnitude (0, length);
    if (peak > 0.0f)
        buffer.applyGain (1.0f / peak);
    return buffer;
}

void writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate)
{
    constexpr int floatBits = 32; // the framework's WAV writer writes 32 bits as floats

    // An output stream on an existing file starts at its end, so an old file has to go first or
    // the new one would be appended to it.
    file.deleteFile();
    auto stream = file.createOutputStream();
    if (stream == nullptr)
        fail ("cannot write " + file.getFullPathName());

    juce::WavAudioFormat wav;
    // createWriterFor() takes over the stream only when it succeeds. That is why the unique_ptr
    // keeps it until the null check has passed: releasing earlier would leak it on failure, and
    // not releasing would delete it twice.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, 2, floatBits, {}, 0));
    if (writer == nullptr)
        fail ("cannot write " + file.getFullPathName());
    stream.release(); // the writer owns the stream now

    // The writer completes the WAV header when it is destroyed at the end of this function, so the
    // file is finished on return.
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}
using BlockRenderer = std::function<void (juce::AudioBuffer<float>&, juce::MidiBuffer&)>;

BlockRenderer engineRenderer (const Options& options)
{
    // Shared, because std::function needs a callable that can be copied, which a captured
    // unique_ptr would prevent. The lambda's copy keeps the engine alive after this function
    // returns.
    auto engine = std::make_shared<TessamBenchEngine> (options.sampleRate);
    engine->getSynth().setMpeMode (options.mpe);
    engine->setSample (options.sampleFile == juce::File() ? TessamBenchEngine::makeTestSample (options.sampleRate, 30.0)
                                                          : readSample (options.sampleFile, options.sampleRate));
    // Applied in the order of the command line, so a repeated index is set again with the later
    // value.
    for (const auto& [index, value] : options.parameters)
        engine->setParameter (index, value);

    return [engine] (juce::AudioBuffer<float>& block, juce::MidiBuffer& midi) { engine->renderBlock (block, midi); };
}

// The processor on a data folder of its own, removed when the renderer goes.
BlockRenderer processorRenderer (const Options& options)
{
    struct Rig
    {
        juce::TemporaryFile folder;
        std::unique_ptr<TessamAudioProcessor> processor;
        // The processor goes first, so that nothing of it still uses the folder while the folder
        // is deleted. The recursive delete is needed because TemporaryFile does not remove a
        // directory that has contents.
        ~Rig()
        {
            processor.reset();
            folder.getFile().deleteRecursively();
        }
    };

    auto rig = std::make_shared<Rig>();
    rig->folder.getFile().createDirectory();
    rig->processor = std::make_unique<TessamAudioProcessor> (rig->folder.getFile());
    auto& processor = *rig->processor;
    // Stores the rate and block size in the processor, which prepareToPlay() does not do by
    // itself. The 512 has to be at least the block size in main(), which never hands over more.
    processor.setRateAndBufferSizeDetails (options.sampleRate, 512);
    processor.prepareToPlay (options.sampleRate, 512);
    processor.setGlobalSetting (TessamGlobalSettings::mpeModeIndex, options.mpe ? 1.0f : 0.0f);

    processor.loadPreset (options.presetFile);
    // Success is judged by the preset name after loading, so this check has to follow
    // loadPreset().
    if (processor.getPresetName() == TessamAudioProcessor::failedLoadPresetName)
        fail ("cannot load " + options.presetFile.getFullPathName());

    return [rig] (juce::AudioBuffer<float>& block, juce::MidiBuffer& midi)
    {
        // main() reuses one buffer, so without this the previous block's output would reach the
        // processor as its input.
        block.clear();
        rig->processor->processBlock (block, midi);
    };
}
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);
    const auto options = parseOptions (args);
    // Must exist before the processor is created and outlive it; as renderBlock is declared later,
    // it is destroyed first. The variable's name does not hide the namespace, because a name in
    // front of "::" is looked up only among namespaces and types.
    const juce::ScopedJuceInitialiser_GUI juce;

    const auto events = options.midiFile == juce::File() ? builtInPhrase() : readMidiFile (options.midiFile);
    const double rate = options.sampleRate;

    const auto renderBlock =
        options.presetFile == juce::File() ? engineRenderer (options) : processorRenderer (options);

    // The built-in phrase ends at 6.1 s; with the default 2 s tail at 48000 Hz that makes 388800
    // samples, or 759 full blocks and a last one of 192. Without events only the tail is rendered.
    const double lastEvent = events.getNumEvents() > 0 ? events.getEndTime() : 0.0;
    const int totalSamples = (int) ((lastEvent + options.tailSeconds) * rate);
    constexpr int blockSize = 512;

    juce::AudioBuffer<float> output (2, totalSamples);
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    // Kept across blocks, so each event is handed out once and the search never starts over.
    int nextEvent = 0;

    for (int start = 0; start < totalSamples; start += blockSize)
    {
        const int length = juce::jmin (blockSize, totalSamples - start);
        // Shrinks the buffer for a short last block while keeping its memory, so the renderer
        // produces exactly the samples that are copied below.
        block.setSize (2, length, false, false, true);
        midi.clear();

        for (; nextEvent < events.getNumEvents(); ++nextEvent)
        {
            const auto& message = events.getEventPointer (nextEvent)->message;
            // Offset within the block. At 48000 Hz an event at 1.0 s is sample 48000; the block
            // starting at 47104 gets 896 and leaves it for later, the one starting at 47616 gets
            // 384 and plays it.
            const int position = (int) (message.getTimeStamp() * rate) - start;
            if (position >= length)
                break;
            // Meta events, such as tempo or track names, are passed over but still counted as
            // done. A negative position can only come from a time stamp before zero, and such an
            // event is played at the start of the block.
            if (!message.isMetaEvent())
                midi.addEvent (message, juce::jmax (0, position));
        }

        renderBlock (block, midi);
        for (int channel = 0; channel < 2; ++channel)
            output.copyFrom (channel, start, block, channel, 0, length);
    }

    writeWav (options.outFile, output, rate);
    std::printf ("%s: %.2f s at %.0f Hz, peak %.3f\n", options.outFile.getFullPathName().toRawUTF8(),
                 totalSamples / rate, rate, (double) output.getMagnitude (0, totalSamples));
    return 0;
}
