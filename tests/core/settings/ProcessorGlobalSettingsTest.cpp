/*
 * Runs a whole audio processor on a temporary data folder and checks what its global settings do
 * to the voices, the MPE zones and the tuning scale. Settings arrive by three routes:
 * setGlobalSetting with an index and a float, a stored record or host state applied to a live
 * instance, and the settings file read during construction. Live changes are truncated or ignored
 * by their own rules, while stored numbers are also clamped to ranges. The tuning helpers load a
 * table in two steps, path first and then the reload index, and compare the settings record with
 * the frequencies the scale really gives.
 */
#include <gtest/gtest.h>

#include "core/settings/GlobalSettingsFile.h"
#include "engine/voice/TessamModulation.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ProcessorOnTemporaryFolder.h"
#include "tests/support/StateBlockText.h"
#include "tests/support/TuningFileWriter.h"

#include <cmath>

#include <sys/stat.h>

namespace
{
using Settings = TessamGlobalSettings;

// The voices' pitch modulation counts 0.1 per octave.
float overrideAmountFor (int semitones)
{
    // Twelve semitones give 0.1 and eleven give about 0.0917.
    return (float) semitones * 0.1f / 12.0f;
}

// Goes through the scale's own note mapping, so the checks see the frequency a played key gets and
// not just the A4 number kept in the settings.
double frequencyOf (const TessamAudioProcessor& processor, int midiNote)
{
    const auto& scale = processor.getTuningScale();
    return scale.getFrequency (scale.mapNote (midiNote));
}

// Every note 99 cents above the one below it: note 69 plays about 422.8 Hz.
TuningFileWriter& narrowSemitones (TuningFileWriter& writer, const juce::String& name = {})
{
    // Without a name no Info section is written, which makes the loader fall back to the file
    // name.
    if (name.isNotEmpty())
        writer.section ("Info").line ("Name = \"" + name + "\"");

    return writer.section ("Tuning").notes (0, 127, 99.0);
}

// The path has to be set before the reload index is sent, because the reload works on the path set
// last. If the file cannot be read, the tests expect the earlier path, name and scale to be back
// afterwards.
void loadTable (TessamAudioProcessor& processor, const juce::File& file)
{
    processor.setTuningTablePath (file);
    processor.setGlobalSetting (Settings::reloadTuningIndex, 1.0f);
}

// Note 81 is twelve steps above note 69, so the second frequency check requires a full octave. The
// narrow table would give 12 * 99 = 1188 cents there and fail.
void expectDefaultTuning (const TessamAudioProcessor& processor, double a4)
{
    const auto& settings = processor.getGlobalSettings();
    EXPECT_EQ (settings.tuningTablePath, juce::File());
    EXPECT_EQ (settings.tuningTableName, Settings::defaultTuningName);
    EXPECT_NEAR (frequencyOf (processor, 69), a4, 1e-9);
    EXPECT_NEAR (frequencyOf (processor, 81), 2.0 * a4, 1e-9);
}

void expectTable (const TessamAudioProcessor& processor, const juce::File& file, const juce::String& name)
{
    const auto& settings = processor.getGlobalSettings();
    EXPECT_EQ (settings.tuningTablePath, file);
    EXPECT_EQ (settings.tuningTableName, name);
    // The constant is the frequency of MIDI note 0 with A4 at 440 Hz, and note 69 lies 69 * 99 =
    // 6831 cents above it. It is rounded to ten decimals, hence a wider tolerance than for the
    // default tuning.
    EXPECT_NEAR (frequencyOf (processor, 69), 8.1757989156 * std::pow (2.0, 69 * 99.0 / 1200.0), 1e-6);
    // Loading a table also sets a4Freq to the table's note 69. The field is a float, so it matches
    // the scale's double only to within rounding.
    EXPECT_NEAR (settings.a4Freq, frequencyOf (processor, 69), 1e-3);
}

GlobalSettingsXml::StoredSettings storedWithTable (const juce::String& path)
{
    GlobalSettingsXml::StoredSettings stored;
    // Callers that need another A4 overwrite this entry before applying the record.
    stored.settingValues[Settings::a4FreqIndex] = 440.0f;
    stored.tuningTablePath = path;
    return stored;
}
} // namespace

TEST (ProcessorGlobalSettings, PitchBendOverrideReachesEveryVoice)
{
    ProcessorOnTemporaryFolder p;

    p->setGlobalSetting (Settings::pitchbendOverrideIndex, 1.0f);
    // The fraction is cut towards zero, so 11.9 becomes 11 here and -3.99 becomes -3 below. A live
    // change is not clamped to the 0 to 48 range that applies to stored settings.
    p->setGlobalSetting (Settings::pitchbendOverrideAmountIndex, 11.9f);
    EXPECT_EQ (p->getGlobalSettings().pitchbendOverrideAmount, 11);

    p->forEachVoice (
        [] (TessamSynthVoice& voice)
        {
            EXPECT_TRUE (voice.getRouter().isPitchBendOverrideActive());
            EXPECT_FLOAT_EQ (voice.getRouter().getPitchBendOverrideAmount(), overrideAmountFor (11));
        });

    // Switching the override off does not block the amount: the new value is still recorded while
    // the voices report the override as inactive.
    p->setGlobalSetting (Settings::pitchbendOverrideIndex, 0.0f);
    p->setGlobalSetting (Settings::pitchbendOverrideAmountIndex, -3.99f);
    EXPECT_EQ (p->getGlobalSettings().pitchbendOverrideAmount, -3);
    p->forEachVoice ([] (TessamSynthVoice& voice) { EXPECT_FALSE (voice.getRouter().isPitchBendOverrideActive()); });

    // 3.0e10 does not fit an int. The expected value is 2^31 - 128, the largest float below 2^31,
    // so the limit is applied before the conversion.
    p->setGlobalSetting (Settings::pitchbendOverrideAmountIndex, 3.0e10f);
    EXPECT_EQ (p->getGlobalSettings().pitchbendOverrideAmount, 2147483520);
}

TEST (ProcessorGlobalSettings, MpeModeSwitchesTheZoneLayout)
{
    ProcessorOnTemporaryFolder p;
    auto& synth = p->getSynth();
    // A fresh processor starts in legacy mode, in line with mpeMode being off by default.
    EXPECT_TRUE (synth.isLegacyModeEnabled());

    p->setGlobalSetting (Settings::mpeModeIndex, 1.0f);
    EXPECT_TRUE (p->getGlobalSettings().mpeMode);
    EXPECT_FALSE (synth.isLegacyModeEnabled());
    // Master channel 1 with ten members takes up channels 1 to 11. The upper zone must stay
    // inactive, or it would claim channels from the other end.
    const auto lower = synth.getZoneLayout().getLowerZone();
    EXPECT_TRUE (lower.isActive());
    EXPECT_EQ (lower.getMasterChannel(), 1);
    EXPECT_EQ (lower.numMemberChannels, 10);
    EXPECT_EQ (lower.perNotePitchbendRange, 48);
    EXPECT_EQ (lower.masterPitchbendRange, 2);
    EXPECT_FALSE (synth.getZoneLayout().getUpperZone().isActive());

    p->setGlobalSetting (Settings::mpeModeIndex, 0.0f);
    EXPECT_FALSE (p->getGlobalSettings().mpeMode);
    EXPECT_TRUE (synth.isLegacyModeEnabled());
    EXPECT_EQ (synth.getLegacyModePitchbendRange(), 2);
    // A juce::Range excludes its end, so (1, 17) means channels 1 to 16.
    EXPECT_EQ (synth.getLegacyModeChannelRange(), juce::Range<int> (1, 17));
}

// Pressure routed to the output level adds to the envelope's level there, so the difference to a
// note without pressure shows how fast the voice's aftertouch follows.
TEST (ProcessorGlobalSettings, AftertouchSmoothingReachesTheVoices)
{
    struct Step
    {
        // The index as setGlobalSetting takes it: 3 is the smoothing switch, 4 the attack and 5
        // the decay.
        int index;
        float value;
    };

    // The level that pressure adds after 50 ms held, and 50 ms after its release.
    const auto pressureLevels = [] (std::initializer_list<Step> steps, bool press)
    {
        // A new processor for each run keeps the envelope and the smoothing from carrying over, so
        // two runs differ just in their steps and pressure.
        ProcessorOnTemporaryFolder p (48000.0);
        p->modRoutingAmountChanged (TessamModulation::aftertouch, TessamModulation::outputLevel, 1.0f);

        // The steps are applied in the order given, and that order changes the outcome, as the
        // cases below show.
        for (const auto& step : steps)
            p->setGlobalSetting (step.index, step.value);

        juce::MidiBuffer midi;
        ProcessorOnTemporaryFolder::addNoteOn (midi, 1, 60);
        // The run without pressure sends the same message with value 0, which keeps the two event
        // sequences alike. Rendering 2400 samples at 48000 Hz takes 50 ms.
        midi.addEvent (juce::MidiMessage::channelPressureChange (1, press ? 127 : 0), 1);
        p.render (2400, midi);
        const float held = p->getFirstVoice()->getOutputLevelModulation();

        // Without clearing, the second render would play the note-on and the pressure again.
        midi.clear();
        midi.addEvent (juce::MidiMessage::channelPressureChange (1, 0), 0);
        p.render (2400, midi);
        return std::pair<float, float> (held, p->getFirstVoice()->getOutputLevelModulation());
    };

    // Subtracting this run's levels, moment by moment, leaves what the pressure alone contributes.
    const auto envelopeOnly = pressureLevels ({}, false);
    const auto added = [&] (std::initializer_list<Step> steps)
    {
        const auto levels = pressureLevels (steps, true);
        return std::pair<float, float> (levels.first - envelopeOnly.first, levels.second - envelopeOnly.second);
    };

    // Smoothing is switched off last and overrides the two times set before it: the level follows
    // at once in both directions, about 1 while held and about 0 after release.
    const auto immediate = added ({{4, 0.5f}, {5, 0.5f}, {3, 0.0f}});
    EXPECT_NEAR (immediate.first, 1.0f, 0.01f);
    EXPECT_NEAR (immediate.second, 0.0f, 0.01f);

    // With smoothing switched on last, the times of 0.5 take effect: after 50 ms the level is
    // still under half, and 50 ms after release more than half of what was reached remains.
    const auto smoothed = added ({{4, 0.5f}, {5, 0.5f}, {3, 1.0f}});
    EXPECT_LT (smoothed.first, 0.5f);
    EXPECT_GT (smoothed.second, 0.5f * smoothed.first);

    // Attack and decay apply whether smoothing is on or not.
    EXPECT_LT (added ({{3, 0.0f}, {4, 0.5f}}).first, 0.5f);
    // Setting just the decay after smoothing is off slows the release and leaves the rise
    // immediate, so attack and decay work independently.
    const auto slowRelease = added ({{3, 0.0f}, {5, 0.5f}});
    EXPECT_NEAR (slowRelease.first, 1.0f, 0.01f);
    EXPECT_GT (slowRelease.second, 0.5f);
}

TEST (ProcessorGlobalSettings, A4SetsEqualTemperamentWithoutATable)
{
    ProcessorOnTemporaryFolder p;

    p->setGlobalSetting (Settings::a4FreqIndex, 432.0f);
    EXPECT_EQ (p->getGlobalSettings().a4Freq, 432.0f);
    expectDefaultTuning (*p, 432.0);

    // Zero, negative and non-finite values are dropped, and the check is against 432, the last
    // accepted value, so a fall back to the default of 440 would fail.
    for (const float ignored :
         {0.0f, -10.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        p->setGlobalSetting (Settings::a4FreqIndex, ignored);
        EXPECT_EQ (p->getGlobalSettings().a4Freq, 432.0f);
        expectDefaultTuning (*p, 432.0);
    }
}

TEST (ProcessorGlobalSettings, ALoadedTableSetsNameAndA4AndIgnoresLaterA4Changes)
{
    ProcessorOnTemporaryFolder p;
    TuningFileWriter named;
    const auto& namedFile = narrowSemitones (named, "Narrow").write();

    loadTable (*p, namedFile);
    expectTable (*p, namedFile, "Narrow");

    // With a table loaded, a new A4 is recorded in the settings but the scale does not move: note
    // 69 still plays about 422.8 Hz. The record and the sounding pitch may therefore differ.
    p->setGlobalSetting (Settings::a4FreqIndex, 450.0f);
    EXPECT_EQ (p->getGlobalSettings().a4Freq, 450.0f);
    EXPECT_NEAR (frequencyOf (*p, 69), 8.1757989156 * std::pow (2.0, 69 * 99.0 / 1200.0), 1e-6);

    TuningFileWriter unnamed;
    const auto& unnamedFile = narrowSemitones (unnamed).write();
    // Loading the second table also replaces the 450 just recorded, because expectTable wants
    // a4Freq to match the table again.
    loadTable (*p, unnamedFile);
    expectTable (*p, unnamedFile, unnamedFile.getFileNameWithoutExtension());

    // Resetting clears the path, restores the default name and sets A4 to 440, not to the value in
    // use before a table was loaded.
    p->setGlobalSetting (Settings::resetTuningIndex, 1.0f);
    EXPECT_EQ (p->getGlobalSettings().a4Freq, 440.0f);
    expectDefaultTuning (*p, 440.0);
    // Placed last in the body, so the processor and the table files still exist while queued
    // messages are delivered.
    dispatchPendingMessages();
}

TEST (ProcessorGlobalSettings, ATuningFileThatCannotBeReadChangesNothing)
{
    ProcessorOnTemporaryFolder p;
    TuningFileWriter good;
    const auto& goodFile = narrowSemitones (good, "Narrow").write();
    loadTable (*p, goodFile);

    TuningFileWriter noScale;
    // An Info section without any tuning section counts as unreadable, unlike a tuning section
    // without usable notes, which resets the tuning in the next test.
    const auto& noScaleFile = noScale.section ("Info").line ("Name = \"Nothing\"").write();
    TemporaryDataFolder folder;
    const auto fifo = folder.getFile().getChildFile ("fifo.tun");
    // Opening a named pipe for reading blocks until a writer appears, and none does here. The
    // loader has to turn it down without such an open, or the test would hang.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    // The four cases are a file without a scale, a missing file, a folder and a pipe. The good
    // table is checked after each one, so a single failure cannot hide behind a later success.
    for (const auto& unreadable : {noScaleFile, goodFile.getSiblingFile ("missing.tun"), folder.getFile(), fifo})
    {
        loadTable (*p, unreadable);
        expectTable (*p, goodFile, "Narrow");
    }

    // Outside input: a relative path counts as missing.
    auto stored = storedWithTable ("tunings/narrow.tun");
    // expectTable compares a4Freq with the table's note 69, so the record carries that frequency
    // in place of the 440 from storedWithTable.
    stored.settingValues[Settings::a4FreqIndex] = (float) frequencyOf (*p, 69);
    p->applyStoredGlobalSettings (stored);
    expectTable (*p, goodFile, "Narrow");

    // With no earlier table to keep, a failed load must leave the plain default tuning.
    ProcessorOnTemporaryFolder fresh;
    loadTable (*fresh, noScaleFile);
    expectDefaultTuning (*fresh, 440.0);
    dispatchPendingMessages();
}

TEST (ProcessorGlobalSettings, ATuningFileWithoutUsableDataResetsTheTuning)
{
    ProcessorOnTemporaryFolder p;
    TuningFileWriter good;
    loadTable (*p, narrowSemitones (good, "Narrow").write());

    TuningFileWriter empty;
    // The tuning section exists, but MIDI notes run from 0 to 127, so note 200 gives the loader
    // nothing to use. The earlier table is dropped and A4 returns to 440.
    const auto& emptyFile = empty.section ("Tuning").line ("note 200 = 5").write();
    loadTable (*p, emptyFile);
    EXPECT_EQ (p->getGlobalSettings().a4Freq, 440.0f);
    expectDefaultTuning (*p, 440.0);
    dispatchPendingMessages();
}

TEST (ProcessorGlobalSettings, RestoringSettingsWithoutATableReturnsToEqualTemperament)
{
    ProcessorOnTemporaryFolder p;
    TuningFileWriter good;
    loadTable (*p, narrowSemitones (good, "Narrow").write());

    // An empty path stands for no table. Applying the record must remove the loaded one and use
    // the stored A4, which is 435 here to tell it from the default.
    auto stored = storedWithTable ({});
    stored.settingValues[Settings::a4FreqIndex] = 435.0f;
    p->applyStoredGlobalSettings (stored);
    EXPECT_EQ (p->getGlobalSettings().a4Freq, 435.0f);
    expectDefaultTuning (*p, 435.0);
    dispatchPendingMessages();
}

TEST (ProcessorGlobalSettings, IndicesWithoutActionOnlyPushTheRecord)
{
    ProcessorOnTemporaryFolder p;
    p->setGlobalSetting (Settings::pitchbendOverrideAmountIndex, 7.0f);

    // None of these indices may change a value or write the settings file. The amount is set to 7
    // beforehand so that a reset to the default of 24 would show as well.
    for (const int index : {10, 11, 100, -1})
        p->setGlobalSetting (index, 5.0f);

    const auto& settings = p->getGlobalSettings();
    EXPECT_EQ (settings.pitchbendOverrideAmount, 7);
    EXPECT_FALSE (settings.mpeMode);
    EXPECT_EQ (settings.a4Freq, 440.0f);
    EXPECT_FALSE (GlobalSettingsFile::locate (p->getDataFolder()).exists());
    p->forEachVoice ([] (TessamSynthVoice& voice)
                     { EXPECT_FLOAT_EQ (voice.getRouter().getPitchBendOverrideAmount(), overrideAmountFor (7)); });
}

TEST (ProcessorGlobalSettings, WrittenSettingsStartTheNextInstance)
{
    ProcessorOnTemporaryFolder first;
    TuningFileWriter table;
    const auto& tableFile = narrowSemitones (table, "Narrow").write();

    // Whatever the next instance should see has to be set before the write index is sent below.
    first->setEditorSize (1360.0f, 1000.0f);
    first->setGlobalSetting (Settings::mpeModeIndex, 1.0f);
    first->setGlobalSetting (Settings::pitchbendOverrideIndex, 1.0f);
    first->setGlobalSetting (Settings::pitchbendOverrideAmountIndex, 12.0f);
    first->setGlobalSetting (Settings::atSmoothingIndex, 1.0f);
    first->setGlobalSetting (Settings::atAttackIndex, 0.25f);
    first->setGlobalSetting (Settings::atDecayIndex, 0.75f);
    loadTable (*first, tableFile);
    // The index alone triggers the write; the value passed with it is 0 and the file is still
    // written.
    first->setGlobalSetting (Settings::writeFileIndex, 0.0f);

    // Opens the same data folder while the first instance and its folder are still alive. The
    // table file must exist too, since the scale is loaded again from its path.
    TessamAudioProcessor second (first.folder.getFile());
    const auto& settings = second.getGlobalSettings();
    EXPECT_EQ (settings.uiWidth, 1360.0f);
    EXPECT_EQ (settings.uiHeight, 1000.0f);
    EXPECT_TRUE (settings.mpeMode);
    EXPECT_FALSE (second.getSynth().isLegacyModeEnabled());
    EXPECT_TRUE (settings.pitchbendOverride);
    EXPECT_EQ (settings.pitchbendOverrideAmount, 12);
    EXPECT_TRUE (settings.atSmoothing);
    EXPECT_EQ (settings.atAttack, 0.25f);
    EXPECT_EQ (settings.atDecay, 0.75f);
    expectTable (second, tableFile, "Narrow");
    second.forEachVoice (
        [] (TessamSynthVoice& voice)
        {
            EXPECT_TRUE (voice.getRouter().isPitchBendOverrideActive());
            EXPECT_FLOAT_EQ (voice.getRouter().getPitchBendOverrideAmount(), overrideAmountFor (12));
        });
    dispatchPendingMessages();
}

TEST (ProcessorGlobalSettings, ASettingsFileWithoutATableGivesEqualTemperamentAtItsA4)
{
    TemporaryDataFolder folder;
    // The settings file has to be in place before the processor is built, because the constructor
    // reads it.
    GlobalSettingsFile::locate (folder.getFile()).replaceWithText ("<TessamGlobalsFile a4Freq=\"435.0\"/>");

    TessamAudioProcessor processor (folder.getFile());
    EXPECT_EQ (processor.getGlobalSettings().a4Freq, 435.0f);
    expectDefaultTuning (processor, 435.0);
    dispatchPendingMessages();
}

TEST (ProcessorGlobalSettings, AnUnreadableSettingsFileLeavesTheDefaults)
{
    // Two of the texts switch mpeMode on. It must still be off afterwards, which shows that a
    // refused file is dropped as a whole and not applied up to the bad part.
    for (const char* text : {"<TessamGlobalsFile a4Freq=\"nan\" mpeMode=\"1\"/>", "garbage",
                             "<!DOCTYPE x><TessamGlobalsFile mpeMode=\"1\"/>"})
    {
        TemporaryDataFolder folder;
        GlobalSettingsFile::locate (folder.getFile()).replaceWithText (text);

        TessamAudioProcessor processor (folder.getFile());
        const auto& settings = processor.getGlobalSettings();
        EXPECT_FALSE (settings.mpeMode) << text;
        EXPECT_EQ (settings.uiWidth, 1020.0f) << text;
        expectDefaultTuning (processor, 440.0);
    }
    dispatchPendingMessages();
}

// Each number read from the settings file or the host state's "Reload" element is kept within
// the range the settings overlay offers, compared before it narrows; an A4 of 0 or less changes
// nothing. A number that is not finite refuses the element: the settings stay as they were.
TEST (ProcessorGlobalSettings, StoredSettingsAreKeptWithinTheirRanges)
{
    struct Case
    {
        const char* key;
        const char* text;
        double expected;
    };
    // 1e39 is beyond the float range but not beyond double, so comparing before narrowing still
    // gives 48. 1e400 is too large even for double, counts as not finite and leaves A4 at 440.
    // Cases with nan or inf expect the default of a fresh instance, such as 24 or 0. The expected
    // fractions are exact in a float, which permits the strict comparison.
    const Case cases[] = {
        {"pitchbendOverrideAmount", "1e38", 48.0},
        {"pitchbendOverrideAmount", "1e39", 48.0},
        {"pitchbendOverrideAmount", "99999999999", 48.0},
        {"pitchbendOverrideAmount", "49", 48.0},
        {"pitchbendOverrideAmount", "12.9", 12.0},
        {"pitchbendOverrideAmount", "-5", 0.0},
        {"pitchbendOverrideAmount", "-1e300", 0.0},
        {"pitchbendOverrideAmount", "nan", 24.0},
        {"atAttack", "1e38", 1.0},
        {"atAttack", "1.5", 1.0},
        {"atAttack", "0.25", 0.25},
        {"atAttack", "-1e38", 0.0},
        {"atAttack", "inf", 0.0},
        {"atDecay", "1e38", 1.0},
        {"atDecay", "-0.5", 0.0},
        {"atDecay", "0.75", 0.75},
        {"atDecay", "-inf", 0.0},
        {"a4Freq", "1e38", 880.0},
        {"a4Freq", "100", 220.0},
        {"a4Freq", "432.5", 432.5},
        {"a4Freq", "0", 440.0},
        {"a4Freq", "-1e38", 440.0},
        {"a4Freq", "1e400", 440.0},
        {"uiWidth", "1e38", 2040.0},
        {"uiWidth", "99999999999", 2040.0},
        {"uiWidth", "-1e38", 510.0},
        {"uiWidth", "nan", 1020.0},
        {"uiHeight", "1e38", 1260.0},
        {"uiHeight", "-2147483649", 315.0},
    };
    const auto valueOf = [] (const Settings& settings, const juce::String& key)
    {
        if (key == "pitchbendOverrideAmount")
            return (double) settings.pitchbendOverrideAmount;
        if (key == "atAttack")
            return (double) settings.atAttack;
        if (key == "atDecay")
            return (double) settings.atDecay;
        if (key == "a4Freq")
            return (double) settings.a4Freq;
        // Any key not matched above, other than uiWidth, is taken as uiHeight, so a new key in the
        // table needs its own branch.
        return (double) (key == "uiWidth" ? settings.uiWidth : settings.uiHeight);
    };

    for (const auto& c : cases)
    {
        // The other numbers as a fresh instance has them.
        juce::String attributes;

        // Missing attributes read as 0 and sizes would then be clamped to their minimum, so these
        // four are written out. The key under test is left out here because XML forbids the same
        // attribute twice. atAttack and atDecay can be absent, as their default is 0.
        for (const auto& [key, value] : {std::pair{"uiWidth", "1020"}, std::pair{"uiHeight", "750"},
                                         std::pair{"pitchbendOverrideAmount", "24"}, std::pair{"a4Freq", "440"}})
            if (juce::String (key) != c.key)
                attributes << " " << key << "=\"" << value << "\"";

        attributes << " " << c.key << "=\"" << c.text << "\"";

        TemporaryDataFolder folder;
        GlobalSettingsFile::locate (folder.getFile()).replaceWithText ("<TessamGlobalsFile" + attributes + "/>");
        const TessamAudioProcessor fromFile (folder.getFile());
        EXPECT_DOUBLE_EQ (valueOf (fromFile.getGlobalSettings(), c.key), c.expected)
            << "globals.cont " << c.key << " " << c.text;

        // The same attributes go in through the host state, on a folder of its own without a
        // settings file. The instance thus starts from the defaults, and a refused element leaves
        // them visible.
        TemporaryDataFolder stateFolder;
        TessamAudioProcessor fromState (stateFolder.getFile());
        const auto state = stateBlockAroundText ("<TessamPresetFile><Reload" + attributes + "/></TessamPresetFile>");
        fromState.setStateInformation (state.getData(), (int) state.getSize());
        EXPECT_DOUBLE_EQ (valueOf (fromState.getGlobalSettings(), c.key), c.expected)
            << "state " << c.key << " " << c.text;
    }
    dispatchPendingMessages();
}
