#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The sounds the factory presets play, synthesised here and nowhere else: short mono buffers
// at 44.1 kHz, each deterministic. Pitched ones sound at middle C (261.63 Hz), the pitch the
// granulator plays unshifted at MIDI note 60.
namespace FactorySamples
{
constexpr double sampleRate = 44100.0;

juce::AudioBuffer<float> glassBell();     // inharmonic partials with a long ring
juce::AudioBuffer<float> vowelChoir();    // a few detuned voices through vowel formants
juce::AudioBuffer<float> breath();        // band-passed noise swelling and fading
juce::AudioBuffer<float> pluckedString(); // a plucked string (delay line with a lowpass)
juce::AudioBuffer<float> metalDrone();    // two-operator frequency modulation, slowly moving
juce::AudioBuffer<float> woodTicks();     // short resonant knocks on a sixteenth-note grid
} // namespace FactorySamples
