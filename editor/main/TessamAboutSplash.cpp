/*
 * Animates the about box with a timer: each tick moves a phase forward until it reaches about 1,
 * and paint turns the phase into a number of rings around the first circle. Layout depends on the
 * unit set by the owner. A click is passed on through a queued message, in which the owner may
 * delete the box.
 */
#include "editor/main/TessamAboutSplash.h"

#include "editor/look/Palette.h"

#include <cmath>

TessamAboutSplash::TessamAboutSplash()
{
    startTimer (tickMilliseconds);
}

int TessamAboutSplash::getNumberOfRings() const noexcept
{
    // Truncates, so a ring appears only once its whole step is reached. Phase 0.5 gives 0.479 * 24
    // = 11.5, so 11 rings; the final phase of about 1 gives 20, which stays below maximumRings.
    return static_cast<int> (std::abs (std::sin (phase)) * static_cast<float> (maximumRings));
}

void TessamAboutSplash::timerCallback()
{
    if (phase < 1.0f)
        phase += 0.02f;

    repaint();
}

void TessamAboutSplash::paint (juce::Graphics& g)
{
    const float u = layoutUnit;
    const float h = static_cast<float> (getHeight());
    const juce::Font face (getLookAndFeel().getTypefaceForFont ({}));

    g.fillAll (Palette::panel);

    g.setFont (face.withHeight (3.0f * u));
    g.setColour (Palette::accent);
    g.drawText ("TESSAM", juce::Rectangle<float> (50.0f * u, 2.0f * u, 60.0f * u, 5.0f * u),
                juce::Justification::centredLeft, true);

    g.setFont (face.withHeight (1.5f * u));
    g.setColour (Palette::coral);
    g.drawText ("VERSION " TESSAM_VERSION_TEXT, juce::Rectangle<float> (50.0f * u, 5.0f * u, 60.0f * u, 5.0f * u),
                juce::Justification::centredLeft, true);

    const float diameter = h - 6.0f * u;
    const juce::Rectangle<float> firstCircle (20.0f * u, 2.0f * u, diameter, diameter);
    const auto centre = firstCircle.getCentre();
    const juce::PathStrokeType accentStroke (0.15f * u, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded);
    const juce::PathStrokeType textStroke (0.1f * u, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded);

    juce::Path ring;
    ring.addEllipse (firstCircle);
    g.setColour (Palette::accent);
    g.strokePath (ring, accentStroke);

    // Applied to the same path again in every pass, so the shrinking, shifting and turning add up
    // from ring to ring and form the tunnel.
    const auto step = juce::AffineTransform::scale (0.9f, 0.98f, centre.x, centre.y)
                          .translated (-1.5f * u, 1.8f * u)
                          .rotated (-0.06f);
    const int rings = getNumberOfRings();

    for (int i = 0; i < rings; ++i)
    {
        // Later rings change from the accent colour to the text colour. Ring 12 has a fade of 0.5,
        // half of each.
        const float fade = static_cast<float> (i) / static_cast<float> (maximumRings);
        ring.applyTransform (step);
        g.setColour (Palette::accent.withAlpha (1.0f - fade));
        g.strokePath (ring, accentStroke);
        g.setColour (Palette::text.withAlpha (fade));
        g.strokePath (ring, textStroke);
    }
}

void TessamAboutSplash::mouseUp (const juce::MouseEvent&)
{
    // The owner destroys the box: not while the framework is still delivering this event to it.
    juce::MessageManager::callAsync (
        [box = juce::Component::SafePointer<TessamAboutSplash> (this)]
        {
            // The pointer is null if the box was closed before this message ran, for example when
            // two clicks were queued and the first one closed it.
            if (box != nullptr && box->onDismiss)
                box->onDismiss();
        });
}
