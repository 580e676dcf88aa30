#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The main page's 21 drawings, made from the embedded SVG files, each drawn fitted and centred
// into the rectangle it is given.
class MainPageArtwork
{
public:
    static constexpr int numPages = 4;
    static constexpr int numFilterTypes = 5;

    MainPageArtwork();

    void drawPanel (juce::Graphics& g, juce::Rectangle<float> area) const;
    void drawPageIcon (juce::Graphics& g, int page, bool selected, juce::Rectangle<float> area) const;
    void drawFilterTypeIcon (juce::Graphics& g, int type, bool selected, juce::Rectangle<float> area) const;
    void drawProductLogo (juce::Graphics& g, juce::Rectangle<float> area) const;
    void drawMakerLogo (juce::Graphics& g, juce::Rectangle<float> area) const;

private:
    using DrawablePtr = std::unique_ptr<juce::Drawable>;

    DrawablePtr panelArt;
    std::array<DrawablePtr, numPages> pageIcons, pageIconsSelected;
    std::array<DrawablePtr, numFilterTypes> filterTypeIcons, filterTypeIconsSelected;
    DrawablePtr productLogo;
    DrawablePtr makerLogo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainPageArtwork)
};
