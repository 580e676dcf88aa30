/*
 * Drives a whole synth with random input and checks each sample it renders. The one test owns the
 * fixture, a Player that queues MIDI and changes settings, and a Watchdog that times the loop from
 * its own thread. Each pass picks a block size, adds events, sometimes alters one setting, stamps
 * the watchdog, renders and then inspects both channels. Player and test loop draw from one
 * generator with a fixed seed, so adding or moving a draw changes everything that follows it.
 */
#include <gtest/gtest.h>

#include "support/SynthFixture.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

// Minutes of random playing: notes, MPE gestures, parameter values over their whole ranges,
// routings, envelope edits, presets and mode switches, in blocks of random sizes, now and then
// with a non-finite value where a control could deliver one. The output must stay finite,
// bounded and free of denormals, and no block may hang: a watchdog ends the program when one
// takes too long, so that a hang fails the run instead of stalling it.
//
// TESSAM_FUZZ_SECONDS sets the seconds of audio; the default is shorter in builds without
// optimisation (the sanitizer builds).
namespace
{
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr double defaultSeconds = 240.0;
// Wall-clock seconds between two block stamps, unlike defaultSeconds, which counts rendered audio.
constexpr double blockTimeLimit = 10.0;
#else
constexpr double defaultSeconds = 12.0;
constexpr double blockTimeLimit = 60.0;
#endif

// Every setting at its extreme at once (a hundred grains at full level with every route
// pushing the same way, fifteen voices) stays well below this; runaway feedback does not.
constexpr float outputBound = 1.0e4f;

// Text that is not a number makes atof return 0, which the lower limit raises to 1, so "abc" and
// "0.2" both give one second.
double fuzzSeconds()
{
    if (const char* text = std::getenv ("TESSAM_FUZZ_SECONDS"))
        return juce::jmax (1.0, std::atof (text));
    return defaultSeconds;
}

// Two atomics link the threads: the test thread stores the time of its latest stamp, and the
// watching thread compares that with the clock until told to stop.
class Watchdog
{
public:
    Watchdog()
        : thread ([this] { watch(); })
    {
    }

    ~Watchdog()
    {
        // The flag has to be set before the join, or watch() would loop on and the join would not
        // return. Ending can take about 100 ms, the length of one sleep.
        done = true;
        thread.join();
    }

    void blockStarted() { lastProgress = now(); }

private:
    static double now()
    {
        // The steady clock does not jump when the system time is adjusted, so such a change cannot
        // look like a hang.
        return std::chrono::duration<double> (std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    void watch()
    {
        while (!done)
        {
            // Polling at this pace means a hang is reported roughly 0.1 s after the limit at the
            // latest, while the thread costs almost nothing.
            std::this_thread::sleep_for (std::chrono::milliseconds (100));
            if (now() - lastProgress > blockTimeLimit)
            {
                std::fprintf (stderr, "SynthFuzz: a block took longer than %.0f s: the engine hangs\n", blockTimeLimit);
                std::fflush (stderr);
                // _Exit runs no destructors or exit handlers, which could wait for the stuck test
                // thread. It need not flush streams either, hence the explicit flush before it.
                std::_Exit (1);
            }
        }
    }

    // Members are initialised in this order, so the thread must stay last: it reads both atomics
    // as soon as it starts. Beginning at now() instead of zero gives the first block its full time
    // limit.
    std::atomic<double> lastProgress{now()};
    std::atomic<bool> done{false};
    std::thread thread;
};

struct Range
{
    float low, high;
};

// The processed range of every voice parameter.
const Range parameterRanges[60] = {
    {-24, 24}, {-100, 100}, {0, 1},      {0, 1},    {5, 95}, {0, 1}, {1, 100},    {0, 1}, {-2400, 2400}, {-100, 100},
    {1, 1000}, {0, 1},      {0, 1},      {0, 1200}, {0, 1},  {0, 1}, {0, 1},      {0, 1}, {0, 1},        {0, 9},
    {0, 4},    {0.1f, 10},  {0, 1},      {0, 1},    {0, 1},  {0, 1}, {0.1f, 10},  {0, 1}, {0, 1},        {0, 1},
    {0, 1},    {0.1f, 10},  {0, 1},      {0, 6},    {0, 1},  {0, 1}, {0, 1},      {0, 1}, {0, 1},        {0, 1},
    {0, 1},    {0, 1},      {20, 18000}, {0, 1},    {0, 4},  {0, 1}, {20, 18000}, {0, 1}, {0, 4},        {0, 1},
    {0, 1},    {0, 2},      {0, 2},      {0, 2},    {0, 2},  {0, 1}, {0, 1},      {0, 1}, {0, 1},        {0, 1},
};

// Holds only a reference to the fixture, which must outlive it. The remembered envelope selection
// follows the commands sent by editEnvelope().
class Player
{
public:
    explicit Player (SynthFixture& fixture)
        : f (fixture)
    {
    }

    // Adds 0 to 5 events at positions 0 to blockSize - 1. The block size must be at least 1,
    // because nextInt needs a positive bound.
    void addMidi (juce::MidiBuffer& midi, int blockSize)
    {
        for (int e = random.nextInt (6); --e >= 0;)
        {
            const int channel = 1 + random.nextInt (16);
            // Positions are drawn in no order; the MidiBuffer sorts events by position as they are
            // added.
            const int position = random.nextInt (blockSize);
            const int value = random.nextInt (128);

            switch (random.nextInt (8))
            {
                case 0:
                case 1:
                {
                    // One draw in three is confined to notes 0..39, so these make up about 54 % of
                    // the notes (1/3 + 2/3 * 40/128) instead of 31 %.
                    const int note = random.nextInt (3) == 0 ? random.nextInt (40) : random.nextInt (128);
                    // A note-on with velocity 0 means note-off in MIDI, so the velocity is kept at
                    // 1 or more.
                    midi.addEvent (juce::MidiMessage::noteOn (channel, note, (juce::uint8) juce::jmax (1, value)),
                                   position);
                    break;
                }
                case 2:
                case 3:
                    // The note number is drawn without regard to what is sounding, so releases of
                    // notes that were never started occur too.
                    midi.addEvent (juce::MidiMessage::noteOff (channel, value), position);
                    break;
                case 4:
                    midi.addEvent (juce::MidiMessage::pitchWheel (channel, random.nextInt (16384)), position);
                    break;
                case 5:
                    midi.addEvent (juce::MidiMessage::channelPressureChange (channel, value), position);
                    break;
                case 6:
                    midi.addEvent (juce::MidiMessage::controllerEvent (channel, random.nextBool() ? 74 : 1, value),
                                   position);
                    break;
                default:
                    midi.addEvent (juce::MidiMessage::controllerEvent (channel, random.nextBool() ? 64 : 123, value),
                                   position);
                    break;
            }
        }
    }

    // Makes one change between blocks, weighted by the number of case labels: 3 in 12 for a
    // parameter, 2 in 12 for setting a connection, 1 in 12 for each remaining kind.
    void changeSomething()
    {
        auto& synth = f.synth;

        switch (random.nextInt (12))
        {
            case 0:
            case 1:
            case 2:
            {
                const int index = random.nextInt (60);
                f.setParameter (index, random.nextInt (40) == 0 ? nonFinite() : value (parameterRanges[index]));
                break;
            }
            case 3:
            case 4:
            {
                const int source = random.nextInt (14), destination = random.nextInt (36);
                const float gain = random.nextInt (30) == 0 ? nonFinite() : value ({-1, 1});
                // Every voice receives the same connection, so the routing does not depend on
                // which voice a note lands on.
                forEachVoice ([&] (TessamSynthVoice& v) { v.getRouter().setConnection (source, destination, gain); });
                break;
            }
            case 5:
            {
                // The pair is not checked against existing connections, so removing one that was
                // never made is exercised as well.
                const int source = random.nextInt (14), destination = random.nextInt (36);
                forEachVoice ([&] (TessamSynthVoice& v) { v.getRouter().removeConnection (source, destination); });
                break;
            }
            case 6:
                editEnvelope();
                break;
            case 7:
                // The temporary preset lives until the end of this statement, long enough for the
                // call but no longer.
                synth.restoreFromXml (*randomPreset());
                break;
            case 8:
                synth.setUnison (random.nextBool());
                break;
            case 9:
                // Voices are told to stop, without a tail, before the count changes to 1..15, so a
                // lower count is not set while notes still play above it.
                synth.turnOffAllVoices (false);
                synth.setActiveVoiceCount (1 + random.nextInt (15));
                break;
            case 10:
                synth.setMpeMode (random.nextBool());
                break;
            default:
                synth.setVoiceStealingEnabled (random.nextInt (4) != 0);
                break;
        }
    }

    // Public because the test loop draws its rate changes and block sizes from it as well.
    juce::Random random{20270101};

private:
    // Returns each exact end one time in twenty, since nextFloat() stays below 1 and would hardly
    // ever hit an end by itself. Otherwise it interpolates: for {-24, 24} a draw of 0.75 gives -24
    // + 0.75 * 48 = 12.
    float value (Range range)
    {
        const int kind = random.nextInt (20);
        if (kind == 0)
            return range.low;
        if (kind == 1)
            return range.high;
        return range.low + random.nextFloat() * (range.high - range.low);
    }

    float nonFinite()
    {
        const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity()};
        return values[random.nextInt ((int) std::size (values))];
    }

    // What a corrupt preset may hold.
    float wild()
    {
        // 1.0e30 is finite as a float, but its square is beyond the float maximum of about 3.4e38,
        // so it can pass a finiteness check and still overflow later.
        const float values[] = {nonFinite(), 1.0e30f, -1.0e30f,
                                1.0e6f,      -1.0e6f, std::numeric_limits<float>::denorm_min()};
        return values[random.nextInt ((int) std::size (values))];
    }

    // Visits each voice the synth owns, also those beyond the active count, so that a later rise
    // in the count brings in voices with the same settings.
    template <typename Action> void forEachVoice (Action&& action)
    {
        for (int i = 0; i < f.synth.getNumVoices(); ++i)
            action (*f.synth.getSynthVoice (i));
    }

    // The edits the envelope editor can send: points and loop markers inside the list, levels
    // and times in 0..1, curves in -1..1, modes 0..2, selections 0..4.
    void editEnvelope()
    {
        // Selection 4 has no envelope to ask, so its count is 0. Voice 0 can answer for the rest
        // because the edits go to all voices alike.
        const int count = selected < 4 ? f.synth.getSynthVoice (0)->getEnvelope (selected).getNumBreakpoints() : 0;
        // The lower limit of 1 keeps nextInt's bound positive when the count is 0; the index is
        // then 0.
        const auto anyPoint = [&] { return random.nextInt (juce::jmax (1, count)); };
        const int command = random.nextInt (6);
        int argument = 0;

        switch (command)
        {
            case 0:
                argument = selected = random.nextInt (5);
                break;
            case 1:
                // Leaves out the last point where there are two or more: a count of 5 gives 0..3.
                argument = random.nextInt (juce::jmax (1, count - 1));
                break;
            case 2:
                // Only inner points qualify here: a count of 5 gives 1..3. With two points or
                // fewer there are none, and the method returns without sending a command or a
                // point edit.
                if (count <= 2)
                    return;
                argument = 1 + random.nextInt (count - 2);
                break;
            case 5:
                argument = random.nextInt (3);
                break;
            default:
                argument = anyPoint();
                break;
        }
        forEachVoice ([&] (TessamSynthVoice& v) { v.envelopeCommand (nullptr, command, argument); });

        const int field = random.nextInt (3), index = anyPoint();
        // Field 2 takes the signed range and the other two 0..1, with a non-finite value one time
        // in twenty.
        const float edit = random.nextInt (20) == 0 ? nonFinite() : value (field == 2 ? Range{-1, 1} : Range{0, 1});
        forEachVoice ([&] (TessamSynthVoice& v) { v.breakpointChanged (nullptr, field, index, edit); });
    }

    // Builds the preset in memory. The root owns the child elements, so the raw pointers used here
    // stay valid while it lives, and the caller receives the whole tree.
    std::unique_ptr<juce::XmlElement> randomPreset()
    {
        auto root = std::make_unique<juce::XmlElement> ("TessamPresetFile");
        auto* matrix = root->createNewChildElement ("SignalMatrix");
        const auto connect = [matrix] (int source, int destination, double gain)
        {
            auto* connection = matrix->createNewChildElement ("Connection");
            connection->setAttribute ("Source", source);
            connection->setAttribute ("Destination", destination);
            connection->setAttribute ("Gain", gain);
        };

        connect (0, 25, 1.0);
        // Sources run from -1 to 14 and destinations from -1 to 36, one step past each end of the
        // 0..13 and 0..35 used for live edits. The same pair may come up more than once.
        for (int c = random.nextInt (20); --c >= 0;)
            connect (random.nextInt (16) - 1, random.nextInt (38) - 1,
                     (double) (random.nextInt (10) == 0 ? wild() : value ({-1, 1})));

        auto* envelope = root->createNewChildElement ("FEG" + juce::String (random.nextInt (5)));
        // Start and end are drawn separately from -2..7, so a loop may be reversed, negative or
        // beyond the 0 to 7 points that follow.
        envelope->setAttribute ("LoopStart", random.nextInt (10) - 2);
        envelope->setAttribute ("LoopEnd", random.nextInt (10) - 2);
        for (int p = random.nextInt (8); --p >= 0;)
        {
            auto* point = envelope->createNewChildElement ("Breakpoint");
            point->setAttribute ("Level", (double) (random.nextInt (20) == 0 ? wild() : value ({-0.5f, 1.5f})));
            // About half the points are held to times of at most 0.05, so that very short segments
            // are common.
            point->setAttribute ("Time", (double) value ({0, random.nextBool() ? 0.05f : 1.0f}));
            point->setAttribute ("Curve", (double) value ({-1.5f, 1.5f}));
        }
        return root;
    }

    SynthFixture& f;
    // Has to follow each selection command, since the voices are not asked which envelope is
    // selected.
    int selected = 4;
};
} // namespace

TEST (SynthFuzz, RandomPlayingStaysFiniteBoundedAndNeverHangs)
{
    const double rates[] = {48000.0, 44100.0, 22050.0, 96000.0, 192000.0};
    const double seconds = fuzzSeconds();

    SynthFixture f (rates[0]);
    f.loadSample (3.0);
    f.setParameter (6, 100.0f); // start busy: many grains
    Player player (f);
    // Declared last so that it is destroyed first, and started after the first sample is loaded.
    // Later reloads and the sample checks do count towards the limit, as they fall between two
    // stamps.
    Watchdog watchdog;

    double rendered = 0.0;
    int rateIndex = 0;
    float loudest = 0.0f;
    // 2048 is the largest block drawn below, so the resizing in the loop can reuse this memory.
    juce::AudioBuffer<float> buffer (2, 2048);
    juce::MidiBuffer midi;

    while (rendered < seconds)
    {
        // A rate change stops every note; a new sample follows it, as when the processor reloads.
        if (player.random.nextInt (4000) == 0)
        {
            rateIndex = (rateIndex + 1) % (int) std::size (rates);
            f.synth.setCurrentPlaybackSampleRate (rates[rateIndex]);
            f.synth.setSampleBuffer (nullptr);
            f.loadSample (player.random.nextBool() ? 0.01 : 2.0);
        }

        // One block in eight has 1 to 16 samples, a size that a uniform draw from 1..2048 would
        // seldom give.
        const int blockSize =
            player.random.nextInt (8) == 0 ? 1 + player.random.nextInt (16) : 1 + player.random.nextInt (2048);
        midi.clear();
        player.addMidi (midi, blockSize);
        if (player.random.nextInt (3) == 0)
            player.changeSomething();

        // The last argument keeps the existing allocation. The contents are unspecified after
        // resizing, so the buffer is cleared before the synth renders into it.
        buffer.setSize (2, blockSize, false, false, true);
        buffer.clear();
        watchdog.blockStarted();
        f.synth.renderNextBlock (buffer, midi, 0, blockSize);

        for (int channel = 0; channel < 2; ++channel)
        {
            const float* data = buffer.getReadPointer (channel);
            for (int i = 0; i < blockSize; ++i)
            {
                // An ASSERT leaves the test at the first bad sample, so a broken run does not
                // print a message for each sample after it.
                ASSERT_TRUE (std::isfinite (data[i])) << "after " << rendered << " s, channel " << channel;
                ASSERT_LT (std::abs (data[i]), outputBound) << "after " << rendered << " s";
                // Exact zero is classed as FP_ZERO, so silence passes; only non-zero values below
                // about 1.18e-38 fail.
                ASSERT_NE (std::fpclassify (data[i]), FP_SUBNORMAL) << "after " << rendered << " s";
                loudest = juce::jmax (loudest, std::abs (data[i]));
            }
        }

        // Time advances by audio, not by the clock: 480 samples add 0.01 s at 48000 Hz but 0.0025
        // s at 192000 Hz, so high rates need more blocks per second.
        rendered += blockSize / rates[rateIndex];
    }

    // Pure silence would satisfy every check in the loop, so this shows that the run tested
    // something.
    EXPECT_GT (loudest, 0.0f) << "the fuzz never made a sound";
    std::printf ("rendered %.0f s of audio, loudest sample %g\n", rendered, (double) loudest);
}
