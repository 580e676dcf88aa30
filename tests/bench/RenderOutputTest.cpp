/*
 * Runs the render binary as a child process on a short MIDI chord and checks the WAV file it
 * writes. The test takes the peak the program prints, then reads the file back and compares its
 * loudest sample with that number. A temporary folder holds both the input and the output.
 */
#include <gtest/gtest.h>

#include "tests/support/TemporaryDataFolder.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
// A chord held for half a second.
juce::File writeChord (const juce::File& file)
{
    juce::MidiMessageSequence track;

    for (const int note : {48, 55, 64})
    {
        track.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 127), 0.0);
        track.addEvent (juce::MidiMessage::noteOff (1, note), 480.0);
    }

    juce::MidiFile midi;
    // At 960 ticks per quarter note, the note-offs at 480 fall half a quarter note after the
    // start.
    midi.setTicksPerQuarterNote (960);
    midi.addTrack (track);

    // The stream flushes when it goes out of scope, so the data is written before the child
    // process starts.
    juce::FileOutputStream out (file);
    midi.writeTo (out);
    return file;
}
} // namespace

// The oscillator, the granulator and the noise at full level peak above 1: the file keeps them.
TEST (Render, WritesFloatSamplesThatKeepPeaksAboveOne)
{
    TemporaryDataFolder folder;
    const auto output = folder.getFile().getChildFile ("render.wav");
    const auto midi = writeChord (folder.getFile().getChildFile ("chord.mid"));

    juce::ChildProcess render;
    ASSERT_TRUE (render.start (juce::StringArray{TESSAM_RENDER_BINARY, "--midi", midi.getFullPathName(), "--out",
                                                 output.getFullPathName(), "--tail", "0.2", "5=1", "17=1", "41=1"}));
    // Draining the output first keeps the child from blocking on a full pipe; the 60 second limit
    // starts after that.
    const auto printed = render.readAllProcessOutput();
    ASSERT_TRUE (render.waitForProcessToFinish (60000));
    ASSERT_EQ (render.getExitCode(), 0u) << printed;
    const float printedPeak = printed.fromLastOccurrenceOf ("peak", false, false).getFloatValue();
    ASSERT_GT (printedPeak, 1.0f) << printed;

    juce::WavAudioFormat wav;
    const std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (output.createInputStream().release(), true));
    ASSERT_NE (reader, nullptr);
    EXPECT_TRUE (reader->usesFloatingPointData);
    EXPECT_EQ (reader->bitsPerSample, 32u);
    EXPECT_EQ (reader->numChannels, 2u);

    juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
    ASSERT_TRUE (reader->read (&audio, 0, audio.getNumSamples(), 0, true, true));
    EXPECT_NEAR (audio.getMagnitude (0, audio.getNumSamples()), printedPeak, 0.001f);
}
