#include "tests/editor/pages/envelope/OnScreen.h"

#include <dlfcn.h>

namespace
{
// On a bare X server (a virtual display with no window manager) the window-manager atoms do not
// exist, the framework names them in every window it creates and asks, and outside a standalone
// application nobody catches the X error: the process exits. The framework reads its atoms once,
// when it first connects, so they are created before the program starts, through the X library
// it loads itself. The connection stays open until the program ends: a server whose last client
// leaves resets and forgets its atoms. The library is never unloaded, so that what the X library
// keeps of a window after the framework has closed it stays reachable for the leak checker.
class WindowManagerAtoms
{
public:
    WindowManagerAtoms()
        : x11 (dlopen ("libX11.so.6", RTLD_NOW))
    {
        if (x11 == nullptr)
            return;

        using OpenDisplay = void* (*) (const char*);
        using InternAtom = unsigned long (*) (void*, const char*, int);
        auto* open = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
        auto* intern = reinterpret_cast<InternAtom> (dlsym (x11, "XInternAtom"));
        close = reinterpret_cast<CloseDisplay> (dlsym (x11, "XCloseDisplay"));
        if (open == nullptr || intern == nullptr || close == nullptr)
            return;

        display = open (nullptr);
        if (display != nullptr)
            for (const char* name :
                 {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_STATE", "WM_CHANGE_STATE"})
                intern (display, name, 0);
    }

    ~WindowManagerAtoms()
    {
        if (display != nullptr)
            close (display);
    }

private:
    using CloseDisplay = int (*) (void*);

    void* x11;
    CloseDisplay close = nullptr;
    void* display = nullptr;

    JUCE_DECLARE_NON_COPYABLE (WindowManagerAtoms)
};

const WindowManagerAtoms windowManagerAtoms;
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
