#pragma once

// Lets tests put components on the desktop of a bare X server. JUCE's window code uses atoms
// such as WM_PROTOCOLS and WM_STATE without making them, as a window manager would have made
// them; without one each such request fails and the default X error handler ends the program.
// This makes them on the current display and keeps a connection open, since the server forgets
// its atoms when its last client leaves. Call once before the first window; does nothing
// without a display.
void prepareDesktopForWindows();
