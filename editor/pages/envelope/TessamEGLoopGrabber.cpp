/*
 * Carries a loop marker from one handle column to another. mouseDown decides which loop end the
 * gesture moves and keeps that in movesLoopEnd, mouseDrag slides the marker through the snapping
 * constrainer, and mouseUp passes the index of the handle nearest the mouse to the editor, so the
 * loop is set only on release.
 */
#include "editor/pages/envelope/TessamEGLoopGrabber.h"

#include "editor/pages/envelope/TessamEGComponent.h"

#include <cstdlib>

void TessamEGLoopGrabber::GrabberBoundsConstrainer::checkBounds (juce::Rectangle<int>& bounds,
                                                                 const juce::Rectangle<int>&,
                                                                 const juce::Rectangle<int>&, bool, bool, bool, bool)
{
    bounds.setY (0);
    const int halfWidth = bounds.getWidth() / 2;
    const auto* handle = egComponent.findNearestHandle (static_cast<float> (bounds.getX() + halfWidth));
    if (handle == nullptr)
        return;

    const int handleCentre = handle->getX() + handle->getWidth() / 2;
    // Compares centre distances: with handle size 12, a marker 23 pixels away snaps and one 24
    // away stays free.
    if (std::abs (handleCentre - halfWidth - bounds.getX()) < 2 * egComponent.getHandleSize())
        bounds.setX (handle->getX());
}

TessamEGLoopGrabber::TessamEGLoopGrabber (TessamEGComponent& owner, juce::Colour normal, juce::Colour hover)
    : normalColour (normal)
    , hoverColour (hover)
    , constrainer (owner)
    , egComponent (owner)
{
    setRepaintsOnMouseActivity (true);
}

void TessamEGLoopGrabber::mouseDown (const juce::MouseEvent& e)
{
    const auto* nearest = egComponent.findNearestLoopHandle (e.getEventRelativeTo (&egComponent).position.x);
    if (nearest == nullptr)
        return;

    // A loop handle other than the start counts as the end, so if both ends share one handle the
    // start moves.
    movesLoopEnd = egComponent.indexOfHandle (nearest) != egComponent.getLoopStart();
    dragger.startDraggingComponent (this, e);
}

void TessamEGLoopGrabber::mouseDrag (const juce::MouseEvent& e)
{
    if (egComponent.getNumHandles() > 0)
        dragger.dragComponent (this, e, &constrainer);
}

void TessamEGLoopGrabber::mouseUp (const juce::MouseEvent& e)
{
    auto* nearest = egComponent.findNearestHandle (e.getEventRelativeTo (&egComponent).position.x);
    if (nearest == nullptr)
        return;

    // Goes directly beneath the handle, which then gets the mouse where the two overlap.
    toBehind (nearest);
    setTopLeftPosition (nearest->getX(), 0);

    const int index = egComponent.indexOfHandle (nearest);
    if (movesLoopEnd)
        egComponent.setLoopEnd (index, true);
    else
        egComponent.setLoopStart (index, true);
}

void TessamEGLoopGrabber::paint (juce::Graphics& g)
{
    g.setColour (isMouseOver() || isMouseButtonDown() ? hoverColour : normalColour);
    g.fillRect (getWidth() / 2 - 1, 0, 2, getHeight());
}
