/*
 * Renders one synthesizer voice at three paces: audio per sample, modulation once per 32-sample
 * tick, and grains in chunks. Note callbacks set targets and start or stop the envelopes; a tick
 * then advances the modulation sources, runs the router's matrix and leaves the results in the
 * destinations that the sample loop reads. Many parameter setters only write atomics that a later
 * tick picks up. A note that arrives while the voice is busy waits for a fade-out before startNote
 * runs. The voice is free once no envelope that drives the output level is running and no start is
 * pending.
 */
#include "engine/voice/TessamSynthVoice.h"

#include "engine/voice/TessamModulation.h"

#include <algorithm>
#include <cmath>

namespace
{
using Mod = TessamModulation;

// Has to stay the reciprocal of samplesPerTick: the blocks stepped in a tick get their rate from
// this factor, while the timbre and bend smoothers get theirs by dividing by the count.
constexpr float controlRateFactor = 0.03125f; // one control tick per 32 samples
constexpr int samplesPerTick = 32;

bool isOn (float value) noexcept
{
    return value > 0.5f;
}

// Nearest integer, halves to even; parameter values are finite and bounded by their ranges.
int nearestInt (float value) noexcept
{
    // The clamp keeps the conversion to int within range. 2.5 becomes 2 and 3.5 becomes 4.
    return (int) std::nearbyint (juce::jlimit (-1.0e6f, 1.0e6f, value));
}

// A level 0..1 as a gain from -70 dB to 0 dB; exactly 0 is silence.
float levelToGain (float level) noexcept
{
    // Level 0.5 is -35 dB, a gain of about 0.018. Zero needs its own case because the formula
    // would still leave -70 dB there.
    return level == 0.0f ? 0.0f : std::pow (10.0f, -70.0f * (1.0f - level) / 20.0f);
}

// 0 is silence, 1 is +6 dB.
float granulatorLevelToGain (float level) noexcept
{
    // Level 0.5 gives 6 - 38 = -32 dB, a gain of about 0.025. Just above 0 the curve starts at -70
    // dB.
    return level == 0.0f ? 0.0f : std::pow (10.0f, (6.0f - 76.0f * (1.0f - level)) / 20.0f);
}

// A 14-bit MPE value as -1..1 with 8192 at 0.
double bipolarFrom14Bit (int value) noexcept
{
    // The halves have different divisors so that both ends are reached exactly: 0 gives -1, 4096
    // gives -0.5 and 16383 gives 8191 / 8191 = 1.
    return value > 8191 ? (value - 8192) / 8191.0 : value / 8192.0 - 1.0;
}

float unipolarFrom14Bit (int value) noexcept
{
    return (float) value / 16383.0f;
}
} // namespace

TessamSynthVoice::TessamSynthVoice (const TUN::CSingleScale& tuningScale, TessamVoiceShared& sharedValues)
    : granulator (sharedValues.grainRandom)
    , sampleHold (sharedValues.voiceRandom)
    , tuning (tuningScale)
    , shared (sharedValues)
{
    randomSource.setValue (shared.voiceRandom.nextUnipolar());

    // The order of registration decides the index of a source, so these calls have to follow
    // TessamModulation::Source entry by entry.
    router.addSource (&envelopes[0]);
    router.addSource (&envelopes[1]);
    router.addSource (&envelopes[2]);
    router.addSource (&envelopes[3]);
    router.addSource (&lfo1);
    router.addSource (&lfo2);
    router.addSource (&sampleHold);
    router.addSource (&noteSource);
    router.addSource (&velocitySource);
    router.addSource (&aftertouchSource);
    router.addSource (&bendSource);
    router.addSource (&shared.modWheelSource);
    router.addSource (&timbreSource);
    router.addSource (&randomSource);

    router.addDestination (&filter1.cutoffInput);
    router.addDestination (&filter1.resonanceInput);
    router.addDestination (&filter2.cutoffInput);
    router.addDestination (&filter2.resonanceInput);
    router.addDestination (&oscillator.tuneInput);
    router.addDestination (&oscillator.fineTuneInput);
    router.addDestination (&oscillator.shapeInput);
    router.addDestination (&oscillator.pulseWidthInput);
    router.addDestination (&oscLevelMod);
    router.addDestination (&noise);
    router.addDestination (&noiseLevelMod);
    // Parameter 6 becomes destination 11 and parameter 18 becomes destination 23, between
    // noiseLevel and stereoWidth.
    for (int parameter = 6; parameter <= 18; ++parameter)
        router.addDestination (&granulator.getModInput (parameter));
    router.addDestination (&widthMod);
    router.addDestination (&outputLevelMod);
    // An envelope is both a source and a destination: the object itself takes the TIMES
    // modulation, and its amplitude is registered separately below.
    for (auto& envelope : envelopes)
        router.addDestination (&envelope); // TIMES
    for (auto& envelope : envelopes)
        router.addDestination (&envelope.amplitude);
    router.addDestination (&lfo1.amplitudeInput);
    router.addDestination (&lfo2.amplitudeInput);

    // The starting connections. The bend amount of 0.2 goes through the router and is recorded as
    // the user's amount. The last route marks FEG 1 as driving the output level, which is what
    // lets isActive hold the voice while that envelope runs.
    router.setConnection (Mod::note, Mod::oscillatorTune, 1.0f);
    router.setConnection (Mod::note, Mod::grainTune, 1.0f);
    router.setConnection (Mod::bend, Mod::oscillatorTune, 0.2f);
    router.setConnection (Mod::bend, Mod::grainTune, 0.2f);
    router.setConnection (Mod::feg1, Mod::outputLevel, 1.0f);

    // A provisional 44100 / 32 = 1378.125 ticks per second, used until setCurrentSampleRate brings
    // another rate.
    const float controlRate = 44100.0f * controlRateFactor;
    for (auto& envelope : envelopes)
        envelope.setSampleRate (controlRate);
    lfo1.setSampleRate (controlRate);
    lfo2.setSampleRate (controlRate);
    sampleHold.setSampleRate (controlRate);
}

//==============================================================================
void TessamSynthVoice::setVoiceParameter (int index, float value)
{
    // A non-finite value leaves the previous setting in place, so NaN cannot get into the pitch
    // sum or the smoothers.
    if (!std::isfinite (value))
        return;

    switch (index)
    {
        case 0:
            oscTune.store (value, std::memory_order_relaxed);
            updateOscillatorPitch();
            break;
        case 1:
            // Stored in semitones, so that 50 becomes 0.5 and can be added to oscTune.
            oscFineTune.store (value * 0.01f, std::memory_order_relaxed);
            updateOscillatorPitch();
            break;
        case 2: // key tracking is the NOTE to OSCILLATOR TUNE connection
            break;
        case 3:
            oscillator.setShape (value);
            break;
        case 4:
            oscillator.setPulseWidthPercent (value);
            break;
        case 5:
            setLevelTarget (oscLevelTarget, value);
            break;
        case 7:
            // The position jumps to the parameter's value; the next tick adds its modulation back.
            sourcePosition.store (value, std::memory_order_relaxed);
            granulator.setParameter (7, value);
            router.pushEveryDestination();
            break;
        case 17:
            granulator.setParameter (17, granulatorLevelToGain (value));
            break;
        case 21:
            // The same parameter is a frequency while the LFO runs free and a number of cycles per
            // quarter note while it is synced. Parameter 34 decides which, so it has to arrive
            // before the value it applies to.
            if (lfo1Synced.load (std::memory_order_relaxed))
                lfo1SyncRate.store ((double) value, std::memory_order_relaxed);
            else
                lfo1.setFrequency (value);
            break;
        case 22:
            lfo1.setPhaseOffset (value);
            break;
        case 23:
            lfo1.setShape (value);
            break;
        case 24:
            lfo1.setSkew (value);
            break;
        case 25:
            lfo1.setWarp (value);
            break;
        case 26:
            if (lfo2Synced.load (std::memory_order_relaxed))
                lfo2SyncRate.store ((double) value, std::memory_order_relaxed);
            else
                lfo2.setFrequency (value);
            break;
        case 27:
            lfo2.setPhaseOffset (value);
            break;
        case 28:
            lfo2.setShape (value);
            break;
        case 29:
            lfo2.setSkew (value);
            break;
        case 30:
            lfo2.setWarp (value);
            break;
        case 31:
            sampleHold.setFrequency (value);
            break;
        case 32:
            sampleHold.setSmoothing (value);
            break;
        case 33:
            // Source 0 is the random generator, 1 and 2 are the LFOs and 3 to 6 are the envelopes,
            // as tickControlRate reads them.
            shSource.store (nearestInt (value), std::memory_order_relaxed);
            sampleHold.setUseRandom (nearestInt (value) == 0);
            break;
        case 34:
            lfo1Synced.store (isOn (value), std::memory_order_relaxed);
            break;
        case 35:
            lfo1Retrigger.store (isOn (value), std::memory_order_relaxed);
            break;
        case 36:
            lfo2Synced.store (isOn (value), std::memory_order_relaxed);
            break;
        case 37:
            lfo2Retrigger.store (isOn (value), std::memory_order_relaxed);
            break;
        case 38:
            sampleHold.setSync (isOn (value));
            break;
        case 39:
            shRetrigger.store (isOn (value), std::memory_order_relaxed);
            break;
        case 40:
            // Maps 0 to 0.005, 0.5 to about 0.254 and 1 to 1, so the lowest setting still leaves a
            // small positive colour.
            noiseColour.store (value * value * 0.995f + 0.005f, std::memory_order_relaxed);
            break;
        case 41:
            setLevelTarget (noiseLevelTarget, value);
            break;
        case 42:
            filter1Settings.cutoff.store (value, std::memory_order_relaxed);
            break;
        case 43:
            filter1Settings.resonance.store (value, std::memory_order_relaxed);
            break;
        case 44:
            filter1Settings.type.store (nearestInt (value), std::memory_order_relaxed);
            break;
        case 45:
            filter1Settings.fourPoles.store (isOn (value), std::memory_order_relaxed);
            break;
        case 46:
            filter2Settings.cutoff.store (value, std::memory_order_relaxed);
            break;
        case 47:
            filter2Settings.resonance.store (value, std::memory_order_relaxed);
            break;
        case 48:
            filter2Settings.type.store (nearestInt (value), std::memory_order_relaxed);
            break;
        case 49:
            filter2Settings.fourPoles.store (isOn (value), std::memory_order_relaxed);
            break;
        case 50:
            filterRouting.store (nearestInt (value), std::memory_order_relaxed);
            break;
        case 51:
        case 52:
        case 53:
        case 54:
            // Subtracting the first index of the group picks the envelope: parameter 53 is
            // envelopes[2]. The sync cases below do the same from 55.
            envelopes[(size_t) (index - 51)].setMode (nearestInt (value));
            break;
        case 55:
        case 56:
        case 57:
        case 58:
            envelopes[(size_t) (index - 55)].setSync (isOn (value));
            break;
        case 59:
            width.store (value, std::memory_order_relaxed);
            break;
        default:
            // Parameters 7 and 17 have their own cases above. The others in the granulator's range
            // pass unchanged, and an unknown index is ignored.
            if ((index >= 6 && index <= 16) || (index >= 18 && index <= 20))
                granulator.setParameter (index, value);
            break;
    }
}

void TessamSynthVoice::updateOscillatorPitch() noexcept
{
    // Sums both stored parts, so that a change of one keeps the other: 12 semitones and 50 cents
    // give 12.5.
    oscillator.setPitchSemitones (oscTune.load (std::memory_order_relaxed) +
                                  oscFineTune.load (std::memory_order_relaxed));
}

void TessamSynthVoice::setLevelTarget (LevelTarget& target, float parameterValue) noexcept
{
    // The smoother is left to the tick; this side hands over only a value and a flag. On a voice
    // that is not sounding, the flag makes the next tick jump to the value, since a glide would
    // otherwise be heard at the start of the next note.
    target.value.store (levelToGain (parameterValue), std::memory_order_relaxed);
    if (!isSounding())
        target.jump.store (true, std::memory_order_relaxed);
}

void TessamSynthVoice::pickUpLevelTarget (juce::SmoothedValue<float>& smoother, LevelTarget& target) noexcept
{
    const float value = target.value.load (std::memory_order_relaxed);
    // The exchange consumes the flag, so the jump happens once and later ticks glide to their
    // target again.
    if (target.jump.exchange (false, std::memory_order_relaxed))
        smoother.setCurrentAndTargetValue (value);
    else
        smoother.setTargetValue (value);
}

// Times come from the settings file and the settings overlay: a negative or non-finite time
// would make the lag unstable, so it counts as 0 (no smoothing).
void TessamSynthVoice::applyGlobalSetting (TessamVoiceSettings settings, int index)
{
    const auto lagTime = [] (float seconds) { return std::isfinite (seconds) ? std::max (0.0f, seconds) : 0.0f; };

    switch (index)
    {
        case TessamVoiceSettings::pitchbendOverrideIndex:
            router.setPitchBendOverrideActive (settings.pitchbendOverride);
            break;
        case TessamVoiceSettings::pitchbendOverrideAmountIndex:
            router.setPitchBendOverrideRange (settings.pitchbendOverrideAmount);
            break;
        case TessamVoiceSettings::atSmoothingIndex:
            aftertouchRiseTime.store (settings.atSmoothing ? lagTime (settings.atAttack) : 0.0f);
            aftertouchFallTime.store (settings.atSmoothing ? lagTime (settings.atDecay) : 0.0f);
            // Raised after the times are stored, so a tick that sees the flag also reads times at
            // least this new.
            aftertouchTimesChanged.store (true);
            break;
        case TessamVoiceSettings::atAttackIndex:
            aftertouchRiseTime.store (lagTime (settings.atAttack));
            aftertouchTimesChanged.store (true);
            break;
        case TessamVoiceSettings::atDecayIndex:
            aftertouchFallTime.store (lagTime (settings.atDecay));
            aftertouchTimesChanged.store (true);
            break;
        default:
            break;
    }
}

double TessamSynthVoice::currentSongPosition() const noexcept
{
    // The voice does not advance the shared clock itself, so the samples it has rendered in the
    // current block are added here. At 64 samples into a block this is the clock's position plus
    // 64 samples.
    return shared.songClock.positionAfter (samplesIntoBlock);
}

void TessamSynthVoice::setSampleBuffer (const juce::AudioBuffer<float>* buffer)
{
    if (buffer == nullptr || buffer->getNumChannels() == 0 || buffer->getNumSamples() == 0)
    {
        granulator.clearSource();
        return;
    }

    // Only a buffer of exactly two channels has a right side of its own; with another channel
    // count, channel 0 feeds both sides.
    const int rightChannel = buffer->getNumChannels() == 2 ? 1 : 0;
    granulator.setSource (buffer->getReadPointer (0), buffer->getReadPointer (rightChannel), buffer->getNumSamples());
}

//==============================================================================
void TessamSynthVoice::envelopeCommand (TessamEGComponent*, int command, int value)
{
    if (command == 0)
    {
        // An index out of range keeps the previous selection. The selection lasts, and later
        // commands and breakpoint changes go to that envelope.
        if (juce::isPositiveAndBelow (value, numEnvelopes))
            selectedEnvelope = value;
        return;
    }

    // A negative selection stands for none, and must not reach the array index below.
    if (selectedEnvelope < 0)
        return;

    auto& envelope = envelopes[(size_t) selectedEnvelope];
    switch (command)
    {
        case 1:
            envelope.insertBreakpoint (value, 0.0f, 0.5f);
            break;
        case 2:
            envelope.removeBreakpoint (value);
            break;
        case 3:
            envelope.setLoopStart (value);
            break;
        case 4:
            envelope.setLoopEnd (value);
            break;
        case 5:
            // Only modes 0..2 exist; another would drive the envelope above full level.
            if (value >= 0 && value <= 2)
                envelope.setMode (value);
            break;
        default:
            break;
    }
}

void TessamSynthVoice::breakpointChanged (TessamEGComponent*, int field, int index, float value)
{
    if (selectedEnvelope < 0)
        return;

    auto& envelope = envelopes[(size_t) selectedEnvelope];
    switch (field)
    {
        case 0:
            envelope.setBreakpointLevel (index, value);
            break;
        case 1:
            envelope.setBreakpointTime (index, value);
            break;
        case 2:
            envelope.setBreakpointCurve (index, value);
            break;
        default:
            break;
    }
}

//==============================================================================
// A pending start counts as active: a stolen voice whose old note ends during the fade must
// not be handed back as free while its new note waits.
bool TessamSynthVoice::isActive() const
{
    if (pendingStart.load (std::memory_order_relaxed))
        return true;

    // Only envelopes marked as driving the output level count. Another envelope may run on for
    // longer without holding the voice.
    for (const auto& envelope : envelopes)
        if (envelope.drivesOutputLevel.load (std::memory_order_relaxed) && !envelope.isIdle())
            return true;

    return false;
}

void TessamSynthVoice::noteStarted()
{
    if (pendingStart.load (std::memory_order_relaxed))
        return; // the waiting start takes the newest note

    if (!isActive())
    {
        startNote();
        return;
    }

    // Fades the old note out. renderUntilFree calls startNote once the ramp has ended, so the
    // filters and grains are reset while the voice is silent.
    gainSmoother.setTargetValue (0.0f);
    pendingStart.store (true, std::memory_order_relaxed);
}

void TessamSynthVoice::noteStopped (bool allowTailOff)
{
    if (allowTailOff)
    {
        // With a tail the current note is kept, and renderNextBlock frees the voice when its
        // envelopes have run out.
        for (auto& envelope : envelopes)
            envelope.noteOff();
        aftertouchLag.setTarget (0.0f);
    }
    else
    {
        clearCurrentNote();
        granulator.clearGrains();
        for (auto& envelope : envelopes)
            envelope.stop();
        aftertouchLag.reset (0.0f);
        outputLevelMod.setValue (0.0f);
        displayOutputLevel.store (0.0f, std::memory_order_relaxed);
        // The output level was set to 0 above without going through the matrix, so the
        // destinations have to be handed their values again, even where the modulation has not
        // changed.
        router.pushEveryDestination();
        sounding.store (false, std::memory_order_relaxed);
    }

    // This applies with and without a tail: a note that ends while it still waits for the fade
    // must not start afterwards.
    pendingStart.store (false, std::memory_order_relaxed);
}

void TessamSynthVoice::notePressureChanged()
{
    // Only the target changes here. The lag moves once per tick, with separate times for rising
    // and falling.
    aftertouchLag.setTarget (unipolarFrom14Bit (currentlyPlayingNote.pressure.as14BitInt()));
}

void TessamSynthVoice::notePitchbendChanged()
{
    bendSmoother.setTargetValue (bipolarFrom14Bit (currentlyPlayingNote.pitchbend.as14BitInt()));
}

void TessamSynthVoice::noteTimbreChanged()
{
    timbreSmoother.setTargetValue (bipolarFrom14Bit (currentlyPlayingNote.timbre.as14BitInt()));
}

// Runs from noteStarted on a free voice, or from the sample loop when the fade of a stolen voice
// has ended. All per-note state is set here, so that nothing of the previous note's grains, filter
// memory or tick phase carries over.
void TessamSynthVoice::startNote()
{
    const auto& note = currentlyPlayingNote;

    granulator.clearGrains();
    filter1.reset();
    filter2.reset();
    // Makes the next rendered sample run a tick, so the note's first sample already has its own
    // modulation.
    tickCounter = 0;
    gainSmoother.setCurrentAndTargetValue (1.0f);
    pendingStart.store (false, std::memory_order_relaxed);

    aftertouchLag.setTarget (unipolarFrom14Bit (note.pressure.as14BitInt()));
    // A new note starts at its own timbre and bend, not at those of the note the voice played
    // before; changes within the note glide.
    timbreSmoother.setCurrentAndTargetValue (bipolarFrom14Bit (note.timbre.as14BitInt()));

    // The scale keeps its frequencies finite, positive and within the limit.
    const double nyquist = 0.5 * (getSampleRate() > 0.0 ? getSampleRate() : 44100.0);
    const double frequency = tuning.getNoteFrequency (note.initialNote, nyquist);
    // One octave is 0.1, and 0 lies at 440 * 2^-0.75, about 261.6 Hz: 440 Hz gives 0.075 and 880
    // Hz gives 0.175. A bend amount of 0.2 therefore means two octaves, or 24 semitones, at full
    // bend.
    noteSource.setValue ((float) (0.1 * std::log2 (frequency / 440.0) + 0.575) - 0.5f);
    velocitySource.setValue (unipolarFrom14Bit (note.noteOnVelocity.as14BitInt()));
    bendSmoother.setCurrentAndTargetValue (bipolarFrom14Bit (note.pitchbend.as14BitInt()));

    // Marks the current chunk as used up, so the sample loop renders new grains instead of playing
    // out the rest of the old note's chunk.
    blockPosition = grainChunkSize;
    granulator.setParameter (7, sourcePosition.load (std::memory_order_relaxed));

    if (lfo1Retrigger.load (std::memory_order_relaxed))
        lfo1.resetPhase();
    if (lfo2Retrigger.load (std::memory_order_relaxed))
        lfo2.resetPhase();

    // Includes the samples already rendered in this block, so a start that waited for a fade
    // counts from its own sample.
    noteStartPosition = currentSongPosition();

    // isActive works from these marks instead of asking the router, so they have to be set for the
    // new note before its envelopes are relied on to hold the voice.
    for (int i = 0; i < numEnvelopes; ++i)
        envelopes[(size_t) i].drivesOutputLevel.store (router.envelopeDrivesOutputLevel (i), std::memory_order_relaxed);
    for (auto& envelope : envelopes)
        envelope.noteOn();

    randomSource.setValue (shared.voiceRandom.nextUnipolar());
    // The filters, envelopes and granulator start afresh: the first tick hands every destination
    // its value.
    router.pushEveryDestination();
    sounding.store (true, std::memory_order_relaxed);
}

//==============================================================================
void TessamSynthVoice::tickControlRate()
{
    // The order of the steps below matters: the sources move first, then the matrix reads them,
    // and only then are values taken from the destinations. A source updated after processMatrix
    // would act one tick, or 32 samples, late.
    const double position = currentSongPosition();
    const double sinceNoteStart = position - noteStartPosition;

    for (auto& envelope : envelopes)
        envelope.processTick (sinceNoteStart * 8.0);

    const auto runLfo = [position, sinceNoteStart] (TessamLFO& lfo, bool synced, bool retrigger, double syncRate)
    {
        if (!synced)
        {
            lfo.advance();
            return;
        }

        // The phase comes from the song position instead of being stepped, so a jump in the song
        // cannot put the LFO out of step. At position 6 with 0.25 cycles per quarter note, 1.5
        // cycles give phase 0.5. With retrigger, the absolute value covers a song that jumps back
        // to before the note's start.
        const double cycles = (retrigger ? std::abs (sinceNoteStart) : position) * syncRate;
        lfo.moveToPhase ((float) (cycles - std::trunc (cycles)));
    };

    runLfo (lfo1, lfo1Synced.load (std::memory_order_relaxed), lfo1Retrigger.load (std::memory_order_relaxed),
            lfo1SyncRate.load (std::memory_order_relaxed));
    runLfo (lfo2, lfo2Synced.load (std::memory_order_relaxed), lfo2Retrigger.load (std::memory_order_relaxed),
            lfo2SyncRate.load (std::memory_order_relaxed));

    // The sample-and-hold takes outputs and levels without their amplitude modulation.
    float holdInput = 0.0f;
    const int holdSource = shSource.load (std::memory_order_relaxed);
    if (holdSource == 1)
        holdInput = lfo1.getOutput();
    else if (holdSource == 2)
        holdInput = lfo2.getOutput();
    else if (holdSource >= 3 && holdSource <= 6)
        holdInput = envelopes[(size_t) (holdSource - 3)].getLevel();

    const bool holdRetrigger = shRetrigger.load (std::memory_order_relaxed);
    sampleHold.processTick (holdInput, holdRetrigger ? std::abs (sinceNoteStart) : position);

    // The flag keeps the lag's setters on the thread that runs the lag, and skips them on ticks
    // without a change.
    if (aftertouchTimesChanged.exchange (false))
    {
        aftertouchLag.setRiseTime (aftertouchRiseTime.load());
        aftertouchLag.setFallTime (aftertouchFallTime.load());
    }
    aftertouchSource.setValue (aftertouchLag.process());
    timbreSource.setValue ((float) timbreSmoother.getNextValue());
    bendSource.setValue ((float) bendSmoother.getNextValue());

    // Settings of blocks that are not safe to set from another thread are applied here, where the
    // audio thread alone touches them; unchanged values cost a comparison each.
    filter1Settings.applyTo (filter1);
    filter2Settings.applyTo (filter2);
    noise.setColour (noiseColour.load (std::memory_order_relaxed));

    router.processMatrix();

    pickUpLevelTarget (oscLevelSmoother, oscLevelTarget);
    pickUpLevelTarget (noiseLevelSmoother, noiseLevelTarget);
    // Clamped after the modulation is added, because beyond 1 the cross terms in renderUntilFree
    // would turn negative and subtract the opposite channel.
    tickWidth = juce::jlimit (-1.0f, 1.0f, width.load (std::memory_order_relaxed) + widthMod.value);
    tickParallelFilters = filterRouting.load (std::memory_order_relaxed) != 0;
}

// Renders one cycle of the oscillator from the start of its phase, and as much noise, into the
// granulator's cycle buffers, then the next 50 samples of both granulators.
void TessamSynthVoice::renderGrainChunk()
{
    blockPosition = 0;
    std::fill (std::begin (grainOutLeft), std::end (grainOutLeft), 0.0f);
    std::fill (std::begin (grainOutRight), std::end (grainOutRight), 0.0f);

    float* oscillatorCycle = granulator.getOscillatorCycle();
    float* noiseCycle = granulator.getNoiseCycle();

    // A cycle no grain reads is skipped, but the noise runs on as if it had been rendered: its
    // register state shapes all later noise.
    const int period = granulator.readsOscillatorCycle()
                           ? oscillator.updateCycle (oscillatorCycle, TessamGranulator::cycleBufferSize)
                           : oscillator.getCyclePeriod (TessamGranulator::cycleBufferSize - 2);
    if (granulator.readsNoiseCycle())
        noise.fill (noiseCycle, period + 1);
    else
        noise.advance (period + 1);

    granulator.process (grainOutLeft, grainOutRight, period);
}

// A free voice renders nothing; the shared song clock runs on without it, so that a note started
// within a block counts from its own sample. A voice that falls free stops at the sample where
// its envelopes went idle, so its oscillator, noise and LFOs resume from the same state whatever
// the host's block size.
void TessamSynthVoice::renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    if (numSamples <= 0 || outputBuffer.getNumChannels() == 0)
        return;

    // Counts the samples of this call for currentSongPosition. It goes back to 0 at the end
    // because the shared clock is then advanced by the rendered samples, and a leftover count
    // would add them twice.
    samplesIntoBlock = 0;
    if (isActive())
        renderUntilFree (outputBuffer, startSample, numSamples);

    // Catches a voice that ran out during this block as well as one that was already inactive on
    // entry but had not yet released its note.
    if (!isActive() && isSounding())
        becomeFree();
    samplesIntoBlock = 0;
}

bool TessamSynthVoice::needsRendering() const
{
    // A voice that has gone inactive but still counts as sounding needs one more block, in which
    // becomeFree releases it.
    return isSounding() || isActive();
}

void TessamSynthVoice::renderUntilFree (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    float* outLeft = outputBuffer.getWritePointer (0, startSample);
    // Null for a mono output, which then receives the left side alone.
    float* outRight = outputBuffer.getNumChannels() > 1 ? outputBuffer.getWritePointer (1, startSample) : nullptr;

    int i = 0;
    for (bool fellFree = false; i < numSamples && !fellFree; ++i)
    {
        // Checked before the tick, so that the new note's first tick falls on this same sample.
        if (pendingStart.load (std::memory_order_relaxed) && !gainSmoother.isSmoothing())
            startNote();

        // Envelopes change state only at a tick, so that is where the voice can fall free.
        if (tickCounter == 0)
        {
            // The tick sets the counter to 31 and the next 31 samples count it down to 0, so ticks
            // fall on samples 0, 32, 64 and so on.
            tickCounter = samplesPerTick - 1;
            tickControlRate();
            // The sample of this tick is still rendered; the loop ends after it.
            fellFree = !isActive();
        }
        else
        {
            --tickCounter;
        }

        // Comes after the tick, so that a chunk takes the newest modulation. Chunks and ticks are
        // not aligned: with chunks of 50 samples, the second starts at sample 50 and uses the tick
        // of sample 32.
        if (blockPosition == grainChunkSize)
            renderGrainChunk();

        // The modulation is added to the linear gain, not in decibels, and the sum is clamped: 0.8
        // plus 0.5 gives 1.
        const float oscGain = juce::jlimit (0.0f, 1.0f, oscLevelSmoother.getNextValue() + oscLevelMod.value);
        const float noiseGain = juce::jlimit (0.0f, 1.0f, noiseLevelSmoother.getNextValue() + noiseLevelMod.value);
        const float direct = oscillator.renderSample() * oscGain + noise.tick() * noiseGain;

        float left = (direct + grainOutLeft[blockPosition]) * 0.25f;
        float right = (direct + grainOutRight[blockPosition]) * 0.25f;

        if (tickParallelFilters)
        {
            // filter1 works on a copy, so filter2 still gets the unfiltered signal, and the two
            // outputs are added. In the serial branch filter2 takes the output of filter1 instead.
            float left1 = left, right1 = right;
            filter1.processStereo (left1, right1);
            filter2.processStereo (left, right);
            left += left1;
            right += right1;
        }
        else
        {
            filter1.processStereo (left, right);
            filter2.processStereo (left, right);
        }

        // Width 1 keeps the channels as they are, 0 gives both their average and -1 swaps them.
        // With left 0.4, right 0.2 and width 0.5, the result is 0.35 and 0.25.
        const float spreadLeft = ((1.0f + tickWidth) * left + (1.0f - tickWidth) * right) * 0.5f;
        const float spreadRight = ((1.0f + tickWidth) * right + (1.0f - tickWidth) * left) * 0.5f;

        const float gain = gainSmoother.getNextValue() * outputLevelMod.value;
        // Adds to the buffer instead of overwriting it, because other voices may already have
        // written there.
        outLeft[i] += gain * spreadLeft;
        if (outRight != nullptr)
            outRight[i] += gain * spreadRight;

        // Advances with the loop, so that a later tick or note start in this block reads the song
        // position of its own sample.
        ++samplesIntoBlock;
        ++blockPosition;
    }

    displayOutputLevel.store (outputLevelMod.value, std::memory_order_relaxed);
}

// Does not stop the envelopes as noteStopped (false) does, since it runs only once those driving
// the output level are idle.
void TessamSynthVoice::becomeFree()
{
    clearCurrentNote();
    granulator.clearGrains();
    sounding.store (false, std::memory_order_relaxed);
}

void TessamSynthVoice::setCurrentSampleRate (double newRate)
{
    // The framework's rate starts at 0, so the first preparation always sets the voice up.
    if (newRate == getSampleRate() || !std::isfinite (newRate) || newRate <= 0.0)
        return;

    // Ends the note before the rate changes, because its ramps, filters and envelope steps were
    // set up for the old rate.
    noteStopped (false);
    juce::MPESynthesiserVoice::setCurrentSampleRate (newRate);
    router.pushEveryDestination();

    // JUCE's reset sets the ramp length and also snaps the smoother to its target, which in a
    // running note would be an audible step.
    oscLevelSmoother.reset (newRate, levelSmoothingSeconds);
    noiseLevelSmoother.reset (newRate, levelSmoothingSeconds);
    gainSmoother.reset (newRate, gainSmoothingSeconds);

    const auto rate = (float) newRate;
    oscillator.setSampleRate (rate);
    noise.setSampleRate (rate);
    granulator.setSampleRate (newRate);
    filter1.setSampleRate (rate);
    filter2.setSampleRate (rate);

    const float controlRate = rate * controlRateFactor;
    for (auto& envelope : envelopes)
        envelope.setSampleRate (controlRate);
    lfo1.setSampleRate (controlRate);
    lfo2.setSampleRate (controlRate);
    aftertouchLag.setSampleRate (controlRate);
    sampleHold.setSampleRate (controlRate);

    // These two are stepped once per tick and not per sample, so they take the control rate: 48000
    // / 32 = 1500 steps per second.
    timbreSmoother.reset (newRate / samplesPerTick, bendAndTimbreSmoothingSeconds);
    bendSmoother.reset (newRate / samplesPerTick, bendAndTimbreSmoothingSeconds);
}
