/*
 * Drives a whole synthesizer from a test: the constructor adds and configures the voices, note
 * helpers send events straight to the synthesizer, and render produces the audio that follows.
 * Parameters and the sample outlast a render, so tests set them first and then play.
 */
#include "support/SynthFixture.h"

SynthFixture::SynthFixture (double sampleRate, int numVoices)
{
    for (int i = 0; i < numVoices; ++i)
        synth.addVoice (new TestVoice (tuning, synth.getVoiceShared()));

    synth.setVoiceStealingEnabled (true);
    synth.setMpeMode (false);
    synth.setCurrentPlaybackSampleRate (sampleRate);

    // Comes after the voices are added, since setParameter reaches just the voices that exist at
    // the time.
    for (int index = 0; index < VoiceFixture::numVoiceParameters; ++index)
        setParameter (index, VoiceFixture::defaultProcessedValue (index));
}

void SynthFixture::setParameter (int index, float processedValue)
{
    for (int i = 0; i < synth.getNumVoices(); ++i)
        synth.getSynthVoice (i)->setVoiceParameter (index, processedValue);
}

void SynthFixture::loadSample (double seconds)
{
    // The length is cut to whole frames at the synthesizer's rate: 0.5 seconds at 48000 gives
    // 24000.
    const auto rate = synth.getSampleRate();
    const int length = (int) (seconds * rate);
    sample.setSize (2, length);

    // The channels differ in their first partial, 220 Hz against 221 Hz, so a swap or a mono mix
    // shows. The peaks add up to at most 0.8.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < length; ++i)
        {
            const double t = i / rate;
            sample.setSample (channel, i,
                              (float) (0.5 * std::sin (juce::MathConstants<double>::twoPi * (220.0 + channel) * t) +
                                       0.3 * std::sin (juce::MathConstants<double>::twoPi * 331.0 * t)));
        }

    synth.setSampleBuffer (&sample);
}

void SynthFixture::noteOn (int noteNumber, int channel, int velocity)
{
    // The cast picks JUCE's overload for velocities from 0 to 127; the other one takes a float
    // from 0 to 1.
    send (juce::MidiMessage::noteOn (channel, noteNumber, (juce::uint8) velocity));
}

void SynthFixture::noteOff (int noteNumber, int channel)
{
    send (juce::MidiMessage::noteOff (channel, noteNumber));
}

juce::AudioBuffer<float> SynthFixture::render (int numSamples, const juce::MidiBuffer& midi)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    buffer.clear();
    synth.renderNextBlock (buffer, midi, 0, numSamples);
    return buffer;
}

int SynthFixture::numActiveVoices() const
{
    int active = 0;
    for (int i = 0; i < synth.getNumVoices(); ++i)
        active += synth.getVoice (i)->isActive() ? 1 : 0;
    return active;
}

std::vector<int> SynthFixture::notesPlayed() const
{
    std::vector<int> notes;
    for (int i = 0; i < synth.getNumVoices(); ++i)
    {
        // Free voices keep their place in the result, so entry i belongs to voice (i).
        const auto* v = synth.getVoice (i);
        notes.push_back (v->isActive() ? v->getCurrentlyPlayingNote().initialNote : -1);
    }
    return notes;
}
