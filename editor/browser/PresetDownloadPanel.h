#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The progress panel of the factory content download: a title, a status line and a progress
// line. Message thread only; the browser hands it the download's reports.
class PresetDownloadPanel : public juce::Component
{
public:
    static constexpr const char* contactingStatus = "CONTACTING SERVER";
    static constexpr const char* downloadingStatus = "DOWNLOADING";
    static constexpr const char* unzippingStatus = "UNZIPPING";

    PresetDownloadPanel();

    void paint (juce::Graphics& g) override;

    // Bytes received so far and the total, or a total of 0 or less when the server stated none.
    void progress (juce::int64 received, juce::int64 total);

    // "DOWNLOADING" becomes "DOWNLOADING", two spaces and the percentage, or "UNZIPPING" once the
    // whole part of the percentage plus 1 reaches 100; without a stated total, the amount
    // received. Any other text is shown as it stands.
    void setStatus (const juce::String& text);

    void setLayoutUnit (float u) noexcept { layoutUnit = u; }

    const juce::String& getStatus() const noexcept { return status; }
    float getProgressFraction() const noexcept { return progressFraction; }

private:
    float layoutUnit = 9.0f;
    juce::String status{contactingStatus};
    float progressFraction = 0.0f;
    juce::int64 receivedBytes = 0;
    bool totalKnown = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetDownloadPanel)
};
