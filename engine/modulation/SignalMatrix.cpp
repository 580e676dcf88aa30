/*
 * Computes destination values from weighted sources and hands them over when they change.
 * Connections name both ends by position in the lists, so the order of addSource and
 * addDestination calls must stay the same between saving and restoring, and both must be done
 * before restoreFromXml. Each tick, processMatrix starts from neutral values, folds in the
 * connections and calls setValue. Adding or removing a connection takes the lock that the tick
 * only tries, and sets pushAll so that the next tick to run hands over unchanged values too.
 */
#include "engine/modulation/SignalMatrix.h"

#include <cmath>
#include <limits>

namespace kv
{

namespace
{
constexpr int reservedDestinations = 36;
constexpr const char* versionText = "1.1.10";
} // namespace

const juce::String SignalMatrix::xmlTag{"SignalMatrix"};

SignalMatrix::SignalMatrix()
{
    values.insertMultiple (0, 0.0f, reservedDestinations);
    pushed.insertMultiple (0, 0.0f, reservedDestinations);
}

void SignalMatrix::addSource (Source* source)
{
    sources.add (source);
}

void SignalMatrix::addDestination (Destination* destination)
{
    // values and pushed grow together once the 36 reserved entries are taken. An unused entry in
    // pushed is 0, the same as an additive neutral, so without the push request below an
    // unconnected additive destination would not get a first value.
    if (destinations.size() >= values.size())
    {
        values.add (0.0f);
        pushed.add (0.0f);
    }
    destinations.add (destination);
    pushEveryDestination();
}

SignalMatrix::Connection* SignalMatrix::findConnection (int source, int destination) const noexcept
{
    for (auto* c : connections)
        if (c->source == source && c->destination == destination)
            return c;
    return nullptr;
}

void SignalMatrix::setConnection (int source, int destination, float gain)
{
    // A new gain leaves the list's shape alone, so it needs no push request; the next tick finds
    // any changed result by comparison.
    if (auto* existing = findConnection (source, destination))
    {
        existing->gain.store (gain, std::memory_order_relaxed);
        return;
    }

    auto record = std::make_unique<Connection> (source, destination, gain);
    const juce::ScopedLock sl (lock);
    connections.add (record.release());
    connectionsChanged();
    pushEveryDestination();
}

float SignalMatrix::getConnectionAmount (int source, int destination)
{
    if (auto* existing = findConnection (source, destination))
        return existing->gain.load (std::memory_order_relaxed);
    return 0.0f;
}

// The destination is not written here: that would race the audio thread's use of it (a
// filter recomputing its coefficients mid-block). The next tick, which writes every
// destination, gives it its neutral value when no other connection feeds it.
void SignalMatrix::removeConnection (int source, int destination)
{
    auto* existing = findConnection (source, destination);
    if (existing == nullptr)
        return;

    // Held through the removal because that also deletes the record, which a running tick may be
    // reading.
    const juce::ScopedLock sl (lock);
    connections.removeObject (existing);
    connectionsChanged();
    pushEveryDestination();
}

void SignalMatrix::deleteAllConnections()
{
    const juce::ScopedLock sl (lock);
    for (int i = connections.size(); --i >= 0;)
        connections.remove (i);
    connectionsChanged();
    pushEveryDestination();
}

void SignalMatrix::processMatrix()
{
    const juce::ScopedTryLock tryLock (lock);
    // A skipped tick leaves the destinations as they were, and pushAll stays set for the next one.
    if (!tryLock.isLocked())
        return;

    const int numSources = sources.size();
    const int numDestinations = destinations.size();
    auto* v = values.getRawDataPointer();

    for (int i = 0; i < numDestinations; ++i)
        v[i] = destinations.getUnchecked (i)->neutralValue();

    for (auto* c : connections)
    {
        if (!juce::isPositiveAndBelow (c->source, numSources) ||
            !juce::isPositiveAndBelow (c->destination, numDestinations))
            continue;

        const float s = sources.getUnchecked (c->source)->getValue();
        const float g = c->gain.load (std::memory_order_relaxed);
        float& value = v[c->destination];

        // A gain of 0 leaves the product alone; at 0.5 a source of 1 gives the factor 1 and a
        // source of 0 gives 0.5. In an additive destination, a source of 0.8 at gain 0.5 adds 0.4.
        if (destinations.getUnchecked (c->destination)->multiplicative)
            value *= 1.0f - std::abs (g) + s * g;
        else
            value += s * g;
    }

    // A non-finite result is dropped, so the destination keeps its last good value.
    const bool all = pushAll.exchange (false, std::memory_order_relaxed);
    auto* last = pushed.getRawDataPointer();
    for (int i = 0; i < numDestinations; ++i)
        if (std::isfinite (v[i]) && (all || v[i] != last[i]))
        {
            destinations.getUnchecked (i)->setValue (v[i]);
            last[i] = v[i];
        }
}

std::unique_ptr<juce::XmlElement> SignalMatrix::createXml()
{
    auto element = std::make_unique<juce::XmlElement> (xmlTag);
    element->setAttribute ("Version", versionText);

    for (auto* c : connections)
    {
        auto* child = element->createNewChildElement ("Connection");
        child->setAttribute ("Source", c->source);
        child->setAttribute ("Destination", c->destination);
        child->setAttribute ("Gain", (double) getConnectionAmount (c->source, c->destination));
    }
    return element;
}

// The element comes from a preset or the host state: connections to unregistered endpoints
// and non-finite gains are dropped, and at most one connection per pair can be restored.
void SignalMatrix::restoreFromXml (const juce::XmlElement& element)
{
    // Runs before the tag check, so an element with another tag leaves the matrix empty.
    deleteAllConnections();

    if (!element.getTagName().equalsIgnoreCase (xmlTag))
        return;

    for (auto* child : element.getChildIterator())
    {
        if (!child->getTagName().equalsIgnoreCase ("Connection"))
            continue;

        // A missing index becomes -1 and fails the range test below.
        const int source = child->getIntAttribute ("Source", -1);
        const int destination = child->getIntAttribute ("Destination", -1);
        const double gain = child->getDoubleAttribute ("Gain", 0.0);

        // Tested as a double before narrowing, since 1e300 is finite here but beyond the range of
        // float.
        const bool gainFits = std::isfinite (gain) && std::abs (gain) <= (double) std::numeric_limits<float>::max();

        if (!juce::isPositiveAndBelow (source, sources.size()) ||
            !juce::isPositiveAndBelow (destination, destinations.size()) || !gainFits)
            continue;

        // A repeated pair updates the record already made, so the last gain wins.
        setConnection (source, destination, (float) gain);
    }
}

} // namespace kv
