#include "tests/editor/pages/envelope/OnScreen.h"

namespace
{
// On a bare X server (a virtual display with no window manager) the window-manager atoms do not
// exist, the framework names them in every window it creates and asks, and outside a
// standalone application nobody catches the X error: the process exits. The framework reads its
// atoms once, when it first connects, so they are created before the program starts, through the
// X library it loads itself. The connection stays open: a server whose last client leaves resets
// and forgets its atoms.
bool createWindowManagerAtoms()
{
    static juce::DynamicLibrary x11 ("libX11.so.6");
    using OpenDisplay = void* (*) (const char*);
    using InternAtom = unsigned long (*) (void*, const char*, int);
    auto* open = reinterpret_cast<OpenDisplay> (x11.getFunction ("XOpenDisplay"));
    auto* intern = reinterpret_cast<InternAtom> (x11.getFunction ("XInternAtom"));
    if (open == nullptr || intern == nullptr)
        return false;

    auto* display = open (nullptr);
    if (display == nullptr)
        return false;

    for (const char* name : {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_STATE", "WM_CHANGE_STATE"})
        intern (display, name, 0);
    return true;
}

[[maybe_unused]] const bool windowManagerAtomsCreated = createWindowManagerAtoms();
} // namespace

OnScreen::OnScreen (juce::Component& componentToShow)
    : component (componentToShow)
{
    component.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    component.setVisible (true);
}

OnScreen::~OnScreen()
{
    component.removeFromDesktop();
}
