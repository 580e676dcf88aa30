// Builds the factory preset collection: every preset is made with the processor itself, from
// its parameters, routings, envelopes and a sample synthesised in FactorySamples, and saved with
// the sample embedded, into <output>/Factory/<Category>/<Name>.kvpreset.
//
//   factory <output folder>
//
// The folder's "Factory" is replaced as a whole; nothing else in it is touched.
#include "bench/factory/FactorySamples.h"
#include "core/presets/EmbeddedSample.h"
#include "core/processor/TessamAudioProcessor.h"
#include "core/processor/TessamParameters.h"
#include "engine/voice/TessamModulation.h"

#include <cstdio>
#include <functional>

namespace
{
using P = TessamParameters::Index;
using M = TessamModulation;

// A linear amplitude, about -6 dB relative to full scale. main divides it by the measured peak to
// find the output level a preset needs.
constexpr float targetPeak = 0.5f;

struct Point
{
    // time is the stretch leading up to this point, not away from it: sustained() puts its attack
    // time on the point that reaches 1.0, and the first point has time 0.
    float level, time, curve;
};

// One preset under construction on a fresh processor.
class PresetBuilder
{
public:
    // The builder keeps only a reference, so the processor must outlive it. Calls act on the
    // processor at once, in the order they are chained; nothing is collected for later.
    explicit PresetBuilder (TessamAudioProcessor& processorToUse)
        : processor (processorToUse)
    {
    }

    PresetBuilder& set (int index, float plainValue)
    {
        // Takes the parameter's plain value, such as 5000 for a filter frequency. A parameter that
        // a recipe doesn't set keeps whatever the fresh processor starts with.
        processor.setParameterPlainValueNotifyingHost (index, plainValue);
        return *this;
    }

    PresetBuilder& route (int source, int destination, float amount)
    {
        // The pair of source and destination identifies a routing, so one source can drive several
        // destinations and one destination can have several sources. The amount is signed: Gated
        // Choir uses -0.5 to push a level down.
        processor.modRoutingAmountChanged (source, destination, amount);
        return *this;
    }

    PresetBuilder& unroute (int source, int destination)
    {
        processor.modRoutingCleared (source, destination);
        return *this;
    }

    // Envelope n (0..3): its points, loop and mode (0 One Shot, 1 Loop, 2 Ping-Pong).
    PresetBuilder& envelope (int n, const std::vector<Point>& points, int loopStart, int loopEnd, int mode)
    {
        // The points go to every voice the processor passes in, since each has its own envelope
        // object; setting just one would make notes sound different depending on the voice they
        // land on.
        processor.forEachVoice (
            [&] (TessamSynthVoice& voice)
            {
                auto& eg = voice.getEnvelope (n);
                // The voice's existing points go first, otherwise the new ones would be appended
                // to them and the loop indices would refer to the wrong points.
                eg.clearBreakpoints();
                for (const auto& p : points)
                    eg.addBreakpoint (p.level, p.time, p.curve);
                eg.setLoopStart (loopStart);
                eg.setLoopEnd (loopEnd);
            });
        // The mode is a parameter rather than part of the envelope object. The sum relies on the
        // mode parameters of the four envelopes having consecutive indices, starting at eg1Mode.
        return set (P::eg1Mode + n, (float) mode);
    }

    PresetBuilder& sample (const juce::AudioBuffer<float>& buffer, const juce::String& fileName)
    {
        // The buffer is encoded and decoded again, so the processor loads it through a reader as
        // it would load stored sample data. An empty decode result leaves reader null and ends in
        // the failure branch below.
        auto wav = EmbeddedSample::decode (EmbeddedSample::encode (buffer, FactorySamples::sampleRate));
        const auto reader = wav ? EmbeddedSample::openReader (std::move (*wav)) : nullptr;
        if (reader == nullptr || !processor.loadSampleFromReader (reader.get()))
        {
            std::fprintf (stderr, "factory: cannot load %s\n", fileName.toRawUTF8());
            // Ends the whole run, so no preset is saved without the sample its recipe asks for.
            // Presets finished earlier stay on disk.
            std::exit (1);
        }
        // The name is given only once the load has succeeded.
        processor.setSampleFileName (fileName);
        return *this;
    }

private:
    TessamAudioProcessor& processor;
};

struct PresetSpec
{
    // folder and name together form the preset's path, so both must be valid in file names and the
    // pair must be unique in the list. build is called once, with a builder on a fresh processor.
    const char* folder;
    const char* name;
    std::function<void (PresetBuilder&)> build;
};

// The amplitude envelope: attack, decay to a sustain level held until release (times as the
// envelope counts them: 0.3 is 275 ms, 0.5 is 1.26 s).
std::vector<Point> sustained (float attack, float sustain, float release)
{
    // Points 2 and 3 share the sustain level, so the stretch between them is flat. Callers pass
    // loop start 2, loop end 3 and mode 1, which holds that level by cycling along the flat
    // stretch. sustained (0.45, 0.85, 0.55) rises to 1.0 over 0.45, settles to 0.85 over the fixed
    // 0.3, loops there, then falls to 0 over 0.55. Adding or removing a point means changing the
    // loop indices in every recipe that uses it.
    return {{0.0f, 0.0f, 0.0f},
            {1.0f, attack, -0.25f},
            {sustain, 0.3f, 0.0f},
            {sustain, 0.2f, 0.0f},
            {0.0f, release, -0.25f}};
}

// A struck sound: attack, then a fall to silence over decay whether the key is held or not.
std::vector<Point> struck (float attack, float decay)
{
    // decay is used twice, for the fall from 1.0 to 0.35 and again for the fall from 0.35 to 0.
    // The layout matches sustained(), with the flat stretch between points 2 and 3, so callers
    // pass the same loop arguments.
    return {{0.0f, 0.0f, 0.0f}, {1.0f, attack, -0.25f}, {0.35f, decay, 0.4f}, {0.35f, 0.2f, 0.0f}, {0.0f, decay, 0.3f}};
}

// Declared here because main calls it, while the long list of recipes stands at the end. Both
// declarations are in the unnamed namespace and name the same function.
const std::vector<PresetSpec>& presets();

// The peak of a short phrase (a held chord under a melody, with pressure rising on the last
// note) played through a fresh processor that loads the preset file, at 48 kHz.
float phrasePeak (const juce::File& preset, const juce::File& dataFolder)
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512;
    // A processor of its own, separate from the one being built, so the measurement covers what
    // the saved file restores, output level included, and not state left in the builder's
    // processor.
    TessamAudioProcessor processor (dataFolder);
    processor.setRateAndBufferSizeDetails (rate, blockSize);
    processor.prepareToPlay (rate, blockSize);
    processor.loadPreset (preset);

    // Event times are in seconds. The sequence keeps its events sorted by time however they are
    // added, which the playback loop below depends on.
    juce::MidiMessageSequence phrase;
    // The chord sounds from 0 to 2.5 s, under the whole melody and the pressure rise.
    for (const int note : {48, 55, 64})
    {
        phrase.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 90), 0.0);
        phrase.addEvent (juce::MidiMessage::noteOff (1, note), 2.5);
    }
    // Notes 72, 74, 76 and 78 start half a second apart and last 0.45 s each, so the last one ends
    // at 1.95 s.
    for (int m = 0; m < 4; ++m)
    {
        phrase.addEvent (juce::MidiMessage::noteOn (1, 72 + 2 * m, (juce::uint8) 110), 0.5 * m);
        phrase.addEvent (juce::MidiMessage::noteOff (1, 72 + 2 * m), 0.5 * m + 0.45);
    }
    // Pressure climbs from 0 to 120 in steps of 6 between 1.5 and 2.5 s, staying within MIDI's
    // limit of 127. It is at 54 when the last melody note ends, so the highest values act on the
    // held chord.
    for (int step = 0; step <= 20; ++step)
        phrase.addEvent (juce::MidiMessage::channelPressureChange (1, step * 6), 1.5 + step * 0.05);

    float peak = 0.0f;
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    int next = 0;
    // Four seconds make 375 blocks. The last note ends at 2.5 s, so 1.5 s of release still counts
    // towards the peak.
    for (int start = 0; start < (int) (4.0 * rate); start += blockSize)
    {
        midi.clear();
        // next is kept from block to block. The loop stops at the first event that belongs to a
        // later block and leaves it for that block. The note at 0.5 s is sample 24000: it is
        // passed over until the block starting at 23552, where it gets position 448.
        for (; next < phrase.getNumEvents(); ++next)
        {
            const auto& message = phrase.getEventPointer (next)->message;
            const int position = (int) (message.getTimeStamp() * rate) - start;
            if (position >= blockSize)
                break;
            midi.addEvent (message, juce::jmax (0, position));
        }
        // The processor works in place on this buffer, so the previous block's output is wiped
        // before it can go in as input.
        block.clear();
        processor.processBlock (block, midi);
        peak = juce::jmax (peak, block.getMagnitude (0, blockSize));
    }
    return peak;
}
} // namespace

// For each recipe: build it on a fresh processor, save it, play the saved file to find its peak,
// correct the output level and save again. Returns 1 on wrong usage or when a preset can't be
// written.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: factory <output folder>\n");
        return 1;
    }

    // Keeps JUCE's message system alive for the processors; as the first JUCE object in main it is
    // destroyed after all the others.
    const juce::ScopedJuceInitialiser_GUI juce;
    // A relative argument is resolved against the current directory; an absolute path is used as
    // it is.
    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    const auto factory = output.getChildFile ("Factory");
    // Clearing everything first means presets dropped or renamed in the list don't linger. It also
    // means that a run which stops halfway leaves an incomplete collection.
    factory.deleteRecursively();

    // Supplies a unique path only; the loop turns it into a folder for each recipe and deletes it
    // afterwards.
    juce::TemporaryFile scratch;
    for (const auto& recipe : presets())
    {
        const auto dataFolder = scratch.getFile();
        dataFolder.createDirectory();
        {
            // The inner block destroys the processor before its data folder is deleted below.
            TessamAudioProcessor processor (dataFolder);
            PresetBuilder builder (processor);
            recipe.build (builder);

            const auto file = factory.getChildFile (recipe.folder).getChildFile (juce::String (recipe.name) + ".kvpreset");
            // Needed for the first preset of each category, because the Factory folder was deleted
            // above.
            file.getParentDirectory().createDirectory();

            // Every preset meets the same peak on the phrase, through its output level.
            float gainDb = 0.0f;
            // The output level need not change the peak in exact proportion, so a second pass
            // measures the corrected preset and adds what is left. A first peak of 1.0 gives -6.0
            // dB; if the next one reads 0.55, another -0.8 dB is added, making -6.8 dB.
            for (int pass = 0; pass < 2; ++pass)
            {
                // phrasePeak reads the preset from disk, so the current output level has to be
                // saved before each measurement.
                if (!processor.savePreset (file))
                {
                    std::fprintf (stderr, "factory: cannot write %s\n", file.getFullPathName().toRawUTF8());
                    return 1;
                }
                // The measuring processor gets a subfolder of its own, which goes when the
                // recipe's data folder is deleted.
                const float peak = phrasePeak (file, dataFolder.getChildFile ("measure"));
                // The correction adds to the gain already applied, since the peak was measured
                // with that gain in place. The upper limit keeps a quiet preset from being raised
                // by more than 3 dB, so such a preset may stay below the target. A silent one
                // gives a peak of 0 and an infinite ratio, which the limit turns into 3 dB.
                gainDb = juce::jlimit (-60.0f, 3.0f, gainDb + juce::Decibels::gainToDecibels (targetPeak / peak));
                builder.set (P::output, gainDb);
            }
            // The loop sets the output level after saving, so without this save the file would
            // keep the level of the first pass.
            if (!processor.savePreset (file))
                return 1;
            // Measures the finished file once more for the log; the figure shows where a preset
            // missed the target and changes nothing.
            std::printf ("%-28s output %+5.1f dB, phrase peak %.2f\n", recipe.name, (double) gainDb,
                         (double) phrasePeak (file, dataFolder.getChildFile ("measure")));
        }
        dataFolder.deleteRecursively();
    }
    return 0;
}

namespace
{
const std::vector<PresetSpec>& presets()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Presets are built, saved and printed in this order. Each recipe starts from a fresh
    // processor, so none depends on the one before it.
    static const std::vector<PresetSpec> specs{
        //======================================================================== Pads
        {"Pads", "Glass Cathedral",
         [] (PresetBuilder& b)
         {
             // The oscillator is at 0, so the bell has to come through the grains. flfo1 drifts
             // the grain position while the random settings scatter single grains around it.
             // Envelope 0 loops on the flat stretch at 0.85.
             b.sample (FactorySamples::glassBell(), "Glass Bell.wav")
                 .set (P::oscLevel, 0.0f)
                 .set (P::numGrains, 40.0f)
                 .set (P::grainLength, 320.0f)
                 .set (P::sourcePosition, 0.05f)
                 .set (P::grainPositionRandom, 45.0f)
                 .set (P::grainTuneRandom, 20.0f)
                 .set (P::grainRateRandom, 40.0f)
                 .set (P::granulatorLevel, 90.0f)
                 .set (P::grainEnvelope, 3.0f)
                 .set (P::filter1Type, 1.0f)
                 .set (P::filter1Freq, 5000.0f)
                 .set (P::lfo1Freq, 0.15f)
                 .route (M::flfo1, M::grainPosition, 0.2f)
                 .set (P::width, 100.0f)
                 .envelope (0, sustained (0.45f, 0.85f, 0.55f), 2, 3, 1);
         }},
        {"Pads", "Warm Choir",
         [] (PresetBuilder& b)
         {
             // filter1Freq has two sources: flfo1 moves it slightly by itself, and the mod wheel
             // adds a wider sweep on top when the player uses it.
             b.sample (FactorySamples::vowelChoir(), "Vowel Choir.wav")
                 .set (P::oscLevel, 15.0f)
                 .set (P::oscShape, 0.0f)
                 .set (P::numGrains, 30.0f)
                 .set (P::grainLength, 250.0f)
                 .set (P::sourcePosition, 0.3f)
                 .set (P::grainPositionRandom, 30.0f)
                 .set (P::grainTuneRandom, 12.0f)
                 .set (P::granulatorLevel, 100.0f)
                 .set (P::grainEnvelope, 4.0f)
                 .set (P::filter1Type, 1.0f)
                 .set (P::filter1Freq, 2500.0f)
                 .set (P::filter1Res, 0.15f)
                 .set (P::lfo1Freq, 0.3f)
                 .route (M::flfo1, M::filter1Freq, 0.08f)
                 .route (M::modWheel, M::filter1Freq, 0.25f)
                 .set (P::width, 90.0f)
                 .envelope (0, sustained (0.4f, 0.9f, 0.5f), 2, 3, 1);
         }},
        {"Pads", "Oscillator Cloud",
         [] (PresetBuilder& b)
         {
             // No sample is loaded. The grains get their material from the oscillator through
             // oscToGranulator, so that setting is what makes this recipe a granular one. One LFO
             // moves both the filter and the pulse width, so the two change in step.
             b.set (P::oscShape, 1.0f)
                 .set (P::oscLevel, 35.0f)
                 .set (P::oscToGranulator, 100.0f)
                 .set (P::numGrains, 60.0f)
                 .set (P::grainLength, 200.0f)
                 .set (P::grainTuneRandom, 35.0f)
                 .set (P::grainRateRandom, 60.0f)
                 .set (P::granulatorLevel, 85.0f)
                 .set (P::grainEnvelope, 3.0f)
                 .set (P::filter1Type, 1.0f)
                 .set (P::filter1Freq, 1800.0f)
                 .set (P::filter1Res, 0.25f)
                 .set (P::lfo1Freq, 0.2f)
                 .route (M::flfo1, M::filter1Freq, 0.1f)
                 .route (M::flfo1, M::oscillatorPulseWidth, 0.3f)
                 .set (P::width, 100.0f)
                 .envelope (0, sustained (0.42f, 0.9f, 0.5f), 2, 3, 1);
         }},
        {"Pads", "Slow Tide",
         [] (PresetBuilder& b)
         {
             // Envelope numbers count from 0 and modulation sources from 1: envelope 1 is the
             // source feg2. Its loop runs over points 1 to 3, so in Ping-Pong the level goes 0.3,
             // 1.0, 0.2 and back through 1.0 to 0.3, moving the filter and the grain position
             // together.
             b.sample (FactorySamples::breath(), "Breath.wav")
                 .set (P::oscShape, 0.5f)
                 .set (P::oscLevel, 30.0f)
                 .set (P::numGrains, 25.0f)
                 .set (P::grainLength, 400.0f)
                 .set (P::grainPositionRandom, 60.0f)
                 .set (P::granulatorLevel, 100.0f)
                 .set (P::grainEnvelope, 4.0f)
                 .set (P::filter1Type, 1.0f)
                 .set (P::filter1Freq, 900.0f)
                 .set (P::filter1Res, 0.3f)
                 // FEG 2 swells the filter open and shut, back and forth, while the key is held.
                 .envelope (1,
                            {{0.0f, 0.0f, 0.0f},
                             {0.3f, 0.5f, 0.0f},
                             {1.0f, 0.55f, 0.3f},
                             {0.2f, 0.55f, -0.3f},
                             {0.0f, 0.4f, 0.0f}},
                            1, 3, 2)
                 .route (M::feg2, M::filter1Freq, 0.35f)
                 .route (M::feg2, M::grainPosition, 0.5f)
                 .set (P::width, 100.0f)
                 .envelope (0, sustained (0.5f, 0.9f, 0.55f), 2, 3, 1);
         }},
        //======================================================================== Keys
        {"Keys", "Tine Keys",
         [] (PresetBuilder& b)
         {
             // Works without a sample: the oscillator is heard directly and also feeds the grains,
             // which grainTune shifts away from it. Velocity raises both the filter and the grain
             // level, so harder notes bring out more of the grains.
             b.set (P::oscShape, 0.0f)
                 .set (P::oscLevel, 100.0f)
                 .set (P::oscToGranulator, 70.0f)
                 .set (P::grainTune, 1200.0f)
                 .set (P::numGrains, 25.0f)
                 .set (P::grainLength, 60.0f)
                 .set (P::granulatorLevel, 75.0f)
                 .set (P::filter1Type, 1.0f)
                 .set (P::filter1Freq, 5000.0f)
                 .route (M::velocity, M::filter1Freq, 0.15f)
                 .route (M::velocity, M::grainLevel, 0.3f)
                 .envelope (0, struck (0.05f, 0.45f), 2, 3, 1);
         }},
        {"Keys", "Grain Piano",
         [] (PresetBuilder& b)
         {
             // Envelope 1 runs once (mode 0) and its last two points are both at 1.0, so the grain
             // position moves forward and stays there instead of jumping back. Its rise of 0.55
             // sets how fast the grains pass through the string.
             b.sample (FactorySamples::pluckedString(), "Plucked String.wav")
                 .set (P::oscShape, 0.15f)
                 .set (P::oscLevel, 25.0f)
                 .set (P::numGrains, 45.0f)
                 .set (P::grainLength, 90.0f)
                 .set (P::granulatorLevel, 100.0f)
                 .set (P::grainEnvelope, 2.0f)
                 .set (P::filter1Type, 1.0f)
                 .set (P::filter1Freq, 1500.0f)
                 .set (P::filter2Type, 3.0f)
                 .set (P::filter2Freq, 40.0f)
                 .route (M::velocity, M::filter1Freq, 0.25f)
                 // The grains walk through the string's decay while the note sounds.
                 .envelope (1, {{0.0f, 0.0f, 0.0f}, {1.0f, 0.55f, 0.2f}, {1.0f, 0.2f, 0.0f}}, 2, 2, 0)
                 .route (M::feg2, M::grainPosition, 0.8f)
                 .envelope (0, struck (0.03f, 0.5f), 2, 3, 1);
         }},
        {"Keys", "Soft Saw Keys",
         [] (PresetBuilder& b)
         {
             // Two envelopes with different shapes: the filter's is struck and drops to 0.35 after
             // its peak, while the amplitude settles at 0.7. A held note therefore darkens more
             // than it fades.
             b.set (P::oscShape, 1.0f)
                 .set (P::oscLevel, 100.0f)
                 .set (P::oscToGranulator, 50.0f)
                 .set (P::grainTuneRandom, 15.0f)
                 .set (P::numGrains, 30.0f)
                 .set (P::grainLength, 120.0f)
                 .set (P::granulatorLevel, 75.0f)
                 .set (P::filter1Type, 1.0f)
                 .set (P::filter1Freq, 1100.0f)
                 .set (P::filter1Res, 0.2f)
                 .envelope (1, struck (0.08f, 0.4f), 2, 3, 1)
                 .route (M::feg2, M::filter1Freq, 0.3f)
                 .route (M::velocity, M::filter1Freq, 0.1f)
                 .envelope (0, sustained (0.1f, 0.7f, 0.35f), 2, 3, 1);
         }},
        {"Keys", "Bell Keys",
         [] (PresetBuilder& b)
         {
             // The oscillator at full level carries the note and the grains ring above it. The
             // attack of 0.02 is the shortest in this category, which keeps the strike crisp.
             b.sample (FactorySamples::glassBell(), "Glass Bell.wav")
                 .set (P::oscShape, 0.0f)
                 .set (P::oscLevel, 100.0f)
                 .set (P::numGrains, 35.0f)
                 .set (P::grainLength, 150.0f)
                 .set (P::grainTune, 1200.0f)
                 .set (P::granulatorLevel, 100.0f)
                 .envelope (0, struck (0.02f, 0.55f), 2, 3, 1);
         }},
        //======================================================================== Textures
        {"Textures", "Shimmer Field",
         [] (PresetBuilder& b)
         {
             // Uses the same bell as Glass Cathedral but with a grainTuneRandom of 900 instead of
             // 20, 45 times as wide, so the grains spread into a cloud of pitches.
             b.sample (FactorySamples::glassBell(), "Glass Bell.wav")
                 .set (P::oscLevel, 0.0f)
                 .set (P::numGrains, 70.0f)
                 .set (P::grainLength, 120.0f)
                 .set (P::grainTune, 1200.0f)
                 .set (P::grainTuneRandom, 900.0f)
                 .set (P::grainPositionRandom, 80.0f)
                 .set (P::grainRateRandom, 80.0f)
                 .set (P::grainLevelRandom, 70.0f)
                 .set (P::granulatorLevel, 100.0f)
                 .set (P::grainEnvelope, 3.0f)
                 .set (P::width, 100.0f)
                 .envelope (0, sustained (0.45f, 0.9f, 0.6f), 2, 3, 1);
         }},
        {"Textures", "Rust Drone",
         [] (PresetBuilder& b)
         {
             // The two LFOs run at 0.12 and 0.31, so the filter completes 12 cycles while the
             // grain position completes 31. The combined movement takes that long to repeat, which
             // keeps a held drone from sounding like a short loop.
             b.sample (FactorySamples::metalDrone(), "Metal Drone.wav")
                 .set (P::oscShape, 1.0f)
                 .set (P::oscTune, -12.0f)
                 .set (P::oscLevel, 25.0f)
                 .set (P::numGrains, 20.0f)
                 .set (P::grainLength, 500.0f)
                 .set (P::grainDirection, 1.0f)
                 .set (P::grainPositionRandom, 50.0f)
                 .set (P::granulatorLevel, 100.0f)
                 .set (P::grainEnvelope, 4.0f)
                 .set (P::filter1Type, 2.0f)
                 .set (P::filter1Freq, 700.0f)
                 .set (P::filter1Res, 0.45f)
                 .set (P::lfo1Freq, 0.12f)
                 .set (P::lfo2Freq, 0.31f)
                 .route (M::flfo1, M::filter1Freq, 0.15f)
                 .route (M::flfo2, M::grainPosition, 0.3f)
                 .set (P::width, 80.0f)
                 .envelope (0, sustained (0.4f, 0.9f, 0.5f), 2, 3, 1);
         }},
        {"Textures", "Tidal Noise",
         [] (PresetBuilder& b)
         {
             // No sample here either: noise goes to the grains at 100 and the oscillator at 40.
             // flfo1 drives the filter and the stereo width, so the sound opens in tone and in
             // width at the same time.
             b.set (P::oscLevel, 0.0f)
                 .set (P::noiseLevel, 25.0f)
                 .set (P::noiseColor, 0.4f)
                 .set (P::noiseToGranulator, 100.0f)
                 .set (P::oscToGranulator, 40.0f)
                 .set (P::oscShape, 0.0f)
                 .set (P::numGrains, 50.0f)
                 .set (P::grainLength, 180.0f)
                 .set (P::grainRateRandom, 50.0f)
                 .set (P::granulatorLevel, 90.0f)
                 .set (P::filter1Type, 2.0f)
                 .set (P::filter1Freq, 1200.0f)
                 .set (P::filter1Res, 0.55f)
                 .set (P::lfo1Freq, 0.18f)
                 .set (P::lfo1Shape, 0.0f)
                 .route (M::flfo1, M::filter1Freq, 0.2f)
                 .route (M::flfo1, M::stereoWidth, 0.5f)
                 .envelope (0, sustained (0.45f, 0.9f, 0.55f), 2, 3, 1);
         }},
        {"Textures", "Scatter Glass",
         [] (PresetBuilder& b)
         {
             // Sparse on purpose of contrast with Shimmer Field: 12 grains of length 35 against 70
             // of length 120, a product of 420 against 8400. With so little overlap single grains
             // stand out; raising either value fills the gaps.
             b.sample (FactorySamples::glassBell(), "Glass Bell.wav")
                 .set (P::oscLevel, 0.0f)
                 .set (P::numGrains, 12.0f)
                 .set (P::grainLength, 35.0f)
                 .set (P::grainLengthRandom, 70.0f)
                 .set (P::grainPositionRandom, 100.0f)
                 .set (P::grainRateRandom, 100.0f)
                 .set (P::grainTuneRandom, 700.0f)
                 .set (P::grainLevelRandom, 50.0f)
                 .set (P::granulatorLevel, 100.0f)
                 .set (P::grainEnvelope, 7.0f)
                 .set (P::width, 100.0f)
                 .envelope (0, sustained (0.2f, 0.9f, 0.5f), 2, 3, 1);
         }},
        //======================================================================== Rhythmic
        {"Rhythmic", "Pulse Grid",
         [] (PresetBuilder& b)
         {
             // Both envelopes loop over points 0 to 2, whose times add up to 0.0625, one sixteenth
             // of a whole note. Equal loop lengths, with sync on for both, keep the filter sweep
             // aligned with the gate, so change them together. The rise takes no time, which gives
             // each gate a hard edge.
             b.set (P::oscShape, 0.75f)
                 .set (P::oscLevel, 100.0f)
                 .set (P::oscToGranulator, 80.0f)
                 .set (P::numGrains, 40.0f)
                 .set (P::grainLength, 70.0f)
                 .set (P::granulatorLevel, 85.0f)
                 .set (P::filter1Type, 1.0f)
                 .set (P::filter1Freq, 2600.0f)
                 .set (P::filter1Res, 0.35f)
                 .set (P::feg1Sync, 1.0f)
                 // Sixteenth-note gates, synced to the host's tempo.
                 .envelope (0,
                            {{0.0f, 0.0f, 0.0f},
                             {1.0f, 0.0f, 0.0f},
                             {0.0f, 0.0625f, 0.3f},
                             {0.0f, 0.0f, 0.0f},
                             {0.0f, 0.0625f, 0.0f}},
                            0, 2, 1)
                 .envelope (1, {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0625f, 0.5f}}, 0, 2, 1)
                 .set (P::feg2Sync, 1.0f)
                 .route (M::feg2, M::filter1Freq, 0.2f);
         }},
        {"Rhythmic", "Gated Choir",
         [] (PresetBuilder& b)
         {
             // The negative amount turns the LFO round: the higher it goes, the lower the grain
             // level. The oscillator is at 0, so nothing from it fills the gaps this cuts.
             b.sample (FactorySamples::vowelChoir(), "Vowel Choir.wav")
                 .set (P::oscLevel, 0.0f)
                 .set (P::numGrains, 35.0f)
                 .set (P::grainLength, 200.0f)
                 .set (P::sourcePosition, 0.4f)
                 .set (P::grainPositionRandom, 20.0f)
                 .set (P::granulatorLevel, 100.0f)
                 .set (P::lfo1Sync, 1.0f)
                 .set (P::lfo1Freq, 0.5f)
                 .set (P::lfo1Shape, 0.75f)
                 .route (M::flfo1, M::grainLevel, -0.5f)
                 .set (P::filter1Type, 1.0f)
                 .set (P::filter1Freq, 3000.0f)
                 .envelope (0, sustained (0.15f, 0.9f, 0.35f), 2, 3, 1);
         }},
        {"Rhythmic", "Sequenced Shards",
         [] (PresetBuilder& b)
         {
             // One held random value sets both the grain position and the filter, so each step
             // picks a place in the sample together with its brightness. The sample has a knock
             // every 5512 samples with pitches cycling through four, so different positions land
             // on different notes.
             b.sample (FactorySamples::woodTicks(), "Wood Ticks.wav")
                 .set (P::oscShape, 0.0f)
                 .set (P::oscLevel, 60.0f)
                 .set (P::numGrains, 16.0f)
                 .set (P::grainLength, 110.0f)
                 .set (P::granulatorLevel, 100.0f)
                 .set (P::shSync, 1.0f)
                 .set (P::shFreq, 0.5f)
                 .route (M::sampleAndHold, M::grainPosition, 0.6f)
                 .route (M::sampleAndHold, M::filter1Freq, 0.15f)
                 .set (P::filter1Type, 1.0f)
                 .set (P::filter1Freq, 3500.0f)
                 .set (P::filter1Res, 0.3f)
                 .envelope (0, sustained (0.05f, 0.9f, 0.3f), 2, 3, 1);
         }},
        //======================================================================== Expressive
        {"Expressive", "Pressure Bloom",
         [] (PresetBuilder& b)
         {
             // The phrase in phrasePeak raises the pressure to 120, so the output level is set
             // with the filter and grains nearly fully brought in, not for the quieter sound at
             // rest.
             b.sample (FactorySamples::vowelChoir(), "Vowel Choir.wav")
                 .set (P::oscShape, 1.0f)
                 .set (P::oscLevel, 100.0f)
                 .set (P::numGrains, 30.0f)
                 .set (P::grainLength, 220.0f)
                 .set (P::grainPositionRandom, 25.0f)
                 .set (P::granulatorLevel, 100.0f)
                 .set (P::filter1Type, 1.0f)
                 .set (P::filter1Freq, 2000.0f)
                 .set (P::filter1Res, 0.25f)
                 // Pressure opens the filter and brings in the grains; the slide bends per note.
                 .route (M::aftertouch, M::filter1Freq, 0.35f)
                 .route (M::aftertouch, M::grainLevel, 0.4f)
                 .route (M::aftertouch, M::grainTuneRandom, 0.1f)
                 .envelope (0, sustained (0.25f, 0.9f, 0.45f), 2, 3, 1);
         }},
        {"Expressive", "Timbre Scrub",
         [] (PresetBuilder& b)
         {
             // Slide and mod wheel both move the grain position, so a keyboard without per-note
             // slide can still scrub. The levelling phrase sends neither of them, so the peak is
             // measured with both at rest.
             b.sample (FactorySamples::metalDrone(), "Metal Drone.wav")
                 .set (P::oscLevel, 0.0f)
                 .set (P::numGrains, 40.0f)
                 .set (P::grainLength, 140.0f)
                 .set (P::granulatorLevel, 100.0f)
                 .set (P::filter1Type, 1.0f)
                 .set (P::filter1Freq, 1800.0f)
                 // The key's slide (CC 74) scrubs through the sample; velocity brightens.
                 .route (M::timbre, M::grainPosition, 0.5f)
                 .route (M::modWheel, M::grainPosition, 0.5f)
                 .route (M::velocity, M::filter1Freq, 0.2f)
                 .route (M::aftertouch, M::grainLength, -0.1f)
                 .envelope (0, sustained (0.2f, 0.9f, 0.4f), 2, 3, 1);
         }},
        {"Expressive", "Breath Flute",
         [] (PresetBuilder& b)
         {
             // The vibrato is a chain of two routings: the wheel raises the amplitude of flfo1,
             // and flfo1 bends the oscillator's fine tune. Removing either one takes the wheel's
             // control of the vibrato away.
             b.sample (FactorySamples::breath(), "Breath.wav")
                 .set (P::oscShape, 0.0f)
                 .set (P::oscLevel, 90.0f)
                 .set (P::noiseLevel, 10.0f)
                 .set (P::numGrains, 30.0f)
                 .set (P::grainLength, 160.0f)
                 .set (P::grainPositionRandom, 40.0f)
                 .set (P::granulatorLevel, 70.0f)
                 .set (P::filter1Type, 1.0f)
                 .set (P::filter1Freq, 3000.0f)
                 .set (P::lfo1Freq, 5.0f)
                 // Pressure breathes noise and grains in; the mod wheel adds vibrato.
                 .route (M::aftertouch, M::noiseLevel, 0.3f)
                 .route (M::aftertouch, M::grainLevel, 0.4f)
                 .route (M::modWheel, M::flfo1Amplitude, 1.0f)
                 .route (M::flfo1, M::oscillatorFineTune, 0.15f)
                 .route (M::velocity, M::filter1Freq, 0.15f)
                 .envelope (0, sustained (0.3f, 0.9f, 0.4f), 2, 3, 1);
         }},
    };
    // Returned by reference to the static list, so main walks through the recipes without copying
    // them.
    return specs;
}
} // namespace
