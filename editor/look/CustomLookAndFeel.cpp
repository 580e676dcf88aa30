/*
 * Draws the window's sliders, tree arrows and property-panel headers by hand and gives every font
 * request the one embedded typeface. The constructor loads that face once and puts palette colours
 * on the stock widgets' colour IDs; the drawing methods then take colours from the palette
 * directly or read those IDs back. Sizes are fractions of the widget's own width or height, so the
 * drawings scale with the layout. Section headers reuse the tree arrow, and their height comes
 * from a public field that the owner of this object updates when the window is resized.
 */
#include "editor/look/CustomLookAndFeel.h"

#include "editor/look/Palette.h"

#include <TessamResources.h>

namespace
{
// Every stroke of this look: mitered joints, rounded ends.
void strokeRounded (juce::Graphics& g, const juce::Path& path, float thickness)
{
    g.strokePath (path, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
}

// Slider angles run clockwise from twelve o'clock, while cos and sin start at three o'clock, hence
// the quarter turn taken off. With angle 0 the result is (cx, cy - distance), straight above the
// centre, since y grows downwards.
juce::Point<float> pointAtAngle (float cx, float cy, float distance, float angle)
{
    const auto a = angle - juce::MathConstants<float>::halfPi;
    return {cx + distance * std::cos (a), cy + distance * std::sin (a)};
}
} // namespace

CustomLookAndFeel::CustomLookAndFeel()
    : embeddedTypeface (createEmbeddedTypeface())
{
    setColour (juce::PopupMenu::backgroundColourId, Palette::panel);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, Palette::accent);
    setColour (juce::AlertWindow::backgroundColourId, Palette::panel);
    setColour (juce::AlertWindow::textColourId, Palette::text);
    // drawPropertyPanelSectionHeader looks this ID up again for its title, so a change here
    // recolours the section headers as well.
    setColour (juce::PropertyComponent::labelTextColourId, Palette::accent.withAlpha (static_cast<juce::uint8> (0x80)));
    setColour (juce::ScrollBar::thumbColourId, Palette::accent);
    setColour (juce::ResizableWindow::backgroundColourId, Palette::panel);
    setColour (juce::TextEditor::backgroundColourId, Palette::window);
    setColour (juce::ListBox::backgroundColourId, Palette::window);
    setColour (juce::TextButton::buttonColourId, Palette::window);
}

juce::Typeface::Ptr CustomLookAndFeel::createEmbeddedTypeface()
{
    return juce::Typeface::createSystemTypefaceFor (TessamResources::DejaVuSansLatin1_ttf,
                                                    static_cast<size_t> (TessamResources::DejaVuSansLatin1_ttfSize));
}

juce::Typeface::Ptr CustomLookAndFeel::getTypefaceForFont (const juce::Font&)
{
    return embeddedTypeface;
}

// Built on the embedded face itself: fonts only reach getTypefaceForFont through the
// process-wide default look-and-feel, which this one need not be.
juce::Font CustomLookAndFeel::getPopupMenuFont()
{
    return juce::Font (embeddedTypeface).withHeight (16.0f);
}

// An untitled section gets no header at all, so its properties start without a gap.
int CustomLookAndFeel::getPropertyPanelSectionHeaderHeight (const juce::String& sectionTitle)
{
    return sectionTitle.isEmpty() ? 0 : sectionHeaderHeight;
}

void CustomLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                          float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                          juce::Slider& slider)
{
    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);
    const auto cx = static_cast<float> (x) + 0.5f * w;
    const auto cy = static_cast<float> (y) + 0.5f * h;
    const auto thickness = 0.08f * w;
    // The arc is stroked half inside and half outside its radius, so a full thickness is kept free
    // at the edge. A 45 by 45 knob has thickness 3.6 and radius 22 - 3.6 = 18.4, which puts the
    // outer edge of the stroke at 20.2, inside the 22.5 available.
    const auto radius = static_cast<float> (juce::jmin (width / 2, height / 2)) - thickness;
    const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);

    juce::Path face;
    face.addEllipse (static_cast<float> (x) + 0.01f * w, static_cast<float> (y) + 0.01f * w, w - 0.02f * w,
                     h - 0.02f * w);
    // Shrinks the ellipse about the knob's centre, leaving room for the arc around it: 0.98 of the
    // width becomes about 0.69.
    face.applyTransform (juce::AffineTransform::scale (0.7f, 0.7f, cx, cy));
    g.setColour (Palette::window.withAlpha (static_cast<juce::uint8> (0x80)));
    g.fillPath (face);
    g.setColour (Palette::accent);
    strokeRounded (g, face, 0.02f * w);

    // A very small or very flat knob leaves no room for the arcs. At 100 by 10 the thickness is 8
    // and the radius 5 - 8 = -3, so the track and value arcs are skipped.
    if (radius > 0.0f)
    {
        juce::Path track;
        track.addCentredArc (cx, cy, radius, radius, 0.0f, rotaryStartAngle, rotaryEndAngle, true);
        g.setColour (Palette::accent.withAlpha (static_cast<juce::uint8> (0x33)));
        strokeRounded (g, track, thickness);

        // A colour set on the slider itself wins over the one in this look. The editor uses this
        // ID to give its table knobs a translucent value arc.
        const auto valueColourId = juce::Slider::rotarySliderOutlineColourId;
        juce::Path value;
        value.addCentredArc (cx, cy, radius, radius, 0.0f, rotaryStartAngle, angle, true);
        g.setColour (slider.isColourSpecified (valueColourId) ? slider.findColour (valueColourId)
                                                              : findColour (valueColourId));
        strokeRounded (g, value, thickness);
    }

    const auto pointerDiameter = 0.1f * w;
    g.setColour (Palette::accent);
    g.fillEllipse (juce::Rectangle<float> (pointerDiameter, pointerDiameter)
                       .withCentre (pointAtAngle (cx, cy, 0.55f * radius, angle)));
}

// Draws in the slider's own coordinates from 0, 0; the x and y passed in are ignored. The position
// is already in pixels along the slider's axis. Styles other than the two handled here draw
// nothing.
void CustomLookAndFeel::drawLinearSlider (juce::Graphics& g, int, int, int width, int height, float sliderPos, float,
                                          float, juce::Slider::SliderStyle style, juce::Slider&)
{
    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);

    if (style == juce::Slider::LinearVertical)
    {
        // The thumb is 0.3 of the width high and centred on the slider position. With a width of
        // 20 and a position of 50 it spans y 47 to 53 and x 2 to 18, and the line across it sits
        // at y 50.
        const juce::Rectangle<float> thumb (0.1f * w, sliderPos - 0.15f * w, juce::jmax (0.0f, 0.8f * w),
                                            juce::jmax (0.0f, 0.3f * w));
        g.setColour (Palette::inactive.withAlpha (static_cast<juce::uint8> (0x40)));
        g.fillRoundedRectangle (thumb, 0.1f * w);
        g.setColour (Palette::inactive);
        g.drawRoundedRectangle (thumb, 0.1f * w, 0.03f * w);

        juce::Path line;
        line.startNewSubPath (0.3f * w, sliderPos);
        line.lineTo (0.7f * w, sliderPos);
        g.setColour (Palette::text);
        strokeRounded (g, line, 0.03f * w);
    }
    else if (style == juce::Slider::LinearHorizontal)
    {
        juce::Path track;
        track.startNewSubPath (0.5f * h, 0.5f * h);
        track.lineTo (w + 0.5f * h, 0.5f * h);
        g.setColour (Palette::accent);
        strokeRounded (g, track, 0.03f * w);

        const auto thumb = juce::Rectangle<float> (0.5f * h, 0.5f * h).withCentre ({sliderPos, 0.5f * h});
        g.fillEllipse (thumb);
        g.setColour (Palette::text);
        g.drawEllipse (thumb, 0.0125f * w);
    }
}

// Draws nothing, as drawLinearSlider paints the whole control.
void CustomLookAndFeel::drawLinearSliderBackground (juce::Graphics&, int, int, int, int, float, float, float,
                                                    juce::Slider::SliderStyle, juce::Slider&)
{
}

void CustomLookAndFeel::drawTreeviewPlusMinusBox (juce::Graphics& g, const juce::Rectangle<float>& area, juce::Colour,
                                                  bool isOpen, bool)
{
    juce::Path triangle;
    // Built in a unit square and scaled later. Open gives the corners (0, 0), (1, 0), (0.5, 1),
    // pointing down; closed gives (0, 0), (1, 0.5), (0, 1), pointing right.
    triangle.addTriangle (0.0f, 0.0f, 1.0f, isOpen ? 0.0f : 0.5f, isOpen ? 0.5f : 0.0f, 1.0f);

    const auto fitted = area.reduced (2.0f, 0.25f * area.getHeight());
    g.setColour (Palette::accent);
    g.fillPath (triangle, triangle.getTransformToScaleToFit (fitted, true, juce::Justification::centred));
}

void CustomLookAndFeel::drawPropertyPanelSectionHeader (juce::Graphics& g, const juce::String& name, bool isOpen,
                                                        int width, int height)
{
    const auto h = static_cast<float> (height);
    const auto buttonSize = 0.75f * h;
    const auto indent = 0.5f * (h - buttonSize);

    drawTreeviewPlusMinusBox (g, {indent, indent, buttonSize, buttonSize}, {}, isOpen, false);

    // Starts the title right of the arrow. At a height of 18 the arrow box is 13.5 and the indent
    // 2.25, so the text begins at 4.5 + 13.5 + 2 = 20.
    const auto textX = static_cast<int> (2.0f * indent + buttonSize + 2.0f);
    g.setColour (findColour (juce::PropertyComponent::labelTextColourId));
    g.setFont (juce::Font (embeddedTypeface).withHeight (0.7f * h).boldened());
    g.drawText (name, textX, 0, width - textX - 4, height, juce::Justification::centredLeft, true);
}

// Left empty together with the label below, so property components get neither a background nor a
// label from this look.
void CustomLookAndFeel::drawPropertyComponentBackground (juce::Graphics&, int, int, juce::PropertyComponent&) {}

void CustomLookAndFeel::drawPropertyComponentLabel (juce::Graphics&, int, int, juce::PropertyComponent&) {}
