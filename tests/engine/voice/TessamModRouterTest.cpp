/*
 * Exercises the modulation matrix through its public calls: connections are set, removed, saved
 * and restored, and the resulting list is read back. For pitch bend there are two amounts to tell
 * apart. matrixGain reads the gain the matrix evaluates, while getConnectionAmount reports the
 * user's own amount, and an active override makes the two differ. Most tests take the router from
 * a fixture's voice, because the override is switched through the voice's global settings; the
 * last one needs just a bare router.
 */
#include "support/VoiceFixture.h"

#include "engine/voice/TessamModulation.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
using Mod = TessamModulation;

// The gain the matrix evaluates for a pair, or nothing when it holds no record of it.
std::optional<float> matrixGain (const TessamModRouter& router, int source, int destination)
{
    // Walks the list by index and returns the first matching record. An empty optional means no
    // record at all, which is a different result from a record whose gain is 0, and the override
    // tests depend on that difference.
    for (int i = 0; i < router.getNumConnections(); ++i)
    {
        const auto* c = router.getConnection (i);
        if (c != nullptr && c->source == source && c->destination == destination)
            return c->gain.load();
    }
    return std::nullopt;
}

// Each call hands over the whole settings object plus the index of the setting to apply, so two
// calls are needed. The amount goes first, so the range is already in place when the override is
// switched.
void setOverride (TessamSynthVoice& voice, bool active, int semitones)
{
    TessamVoiceSettings settings;
    settings.pitchbendOverride = active;
    settings.pitchbendOverrideAmount = semitones;
    voice.applyGlobalSetting (settings, TessamVoiceSettings::pitchbendOverrideAmountIndex);
    voice.applyGlobalSetting (settings, TessamVoiceSettings::pitchbendOverrideIndex);
}
} // namespace

// BEND runs from -1 to 1 and a tune input of 0.1 is one octave, so the default gain of 0.2 bends
// by two octaves, or 24 semitones. NOTE is already scaled to 0.1 per octave and therefore has gain
// 1.
TEST (TessamModRouter, FreshVoiceHasTheFiveDefaultConnectionsInOrder)
{
    VoiceFixture fixture;
    auto& router = fixture.voice.getRouter();

    struct Expected
    {
        int source, destination;
        float gain;
    };
    const Expected expected[] = {{Mod::note, Mod::oscillatorTune, 1.0f},
                                 {Mod::note, Mod::grainTune, 1.0f},
                                 {Mod::bend, Mod::oscillatorTune, 0.2f},
                                 {Mod::bend, Mod::grainTune, 0.2f},
                                 {Mod::feg1, Mod::outputLevel, 1.0f}};

    // Asserted rather than expected, since the loop below indexes the list up to 4.
    ASSERT_EQ (router.getNumConnections(), 5);
    for (int i = 0; i < 5; ++i)
    {
        const auto* c = router.getConnection (i);
        ASSERT_NE (c, nullptr);
        EXPECT_EQ (c->source, expected[i].source);
        EXPECT_EQ (c->destination, expected[i].destination);
        EXPECT_FLOAT_EQ (c->gain.load(), expected[i].gain);
    }

    // A pair without a connection reports the amount 0, so this call alone cannot tell a missing
    // route from one with gain 0.
    EXPECT_FLOAT_EQ (router.getConnectionAmount (Mod::bend, Mod::oscillatorTune), 0.2f);
    EXPECT_EQ (router.getConnectionAmount (Mod::bend, Mod::filter1Freq), 0.0f);
    EXPECT_EQ (router.getNumSources(), Mod::numSources);
    EXPECT_EQ (router.getNumDestinations(), Mod::numDestinations);
}

// With 12 semitones the matrix gain becomes 0.2 x 12 / 24 = 0.1, whatever the user sets. The
// user's 0.05 is kept beside it for display, for saving and for the moment the override ends.
TEST (TessamModRouter, OverrideReplacesBendAmountsWhileReportingTheUserAmount)
{
    VoiceFixture fixture;
    auto& router = fixture.voice.getRouter();
    setOverride (fixture.voice, true, 12);

    router.setConnection (Mod::bend, Mod::oscillatorTune, 0.05f);
    EXPECT_FLOAT_EQ (*matrixGain (router, Mod::bend, Mod::oscillatorTune), 0.1f);
    EXPECT_FLOAT_EQ (router.getConnectionAmount (Mod::bend, Mod::oscillatorTune), 0.05f);

    // Saving during an override must write the user's amount. If 0.1 were written, reloading the
    // preset would turn the override's value into the user's own.
    const auto xml = router.createXml();
    const juce::XmlElement* written = nullptr;
    for (auto* c : xml->getChildIterator())
        if (c->getIntAttribute ("Source") == Mod::bend && c->getIntAttribute ("Destination") == Mod::oscillatorTune)
            written = c;
    ASSERT_NE (written, nullptr);
    // The stored gain is a float, so the expected value is the float 0.05 widened to double; the
    // double literal 0.05 differs from it by more than this comparison allows.
    EXPECT_DOUBLE_EQ (written->getDoubleAttribute ("Gain"), (double) 0.05f);

    setOverride (fixture.voice, false, 12);
    EXPECT_FLOAT_EQ (*matrixGain (router, Mod::bend, Mod::oscillatorTune), 0.05f);
}

// Zero is handled differently on two paths. Applying the override leaves a user amount of 0 at
// gain 0, but setting a bend connection while the override is active gives it the override's gain
// even when the amount set is 0.
TEST (TessamModRouter, OverrideKeepsZeroUserAmountsButReplacesANewZeroConnection)
{
    VoiceFixture fixture;
    auto& router = fixture.voice.getRouter();
    setOverride (fixture.voice, true, 24);

    // Filter 1 has no bend route: applying the override creates it with the user amount 0.
    EXPECT_EQ (*matrixGain (router, Mod::bend, Mod::filter1Freq), 0.0f);
    EXPECT_FLOAT_EQ (*matrixGain (router, Mod::bend, Mod::grainTune), 0.2f);

    router.setConnection (Mod::bend, Mod::filter1Freq, 0.0f);
    EXPECT_FLOAT_EQ (*matrixGain (router, Mod::bend, Mod::filter1Freq), 0.2f);
    EXPECT_EQ (router.getConnectionAmount (Mod::bend, Mod::filter1Freq), 0.0f);
}

// Removal takes the record out of the matrix but leaves the user's amount stored. As that amount
// is not 0, the route returns with a working gain, unlike filter 1's route in the test above.
TEST (TessamModRouter, RemovedBendRouteIsRememberedAndComesBackWithTheOverride)
{
    VoiceFixture fixture;
    auto& router = fixture.voice.getRouter();

    router.removeConnection (Mod::bend, Mod::oscillatorTune);
    EXPECT_FALSE (matrixGain (router, Mod::bend, Mod::oscillatorTune).has_value());
    EXPECT_FLOAT_EQ (router.getConnectionAmount (Mod::bend, Mod::oscillatorTune), 0.2f);

    router.applyPitchBendOverride();
    EXPECT_FLOAT_EQ (*matrixGain (router, Mod::bend, Mod::oscillatorTune), 0.2f);
}

// A preset restore must not carry the previous preset's bend amounts into later overrides.
TEST (TessamModRouter, DeletingAllConnectionsForgetsTheUserBendAmounts)
{
    const auto clearAll = [] (TessamModRouter& router) { router.deleteAllConnections(); };
    const auto restoreEmpty = [] (TessamModRouter& router)
    { router.restoreFromXml (juce::XmlElement ("SignalMatrix")); };

    // The first element fixes the list's type as std::function; the braces round the second let
    // its lambda convert to that type.
    for (const auto& clear : {std::function<void (TessamModRouter&)> (clearAll), {restoreEmpty}})
    {
        VoiceFixture fixture;
        auto& router = fixture.voice.getRouter();
        // Adds an amount that is not a default, so the checks cover both a default bend amount and
        // one set later.
        router.setConnection (Mod::bend, Mod::filter2Freq, 0.7f);

        clear (router);
        EXPECT_EQ (router.getNumConnections(), 0);
        EXPECT_EQ (router.getConnectionAmount (Mod::bend, Mod::oscillatorTune), 0.0f);
        EXPECT_EQ (router.getConnectionAmount (Mod::bend, Mod::filter2Freq), 0.0f);

        // The override creates all four bend routes again. With the user amounts forgotten they
        // come back at 0; a remembered amount would bring its route back at 0.2.
        setOverride (fixture.voice, true, 24);
        for (int destination : {Mod::oscillatorTune, Mod::grainTune, Mod::filter1Freq, Mod::filter2Freq})
            EXPECT_EQ (*matrixGain (router, Mod::bend, destination), 0.0f) << destination;
    }
}

// The override is already active when the matrix is restored. The 0.3 from the XML must land in
// the user amount, while the matrix evaluates 0.1 for 12 semitones.
TEST (TessamModRouter, RestoreKeepsTheRestoredBendAmountsAsUserAmounts)
{
    VoiceFixture fixture;
    auto& router = fixture.voice.getRouter();
    setOverride (fixture.voice, true, 12);

    juce::XmlElement matrix ("SignalMatrix");
    auto* connection = matrix.createNewChildElement ("Connection");
    connection->setAttribute ("Source", Mod::bend);
    connection->setAttribute ("Destination", Mod::filter2Freq);
    connection->setAttribute ("Gain", 0.3);
    router.restoreFromXml (matrix);

    EXPECT_FLOAT_EQ (router.getConnectionAmount (Mod::bend, Mod::filter2Freq), 0.3f);
    EXPECT_FLOAT_EQ (*matrixGain (router, Mod::bend, Mod::filter2Freq), 0.1f);
}

// The answer depends on whether a route exists, not on its strength. Envelope indices count from
// 0, so index 3 stands for FEG 4. It has to be kept up to date by setting, removing and restoring
// alike.
TEST (TessamModRouter, OutputLevelEnvelopesFollowTheConnectionList)
{
    VoiceFixture fixture;
    auto& router = fixture.voice.getRouter();
    EXPECT_TRUE (router.envelopeDrivesOutputLevel (0));
    EXPECT_FALSE (router.envelopeDrivesOutputLevel (3));

    router.setConnection (Mod::feg4, Mod::outputLevel, 0.0f); // whatever its gain
    router.removeConnection (Mod::feg1, Mod::outputLevel);
    EXPECT_FALSE (router.envelopeDrivesOutputLevel (0));
    EXPECT_TRUE (router.envelopeDrivesOutputLevel (3));

    // A restore replaces the list: FEG 2 comes in and the FEG 4 route added above is gone.
    juce::XmlElement matrix ("SignalMatrix");
    auto* connection = matrix.createNewChildElement ("Connection");
    connection->setAttribute ("Source", Mod::feg2);
    connection->setAttribute ("Destination", Mod::outputLevel);
    connection->setAttribute ("Gain", 1.0);
    router.restoreFromXml (matrix);
    EXPECT_TRUE (router.envelopeDrivesOutputLevel (1));
    EXPECT_FALSE (router.envelopeDrivesOutputLevel (3));

    router.setConnection (Mod::flfo1, Mod::outputLevel, 1.0f);
    // An LFO on the output level does not count as an envelope, and indices outside 0 to 3 answer
    // false. Index 1 is left out because FEG 2 still drives the level.
    for (int envelope : {0, 2, 3, -1, 4})
        EXPECT_FALSE (router.envelopeDrivesOutputLevel (envelope)) << envelope;
}

// The gain is linear in the range, 0.2 x semitones / 24: 48 semitones give 0.4 and 0 gives 0, so a
// zero range removes the bend.
TEST (TessamModRouter, OverrideRangeScalesTwentyFourSemitonesToTheDefaultGain)
{
    TessamModRouter router;
    for (const auto& [semitones, gain] : {std::pair{24, 0.2f}, {12, 0.1f}, {48, 0.4f}, {0, 0.0f}})
    {
        router.setPitchBendOverrideRange (semitones);
        EXPECT_FLOAT_EQ (router.getPitchBendOverrideAmount(), gain) << semitones;
    }
}
