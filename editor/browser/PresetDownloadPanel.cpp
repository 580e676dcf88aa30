#include "editor/browser/PresetDownloadPanel.h"

#include "editor/look/Palette.h"

PresetDownloadPanel::PresetDownloadPanel() = default;

void PresetDownloadPanel::progress (juce::int64 received, juce::int64 total)
{
    receivedBytes = received;
    totalKnown = total > 0;
    progressFraction = totalKnown ? (float) received / (float) total : 0.0f;
}

void PresetDownloadPanel::setStatus (const juce::String& text)
{
    status = text;

    if (text == downloadingStatus)
    {
        if (!totalKnown)
        {
            status = juce::String (downloadingStatus) + "  " + juce::String (receivedBytes / 1024) + " KB";
        }
        else
        {
            const int percent = (int) (progressFraction * 100.0f) + 1;
            status = percent >= 100 ? juce::String (unzippingStatus)
                                    : juce::String (downloadingStatus) + "  " + juce::String (percent) + "%";
        }
    }

    repaint();
}

void PresetDownloadPanel::paint (juce::Graphics& g)
{
    const float u = layoutUnit;
    const auto area = getLocalBounds();

    g.fillAll (Palette::window);
    g.setColour (Palette::text);
    g.drawRect (area, 1);

    g.setColour (Palette::accent);
    g.setFont (1.5f * u);
    g.drawText ("DOWNLOADING FACTORY PRESETS", area.withTrimmedTop ((int) (2.0f * u)), juce::Justification::centredTop,
                false);

    g.setColour (Palette::text);
    g.setFont (1.25f * u);
    g.drawText (status, area.withTrimmedTop ((int) (6.0f * u)), juce::Justification::centredTop, false);

    const float y = 10.0f * u;
    g.setColour (Palette::accent.withAlpha ((juce::uint8) 0x40));
    g.drawLine (5.0f * u, y, 35.0f * u, y, 0.2f * u);
    g.setColour (Palette::accent);
    g.drawLine (5.0f * u, y, 5.0f * u + 30.0f * u * progressFraction, y, 0.2f * u);
}
