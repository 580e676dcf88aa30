#pragma once

#include <juce_graphics/juce_graphics.h>

// The window's named colours; every editor drawing uses these.
namespace Palette
{
inline const juce::Colour window{0xff282c37};
inline const juce::Colour panel{0xff1f222d};
inline const juce::Colour inactive{0xff4a515e};
inline const juce::Colour text{0xfff4f4f4};
inline const juce::Colour accent{0xff63a7bc};
inline const juce::Colour coral{0xfff35153};
inline const juce::Colour gold{0xffdaa520};
inline const juce::Colour grey{0xff808080};
} // namespace Palette
