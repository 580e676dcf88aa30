#pragma once

// Receives every edit of the modulation routing table: an amount in -1..1 set on a route, or a
// route cleared. Declared apart from the editor so that the processor can implement it without
// one; the editor names it TessamModRoutingComponent::Listener. Nobody deletes a listener through
// this interface, hence the protected destructor.
class TessamModRoutingComponentListener
{
public:
    virtual void modRoutingAmountChanged (int source, int destination, float amount) = 0;
    virtual void modRoutingCleared (int source, int destination) = 0;

protected:
    ~TessamModRoutingComponentListener() = default;
};
