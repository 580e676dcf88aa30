#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A component that counts as showing on screen without opening a window: on the desktop through
// a peer that draws nothing, so its visible children's isShowing() is true. A bare virtual
// display has no window manager, whose atoms the framework's real windows need.
class OffscreenHost : public juce::Component
{
public:
    OffscreenHost();
    ~OffscreenHost() override;

    juce::ComponentPeer* createNewPeer (int styleFlags, void* nativeWindowToAttachTo) override;

    // An input source other than the main mouse, for gestures by two hands at once: the pen,
    // which the framework creates the first time a peer reports one (here with a move over the
    // host's top-left corner).
    juce::MouseInputSource getPenSource();
};
