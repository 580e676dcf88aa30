/*
 * Loads the library with RTLD_NOW, so an unresolved symbol fails here, and unloads it again on
 * success.
 */
#include "tests/formats/support/PluginBinaries.h"

#include <dlfcn.h>

namespace PluginBinaries
{
juce::String findLoadError (const char* libraryPath)
{
    auto* handle = dlopen (libraryPath, RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
        return dlerror();

    dlclose (handle);
    return {};
}
} // namespace PluginBinaries
