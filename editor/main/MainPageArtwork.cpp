/*
 * Parses the embedded SVG files once, when the object is built, and later draws them at whatever
 * size the caller asks for. Icons that can be selected are kept in two arrays, one for each state,
 * which share the same index. Page and filter type numbers index those arrays directly, so the
 * order of the initialisers is part of the contract with the callers.
 */
#include "editor/main/MainPageArtwork.h"

#include <TessamResources.h>

namespace
{
// Gives a null pointer when the data cannot be read as an image. drawFitted accepts that, so a
// drawing that fails to load leaves its place empty.
std::unique_ptr<juce::Drawable> drawableOf (const char* data, int size)
{
    return juce::Drawable::createFromImageData (data, static_cast<size_t> (size));
}

// Keeps the drawing's proportions: it grows or shrinks until it fits the area and is centred in
// the space left over.
void drawFitted (const std::unique_ptr<juce::Drawable>& drawable, juce::Graphics& g, juce::Rectangle<float> area)
{
    if (drawable != nullptr)
        drawable->drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);
}
} // namespace

// The order in each list is the number callers pass in: pages are sample, feg, flfo, matrix as 0
// to 3, and filter types are off, lowpass, bandpass, highpass, notch as 0 to 4. Moving an entry
// means moving it in the selected list too, or an icon would change its picture when chosen.
MainPageArtwork::MainPageArtwork()
    : panelArt (drawableOf (TessamResources::panel_svg, TessamResources::panel_svgSize))
    , pageIcons{drawableOf (TessamResources::pagesample_svg, TessamResources::pagesample_svgSize),
                drawableOf (TessamResources::pagefeg_svg, TessamResources::pagefeg_svgSize),
                drawableOf (TessamResources::pageflfo_svg, TessamResources::pageflfo_svgSize),
                drawableOf (TessamResources::pagematrix_svg, TessamResources::pagematrix_svgSize)}
    , pageIconsSelected{drawableOf (TessamResources::pagesampleselected_svg,
                                    TessamResources::pagesampleselected_svgSize),
                        drawableOf (TessamResources::pagefegselected_svg, TessamResources::pagefegselected_svgSize),
                        drawableOf (TessamResources::pageflfoselected_svg, TessamResources::pageflfoselected_svgSize),
                        drawableOf (TessamResources::pagematrixselected_svg,
                                    TessamResources::pagematrixselected_svgSize)}
    , filterTypeIcons{drawableOf (TessamResources::filteroff_svg, TessamResources::filteroff_svgSize),
                      drawableOf (TessamResources::filterlowpass_svg, TessamResources::filterlowpass_svgSize),
                      drawableOf (TessamResources::filterbandpass_svg, TessamResources::filterbandpass_svgSize),
                      drawableOf (TessamResources::filterhighpass_svg, TessamResources::filterhighpass_svgSize),
                      drawableOf (TessamResources::filternotch_svg, TessamResources::filternotch_svgSize)}
    , filterTypeIconsSelected{drawableOf (TessamResources::filteroffselected_svg,
                                          TessamResources::filteroffselected_svgSize),
                              drawableOf (TessamResources::filterlowpassselected_svg,
                                          TessamResources::filterlowpassselected_svgSize),
                              drawableOf (TessamResources::filterbandpassselected_svg,
                                          TessamResources::filterbandpassselected_svgSize),
                              drawableOf (TessamResources::filterhighpassselected_svg,
                                          TessamResources::filterhighpassselected_svgSize),
                              drawableOf (TessamResources::filternotchselected_svg,
                                          TessamResources::filternotchselected_svgSize)}
    , productLogo (drawableOf (TessamResources::logoproduct_svg, TessamResources::logoproduct_svgSize))
    , makerLogo (drawableOf (TessamResources::logomaker_svg, TessamResources::logomaker_svgSize))
{
}

void MainPageArtwork::drawPanel (juce::Graphics& g, juce::Rectangle<float> area) const
{
    drawFitted (panelArt, g, area);
}

// The page must lie between 0 and numPages - 1. The index is not checked, and a negative number
// would turn into a huge one in the cast.
void MainPageArtwork::drawPageIcon (juce::Graphics& g, int page, bool selected, juce::Rectangle<float> area) const
{
    const auto index = static_cast<size_t> (page);
    drawFitted (selected ? pageIconsSelected[index] : pageIcons[index], g, area);
}

// The type must lie between 0 and numFilterTypes - 1; 0 is the icon for a filter that is off.
void MainPageArtwork::drawFilterTypeIcon (juce::Graphics& g, int type, bool selected, juce::Rectangle<float> area) const
{
    const auto index = static_cast<size_t> (type);
    drawFitted (selected ? filterTypeIconsSelected[index] : filterTypeIcons[index], g, area);
}

void MainPageArtwork::drawProductLogo (juce::Graphics& g, juce::Rectangle<float> area) const
{
    drawFitted (productLogo, g, area);
}

void MainPageArtwork::drawMakerLogo (juce::Graphics& g, juce::Rectangle<float> area) const
{
    drawFitted (makerLogo, g, area);
}
