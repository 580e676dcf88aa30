#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What a handle or segment of the envelope editor reports, posted to the editor and handled
// there in posting order. The sender is held weakly: a message from a widget deleted in the
// meantime arrives with no sender and is dropped.
class TessamEGMessage : public juce::Message
{
public:
    enum Kind
    {
        handleEntered = 0,
        handleExited = 1,
        handleMoved = 2,
        handleDoubleClicked = 3,
        handleReleased = 4,
        segmentDoubleClicked = 5,
        curveChanged = 6
    };

    TessamEGMessage (juce::Component& senderToUse, int kindToUse, const juce::MouseEvent& event)
        : sender (&senderToUse)
        , kind (kindToUse)
        , mouseEvent (event)
    {
    }

    const juce::Component::SafePointer<juce::Component> sender;
    const int kind;
    const juce::MouseEvent mouseEvent;
};
