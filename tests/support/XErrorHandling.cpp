/*
 * Installs a process-wide Xlib error handler that discards each error.
 */
#include "tests/support/XErrorHandling.h"

#include <X11/Xlib.h>

void ignoreXErrorsAsHostsDo()
{
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
}
