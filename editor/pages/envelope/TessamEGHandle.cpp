/*
 * Turns mouse gestures on one breakpoint into a position, a time and a level fraction, and queues
 * messages about them for the editor. mouseDown only arms the dragger; mouseDrag moves the handle
 * through the constrainer, derives breakpointTime and yFraction from the confined position, and
 * then posts. The fields are written before the message is queued, so whoever handles it can read
 * them from the sender.
 */
#include "editor/pages/envelope/TessamEGHandle.h"

#include "editor/look/Palette.h"
#include "editor/pages/envelope/RoundHalfEven.h"
#include "editor/pages/envelope/TessamEGComponent.h"
#include "editor/pages/envelope/TessamEGMessage.h"

void TessamEGHandle::HandleBoundsConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>&,
                                                           const juce::Rectangle<int>&, bool, bool, bool, bool)
{
    // Each axis: at the limit's start when before it, else no further than its end allows.
    const auto confine = [] (int position, int size, int start, int length)
    { return position < start ? start : juce::jmin (position, start + juce::jmax (0, length - size)); };

    const auto& limits = dragLimits;
    // With limits starting at 10 and 50 long, a handle 12 wide asked to go to 70 stops at 48, and
    // one asked to go to 4 stops at 10. The size is capped too, so dragLimits must be set before a
    // drag: an empty rectangle would shrink the handle to nothing.
    bounds = {confine (bounds.getX(), bounds.getWidth(), limits.getX(), limits.getWidth()),
              confine (bounds.getY(), bounds.getHeight(), limits.getY(), limits.getHeight()),
              juce::jmin (bounds.getWidth(), limits.getWidth()), juce::jmin (bounds.getHeight(), limits.getHeight())};
}

TessamEGHandle::TessamEGHandle (TessamEGComponent& owner)
    : egComponent (owner)
{
    setRepaintsOnMouseActivity (true);
    setBounds (0, 0, owner.getHandleSize(), owner.getHandleSize());
}

void TessamEGHandle::post (int kind, const juce::MouseEvent& e)
{
    // The message queue takes ownership of the message, so it must come from new and not be
    // deleted here.
    egComponent.postMessage (new TessamEGMessage (*this, kind, e));
}

void TessamEGHandle::mouseEnter (const juce::MouseEvent& e)
{
    post (TessamEGMessage::handleEntered, e);
}

void TessamEGHandle::mouseExit (const juce::MouseEvent& e)
{
    post (TessamEGMessage::handleExited, e);
}

void TessamEGHandle::mouseDown (const juce::MouseEvent& e)
{
    dragger.startDraggingComponent (this, e);
}

void TessamEGHandle::mouseDrag (const juce::MouseEvent& e)
{
    dragger.dragComponent (this, e, &constrainer);

    const auto limits = constrainer.dragLimits;
    const float pixelsPerTime = egComponent.getPixelsPerTime();
    float t = juce::jlimit (0.0f, 1.0f, static_cast<float> (getX() - limits.getX()) / pixelsPerTime);

    // A synced envelope snaps to steps of 1/32: 0.26 becomes 8.32, rounds to 8 and gives 0.25.
    if (const auto* envelope = egComponent.getEnvelope(); envelope != nullptr && envelope->isSynced())
        t = static_cast<float> (roundHalfEven (32.0f * t)) / 32.0f;

    // Moves the handle back to the column of the clamped or snapped time, so the drawn point and
    // breakpointTime agree.
    setTopLeftPosition (roundHalfEven (t * pixelsPerTime + static_cast<float> (limits.getX())), getY());
    breakpointTime = t;
    yFraction = juce::jlimit (0.0f, 1.0f, static_cast<float> (getY()) / egComponent.getVerticalSpan());

    post (TessamEGMessage::handleMoved, e);
}

void TessamEGHandle::mouseUp (const juce::MouseEvent& e)
{
    post (TessamEGMessage::handleReleased, e);
}

void TessamEGHandle::mouseDoubleClick (const juce::MouseEvent& e)
{
    post (TessamEGMessage::handleDoubleClicked, e);
}

void TessamEGHandle::paint (juce::Graphics& g)
{
    const float size = static_cast<float> (egComponent.getHandleSize());
    const float inset = 0.1f * size;
    const juce::Rectangle<float> area (inset, inset, juce::jmax (0.0f, static_cast<float> (getWidth()) - 2.0f * inset),
                                       juce::jmax (0.0f, static_cast<float> (getHeight()) - 2.0f * inset));

    const bool pressed = isMouseButtonDown();
    const bool hovered = isMouseOver();

    g.setColour (pressed ? Palette::inactive : Palette::panel);
    g.fillEllipse (area);
    g.setColour (pressed || hovered ? Palette::text : Palette::inactive);
    // The stroke is centred on the ellipse's edge and reaches 0.075 of the size outwards, which
    // fits in the inset of 0.1.
    g.drawEllipse (area, 0.15f * size);
}
