#include "core/processor/TessamParameters.h"
#include "core/settings/TessamGlobalSettings.h"
#include "engine/voice/TessamModulation.h"
#include "tests/support/ProcessorOnTemporaryFolder.h"
#include "tests/support/TestWavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// A host may render the same MIDI and automation in blocks of any size, split unevenly: a bounce
// must null against playback. Each performance is rendered by a fresh processor in several block
// patterns, with the automation applied at the same samples (a block starts at each change) and
// the transport reported per block, and compared with the render in single samples.
namespace
{
using Index = TessamParameters::Index;
using Mod = TessamModulation;

constexpr double sampleRate = 48000.0;
constexpr double bpm = 120.0;
constexpr float tolerance = 1.0e-5f;

struct Automation
{
    int time;
    int index;
    float normalisedValue;
};

struct Performance
{
    int length = 0;
    int transportStopsAt = 0; // the transport plays before this sample and stands still from it
    std::vector<std::pair<int, juce::MidiMessage>> midi;
    std::vector<Automation> automation;
    std::vector<std::pair<int, float>> plainValues;
    std::vector<std::pair<Mod::Destination, Mod::Source>> routes;

    void noteOn (int time, int channel, int note, int velocity = 100)
    {
        midi.emplace_back (time, juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocity));
    }
    void noteOff (int time, int channel, int note)
    {
        midi.emplace_back (time, juce::MidiMessage::noteOff (channel, note));
    }
    void bend (int time, int channel, int value)
    {
        midi.emplace_back (time, juce::MidiMessage::pitchWheel (channel, value));
    }
    void pressure (int time, int channel, int value)
    {
        midi.emplace_back (time, juce::MidiMessage::channelPressureChange (channel, value));
    }
    void timbre (int time, int channel, int value)
    {
        midi.emplace_back (time, juce::MidiMessage::controllerEvent (channel, 74, value));
    }
};

// Seconds of two partials, different per channel, long enough for every grain position.
void loadSample (ProcessorOnTemporaryFolder& p)
{
    TestWavFile wav;
    wav.numChannels = 2;
    wav.sampleRate = (juce::uint32) sampleRate;
    wav.numFrames = 24000;
    wav.signal = [] (int channel, int frame)
    {
        const double t = frame / sampleRate;
        return (float) (0.5 * std::sin (juce::MathConstants<double>::twoPi * (220.0 + 3.0 * channel) * t) +
                        0.3 * std::sin (juce::MathConstants<double>::twoPi * 331.0 * t));
    };
    ASSERT_TRUE (p->loadSampleFile (wav.writeTo (p.folder.getFile().getChildFile ("partials.wav"))));
}

// Block lengths taken in turn; a block also ends where automation changes or the transport stops.
juce::AudioBuffer<float> render (const Performance& performance, const std::vector<int>& blockPattern)
{
    ProcessorOnTemporaryFolder p (sampleRate);
    loadSample (p);
    p->setGlobalSetting (TessamGlobalSettings::mpeModeIndex, 1.0f);
    for (const auto& [index, value] : performance.plainValues)
        p.setPlain (index, value);
    for (const auto& [destination, source] : performance.routes)
        p->modRoutingAmountChanged (source, destination, 0.5f);

    juce::AudioBuffer<float> out (2, performance.length);
    juce::MidiBuffer midi;
    size_t nextMidi = 0, nextAutomation = 0, nextBlock = 0;

    for (int start = 0; start < performance.length;)
    {
        while (nextAutomation < performance.automation.size() && performance.automation[nextAutomation].time <= start)
        {
            const auto& change = performance.automation[nextAutomation++];
            p.automate (change.index, change.normalisedValue);
        }

        int length = std::min (blockPattern[nextBlock++ % blockPattern.size()], performance.length - start);
        if (nextAutomation < performance.automation.size())
            length = std::min (length, performance.automation[nextAutomation].time - start);
        if (start < performance.transportStopsAt)
            length = std::min (length, performance.transportStopsAt - start);

        midi.clear();
        for (; nextMidi < performance.midi.size() && performance.midi[nextMidi].first < start + length; ++nextMidi)
            midi.addEvent (performance.midi[nextMidi].second, performance.midi[nextMidi].first - start);

        p.playHead.set (bpm, start * bpm / (60.0 * sampleRate), start < performance.transportStopsAt);
        const auto& block = p.render (length, midi);
        for (int channel = 0; channel < 2; ++channel)
            out.copyFrom (channel, start, block, channel, 0, length);
        start += length;
    }

    return out;
}

struct Difference
{
    float largest = 0.0f;
    int firstBeyondTolerance = -1;
};

Difference differenceBetween (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    Difference d;
    for (int i = 0; i < a.getNumSamples(); ++i)
        for (int channel = 0; channel < 2; ++channel)
        {
            const float e = std::abs (a.getSample (channel, i) - b.getSample (channel, i));
            d.largest = std::max (d.largest, std::isnan (e) ? INFINITY : e);
            if (!(e <= tolerance) && d.firstBeyondTolerance < 0)
                d.firstBeyondTolerance = i;
        }
    return d;
}

void expectSameInEveryBlockPattern (const Performance& performance)
{
    const auto reference = render (performance, {1});
    ASSERT_GT (reference.getMagnitude (0, performance.length), 0.01f);

    const std::vector<std::vector<int>> patterns = {
        {37}, {256}, {512}, {1024}, {4096}, {1, 2, 3, 5, 31, 32, 33, 50, 97, 600, 2047, 7, 4096, 13},
    };
    for (const auto& pattern : patterns)
    {
        SCOPED_TRACE ("blocks of " + juce::String (pattern.front()) + (pattern.size() > 1 ? ", ..." : ""));
        const auto d = differenceBetween (reference, render (performance, pattern));
        EXPECT_LE (d.largest, tolerance) << "first beyond the tolerance at sample " << d.firstBeyondTolerance;
    }
}
} // namespace

// Four voices: chords that fill them, steal from them (twice within one steal fade) and reuse
// them after their release; per-note bends, pressure and timbre, a master-channel bend; synced
// modulation on a transport that plays, then stops; automation of voice levels, the filter, width
// and the output level. No random amounts: the voices share one generator and draw from it in
// turn, each for a whole block, so random grains of several voices depend on the block size.
TEST (ProcessorBlockSize, PolyphonicPerformanceRendersTheSameInAnyBlocks)
{
    Performance performance;
    performance.length = 40000;
    performance.transportStopsAt = 21000;
    performance.plainValues = {
        {Index::numVoices, 4.0f},        {Index::numGrains, 40.0f},  {Index::grainLength, 80.0f},
        {Index::oscToGranulator, 50.0f}, {Index::noiseLevel, 20.0f}, {Index::noiseColor, 0.4f},
        {Index::filter1Type, 1.0f},      {Index::filter1Res, 0.4f},  {Index::lfo1Sync, 1.0f},
        {Index::lfo1Retrigger, 1.0f},    {Index::feg2Sync, 1.0f},    {Index::filter2Type, 3.0f},
        {Index::filter2Freq, 120.0f},    {Index::shSync, 1.0f},      {Index::shFreq, 12.0f},
        {Index::shSource, 2.0f},
    };
    performance.routes = {
        {Mod::filter1Freq, Mod::flfo1},          {Mod::grainPosition, Mod::feg2},
        {Mod::oscillatorPulseWidth, Mod::flfo2}, {Mod::grainLevel, Mod::aftertouch},
        {Mod::filter1Res, Mod::timbre},          {Mod::oscillatorFineTune, Mod::sampleAndHold},
    };

    performance.noteOn (0, 2, 48);
    performance.noteOn (0, 3, 55, 70);
    performance.noteOn (17, 4, 64, 110);
    for (int i = 0; i < 12; ++i)
    {
        const int t = 1000 + 700 * i;
        performance.bend (t, 2, 8192 + 300 * i);
        performance.pressure (t + 50, 3, 10 * i);
        performance.timbre (t + 99, 4, 127 - 9 * i);
    }
    performance.noteOn (5003, 5, 67);
    performance.noteOn (7777, 6, 71); // steals
    performance.noteOn (7790, 7, 72); // steals again within the fade
    performance.noteOff (12000, 2, 48);
    performance.noteOff (12001, 3, 55);
    performance.bend (14500, 1, 6000); // master channel: every note
    performance.noteOn (19001, 8, 60);
    performance.noteOn (19002, 9, 63); // reuse the released voices
    performance.noteOff (22222, 5, 67);
    performance.noteOn (26000, 10, 79);
    performance.noteOff (26000, 6, 71);
    performance.noteOff (30000, 7, 72);
    performance.noteOn (30011, 11, 60); // the same note as a sounding one
    performance.noteOff (33000, 8, 60);
    performance.noteOff (33000, 9, 63);
    performance.noteOff (34000, 10, 79);
    performance.noteOff (34444, 11, 60);
    std::stable_sort (performance.midi.begin(), performance.midi.end(),
                      [] (const auto& a, const auto& b) { return a.first < b.first; });

    performance.automation = {
        {2500, Index::output, 0.85f}, {9000, Index::filter1Freq, 0.4f},     {15000, Index::oscLevel, 0.85f},
        {20000, Index::width, 0.9f},  {27000, Index::sourcePosition, 0.5f}, {31000, Index::output, 0.95f},
    };

    expectSameInEveryBlockPattern (performance);
}

// One voice draws alone from the instance's random generators, so its grains, its
// sample-and-hold and its per-note random value come out the same whatever the blocks: legato
// notes steal the voice, each after the fade, and one ends in a release that frees it. The
// transport stands still; the sample-and-hold follows its position, with periods that begin
// exactly on the control ticks of the last note.
TEST (ProcessorBlockSize, RandomisedGrainsOfOneVoiceRenderTheSameInAnyBlocks)
{
    Performance performance;
    performance.length = 30000;
    performance.plainValues = {
        {Index::numVoices, 1.0f},
        {Index::numGrains, 60.0f},
        {Index::grainLength, 40.0f},
        {Index::grainRateRandom, 80.0f},
        {Index::grainPositionRandom, 50.0f},
        {Index::grainTuneRandom, 600.0f},
        {Index::grainLengthRandom, 70.0f},
        {Index::grainLevelRandom, 60.0f},
        {Index::grainDirection, 4.0f},
        {Index::shSync, 1.0f},
        {Index::shFreq, 14.0f},
        {Index::filter1Type, 1.0f},
    };
    performance.routes = {{Mod::filter1Freq, Mod::sampleAndHold}, {Mod::grainFineTune, Mod::noteRandom}};

    performance.noteOn (0, 2, 50);
    performance.noteOn (4000, 3, 57);
    performance.bend (6000, 3, 9000);
    performance.noteOn (9001, 4, 62);
    performance.noteOff (9500, 2, 50);
    performance.noteOff (9600, 3, 57);
    performance.noteOff (13000, 4, 62);
    performance.noteOn (21984, 5, 45); // the freed voice; its control ticks fall on the beat at 24000
    performance.noteOff (27000, 5, 45);

    performance.automation = {{12000, Index::grainPositionRandom, 0.9f}};

    expectSameInEveryBlockPattern (performance);
}
