/*
 * Drives the sample page with a real processor, WAV files written to its temporary folder and a
 * scripted file chooser. Samples reach the processor by drop, by the load button or directly, and
 * the page is then told to rebuild its waveform, move its position line or update its grain
 * markers, as an editor would do on its tick. Results are read from the processor, from the child
 * components or from drawn pixels. Grain markers follow the voices only while the page is showing,
 * so those tests keep a TestWindow alive.
 */
#include "core/processor/TessamParameters.h"
#include "editor/look/Palette.h"
#include "editor/pages/sample/TessamDropComponent.h"
#include "tests/support/ComponentPixels.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseGestures.h"
#include "tests/support/ProcessorOnTemporaryFolder.h"
#include "tests/support/RecordingHostListener.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/TestWavFile.h"
#include "tests/support/TestWindow.h"

#include <gtest/gtest.h>

namespace
{
constexpr int sourcePosition = TessamParameters::sourcePosition;

// Counts the pixels of a rectangle that are close to a colour.
int countPixels (const ComponentPixels& pixels, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 24)
{
    // Rows and columns run up to but not including the bottom and right edges, as a
    // juce::Rectangle defines them.
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += ComponentPixels::close (pixels.at (x, y), colour, tolerance) ? 1 : 0;

    return count;
}

// Pixels where the coral stroke shows, even blended into the panel by antialiasing.
int countReddish (const ComponentPixels& pixels, juce::Rectangle<int> area)
{
    // Asks for red more than 20 above green instead of closeness to coral, because a stroke one
    // column wide may have no pixel of the full colour.
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += pixels.at (x, y).getRed() > pixels.at (x, y).getGreen() + 20 ? 1 : 0;

    return count;
}

class SamplePage : public ::testing::Test
{
protected:
    // A whole number of pixels per unit keeps the edges of the wave area on whole pixels.
    static constexpr float u = 10.0f;
    static constexpr int width = 900;
    // 259 / 9 * 10 = 287.78, cut to 287 pixels.
    static constexpr int height = (int) (259.0f / 9.0f * u);

    SamplePage() { layOut (u, width); }

    void layOut (float unit, int pageWidth)
    {
        page.setLayoutUnit (unit);
        page.setBounds (0, 0, pageWidth, height);
    }

    // At u = 10 this is x 10 to 890 and y 15 to 252, so 880 x 237 pixels. It is computed from the
    // constants and does not follow a layOut() call with other values.
    juce::Rectangle<float> waveArea() const { return {u, 1.5f * u, width - 2.0f * u, height - 5.0f * u}; }

    // The defaults make one second of stereo at 48000 Hz. The file goes into the processor's data
    // folder, which the tests on drops and on the chooser rely on.
    juce::File writeSample (const juce::String& name, int numChannels = 2, int numFrames = 48000)
    {
        TestWavFile wav;
        wav.numChannels = numChannels;
        wav.numFrames = numFrames;
        wav.sampleRate = 48000;
        return wav.writeTo (processor->getDataFolder().getChildFile (name));
    }

    // As the editor's tick does when the processor reports a new sample.
    void loadAndShow (const juce::File& file)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on with the page as it
        // was.
        ASSERT_TRUE (processor->loadSampleFile (file));
        ASSERT_TRUE (processor->hasNewSample());
        processor->clearNewSampleFlag();
        page.rebuildWaveform();
    }

    // Acts like host automation: setValue() alone would not notify the parameter's listeners, so
    // the message is sent separately. No gesture surrounds it.
    void automate (int index, float value)
    {
        auto* parameter = processor->getTaggedParameter (index);
        parameter->setValue (value);
        parameter->sendValueChangedMessageToListeners (value);
    }

    // Collects the direct children of one type in child order. marker() depends on that order
    // being the order of the voices.
    template <typename Child> std::vector<Child*> children()
    {
        std::vector<Child*> found;
        for (auto* child : page.getChildren())
            if (auto* typed = dynamic_cast<Child*> (child))
                found.push_back (typed);
        return found;
    }

    // at() throws when the page has no such child, where [] would be undefined behaviour.
    TessamLine& line() { return *children<TessamLine>().at (0); }
    TessamGrain& marker (int voice) { return *children<TessamGrain>().at ((size_t) voice); }

    void click (const char* buttonId)
    {
        auto* button = dynamic_cast<juce::Button*> (page.findChildWithID (buttonId));
        ASSERT_NE (button, nullptr) << buttonId;
        // triggerClick() only posts a message, so the click has no effect until the messages have
        // been dispatched.
        button->triggerClick();
        dispatchPendingMessages();
    }

    bool buttonIsOn (const char* buttonId)
    {
        return dynamic_cast<juce::Button*> (page.findChildWithID (buttonId))->getToggleState();
    }

    // Starts the notes together at the beginning of one block and renders a second one, so that
    // the voices are sounding when their positions are read.
    void playNotes (const std::vector<int>& notes)
    {
        juce::MidiBuffer midi;
        for (const int note : notes)
            ProcessorOnTemporaryFolder::addNoteOn (midi, 1, note);
        processor.render (4096, midi);
        processor.render (4096);
    }

    // The processor and the log are declared before the page, which uses both, and so they outlive
    // it.
    ProcessorOnTemporaryFolder processor;
    ScriptedFileChooser::Log chooser;
    TessamDropComponent page{*processor, std::make_unique<ScriptedFileChooser> (chooser)};
};
} // namespace

TEST_F (SamplePage, WithoutASampleItAsksForAFileHidesTheLineAndDrawsNoWaveform)
{
    TestWindow window (page, width, height);
    const ComponentPixels pixels (window.getWindow());

    EXPECT_GT (countPixels (pixels, {300, 100, 300, 60}, Palette::inactive), 50); // "DROP AUDIO FILE"
    EXPECT_EQ (countPixels (pixels, page.getLocalBounds(), Palette::coral), 0);
    EXPECT_EQ (line().getAlpha(), 0.0f);

    // Notes without a sample move no marker.
    playNotes ({60});
    page.updateGrainMarkers();
    for (int j = 0; j < TessamAudioProcessor::numVoices; ++j)
    {
        EXPECT_EQ (marker (j).level, 0.0f);
        EXPECT_TRUE (marker (j).getBounds().isEmpty());
    }
}

TEST_F (SamplePage, PositionLineStandsAtTheSourcePosition)
{
    loadAndShow (writeSample ("line.wav"));
    const ComponentPixels pixels (page);
    EXPECT_NEAR (line().getAlpha(), 0.5f, 0.01f);

    for (const float p : {0.0f, 0.25f, 0.5f, 1.0f})
    {
        automate (sourcePosition, p);
        page.updatePositionMarker();

        const auto bounds = line().getBounds();
        // Position 0.25 gives 0.25 * 880 + 10 = 230, and 1 gives 890, the right edge itself.
        EXPECT_EQ (bounds.getCentreX(), (int) (p * waveArea().getWidth() + waveArea().getX())) << p;
        EXPECT_EQ (bounds.getWidth(), 2);
        EXPECT_EQ (bounds.getHeight(), (int) waveArea().getHeight());
        // The area's height is odd, so its middle at 133.5 falls between two pixels.
        EXPECT_NEAR (bounds.getCentreY(), waveArea().getCentreY(), 1.0f);
    }
}

TEST_F (SamplePage, ClicksAndDragsSetTheSourcePositionPinnedAtTheEnds)
{
    loadAndShow (writeSample ("position.wav"));
    RecordingHostListener host (*processor);
    const auto area = waveArea();
    const float middle = area.getCentreY();

    struct Click
    {
        float x;
        float expected;
    };

    // The last pixel inside is one pixel short of the right edge.
    const float onePixel = 1.0f / area.getWidth();

    for (const auto& c : {Click{area.getX(), 0.0f}, Click{area.getX() + 0.25f * area.getWidth(), 0.25f},
                          Click{area.getRight() - 1.0f, 1.0f - onePixel}})
    {
        MouseGestures (page).click ({c.x, middle});
        EXPECT_NEAR (processor->getParameterNormalisedValue (sourcePosition), c.expected, 1e-5f) << c.x;

        // The editor re-places the line after the change: it stands under the clicked point.
        page.updatePositionMarker();
        EXPECT_NEAR (line().getBounds().getCentreX(), c.x, 1.0f);
    }

    // Outside the area, including its right and bottom edges, a press changes nothing.
    automate (sourcePosition, 0.5f);
    // Removes the 0.5 that automate() has just reported and the values of the clicks above, so the
    // lists below start empty.
    host.clear();
    // One point beyond each side: x = 890 and y = 252 are the first positions outside, x = 9 and y
    // = 2 lie before the area.
    for (const auto& outside :
         {juce::Point<float> (area.getRight(), middle), juce::Point<float> (400.0f, area.getBottom()),
          juce::Point<float> (area.getX() - 1.0f, middle), juce::Point<float> (400.0f, 2.0f)})
        MouseGestures (page).click (outside);
    EXPECT_TRUE (host.valuesOf (sourcePosition).empty());

    // A drag that starts inside follows the mouse beyond both ends, pinned at 0 and 1.
    MouseGestures drag (page);
    // The press itself sets a value: (450 - 10) / 880 = 0.5.
    drag.press ({area.getCentreX(), middle});
    drag.dragTo ({-200.0f, middle});
    EXPECT_EQ (processor->getParameterNormalisedValue (sourcePosition), 0.0f);
    // The y of 300 is below the page; once the drag has begun inside, only x decides.
    drag.dragTo ({5000.0f, 300.0f});
    EXPECT_EQ (processor->getParameterNormalisedValue (sourcePosition), 1.0f);
    drag.release ({5000.0f, 300.0f});

    // The press and the two drags bring one value each, and the release adds none. Three gestures
    // for three values show that each change is enclosed by itself and not the drag as a whole.
    EXPECT_EQ (host.valuesOf (sourcePosition), (std::vector<float>{0.5f, 0.0f, 1.0f}));
    EXPECT_EQ (host.gesturesOf (sourcePosition), 3);
    EXPECT_TRUE (host.everyValueInsideGesture());
}

TEST_F (SamplePage, WaveformShowsTheLoadedSampleUntilItIsCleared)
{
    loadAndShow (writeSample ("Stereo Loop.wav"));
    TestWindow window (page, width, height);

    const auto wavePixels = waveArea().toNearestInt();
    EXPECT_GT (countPixels (ComponentPixels (window.getWindow()), wavePixels, Palette::coral), 1000);

    playNotes ({60});
    page.updateGrainMarkers();
    // Without a marker lit beforehand, the zeros after clearing would prove nothing.
    ASSERT_GT (marker (0).level, 0.0f);

    click ("1");
    EXPECT_FALSE (processor->hasSample());
    EXPECT_EQ (processor->getSampleFileName(), "");
    // updateGrainMarkers() is not called after the click, so clearing the sample has to put the
    // markers out itself.
    for (int j = 0; j < TessamAudioProcessor::numVoices; ++j)
        EXPECT_EQ (marker (j).level, 0.0f);

    const ComponentPixels cleared (window.getWindow());
    EXPECT_EQ (countPixels (cleared, page.getLocalBounds(), Palette::coral), 0);
    EXPECT_GT (countPixels (cleared, {300, 100, 300, 60}, Palette::inactive), 50);
    EXPECT_EQ (line().getAlpha(), 0.0f);
}

TEST_F (SamplePage, AWaveAreaWithoutWidthBuildsAndDrawsNothing)
{
    // Loaded directly and not through loadAndShow(), so that the waveform is not built at the
    // normal width first.
    const auto file = writeSample ("narrow.wav");
    ASSERT_TRUE (processor->loadSampleFile (file));

    // 2 u wide: the wave area has no width. Painting (which builds a missing outline) stays blank.
    layOut (u, (int) (2.0f * u));
    page.rebuildWaveform();
    {
        TestWindow window (page, page.getWidth(), height);
        EXPECT_EQ (countReddish (ComponentPixels (window.getWindow()), page.getLocalBounds()), 0);
    }

    // One pixel of width: one column over the whole sample.
    layOut (u, (int) (2.0f * u) + 1);
    page.rebuildWaveform();
    {
        TestWindow window (page, page.getWidth(), height);
        EXPECT_GT (countReddish (ComponentPixels (window.getWindow()), page.getLocalBounds()), 0);
    }

    // A unit so small that the column step rounds to nothing still ends.
    layOut (0.4f, width);
    page.rebuildWaveform();
    TestWindow window (page, width, height);
    // The area searched is the whole page, since waveArea() describes the layout at u = 10 only.
    EXPECT_GT (countReddish (ComponentPixels (window.getWindow()), page.getLocalBounds()), 0);
}

TEST_F (SamplePage, GrainMarkersStandAtEachSoundingVoicesPositionStackedAroundTheMiddleLine)
{
    const int numFrames = 48000;
    loadAndShow (writeSample ("grains.wav", 2, numFrames));
    automate (sourcePosition, 0.5f);
    // Gives the voices a position spread above 0, which the check on the marker width needs.
    automate (TessamParameters::grainPositionRandom, 0.2f);

    const auto area = waveArea();

    struct Case
    {
        int voices;
        std::vector<int> notes;
    };

    // Fifteen voices span 21 u, 10.5 u above and below the middle line; one sits on it.
    for (const auto& c :
         {Case{15, {48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62}}, Case{15, {60, 64}}, Case{1, {60}}})
    {
        // Set before the notes are played, since it limits the voices and also fixes how the
        // markers are stacked.
        processor.setPlain (TessamParameters::numVoices, (float) c.voices);
        // Lives until the end of the pass and keeps the page showing, without which the markers
        // would not be updated.
        TestWindow window (page, width, height);
        playNotes (c.notes);

        juce::Array<int> positions, spreads;
        processor->getSynth().getVoiceSourcePositions (positions);
        processor->getSynth().getVoicePositionSpreads (spreads);
        // 880 / 48000 is about 0.0183 pixels per frame, so frame 24000 stands at 440 + 10 = 450,
        // the centre of the area.
        const float pixelsPerFrame = area.getWidth() / (float) numFrames;

        page.updateGrainMarkers();

        // The notes are expected on the lowest voices, one each, so the markers up to the number
        // of notes are lit and the rest stay dark.
        for (int j = 0; j < (int) c.notes.size(); ++j)
        {
            const auto bounds = marker (j).getBounds().toFloat();
            EXPECT_GT (marker (j).level, 0.0f);
            EXPECT_EQ (marker (j).unit, u);

            // Centred on the voice's position, which is the Source Position of the middle.
            EXPECT_NEAR (bounds.getCentreX(), area.getX() + (float) positions[j] * pixelsPerFrame, 1.0f);
            EXPECT_NEAR (bounds.getCentreX(), area.getCentreX(), 1.0f);
            // The spread in pixels plus one unit on either side, so a marker never gets narrower
            // than 2 u.
            EXPECT_NEAR (bounds.getWidth(), (float) spreads[j] * pixelsPerFrame + 2.0f * u, 1.0f);
            EXPECT_GT (spreads[j], 0);
            EXPECT_EQ (bounds.getHeight(), 2.0f * u);

            // With 15 voices, voice 0 is at -7 * 15 = -105 pixels and voice 7 at 0. The number of
            // voices set counts and not the number of notes: with two notes of 15 the markers are
            // at -105 and -90.
            const float offset = ((float) j - 0.5f * (float) (c.voices - 1)) * 1.5f * u;
            EXPECT_NEAR (bounds.getCentreY(), area.getCentreY() + offset, 1.0f) << c.voices << " voices, voice " << j;
        }

        for (int j = (int) c.notes.size(); j < TessamAudioProcessor::numVoices; ++j)
            EXPECT_EQ (marker (j).level, 0.0f);

        juce::MidiBuffer off;
        for (const int note : c.notes)
            ProcessorOnTemporaryFolder::addNoteOff (off, 1, note);
        processor.render (4096, off);
        // Gives the released voices another 40 * 4096 = 163840 frames to fade out completely.
        for (int i = 0; i < 40; ++i)
            processor.render (4096);
        page.updateGrainMarkers();
        for (int j = 0; j < TessamAudioProcessor::numVoices; ++j)
            EXPECT_EQ (marker (j).level, 0.0f) << "silent voice " << j;
    }

    // A page that is not showing leaves its markers alone.
    processor.setPlain (TessamParameters::numVoices, 15.0f);
    // The window of the last pass ended with the loop body, so the page has no window although a
    // voice is sounding.
    playNotes ({72});
    page.updateGrainMarkers();
    EXPECT_EQ (marker (0).level, 0.0f);
}

TEST_F (SamplePage, RexLoopsAreRefusedByNameAndEveryOtherFileIsTried)
{
    struct Case
    {
        const char* path;
        bool interested;
    };

    // Only the last extension counts, in upper or lower case: "drums.rex.wav" is accepted and
    // "DRUMS.RX2" is not. The paths need not exist, as the decision rests on the name.
    for (const auto& c :
         {Case{"/loops/drums.rex", false}, Case{"/loops/DRUMS.RX2", false}, Case{"/loops/Break.Rex", false},
          Case{"/loops/drums.wav", true}, Case{"/loops/rex.aiff", true}, Case{"/loops/drums.rex.wav", true},
          Case{"/loops/notes.txt", true}})
        EXPECT_EQ (page.isInterestedInFileDrag ({c.path}), c.interested) << c.path;

    // Only the first file counts.
    EXPECT_FALSE (page.isInterestedInFileDrag ({"/a.rx2", "/b.wav"}));
    EXPECT_TRUE (page.isInterestedInFileDrag ({"/b.wav", "/a.rx2"}));
}

TEST_F (SamplePage, DropLoadsOnlyTheFirstFileAndOnlyARegularOne)
{
    const auto first = writeSample ("first.wav", 1, 1000);
    // The two files differ in their number of channels, so the check on the channel count shows
    // whose audio was loaded and not only whose name.
    const auto second = writeSample ("second.wav", 2, 2000);
    TestWindow window (page, width, height);

    // At x = 11, just inside the left edge of the wave area, and half way down, where the frame of
    // a drag is drawn.
    const juce::Point<int> onFrame ((int) u + 1, height / 2);
    page.fileDragEnter ({first.getFullPathName()}, 400, 100);
    EXPECT_TRUE (
        ComponentPixels::close (ComponentPixels (window.getWindow()).at (onFrame.x, onFrame.y), Palette::coral));
    page.fileDragExit ({first.getFullPathName()});
    EXPECT_FALSE (
        ComponentPixels::close (ComponentPixels (window.getWindow()).at (onFrame.x, onFrame.y), Palette::coral));

    // No fileDragExit() follows a drop here, so filesDropped() has to remove the frame itself.
    page.fileDragEnter ({first.getFullPathName()}, 400, 100);
    page.filesDropped ({first.getFullPathName(), second.getFullPathName()}, 400, 100);
    EXPECT_EQ (processor->getSampleFileName(), "first.wav");
    EXPECT_EQ (processor->getSampleNumChannels(), 1);
    EXPECT_FALSE (
        ComponentPixels::close (ComponentPixels (window.getWindow()).at (onFrame.x, onFrame.y), Palette::coral));

    // A folder, a missing file and a relative path leave the sample as it was.
    for (const auto& path :
         {processor->getDataFolder().getFullPathName(),
          processor->getDataFolder().getChildFile ("missing.wav").getFullPathName(), juce::String ("second.wav")})
    {
        // "second.wav" does exist in the data folder, but a bare name is not looked up there.
        page.filesDropped ({path}, 400, 100);
        EXPECT_EQ (processor->getSampleFileName(), "first.wav") << path;
    }
}

TEST_F (SamplePage, LoadButtonAsksForAnAudioFileTheProcessorReads)
{
    // A click only records the request in the log; the page gets its file when the test calls
    // answer().
    click ("0");
    ASSERT_EQ (chooser.requests.size(), 1u);
    const auto& request = chooser.requests[0];
    EXPECT_EQ (request.title, "Load Sample...");
    EXPECT_EQ (request.initialDirectory, juce::File()) << "no sample yet: no folder fits";
    for (const auto* pattern : {"*.wav", "*.aiff", "*.aif", "*.flac", "*.ogg"})
        EXPECT_TRUE (request.patterns.contains (pattern)) << pattern;

    // Cancelled, or a folder: nothing.
    ASSERT_TRUE (chooser.answer (juce::File()));
    // An empty File stands for a cancelled dialog. Each request takes one answer, so the button is
    // clicked again before the next.
    click ("0");
    ASSERT_TRUE (chooser.answer (processor->getDataFolder()));
    EXPECT_FALSE (processor->hasSample());

    click ("0");
    ASSERT_TRUE (chooser.answer (writeSample ("chosen.wav")));
    EXPECT_EQ (processor->getSampleFileName(), "chosen.wav");
    // The button loads the sample but leaves the flag set, so that the editor's tick still finds a
    // new sample to show.
    EXPECT_TRUE (processor->hasNewSample());
    click ("0");
    EXPECT_EQ (chooser.requests.back().initialDirectory, processor->getDataFolder()) << "the current sample's folder";
    ASSERT_TRUE (chooser.answer (juce::File()));

    // An answer that arrives after the page is gone touches nothing.
    click ("0");
    // Gives the variable its type; the value is replaced below by the answer that belongs to the
    // closing page.
    auto answer = std::move (chooser.pendingAnswer);
    {
        // Declared before the page so that it outlives it. The answer is moved out before both are
        // destroyed at the end of the block.
        ScriptedFileChooser::Log otherLog;
        TessamDropComponent closing (*processor, std::make_unique<ScriptedFileChooser> (otherLog));
        dynamic_cast<juce::Button*> (closing.findChildWithID ("0"))->triggerClick();
        dispatchPendingMessages();
        answer = std::move (otherLog.pendingAnswer);
    }
    answer (writeSample ("late.wav"));
    EXPECT_EQ (processor->getSampleFileName(), "chosen.wav");
}

TEST_F (SamplePage, PreviewStaysLitAfterItsEndUntilClickedTwice)
{
    // One block of 4096 frames leaves 1904 to play, so the preview ends within the second block.
    const int numFrames = 6000;
    loadAndShow (writeSample ("preview.wav", 1, numFrames));
    TestWindow window (page, width, height);

    // A point inside the filled speaker of the preview icon.
    const juce::Point<int> iconPoint ((int) (8.6f * u), height - (int) (2.0f * u));
    // Draws the window again on each call, so it reports the icon as it is at that moment.
    const auto iconIsBright = [&]
    {
        return ComponentPixels::close (ComponentPixels (window.getWindow()).at (iconPoint.x, iconPoint.y),
                                       Palette::accent, 16);
    };
    EXPECT_FALSE (iconIsBright());

    click ("2");
    EXPECT_TRUE (processor->isSamplePreviewActive());
    EXPECT_TRUE (iconIsBright());
    EXPECT_GT (processor.render (4096).getMagnitude (0, 4096), 0.1f);
    processor.render (4096);

    // The sample has ended: the processor stops, the button stays on.
    EXPECT_FALSE (processor->isSamplePreviewActive());
    // The processor's state and the button's differ on purpose from here on: the end of the sample
    // does not reach the button.
    EXPECT_TRUE (buttonIsOn ("2"));
    EXPECT_TRUE (iconIsBright());

    // This click only turns the button off; although nothing is playing any more, it does not
    // start the preview again.
    click ("2");
    EXPECT_FALSE (buttonIsOn ("2"));
    EXPECT_FALSE (processor->isSamplePreviewActive());
    EXPECT_FALSE (iconIsBright());
    EXPECT_EQ (processor.render (1024).getMagnitude (0, 1024), 0.0f);

    // The next click starts again from the first frame.
    click ("2");
    EXPECT_TRUE (processor->isSamplePreviewActive());
    // Output frame i is compared with sample frame i at a level of 0.6, so a preview that resumed
    // elsewhere or started late would not match.
    const auto& output = processor.render (256);
    for (const int i : {0, 25, 100, 255})
        EXPECT_NEAR (output.getSample (0, i), 0.6f * processor->getSampleBuffer().getSample (0, i), 1e-4f) << i;
}
