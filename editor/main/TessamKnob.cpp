/*
 * Draws a rotary slider in one of several styles and adjusts how it drags. paint() sends the arc
 * modes to paintArcKnob() and the modes from shapePreview on to paintDisplayKnob(), which layers a
 * picture, the face artwork and a value arc. Both take their measures from geometry(), so they
 * follow the slider's current value and rotary range. Mode, pulse width and meter levels are plain
 * state set from outside and read at the next paint.
 */
#include "editor/main/TessamKnob.h"

#include "editor/look/Palette.h"
#include "engine/granular/grainWindowFunctions.h"

#include <TessamResources.h>

#include <cmath>

namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;
// Rotary angles run clockwise from the top, so a full turn is the top again. The slider's default
// range is 1.2 pi to 2.8 pi with its middle at 2 pi; using 0 here would wind the arcs round the
// dial.
constexpr float twelveOClock = twoPi;

juce::PathStrokeType strokeOf (float thickness)
{
    return {thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded};
}

juce::Point<float> pointAt (juce::Point<float> centre, float distance, float angle)
{
    // Cosine and sine count from three o'clock, rotary angles from twelve, hence the quarter turn
    // back. Angle 2 pi gives cos 0 and sin -1: straight up, since y grows downwards.
    const float halfPi = juce::MathConstants<float>::halfPi;
    return {centre.x + distance * std::cos (angle - halfPi), centre.y + distance * std::sin (angle - halfPi)};
}

void strokeArc (juce::Graphics& g, juce::Point<float> centre, float radius, float from, float to, float thickness)
{
    juce::Path arc;
    arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, from, to, true);
    g.strokePath (arc, strokeOf (thickness));
}
} // namespace

TessamKnob::TessamKnob (TessamEditorServices& servicesToUse)
    : services (servicesToUse)
{
}

void TessamKnob::setMode (Mode newMode)
{
    mode = newMode;

    // The artwork is loaded on the first switch to a display mode and then kept. The comparison,
    // like the one in paint(), relies on the display modes standing last in the enum.
    if (mode >= shapePreview && face == nullptr)
        face = juce::Drawable::createFromImageData (TessamResources::knobface_svg,
                                                    static_cast<size_t> (TessamResources::knobface_svgSize));
}

void TessamKnob::setMeterLevels (float left, float right) noexcept
{
    meterLeft = left;
    meterRight = right;
}

float TessamKnob::shapePreviewValue (float t, float shape, float pulseWidth)
{
    if (t >= 1.0f)
        return 0.0f;

    const float square = t < pulseWidth ? 1.0f : -1.0f;

    // Both blends reach the bare pulse at shape 0.5, so the branches meet without a jump. Shape
    // 0.25 is half sine and half pulse; shape 0.75 is half pulse and half saw.
    if (shape < 0.5f)
    {
        const float sine = std::sin (twoPi * t);
        return sine + (square - sine) * 2.0f * shape;
    }

    return square + ((1.0f - 2.0f * t) - square) * (2.0f * shape - 1.0f);
}

double TessamKnob::snapValue (double attemptedValue, DragMode dragMode)
{
    if (dragMode == velocityDrag)
        return attemptedValue;

    // With the default interval of 0.01 the step is 1, so 42.4 becomes 42. The step divides below,
    // so the interval must not be 0.
    const double step = 100.0 * snapInterval;
    return std::round (attemptedValue / step) * step;
}

void TessamKnob::startedDragging()
{
    if (destinationRow != -1)
        services.highlightMatrixDestination (destinationRow);
}

void TessamKnob::paint (juce::Graphics& g)
{
    if (mode >= shapePreview)
        paintDisplayKnob (g);
    else
        paintArcKnob (g);
}

// The value goes through the slider's own proportion mapping, so a skewed range is drawn with its
// skew. The radius leaves a margin of 6 % of the width: a 100 by 100 knob gets 44. On a very flat
// knob it can turn negative, so both drawings test it before stroking arcs.
TessamKnob::Geometry TessamKnob::geometry()
{
    const float w = static_cast<float> (getWidth());
    const float h = static_cast<float> (getHeight());
    const auto rotary = getRotaryParameters();
    return {w,
            h,
            {0.5f * w, 0.5f * h},
            juce::jmin (0.5f * w, 0.5f * h) - 0.06f * w,
            rotary.startAngleRadians,
            rotary.endAngleRadians,
            static_cast<float> (valueToProportionOfLength (getValue()))};
}

void TessamKnob::paintArcKnob (juce::Graphics& g)
{
    const auto [w, h, centre, radius, start, end, v] = geometry();
    const float angle = start + v * (end - start);

    juce::Path faceOutline;
    faceOutline.addEllipse (0.01f * w, 0.01f * w, w - 0.02f * w, h - 0.02f * w);
    faceOutline.applyTransform (juce::AffineTransform::scale (0.75f, 0.75f, centre.x, centre.y));
    g.setColour (Palette::panel);
    g.fillPath (faceOutline);
    g.setColour (Palette::text);
    g.strokePath (faceOutline, strokeOf (0.02f * w));

    if (radius > 0.0f)
    {
        const float thickness = 0.06f * w;
        g.setColour (Palette::inactive.withAlpha (trackOpacity));
        strokeArc (g, centre, radius, start, end, thickness);

        g.setColour (findColour (juce::Slider::rotarySliderOutlineColourId));
        switch (mode)
        {
            case unipolar:
                strokeArc (g, centre, radius, start, angle, thickness);
                break;
            case bipolar:
                // The arc runs from the smaller angle to the larger. On the default range v = 0.25
                // draws from 1.6 pi up to 2 pi.
                if (v < 0.5f)
                    strokeArc (g, centre, radius, angle, twelveOClock, thickness);
                else
                    strokeArc (g, centre, radius, twelveOClock, angle, thickness);
                break;
            case width:
            {
                // Grows both ways from the top: on the default range v = 0.5 gives k = 0.4 pi, an
                // arc from 1.6 pi to 2.4 pi.
                const float k = (end - twelveOClock) * v;
                strokeArc (g, centre, radius, twelveOClock - k, twelveOClock + k, thickness);
                break;
            }
            // A small knob shows only its track and pointer. paint() sends the display modes
            // elsewhere; they are listed to keep the switch complete.
            case small:
            case shapePreview:
            case windowPreview:
            case outputMeter:
                break;
        }
    }

    const float pointerDiameter = 0.1f * w;
    g.setColour (Palette::text);
    g.fillEllipse (
        juce::Rectangle<float> (pointerDiameter, pointerDiameter).withCentre (pointAt (centre, 0.55f * radius, angle)));
}

void TessamKnob::paintDisplayKnob (juce::Graphics& g)
{
    const auto [w, h, centre, radius, start, end, v] = geometry();

    g.setColour (Palette::panel);
    g.fillRect (0.2f * w, 0.1f * w, 0.6f * w, h - 0.2f * w);

    if (mode == shapePreview)
        paintShapePreview (g);
    else if (mode == windowPreview)
        paintWindowPreview (g);
    else
        paintOutputMeters (g);

    if (face != nullptr)
        face->drawWithin (g, {0.06f * w, 0.05f * w, 0.9f * w, h - 0.1f * w}, juce::RectanglePlacement::centred, 1.0f);

    if (radius > 0.0f)
    {
        const float thickness = 0.03f * w;
        // 0x33 of 255 is 0.2, the opacity the arc knobs give their track. The cast picks the 8-bit
        // overload; a bare int would be ambiguous with the float one.
        g.setColour (Palette::text.withAlpha (static_cast<juce::uint8> (0x33)));
        strokeArc (g, centre, radius, start, end, thickness);
        g.setColour (Palette::accent);
        strokeArc (g, centre, radius, start, start + v * (end - start), thickness);
    }
}

void TessamKnob::paintShapePreview (juce::Graphics& g)
{
    const int n = getWidth();
    const float size = static_cast<float> (n);
    const float cx = 0.5f * size;
    const float cy = 0.5f * static_cast<float> (getHeight());
    const float amplitude = 0.25f * static_cast<float> (getHeight());
    const float shape = static_cast<float> (valueToProportionOfLength (getValue()));

    juce::Path cycle;
    cycle.startNewSubPath (0.0f, cy);
    for (int i = 0; i <= n; ++i)
    {
        const float x = static_cast<float> (i);
        cycle.lineTo (x, cy + shapePreviewValue (x / size, shape, pulseWidth) * amplitude);
    }
    // Squeezed about the centre and moved left, the cycle covers 0.15 to 0.5 of the width; the
    // copy shifted by 0.35 continues it to 0.85.
    cycle.applyTransform (juce::AffineTransform::scale (0.35f, 0.6f, cx, cy).translated (-0.175f * size, 0.0f));

    juce::Path twoCycles (cycle);
    twoCycles.addPath (cycle, juce::AffineTransform::translation (0.35f * size, 0.0f));

    g.setColour (Palette::coral);
    g.strokePath (twoCycles, strokeOf (0.02f * size));
}

void TessamKnob::paintWindowPreview (juce::Graphics& g)
{
    const int n = getWidth();
    const float size = static_cast<float> (n);
    const float cx = 0.5f * size;
    const float cy = 0.5f * static_cast<float> (getHeight());
    const float amplitude = 0.25f * static_cast<float> (getHeight());
    const float base = cy + amplitude;
    const float v = static_cast<float> (valueToProportionOfLength (getValue()));
    const auto window = kv::grainWindowFunctions[static_cast<size_t> (juce::jlimit (
        0, kv::numGrainWindows - 1, juce::roundToInt (v * static_cast<float> (kv::numGrainWindows - 1))))];

    juce::Path path;
    // Flat lines at window value 0 lead in and out. After scaling, the window spans 0.35 to 0.65
    // of the width and the flats reach 0.2 and 0.8, the edges of the panel behind.
    path.startNewSubPath (-0.5f * size, base);
    path.lineTo (0.0f, base);
    path.lineTo (0.0f, cy + (1.0f - window (0.0f)) * amplitude);
    for (int i = 0; i <= n; ++i)
    {
        const float x = static_cast<float> (i);
        path.lineTo (x, cy + (1.0f - window (x / size)) * amplitude);
    }
    path.lineTo (size + 1.0f, base);
    path.lineTo (1.5f * size, base);
    path.applyTransform (juce::AffineTransform::scale (0.3f, 0.8f, cx, cy).translated (0.0f, -0.09f * size));

    g.setColour (Palette::coral);
    g.strokePath (path, strokeOf (0.02f * size));
}

void TessamKnob::paintOutputMeters (juce::Graphics& g)
{
    const float w = static_cast<float> (getWidth());
    const float h = static_cast<float> (getHeight());
    const float cx = 0.5f * w;
    const float leftX = cx - 0.05f * w;
    const float rightX = cx + 0.05f * w;
    // Only y is squeezed, so 0..h becomes 0.275h..0.725h. The paths are transformed before
    // stroking, which keeps the line width even.
    const auto squeeze = juce::AffineTransform::scale (1.0f, 0.45f, cx, 0.5f * h);
    const auto stroke = strokeOf (0.05f * w);

    juce::Path tracks;
    tracks.startNewSubPath (leftX, h);
    tracks.lineTo (leftX, 0.0f);
    tracks.startNewSubPath (rightX, h);
    tracks.lineTo (rightX, 0.0f);
    tracks.applyTransform (squeeze);
    g.setColour (Palette::window);
    g.strokePath (tracks, stroke);

    juce::Path bars;
    bars.startNewSubPath (leftX, h);
    // Level 0 stays at the bottom of the track and 1 reaches its top. Levels are not clamped here,
    // so a larger one would be drawn past the track.
    bars.lineTo (leftX, h - h * meterLeft);
    bars.startNewSubPath (rightX, h);
    bars.lineTo (rightX, h - h * meterRight);
    bars.applyTransform (squeeze);
    g.setColour (Palette::coral);
    g.strokePath (bars, stroke);
}
