#include <gtest/gtest.h>

#include "support/SynthFixture.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

// Minutes of random playing: notes, MPE gestures, parameter values from their whole ranges and
// beyond, routings, envelope edits, presets and mode switches, in blocks of random sizes. The
// output must stay finite, bounded and free of denormals, and no block may hang: a watchdog ends the program
// when one takes too long, so a hang fails the run instead of stalling it.
//
// TESSAM_FUZZ_SECONDS sets the seconds of audio; the default is shorter in builds without
// optimisation (the sanitizer builds).
namespace
{
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr double defaultSeconds = 180.0;
constexpr double blockTimeLimit = 10.0;
#else
constexpr double defaultSeconds = 12.0;
constexpr double blockTimeLimit = 60.0;
#endif

// Far above anything the engine produces in use, far below anything runaway.
constexpr float outputBound = 1.0e4f;

double fuzzSeconds()
{
    if (const char* text = std::getenv ("TESSAM_FUZZ_SECONDS"))
        return juce::jmax (1.0, std::atof (text));
    return defaultSeconds;
}

class Watchdog
{
public:
    Watchdog()
        : thread ([this] { watch(); })
    {
    }

    ~Watchdog()
    {
        done = true;
        thread.join();
    }

    void blockStarted() { lastProgress = now(); }

private:
    static double now()
    {
        return std::chrono::duration<double> (std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    void watch()
    {
        while (!done)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (100));
            if (now() - lastProgress > blockTimeLimit)
            {
                std::fprintf (stderr, "SynthFuzz: a block took longer than %.0f s: the engine hangs\n", blockTimeLimit);
                std::fflush (stderr);
                std::_Exit (1);
            }
        }
    }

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

class Player
{
public:
    explicit Player (SynthFixture& fixture)
        : f (fixture)
    {
    }

    float value (Range range)
    {
        const int kind = random.nextInt (20);
        if (kind == 0)
            return range.low;
        if (kind == 1)
            return range.high;
        return range.low + random.nextFloat() * (range.high - range.low);
    }

    // Values nothing in the instrument should let through, but which must not break it.
    float wild()
    {
        const float values[] = {std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(),
                                1.0e30f,
                                -1.0e30f,
                                1.0e6f,
                                -1.0e6f,
                                std::numeric_limits<float>::denorm_min()};
        return values[random.nextInt ((int) std::size (values))];
    }

    void addMidi (juce::MidiBuffer& midi, int blockSize)
    {
        const int events = random.nextInt (6);
        for (int e = 0; e < events; ++e)
        {
            const int channel = 1 + random.nextInt (16);
            const int position = random.nextInt (blockSize);
            switch (random.nextInt (8))
            {
                case 0:
                case 1:
                    midi.addEvent (juce::MidiMessage::noteOn (channel,
                                                              lowNotes() ? random.nextInt (40) : random.nextInt (128),
                                                              (juce::uint8) (1 + random.nextInt (127))),
                                   position);
                    break;
                case 2:
                case 3:
                    midi.addEvent (juce::MidiMessage::noteOff (channel, random.nextInt (128)), position);
                    break;
                case 4:
                    midi.addEvent (juce::MidiMessage::pitchWheel (channel, random.nextInt (16384)), position);
                    break;
                case 5:
                    midi.addEvent (juce::MidiMessage::channelPressureChange (channel, random.nextInt (128)), position);
                    break;
                case 6:
                    midi.addEvent (
                        juce::MidiMessage::controllerEvent (channel, random.nextBool() ? 74 : 1, random.nextInt (128)),
                        position);
                    break;
                default:
                    midi.addEvent (juce::MidiMessage::controllerEvent (channel, random.nextBool() ? 64 : 123,
                                                                       random.nextInt (128)),
                                   position);
                    break;
            }
        }
    }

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
                f.setParameter (index, random.nextInt (40) == 0 ? wild() : value (parameterRanges[index]));
                break;
            }
            case 3:
            case 4:
            {
                const int source = random.nextInt (14), destination = random.nextInt (36);
                const float gain = random.nextInt (30) == 0 ? wild() : value ({-1.0f, 1.0f});
                forEachVoice ([&] (TessamSynthVoice& v) { v.getRouter().setConnection (source, destination, gain); });
                break;
            }
            case 5:
            {
                const int source = random.nextInt (14), destination = random.nextInt (36);
                forEachVoice ([&] (TessamSynthVoice& v) { v.getRouter().removeConnection (source, destination); });
                break;
            }
            case 6:
            {
                const int command = random.nextInt (7), argument = random.nextInt (12) - 2;
                forEachVoice ([&] (TessamSynthVoice& v) { v.envelopeCommand (nullptr, command, argument); });
                const int field = random.nextInt (4), index = random.nextInt (10) - 1;
                const float edit = random.nextInt (20) == 0 ? wild() : value ({-0.5f, 1.5f});
                forEachVoice ([&] (TessamSynthVoice& v) { v.breakpointChanged (nullptr, field, index, edit); });
                break;
            }
            case 7:
                synth.restoreFromXml (*randomPreset());
                break;
            case 8:
                synth.setUnison (random.nextBool());
                break;
            case 9:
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

    juce::Random random{20270101};

private:
    bool lowNotes() { return random.nextInt (3) == 0; }

    template <typename Action> void forEachVoice (Action&& action)
    {
        for (int i = 0; i < f.synth.getNumVoices(); ++i)
            action (*f.synth.getSynthVoice (i));
    }

    std::unique_ptr<juce::XmlElement> randomPreset()
    {
        auto root = std::make_unique<juce::XmlElement> ("TessamPresetFile");
        auto* matrix = root->createNewChildElement ("SignalMatrix");
        matrix->createNewChildElement ("Connection")->setAttribute ("Source", 0);
        matrix->getChildElement (0)->setAttribute ("Destination", 25);
        matrix->getChildElement (0)->setAttribute ("Gain", 1.0);
        for (int c = random.nextInt (20); --c >= 0;)
        {
            auto* connection = matrix->createNewChildElement ("Connection");
            connection->setAttribute ("Source", random.nextInt (16) - 1);
            connection->setAttribute ("Destination", random.nextInt (38) - 1);
            connection->setAttribute ("Gain", (double) (random.nextInt (10) == 0 ? wild() : value ({-1.0f, 1.0f})));
        }

        auto* envelope = root->createNewChildElement ("FEG" + juce::String (random.nextInt (5)));
        envelope->setAttribute ("LoopStart", random.nextInt (10) - 2);
        envelope->setAttribute ("LoopEnd", random.nextInt (10) - 2);
        for (int p = random.nextInt (8); --p >= 0;)
        {
            auto* point = envelope->createNewChildElement ("Breakpoint");
            point->setAttribute ("Level", (double) value ({-0.5f, 1.5f}));
            point->setAttribute ("Time", (double) value ({0.0f, random.nextBool() ? 0.05f : 1.0f}));
            point->setAttribute ("Curve", (double) value ({-1.5f, 1.5f}));
        }
        return root;
    }

    SynthFixture& f;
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
    Watchdog watchdog;

    double rendered = 0.0;
    int rateIndex = 0;
    float loudest = 0.0f;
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

        const int blockSize =
            player.random.nextInt (8) == 0 ? 1 + player.random.nextInt (16) : 1 + player.random.nextInt (2048);
        midi.clear();
        player.addMidi (midi, blockSize);
        if (player.random.nextInt (3) == 0)
            player.changeSomething();

        buffer.setSize (2, blockSize, false, false, true);
        buffer.clear();
        watchdog.blockStarted();
        f.synth.renderNextBlock (buffer, midi, 0, blockSize);

        for (int channel = 0; channel < 2; ++channel)
        {
            const float* data = buffer.getReadPointer (channel);
            for (int i = 0; i < blockSize; ++i)
            {
                ASSERT_TRUE (std::isfinite (data[i])) << "after " << rendered << " s, channel " << channel;
                ASSERT_LT (std::abs (data[i]), outputBound) << "after " << rendered << " s";
                ASSERT_NE (std::fpclassify (data[i]), FP_SUBNORMAL) << "after " << rendered << " s";
                loudest = juce::jmax (loudest, std::abs (data[i]));
            }
        }

        rendered += blockSize / rates[rateIndex];
    }

    EXPECT_GT (loudest, 0.0f) << "the fuzz never made a sound";
    std::printf ("rendered %.0f s of audio, loudest sample %g\n", rendered, (double) loudest);
}
