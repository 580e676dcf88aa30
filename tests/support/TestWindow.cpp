/*
 * Shows a borrowed component on the desktop for as long as the object lives: the constructor
 * attaches it and the destructor undoes that.
 */
#include "tests/support/TestWindow.h"

#include "editor/look/Palette.h"

void TestWindow::Backdrop::paint (juce::Graphics& g)
{
    g.fillAll (Palette::panel);
}

TestWindow::TestWindow (juce::Component& contentToShow, int width, int height)
    : content (contentToShow)
{
    window.setLookAndFeel (&lookAndFeel);
    window.setSize (width, height);
    window.addAndMakeVisible (content);
    content.setBounds (0, 0, width, height);
    window.addToDesktop (juce::ComponentPeer::windowHasDropShadow);
    window.setVisible (true);
}

TestWindow::~TestWindow()
{
    // The component belongs to the caller, so it is detached here, not deleted.
    window.removeChildComponent (&content);
    window.removeFromDesktop();
    window.setLookAndFeel (nullptr);
}
