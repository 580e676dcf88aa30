#pragma once

#include "editor/look/Palette.h"
#include "editor/pages/envelope/TessamEGComponent.h"
#include "tests/editor/pages/envelope/RecordingEGListener.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseGestures.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <tuple>

// An envelope editor of 900 x 300 pixels with the page's colours, showing a block of its own
// (the default shape until a test replaces it), with a listener that records what it sends.
class EnvelopeEditorFixture : public ::testing::Test
{
protected:
    EnvelopeEditorFixture()
    {
        editor.addListener (&recorder);
        editor.setBounds (0, 0, 900, 300);
    }

    void load()
    {
        editor.loadFromEnvelope (&block);
        recorder.calls.clear();
    }

    // Points as (level, time, curve); the loop markers as given.
    void loadPoints (std::initializer_list<std::tuple<float, float, float>> points, int loopStart, int loopEnd)
    {
        block.clearBreakpoints();
        for (const auto& [level, time, curve] : points)
            block.addBreakpoint (level, time, curve);
        block.setLoopStart (loopStart);
        block.setLoopEnd (loopEnd);
        load();
    }

    // A missing widget fails the test (the test framework reports the exception).
    TessamEGHandle& handle (int index) { return existing (editor.getHandle (index)); }
    TessamEGSegment& segment (int index) { return existing (editor.getSegment (index)); }

    template <typename Widget> static Widget& existing (Widget* widget)
    {
        if (widget == nullptr)
            throw std::out_of_range ("no such widget");
        return *widget;
    }

    juce::Point<float> handleCentre() const
    {
        const auto half = static_cast<float> (editor.getHandleSize() / 2);
        return {half, half};
    }

    // Presses a handle at its centre and drags it by an offset; the messages are delivered.
    void dragHandle (int index, juce::Point<float> offset, bool release = true)
    {
        MouseGestures gestures (handle (index));
        gestures.press (handleCentre());
        gestures.dragTo (handleCentre() + offset);
        if (release)
            gestures.release (handleCentre() + offset);
        dispatchPendingMessages();
    }

    void doubleClickHandle (int index)
    {
        MouseGestures (handle (index)).doubleClick (handleCentre());
        dispatchPendingMessages();
    }

    // A double-click on a segment at a point in the editor's coordinates.
    void doubleClickSegment (int index, juce::Point<float> inEditor)
    {
        auto& target = segment (index);
        MouseGestures (target).doubleClick (target.getLocalPoint (&editor, inEditor));
        dispatchPendingMessages();
    }

    std::vector<int> handleLefts()
    {
        std::vector<int> lefts;
        for (int i = 0; i < editor.getNumHandles(); ++i)
            lefts.push_back (handle (i).getX());
        return lefts;
    }

    kvdsp_flexible_EG block;
    TessamEGComponent editor{Palette::coral, Palette::accent, Palette::panel,
                             Palette::coral.withAlpha (static_cast<juce::uint8> (0x4c)), Palette::coral};
    RecordingEGListener recorder;
};
