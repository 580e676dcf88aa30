/*
 * Runs one voice under load from three threads and checks that what it renders stays finite. Two
 * helper threads loop over the voice's setters until a shared atomic flag falls, while the test's
 * own thread restarts notes and renders 2000 blocks. The flag has to fall before the joins, or the
 * helpers would never end.
 */
#include "GrainOnlyVoice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

// The audio thread renders and starts notes while another thread moves every voice parameter
// and the message thread edits routes, presets, settings and envelopes, as a host may do.
TEST (TessamSynthVoiceThreads, RenderingWhileParametersRoutesAndEnvelopesChange)
{
    GrainOnlyFixture fixture;
    auto& voice = fixture.voice;
    std::atomic<bool> rendering{true};

    std::thread parameters (
        [&]
        {
            // Even rounds write the default values and odd rounds half of them, so each pass moves
            // every value that is not zero.
            for (int round = 0; rendering.load(); ++round)
                for (int index = 0; index < VoiceFixture::numVoiceParameters; ++index)
                    voice.setVoiceParameter (index, VoiceFixture::defaultProcessedValue (index) *
                                                        (round % 2 == 0 ? 1.0f : 0.5f));
        });

    std::thread message (
        [&]
        {
            juce::XmlElement preset ("SignalMatrix");
            auto* connection = preset.createNewChildElement ("Connection");
            connection->setAttribute ("Source", TessamModulation::feg1);
            connection->setAttribute ("Destination", TessamModulation::outputLevel);
            connection->setAttribute ("Gain", 1.0);

            TessamVoiceSettings settings;
            for (int round = 0; rendering.load(); ++round)
            {
                auto& router = voice.getRouter();
                router.setConnection (TessamModulation::velocity, TessamModulation::filter1Freq, 0.1f);
                router.setConnection (TessamModulation::feg2, TessamModulation::outputLevel, 0.5f);
                router.removeConnection (TessamModulation::velocity, TessamModulation::filter1Freq);
                router.restoreFromXml (preset);

                // The rounds repeat with periods of 2, 3 and, for the first envelope's command, 4,
                // so the same combination returns after 12 rounds.
                settings.pitchbendOverride = round % 2 == 0;
                settings.atSmoothing = round % 3 == 0;
                settings.atAttack = 0.01f;
                for (int index = 1; index <= 5; ++index)
                    voice.applyGlobalSetting (settings, index);

                voice.envelopeCommand (nullptr, 0, round % 4);
                voice.envelopeCommand (nullptr, 1, 1);
                voice.breakpointChanged (nullptr, 0, 2, 0.25f);
                voice.envelopeCommand (nullptr, 2, 2);
            }
        });

    juce::AudioBuffer<float> buffer (2, 256);
    // The result is gathered in a flag and checked after the joins. A fatal assertion inside the
    // loop would return while the threads are still joinable, which ends the whole program.
    bool finite = true;
    for (int block = 0; block < 2000 && finite; ++block)
    {
        // A new note starts every 50 blocks: 48 at block 0, 50 at block 50, 52 at block 100.
        if (block % 50 == 0)
            fixture.play (48 + block % 24);
        buffer.clear();
        // An inactive voice is skipped, and the cleared buffer then counts as finite.
        if (voice.isActive())
            voice.renderNextBlock (buffer, 0, 256);
        for (int n = 0; n < 256; ++n)
            finite = finite && std::isfinite (buffer.getSample (0, n));
    }

    rendering = false;
    parameters.join();
    message.join();
    EXPECT_TRUE (finite);
}
