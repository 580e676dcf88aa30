/*
 * Draws the sample page and turns mouse, drop and button input into calls on the processor, which
 * holds the sample and the parameters. The three buttons are transparent hit areas, and paint()
 * draws their icons. The layout derives from unit, and waveArea must be current before the
 * position line or the grain markers are placed. Dropped and chosen files both go through
 * loadFile(), while the outline stays cached in waveformPath until rebuildWaveform() measures the
 * sample again.
 */
#include "editor/pages/sample/TessamDropComponent.h"

#include "core/io/SafeXml.h"
#include "core/processor/TessamParameters.h"
#include "editor/look/Palette.h"
#include "editor/look/WindowFont.h"
#include "editor/pages/sample/WaveformOutline.h"

#include <TessamResources.h>

namespace
{
constexpr const char* loadButtonId = "0";
constexpr const char* clearButtonId = "1";
constexpr const char* previewButtonId = "2";

std::unique_ptr<juce::Drawable> makeIcon (const char* data, int size)
{
    return juce::Drawable::createFromImageData (data, (size_t) size);
}

void makeHitArea (juce::TextButton& button, const char* id, juce::Button::Listener& listener, juce::Component& parent)
{
    button.setComponentID (id);
    // An alpha of 0 hides the button from view, but it still takes clicks and hover.
    button.setAlpha (0.0f);
    button.addListener (&listener);
    parent.addAndMakeVisible (button);
}

// Whole pixels by truncation.
juce::Rectangle<int> truncated (float x, float y, float w, float h)
{
    return {(int) x, (int) y, (int) w, (int) h};
}
} // namespace

TessamDropComponent::TessamDropComponent (TessamAudioProcessor& processorToEdit,
                                          std::unique_ptr<TessamFileChooser> chooser)
    : processor (processorToEdit)
    , fileChooser (std::move (chooser))
    , loadIcon (makeIcon (TessamResources::sampleload_svg, TessamResources::sampleload_svgSize))
    , clearIcon (makeIcon (TessamResources::sampleclear_svg, TessamResources::sampleclear_svgSize))
    , previewIcon (makeIcon (TessamResources::samplepreview_svg, TessamResources::samplepreview_svgSize))
{
    makeHitArea (loadButton, loadButtonId, *this, *this);
    makeHitArea (previewButton, previewButtonId, *this, *this);
    makeHitArea (clearButton, clearButtonId, *this, *this);
    // The toggle state flips before the click is reported, so buttonClicked() reads the new state.
    previewButton.setClickingTogglesState (true);

    // Later children lie in front, so the position line is drawn over the markers. Both let clicks
    // through to the page's mouse handlers.
    for (auto& marker : grainMarkers)
        addAndMakeVisible (marker);

    positionLine.setAlpha (0.0f);
    addAndMakeVisible (positionLine);
}

TessamDropComponent::~TessamDropComponent()
{
    for (auto* button : {&loadButton, &previewButton, &clearButton})
        button->removeListener (this);
}

void TessamDropComponent::setLayoutUnit (float u)
{
    // Only stores the value: the buttons keep their bounds until the next resized(), so the unit
    // has to be set before the size.
    unit = u;
}

juce::String TessamDropComponent::getAudioFilePatterns()
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    return formats.getWildcardForAllFormats();
}

// With a unit of 9 in a page of 450 by 270, the area is 432 by 225 at (9, 13.5). It ends at 238.5,
// half a unit above the buttons at 243.
juce::Rectangle<float> TessamDropComponent::computeWaveArea() const
{
    const float u = unit;
    return {u, 1.5f * u, juce::jmax (0.0f, (float) getWidth() - 2.0f * u),
            juce::jmax (0.0f, (float) getHeight() - 5.0f * u)};
}

void TessamDropComponent::resized()
{
    const float u = unit;
    const auto h = (float) getHeight();

    // updatePositionMarker() reads waveArea, so the area comes first.
    waveArea = computeWaveArea();
    updatePositionMarker();
    loadButton.setBounds (truncated (u, h - 3.0f * u, 2.0f * u, 2.0f * u));
    clearButton.setBounds (truncated (4.5f * u, h - 3.0f * u, 2.0f * u, 2.0f * u));
    previewButton.setBounds (truncated (8.0f * u, h - 3.0f * u, 2.0f * u, 2.0f * u));
}

//==============================================================================
void TessamDropComponent::rebuildWaveform()
{
    for (auto& marker : grainMarkers)
        marker.level = 0.0f;

    waveArea = computeWaveArea();
    const auto width = (int) waveArea.getWidth();
    const auto& sample = processor.getSampleBuffer();

    // Without a pixel of width there is nothing to measure; the old outline stays.
    if (width < 1 || sample.getNumChannels() == 0)
        return;

    // Two bars of 0.75 units fill one step of 1.5 units, so the columns join up. With a unit of 9
    // the step truncates to 13 while the bars take 13.5, which overlaps slightly instead of
    // leaving a gap.
    const auto columns = WaveformOutline::measureColumns (sample, width, (int) (1.5f * unit));
    waveformPath = WaveformOutline::buildPath (columns, 0.5f * waveArea.getHeight(), 0.75f * unit);
    fileName = processor.getSampleFileName();
    repaint();
}

void TessamDropComponent::updatePositionMarker()
{
    const float u = unit;
    // This call fixes the size; setCentrePosition() below keeps it and replaces the position. With
    // waveArea at x 9 and 432 wide, a value of 0.5 centres the line at 225.
    positionLine.setBounds (0, (int) (2.0f * u), 2, juce::jmax (0, (int) ((float) getHeight() - 5.0f * u)));

    const float p = processor.getParameterNormalisedValue (TessamParameters::sourcePosition);
    positionLine.setCentrePosition ((int) (p * waveArea.getWidth() + waveArea.getX()),
                                    (int) (waveArea.getY() + 0.5f * waveArea.getHeight()));
}

void TessamDropComponent::updateGrainMarkers()
{
    if (!isShowing())
        return;

    auto& synth = processor.getSynth();
    synth.getVoiceSourcePositions (grainPositions);
    synth.getVoiceOutputLevels (grainLevels);
    synth.getVoicePositionSpreads (grainSpreads);

    const int numFrames = processor.getSampleBuffer().getNumSamples();

    if (numFrames <= 0)
        return;

    // Frames map to pixels by the exact ratio, so a marker stands on the position line whatever
    // the sample's length.
    const float u = unit;
    const float pixelsPerFrame = waveArea.getWidth() / (float) numFrames;
    const float halfAreaHeight = 0.5f * waveArea.getHeight();
    const int numVoicesShown = juce::roundToInt (processor.getParameterPlainValue (TessamParameters::numVoices));

    for (int j = 0; j < (int) grainMarkers.size(); ++j)
    {
        auto& marker = grainMarkers[(size_t) j];
        const bool active = j < numVoicesShown && grainPositions[j] >= 0;

        // A voice that fell silent, or that the voice count took away, shows no marker.
        if (!active)
        {
            // Repaints only on the change to 0, so voices that stay silent are not redrawn on
            // every tick.
            if (marker.level != 0.0f)
            {
                marker.level = 0.0f;
                marker.repaint();
            }

            continue;
        }

        // The extra two units make a voice without spread a circle. With 0.01 pixels per frame and
        // a unit of 9, position 21600 and spread 1000 give a width of 28 and x = 216 + 9 - 14 =
        // 211.
        const float width = (float) grainSpreads[j] * pixelsPerFrame + 2.0f * u;
        const float x = (float) grainPositions[j] * pixelsPerFrame + waveArea.getX() - 0.5f * width;
        // Rows are 1.5 units apart around the middle of the wave area: three voices sit at -1.5, 0
        // and 1.5 units from it. Markers are 2 units high, so neighbours overlap by half a unit.
        const float y = ((float) j - 0.5f * (float) (numVoicesShown - 1)) * 1.5f * u + 1.5f * u + halfAreaHeight - u;

        marker.level = grainLevels[j];
        marker.unit = u;
        marker.setBounds (juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (width),
                          juce::roundToInt (2.0f * u));
        marker.repaint();
    }
}

//==============================================================================
void TessamDropComponent::drawIcon (juce::Graphics& g, juce::Drawable& icon, const juce::Button& button,
                                    bool bright) const
{
    icon.drawWithin (g, button.getBounds().toFloat(), juce::RectanglePlacement::centred, bright ? 1.0f : 0.5f);
}

void TessamDropComponent::paint (juce::Graphics& g)
{
    const float u = unit;
    const auto bounds = getLocalBounds();

    if (dragOver)
    {
        const int inset = (int) u;
        g.setColour (Palette::coral);
        g.drawRect (bounds.reduced (inset), (int) (0.5f * u));
    }

    const auto& sample = processor.getSampleBuffer();

    if (sample.getNumSamples() > 0)
    {
        positionLine.setAlpha (0.5f);

        // Covers a first paint with a sample but no outline yet. The rebuild either leaves a
        // non-empty path or returns before its repaint(), so painting does not loop.
        if (waveformPath.isEmpty())
            rebuildWaveform();

        // An outline or area without extent cannot be scaled to fit. The scaling below keeps
        // proportions, so a quiet sample is not stretched to full height.
        if (!waveformPath.getBounds().isEmpty() && waveArea.getWidth() >= 1.0f)
        {
            g.setColour (Palette::coral);
            g.strokePath (waveformPath,
                          juce::PathStrokeType (0.2f * u, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded),
                          waveformPath.getTransformToScaleToFit (waveArea, true));
        }

        // The name starts at 16 u, or later where the embedded face's "FILE:" would reach it.
        const auto font = windowFont (*this, 1.5f * u);
        const float baseline = (float) getHeight() - 1.5f * u;
        // With a unit of 9, a label 30 pixels wide puts the name at 117 + 30 + 4.5 = 151.5; a
        // label of 20 leaves it at 144.
        const float nameX = juce::jmax (16.0f * u, 13.0f * u + font.getStringWidthFloat ("FILE:") + 0.5f * u);
        g.setFont (font);
        g.setColour (Palette::accent);
        g.drawSingleLineText ("FILE:", (int) (13.0f * u), (int) baseline);
        g.setColour (Palette::inactive);
        g.drawSingleLineText (fileName, (int) nameX, (int) baseline);
    }
    else
    {
        positionLine.setAlpha (0.0f);
        g.setFont (windowFont (*this, 2.0f * u));
        g.setColour (Palette::inactive);
        g.drawText ("DROP AUDIO FILE", bounds, juce::Justification::centred, true);
    }

    drawIcon (g, *loadIcon, loadButton, loadButton.isOver());
    drawIcon (g, *clearIcon, clearButton, clearButton.isOver());
    drawIcon (g, *previewIcon, previewButton, previewButton.getToggleState());
}

//==============================================================================
void TessamDropComponent::setSourcePositionAt (float x)
{
    if (waveArea.getWidth() <= 0.0f)
        return;

    // With waveArea at x 9 and 432 wide, 225 gives 0.5 and anything past 441 gives 1.
    const float p = juce::jlimit (0.0f, 1.0f, (x - waveArea.getX()) / waveArea.getWidth());
    processor.setParameterNotifyingHost (TessamParameters::sourcePosition, p);
}

void TessamDropComponent::mouseDown (const juce::MouseEvent& event)
{
    if (waveArea.contains (event.getPosition().toFloat()))
        setSourcePositionAt (event.position.x);
}

void TessamDropComponent::mouseDrag (const juce::MouseEvent& event)
{
    // There is no test against waveArea, so a drag that leaves the waveform keeps setting the
    // position, clamped to 0..1.
    setSourcePositionAt (event.position.x);
}

//==============================================================================
bool TessamDropComponent::isInterestedInFileDrag (const juce::StringArray& files)
{
    // Only the first file counts, here and in filesDropped(). The two refused extensions match in
    // any letter case; other names pass, and loadFile() tests the path after the drop.
    const auto name = juce::File::createFileWithoutCheckingPath (files[0]).getFileName();
    return !(name.matchesWildcard ("*.rex", true) || name.matchesWildcard ("*.rx2", true));
}

void TessamDropComponent::fileDragEnter (const juce::StringArray&, int, int)
{
    dragOver = true;
    repaint();
}

void TessamDropComponent::fileDragExit (const juce::StringArray&)
{
    dragOver = false;
    repaint();
}

void TessamDropComponent::filesDropped (const juce::StringArray& files, int, int)
{
    loadFile (files[0]);
    // A drop ends the drag without a fileDragExit(), so the highlight is cleared here too.
    dragOver = false;
    repaint();
}

// Only a regular file is handed on: a folder, a device or a pipe could block the read.
void TessamDropComponent::loadFile (const juce::String& path)
{
    // A path that fails the test is ignored and the current sample stays.
    if (SafeXml::isAbsoluteRegularFile (path))
        processor.loadSampleFile (juce::File (path));
}

juce::File TessamDropComponent::currentSampleFolder() const
{
    const auto& path = processor.getSamplePath();
    return juce::File::isAbsolutePath (path) ? juce::File (path).getParentDirectory() : juce::File();
}

void TessamDropComponent::chooseSampleFile()
{
    // The page may be deleted while the chooser is open; the SafePointer then reads as null and
    // the result is dropped. An empty File loads nothing.
    fileChooser->chooseFileToOpen (
        {"Load Sample...", currentSampleFolder(), getAudioFilePatterns()}, *this,
        [page = juce::Component::SafePointer<TessamDropComponent> (this)] (const juce::File& chosen)
        {
            if (page != nullptr && chosen != juce::File())
                page->loadFile (chosen.getFullPathName());
        });
}

void TessamDropComponent::buttonClicked (juce::Button* button)
{
    const auto id = button->getComponentID();

    if (id == loadButtonId)
    {
        chooseSampleFile();
    }
    else if (id == clearButtonId)
    {
        processor.clearSample();

        // updateGrainMarkers() returns early when the buffer has no frames and would leave the
        // markers at their last level, so they are zeroed here.
        for (auto& marker : grainMarkers)
            marker.level = 0.0f;

        repaint();
    }
    else if (id == previewButtonId)
    {
        processor.setSamplePreviewActive (button->getToggleState());
    }
}
