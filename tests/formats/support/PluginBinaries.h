#pragma once

#include <juce_core/juce_core.h>

// The plug-ins under test, where this build put them.
namespace PluginBinaries
{
inline const char* const vst3Bundle = TESSAM_VST3_BUNDLE;
inline const char* const vst3Library = TESSAM_VST3_BINARY;
inline const char* const vst2Library = TESSAM_VST2_BINARY;

// Opens a shared library binding every symbol at once, as a strict host does, and returns the
// loader's complaint, or an empty text when it loads.
juce::String findLoadError (const char* libraryPath);
} // namespace PluginBinaries
