/*
 * Loads samples from files and readers into the processor and checks the buffer, its description
 * and the sound that follows. Each test writes its own audio, loads it and renders blocks where it
 * needs to hear something. A load converts the audio to the engine rate, and a later prepare at
 * another rate makes the conversion again. A load that fails must leave the previous sample and
 * the sounding notes as they were.
 */
#include <gtest/gtest.h>

#include "core/processor/TessamParameters.h"
#include "tests/support/ProcessorOnTemporaryFolder.h"
#include "tests/support/TestCompressedFile.h"
#include "tests/support/TestWavFile.h"

#include <cmath>

#include <sys/stat.h>

namespace
{
using Index = TessamParameters::Index;

// Encoding, peak and signal keep the defaults of the file type until the caller changes them.
TestWavFile wavAt (juce::uint32 rate, int numFrames, int numChannels = 1)
{
    TestWavFile wav;
    wav.sampleRate = rate;
    wav.numFrames = numFrames;
    wav.numChannels = numChannels;
    return wav;
}

juce::File writeWav (const TemporaryDataFolder& folder, const juce::String& name, const TestWavFile& wav)
{
    return wav.writeTo (folder.getFile().getChildFile (name));
}

// The buffer rate belongs to the audio in memory, the file rate to its source: a 44100 Hz file in
// a 48000 Hz engine gives 48000 and 44100.
void expectSample (const TessamAudioProcessor& processor, int numFrames, double bufferRate, int fileRate)
{
    EXPECT_TRUE (processor.hasSample());
    EXPECT_EQ (processor.getSampleBuffer().getNumSamples(), numFrames);
    EXPECT_EQ (processor.getSampleBufferRate(), bufferRate);
    EXPECT_EQ (processor.getSampleFileRate(), fileRate);
}

bool voicesSounding (TessamAudioProcessor& processor)
{
    bool any = false;
    processor.forEachVoice ([&any] (TessamSynthVoice& voice) { any = any || voice.isActive(); });
    return any;
}
} // namespace

TEST (ProcessorSampleLoading, AFileIsResampledToTheEngineRate)
{
    struct Case
    {
        double engineRate;
        juce::uint32 fileRate;
        int expectedFrames;
        double expectedBufferRate;
    };
    // Each file holds 44100 frames. At 44100 Hz that is one second, so 48000 frames at 48 kHz. In
    // the last row the rates differ by just 2 Hz: the audio is not resampled, and the buffer keeps
    // 44100 frames and its own rate of 44102.
    const Case cases[] = {
        {44100.0, 44100, 44100, 44100.0},
        {48000.0, 44100, 48000, 48000.0},
        {44100.0, 44102, 44100, 44102.0},
    };

    for (const auto& c : cases)
    {
        ProcessorOnTemporaryFolder p (c.engineRate);
        auto wav = wavAt (c.fileRate, 44100, 2);
        wav.encoding = TestWavFile::Encoding::pcm24;
        const auto file = writeWav (p.folder, "Pad.wav", wav);

        ASSERT_TRUE (p->loadSampleFile (file));
        expectSample (*p, c.expectedFrames, c.expectedBufferRate, (int) c.fileRate);
        EXPECT_EQ (p->getSampleNumChannels(), 2);
        EXPECT_EQ (p->getSampleBitsPerSample(), 24);
        EXPECT_EQ (p->getSamplePath(), file.getFullPathName());
        EXPECT_EQ (p->getSampleFileName(), "Pad.wav");
        EXPECT_TRUE (p->hasNewSample());
    }
}

TEST (ProcessorSampleLoading, ASecondPrepareAtAnotherRateReloadsTheFile)
{
    TemporaryDataFolder folder;
    TessamAudioProcessor processor (folder.getFile());
    const auto file = writeWav (folder, "Loop.wav", wavAt (44100, 44100));

    // Before the host has set a rate, the file is read as it is.
    ASSERT_TRUE (processor.loadSampleFile (file));
    expectSample (processor, 44100, 44100.0, 44100);

    // Cleared before a prepare, the flag then tells whether that prepare loaded the sample again.
    // At 44100 Hz the buffer already fits, so it stays clear.
    processor.clearNewSampleFlag();
    processor.prepareToPlay (44100.0, 512);
    EXPECT_FALSE (processor.hasNewSample());

    processor.prepareToPlay (48000.0, 512);
    expectSample (processor, 48000, 48000.0, 44100);
    EXPECT_TRUE (processor.hasNewSample());

    processor.clearNewSampleFlag();
    processor.prepareToPlay (48000.0, 512);
    EXPECT_FALSE (processor.hasNewSample());

    // The file still lasts one second, hence 96000 frames. The file rate stays at 44100 through
    // each change, although the buffer before this one was at 48 kHz.
    processor.prepareToPlay (96000.0, 512);
    expectSample (processor, 96000, 96000.0, 44100);

    processor.prepareToPlay (44100.0, 512);
    expectSample (processor, 44100, 44100.0, 44100);

    // A file gone since keeps the sample as it was.
    ASSERT_TRUE (file.deleteFile());
    processor.prepareToPlay (48000.0, 512);
    // The buffer now stays at 44100 Hz while the engine runs at 48000, so code that plays it must
    // ask for the buffer's rate and not assume the engine's.
    expectSample (processor, 44100, 44100.0, 44100);
}

TEST (ProcessorSampleLoading, ASampleFromNoFileIsResampledWhenTheRateChanges)
{
    TemporaryDataFolder folder;
    TessamAudioProcessor processor (folder.getFile());

    {
        // The reader is gone at the end of this block, so the later rate changes have to work from
        // what the processor kept.
        const auto reader = wavAt (44100, 4410, 2).openReader();
        ASSERT_TRUE (processor.loadSampleFromReader (reader.get()));
    }

    EXPECT_EQ (processor.getSamplePath(), "bundle");
    EXPECT_TRUE (processor.getSampleFileName().isEmpty());
    expectSample (processor, 4410, 44100.0, 44100);

    // 4410 frames at 44100 Hz are a tenth of a second: 4800 frames at 48 kHz here, and 3200 at 32
    // kHz further down.
    processor.prepareToPlay (48000.0, 512);
    expectSample (processor, 4800, 48000.0, 44100);
    EXPECT_EQ (processor.getSamplePath(), "bundle");

    processor.prepareToPlay (32000.0, 512);
    expectSample (processor, 3200, 32000.0, 44100);

    // After a clear, a change of rate must not bring the sample back from anything kept for
    // resampling.
    processor.clearSample();
    processor.prepareToPlay (48000.0, 512);
    EXPECT_FALSE (processor.hasSample());
    EXPECT_EQ (processor.getSampleBufferRate(), 0.0);

    EXPECT_FALSE (processor.loadSampleFromReader (nullptr));
    EXPECT_FALSE (processor.hasSample());
}

TEST (ProcessorSampleLoading, AFileThatCannotBeReadChangesNothing)
{
    ProcessorOnTemporaryFolder p (48000.0);
    const auto good = writeWav (p.folder, "Good.wav", wavAt (48000, 1000));
    ASSERT_TRUE (p->loadSampleFile (good));
    // Compared exactly after each failed load. It would show a buffer that was overwritten or
    // rescaled even if its length were still 1000.
    const float firstValue = p->getSampleBuffer().getSample (0, 25);

    auto lying = wavAt (48000, 1000, 2);
    // The header claims 500 million frames where the file holds 1000.
    lying.statedFrames = 500'000'000;
    auto truncated = wavAt (48000, 10000);
    truncated.bytesCut = 20000;

    const auto notAudio = p.folder.getFile().getChildFile ("Text.wav");
    notAudio.replaceWithText ("not a wave file");
    const auto subfolder = p.folder.getFile().getChildFile ("Folder.wav");
    subfolder.createDirectory();

    // Opening a FIFO for reading would wait for a writer for ever.
    const auto fifo = p.folder.getFile().getChildFile ("Fifo.wav");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    // Bad lengths, rates outside the accepted range, and paths that are no ordinary audio file.
    // The device at the end never runs out of bytes, so it has to be refused without being read to
    // its end.
    const juce::File unreadable[] = {
        writeWav (p.folder, "Lying.wav", lying),
        writeWav (p.folder, "Truncated.wav", truncated),
        writeWav (p.folder, "TooSlow.wav", wavAt (999, 1000)),
        writeWav (p.folder, "TooFast.wav", wavAt (768001, 1000)),
        notAudio,
        subfolder,
        fifo,
        p.folder.getFile().getChildFile ("Missing.wav"),
        juce::File ("/dev/zero"),
    };

    juce::MidiBuffer midi;
    ProcessorOnTemporaryFolder::addNoteOn (midi, 1, 60);
    // The note is held through all the failed loads. A successful load stops the voices, so the
    // note still sounding at the end shows that none of these got that far.
    p.render (256, midi);
    ASSERT_TRUE (voicesSounding (*p));
    // The good load had set the flag; once it is cleared, a true value below could only come from
    // a failed load.
    p->clearNewSampleFlag();

    for (const auto& file : unreadable)
    {
        EXPECT_FALSE (p->loadSampleFile (file)) << file.getFileName();
        EXPECT_EQ (p->getSampleFileName(), "Good.wav");
        EXPECT_EQ (p->getSamplePath(), good.getFullPathName());
        EXPECT_EQ (p->getSampleBuffer().getNumSamples(), 1000);
        EXPECT_EQ (p->getSampleBuffer().getSample (0, 25), firstValue);
        EXPECT_FALSE (p->hasNewSample());
    }

    EXPECT_TRUE (voicesSounding (*p));
    EXPECT_FALSE (p->isSuspended());
}

// A small file whose header states 500 million frames: the framework's reader would deliver
// gigabytes of silence after the frames the stream holds.
TEST (ProcessorSampleLoading, ACompressedFileIsReadUpToWhereItsStreamReallyEnds)
{
    ProcessorOnTemporaryFolder p (48000.0);
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    for (const auto format : {TestCompressedFile::Format::flac, TestCompressedFile::Format::oggVorbis})
    {
        TestCompressedFile lying;
        lying.format = format;
        lying.numChannels = 2;
        lying.numFrames = 200000; // several Ogg pages: the first fixes where the stream starts
        lying.statedFrames = 500'000'000;
        const auto file = lying.writeTo (
            p.folder.getFile().getChildFile (format == TestCompressedFile::Format::flac ? "Lying.flac" : "Lying.ogg"));
        SCOPED_TRACE (file.getFileName());

        const std::unique_ptr<juce::AudioFormatReader> frameworkReader (formats.createReaderFor (file));
        ASSERT_NE (frameworkReader, nullptr);
        // Makes sure the invented length really reaches the framework's reader. If it did not, the
        // checks below would prove nothing about a lying header.
        ASSERT_GE (frameworkReader->lengthInSamples, 400'000'000);

        ASSERT_TRUE (p->loadSampleFile (file));
        EXPECT_GE (p->getSampleBuffer().getNumSamples(), lying.numFrames);
        // Without a true end to trim it, the padding of the last Vorbis block may stay in the
        // sample: at most 2048 frames, so 202048 in all.
        EXPECT_LE (p->getSampleBuffer().getNumSamples(), lying.numFrames + 2048);
        EXPECT_EQ (p->getSampleNumChannels(), 2);
        EXPECT_EQ (p->getSampleFileName(), file.getFileName());
    }
}

// 700000 frames at 1000 Hz make 134.4 million frames at 192 kHz, past the 2^27 frames a sample
// may hold.
TEST (ProcessorSampleLoading, ASampleThatResamplesPastTheCapFailsLikeAnUnreadableFile)
{
    ProcessorOnTemporaryFolder p (192000.0);
    const auto good = writeWav (p.folder, "Good.wav", wavAt (192000, 1000));
    ASSERT_TRUE (p->loadSampleFile (good));

    // As stored, 700000 frames are far below the cap and only the conversion exceeds it, so the
    // length after resampling is the one that has to be checked.
    auto longWav = wavAt (1000, 700000);
    longWav.encoding = TestWavFile::Encoding::pcm16;

    // Its header states more than the stream holds: a million frames.
    TestCompressedFile longFlac;
    longFlac.sampleRate = 1000.0;
    longFlac.numFrames = 700000;
    // The 700000 real frames are over the cap by themselves, at 134.4 against about 134.2 million,
    // so the load has to fail whether the stated or the real length is used.
    longFlac.statedFrames = 1'000'000;

    for (const auto& file :
         {writeWav (p.folder, "Long.wav", longWav), longFlac.writeTo (p.folder.getFile().getChildFile ("Long.flac"))})
    {
        EXPECT_FALSE (p->loadSampleFile (file)) << file.getFileName();
        EXPECT_EQ (p->getSamplePath(), good.getFullPathName());
        EXPECT_EQ (p->getSampleBuffer().getNumSamples(), 1000);
    }
}

// Only the granulators sound (no oscillator, channels kept apart), so each output channel shows
// which sample channel its granulator plays.
TEST (ProcessorSampleLoading, StereoFeedsLeftAndRightAndAnyOtherCountFeedsChannelZeroToBoth)
{
    struct Case
    {
        int numChannels;
        int loudChannel; // the others are silent
        bool leftSounds;
        bool rightSounds;
    };
    // With two channels each side plays its own. With four, both sides play channel 0, so a tone
    // on channel 1 is heard on neither.
    const Case cases[] = {
        {1, 0, true, true}, {2, 0, true, false}, {2, 1, false, true}, {4, 0, true, true}, {4, 1, false, false},
    };

    for (const auto& c : cases)
    {
        ProcessorOnTemporaryFolder p (48000.0);
        p.automate (Index::oscLevel, 0.0f);
        p.automate (Index::width, 1.0f);

        auto wav = wavAt (48000, 48000, c.numChannels);
        wav.signal = [&c] (int channel, int frame)
        { return channel == c.loudChannel ? 0.5f * (float) std::sin (0.05 * frame) : 0.0f; };
        const auto reader = wav.openReader();
        ASSERT_TRUE (p->loadSampleFromReader (reader.get()));

        juce::MidiBuffer midi;
        ProcessorOnTemporaryFolder::addNoteOn (midi, 1, 60);
        // The first block only gets the note going; the second is the one measured.
        p.render (4096, midi);
        const auto& out = p.render (4096);

        EXPECT_EQ (out.getMagnitude (0, 0, 4096) > 1e-3f, c.leftSounds) << c.numChannels << " " << c.loudChannel;
        EXPECT_EQ (out.getMagnitude (1, 0, 4096) > 1e-3f, c.rightSounds) << c.numChannels << " " << c.loudChannel;
        EXPECT_TRUE (ProcessorOnTemporaryFolder::allFinite (out, 4096));
    }
}

TEST (ProcessorSampleLoading, ASilentFileLoadsUnscaledAndPlaysSilence)
{
    ProcessorOnTemporaryFolder p (48000.0);
    p.automate (Index::oscLevel, 0.0f);

    auto silent = wavAt (48000, 4800, 2);
    // A peak of 0 leaves nothing to normalise by. Dividing by it would put infinities or NaNs in
    // the buffer, which the checks on the buffer and the output would catch.
    silent.peak = 0.0f;
    ASSERT_TRUE (p->loadSampleFile (writeWav (p.folder, "Silence.wav", silent)));
    EXPECT_TRUE (p->hasSample());
    EXPECT_EQ (p->getSampleBuffer().getMagnitude (0, 4800), 0.0f);

    juce::MidiBuffer midi;
    ProcessorOnTemporaryFolder::addNoteOn (midi, 1, 60);
    const auto& out = p.render (4096, midi);
    EXPECT_TRUE (ProcessorOnTemporaryFolder::allFinite (out, 4096));
    EXPECT_EQ (out.getMagnitude (0, 4096), 0.0f);
}

TEST (ProcessorSampleLoading, ClearingSilencesTheGrainsAndThePreview)
{
    ProcessorOnTemporaryFolder p (48000.0);
    p.automate (Index::oscLevel, 0.0f);
    ASSERT_TRUE (p->loadSampleFile (writeWav (p.folder, "Tone.wav", wavAt (44100, 44100))));
    p->clearNewSampleFlag();

    p->clearSample();
    EXPECT_FALSE (p->hasSample());
    EXPECT_EQ (p->getSampleBuffer().getNumChannels(), 0);
    EXPECT_EQ (p->getSampleBuffer().getNumSamples(), 0);
    EXPECT_TRUE (p->getSampleFileName().isEmpty());
    EXPECT_TRUE (p->getSamplePath().isEmpty());
    EXPECT_EQ (p->getSampleNumChannels(), 0);
    EXPECT_EQ (p->getSampleFileRate(), 0);
    EXPECT_EQ (p->getSampleBitsPerSample(), 0);
    // Clearing the sample does not count as a new one, so the flag cleared above stays clear.
    EXPECT_FALSE (p->hasNewSample());

    juce::MidiBuffer midi;
    ProcessorOnTemporaryFolder::addNoteOn (midi, 1, 60);
    p.render (2048, midi);
    EXPECT_EQ (p.render (2048).getMagnitude (0, 2048), 0.0f);

    // Starting the preview with no sample loaded must give silence too.
    p->setSamplePreviewActive (true);
    EXPECT_EQ (p.render (2048).getMagnitude (0, 2048), 0.0f);

    // The engine ran at 48 kHz, so this is a change of rate, which would load the file again if
    // its path had been kept.
    p->prepareToPlay (44100.0, 2048);
    EXPECT_FALSE (p->hasSample());
    EXPECT_FALSE (p->hasNewSample());
}

TEST (ProcessorSampleLoading, PreviewPlaysTheLoadedSample)
{
    ProcessorOnTemporaryFolder p (48000.0);
    auto wav = wavAt (48000, 8000);
    // At this peak a preview that skipped the normalising would reach only 0.6 * 0.25 = 0.15.
    wav.peak = 0.25f;
    ASSERT_TRUE (p->loadSampleFile (writeWav (p.folder, "Tone.wav", wav)));

    p->setSamplePreviewActive (true);
    EXPECT_TRUE (p->isSamplePreviewActive());
    const auto& out = p.render (4096);

    // The sample normalised, at the preview's 0.6.
    EXPECT_NEAR (out.getMagnitude (0, 0, 4096), 0.6f * 1.000025f, 1e-5f);
    // The mono sample is heard on the right as well, and frame for frame from its start, since
    // file and engine share one rate.
    EXPECT_NEAR (out.getSample (1, 10), 0.6f * p->getSampleBuffer().getSample (0, 10), 1e-6f);

    // The sample has 8000 frames and two blocks make 8192, so the preview runs past the end here
    // and switches itself off.
    p.render (4096);
    EXPECT_FALSE (p->isSamplePreviewActive());
}

// A restore suspends processing around everything it loads; the sample's own suspension nests
// inside it.
TEST (ProcessorSampleLoading, ALoadDuringARestoreKeepsProcessingSuspendedUntilTheRestoreEnds)
{
    ProcessorOnTemporaryFolder p (48000.0);
    const auto file = writeWav (p.folder, "Nested.wav", wavAt (44100, 4410));

    juce::MidiBuffer midi;
    ProcessorOnTemporaryFolder::addNoteOn (midi, 1, 60);
    p.render (256, midi);
    ASSERT_TRUE (voicesSounding (*p));

    {
        const TessamAudioProcessor::ScopedSuspension restore (*p);
        ASSERT_TRUE (p->loadSampleFile (file));
        EXPECT_TRUE (p->isSuspended());
        // The load stopped the held note, even though processing was already suspended around it.
        EXPECT_FALSE (voicesSounding (*p));

        const auto reader = wavAt (44100, 4410).openReader();
        ASSERT_TRUE (p->loadSampleFromReader (reader.get()));
        // Loading from a file, loading from a reader and clearing all run inside the restore, and
        // none of them may resume processing before it ends.
        p->clearSample();
        EXPECT_TRUE (p->isSuspended());
    }

    EXPECT_FALSE (p->isSuspended());
}
