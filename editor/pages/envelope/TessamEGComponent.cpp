/*
 * Keeps handles and segments as parallel arrays, segment i ending at handle i, and turns point
 * times into pixels. A point's time counts from the point before it, so a change to one shifts
 * those after it. Gestures arrive in handleMessage, which looks up the sender's present index; the
 * edit methods then change the model, tell the listeners and lay out again. updateTimeScale sets
 * the scale that layoutHandles reads, and layoutHandles goes on to place the segments and the loop
 * markers from the handles' new bounds.
 */
#include "editor/pages/envelope/TessamEGComponent.h"

#include "editor/pages/envelope/RoundHalfEven.h"
#include "editor/pages/envelope/TessamEGMessage.h"

namespace
{
constexpr int handleGlideMs = 200;
constexpr int loopGlideMs = 100;
constexpr int fadeInMs = 100;
constexpr int fadeOutMs = 200;

juce::ComponentAnimator& animator()
{
    return juce::Desktop::getInstance().getAnimator();
}

// A glide that is still running puts its component where it was headed when it ends, over any
// placement made since; a component placed at once drops its glide first. A glide through a
// proxy image has hidden the component, which is shown again.
void dropProxyGlide (juce::Component& component)
{
    if (animator().isAnimating (&component))
    {
        animator().cancelAnimation (&component, false);
        component.setVisible (true);
    }
}

// For components that glide without a proxy image: they were never hidden by the glide, so their
// visibility is left alone.
void dropMove (juce::Component& component)
{
    animator().cancelAnimation (&component, false);
}

int centreX (const juce::Component& component)
{
    return component.getX() + component.getWidth() / 2;
}
} // namespace

TessamEGComponent::TessamEGComponent (juce::Colour handleColourToUse, juce::Colour highlightColourToUse,
                                      juce::Colour backgroundColourToUse, juce::Colour loopColour,
                                      juce::Colour loopHighlightColour)
    : loopDisplay (*this, loopHighlightColour)
    , startGrabber (*this, loopColour, loopHighlightColour)
    , endGrabber (*this, loopColour, loopHighlightColour)
    , handleColour (handleColourToUse)
    , highlightColour (highlightColourToUse)
    , backgroundColour (backgroundColourToUse)
{
    addAndMakeVisible (startGrabber);
    addAndMakeVisible (endGrabber);
    addAndMakeVisible (loopDisplay);

    // The high z-order puts the dots in front of the other ordinary children; the handles, which
    // are always on top, still cover them.
    for (int i = 0; i < numActivityIndicators; ++i)
        addAndMakeVisible (activityIndicators.add (new TessamEGActivityIndicator (*this)), 999);

    loopDisplay.toBack();
}

TessamEGComponent::~TessamEGComponent() = default;

//==============================================================================
void TessamEGComponent::loadFromEnvelope (kvdsp_flexible_EG* envelopeToShow)
{
    hideReadout();
    envelope = envelopeToShow;
    segments.clear();
    handles.clear();

    if (envelope != nullptr)
    {
        // Points beyond maxPoints are not shown, and no edit can then name them.
        const int count = juce::jmin (envelope->getNumBreakpoints(), maxPoints);
        for (int i = 0; i < count; ++i)
        {
            auto handle = std::make_unique<TessamEGHandle> (*this);
            handle->breakpointTime = envelope->getBreakpointTime (i);
            // Levels grow upwards and y grows downwards, so level 1 becomes fraction 0, the top
            // edge.
            handle->yFraction = 1.0f - envelope->getBreakpointLevel (i);
            appendHandle (std::move (handle));
        }

        // Starts at 1 because segment 0 has no point before it and is laid out empty.
        for (int j = 1; j < count; ++j)
            segments.getUnchecked (j)->breakpointCurve = envelope->getBreakpointCurve (j);

        // Read after the appends, because insertHandle shifts the markers: with both at 0, the
        // first point, inserted at position 0, moves them to 1.
        loopStart = envelope->getLoopStart();
        loopEnd = envelope->getLoopEnd();
    }

    updateTimeScale();
    layoutHandles (0, false);
    updateLoopDisplay (false);
    repaint();
}

void TessamEGComponent::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void TessamEGComponent::removeListener (Listener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

// Last to first; a listener that leaves during the walk shortens it from the end.
template <typename Call> void TessamEGComponent::callListeners (Call&& call)
{
    for (int i = listeners.size(); --i >= 0;)
    {
        call (*listeners.getUnchecked (i));
        // With three listeners, if the call at index 2 removes two of them, i drops to 1 and the
        // walk goes on at index 0 instead of reading past the end.
        i = juce::jmin (i, listeners.size());
    }
}

void TessamEGComponent::sendEnvelopeCommand (int command, int value)
{
    callListeners ([&] (Listener& listener) { listener.envelopeCommand (this, command, value); });
}

void TessamEGComponent::sendBreakpointChange (int field, int index, float value)
{
    callListeners ([&] (Listener& listener) { listener.breakpointChanged (this, field, index, value); });
}

void TessamEGComponent::sendLoopMarker (int command, int index)
{
    // Drops a marker that lies outside the point list, so listeners receive only indices of points
    // held here.
    if (holdsPoint (index))
        sendEnvelopeCommand (command, index);
}

//==============================================================================
void TessamEGComponent::setLoopStart (int index, bool notify)
{
    if (!holdsPoint (index))
        return;

    if (index <= loopEnd)
    {
        loopStart = index;
        if (notify)
            sendLoopMarker (loopStartAt, index);
    }
    else
    {
        // The old end becomes the start: with markers 1 and 3, a start set to 5 gives 3 and 5.
        // Both changed, so both are sent.
        loopStart = loopEnd;
        loopEnd = index;
        if (notify)
        {
            sendLoopMarker (loopEndAt, index);
            sendLoopMarker (loopStartAt, loopStart);
        }
    }

    updateLoopDisplay (true);
}

void TessamEGComponent::setLoopEnd (int index, bool notify)
{
    if (!holdsPoint (index))
        return;

    if (index >= loopStart)
    {
        loopEnd = index;
        if (notify)
            sendLoopMarker (loopEndAt, index);
    }
    else
    {
        // The mirror case: with markers 3 and 5, an end set to 1 gives 1 and 3.
        loopEnd = loopStart;
        loopStart = index;
        if (notify)
        {
            sendLoopMarker (loopStartAt, index);
            sendLoopMarker (loopEndAt, loopEnd);
        }
    }

    updateLoopDisplay (true);
}

//==============================================================================
void TessamEGComponent::insertHandle (std::unique_ptr<TessamEGHandle> newHandle, int afterIndex, bool notify)
{
    const int requested = afterIndex + 1;
    // An afterIndex of -1 inserts at the front; a result outside the present list, below or above,
    // appends.
    const int position = juce::isPositiveAndBelow (requested, handles.size()) ? requested : handles.size();

    auto* handle = handles.insert (position, newHandle.release());
    addAndMakeVisible (handle);
    handle->setAlwaysOnTop (true);

    // Inserted at the same position as the handle, which keeps segment i ending at handle i. The
    // segment goes to the very back, so the loop region has to be sent behind it again.
    auto* segment = segments.insert (position, new TessamEGSegment (*this, handleColour, highlightColour));
    addAndMakeVisible (segment, 0);
    loopDisplay.toBack();

    if (notify)
    {
        // The insertion is sent first because the level and time that follow address the new point
        // by its index.
        sendEnvelopeCommand (insertAfter, position - 1);
        sendBreakpointChange (levelField, position, 1.0f - handle->yFraction);
        sendBreakpointChange (timeField, position, handle->breakpointTime);
    }

    // A point inserted at or before the start moves both markers up; one inside the loop moves
    // only the end. With markers 2 and 4, position 2 gives 3 and 5, position 3 gives 2 and 5, and
    // position 5 changes nothing.
    if (position <= loopStart)
    {
        ++loopStart;
        ++loopEnd;
        if (notify)
        {
            sendLoopMarker (loopStartAt, loopStart);
            sendLoopMarker (loopEndAt, loopEnd);
        }
        updateLoopDisplay (true);
    }
    else if (position <= loopEnd)
    {
        setLoopEnd (loopEnd + 1, notify);
    }
}

void TessamEGComponent::appendHandle (std::unique_ptr<TessamEGHandle> handle)
{
    insertHandle (std::move (handle), handles.size() - 1, false);
}

// Leaves the times and places of the remaining points alone; handleDoubleClicked adds the removed
// time to the next point beforehand and lays out afterwards.
void TessamEGComponent::removeBreakpoint (int index)
{
    if (!holdsPoint (index))
        return;

    hideReadout();
    segments.remove (index);
    handles.remove (index);
    sendEnvelopeCommand (removePoint, index);

    if (index <= loopStart)
    {
        // The start must move first. With both markers at 2, moving the end to 1 first would count
        // as a swap and finish at 0 and 2 instead of 1 and 1. A start already at 0 asks for -1,
        // which is ignored, so it stays.
        setLoopStart (loopStart - 1, true);
        setLoopEnd (loopEnd - 1, true);
    }
    else if (index <= loopEnd)
    {
        setLoopEnd (loopEnd - 1, true);
    }

    repaint();
}

//==============================================================================
float TessamEGComponent::getTotalTime() const
{
    float total = 0.0f;
    for (const auto* handle : handles)
        total += handle->breakpointTime;
    return total;
}

// The scale maps left edges, so one handle width is taken off: 500 wide with handles of 10 and a
// total time of 2 gives 245 pixels per unit, and the last handle ends at the right edge. A total
// of 0 falls back to the point count to avoid dividing by zero.
void TessamEGComponent::updateTimeScale()
{
    const float total = getTotalTime();
    const auto usableWidth = static_cast<float> (getWidth() - handleSize);
    pixelsPerTime =
        total > 0.0f ? usableWidth / total : usableWidth / static_cast<float> (juce::jmax (1, handles.size()));
    verticalSpan = static_cast<float> (getHeight() - handleSize);
}

// Places the handles from first onwards, each relative to the left edge of the one before, and
// leaves earlier ones untouched. A first equal to the point count moves no handle but still
// refreshes the last segment and the loop display.
void TessamEGComponent::layoutHandles (int first, bool animate)
{
    first = juce::jlimit (0, handles.size(), first);
    const int height = getHeight();
    const int last = handles.size() - 1;
    // One time unit plus the handle's own width: a handle kept inside this span lies at most 1.0
    // after the point before it.
    const int reach = roundHalfEven (static_cast<float> (handleSize) + pixelsPerTime);

    float x = first == 0 ? 0.0f : static_cast<float> (handles.getUnchecked (first - 1)->getX());
    auto previousLeft = static_cast<int> (x);

    for (int i = first; i <= last; ++i)
    {
        auto& handle = *handles.getUnchecked (i);
        x += handle.breakpointTime * pixelsPerTime;
        const juce::Rectangle<int> bounds (roundHalfEven (x), roundHalfEven (handle.yFraction * verticalSpan),
                                           handle.getWidth(), handle.getHeight());

        // The glide must start before setBounds, as its proxy image sets out from the present
        // bounds. The handle itself takes its final bounds at once, so the segments and loop
        // markers below are computed from the destination.
        if (animate)
            animator().animateComponent (&handle, bounds, 1.0f, handleGlideMs, true, 0.0, 0.0);
        else
            dropProxyGlide (handle);
        handle.setBounds (bounds);

        // The first and last points get a strip one handle high along the bottom; only the points
        // between them get the full height.
        if (i == 0)
            handle.setDragLimits ({previousLeft, height - handleSize, handleSize, handleSize});
        else if (i == last)
            handle.setDragLimits ({previousLeft, height - handleSize, reach, handleSize});
        else
            handle.setDragLimits ({previousLeft, 0, reach, height});

        previousLeft = bounds.getX();
    }

    // Begins one segment early, because the handle before first may itself have just been dragged,
    // as in handleMoved.
    layoutSegments (first > 0 ? first - 1 : 0, animate);
    updateLoopDisplay (animate);
}

void TessamEGComponent::layoutSegments (int first, bool animate)
{
    const int height = getHeight();
    const auto heightForFractions = static_cast<float> (juce::jmax (1, height));

    for (int i = juce::jmax (0, first); i < segments.size(); ++i)
    {
        auto& segment = *segments.getUnchecked (i);
        if (i == 0)
        {
            segment.setBounds ({});
            continue;
        }

        const auto& from = *handles.getUnchecked (i - 1);
        const auto& to = *handles.getUnchecked (i);
        // Runs from centre to centre at full height. The minimum width of 2 keeps a segment
        // present when two points share a place.
        const juce::Rectangle<int> bounds (centreX (from), 0, juce::jmax (2, to.getX() - from.getX()), height);
        // Stored as fractions of the height, which the activity dots use to follow the curve.
        segment.startY = static_cast<float> (from.getY() + from.getHeight() / 2) / heightForFractions;
        segment.endY = static_cast<float> (to.getY() + to.getHeight() / 2) / heightForFractions;

        if (animate)
        {
            animator().animateComponent (&segment, bounds, 1.0f, handleGlideMs, true, 0.0, 0.0);
        }
        else
        {
            dropProxyGlide (segment);
            segment.repaint();
        }
        segment.setBounds (bounds);
    }
}

void TessamEGComponent::updateLoopDisplay (bool animate)
{
    // The markers can lie outside the list for a moment while points are being loaded or removed;
    // the display then waits for the next update.
    if (envelope == nullptr || !holdsPoint (loopStart) || !holdsPoint (loopEnd))
        return;

    const bool visible = envelope->getMode() != kvdsp_flexible_EG::oneShot;
    startGrabber.setVisible (visible);
    endGrabber.setVisible (visible);
    loopDisplay.setVisible (visible);

    auto* start = handles.getUnchecked (loopStart);
    auto* end = handles.getUnchecked (loopEnd);
    startGrabber.toBehind (start);
    endGrabber.toBehind (end);

    if (!loopDisplay.isVisible())
        return;

    const int height = getHeight();
    const auto move = [animate] (juce::Component& component, juce::Rectangle<int> bounds)
    {
        if (animate)
        {
            // Glides the component itself, without a proxy, so its bounds reach the target only
            // when the glide ends.
            animator().animateComponent (&component, bounds, 1.0f, loopGlideMs, false, 0.0, 0.0);
            return;
        }
        dropMove (component);
        component.setBounds (bounds);
        component.repaint();
    };

    // Spans from the left edge of the start handle to the right edge of the end handle: handles of
    // 10 at 100 and 300 give a region from 100 to 310.
    move (loopDisplay, {start->getX(), 0, end->getRight() - start->getX(), height});
    move (startGrabber, {start->getX(), 0, handleSize, height});
    move (endGrabber, {end->getX(), 0, handleSize, height});
}

//==============================================================================
TessamEGHandle* TessamEGComponent::findNearestHandle (float x) const
{
    if (handles.isEmpty())
        return nullptr;

    // Only a centre closer than the editor's width replaces the initial choice; if none is, the
    // result is point 0.
    auto bestDistance = static_cast<float> (getWidth());
    int best = 0;
    for (int i = 0; i < handles.size(); ++i)
    {
        const float distance = std::abs (static_cast<float> (centreX (*handles.getUnchecked (i))) - x);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = i;
        }
    }
    return handles.getUnchecked (best);
}

TessamEGHandle* TessamEGComponent::findNearestLoopHandle (float x) const
{
    if (handles.isEmpty())
        return nullptr;

    auto bestDistance = static_cast<float> (getWidth());
    int best = 0;
    // The start is looked at first and the comparison is strict, so at equal distance the start
    // marker wins.
    for (const int i : {loopStart, loopEnd})
    {
        if (!holdsPoint (i))
            continue;

        const float distance = std::abs (static_cast<float> (centreX (*handles.getUnchecked (i))) - x);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = i;
        }
    }
    return handles.getUnchecked (best);
}

void TessamEGComponent::updateActivityIndicator (int voiceSlot, int segmentIndex, float phase)
{
    if (!isShowing())
        return;

    // The array yields null for a slot outside 0 to 14, so a further voice simply has no dot.
    auto* dot = activityIndicators[voiceSlot];
    if (dot == nullptr)
        return;

    dot->setVisible (segmentIndex != -1);
    if (segmentIndex != -1)
        dot->setPosition (segmentIndex, phase);
}

//==============================================================================
int TessamEGComponent::lastHandleCentre() const
{
    return centreX (*handles.getUnchecked (handles.size() - 1));
}

void TessamEGComponent::rescale()
{
    updateTimeScale();
    layoutHandles (0, true);
    repaint();
}

// Runs when a handle is released, so the view does not stretch during a drag. At a width of 500, a
// last centre at 299 rescales and one at 300 does not.
void TessamEGComponent::zoomInIfShort()
{
    if (!handles.isEmpty() && lastHandleCentre() < roundHalfEven (0.6 * getWidth()))
        rescale();
}

void TessamEGComponent::zoomOutIfOverflowing()
{
    if (!handles.isEmpty() && lastHandleCentre() > getWidth())
        rescale();
}

//==============================================================================
void TessamEGComponent::handleMessage (const juce::Message& message)
{
    const auto* egMessage = dynamic_cast<const TessamEGMessage*> (&message);
    if (egMessage == nullptr)
        return;

    // Messages are handled after the gesture that posted them, so the widget may be gone by now.
    auto* sender = egMessage->sender.getComponent();
    if (sender == nullptr)
        return;

    switch (egMessage->kind)
    {
        case TessamEGMessage::handleEntered:
        case TessamEGMessage::handleExited:
        case TessamEGMessage::handleMoved:
        case TessamEGMessage::handleDoubleClicked:
        case TessamEGMessage::handleReleased:
        {
            // Looked up on arrival rather than carried in the message, since earlier messages may
            // have inserted or removed points; a widget no longer held is ignored.
            const int index = handles.indexOf (dynamic_cast<TessamEGHandle*> (sender));
            if (index < 0)
                return;

            if (egMessage->kind == TessamEGMessage::handleEntered)
                handleEntered (index);
            else if (egMessage->kind == TessamEGMessage::handleExited)
                handleExited();
            else if (egMessage->kind == TessamEGMessage::handleMoved)
                handleMoved (index);
            else if (egMessage->kind == TessamEGMessage::handleDoubleClicked)
                handleDoubleClicked (index);
            else
                zoomInIfShort();
            break;
        }

        case TessamEGMessage::segmentDoubleClicked:
        case TessamEGMessage::curveChanged:
        {
            const int index = segments.indexOf (dynamic_cast<TessamEGSegment*> (sender));
            if (index < 0)
                return;

            if (egMessage->kind == TessamEGMessage::segmentDoubleClicked)
                segmentDoubleClicked (index, egMessage->mouseEvent);
            else
                sendBreakpointChange (curveField, index, segments.getUnchecked (index)->breakpointCurve);
            break;
        }

        default:
            break;
    }
}

void TessamEGComponent::handleEntered (int index)
{
    if (numericDisplay == nullptr || envelope == nullptr)
        return;

    numericDisplay->setBreakpoint (index, envelope->getBreakpointTimeText (index),
                                   handles.getUnchecked (index)->yFraction);
    numericDisplay->repaint();
    // The target is the readout's own bounds, so only its opacity changes.
    animator().animateComponent (numericDisplay, numericDisplay->getBounds(), 1.0f, fadeInMs, false, 0.0, 0.0);
}

void TessamEGComponent::handleExited()
{
    if (numericDisplay != nullptr)
        animator().animateComponent (numericDisplay, numericDisplay->getBounds(), 0.0f, fadeOutMs, false, 0.0, 0.0);
}

// A removed handle sends no exit, and the indices after it move: the readout goes at once.
void TessamEGComponent::hideReadout()
{
    if (numericDisplay == nullptr)
        return;

    // Cancelled before the alpha is set, or a running fade would go on changing it.
    animator().cancelAnimation (numericDisplay, false);
    numericDisplay->setAlpha (0.0f);
}

// Expects the handle to hold its new time, fraction and bounds already. Only the points after it
// are laid out; they keep their own times and so move along with it.
void TessamEGComponent::handleMoved (int index)
{
    auto& handle = *handles.getUnchecked (index);
    layoutHandles (index + 1, false);
    zoomOutIfOverflowing();

    // The handle under the mouse stays under it instead of gliding with the zoom.
    dropProxyGlide (handle);

    sendBreakpointChange (levelField, index, 1.0f - handle.yFraction);
    sendBreakpointChange (timeField, index, handle.breakpointTime);

    if (numericDisplay != nullptr && envelope != nullptr)
    {
        // The time text comes from the envelope, so it is read after the listeners have been given
        // the change.
        numericDisplay->setBreakpoint (index, envelope->getBreakpointTimeText (index), handle.yFraction);
        numericDisplay->repaint();
    }
}

// The two end points cannot be removed, and at least two points remain.
void TessamEGComponent::handleDoubleClicked (int index)
{
    if (handles.size() <= 2 || index == 0 || index == handles.size() - 1)
        return;

    auto& handle = *handles.getUnchecked (index);
    // The fade runs on a proxy image, so it can finish after the handle is deleted below.
    animator().fadeOut (&handle, fadeOutMs);

    auto& following = *handles.getUnchecked (index + 1);
    // Adding the removed time keeps the later points in place: 0.3 and 0.4 become 0.7. The sum
    // stops at 1, so 0.8 and 0.5 give 1.0 and the later points move 0.3 earlier.
    following.breakpointTime = juce::jmin (1.0f, following.breakpointTime + handle.breakpointTime);
    // Sent before the removal, while the following point still has index + 1.
    sendBreakpointChange (timeField, index + 1, following.breakpointTime);

    removeBreakpoint (index);
    layoutHandles (index - 1, true);
}

void TessamEGComponent::segmentDoubleClicked (int index, const juce::MouseEvent& event)
{
    // Segment 0 ends at the first point and has no point before it.
    if (index < 1 || handles.size() >= maxPoints)
        return;

    // The event is relative to the segment, while handle positions are relative to the editor.
    const auto position = event.getEventRelativeTo (this).position;
    const auto& previous = *handles.getUnchecked (index - 1);

    auto handle = std::make_unique<TessamEGHandle> (*this);
    // The inverse of the layout: at 245 pixels per unit, a click 49 pixels right of the previous
    // centre gives 0.2. Half a handle is taken off y so that the handle's centre lands on the
    // click.
    handle->breakpointTime =
        juce::jlimit (0.0f, 1.0f, (position.x - static_cast<float> (centreX (previous))) / pixelsPerTime);
    handle->yFraction = juce::jlimit (0.0f, 1.0f, (position.y - static_cast<float> (handleSize / 2)) / verticalSpan);

    auto& following = *handles.getUnchecked (index);
    // Splits the segment's time: a following time of 0.5 with the new point at 0.2 leaves 0.3, so
    // the total and the scale stay as they were. It is sent under the old index, before the
    // insertion moves that point to index + 1.
    following.breakpointTime = juce::jmax (0.0f, following.breakpointTime - handle->breakpointTime);
    sendBreakpointChange (timeField, index, following.breakpointTime);

    insertHandle (std::move (handle), index - 1, true);
    layoutHandles (index - 1, false);
    repaint();
}

//==============================================================================
void TessamEGComponent::resized()
{
    // u = width / 100, and a handle is 2 u square.
    handleSize = roundHalfEven (getWidth() / 50.0);

    // layoutHandles keeps each handle's size, so the new size has to be applied before it runs.
    for (auto* handle : handles)
    {
        const juce::Point<int> centre (handle->getX() + handle->getWidth() / 2,
                                       handle->getY() + handle->getHeight() / 2);
        handle->setBounds (juce::Rectangle<int> (handleSize, handleSize).withCentre (centre));
    }

    updateTimeScale();
    layoutHandles (0, false);

    // A width of 500 gives handles of 10 and dots of 6; a dot is placed again at its next position
    // update.
    const int dotSize = roundHalfEven (0.6 * handleSize);
    for (auto* dot : activityIndicators)
        dot->setSize (dotSize, dotSize);
}

void TessamEGComponent::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}
