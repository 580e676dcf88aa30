#pragma once

#include "editor/browser/PresetViewer.h"

// The confirmation before the browser deletes a folder with everything in it, or a preset.
// It lies over the whole browser; "Cancel" removes it, "Do It!" deletes and, when that worked,
// rebuilds the browser's tree and removes it. The browser keeps it until the next delete.
class PresetViewer::PresetViewerDeleteModal : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr const char* doItCaption = "Do It!";
    static constexpr const char* cancelCaption = "Cancel";

    PresetViewerDeleteModal (PresetViewer& browser, const juce::String& pathToDelete);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    void setLayoutUnit (float u) noexcept { layoutUnit = u; }

    const juce::String& getPath() const noexcept { return path; }
    juce::TextButton& getDoItButton() noexcept { return doItButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }

    // The question the dialog asks about path.
    juce::String getQuestion() const;

private:
    void paintButton (juce::Graphics& g, juce::TextButton& button);
    bool deletePath() const;

    PresetViewer& viewer;
    float layoutUnit = 9.0f;
    const juce::String path;
    juce::Rectangle<float> dialogArea;
    juce::TextButton doItButton;
    juce::TextButton cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetViewerDeleteModal)
};
