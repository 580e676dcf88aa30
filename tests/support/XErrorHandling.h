#pragma once

// Windows opened under a virtual display without a window manager make the X server refuse some
// requests (window-manager atoms that nobody created). A JUCE application and every host ignore
// such errors; without a handler Xlib ends the process. Call once, on the main thread.
void ignoreXErrorsAsHostsDo();
