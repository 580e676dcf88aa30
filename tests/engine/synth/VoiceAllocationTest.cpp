/*
 * Checks which voice each note gets, by comparing the note numbers held by all voices, in voice
 * order, with an expected list. The tests set the active count, play notes through the fixture and
 * cover stealing, reuse of freed voices and unison.
 */
#include <gtest/gtest.h>

#include "support/SynthFixture.h"

namespace
{
// Fills the list up with -1, the value for a voice without a note. The total must equal the
// fixture's number of voices: {48, 52} becomes two notes and thirteen times -1.
std::vector<int> withFree (std::vector<int> notes, size_t total = 15)
{
    notes.resize (total, -1);
    return notes;
}
} // namespace

TEST (VoiceAllocation, NotesUseOnlyTheFirstNVoicesAndStealAmongThem)
{
    SynthFixture f;
    f.synth.setActiveVoiceCount (3);

    for (int note : {48, 52, 55})
        f.noteOn (note);
    EXPECT_EQ (f.notesPlayed(), withFree ({48, 52, 55}));

    // 48 and 55 are the protected lowest and highest notes: the fourth note takes 52's voice.
    f.noteOn (57);
    EXPECT_EQ (f.notesPlayed(), withFree ({48, 57, 55}));
    EXPECT_EQ (f.numActiveVoices(), 3);
}

TEST (VoiceAllocation, TheCountIsLimitedToTheVoicesThere)
{
    SynthFixture f (48000.0, 2);
    f.synth.setActiveVoiceCount (40);
    // The setting is capped at 15 even though this synth has two voices; the notes below can still
    // use just those two.
    EXPECT_EQ (f.synth.getActiveVoiceCount(), 15);

    for (int note : {40, 50, 60})
        f.noteOn (note);
    // With 40 and 50 held, both are protected as lowest and highest, so 60 takes the voice of 50.
    EXPECT_EQ (f.notesPlayed(), withFree ({40, 60}, 2));

    f.synth.setActiveVoiceCount (0);
    EXPECT_EQ (f.synth.getActiveVoiceCount(), 1);
}

TEST (VoiceAllocation, WithTwoProtectedNotesTheHighestIsStolen)
{
    SynthFixture f;
    f.synth.setActiveVoiceCount (2);
    f.noteOn (48);
    f.noteOn (72);
    // 48 is the lowest and 72 the highest, so no unprotected voice is left, and the low note is
    // the one kept.
    f.noteOn (60);
    EXPECT_EQ (f.notesPlayed(), withFree ({48, 60}));
}

TEST (VoiceAllocation, ReleasedNotesAreStolenFirstOldestFirst)
{
    SynthFixture f;
    f.synth.setActiveVoiceCount (4);
    for (int note : {48, 52, 55, 60})
        f.noteOn (note);

    // Released notes lose their protection, and the older of them goes first.
    f.noteOff (48);
    f.noteOff (55);
    f.noteOn (64);
    EXPECT_EQ (f.notesPlayed(), withFree ({64, 52, 55, 60}));
}

TEST (VoiceAllocation, ASoundingNoteNumberTakesItsOwnVoiceEvenWhenProtected)
{
    SynthFixture f;
    f.synth.setActiveVoiceCount (3);
    for (int note : {48, 52, 55})
        f.noteOn (note);

    f.noteOn (48, 2); // the same note number on another channel
    // Voices fill from index 0, so the first note played, 48, sits here. The channel tells the new
    // note from the old one, as their numbers are equal.
    const auto* lowest = f.synth.getVoice (0);
    EXPECT_EQ (lowest->getCurrentlyPlayingNote().initialNote, 48);
    EXPECT_EQ (lowest->getCurrentlyPlayingNote().midiChannel, 2);
    EXPECT_EQ (f.notesPlayed(), withFree ({48, 52, 55}));
}

TEST (VoiceAllocation, WithoutStealingANoteBeyondNIsDropped)
{
    SynthFixture f;
    f.synth.setVoiceStealingEnabled (false);
    f.synth.setActiveVoiceCount (2);
    for (int note : {48, 52, 55})
        f.noteOn (note);
    EXPECT_EQ (f.notesPlayed(), withFree ({48, 52}));
}

TEST (VoiceAllocation, AFreedVoiceIsReusedBeforeAnyStealing)
{
    SynthFixture f;
    f.synth.setActiveVoiceCount (3);
    for (int note : {48, 52, 55})
        f.noteOn (note);

    f.noteOff (52);
    // Until its release has ended the voice still counts as playing, and the list would not show
    // it as free.
    f.render (48000); // long enough for the default release
    EXPECT_EQ (f.notesPlayed(), withFree ({48, -1, 55}));

    f.noteOn (60);
    EXPECT_EQ (f.notesPlayed(), withFree ({48, 60, 55}));
}

TEST (VoiceAllocation, UnisonPlaysEachNoteOnTheFirstNVoices)
{
    SynthFixture f;
    f.synth.setActiveVoiceCount (4);
    f.synth.setUnison (true);

    f.noteOn (60);
    EXPECT_EQ (f.notesPlayed(), withFree ({60, 60, 60, 60}));

    f.noteOff (60);
    // The voices must be released yet still sounding here; the render after this lets them fall
    // silent.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE (f.synth.getVoice (i)->isPlayingButReleased()) << "voice " << i;

    f.render (48000);
    EXPECT_EQ (f.numActiveVoices(), 0);
}

TEST (VoiceAllocation, UnisonMovesAllNVoicesToTheNewestNote)
{
    SynthFixture f;
    f.synth.setActiveVoiceCount (3);
    f.synth.setUnison (true);

    f.noteOn (60);
    // Lets the first note sound before the second arrives, so that playing voices have to move.
    f.render (512);
    f.noteOn (67);
    EXPECT_EQ (f.notesPlayed(), withFree ({67, 67, 67}));

    // The first note's release finds no voice playing it any more.
    f.noteOff (60);
    // A late release of the old note must not end the new one, which is still held.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE (f.synth.getVoice (i)->isPlayingButReleased()) << "voice " << i;
}
