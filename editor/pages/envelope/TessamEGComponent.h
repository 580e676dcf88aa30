#pragma once

#include "core/processor/TessamEnvelopeEditorTarget.h"
#include "editor/pages/envelope/TessamEGActivityIndicator.h"
#include "editor/pages/envelope/TessamEGHandle.h"
#include "editor/pages/envelope/TessamEGLoopDisplay.h"
#include "editor/pages/envelope/TessamEGLoopGrabber.h"
#include "editor/pages/envelope/TessamEGNumericDisplay.h"
#include "editor/pages/envelope/TessamEGSegment.h"
#include "engine/dsp/kvdsp_flexible_EG.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The breakpoint envelope editor: one handle per point joined by curve segments, two loop
// markers over a shaded loop region, and one activity dot per voice.
//
// It keeps its own model of the envelope (handle times and levels, segment curves, loop
// markers) and never writes the block it shows: every edit goes to the listeners (the voices,
// voice 0 among them, which carry it out on their selected envelope). Handles and segments post
// messages for each gesture; the editor handles them in posting order on the message thread and
// does the model work: relayout, zoom, insertion, removal and the listener calls. Every index it
// sends lies inside the point list it holds.
//
// Layering, back to front: loop region, segments, activity dots, handles; each loop grabber sits
// directly behind the handle it marks.
class TessamEGComponent : public juce::Component, public juce::MessageListener, public TessamEnvelopeEditorTarget
{
public:
    using Listener = TessamEGComponentListener;

    static constexpr int numActivityIndicators = 15;

    // The voices hold at most this many points; the editor adds none beyond it.
    static constexpr int maxPoints = kvdsp_flexible_EG::maxBreakpoints;

    TessamEGComponent (juce::Colour handleColourToUse, juce::Colour highlightColourToUse,
                       juce::Colour backgroundColourToUse, juce::Colour loopColour, juce::Colour loopHighlightColour);
    ~TessamEGComponent() override;

    // The readout the editor fills and fades; owned by the page, which outlives the editor's use.
    void setNumericDisplay (TessamEGNumericDisplay* display) noexcept { numericDisplay = display; }

    // Rebuilds handles, segments and loop markers from the block and shows them; sends nothing.
    void loadFromEnvelope (kvdsp_flexible_EG* envelopeToShow) override;

    // Null is ignored; a listener is held once.
    void addListener (Listener* listener) override;
    void removeListener (Listener* listener) override;

    // Broadcasts to every listener, last to first, on the calling thread.
    void sendEnvelopeCommand (int command, int value) override;
    void sendBreakpointChange (int field, int index, float value);

    // The loop markers stay ordered: a start set beyond the end (or an end before the start)
    // swaps the markers' roles. Indices outside the point list are ignored.
    void setLoopStart (int index, bool notify);
    void setLoopEnd (int index, bool notify);

    // Adds a point after afterIndex (appended when that is the last or beyond), with a straight
    // segment to it; the loop markers keep their points.
    void insertHandle (std::unique_ptr<TessamEGHandle> handle, int afterIndex, bool notify);
    void appendHandle (std::unique_ptr<TessamEGHandle> handle);

    // Removes a point; a removed loop point hands its role to the point before it.
    void removeBreakpoint (int index);

    float getTotalTime() const;
    void updateTimeScale();
    void layoutHandles (int first, bool animate);
    void layoutSegments (int first, bool animate);
    void updateLoopDisplay (bool animate);

    // The handle whose centre is nearest to x (the first of equally near ones), or null when
    // there is none; the loop search looks at the two loop points only.
    TessamEGHandle* findNearestHandle (float x) const;
    TessamEGHandle* findNearestLoopHandle (float x) const;

    // Shows a voice slot's dot on a segment at a phase; segment -1 hides it.
    void updateActivityIndicator (int voiceSlot, int segmentIndex, float phase);

    // The two zoom rules: rescale when the last point's centre lies left of 60 % of the width,
    // and when it lies beyond the right edge.
    void zoomInIfShort();
    void zoomOutIfOverflowing();

    void handleMessage (const juce::Message& message) override;
    void resized() override;
    void paint (juce::Graphics& g) override;

    // What the widgets and the page read.
    const kvdsp_flexible_EG* getEnvelope() const noexcept { return envelope; }
    int getNumHandles() const noexcept { return handles.size(); }
    TessamEGHandle* getHandle (int index) const noexcept { return handles[index]; }
    int indexOfHandle (const TessamEGHandle* handle) const noexcept { return handles.indexOf (handle); }
    int getNumSegments() const noexcept { return segments.size(); }
    TessamEGSegment* getSegment (int index) const noexcept { return segments[index]; }
    int getLoopStart() const noexcept { return loopStart; }
    int getLoopEnd() const noexcept { return loopEnd; }
    float getPixelsPerTime() const noexcept { return pixelsPerTime; }
    float getVerticalSpan() const noexcept { return verticalSpan; }
    int getHandleSize() const noexcept { return handleSize; }

    TessamEGActivityIndicator* getActivityIndicator (int voiceSlot) const noexcept
    {
        return activityIndicators[voiceSlot];
    }
    TessamEGLoopDisplay& getLoopDisplay() noexcept { return loopDisplay; }
    TessamEGLoopGrabber& getStartGrabber() noexcept { return startGrabber; }
    TessamEGLoopGrabber& getEndGrabber() noexcept { return endGrabber; }

private:
    // The codes of the listener calls (command 0, the envelope selection, is the page's).
    enum Command
    {
        insertAfter = 1,
        removePoint = 2,
        loopStartAt = 3,
        loopEndAt = 4
    };

    enum Field
    {
        levelField = 0,
        timeField = 1,
        curveField = 2
    };

    template <typename Call> void callListeners (Call&& call);
    void sendLoopMarker (int command, int index);
    bool holdsPoint (int index) const noexcept { return juce::isPositiveAndBelow (index, handles.size()); }
    int lastHandleCentre() const;
    void rescale();
    void place (juce::Component& component, juce::Rectangle<int> bounds, int milliseconds, bool useProxy);

    void handleEntered (int index);
    void handleExited();
    void hideReadout();
    void handleMoved (int index);
    void handleDoubleClicked (int index);
    void segmentDoubleClicked (int index, const juce::MouseEvent& event);

    TessamEGNumericDisplay* numericDisplay = nullptr;
    kvdsp_flexible_EG* envelope = nullptr;
    juce::OwnedArray<TessamEGHandle> handles;
    juce::OwnedArray<TessamEGSegment> segments;
    juce::OwnedArray<TessamEGActivityIndicator> activityIndicators;
    TessamEGLoopDisplay loopDisplay;
    TessamEGLoopGrabber startGrabber;
    TessamEGLoopGrabber endGrabber;
    juce::Array<Listener*> listeners;
    int loopStart = 0;
    int loopEnd = 0;
    float pixelsPerTime = 1.0f;
    float verticalSpan = 1.0f;

    // The side of a handle square, from this editor's own width.
    int handleSize = 8;

    juce::Colour handleColour;
    juce::Colour highlightColour;
    juce::Colour backgroundColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamEGComponent)
};
