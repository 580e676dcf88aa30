// Renders the artwork with JUCE's own drawable renderer for review by eye, at the window widths
// given on the command line (default 510, 1020 and 1713):
//   <folder>/art-<width>.png      the panel art with the editor's layout outlined over it:
//                                 knob bounds and arc circles, hit areas, caption and value boxes;
//   <folder>/mock-<width>.png     the art under a sketch of what the editor paints over it;
//   <folder>/icons.png            every drawable at its own size and enlarged.
// Usage: artreview <folder> [width ...]

#include "editor/look/CustomLookAndFeel.h"
#include "editor/look/Palette.h"

#include <TessamResources.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <vector>

namespace
{
using juce::Rectangle;

// Parses the embedded resource afresh at each call and gives the caller ownership. Names must
// match the resource table exactly, since callers use the result without a null test.
std::unique_ptr<juce::Drawable> drawable (const char* name)
{
    int size = 0;
    const auto* data = TessamResources::getNamedResource (name, size);
    jassert (data != nullptr);
    return juce::Drawable::createFromImageData (data, static_cast<size_t> (size));
}

// x and y are the top left corner in u, where one u is a hundredth of the window width. The size
// is not stored: knobBounds() derives it from small.
struct Knob
{
    const char* caption;
    float x, y;
    bool small;
    int mode; // 0 unipolar, 1 bipolar, 2 width, 3 small
};

// The twenty table knobs: caption, position in u, small or not.
const Knob tableKnobs[] = {
    {"TUNE", 1.5f, 45.5f, false, 1},      {"FINE", 1.5f, 53.5f, false, 1},   {"PULSE WIDTH", 7.0f, 45.5f, false, 1},
    {"LEVEL", 7.0f, 53.5f, false, 0},     {"COLOR", 14.5f, 45.5f, false, 0}, {"LEVEL", 14.5f, 53.5f, false, 0},
    {"# GRAINS", 27.0f, 37.5f, false, 0}, {"RAND", 22.0f, 38.0f, true, 3},   {"LENGTH", 43.5f, 37.5f, false, 0},
    {"RAND", 49.5f, 38.0f, true, 3},      {"TUNE", 27.0f, 45.5f, false, 1},  {"RAND", 22.0f, 46.0f, true, 3},
    {"POSITION", 43.5f, 45.5f, false, 0}, {"RAND", 49.5f, 46.0f, true, 3},   {"OSC IN", 33.5f, 53.5f, true, 3},
    {"NOISE IN", 38.5f, 53.5f, true, 3},  {"LEVEL", 43.5f, 53.5f, false, 0}, {"RAND", 49.5f, 54.0f, true, 3},
    {"WIDTH", 21.5f, 53.5f, false, 2},    {"FINE", 27.0f, 53.5f, false, 1},
};
// Runs parallel to tableKnobs: entry n is the value under knob n. Entries of small knobs just hold
// the place, as knobs() skips them.
const char* const valueTexts[] = {"0.00 st", "0.00 ct", "50.0 %", "80.0 %",  "50.0 %", "0.0 %",  "8",
                                  "",        "120 ms",  "",       "0.00 st", "",       "25.0 %", "",
                                  "",        "",        "70.0 %", "",        "100 %",  "0.00 ct"};
// Index pairs into tableKnobs, main knob first and its RAND knob second: {6, 7} joins "# GRAINS"
// to the RAND beside it. Reordering tableKnobs means renumbering these and moving the entries of
// valueTexts.
const int connectorPairs[][2] = {{6, 7}, {8, 9}, {10, 11}, {12, 13}, {16, 17}};

// A rectangle in u, turned into pixels by Sketch::units().
struct Box
{
    float x, y, w, h;
};

// Display knobs (shape, grain envelope, output) and the hit areas, in u.
const Box displayKnobs[] = {{1.5f, 36.0f, 10.0f, 8.0f}, {32.5f, 36.0f, 10.0f, 8.0f}, {86.5f, 36.0f, 10.0f, 8.0f}};
// Used for the outlines. The sketch methods repeat rectangles such as {64, 59, 9.5, 2} for the
// filter routing as literals, so a moved control has to change in both places.
const Box hitAreas[] = {
    {77.0f, 50.5f, 3.5f, 2.0f}, {77.0f, 55.5f, 3.5f, 2.0f}, {64.0f, 59.0f, 9.5f, 2.0f}, {36.0f, 1.25f, 20.0f, 2.5f},
    {33.5f, 47.0f, 8.0f, 2.0f}, {84.0f, 55.0f, 5.0f, 2.0f}, {94.0f, 46.0f, 4.0f, 2.0f}, {70.0f, 1.25f, 7.0f, 2.5f},
    {0.0f, 0.0f, 20.0f, 6.0f},  {65.0f, 1.25f, 2.0f, 2.5f}, {62.5f, 1.25f, 2.0f, 2.5f}, {90.0f, 55.0f, 8.0f, 2.0f},
};
const Box filterPad{56.0f, 36.5f, 24.2f, 10.8f};

// Draws one picture into its own image. Call art() first, because it fills the whole image, then
// either layoutOutlines() or editorSketch(), then save(). Layout is given in u, so the same
// numbers serve each window width.
class Sketch
{
public:
    // The height drops its fraction: a width of 1020 gives 750 pixels and a u of 10.2.
    Sketch (int widthInPixels, juce::Typeface::Ptr face)
        : width (widthInPixels)
        , height (static_cast<int> (static_cast<float> (widthInPixels) * 0.7353f))
        , u (static_cast<float> (widthInPixels) * 0.01f)
        , typeface (std::move (face))
        , image (juce::Image::ARGB, width, height, true)
        , g (image)
    {
    }

    // Scales without rounding, so edges may fall between pixels; the bounds helpers that need
    // whole pixels round or truncate for themselves.
    Rectangle<float> units (float x, float y, float w, float h) const { return {x * u, y * u, w * u, h * u}; }
    Rectangle<float> units (const Box& b) const { return units (b.x, b.y, b.w, b.h); }

    // Position and side are each cut to whole pixels. At width 510, u is 5.1: a large knob is 22
    // pixels wide (22.95 cut), a small one 17 (17.85 cut), and x = 1.5 lands on pixel 7.
    Rectangle<float> knobBounds (const Knob& k) const
    {
        const auto s = static_cast<float> (static_cast<int> ((k.small ? 3.5f : 4.5f) * u));
        return {static_cast<float> (static_cast<int> (k.x * u)), static_cast<float> (static_cast<int> (k.y * u)), s, s};
    }

    // The font stays set on the graphics context until the next change, so it has to be chosen
    // before the text() calls that depend on it.
    void font (float heightInUnits) { g.setFont (juce::Font (typeface).withHeight (heightInUnits * u)); }

    // Text that does not fit its rectangle is shortened with an ellipsis. The colour stays set
    // afterwards.
    void text (const juce::String& t, Rectangle<float> r, juce::Justification j, juce::Colour c)
    {
        g.setColour (c);
        g.drawText (t, r, j, true);
    }

    // The panel is fitted into the top 62 u with its proportions kept. The image is about 73.5 u
    // high, so the strip below shows just the window colour.
    void art()
    {
        g.fillAll (Palette::window);
        drawable ("panel_svg")
            ->drawWithin (g, units (0.0f, 0.0f, 100.0f, 62.0f), juce::RectanglePlacement::centred, 1.0f);
    }

    // Colour key: orange for whole areas, cyan for tabs, filter buttons and hit areas, yellow for
    // knob bounds, magenta for the arc circle and lime for the caption box.
    void layoutOutlines()
    {
        const auto outline = [this] (Rectangle<float> r, juce::Colour c)
        {
            g.setColour (c);
            g.drawRect (r, 1.0f);
        };
        // The ninths make the areas meet without a gap: the top band ends at 41/9 u, where this
        // page area begins, and the page ends at 300/9, about 33.3 u.
        outline (units (10.0f, 41.0f / 9.0f, 90.0f, 259.0f / 9.0f), juce::Colours::orange);
        outline (units (0.0f, 0.0f, 100.0f, 41.0f / 9.0f), juce::Colours::orange);
        outline (units (0.0f, 61.0f, 100.0f, 12.5f), juce::Colours::orange);
        outline (units (filterPad), juce::Colours::orange);
        for (int i = 0; i < 4; ++i)
            outline (tabBounds (i), juce::Colours::cyan);
        // Five filter types in two rows: 50.5 belongs to filter 1 and 55.5 to filter 2, as in
        // filterSection().
        for (int j = 0; j < 5; ++j)
            for (const auto row : {50.5f, 55.5f})
                outline (filterTypeBounds (j, row), juce::Colours::cyan);
        for (const auto& b : hitAreas)
            outline (units (b), juce::Colours::cyan);
        for (const auto& k : tableKnobs)
        {
            const auto b = knobBounds (k);
            outline (b, juce::Colours::yellow.withAlpha (0.6f));
            // Has to agree with the radius in knobs(). A 45 pixel knob gives 22.5 - 2.7 = 19.8;
            // the arc's 2.7 pixel stroke then reaches 21.15 and stays inside the bounds.
            const auto r = juce::jmin (0.5f * b.getWidth(), 0.5f * b.getHeight()) - 0.06f * b.getWidth();
            g.setColour (juce::Colours::magenta);
            g.drawEllipse (Rectangle<float> (2.0f * r, 2.0f * r).withCentre (b.getCentre()), 1.0f);
            outline (captionBox (k, b), juce::Colours::lime.withAlpha (0.5f));
        }
        for (const auto& d : displayKnobs)
        {
            const auto b = units (d);
            outline (b, juce::Colours::yellow.withAlpha (0.6f));
            // These boxes are 10 by 8 u, so the height limits the circle: 4 - 0.6 = 3.4 u.
            const auto r = juce::jmin (0.5f * b.getWidth(), 0.5f * b.getHeight()) - 0.06f * b.getWidth();
            g.setColour (juce::Colours::magenta);
            g.drawEllipse (Rectangle<float> (2.0f * r, 2.0f * r).withCentre (b.getCentre()), 1.0f);
        }
    }

    // What the editor paints over the art, sketched after its drawing rules.
    void editorSketch()
    {
        // Paints over the art in the page area, which then stays plain: the tabs lie to its left
        // and the other sections above or below it.
        g.setColour (Palette::panel);
        g.fillRect (units (10.0f, 41.0f / 9.0f, 90.0f, 259.0f / 9.0f));
        pageTabs();
        knobs();
        filterSection();
        outputSection();
        topBand();
        keyboard();
    }

    // Returns false if the file cannot be opened or the PNG cannot be written.
    bool save (const juce::File& file) const
    {
        // FileOutputStream appends to an existing file, so without this step a second run would
        // leave the old picture's bytes in front of the new ones.
        file.deleteFile();
        juce::FileOutputStream out (file);
        return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
    }

private:
    // Tab i starts 6.75 u below the one before and is about 6.44 u high, which leaves a narrow
    // gap. Values are truncated: at width 1020, tab 1 gets x 11, y 130, width 81 and height 65.
    Rectangle<float> tabBounds (int i) const
    {
        return Rectangle<int> (static_cast<int> (10.0f / 9.0f * u), static_cast<int> (6.75f * u * float (i) + 6.0f * u),
                               static_cast<int> (8.0f * u), static_cast<int> (58.0f / 9.0f * u))
            .toFloat();
    }

    // Rounds to the nearest pixel where tabBounds() truncates. At width 1020, type 1 in row 50.5
    // gets x 607 (606.9), y 515, width 29 and height 22. Type 0 lines up with the left edge of
    // filterPad.
    Rectangle<float> filterTypeBounds (int j, float row) const
    {
        return Rectangle<int> (juce::roundToInt ((56.0f + 3.5f * float (j)) * u), juce::roundToInt (row * u),
                               juce::roundToInt (26.0f / 9.0f * u), juce::roundToInt (19.0f / 9.0f * u))
            .toFloat();
    }

    // Expects b to be knobBounds (k). For a large knob the box covers caption and value: it runs
    // from 4.5 to 6.9 u below the knob's top, and the value line in knobs() starts at 5.8 u and is
    // 1.1 u high. A small knob has the caption line alone.
    Rectangle<float> captionBox (const Knob& k, Rectangle<float> b) const
    {
        return {b.getX() - 2.0f * u, b.getY() + (k.small ? 3.5f : 4.5f) * u, b.getWidth() + 4.0f * u,
                (k.small ? 1.1f : 2.4f) * u};
    }

    // Shows the first page as the selected one. The three arrays and tabBounds() share the index
    // i.
    void pageTabs()
    {
        const char* names[] = {"pagesample_svg", "pagefeg_svg", "pageflfo_svg", "pagematrix_svg"};
        const char* selectedNames[] = {"pagesampleselected_svg", "pagefegselected_svg", "pageflfoselected_svg",
                                       "pagematrixselected_svg"};
        const char* captions[] = {"SAMPLE", "FEG", "FLFO", "MATRIX"};
        font (1.35f);
        for (int i = 0; i < 4; ++i)
        {
            const auto b = tabBounds (i);
            const bool selected = i == 0;
            drawable (selected ? selectedNames[i] : names[i])
                ->drawWithin (g, b, juce::RectanglePlacement::centred, 1.0f);
            // Moving the box up by one u lifts the bottom-aligned caption off the tab's lower
            // edge.
            text (captions[i], b.translated (0.0f, -u), juce::Justification::centredBottom,
                  selected ? Palette::text : Palette::inactive);
        }
    }

    // Angles are in radians, clockwise from twelve o'clock, as addCentredArc() counts them.
    void arc (float cx, float cy, float r, float from, float to, float thickness, juce::Colour c)
    {
        juce::Path p;
        p.addCentredArc (cx, cy, r, r, 0.0f, from, to, true);
        g.setColour (c);
        g.strokePath (p,
                      juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
    }

    void knobs()
    {
        const auto pi = juce::MathConstants<float>::pi;
        // The travel runs from lower left (216 degrees) over the top to lower right (504, the same
        // as 144 degrees). Counting on past 2 pi keeps start below end and puts the middle of the
        // travel at exactly 2 pi, which the bipolar and width arcs rely on.
        const float start = 1.2f * pi, end = 2.8f * pi;
        for (size_t n = 0; n < std::size (tableKnobs); ++n)
        {
            const auto& k = tableKnobs[n];
            const auto b = knobBounds (k);
            const auto w = b.getWidth();
            const auto cx = b.getCentreX(), cy = b.getCentreY();
            const auto r = 0.5f * w - 0.06f * w;
            // Sample values from 0.3 to 0.6 that vary with the index, so the bipolar knobs show
            // arcs on both sides of the centre: knob 0 sits at 0.3 and knob 19 at 0.55.
            const float v = 0.3f + 0.05f * float (n % 7);
            const auto a = start + v * (end - start);
            juce::Path face;
            face.addEllipse (b.getX() + 0.01f * w, b.getY() + 0.01f * w, w - 0.02f * w, w - 0.02f * w);
            // Shrinks the face about the knob's centre to a radius of about 0.37 w. The arc's
            // inner edge lies at 0.41 w, so a ring stays free between them.
            face.applyTransform (juce::AffineTransform::scale (0.75f, 0.75f, cx, cy));
            g.setColour (Palette::panel);
            g.fillPath (face);
            g.setColour (Palette::text);
            g.strokePath (face, juce::PathStrokeType (0.02f * w));
            arc (cx, cy, r, start, end, 0.06f * w, Palette::inactive.withAlpha (0.2f));
            const auto valueColour = Palette::accent.withAlpha (0.75f);
            // Unipolar arcs grow from the start. Bipolar ones join the top to the value, with min
            // and max keeping the angles in order: 0.3 gives 1.68 pi to 2 pi. Width spreads evenly
            // both ways: 0.5 gives 1.6 pi to 2.4 pi. Mode 3 gets no value arc, just the track and
            // the dot.
            if (k.mode == 0)
                arc (cx, cy, r, start, a, 0.06f * w, valueColour);
            else if (k.mode == 1)
                arc (cx, cy, r, juce::jmin (a, 2.0f * pi), juce::jmax (a, 2.0f * pi), 0.06f * w, valueColour);
            else if (k.mode == 2)
                arc (cx, cy, r, 2.0f * pi - (end - 2.0f * pi) * v, 2.0f * pi + (end - 2.0f * pi) * v, 0.06f * w,
                     valueColour);
            g.setColour (Palette::text);
            // The dot marks the value on the face. Arc angles count from the top, while cos and
            // sin count from the right, hence the quarter turn taken off: at a = 2 pi the dot
            // points straight up.
            const auto pd = 0.1f * w;
            g.fillEllipse (Rectangle<float> (pd, pd).withCentre (
                {cx + 0.55f * r * std::cos (a - 0.5f * pi), cy + 0.55f * r * std::sin (a - 0.5f * pi)}));

            font (1.1f);
            // As wide as captionBox(), 2 u beyond the knob on both sides, so captions longer than
            // the knob still fit centred.
            const Rectangle<float> textBox (b.getX() - 2.0f * u, b.getY(), w + 4.0f * u, b.getHeight());
            text (k.caption, textBox.translated (0.0f, (k.small ? 3.5f : 4.5f) * u), juce::Justification::centredTop,
                  Palette::text);
            // The value line sits 1.3 u below the caption, just clear of its 1.1 u high text.
            if (!k.small)
                text (valueTexts[n], textBox.translated (0.0f, 5.8f * u), juce::Justification::centredTop,
                      Palette::text.withAlpha (0.5f));
        }
        for (const auto& pair : connectorPairs)
        {
            // Large and small centres share a height by layout (37.5 + 2.25 = 38 + 1.75), but
            // cutting to pixels can part them by half a pixel. Taking rand.y for both ends keeps
            // the line level.
            const auto main = knobBounds (tableKnobs[pair[0]]).getCentre();
            const auto rand = knobBounds (tableKnobs[pair[1]]).getCentre();
            g.setColour (Palette::inactive);
            g.drawLine ({main.x, rand.y, rand.x, rand.y}, 0.4f * u);
        }
        // Parsed once for the three display knobs. In each, the background goes first, then the
        // curve, then this face over both, so whatever is opaque in the face hides the curve.
        const auto face = drawable ("knobface_svg");
        for (const auto& d : displayKnobs)
        {
            const auto b = units (d);
            const auto w = b.getWidth(), h = b.getHeight();
            g.setColour (Palette::panel);
            g.fillRect (b.getX() + 0.2f * w, b.getY() + 0.1f * w, 0.6f * w, h - 0.2f * w);
            juce::Path wave;
            for (int i = 0; i <= 40; ++i)
            {
                // One sine period across the middle 40 percent of the knob. The minus sign turns
                // the positive half upwards, as y grows downwards.
                const auto p =
                    juce::Point<float> (b.getX() + 0.3f * w + 0.4f * w * float (i) / 40.0f,
                                        b.getCentreY() - 0.15f * h * std::sin (2.0f * pi * float (i) / 40.0f));
                i == 0 ? wave.startNewSubPath (p) : wave.lineTo (p);
            }
            g.setColour (Palette::coral);
            g.strokePath (wave, juce::PathStrokeType (0.02f * w));
            face->drawWithin (g, {b.getX() + 0.06f * w, b.getY() + 0.05f * w, 0.9f * w, h - 0.1f * w},
                              juce::RectanglePlacement::centred, 1.0f);
            const auto r = juce::jmin (0.5f * w, 0.5f * h) - 0.06f * w;
            arc (b.getCentreX(), b.getCentreY(), r, start, end, 0.03f * w, Palette::text.withAlpha (0.2f));
            // A fixed sample value of 0.6, which ends the arc at 2.16 pi, a little past the top.
            arc (b.getCentreX(), b.getCentreY(), r, start, start + 0.6f * (end - start), 0.03f * w, Palette::accent);
        }
        font (1.2f);
        // The text is centred in the moved box, so a shift of 4.25 u puts its middle 0.25 u below
        // the 8 u high knob box.
        text ("SHAPE", units (displayKnobs[0]).translated (0.0f, 4.25f * u), juce::Justification::centred,
              Palette::text);
        text ("SHAPE", units (displayKnobs[1]).translated (0.0f, 4.25f * u), juce::Justification::centred,
              Palette::text);
        text ("LEVEL", units (displayKnobs[2]).translated (0.0f, 4.0f * u), juce::Justification::centred,
              Palette::text);

        const auto direction = units (33.5f, 47.0f, 8.0f, 2.0f);
        g.setColour (Palette::panel);
        g.fillRoundedRectangle (direction, 0.25f * u);
        text ("FORWARD", direction, juce::Justification::centred, Palette::accent);
        text ("DIRECTION", direction.translated (0.0f, 2.0f * u), juce::Justification::centred, Palette::text);
    }

    void filterSection()
    {
        const char* kinds[] = {"off", "lowpass", "bandpass", "highpass", "notch"};
        for (int j = 0; j < 5; ++j)
            for (const auto& [row, selected] : {std::pair{50.5f, 1}, std::pair{55.5f, 3}})
            {
                // Builds resource names such as "filterlowpassselected_svg". The order of kinds
                // must follow the columns of filterTypeBounds(), and selected is an index into it.
                const auto name = juce::String ("filter") + kinds[j] + (j == selected ? "selected" : "") + "_svg";
                drawable (name.toRawUTF8())
                    ->drawWithin (g, filterTypeBounds (j, row), juce::RectanglePlacement::centred, 1.0f);
            }
        font (1.4f);
        // lit means that 4P is the active choice; otherwise 2P takes the accent colour.
        for (const auto& [b, lit] :
             {std::pair{units (77.0f, 50.5f, 3.5f, 2.0f), false}, std::pair{units (77.0f, 55.5f, 3.5f, 2.0f), true}})
        {
            text ("2P", b, juce::Justification::centredLeft, lit ? Palette::inactive : Palette::accent);
            text ("4P", b, juce::Justification::centredRight, lit ? Palette::accent : Palette::inactive);
        }
        const auto routing = units (64.0f, 59.0f, 9.5f, 2.0f);
        text ("SERIAL", routing, juce::Justification::centredLeft, Palette::accent);
        text ("PARALLEL", routing, juce::Justification::centredRight, Palette::inactive);

        // The pad's shapes for a low pass (filter 1) and a high pass (filter 2), and both handles.
        const auto pad = units (filterPad);
        const auto p = pad.getWidth() * 0.01f;
        const auto W = pad.getWidth(), H = pad.getHeight(), d = H / 2.0f;
        // Restores clip, origin and font when the method ends; without it, the sections drawn
        // afterwards would be shifted and cut to the pad.
        juce::Graphics::ScopedSaveState clip (g);
        // The clip is given in window coordinates, so it must come before the origin moves. From
        // then on (0, 0) is the pad's corner and p is one percent of its width.
        g.reduceClipRegion (pad.toNearestInt());
        g.setOrigin (pad.getPosition().toInt());
        // Handle positions of filter 1 and filter 2, as fractions of the pad.
        const juce::Point<float> h1 (0.45f * W, 0.35f * H), h2 (0.7f * W, 0.55f * H);
        const auto shape = [&] (std::initializer_list<juce::Point<float>> points, float radius, juce::Colour c)
        {
            juce::Path path;
            bool first = true;
            for (auto q : points)
            {
                first ? path.startNewSubPath (q) : path.lineTo (q);
                first = false;
            }
            // Closed before the rounding, so the corner at the first point is rounded too.
            path.closeSubPath();
            path = path.createPathWithRoundedCorners (radius);
            // The cast selects the overload that takes alpha from 0 to 255, so 0x80 is about half;
            // the float overload expects 0 to 1.
            g.setColour (c.withAlpha (static_cast<juce::uint8> (0x80)));
            g.fillPath (path);
            g.setColour (c);
            g.strokePath (path, juce::PathStrokeType (p));
        };
        // The high pass rises from below the pad to a peak near its handle, then settles at mid
        // height. The pad is about 44.6 p high, so h2 is near (70 p, 24.5 p) and the peak near (69
        // p, 19.5 p). The outer points lie 10 p beyond the pad, where the clip hides their corners
        // and edges.
        shape ({{h2.x - 12 * p, H + 10 * p},
                {h2.x - p, h2.y - 5 * p},
                {h2.x + 20 * p, d},
                {W + 10 * p, d},
                {W + 10 * p, H + 10 * p}},
               10 * p, Palette::accent);
        // The low pass runs the other way, level first and then falling past its handle. Drawn
        // second, it lies over the high pass where they overlap; the handles follow so that
        // neither shape covers them.
        shape ({{-10 * p, d},
                {h1.x - 20 * p, d},
                {h1.x + p, h1.y - 5 * p},
                {h1.x + 15 * p, H + 10 * p},
                {-10 * p, H + 10 * p}},
               10 * p, Palette::coral);
        // Sized from the pad instead of u, so the digits keep their proportion to the 6 p handles.
        g.setFont (juce::Font (typeface).withHeight (5.0f * p));
        for (const auto& [c, label] : {std::pair{h1, "1"}, std::pair{h2, "2"}})
        {
            const auto box = Rectangle<float> (6 * p, 6 * p).withCentre (c);
            g.setColour (Palette::inactive);
            g.fillEllipse (box);
            g.setColour (Palette::text);
            g.drawEllipse (box, 0.5f * p);
            g.drawText (label, box, juce::Justification::centred, true);
        }
    }

    void outputSection()
    {
        // Eight bars with stepped sample levels over a 4 u track: the first fills 0.2 of it (0.8
        // u), the last 0.9 (3.6 u).
        for (int j = 0; j < 8; ++j)
        {
            const auto x = (84.25f + 0.97f * float (j)) * u;
            g.setColour (Palette::panel);
            g.drawLine (x, 53.0f * u, x, 49.0f * u, 0.5f * u);
            g.setColour (Palette::accent);
            g.drawLine (x, 53.0f * u, x, (53.0f - 4.0f * (0.2f + 0.1f * float (j))) * u, 0.5f * u);
        }
        font (1.2f);
        const auto voices = units (94.0f, 46.0f, 4.0f, 2.0f);
        g.setColour (Palette::panel);
        g.fillRoundedRectangle (voices, 0.25f * u);
        text ("8", voices, juce::Justification::centred, Palette::accent);
        // The caption's box runs from 83 to 93 u, so its right-aligned text ends one u before the
        // number box at 94.
        text ("MAXIMUM VOICES", voices.withX (voices.getX() - 11.0f * u).withWidth (voices.getWidth() + 6.0f * u),
              juce::Justification::centredRight, Palette::text);
        for (const auto& [b, label, alpha] : {std::tuple{units (84.0f, 55.0f, 5.0f, 2.0f), "UNISON", 1.0f},
                                              std::tuple{units (90.0f, 55.0f, 8.0f, 2.0f), "ALL NOTES OFF", 0.5f}})
        {
            g.setColour (Palette::accent.withAlpha (alpha));
            g.fillRoundedRectangle (b, 0.25f * u);
            text (label, b, juce::Justification::centred, Palette::panel);
        }
    }

    // Clears the band before placing the logos, so the panel art does not show through behind
    // them.
    void topBand()
    {
        g.setColour (Palette::window);
        g.fillRect (units (0.0f, 0.0f, 100.0f, 41.0f / 9.0f));
        drawable ("logoproduct_svg")
            ->drawWithin (g, units (0.0f, 0.0f, 19.0f, 41.0f / 9.0f), juce::RectanglePlacement::centred, 1.0f);
        drawable ("logomaker_svg")
            ->drawWithin (g, units (86.0f, 0.0f, 14.0f, 41.0f / 9.0f), juce::RectanglePlacement::centred, 1.0f);
        font (1.5f);
        const auto preset = units (36.0f, 1.25f, 20.0f, 2.5f);
        text ("PRESET: ", preset, juce::Justification::centredLeft, Palette::accent.withAlpha (0.5f));
        // The shift of 5 u leaves room for the "PRESET: " label, which starts at the unshifted
        // left edge.
        text ("Glass Harmonics", preset.translated (5.0f * u, 0.0f), juce::Justification::centredLeft, Palette::accent);
        g.setColour (Palette::accent);
        // The frame spans 34 to 68 u and so takes in both arrows as well. Its corner radius is
        // half the height, which makes the ends round.
        g.drawRoundedRectangle (preset.withX (preset.getX() - 2.0f * u).withWidth (34.0f * u), 1.25f * u, 0.1f * u);
        text ("SETTINGS", units (70.0f, 1.25f, 7.0f, 2.5f), juce::Justification::centred,
              Palette::accent.withAlpha (0.5f));
        for (const auto& [b, left] :
             {std::pair{units (62.5f, 1.25f, 2.0f, 2.5f), true}, std::pair{units (65.0f, 1.25f, 2.0f, 2.5f), false}})
        {
            const auto y = b.getCentreY();
            const auto from = b.getX() + 0.3f * u, to = b.getRight() - 0.3f * u;
            juce::Path arrow;
            // The head sits at the line's end point, so swapping the ends turns the arrow round.
            arrow.addArrow (left ? juce::Line<float> (to, y, from, y) : juce::Line<float> (from, y, to, y), 0.4f * u,
                            0.9f * u, 0.7f * u);
            g.setColour (Palette::accent.withAlpha (0.5f));
            g.fillPath (arrow);
        }
    }

    void keyboard()
    {
        // The keys take up whatever height remains below this edge: at width 1020, top is 622 and
        // h is 750 - 622 = 128.
        const auto top = static_cast<float> (static_cast<int> (61.0f * u));
        const auto h = static_cast<float> (height) - top;
        for (int k = 0; k < 25; ++k)
        {
            // Position within the octave, counted from C; 25 keys make two octaves and the closing
            // C. Black keys have the same size as white ones and differ in colour alone.
            const int n = k % 12;
            const bool black = n == 1 || n == 3 || n == 6 || n == 8 || n == 10;
            // k + 1 leaves the first 3.84 u free for the octave labels. The last key ends at 26 *
            // 3.84 = 99.84 u, just inside the window.
            const Rectangle<float> key (static_cast<float> (static_cast<int> (float (k + 1) * 3.84f * u)),
                                        top + static_cast<float> (static_cast<int> (0.5f * u)),
                                        static_cast<float> (static_cast<int> (3.84f * u)),
                                        static_cast<float> (static_cast<int> (h - u)));
            // A gap in pixels, not in u: neighbouring keys stay about 4 pixels apart at each
            // window width.
            const auto body = key.reduced (2.0f);
            g.setColour (black ? Palette::panel.withAlpha (static_cast<juce::uint8> (0x80))
                               : Palette::accent.withAlpha (static_cast<juce::uint8> (0x0d)));
            g.fillRoundedRectangle (body, 0.25f * body.getWidth());
            g.setColour (Palette::accent.withAlpha (static_cast<juce::uint8> (0x40)));
            g.drawRoundedRectangle (body, 0.25f * body.getWidth(), 1.8f);
        }
        font (1.0f);
        text ("OCT >", Rectangle<float> (0.5f * u, top + 0.5f * u, 3.0f * u, 2.0f * u), juce::Justification::centred,
              Palette::accent);
        text ("OCT <", Rectangle<float> (0.5f * u, top + 3.0f * u, 3.0f * u, 2.0f * u), juce::Justification::centred,
              Palette::accent);
    }

    // Members are initialised in this order, which the constructor needs: image takes its size
    // from width and height, and g draws into image.
    int width, height;
    float u;
    juce::Typeface::Ptr typeface;
    juce::Image image;
    juce::Graphics g;
};

// Lays the drawables out in rows on a sheet of fixed size, each one enlarged with its own size
// beside it.
void iconSheet (const juce::File& file)
{
    const char* names[] = {"pagesample_svg",     "pagesampleselected_svg",
                           "pagefeg_svg",        "pagefegselected_svg",
                           "pageflfo_svg",       "pageflfoselected_svg",
                           "pagematrix_svg",     "pagematrixselected_svg",
                           "filteroff_svg",      "filteroffselected_svg",
                           "filterlowpass_svg",  "filterlowpassselected_svg",
                           "filterbandpass_svg", "filterbandpassselected_svg",
                           "filterhighpass_svg", "filterhighpassselected_svg",
                           "filternotch_svg",    "filternotchselected_svg",
                           "knobface_svg",       "logoproduct_svg",
                           "logomaker_svg",      "sampleload_svg",
                           "sampleclear_svg",    "samplepreview_svg",
                           "arrowleft_svg",      "arrowright_svg"};
    juce::Image image (juce::Image::ARGB, 1400, 1300, true);
    juce::Graphics g (image);
    g.fillAll (Palette::panel);
    int x = 10, y = 10, rowHeight = 0;
    for (const auto* name : names)
    {
        auto d = drawable (name);
        const auto bounds = d->getDrawableBounds();
        // Enlarges four times, but to no more than 300 pixels wide: 50 wide becomes 200, while 100
        // wide stops at 300.
        const auto scale = juce::jmin (4.0f, 300.0f / bounds.getWidth());
        const auto big = Rectangle<float> (bounds.getWidth() * scale, bounds.getHeight() * scale);
        // Starts a new row when the pair and its spacing would pass the right edge. Icons 100 wide
        // take 300 + 100 + 30 = 430 pixels, so they stand at x = 10, 440 and 870, and the fourth
        // wraps.
        if (x + big.getWidth() + bounds.getWidth() + 30 > 1400)
        {
            x = 10;
            y += rowHeight + 14;
            rowHeight = 0;
        }
        d->drawWithin (g, big.withPosition (float (x), float (y)), juce::RectanglePlacement::centred, 1.0f);
        d->drawWithin (g, bounds.withPosition (float (x) + big.getWidth() + 8.0f, float (y)),
                       juce::RectanglePlacement::centred, 1.0f);
        x += static_cast<int> (big.getWidth() + bounds.getWidth()) + 30;
        // The tallest enlarged icon so far sets the distance to the next row.
        rowHeight = juce::jmax (rowHeight, static_cast<int> (big.getHeight()));
    }
    // Deleted first for the same reason as in Sketch::save().
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}
} // namespace

int main (int argc, char** argv)
{
    // Declared first so that it outlives the typeface, images and drawables, which need JUCE
    // running.
    const juce::ScopedJuceInitialiser_GUI gui;
    if (argc < 2)
    {
        std::cerr << "usage: artreview <folder> [width ...]\n";
        return 2;
    }
    // A relative folder is taken from the current directory; an absolute path is used as it is.
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();
    std::vector<int> widths;
    for (int i = 2; i < argc; ++i)
        widths.push_back (juce::String (argv[i]).getIntValue());
    if (widths.empty())
        widths = {510, 1020, 1713};

    // Loaded once and shared by the sketches through its reference-counted pointer.
    const auto typeface = CustomLookAndFeel::createEmbeddedTypeface();
    for (const auto width : widths)
    {
        Sketch layout (width, typeface);
        layout.art();
        layout.layoutOutlines();
        layout.save (folder.getChildFile ("art-" + juce::String (width) + ".png"));

        // A second Sketch, since the outlines are already drawn into the first one's image.
        Sketch mock (width, typeface);
        mock.art();
        mock.editorSketch();
        mock.save (folder.getChildFile ("mock-" + juce::String (width) + ".png"));
    }
    // Drawn once, outside the loop, because the sheet does not depend on the window width.
    iconSheet (folder.getChildFile ("icons.png"));
    std::cout << "written to " << folder.getFullPathName() << "\n";
    return 0;
}
