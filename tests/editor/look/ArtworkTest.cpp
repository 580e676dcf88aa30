/*
 * Checks the embedded SVG artwork against a table of expected sizes. Drawings are looked up by
 * original file name, parsed, and rendered into transparent images whose pixels are compared with
 * the palette. The table drives the size, content and icon tests, so the first test keeps it in
 * step with the embedded resources. Rendering mostly happens at four times the stated size, while
 * the panel is drawn at an editor width of 1020 pixels.
 */
#include "editor/look/Palette.h"
#include "tests/support/ComponentPixels.h"

#include <TessamResources.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// Every embedded drawing and the size its users lay it out by.
const std::map<std::string, juce::Point<int>> drawingSizes = {
    {"panel.svg", {900, 560}},
    {"page-sample.svg", {72, 58}},
    {"page-sample-selected.svg", {72, 58}},
    {"page-feg.svg", {72, 58}},
    {"page-feg-selected.svg", {72, 58}},
    {"page-flfo.svg", {72, 58}},
    {"page-flfo-selected.svg", {72, 58}},
    {"page-matrix.svg", {72, 58}},
    {"page-matrix-selected.svg", {72, 58}},
    {"filter-off.svg", {26, 19}},
    {"filter-off-selected.svg", {26, 19}},
    {"filter-lowpass.svg", {26, 19}},
    {"filter-lowpass-selected.svg", {26, 19}},
    {"filter-bandpass.svg", {26, 19}},
    {"filter-bandpass-selected.svg", {26, 19}},
    {"filter-highpass.svg", {26, 19}},
    {"filter-highpass-selected.svg", {26, 19}},
    {"filter-notch.svg", {26, 19}},
    {"filter-notch-selected.svg", {26, 19}},
    {"logo-product.svg", {171, 41}},
    {"logo-maker.svg", {144, 41}},
    {"knob-face.svg", {68, 61}},
    {"sample-load.svg", {20, 20}},
    {"sample-clear.svg", {20, 20}},
    {"sample-preview.svg", {20, 20}},
    {"arrow-left.svg", {20, 8}},
    {"arrow-right.svg", {20, 8}},
};

// The two resource arrays run in parallel: the index found by original file name gives the
// resource name needed to fetch the data. A name that is not embedded gives an empty string.
juce::String embeddedText (const std::string& fileName)
{
    for (int i = 0; i < TessamResources::namedResourceListSize; ++i)
        if (fileName == TessamResources::originalFilenames[i])
        {
            int size = 0;
            const auto* data = TessamResources::getNamedResource (TessamResources::namedResourceList[i], size);
            return juce::String::createStringFromData (data, size);
        }
    return {};
}

// The length is counted in UTF-8 bytes, not characters, since one character may take several
// bytes. The local string keeps the raw pointer valid during parsing.
std::unique_ptr<juce::Drawable> embeddedDrawing (const std::string& fileName)
{
    const auto text = embeddedText (fileName);
    return juce::Drawable::createFromImageData (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// The drawing fitted into an image as the editor fits it (centred, proportions kept).
juce::Image render (const juce::Drawable& drawing, int width, int height, juce::Rectangle<float> area)
{
    // The last argument clears the image, so alpha 0 later means that the drawing left the pixel
    // untouched.
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    drawing.drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);
    return image;
}

// Fits the drawing to the whole image; with matching proportions, 72 x 58 in a 288 x 232 image is
// scaled by exactly 4.
juce::Image render (const juce::Drawable& drawing, int width, int height)
{
    return render (drawing, width, height, juce::Rectangle<int> (width, height).toFloat());
}
} // namespace

// Works in both directions: each embedded SVG must be in the table, and with distinct file names
// the equal totals rule out table entries without a drawing. A new drawing therefore needs a table
// entry.
TEST (ArtworkTest, EveryEmbeddedDrawingIsListedWithItsSize)
{
    int drawings = 0;
    for (int i = 0; i < TessamResources::namedResourceListSize; ++i)
    {
        const std::string name = TessamResources::originalFilenames[i];
        if (juce::String (name).endsWithIgnoreCase (".svg"))
        {
            ++drawings;
            EXPECT_EQ (drawingSizes.count (name), 1u) << name;
        }
    }
    EXPECT_EQ (drawings, static_cast<int> (drawingSizes.size()));
}

TEST (ArtworkTest, EveryDrawingParsesSpanningExactlyItsStatedSize)
{
    // The editor fits drawings by their drawable bounds, so those must be the stated size.
    for (const auto& [name, size] : drawingSizes)
    {
        const auto drawing = embeddedDrawing (name);
        ASSERT_NE (drawing, nullptr) << name;
        const auto bounds = drawing->getDrawableBounds();
        EXPECT_NEAR (bounds.getX(), 0.0f, 0.01f) << name;
        EXPECT_NEAR (bounds.getY(), 0.0f, 0.01f) << name;
        EXPECT_NEAR (bounds.getWidth(), static_cast<float> (size.x), 0.01f) << name;
        EXPECT_NEAR (bounds.getHeight(), static_cast<float> (size.y), 0.01f) << name;

        // Four times the stated size gives thin shapes more whole pixels, so a 20 x 8 arrow is
        // examined at 80 x 32.
        const auto image = render (*drawing, size.x * 4, size.y * 4);
        // Counts pixels more than half opaque, so faint smoothed edges alone do not pass as a
        // drawing.
        int painted = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                painted += image.getPixelAt (x, y).getAlpha() > 0x80 ? 1 : 0;
        EXPECT_GT (painted, 0) << name << " paints nothing";
    }
}

TEST (ArtworkTest, NoDrawingNeedsFontsOrFeaturesTheReaderIgnores)
{
    for (const auto& [name, size] : drawingSizes)
    {
        const auto text = embeddedText (name);
        // The opening bracket limits the search to elements: a filter attribute does not match,
        // but a filter element does. Letter case is ignored.
        for (const auto* element : {"<text", "<tspan", "<style", "<filter", "<mask", "<image"})
            EXPECT_FALSE (text.containsIgnoreCase (element)) << name << " has " << element;
    }
}

TEST (ArtworkTest, KnobFaceIsWindowColouredWithAnOutlinedOpening)
{
    // At 4 x: opening of radius 24.7 about (33.3, 30.5), outlined in the text colour.
    const auto image = render (*embeddedDrawing ("knob-face.svg"), 272, 244);
    // Takes drawing units and returns the nearest pixel at 4 x: (33.3, 30.5) becomes pixel (133,
    // 122).
    const auto at = [&image] (float x, float y)
    { return image.getPixelAt (juce::roundToInt (4.0f * x), juce::roundToInt (4.0f * y)); };

    EXPECT_EQ (at (33.3f, 30.5f).getAlpha(), 0);
    // 20 units from the centre is still within the radius of 24.7, so the opening must be clear
    // here too, not just in the middle.
    EXPECT_EQ (at (33.3f + 20.0f, 30.5f).getAlpha(), 0);
    EXPECT_TRUE (ComponentPixels::close (at (1.0f, 1.0f), Palette::window));
    EXPECT_TRUE (ComponentPixels::close (at (66.0f, 59.0f), Palette::window));
    // 27 units is beyond the outline but, at x = 60.3, still within the face's width of 68.
    EXPECT_TRUE (ComponentPixels::close (at (33.3f + 27.0f, 30.5f), Palette::window));
    // The top of the outline lies at y = 5.8, which rounds to pixel row 23. The wider tolerance of
    // 40 accepts a line pixel blended with its neighbours.
    EXPECT_TRUE (ComponentPixels::close (at (33.3f, 30.5f - 24.7f), Palette::text, 40));
}

// Tests both states of each icon. A selected icon must contain the accent colour and no inactive
// colour, and a normal one the reverse, so a swapped or half-recoloured pair fails.
TEST (ArtworkTest, SelectedIconsAreAccentAndNormalOnesInactive)
{
    for (const auto* stem : {"page-sample", "page-feg", "page-flfo", "page-matrix", "filter-off", "filter-lowpass",
                             "filter-bandpass", "filter-highpass", "filter-notch"})
        for (const bool selected : {false, true})
        {
            const auto name = std::string (stem) + (selected ? "-selected.svg" : ".svg");
            // The lookup throws for a name that is not in the table, so a misspelt stem cannot
            // pass unnoticed.
            const auto size = drawingSizes.at (name);
            const auto image = render (*embeddedDrawing (name), size.x * 4, size.y * 4);
            int accent = 0, inactive = 0;
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                {
                    const auto colour = image.getPixelAt (x, y);
                    accent += ComponentPixels::close (colour, Palette::accent) ? 1 : 0;
                    inactive += ComponentPixels::close (colour, Palette::inactive) ? 1 : 0;
                }
            EXPECT_GT (selected ? accent : inactive, 0) << name;
            EXPECT_EQ (selected ? inactive : accent, 0) << name;
        }
}

TEST (ArtworkTest, PanelLaysTheFilterPadBackgroundUnderThePad)
{
    // As the editor draws it at 1020 pixels: fitted into (0, 0, 100 u, 62 u), the pad at
    // (56 u, 36.5 u, 24.2 u, 10.8 u). The pad paints only its shapes and handles.
    const float u = 10.2f;
    // The height limits the fit: 632.4 / 560 is about 1.129, less than 1020 / 900. The art is thus
    // about 1016.4 pixels wide, leaving some 1.8 pixels on each side.
    const auto image = render (*embeddedDrawing ("panel.svg"), 1020, 750, {0.0f, 0.0f, 100.0f * u, 62.0f * u});
    // The inset moves the probes off the pad's blended edges. The pad starts at (571.2, 372.3), so
    // its top left probe is (572.7, 373.8), truncated to pixel (572, 373).
    const auto pad = juce::Rectangle<float> (56.0f * u, 36.5f * u, 24.2f * u, 10.8f * u).reduced (1.5f);
    for (const auto corner : {pad.getTopLeft(), pad.getTopRight(), pad.getBottomLeft(), pad.getBottomRight()})
        EXPECT_TRUE (ComponentPixels::close (
            image.getPixelAt (static_cast<int> (corner.x), static_cast<int> (corner.y)), Palette::panel))
            << corner.toString();

    // Around the sections the art is the editor's own fill, so the margins beside the fitted art
    // (it is narrower than 100 u) do not show.
    EXPECT_TRUE (ComponentPixels::close (image.getPixelAt (500, 200), Palette::window));
}
