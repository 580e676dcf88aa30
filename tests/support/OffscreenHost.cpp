/*
 * Puts a component on the JUCE desktop through a peer that has no native window. addToDesktop
 * calls createNewPeer, whose peer remembers its bounds, answers coordinate questions from them and
 * ignores window operations such as focus and repaint. The same peer also feeds in the event that
 * brings a pen source into being.
 */
#include "tests/support/OffscreenHost.h"

namespace
{
class OffscreenPeer : public juce::ComponentPeer
{
public:
    using juce::ComponentPeer::ComponentPeer;

    void* getNativeHandle() const override { return nullptr; }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    // With bounds at (10, 20), the local point (1, 2) becomes (11, 22), and globalToLocal takes it
    // back.
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    void setMinimised (bool) override {}
    // isShowing() is false for a component whose peer is minimised, so this has to stay false.
    bool isMinimised() const override { return false; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    // The point is relative to the peer, so the rectangle is moved to the origin first: a 1 x 1
    // peer contains (0, 0) but not (1, 1).
    bool contains (juce::Point<int> p, bool) const override { return bounds.withZeroOrigin().contains (p); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return true; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    bool isFocused() const override { return false; }
    void grabFocus() override {}
    void repaint (const juce::Rectangle<int>&) override {}
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return {}; }
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}

private:
    juce::Rectangle<int> bounds;
};
} // namespace

OffscreenHost::OffscreenHost()
{
    setSize (1, 1);
    setVisible (true);
    addToDesktop (0);
}

OffscreenHost::~OffscreenHost()
{
    removeFromDesktop();
}

juce::ComponentPeer* OffscreenHost::createNewPeer (int styleFlags, void*)
{
    // JUCE takes ownership and deletes the peer when the component leaves the desktop.
    return new OffscreenPeer (*this, styleFlags);
}

juce::MouseInputSource OffscreenHost::getPenSource()
{
    // The empty modifiers mean no button is held, so the event counts as a move. It needs the peer
    // made in the constructor.
    getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::pen, {}, {},
                                 juce::MouseInputSource::defaultPressure,
                                 juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());

    for (const auto& source : juce::Desktop::getInstance().getMouseSources())
        if (source.isPen())
            return source;

    // Reached when no source reports itself as a pen; gestures would then share the main mouse.
    return juce::Desktop::getInstance().getMainMouseSource();
}
