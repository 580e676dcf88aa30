#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cmath>
#include <memory>

namespace kv
{

// A voice's modulation matrix: weighted connections from sources into additive or
// multiplicative destinations, evaluated once per control tick on the audio thread. A
// destination is handed its value only when the value changed since the last tick, or on the
// tick after pushEveryDestination (which its owner calls after resetting a module that holds a
// pushed value) or a change to the list's shape.
// Structural changes to the connection list happen under the lock on the message thread;
// the tick only tries the lock and skips itself while the list is changing shape.
class SignalMatrix
{
public:
    class Source
    {
    public:
        virtual ~Source() = default;
        virtual float getValue() = 0;
    };

    class Destination
    {
    public:
        virtual ~Destination() = default;
        virtual void setValue (float value) = 0;

        float neutralValue() const noexcept { return multiplicative ? 1.0f : 0.0f; }

        bool multiplicative = false;
    };

    // A destination whose owner reads the last pushed value when it needs it.
    class FloatDestination : public Destination
    {
    public:
        void setValue (float newValue) override
        {
            if (std::isfinite (newValue))
                value = newValue;
        }

        float value = 0.0f;
    };

    // The gain of an existing connection is updated in place without the lock, so the tick
    // may read it while the message thread writes it.
    struct Connection
    {
        Connection (int s, int d, float g)
            : source (s)
            , destination (d)
            , gain (g)
        {
        }

        const int source;
        const int destination;
        std::atomic<float> gain;
    };

    SignalMatrix();
    virtual ~SignalMatrix() = default;

    virtual void setConnection (int source, int destination, float gain);
    virtual float getConnectionAmount (int source, int destination);
    virtual std::unique_ptr<juce::XmlElement> createXml();
    virtual void restoreFromXml (const juce::XmlElement& element);

    void addSource (Source* source);
    void addDestination (Destination* destination);
    void removeConnection (int source, int destination);
    void processMatrix();
    virtual void deleteAllConnections();

    // Any thread: the next tick hands every destination its value.
    void pushEveryDestination() noexcept { pushAll.store (true, std::memory_order_relaxed); }

    int getNumSources() const noexcept { return sources.size(); }
    int getNumDestinations() const noexcept { return destinations.size(); }
    int getNumConnections() const noexcept { return connections.size(); }
    const Connection* getConnection (int index) const noexcept { return connections[index]; }

    static const juce::String xmlTag;

protected:
    Connection* findConnection (int source, int destination) const noexcept;

    // Called under the lock after the list changed shape; subclasses derive state from it.
    virtual void connectionsChanged() {}

    juce::CriticalSection lock;

private:
    juce::OwnedArray<Connection> connections;
    juce::Array<Source*> sources;
    juce::Array<Destination*> destinations;
    juce::Array<float> values;
    juce::Array<float> pushed; // the value each destination was last handed
    std::atomic<bool> pushAll{true};

    JUCE_DECLARE_NON_COPYABLE (SignalMatrix)
};

} // namespace kv
