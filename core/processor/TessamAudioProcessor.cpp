/*
 * Runs the synthesiser plugin: renders audio blocks, passes parameter and settings changes on to
 * the voices, and saves or restores presets, host state, sample and tuning. A parameter change
 * arrives in parameterChanged, which sends it to the synth, the output level or the voices.
 * Presets from files, text and the host all end in applyPreset. Output level, peaks and preview
 * state cross to and from the audio thread as atomics, while larger changes, such as a new sample
 * buffer, are made inside a ScopedSuspension. Loading, clearing and describing the sample hold
 * sampleLock, so its buffer, path and name stay together.
 */
#include "core/processor/TessamAudioProcessor.h"

#include "core/framework/SyncedParameter.h"
#include "core/io/SafeXml.h"
#include "core/presets/EmbeddedSample.h"
#include "core/processor/TessamParameters.h"
#include "core/settings/GlobalSettingsFile.h"
#include "core/state/HostStateBlock.h"
#include "core/state/HostStateReload.h"

#include <cmath>

namespace
{
using Index = TessamParameters::Index;

constexpr int loopMode = 1;
constexpr float previewGain = 0.6f;
constexpr double outputRampSeconds = 0.003;

// The rate parameter that a sync switch turns between hertz and tempo divisions, or -1.
int syncedRateFor (int switchIndex) noexcept
{
    switch (switchIndex)
    {
        case Index::lfo1Sync:
            return Index::lfo1Freq;
        case Index::lfo2Sync:
            return Index::lfo2Freq;
        case Index::shSync:
            return Index::shFreq;
        default:
            return -1;
    }
}

// The upper half of the knob spans the loudest 25 dB.
float granulatorFeedGain (float normalised) noexcept
{
    // Just above 0 the curve starts near -50 dB, so this exact zero is what mutes the feed.
    // Position 0.5 gives -25 dB, a gain of about 0.056, and 1 gives 0 dB, a gain of 1.
    // LegacyGranulatorFeed::toNormalised applies the inverse of this curve, so the two have to
    // change together.
    if (normalised == 0.0f)
        return 0.0f;

    const float decibels = (normalised - 1.0f) * 50.0f;
    return decibels > -100.0f ? std::pow (10.0f, decibels / 20.0f) : 0.0f;
}

constexpr int a4Note = 69;
constexpr const char* embeddedSamplePath = "bundle";

TessamVoiceSettings voiceSettingsOf (const TessamGlobalSettings& settings)
{
    // Fields not copied here keep their defaults in what the voices receive, so a new setting for
    // the voices needs a line here as well as its case in setGlobalSetting.
    TessamVoiceSettings voiceSettings;
    voiceSettings.pitchbendOverride = settings.pitchbendOverride;
    voiceSettings.pitchbendOverrideAmount = settings.pitchbendOverrideAmount;
    voiceSettings.atSmoothing = settings.atSmoothing;
    voiceSettings.atAttack = settings.atAttack;
    voiceSettings.atDecay = settings.atDecay;
    return voiceSettings;
}

// Truncated toward zero, kept within the int32 range.
juce::int32 truncatedToInt32 (float value) noexcept
{
    // Floats just below 2^31 lie 128 apart, and 2147483647 would round up to 2147483648, which the
    // cast cannot represent. An input of 3e9 therefore becomes 2147483520.
    constexpr float largestBelowTwoToThe31 = 2147483520.0f;
    return (juce::int32) juce::jlimit (-largestBelowTwoToThe31, largestBelowTwoToThe31, value);
}

void repaintWholeEditor (juce::AudioProcessorEditor& editor)
{
    editor.repaint();
}
} // namespace

//==============================================================================
TessamAudioProcessor::ScopedSuspension::ScopedSuspension (TessamAudioProcessor& processorToSuspend)
    : processor (processorToSuspend)
{
    processor.beginSuspension();
}

TessamAudioProcessor::ScopedSuspension::~ScopedSuspension()
{
    processor.endSuspension();
}

//==============================================================================
juce::File TessamAudioProcessor::getDefaultDataFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Kelvorn/Tessam");
}

TessamAudioProcessor::TessamAudioProcessor (const juce::File& dataFolderToUse)
    : kv::PluginProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , dataFolder (dataFolderToUse)
{
    formatManager.registerBasicFormats();
    // The parameters come first: the voices created below are filled from their values, and
    // parameterChanged looks them up by tag.
    TessamParameters::createParameters (*this);

    for (int i = 0; i < numVoices; ++i)
    {
        auto* voice = new TessamSynthVoice (tuningScale, synth.getVoiceShared());
        synth.addVoice (voice);
        pushParametersToVoice (*voice);
    }

    // Run once the voices exist, because the width takes parameterChanged's default path to them;
    // the other three have cases of their own there.
    for (const int tag : {Index::width, Index::output, Index::unison, Index::numVoices})
        parameterChanged (tag);

    setGlobalSetting (TessamGlobalSettings::mpeModeIndex, 0.0f);
    // Every setting the voices apply, so that they match the settings from the start.
    for (int index = TessamGlobalSettings::pitchbendOverrideIndex; index <= TessamGlobalSettings::atDecayIndex; ++index)
        pushGlobalSettingsToVoices (index);
    synth.setVoiceStealingEnabled (true);

    if (!dataFolder.isDirectory())
        dataFolder.createDirectory();

    // Only a regular file: a FIFO or a device under that name would block construction.
    if (const auto defaultPreset = dataFolder.getChildFile (defaultPresetPath); SafeXml::isRegularFile (defaultPreset))
        loadPreset (defaultPreset);

    readGlobalSettingsFile();

    // Creates the shared weak-reference target now, so that refreshEditor only copies it.
    masterReference.getSharedPointer (this);
}

TessamAudioProcessor::~TessamAudioProcessor() = default;

const juce::String TessamAudioProcessor::getProgramName (int)
{
    const auto name = getPresetName();
    return name.isNotEmpty() ? name : juce::String (initialPresetName);
}

bool TessamAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // processBlock writes channels 0 and 1, so stereo is the one main output layout accepted.
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

//==============================================================================
void TessamAudioProcessor::prepareToPlay (double sampleRate, int)
{
    // The synth must have the new rate before the sample is reloaded: loadSampleFile takes the
    // rate to decode for from synth.getSampleRate(), not from an argument.
    synth.setCurrentPlaybackSampleRate (sampleRate);

    reloadSampleForRate (sampleRate);

    outputGain.reset (sampleRate, outputRampSeconds);
    // Jumps to the level instead of ramping, so playback does not begin with a fade from an older
    // value.
    outputGain.setCurrentAndTargetValue (outputLevelTarget.load (std::memory_order_relaxed));

    // At 120 bpm and 48000 Hz this is 120 / (60 * 48000), or one quarter note every 24000 samples.
    // A rate of 0 would divide by zero, so the previous value stays.
    if (sampleRate > 0.0)
        beatsPerSample = bpm / (60.0 * sampleRate);

    // Without a host transport the voices run on at this tempo, at the new rate.
    synth.setSongPosition (songPosition, beatsPerSample);
}

void TessamAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    const juce::ScopedNoDenormals noDenormals;
    // Stored on every block, since a host may render from different threads; isRenderThread
    // compares the caller with this id.
    renderThread.store (juce::Thread::getCurrentThreadId(), std::memory_order_relaxed);
    outputGain.setTargetValue (outputLevelTarget.load (std::memory_order_relaxed));

    const int numSamples = buffer.getNumSamples();

    // The preview and the output ramp write to channel 1, so a narrower buffer is silenced and
    // left. The MIDI goes too, as it does at the end of a normal block.
    if (buffer.getNumChannels() < 2)
    {
        buffer.clear();
        midiMessages.clear();
        return;
    }

    // Has to precede the render: the last argument makes the keyboard state add notes played on
    // the on-screen keyboard to midiMessages, which the synth then reads.
    keyboardState.processNextMidiBuffer (midiMessages, 0, numSamples, true);
    updateTransport (numSamples);

    buffer.clear();
    synth.renderNextBlock (buffer, midiMessages, 0, numSamples);
    // The preview copies over the frames it covers rather than adding to them, so it must follow
    // the synth's render, and it replaces the voices there. The output level comes last and
    // applies to both.
    playPreview (buffer);
    applyOutputLevel (buffer);

    // An empty block leaves the last measured peaks in place instead of reporting silence.
    if (numSamples > 0)
    {
        peakLeft.store (buffer.getMagnitude (0, 0, numSamples), std::memory_order_relaxed);
        peakRight.store (buffer.getMagnitude (1, 0, numSamples), std::memory_order_relaxed);
    }

    midiMessages.clear();
}

// The voices count their position in quarter notes, as the host reports it, whatever the time
// signature.
void TessamAudioProcessor::updateTransport (int numSamples)
{
    auto* hostPlayHead = getPlayHead();

    if (hostPlayHead == nullptr)
        return;

    const auto position = hostPlayHead->getPosition();

    if (!position.hasValue())
        return;

    const double reportedBpm = position->getBpm().orFallback (0.0);

    // A missing, zero, negative, infinite or NaN tempo leaves the last usable one in force; NaN
    // already fails the first comparison.
    if (reportedBpm > 0.0 && std::isfinite (reportedBpm))
        bpm = reportedBpm;

    const double sampleRate = synth.getSampleRate();

    if (sampleRate > 0.0)
        beatsPerSample = bpm / (60.0 * sampleRate);

    // While the host is stopped its position is ignored and songPosition runs on by itself. A
    // block of 512 samples at 120 bpm and 48000 Hz adds 512 * 120 / (60 * 48000), about 0.0213
    // quarter notes.
    if (position->getIsPlaying())
    {
        const double reportedPosition = position->getPpqPosition().orFallback (0.0);

        if (std::isfinite (reportedPosition))
            songPosition = reportedPosition;
    }

    synth.setSongPosition (songPosition, beatsPerSample);

    // Also while playing, so that a stop carries on from where the last block ended rather than
    // jumping back by that block's length.
    songPosition += numSamples * beatsPerSample;
}

void TessamAudioProcessor::playPreview (juce::AudioBuffer<float>& buffer)
{
    // The acquire pairs with the release store in setSamplePreviewActive: whoever sees the flag
    // raised there also sees the position reset before it.
    if (!previewActive.load (std::memory_order_acquire))
        return;

    const int sampleLength = sampleBuffer.getNumSamples();

    if (sampleLength == 0 || sampleBuffer.getNumChannels() == 0)
        return;

    int startPosition = previewPosition.load (std::memory_order_relaxed);
    // With 1000 sample frames, position 900 and a block of 256, 100 frames are left to copy. A
    // position beyond the end, possible once a shorter sample has been swapped in, makes the
    // difference negative; it is limited to 0 and the check further down ends the preview.
    const int numFrames = juce::jlimit (0, buffer.getNumSamples(), sampleLength - startPosition);

    if (numFrames > 0)
    {
        // Only a sample of exactly two channels plays in stereo; otherwise channel 0 feeds both
        // sides.
        const int rightChannel = sampleBuffer.getNumChannels() == 2 ? 1 : 0;
        juce::FloatVectorOperations::copyWithMultiply (
            buffer.getWritePointer (0), sampleBuffer.getReadPointer (0, startPosition), previewGain, numFrames);
        juce::FloatVectorOperations::copyWithMultiply (buffer.getWritePointer (1),
                                                       sampleBuffer.getReadPointer (rightChannel, startPosition),
                                                       previewGain, numFrames);
    }

    const int endPosition = startPosition + numFrames;

    // A restart from the message thread during this block wins over the position played here.
    if (previewPosition.compare_exchange_strong (startPosition, endPosition, std::memory_order_relaxed) &&
        endPosition >= sampleLength)
        previewActive.store (false, std::memory_order_relaxed);
}

void TessamAudioProcessor::applyOutputLevel (juce::AudioBuffer<float>& buffer)
{
    const int numSamples = buffer.getNumSamples();

    // Outside a ramp the gain is constant, so one call covers the whole buffer.
    if (!outputGain.isSmoothing())
    {
        buffer.applyGain (0, numSamples, outputGain.getTargetValue());
        return;
    }

    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);

    for (int i = 0; i < numSamples; ++i)
    {
        // One step per frame, shared by both channels: fetching a value for each channel would run
        // the ramp at twice the speed and give left and right different gains.
        const float gain = outputGain.getNextValue();
        left[i] *= gain;
        right[i] *= gain;
    }
}

//==============================================================================
bool TessamAudioProcessor::isVoiceParameter (int index) noexcept
{
    // Depends on the order of the enum: whatever lies from output to numVoices counts as global. A
    // voice parameter inserted between them would be left out by pushParametersToVoice, so new
    // voices would start without its value.
    return index < Index::output || index > Index::numVoices;
}

void TessamAudioProcessor::parameterChanged (int tag)
{
    if (tag < 0 || tag >= Index::count)
        return;

    switch (tag)
    {
        case Index::output:
            // Only the target is stored here. The audio thread picks it up at its next block and
            // ramps to it over 3 ms, 144 samples at 48000 Hz.
            outputLevelTarget.store (getParameterProcessedValue (Index::output), std::memory_order_relaxed);
            break;
        case Index::unison:
            synth.setUnison (getParameterPlainValue (Index::unison) != 0.0f);
            break;
        case Index::numVoices:
            changeActiveVoiceCount();
            break;
        default:
            pushToVoices (tag);
            switchSyncedRate (tag);
            break;
    }
}

void TessamAudioProcessor::pushToVoices (int tag)
{
    const float value = getParameterProcessedValue (tag);
    forEachVoice ([tag, value] (TessamSynthVoice& voice) { voice.setVoiceParameter (tag, value); });
}

// The voices have the switch by now, so the rate they receive next is read in the new mode.
void TessamAudioProcessor::switchSyncedRate (int switchTag)
{
    const int rateTag = syncedRateFor (switchTag);

    if (rateTag < 0)
        return;

    if (auto* rate = dynamic_cast<kv::SyncedParameter*> (getTaggedParameter (rateTag)))
    {
        rate->setSynced (getParameterPlainValue (switchTag) == 1.0f);
        // Calls back into parameterChanged, but only one level deep: the rate tags are not
        // switches, so syncedRateFor returns -1 for them.
        parameterChanged (rateTag);
    }
}

// Hosts write the parameter again whenever the value they send does not read back exactly (a
// flat automation lane does so on every block): only a real change of the count stops the voices.
void TessamAudioProcessor::changeActiveVoiceCount()
{
    // Rounded rather than truncated, so a plain value of 7.9999 that comes from a normalised one
    // counts as 8. The limits keep at least one voice active.
    const auto count = juce::jlimit (1, TessamMPESynthesizer::maxActiveVoices,
                                     (int) std::lrint (getParameterPlainValue (Index::numVoices)));

    if (count == synth.getActiveVoiceCount())
        return;

    synth.turnOffAllVoices (false);

    // A change that arrives on the thread that rendered the last block is applied at once, without
    // suspending. From another thread the suspension keeps blocks out while the count changes.
    if (isRenderThread())
    {
        synth.setActiveVoiceCount (count);
        return;
    }

    const ScopedSuspension suspension (*this);
    synth.setActiveVoiceCount (count);
}

float TessamAudioProcessor::getParameterProcessedValue (int index) const
{
    // These two parameters hold a knob position, while the voices need a linear gain. Both
    // pushToVoices and pushParametersToVoice fetch their values through this override, so single
    // changes and the initial fill follow the same curve.
    if (index == Index::oscToGranulator || index == Index::noiseToGranulator)
        return granulatorFeedGain (getParameterNormalisedValue (index));

    return kv::PluginProcessor::getParameterProcessedValue (index);
}

void TessamAudioProcessor::pushParametersToVoice (TessamSynthVoice& voice)
{
    for (int index = 0; index < Index::count; ++index)
        if (isVoiceParameter (index))
            voice.setVoiceParameter (index, getParameterProcessedValue (index));
}

//==============================================================================
void TessamAudioProcessor::modRoutingAmountChanged (int source, int destination, float amount)
{
    forEachVoice ([=] (TessamSynthVoice& voice) { voice.getRouter().setConnection (source, destination, amount); });
}

void TessamAudioProcessor::modRoutingCleared (int source, int destination)
{
    forEachVoice ([=] (TessamSynthVoice& voice) { voice.getRouter().removeConnection (source, destination); });
}

void TessamAudioProcessor::resetEnvelope (int n)
{
    if (n < 0 || n >= TessamSynthVoice::numEnvelopes)
        return;

    // The default shape resets the envelope's time scale, which the matrix pushes again.
    forEachVoice (
        [n] (TessamSynthVoice& voice)
        {
            voice.getEnvelope (n).setDefaultShape();
            voice.getRouter().pushEveryDestination();
        });
    // The envelope modes must stay consecutive in the enum, in envelope order: n = 2 addresses
    // eg1Mode + 2.
    setParameterPlainValueNotifyingHost (Index::eg1Mode + n, (float) loopMode);
}

void TessamAudioProcessor::loadEnvelopeIntoEditor (TessamEnvelopeEditorTarget& editor, int n)
{
    // Sent before the range check, so the editor gets the command even for an n that has no
    // envelope; only loading the shape is then skipped.
    editor.sendEnvelopeCommand (0, n);
    if (n < 0 || n >= TessamSynthVoice::numEnvelopes)
        return;

    if (auto* voice = getFirstVoice())
        editor.loadFromEnvelope (&voice->getEnvelope (n));
}

void TessamAudioProcessor::addVoicesToEnvelopeEditor (TessamEnvelopeEditorTarget& editor)
{
    forEachVoice ([&editor] (TessamSynthVoice& voice) { editor.addListener (&voice); });
}

void TessamAudioProcessor::removeVoicesFromEnvelopeEditor (TessamEnvelopeEditorTarget& editor)
{
    forEachVoice ([&editor] (TessamSynthVoice& voice) { editor.removeListener (&voice); });
}

TessamSynthVoice* TessamAudioProcessor::getFirstVoice() const
{
    // Modulation and envelope changes go out to all voices, so the first one can stand for the
    // rest where a single copy is read, as createPresetXml does with its router. The reference
    // getters below rely on at least one voice being there, which the constructor provides.
    return synth.getSynthVoice (0);
}

TessamLFO& TessamAudioProcessor::getFirstVoiceLfo1() const
{
    return getFirstVoice()->getLfo1();
}

TessamLFO& TessamAudioProcessor::getFirstVoiceLfo2() const
{
    return getFirstVoice()->getLfo2();
}

TessamModRouter& TessamAudioProcessor::getFirstVoiceModRouter() const
{
    return getFirstVoice()->getRouter();
}

//==============================================================================
void TessamAudioProcessor::beginSuspension()
{
    // The depth lets suspensions nest. Loading a preset with a sample counts loadPreset,
    // applyPreset and swapInSample, reaching 3, and processing resumes only when the outermost one
    // ends and the count is back at 0. Resuming at the first end would let blocks run on a
    // half-applied preset. The callback lock keeps the count and the suspended state in step, and
    // waits for a block that is being rendered under it.
    const juce::ScopedLock lock (getCallbackLock());

    if (suspensionDepth++ == 0)
        suspendProcessing (true);
}

void TessamAudioProcessor::endSuspension()
{
    const juce::ScopedLock lock (getCallbackLock());

    if (--suspensionDepth == 0)
        suspendProcessing (false);
}

bool TessamAudioProcessor::isRenderThread() const noexcept
{
    return renderThread.load (std::memory_order_relaxed) == juce::Thread::getCurrentThreadId();
}

void TessamAudioProcessor::swapInSample (juce::AudioBuffer<float>&& newSample)
{
    // Voices may be reading the old buffer, so they are stopped and blocks are held off before its
    // memory is replaced.
    synth.turnOffAllVoices (false);
    const ScopedSuspension suspension (*this);

    sampleBuffer = std::move (newSample);
    // The synth gets the address of the member, not of the argument, which is gone after this
    // call. An empty buffer is passed as null, so there is one way to say that no sample is
    // loaded.
    synth.setSampleBuffer (sampleBuffer.getNumSamples() > 0 ? &sampleBuffer : nullptr);
}

// The position is reset before the flag rises, so the audio thread never starts from a stale one.
void TessamAudioProcessor::setSamplePreviewActive (bool shouldBeActive)
{
    // Asking for the state already in force does nothing, so a repeated start does not send a
    // running preview back to the beginning.
    if (shouldBeActive == previewActive.load (std::memory_order_relaxed))
        return;

    if (shouldBeActive)
        previewPosition.store (0, std::memory_order_relaxed);

    previewActive.store (shouldBeActive, std::memory_order_release);
}

void TessamAudioProcessor::refreshEditor (std::function<void (juce::AudioProcessorEditor&)> refresh)
{
    // The refresh runs later on the message thread, so nothing here may assume that it has
    // happened on return. The processor may be deleted or its editor closed by then; the weak
    // reference and the null checks cover both, and the function is moved into the lambda to
    // outlive this call.
    juce::MessageManager::callAsync (
        [processor = juce::WeakReference<TessamAudioProcessor> (this), refresh = std::move (refresh)]
        {
            if (processor != nullptr)
                if (auto* editor = processor->getActiveEditor())
                    refresh (*editor);
        });
}

//==============================================================================
bool TessamAudioProcessor::loadSampleFile (const juce::File& file)
{
    // A special file (a FIFO, a device) could block or never end.
    if (!SafeXml::isAbsoluteRegularFile (file.getFullPathName()))
        return false;

    // Held through decoding as well, so that two loads cannot mix one file's buffer with the
    // other's path. reloadSampleForRate calls in here with the lock already taken, which works
    // because a juce::CriticalSection can be entered again by its own thread.
    const juce::ScopedLock lock (sampleLock);
    const std::unique_ptr<juce::AudioFormatReader> reader (formatManager.createReaderFor (file));

    if (reader == nullptr || !SampleDecoder::measureCompressedLength (*reader, file, synth.getSampleRate()))
        return false;

    auto decoded = SampleDecoder::decode (*reader, synth.getSampleRate());

    if (!decoded)
        return false;

    // Comes after every step that can fail, so a false return leaves the old sample, path and name
    // untouched. No source is kept for a file: a change of rate reads it again from samplePath.
    installSample (std::move (*decoded), nullptr);
    samplePath = file.getFullPathName();
    sampleFileName = file.getFileName();
    return true;
}

bool TessamAudioProcessor::loadSampleFromReader (juce::AudioFormatReader* reader)
{
    if (reader == nullptr)
        return false;

    const juce::ScopedLock lock (sampleLock);
    // The caller keeps its reader and may destroy it right after the call, as applySampleChange
    // does. The copy stays behind as the source for decoding again at another rate.
    auto source = MemorySampleReader::copyOf (*reader);

    if (source == nullptr)
        return false;

    auto decoded = SampleDecoder::decode (*source, synth.getSampleRate());

    if (!decoded)
        return false;

    installSample (std::move (*decoded), std::move (source));
    // describeSample recognises this marker and embeds the audio instead of naming a file. It
    // compares with PresetDocument::embeddedSamplePath, so the two constants must hold the same
    // text.
    samplePath = embeddedSamplePath;
    sampleFileName = {};
    return true;
}

void TessamAudioProcessor::clearSample()
{
    const juce::ScopedLock lock (sampleLock);
    swapInSample ({});
    embeddedSample.reset();
    sampleNumChannels = 0;
    sampleFileRate = 0;
    sampleBitsPerSample = 0;
    sampleBufferRate = 0.0;
    samplePath = {};
    sampleFileName = {};
}

// Decoding comes first, so the voices play on while a file is read; they stop for the swap.
void TessamAudioProcessor::installSample (DecodedSample&& decoded, std::unique_ptr<MemorySampleReader> source)
{
    swapInSample (std::move (decoded.buffer));
    embeddedSample = std::move (source);
    sampleNumChannels = decoded.numChannels;
    sampleFileRate = decoded.fileRate;
    sampleBitsPerSample = decoded.bitsPerSample;
    sampleBufferRate = decoded.bufferRate;
    newSampleFlag.store (true, std::memory_order_relaxed);
}

// The new rate is compared with the buffer's own, not the file's: a sample read at the file's
// rate before the engine had one is resampled now, and one that is already at this rate is
// left alone. A sample from no file is decoded again from its kept source.
void TessamAudioProcessor::reloadSampleForRate (double sampleRate)
{
    const juce::ScopedLock lock (sampleLock);

    if (!hasSample() || !SampleDecoder::needsResampling (sampleBufferRate, sampleRate))
        return;

    if (embeddedSample != nullptr)
    {
        // The source is moved into installSample's parameter and from there back into
        // embeddedSample. If decoding fails nothing is moved, and the buffer at the old rate
        // remains in use.
        if (auto decoded = SampleDecoder::decode (*embeddedSample, sampleRate))
            installSample (std::move (*decoded), std::move (embeddedSample));

        return;
    }

    if (juce::File::isAbsolutePath (samplePath))
        loadSampleFile (juce::File (samplePath));
}

//==============================================================================
void TessamAudioProcessor::setEditorSize (float width, float height) noexcept
{
    globalSettings.uiWidth = width;
    globalSettings.uiHeight = height;
}

void TessamAudioProcessor::setGlobalSetting (int index, float value)
{
    // Values also come from outside input: the settings file and the host state.
    if (!std::isfinite (value))
        return;

    // The reload, reset and write indices are commands: they ignore the value, although it still
    // has to be finite to get this far. Whichever case runs, the index is then passed on to the
    // voices.
    switch (index)
    {
        case TessamGlobalSettings::mpeModeIndex:
            globalSettings.mpeMode = value != 0.0f;
            synth.setMpeMode (globalSettings.mpeMode);
            break;
        case TessamGlobalSettings::pitchbendOverrideIndex:
            globalSettings.pitchbendOverride = value != 0.0f;
            break;
        case TessamGlobalSettings::pitchbendOverrideAmountIndex:
            globalSettings.pitchbendOverrideAmount = truncatedToInt32 (value);
            break;
        case TessamGlobalSettings::atSmoothingIndex:
            globalSettings.atSmoothing = value != 0.0f;
            break;
        case TessamGlobalSettings::atAttackIndex:
            globalSettings.atAttack = value;
            break;
        case TessamGlobalSettings::atDecayIndex:
            globalSettings.atDecay = value;
            break;
        case TessamGlobalSettings::a4FreqIndex:
            setA4Freq (value);
            break;
        case TessamGlobalSettings::reloadTuningIndex:
            reloadTuningTable();
            break;
        case TessamGlobalSettings::resetTuningIndex:
            resetTuning();
            break;
        case TessamGlobalSettings::writeFileIndex:
            GlobalSettingsFile::write (globalSettings, GlobalSettingsFile::locate (dataFolder));
            break;
        default:
            break;
    }

    pushGlobalSettingsToVoices (index);
}

void TessamAudioProcessor::pushGlobalSettingsToVoices (int index)
{
    const auto settings = voiceSettingsOf (globalSettings);
    forEachVoice ([&settings, index] (TessamSynthVoice& voice) { voice.applyGlobalSetting (settings, index); });
}

// A loaded table fixes the pitches: then only the stored reference changes.
void TessamAudioProcessor::setA4Freq (float frequency)
{
    if (frequency <= 0.0f)
        return;

    // The reference is kept even while a table is in use, because reloadTuningTable builds the
    // equal temperament from it once no table is requested.
    globalSettings.a4Freq = frequency;

    if (tuningTableInUse == juce::File())
        tuningScale.setEqualTemperament (a4Note, (double) frequency);
}

void TessamAudioProcessor::resetTuning()
{
    tuningScale.setEqualTemperament (a4Note, (double) TessamGlobalSettings::defaultA4Freq);
    tuningTableInUse = juce::File();
    globalSettings.a4Freq = TessamGlobalSettings::defaultA4Freq;
    globalSettings.tuningTablePath = juce::File();
    globalSettings.tuningTableName = TessamGlobalSettings::defaultTuningName;
    refreshEditor (repaintWholeEditor);
}

void TessamAudioProcessor::reloadTuningTable()
{
    // tuningTablePath is the table asked for, tuningTableInUse the one the scale holds. They may
    // differ on entry, but each way out of this method makes them equal again: both take the new
    // file, both become empty, or the request goes back to the table in use.
    const auto requested = globalSettings.tuningTablePath;

    if (requested == juce::File())
    {
        tuningScale.setEqualTemperament (a4Note, (double) globalSettings.a4Freq);
        tuningTableInUse = juce::File();
        globalSettings.tuningTableName = TessamGlobalSettings::defaultTuningName;
        refreshEditor (repaintWholeEditor);
        return;
    }

    const bool readable = SafeXml::isAbsoluteRegularFile (requested.getFullPathName());
    // A path that names no regular file is never opened; it counts as nothing read, which keeps
    // the present tuning.
    const int result = readable ? tuningScale.read (requested) : TUN::noTuningRead;

    if (result == TUN::tuningRead)
    {
        // Has to be set before the reference frequency below. setA4Freq leaves the scale alone
        // only while a table is in use; with this still empty it would replace the table just read
        // with equal temperament.
        tuningTableInUse = requested;
        const auto name = tuningScale.getName();
        globalSettings.tuningTableName = name.isNotEmpty() ? name : requested.getFileNameWithoutExtension();
        setGlobalSetting (TessamGlobalSettings::a4FreqIndex,
                          (float) tuningScale.getFrequency (tuningScale.mapNote (a4Note)));
        refreshEditor (repaintWholeEditor);
    }
    else if (result == TUN::noUsableTuning)
    {
        setGlobalSetting (TessamGlobalSettings::resetTuningIndex, 0.0f);
    }
    else
    {
        globalSettings.tuningTablePath = tuningTableInUse;
    }
}

void TessamAudioProcessor::applyStoredGlobalSettings (const GlobalSettingsXml::StoredSettings& stored)
{
    setEditorSize (stored.uiWidth, stored.uiHeight);

    for (int index = 0; index < GlobalSettingsXml::StoredSettings::numSettingValues; ++index)
        setGlobalSetting (index, stored.settingValues[(size_t) index]);

    // A relative path names no file: like a missing one, it leaves the tuning as it is.
    const auto& path = stored.tuningTablePath;

    if (path.isNotEmpty() && !juce::File::isAbsolutePath (path))
        return;

    // Follows the loop above because, with an empty path, reloadTuningTable tunes the scale from
    // globalSettings.a4Freq and so needs that value settled.
    globalSettings.tuningTablePath = path.isEmpty() ? juce::File() : juce::File (path);
    reloadTuningTable();
}

void TessamAudioProcessor::readGlobalSettingsFile()
{
    if (const auto stored = GlobalSettingsFile::read (GlobalSettingsFile::locate (dataFolder)))
        applyStoredGlobalSettings (*stored);
}

//==============================================================================
void TessamAudioProcessor::restoreFromPresetXml (const juce::XmlElement& preset)
{
    applyPreset (preset, Gestures::perParameter);
}

// Suspended first, then the voices stopped: no block can start a note in between.
void TessamAudioProcessor::applyPreset (const juce::XmlElement& preset, Gestures gestures)
{
    // Checked ahead of the suspension, so a document with another root changes nothing here and
    // does not stop the voices.
    if (!PresetDocument::isPresetRoot (preset))
        return;

    auto contents = PresetDocument::read (preset);

    const ScopedSuspension suspension (*this);
    synth.turnOffAllVoices (false);

    // Without a PluginState the name is unset, not empty, and the current one stays.
    if (contents.presetName)
        setPresetName (*contents.presetName);

    applySampleChange (std::move (contents.sample));

    for (const auto& [index, value] : contents.parameterValues)
    {
        // Host state is restored without gestures, while presets from files or text use the
        // notifying setter.
        if (gestures == Gestures::perParameter)
            setParameterNotifyingHost (index, value);
        else
            setParameterWithoutGesture (index, value);
    }

    // The parameters are in place by now. PresetDocument::read skips the matrix and envelope
    // elements, so the synth reads them from the same XML itself.
    synth.restoreFromXml (preset);
    updateHostDisplay();
}

// A sample that cannot be loaded leaves the current one, under its own path and name.
void TessamAudioProcessor::applySampleChange (PresetSampleChange&& change)
{
    using Kind = PresetSampleChange::Kind;

    switch (change.kind)
    {
        case Kind::keep:
            break;
        case Kind::remove:
            clearSample();
            break;
        case Kind::loadFile:
            loadSampleFile (change.file);
            break;
        case Kind::loadEmbedded:
            // The reader lives only as long as this statement, which is enough because
            // loadSampleFromReader works on a copy. The stored name is set afterwards, and only on
            // success, since that call clears the file name.
            if (const auto reader = EmbeddedSample::openReader (std::move (change.wavFile));
                reader != nullptr && loadSampleFromReader (reader.get()))
                setSampleFileName (change.fileName);
            break;
    }
}

void TessamAudioProcessor::setParameterWithoutGesture (int index, float normalisedValue)
{
    if (auto* parameter = getTaggedParameter (index))
    {
        // setValue alone tells no listener, so the change message is sent separately; no gesture
        // begins or ends around it.
        parameter->setValue (normalisedValue);
        parameter->sendValueChangedMessageToListeners (normalisedValue);
    }
}

std::unique_ptr<juce::XmlElement> TessamAudioProcessor::createPresetXml() const
{
    return createPresetXml (getPresetName());
}

std::unique_ptr<juce::XmlElement> TessamAudioProcessor::createPresetXml (const juce::String& name) const
{
    auto root = PresetDocument::createRoot (name, describeSample());

    // Each index below count needs a registered parameter, because its name is read through the
    // returned pointer. Values are written normalised, the form readParameter limits to 0..1.
    for (int index = 0; index < Index::count; ++index)
        PresetDocument::addParameter (*root, index, getTaggedParameter (index)->name,
                                      (double) getParameterNormalisedValue (index));

    // The parent element takes ownership of the children added to it, hence the release.
    root->addChildElement (getFirstVoiceModRouter().createXml().release());

    for (int envelope = 0; envelope < TessamSynthVoice::numEnvelopes; ++envelope)
        root->addChildElement (synth.createEnvelopeXml (envelope).release());

    return root;
}

std::optional<PresetDocument::SampleReference> TessamAudioProcessor::describeSample() const
{
    const juce::ScopedLock lock (sampleLock);

    if (!hasSample())
        return std::nullopt;

    PresetDocument::SampleReference sample{samplePath, sampleFileName, {}};

    // The audio is taken from the playing buffer, with that buffer's rate rather than the source
    // file's. If encoding yields nothing, createRoot leaves SampleData out and only the marker
    // path and the name are written.
    if (samplePath == PresetDocument::embeddedSamplePath)
        sample.embeddedData = EmbeddedSample::encode (sampleBuffer, sampleBufferRate);

    return sample;
}

//==============================================================================
void TessamAudioProcessor::loadPreset (const juce::File& file)
{
    {
        // Covers reading the file too, so the voices stay silent for the whole load; applyPreset
        // nests its own suspension inside.
        const ScopedSuspension suspension (*this);
        synth.turnOffAllVoices (false);

        const auto document = SafeXml::readFile (file, SafeXml::presetFileLimit);

        if (document != nullptr && PresetDocument::isPresetRoot (*document))
            applyPreset (*document, Gestures::perParameter);
        else
            setPresetName (failedLoadPresetName);
    }

    // Set whether or not the load succeeded; after a failure the preset name is what shows it.
    currentPresetFile = file;
}

bool TessamAudioProcessor::savePreset (const juce::File& file)
{
    return writePresetFile (file, nullptr);
}

bool TessamAudioProcessor::saveImportedPreset (const juce::File& file, const juce::XmlElement& imported)
{
    return writePresetFile (file, &imported);
}

bool TessamAudioProcessor::writePresetFile (const juce::File& file, const juce::XmlElement* sampleReferenceSource)
{
    const auto name = file.getFileNameWithoutExtension();
    const auto document = createPresetXml (name);

    // Replaces the description of the sample now loaded with the imported preset's own attributes,
    // so a reference that could not be loaded here is still saved as it stood.
    if (sampleReferenceSource != nullptr)
        PresetDocument::copySampleReference (*sampleReferenceSource, *document);

    // Name and current file change only after a successful write, so a failed save leaves the
    // processor describing the preset it had.
    if (!document->writeTo (file))
        return false;

    setPresetName (name);
    currentPresetFile = file;
    return true;
}

juce::String TessamAudioProcessor::getPresetAsText() const
{
    return createPresetXml()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

void TessamAudioProcessor::loadPresetFromText (const juce::String& text)
{
    // Measured in UTF-8 bytes, not characters, to match the limit that applies to preset files,
    // and done before any parsing.
    if ((juce::int64) text.getNumBytesAsUTF8() > SafeXml::presetFileLimit)
        return;

    if (const auto document = SafeXml::parse (text))
        applyPreset (*document, Gestures::perParameter);
}

//==============================================================================
void TessamAudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    auto document = createPresetXml();
    // Global settings travel in the host's state only: savePreset and getPresetAsText use the same
    // preset XML without them.
    HostStateReload::append (*document, globalSettings);
    HostStateBlock::write (*document, destination);
}

void TessamAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Spans the preset and the settings that follow, so no block is rendered with one restored and
    // the other not. The voices stop even if the data turns out to be unreadable.
    const ScopedSuspension suspension (*this);
    synth.turnOffAllVoices (false);

    const auto document = HostStateBlock::read (data, sizeInBytes);

    if (document == nullptr)
        return;

    applyPreset (*document, Gestures::none);

    if (const auto stored = HostStateReload::read (*document))
    {
        applyStoredGlobalSettings (*stored);
        updateHostDisplay();
    }
}

juce::String TessamAudioProcessor::getPresetName() const
{
    // Returned by value, so the copy is made while the lock is held and a concurrent setPresetName
    // cannot change it midway.
    const juce::ScopedLock lock (presetNameLock);
    return presetName;
}

void TessamAudioProcessor::setPresetName (const juce::String& newName)
{
    const juce::ScopedLock lock (presetNameLock);
    presetName = newName;
}
