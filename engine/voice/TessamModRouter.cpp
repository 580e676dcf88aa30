/*
 * Keeps two amounts for each pitch-bend route: the user's, in userBendAmounts, and the one the
 * base matrix plays, which the override can replace. Setting a connection records the first and
 * passes on the second, while reading an amount back returns the first. Changes to the override
 * rewrite the routes in the base matrix. The base's change callback also condenses the connection
 * list into a bit mask of the envelopes that feed the output level.
 */
#include "engine/voice/TessamModRouter.h"

#include "engine/voice/TessamModulation.h"

namespace
{
// In the order the override is applied.
constexpr int bendRouteDestinations[] = {TessamModulation::oscillatorTune, TessamModulation::grainTune,
                                         TessamModulation::filter1Freq, TessamModulation::filter2Freq};
} // namespace

// BEND to filter1Freq gives slot 2, for example, and BEND to outputLevel gives -1.
int TessamModRouter::bendRouteSlot (int source, int destination) noexcept
{
    if (source != TessamModulation::bend)
        return -1;

    for (int slot = 0; slot < numBendRoutes; ++slot)
        if (bendRouteDestinations[slot] == destination)
            return slot;

    return -1;
}

void TessamModRouter::setConnection (int source, int destination, float gain)
{
    const int slot = bendRouteSlot (source, destination);
    if (slot >= 0)
    {
        userBendAmounts[(size_t) slot].store (gain, std::memory_order_relaxed);
        if (isPitchBendOverrideActive())
            gain = getPitchBendOverrideAmount();
    }

    SignalMatrix::setConnection (source, destination, gain);
}

float TessamModRouter::getConnectionAmount (int source, int destination)
{
    const int slot = bendRouteSlot (source, destination);
    if (slot >= 0)
        return userBendAmounts[(size_t) slot].load (std::memory_order_relaxed);

    return SignalMatrix::getConnectionAmount (source, destination);
}

void TessamModRouter::restoreFromXml (const juce::XmlElement& element)
{
    // Cleared first, since clearing afterwards would wipe any amounts that setConnection records
    // during the restore.
    clearUserBendAmounts();
    SignalMatrix::restoreFromXml (element);
}

void TessamModRouter::deleteAllConnections()
{
    clearUserBendAmounts();
    SignalMatrix::deleteAllConnections();
}

void TessamModRouter::clearUserBendAmounts() noexcept
{
    for (auto& amount : userBendAmounts)
        amount.store (0.0f, std::memory_order_relaxed);
}

void TessamModRouter::setPitchBendOverrideActive (bool shouldBeActive)
{
    overrideActive.store (shouldBeActive, std::memory_order_relaxed);
    applyPitchBendOverride();
}

void TessamModRouter::setPitchBendOverrideRange (int semitones)
{
    // Linear, with 24 semitones at 0.2, so 12 give 0.1. The amount is kept even while the override
    // is off.
    overrideAmount.store ((float) semitones * 0.2f / 24.0f, std::memory_order_relaxed);
    if (isPitchBendOverrideActive())
        applyPitchBendOverride();
}

// Writes a record for every bend route, also one with amount 0, so a route the user removed
// comes back with its remembered amount.
void TessamModRouter::applyPitchBendOverride()
{
    const bool active = isPitchBendOverrideActive();
    const float amount = getPitchBendOverrideAmount();

    for (int slot = 0; slot < numBendRoutes; ++slot)
    {
        const float user = userBendAmounts[(size_t) slot].load (std::memory_order_relaxed);
        // With an override amount of 0.2, a user amount of 0.05 plays as 0.2 and a user amount of
        // 0 stays 0.
        const float gain = active ? (user == 0.0f ? 0.0f : amount) : user;
        // Calls the base directly, because this class's own setConnection would record the
        // override amount as the user's.
        SignalMatrix::setConnection (TessamModulation::bend, bendRouteDestinations[slot], gain);
    }
}

bool TessamModRouter::envelopeDrivesOutputLevel (int envelope) const noexcept
{
    if (!juce::isPositiveAndBelow (envelope, 4))
        return false;

    return (outputLevelEnvelopes.load (std::memory_order_relaxed) & (1u << envelope)) != 0;
}

void TessamModRouter::connectionsChanged()
{
    unsigned envelopes = 0;

    for (int i = 0; i < getNumConnections(); ++i)
    {
        const auto* connection = getConnection (i);
        if (connection != nullptr && connection->destination == TessamModulation::outputLevel &&
            juce::isPositiveAndBelow (connection->source, 4))
            envelopes |= 1u << connection->source;
    }

    // Stored in one go, so a concurrent reader never sees a half-built mask. FEG 1 and FEG 3 give
    // binary 101.
    outputLevelEnvelopes.store (envelopes, std::memory_order_relaxed);
}
