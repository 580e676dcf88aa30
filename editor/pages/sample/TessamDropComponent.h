#pragma once

#include "core/processor/TessamAudioProcessor.h"
#include "editor/base/TessamFileChooser.h"
#include "editor/pages/sample/TessamGrain.h"
#include "editor/pages/sample/TessamLine.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The SAMPLE page: the loaded sample as a stylised waveform, a line at the Source Position, and
// one marker per sounding voice where its grains are taken from, as wide as its random position
// range. An audio file dropped on the page or chosen with the load button is loaded; the clear
// button removes the sample and the preview button plays it raw. Clicking or dragging across the
// waveform sets the Source Position.
class TessamDropComponent : public juce::Component,
                            public juce::DragAndDropTarget,
                            public juce::FileDragAndDropTarget,
                            public juce::Button::Listener
{
public:
    explicit TessamDropComponent (TessamAudioProcessor& processorToEdit,
                                  std::unique_ptr<TessamFileChooser> chooser = std::make_unique<TessamFileChooser>());
    ~TessamDropComponent() override;

    void setLayoutUnit (float u);

    // The line under the Source Position (parameter 7); called when it changes.
    void updatePositionMarker();

    // The markers from the voices' display values; called on every editor tick while the page shows.
    void updateGrainMarkers();

    // The waveform and the file name from the processor's sample; called after a load.
    void rebuildWaveform();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    // The editor's own drag items are welcome and dropping one does nothing.
    bool isInterestedInDragSource (const SourceDetails&) override { return true; }
    void itemDropped (const SourceDetails&) override {}

    void buttonClicked (juce::Button* button) override;

private:
    // The audio files the processor reads, as the chooser's patterns.
    static juce::String getAudioFilePatterns();

    juce::Rectangle<float> computeWaveArea() const;
    void setSourcePositionAt (float x);
    void loadFile (const juce::String& path);
    juce::File currentSampleFolder() const;
    void chooseSampleFile();
    void drawIcon (juce::Graphics& g, juce::Drawable& icon, const juce::Button& button, bool bright) const;

    TessamAudioProcessor& processor;
    std::unique_ptr<TessamFileChooser> fileChooser;
    juce::String fileName;
    bool dragOver = false;
    float unit = 0.0f;
    juce::Path waveformPath;
    juce::Rectangle<float> waveArea;

    std::unique_ptr<juce::Drawable> loadIcon, clearIcon, previewIcon;
    juce::TextButton loadButton, previewButton, clearButton;
    std::array<TessamGrain, TessamAudioProcessor::numVoices> grainMarkers;
    TessamLine positionLine;

    juce::Array<int> grainPositions;
    juce::Array<float> grainLevels;
    juce::Array<int> grainSpreads;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamDropComponent)
};
