#pragma once

#include <juce_core/juce_core.h>

// Settings of the installation and the player's controller rather than of a sound: neither host
// parameters nor part of presets. The field names are also the keys of "globals.cont" and of the
// host state's "Reload" element.
struct TessamGlobalSettings
{
    // The indices of TessamAudioProcessor::setGlobalSetting.
    enum Index
    {
        mpeModeIndex = 0,
        pitchbendOverrideIndex = 1,
        pitchbendOverrideAmountIndex = 2,
        atSmoothingIndex = 3,
        atAttackIndex = 4,
        atDecayIndex = 5,
        a4FreqIndex = 6,
        reloadTuningIndex = 7,
        resetTuningIndex = 8,
        writeFileIndex = 9
    };

    static constexpr const char* defaultTuningName = "12 Tone Equal Temperament (Default)";
    static constexpr float defaultA4Freq = 440.0f;

    // The editor's size limits; a stored size is kept within them.
    static constexpr float minimumUiWidth = 510.0f;
    static constexpr float maximumUiWidth = 2040.0f;
    static constexpr float minimumUiHeight = 315.0f;
    static constexpr float maximumUiHeight = 1260.0f;

    // The ranges the settings overlay offers; a stored value is kept within them.
    static constexpr float maximumPitchbendOverrideAmount = 48.0f; // from 0
    static constexpr float maximumAftertouchTime = 1.0f;           // atAttack and atDecay, from 0
    static constexpr float lowestA4Freq = 220.0f;
    static constexpr float highestA4Freq = 880.0f;

    float uiWidth = 1020.0f; // editor size in pixels
    float uiHeight = 750.0f;
    bool mpeMode = false;
    bool pitchbendOverride = false;
    juce::int32 pitchbendOverrideAmount = 24; // semitones
    bool atSmoothing = false;
    float atAttack = 0.0f;
    float atDecay = 0.0f;
    float a4Freq = defaultA4Freq; // hertz, for MIDI note 69
    juce::File tuningTablePath;   // empty when the tuning is equal temperament
    juce::String tuningTableName = defaultTuningName;
};
