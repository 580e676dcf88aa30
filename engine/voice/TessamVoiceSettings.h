#pragma once

// The part of the instance's global settings that the voices apply (settings 1 to 5):
// the pitch-bend override and the aftertouch smoothing. Field names follow the settings file.
struct TessamVoiceSettings
{
    enum Index
    {
        pitchbendOverrideIndex = 1,
        pitchbendOverrideAmountIndex = 2,
        atSmoothingIndex = 3,
        atAttackIndex = 4,
        atDecayIndex = 5
    };

    bool pitchbendOverride = false;
    int pitchbendOverrideAmount = 24; // semitones
    bool atSmoothing = false;
    float atAttack = 0.0f; // seconds
    float atDecay = 0.0f;  // seconds
};
