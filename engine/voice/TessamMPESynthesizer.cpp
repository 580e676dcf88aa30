#include "engine/voice/TessamMPESynthesizer.h"

#include "engine/voice/TessamModulation.h"
#include "engine/voice/TessamSynthVoice.h"

#include <array>

namespace
{
constexpr float modWheelScale = 0.007874016f; // 1 / 127

const juce::String matrixTag{"SignalMatrix"};
const juce::String envelopeTagPrefix{"FEG"};
const juce::String connectionTag{"Connection"};

// A matrix holds one record per pair, so no real preset lists more connections than this.
constexpr int maxConnections = TessamModulation::numSources * TessamModulation::numDestinations;

template <typename Value> void storeAt (juce::Array<Value>& values, int index, Value value)
{
    if (index < values.size())
        values.set (index, value);
    else
        values.add (value);
}

// A "SignalMatrix" element from a preset, reduced to the connections a voice can hold: both
// indices in the vocabulary, a finite gain kept in the routing table's -1..1, at most
// maxConnections of them. Checked once here,
// so that a hostile list costs one pass and not one per voice.
std::unique_ptr<juce::XmlElement> sanitisedMatrixXml (const juce::XmlElement& element)
{
    auto clean = std::make_unique<juce::XmlElement> (element.getTagName());
    int accepted = 0;

    for (auto* child : element.getChildIterator())
    {
        if (accepted == maxConnections)
            break;

        if (!child->getTagName().equalsIgnoreCase (connectionTag))
            continue;

        // Indices are read as numbers, so that no text can overflow an integer conversion.
        const double source = child->getDoubleAttribute ("Source", -1.0);
        const double destination = child->getDoubleAttribute ("Destination", -1.0);
        const auto gain = (float) child->getDoubleAttribute ("Gain", 0.0);

        if (!(source >= 0.0 && source < TessamModulation::numSources) ||
            !(destination >= 0.0 && destination < TessamModulation::numDestinations) || !std::isfinite (gain))
            continue;

        auto* connection = clean->createNewChildElement (connectionTag);
        connection->setAttribute ("Source", (int) source);
        connection->setAttribute ("Destination", (int) destination);
        connection->setAttribute ("Gain", (double) juce::jlimit (-1.0f, 1.0f, gain));
        ++accepted;
    }

    return clean;
}

} // namespace

// Every MIDI event takes effect at its own sample: the framework's default handles events up to
// 31 samples early, at positions that depend on where the host's blocks begin.
TessamMPESynthesizer::TessamMPESynthesizer()
{
    setMinimumRenderingSubdivisionSize (1, true);
}

// The voices live in the base, which outlasts our members; they go first so that none
// outlives the shared values it was built with.
TessamMPESynthesizer::~TessamMPESynthesizer()
{
    clearVoices();
}

void TessamMPESynthesizer::resetSharedValues() noexcept
{
    shared.modWheelSource.setValue (0.0f);
    shared.voiceRandom.reset();
    shared.grainRandom.reset();
}

void TessamMPESynthesizer::addVoice (TessamSynthVoice* newVoice)
{
    MPESynthesiser::addVoice (newVoice);
}

TessamSynthVoice* TessamMPESynthesizer::getSynthVoice (int index) const
{
    // Every voice was added through addVoice above.
    return static_cast<TessamSynthVoice*> (getVoice (index));
}

void TessamMPESynthesizer::setUnison (bool shouldUseUnison) noexcept
{
    unison.store (shouldUseUnison, std::memory_order_relaxed);
}

bool TessamMPESynthesizer::isUnison() const noexcept
{
    return unison.load (std::memory_order_relaxed);
}

void TessamMPESynthesizer::setActiveVoiceCount (int n) noexcept
{
    activeVoiceCount.store (juce::jlimit (1, maxActiveVoices, n), std::memory_order_relaxed);
}

int TessamMPESynthesizer::getActiveVoiceCount() const noexcept
{
    return activeVoiceCount.load (std::memory_order_relaxed);
}

int TessamMPESynthesizer::usableVoiceCount() const noexcept
{
    return juce::jmin (getActiveVoiceCount(), voices.size());
}

void TessamMPESynthesizer::setMpeMode (bool shouldUseMpe)
{
    if (shouldUseMpe)
    {
        juce::MPEZoneLayout layout;
        layout.setLowerZone (10, 48, 2);
        setZoneLayout (layout);
        setPitchbendTrackingMode (juce::MPEInstrument::lastNotePlayedOnChannel);
    }
    else
    {
        enableLegacyMode (2, juce::Range<int> (1, 17));
        setPitchbendTrackingMode (juce::MPEInstrument::allNotesOnChannel);
    }
}

void TessamMPESynthesizer::handleController (int, int controllerNumber, int controllerValue)
{
    if (controllerNumber != 1)
        return;

    // Taken and released at once: a controller from another thread waits for a render in
    // progress to end before the voices see the new value.
    {
        const juce::ScopedLock sl (voicesLock);
    }

    shared.modWheelSource.setValue ((float) controllerValue * modWheelScale);
}

void TessamMPESynthesizer::setSongPosition (double beats, double beatsPerSample) noexcept
{
    shared.songClock.setPosition (beats, beatsPerSample);
}

void TessamMPESynthesizer::renderNextBlock (juce::AudioBuffer<float>& outputAudio, const juce::MidiBuffer& inputMidi,
                                            int startSample, int numSamples)
{
    const auto next = inputMidi.findNextSamplePosition (startSample);
    const bool noEvent = next == inputMidi.cend() || (*next).samplePosition >= startSample + numSamples;
    if (noEvent && !anyVoiceSounding.load (std::memory_order_relaxed))
    {
        shared.songClock.advance (juce::jmax (0, numSamples));
        return;
    }
    MPESynthesiser::renderNextBlock (outputAudio, inputMidi, startSample, numSamples);
}

// Free voices are skipped; the song clock runs on without them. The voices are reached directly
// under the lock already held (getVoice would take it again for each). Tails that decay below the
// smallest normal float become 0 instead of denormals, which would leave the engine and slow
// every voice that keeps computing them.
void TessamMPESynthesizer::renderNextSubBlock (juce::AudioBuffer<float>& outputAudio, int startSample, int numSamples)
{
    const juce::ScopedNoDenormals noDenormals;
    const juce::ScopedLock sl (voicesLock);

    bool sounding = false;
    for (auto* base : voices)
    {
        // Every voice was added through addVoice.
        auto* voice = static_cast<TessamSynthVoice*> (base);
        if (!voice->needsRendering())
            continue;
        voice->renderNextBlock (outputAudio, startSample, numSamples);
        sounding = sounding || voice->needsRendering();
    }
    anyVoiceSounding.store (sounding, std::memory_order_relaxed);
    shared.songClock.advance (juce::jmax (0, numSamples));
}

void TessamMPESynthesizer::noteAdded (juce::MPENote newNote)
{
    const juce::ScopedLock sl (voicesLock);

    if (isUnison())
    {
        for (int i = 0, n = usableVoiceCount(); i < n; ++i)
            startVoice (voices.getUnchecked (i), newNote);
        anyVoiceSounding.store (true, std::memory_order_relaxed);
        return;
    }

    if (auto* voice = findFreeVoice (newNote, isVoiceStealingEnabled()))
    {
        startVoice (voice, newNote);
        anyVoiceSounding.store (true, std::memory_order_relaxed);
    }
}

juce::MPESynthesiserVoice* TessamMPESynthesizer::findFreeVoice (juce::MPENote noteToFindVoiceFor,
                                                                bool stealIfNoneAvailable) const
{
    const juce::ScopedLock sl (voicesLock);

    for (int i = 0, n = usableVoiceCount(); i < n; ++i)
        if (!voices.getUnchecked (i)->isActive())
            return voices.getUnchecked (i);

    return stealIfNoneAvailable ? findVoiceToSteal (noteToFindVoiceFor) : nullptr;
}

// The framework's rule (reuse the oldest, spare the lowest and highest held notes) over the
// first N voices only, sorted on the stack: the framework's own version grows an array here.
juce::MPESynthesiserVoice* TessamMPESynthesizer::findVoiceToSteal (juce::MPENote noteToStealVoiceFor) const
{
    const juce::ScopedLock sl (voicesLock);

    std::array<juce::MPESynthesiserVoice*, maxActiveVoices> byAge{};
    const int n = usableVoiceCount();

    juce::MPESynthesiserVoice* low = nullptr;
    juce::MPESynthesiserVoice* top = nullptr;

    for (int i = 0; i < n; ++i)
    {
        auto* voice = voices.getUnchecked (i);

        int slot = i;
        for (; slot > 0 && byAge[(size_t) slot - 1]->noteOnTime > voice->noteOnTime; --slot)
            byAge[(size_t) slot] = byAge[(size_t) slot - 1];
        byAge[(size_t) slot] = voice;

        if (voice->isPlayingButReleased())
            continue;

        const auto note = voice->getCurrentlyPlayingNote().initialNote;
        if (low == nullptr || note < low->getCurrentlyPlayingNote().initialNote)
            low = voice;
        if (top == nullptr || note > top->getCurrentlyPlayingNote().initialNote)
            top = voice;
    }

    if (top == low)
        top = nullptr;

    const auto oldest = [&] (auto&& isWanted) -> juce::MPESynthesiserVoice*
    {
        for (int i = 0; i < n; ++i)
            if (isWanted (byAge[(size_t) i]))
                return byAge[(size_t) i];
        return nullptr;
    };

    const auto unprotected = [&] (const juce::MPESynthesiserVoice* v) { return v != low && v != top; };

    if (noteToStealVoiceFor.isValid())
        if (auto* v = oldest ([&] (const juce::MPESynthesiserVoice* c)
                              { return c->getCurrentlyPlayingNote().initialNote == noteToStealVoiceFor.initialNote; }))
            return v;

    if (auto* v =
            oldest ([&] (const juce::MPESynthesiserVoice* c) { return unprotected (c) && c->isPlayingButReleased(); }))
        return v;

    if (auto* v = oldest (
            [&] (const juce::MPESynthesiserVoice* c)
            {
                const auto keyState = c->getCurrentlyPlayingNote().keyState;
                return unprotected (c) && keyState != juce::MPENote::keyDown &&
                       keyState != juce::MPENote::keyDownAndSustained;
            }))
        return v;

    if (auto* v = oldest (unprotected))
        return v;

    return top != nullptr ? top : low;
}

void TessamMPESynthesizer::setSampleBuffer (const juce::AudioBuffer<float>* buffer)
{
    for (int i = 0; i < getNumVoices(); ++i)
        getSynthVoice (i)->setSampleBuffer (buffer);
}

void TessamMPESynthesizer::restoreFromXml (const juce::XmlElement& presetRoot)
{
    for (auto* child : presetRoot.getChildIterator())
    {
        if (child->getTagName() == matrixTag)
        {
            const auto matrix = sanitisedMatrixXml (*child);
            for (int i = 0; i < getNumVoices(); ++i)
                getSynthVoice (i)->getRouter().restoreFromXml (*matrix);
        }
        else if (child->getTagName().startsWith (envelopeTagPrefix))
        {
            restoreEnvelopeFromXml (*child);
        }
    }
}

// The envelope's own reader checks the element, so a hostile one reaches no voice.
void TessamMPESynthesizer::restoreEnvelopeFromXml (const juce::XmlElement& element)
{
    const auto& tag = element.getTagName();
    if (!tag.startsWith (envelopeTagPrefix))
        return;

    const auto last = tag.getLastCharacter();
    const int index = juce::CharacterFunctions::isDigit (last) ? (int) (last - '0') : 0;
    if (index >= numEnvelopes)
        return;

    for (int i = 0; i < getNumVoices(); ++i)
        getSynthVoice (i)->getEnvelope (index).restoreFromXml (element);
}

std::unique_ptr<juce::XmlElement> TessamMPESynthesizer::createEnvelopeXml (int index) const
{
    auto* voice = getSynthVoice (0);
    if (voice == nullptr || !juce::isPositiveAndBelow (index, numEnvelopes))
        return nullptr;

    return voice->getEnvelope (index).createXml (index);
}

void TessamMPESynthesizer::getVoiceOutputLevels (juce::Array<float>& levels) const
{
    for (int i = 0; i < getNumVoices(); ++i)
    {
        const auto* voice = getSynthVoice (i);
        const float level = std::abs (voice->getGranulator().getDisplayLevel() * voice->getOutputLevelModulation());
        storeAt (levels, i, voice->isSounding() && std::isfinite (level) ? juce::jmin (level, 1.0f) : 0.0f);
    }
}

void TessamMPESynthesizer::getVoicePositionSpreads (juce::Array<int>& spreads) const
{
    for (int i = 0; i < getNumVoices(); ++i)
    {
        const auto* voice = getSynthVoice (i);
        const double range = voice->getGranulator().getPositionRandomSamples();
        storeAt (spreads, i, voice->isSounding() ? 2 * (int) std::nearbyint (range) : 0);
    }
}

void TessamMPESynthesizer::getVoiceSourcePositions (juce::Array<int>& positions) const
{
    for (int i = 0; i < getNumVoices(); ++i)
    {
        const auto* voice = getSynthVoice (i);
        storeAt (positions, i, voice->isSounding() ? voice->getGranulator().getSourcePositionSamples() : -1);
    }
}
