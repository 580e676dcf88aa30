/*
 * Loads Xlib at run time, connects to the default display and interns the atoms there, returning
 * quietly when a step fails.
 */
#include "tests/support/DesktopWindows.h"

#include <cstdlib>
#include <initializer_list>

#include <dlfcn.h>

void prepareDesktopForWindows()
{
    if (std::getenv ("DISPLAY") == nullptr)
        return;

    void* library = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);

    if (library == nullptr)
        return;

    using OpenDisplay = void* (*) (const char*);
    using InternAtom = unsigned long (*) (void*, const char*, int);
    const auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (library, "XOpenDisplay"));
    const auto internAtom = reinterpret_cast<InternAtom> (dlsym (library, "XInternAtom"));

    if (openDisplay == nullptr || internAtom == nullptr)
        return;

    // Static, so the connection is opened on the first call that gets here and never closed.
    static void* const display = openDisplay (nullptr);

    if (display == nullptr)
        return;

    // The final 0 is only_if_exists: a missing atom is created, not just looked up.
    for (const auto* name :
         {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_PING"})
        internAtom (display, name, 0);
}
