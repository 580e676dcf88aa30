/*
 * Keeps two filter handles in pad pixels and draws each filter's shape from its handle's position
 * and type. Values arrive through setParameterValue(), while a drag moves the handle itself and
 * then writes both parameters to the processor. Each change of position is followed by placeBox(),
 * because hit testing and disc drawing use the box, whereas the shapes use the position.
 * dragHandle links the mouse calls: mouseDown() picks the handle, mouseDrag() moves it and
 * mouseUp() lets go.
 */
#include "editor/widgets/filterpad/CFilterView.h"

#include "core/processor/TessamAudioProcessor.h"
#include "editor/look/Palette.h"
#include "editor/look/WindowFont.h"
#include "engine/voice/TessamModulation.h"

#include <cmath>

namespace
{
// Parameter indices, used both to sort incoming values and to write dragged ones. TessamModulation
// has its own constants named filter1Freq and filter2Freq, which mouseDown() uses with their
// qualifier.
constexpr int filter1Freq = 42;
constexpr int filter1Res = 43;
constexpr int filter1Type = 44;
constexpr int filter2Freq = 46;
constexpr int filter2Res = 47;
constexpr int filter2Type = 48;

// Needs at least one point, as the first is read before the loop. Each call adds a closed
// sub-path, so several polygons can share one path.
void addPolygon (juce::Path& path, std::initializer_list<juce::Point<float>> points)
{
    auto point = points.begin();
    path.startNewSubPath (*point);
    while (++point != points.end())
        path.lineTo (*point);
    path.closeSubPath();
}
} // namespace

CFilterView::CFilterView (TessamEditorServices& editorToUse)
    : editor (editorToUse)
{
}

void CFilterView::setParameterValue (int parameterIndex, float value)
{
    // A NaN or infinite value changes no handle, but the pad is still repainted.
    if (std::isfinite (value))
    {
        // Positions are pixels of the current size: on a pad of 200 by 100, a cutoff of 0.25 gives
        // x = 50 and a resonance of 0.25 gives y = 75. resized() does not rescale them, so the
        // values have to be passed in again after a size change.
        const float a = juce::jlimit (0.0f, 1.0f, value);
        const auto width = static_cast<float> (getWidth());
        const auto height = static_cast<float> (getHeight());

        // Types outside 0..4 draw nothing; the limit only keeps the conversion defined.
        const int type = static_cast<int> (juce::jlimit (-1.0f, 5.0f, value));

        switch (parameterIndex)
        {
            case filter1Freq:
                handle1.position.x = width * a;
                break;
            case filter1Res:
                handle1.position.y = height - height * a;
                break;
            case filter1Type:
                handle1.type = type;
                break;
            case filter2Freq:
                handle2.position.x = width * a;
                break;
            case filter2Res:
                handle2.position.y = height - height * a;
                break;
            case filter2Type:
                handle2.type = type;
                break;
            default:
                break;
        }

        placeBox (handle1);
        placeBox (handle2);
    }

    repaint();
}

void CFilterView::placeBox (Handle& handle)
{
    handle.box.setCentre (handle.position);
}

bool CFilterView::grabs (const Handle& handle, juce::Point<float> position) const
{
    // The test is a square, not a circle: 6 p plus 5 p on each side makes 16 p, or 32 pixels on a
    // pad 200 wide.
    return handle.box.expanded (5.0f * padUnit).contains (position);
}

//==============================================================================
void CFilterView::resized()
{
    // Only the width sets the unit, so discs, fonts and strokes ignore the pad's height.
    padUnit = static_cast<float> (getWidth()) * 0.01f;

    for (auto* handle : {&handle1, &handle2})
    {
        // Gives the box its size, which setCentre() then keeps.
        handle->box = {0.0f, 0.0f, 6.0f * padUnit, 6.0f * padUnit};
        placeBox (*handle);
    }
}

void CFilterView::mouseDown (const juce::MouseEvent& event)
{
    mousePosition = event.getPosition().toFloat();

    // Where the two grab areas overlap, handle 1 wins. A press only selects; neither handle nor
    // parameters change until the drag.
    if (grabs (handle1, mousePosition))
    {
        dragHandle = 1;
        editor.highlightMatrixDestination (TessamModulation::filter1Freq);
    }
    else if (grabs (handle2, mousePosition))
    {
        dragHandle = 2;
        editor.highlightMatrixDestination (TessamModulation::filter2Freq);
    }
    else
    {
        dragHandle = 0;
    }
}

void CFilterView::mouseDrag (const juce::MouseEvent& event)
{
    mousePosition = event.position;

    const auto width = static_cast<float> (getWidth());
    const auto height = static_cast<float> (getHeight());

    // A zero width or height would make the divisions below undefined.
    if (dragHandle != 0 && width > 0.0f && height > 0.0f)
    {
        // Clamping comes before the handle moves, so it cannot leave the pad. On a pad of 200 by
        // 100, the mouse at (250, 25) gives fx = 1 and fy = 0.75, and the handle stops at (200,
        // 25).
        const float fx = juce::jlimit (0.0f, 1.0f, mousePosition.x / width);
        const float fy = juce::jlimit (0.0f, 1.0f, 1.0f - mousePosition.y / height);

        auto& handle = dragHandle == 1 ? handle1 : handle2;
        handle.position = {width * fx, (1.0f - fy) * height};
        placeBox (handle);

        auto& processor = editor.getProcessor();
        processor.setParameterNotifyingHost (dragHandle == 1 ? filter1Freq : filter2Freq, fx);
        processor.setParameterNotifyingHost (dragHandle == 1 ? filter1Res : filter2Res, fy);
    }

    repaint();
}

void CFilterView::mouseUp (const juce::MouseEvent&)
{
    dragHandle = 0;
}

//==============================================================================
void CFilterView::paint (juce::Graphics& g)
{
    // Filter 2's shape goes down first, so filter 1's lies over it, and the discs lie over both.
    drawFilterTypeShape (handle2.position, handle2.type, g, Palette::accent);
    drawFilterTypeShape (handle1.position, handle1.type, g, Palette::coral);

    for (const auto* handle : {&handle1, &handle2})
    {
        g.setColour (Palette::inactive);
        g.fillEllipse (handle->box);
        g.setColour (Palette::text);
        g.drawEllipse (handle->box, 0.5f * padUnit);
    }

    g.setFont (windowFont (*this, 5.0f * padUnit));
    g.drawText ("1", handle1.box, juce::Justification::centred, true);
    g.drawText ("2", handle2.box, juce::Justification::centred, true);
}

void CFilterView::drawFilterTypeShape (juce::Point<float> handlePosition, int type, juce::Graphics& g,
                                       juce::Colour colour) const
{
    // Type off and unknown types give an empty path, so only the handle is seen.
    const auto shape = makeShape (handlePosition, type);
    if (shape.isEmpty())
        return;

    g.setColour (colour.withAlpha (static_cast<juce::uint8> (0x80)));
    g.fillPath (shape);
    g.setColour (colour);
    g.strokePath (shape, juce::PathStrokeType (padUnit, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
}

// The shape's outline with its corners rounded; it reaches past the pad's edges, which clip it.
juce::Path CFilterView::makeShape (juce::Point<float> handlePosition, int type) const
{
    const float p = padUnit;
    const float x = handlePosition.x;
    const float y = handlePosition.y;
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    const float d = h / 2.0f;

    juce::Path outline;
    float radius = 0.0f;

    switch (type)
    {
        // Level at mid-height up to 20 p before the handle, then a peak 5 p above it and a fall
        // past the bottom edge. With p = 2, height 100 and the handle at (100, 50), the peak is at
        // (102, 40) and the fall ends at (130, 120).
        case lowPass:
            addPolygon (outline, {{-10.0f * p, d},
                                  {x - 20.0f * p, d},
                                  {x + p, y - 5.0f * p},
                                  {x + 15.0f * p, h + 10.0f * p},
                                  {-10.0f * p, h + 10.0f * p}});
            radius = 10.0f * p;
            break;

        case bandPass:
        {
            // The band narrows as the handle rises.
            const auto xd = static_cast<double> (x);
            const auto pd = static_cast<double> (p);
            const auto hd = static_cast<double> (h);
            const auto dd = static_cast<double> (d);
            // y grows downwards, so a high handle gives a small yp. With p = 2 and y = 50, yp is
            // 100 and the band reaches 7 pixels either side of x at the top and 22 at the foot; at
            // y = 0 both are 2. The top stays at 2 p above mid-height.
            const double yp = static_cast<double> (y) * pd;
            const auto at = [] (double px, double py) { return juce::Point<double> (px, py).toFloat(); };
            addPolygon (outline, {at (-50.0 * pd, hd), at (xd - 0.2 * yp - pd, hd),
                                  at (xd - 0.05 * yp - pd, dd - 2.0 * pd), at (xd + 0.05 * yp + pd, dd - 2.0 * pd),
                                  at (xd + 0.2 * yp + pd, hd), at (static_cast<double> (w) + 20.0 * pd, hd)});
            radius = 20.0f * p;
            break;
        }

        // The fall is on the left here, and the level part runs from 20 p after the handle past
        // the right edge.
        case highPass:
            addPolygon (outline, {{x - 12.0f * p, h + 10.0f * p},
                                  {x - p, y - 5.0f * p},
                                  {x + 20.0f * p, d},
                                  {w + 10.0f * p, d},
                                  {w + 10.0f * p, h + 10.0f * p}});
            radius = 10.0f * p;
            break;

        case notch:
        {
            const auto below = static_cast<float> (1.6 * static_cast<double> (h));
            addPolygon (outline, {{-50.0f * p, d}, {x, d}, {x, below}, {-20.0f * p, below}});
            addPolygon (
                outline,
                {{x, below}, {x, d}, {w + 50.0f * p, d}, {w + 50.0f * p, h + 2.0f * p}, {-50.0f * p, h + 2.0f * p}});
            // Both polygons have a corner at (x, d), and rounding those two corners opens the dip.
            // The radius grows as the handle sinks, widening the notch: with p = 2, y = 50 gives
            // 42 and y = 10 gives 10.
            radius = 0.8f * y + p;
            break;
        }

        default:
            return {};
    }

    return outline.createPathWithRoundedCorners (radius);
}
