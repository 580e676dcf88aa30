/*
 * Exercises the LFO page from both sides: gestures, clicks and menu choices must reach the
 * processor's parameters and the host, and automated values must show in the controls without
 * being written back. Controls are found by an id equal to their parameter's index, which lets
 * loops over index ranges cover whole groups. The page doesn't follow parameters or voices by
 * itself here: tests call its update methods and its timer callback by hand, then read values,
 * pixels or dot positions.
 */
#include "core/processor/TessamParameters.h"
#include "editor/look/Palette.h"
#include "editor/pages/lfo/TessamLFOSettingsComponent.h"
#include "tests/support/ComponentPixels.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseGestures.h"
#include "tests/support/ProcessorOnTemporaryFolder.h"
#include "tests/support/RecordingHostListener.h"
#include "tests/support/TestWindow.h"

#include <gtest/gtest.h>

namespace
{
using namespace TessamParameters;

// The default editor size.
constexpr float u = 10.2f;
constexpr int pageWidth = 918;
// 259 / 9 is about 28.78 units, which gives 293.5 pixels; the cast cuts this to 293.
constexpr int pageHeight = (int) (259.0f / 9.0f * u);

// The open popup menu's items by their titles, found as a screen reader finds them.
struct OpenMenu
{
    // Scans the desktop once, so it must be built after the menu has opened and doesn't follow
    // later changes. With no menu open, the item list stays empty.
    OpenMenu()
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* handler = desktop.getComponent (i)->getAccessibilityHandler())
                if (handler->getRole() == juce::AccessibilityRole::popupMenu)
                    collect (*desktop.getComponent (i));
    }

    // Goes depth first in child order, so the titles come out in the order in which the menu holds
    // its items, however deeply they are nested.
    void collect (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* handler = child->getAccessibilityHandler())
                if (handler->getRole() == juce::AccessibilityRole::menuItem)
                    items.push_back (handler);
            collect (*child);
        }
    }

    juce::StringArray titles() const
    {
        juce::StringArray result;
        for (auto* item : items)
            result.add (item->getTitle());
        return result;
    }

    juce::StringArray ticked() const
    {
        juce::StringArray result;
        for (auto* item : items)
            if (item->getCurrentState().isChecked())
                result.add (item->getTitle());
        return result;
    }

    // Presses the item through its accessibility action, without a mouse position. The caller must
    // dispatch messages before checking the result, and a title that isn't in the menu presses
    // nothing.
    void choose (const juce::String& title)
    {
        for (auto* item : items)
            if (item->getTitle() == title)
                item->getActions().invoke (juce::AccessibilityActionType::press);
    }

    // The handlers belong to the menu's components, so these pointers are good only while that
    // menu is open.
    std::vector<juce::AccessibilityHandler*> items;
};

class LfoPage : public ::testing::Test
{
protected:
    LfoPage()
    {
        page.setLayoutUnit (u);
        page.setBounds (0, 0, pageWidth, pageHeight);
    }

    // The id is the parameter index written in decimal. The casts below throw std::bad_cast when
    // the control with that id is of another kind.
    juce::Component& child (int id) { return *page.findChildWithID (juce::String (id)); }
    juce::Slider& slider (int id) { return dynamic_cast<juce::Slider&> (child (id)); }
    juce::Button& button (int id) { return dynamic_cast<juce::Button&> (child (id)); }

    // Keeps child order, so the first entry is the upper view and the second the lower one.
    std::vector<TessamLFOView*> views()
    {
        std::vector<TessamLFOView*> found;
        for (auto* c : page.getChildren())
            if (auto* view = dynamic_cast<TessamLFOView*> (c))
                found.push_back (view);
        return found;
    }

    // The position among a view's indicators is the voice number; at() throws if the view has
    // fewer.
    TessamLFOActivityIndicator& dot (TessamLFOView& view, int voice)
    {
        std::vector<TessamLFOActivityIndicator*> found;
        for (auto* c : view.getChildren())
            if (auto* indicator = dynamic_cast<TessamLFOActivityIndicator*> (c))
                found.push_back (indicator);
        return *found.at ((size_t) voice);
    }

    // Acts as host automation does: it sets a normalised value and tells the listeners, but opens
    // no gesture. That's how the tests tell automation from a control's own writes.
    void automate (int index, float value)
    {
        auto* parameter = processor->getTaggedParameter (index);
        parameter->setValue (value);
        parameter->sendValueChangedMessageToListeners (value);
    }

    // triggerClick only posts the click, so messages are pumped here before the caller looks at
    // its effect.
    void click (int id)
    {
        button (id).triggerClick();
        dispatchPendingMessages();
    }

    ProcessorOnTemporaryFolder processor;
    // Refers to the processor, so it's declared after it and destroyed first.
    TessamLFOSettingsComponent page{*processor};
};
} // namespace

TEST_F (LfoPage, AtTheDefaultSizeTheViewsAre204By82AndTheSliders46Square)
{
    const auto found = views();
    ASSERT_EQ (found.size(), 2u);
    // In units of 10.2 pixels, rounded: x is 3, the two y values are 4 and 16, the width is 20 and
    // the height is 8. The sliders' 46 is 4.5 units.
    EXPECT_EQ (found[0]->getBounds(), juce::Rectangle<int> (31, 41, 204, 82));
    EXPECT_EQ (found[1]->getBounds(), juce::Rectangle<int> (31, 163, 204, 82));

    for (int p = lfo1Freq; p <= shSmoothing; ++p)
    {
        EXPECT_EQ (slider (p).getWidth(), 46) << p;
        EXPECT_EQ (slider (p).getHeight(), 46) << p;
        EXPECT_EQ (slider (p).getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    }
}

TEST_F (LfoPage, EverySliderWritesItsOwnParameterWithOneGesturePerStep)
{
    RecordingHostListener host (*processor);

    // Relies on the slider parameters having consecutive indices, with no other kind of control
    // between them.
    for (int p = lfo1Freq; p <= shSmoothing; ++p)
    {
        host.clear();
        const float before = processor->getParameterNormalisedValue (p);
        const auto centre = slider (p).getLocalBounds().getCentre().toFloat();

        MouseGestures drag (slider (p));
        drag.press (centre);
        // Each step moves another 10 pixels up and must yield one value in a gesture of its own.
        // The release is at the last drag point, so it adds nothing to the four.
        for (int step = 1; step <= 4; ++step)
            drag.dragTo (centre.translated (0.0f, -10.0f * (float) step));
        drag.release (centre.translated (0.0f, -40.0f));

        const auto values = host.valuesOf (p);
        ASSERT_EQ (values.size(), 4u) << p;
        EXPECT_EQ (host.gesturesOf (p), 4) << p;
        EXPECT_TRUE (host.everyValueInsideGesture()) << p;
        EXPECT_GT (values.back(), before) << p;
        EXPECT_NEAR (processor->getParameterNormalisedValue (p), (float) slider (p).getValue(), 1e-6f) << p;

        // Catches a slider that also writes to some other parameter.
        for (const auto& event : host.events)
            EXPECT_EQ (event.index, p) << "slider " << p << " wrote " << event.index;
    }
}

TEST_F (LfoPage, DoubleClickOrAltClickReturnsASliderToItsDefault)
{
    struct Case
    {
        int parameter;
        juce::ModifierKeys modifiers;
        bool doubleClick;
    };

    for (const auto& c :
         {Case{lfo1Shape, {}, true}, Case{shFreq, juce::ModifierKeys::altModifier, false}, Case{lfo2Warp, {}, true}})
    {
        // Starts away from the default and brings the slider along, so that returning is a visible
        // change for both the parameter and the control.
        automate (c.parameter, 0.9f);
        page.updateSliderFromParameter (c.parameter);

        // Created after the automation, so it hears only what the gesture causes.
        RecordingHostListener host (*processor);
        MouseGestures gestures (slider (c.parameter), c.modifiers);
        const auto centre = slider (c.parameter).getLocalBounds().getCentre().toFloat();
        if (c.doubleClick)
            gestures.doubleClick (centre);
        else
            gestures.click (centre);

        const float defaultValue = processor->getTaggedParameter (c.parameter)->getDefaultValue();
        EXPECT_NEAR (processor->getParameterNormalisedValue (c.parameter), defaultValue, 1e-3f) << c.parameter;
        EXPECT_NEAR (host.valuesOf (c.parameter).back(), defaultValue, 1e-3f);
        EXPECT_TRUE (host.everyValueInsideGesture());
    }
}

TEST_F (LfoPage, ControlsFollowAutomationWithoutWritingBack)
{
    RecordingHostListener host (*processor);

    // The four automate calls in this test are the four events counted at the end; a write back by
    // a control would add to them.
    automate (lfo1Skew, 0.8f);
    automate (shSmoothing, 0.125f);
    page.updateSliderFromParameter (lfo1Skew);
    page.updateSliderFromParameter (shSmoothing);
    EXPECT_NEAR (slider (lfo1Skew).getValue(), 0.8, 1e-3);
    EXPECT_NEAR (slider (shSmoothing).getValue(), 0.125, 1e-3);

    automate (lfo1Retrigger, 1.0f);
    automate (shSync, 1.0f);
    page.updateToggleFromParameter (lfo1Retrigger);
    page.updateToggleFromParameter (shSync);
    EXPECT_TRUE (button (lfo1Retrigger).getToggleState());
    EXPECT_TRUE (button (shSync).getToggleState());

    // Indices that no toggle shows change nothing.
    for (const int other : {(int) shSource, shRetrigger + 1, (int) lfo1Freq, -1})
        page.updateToggleFromParameter (other);
    EXPECT_FALSE (button (lfo1Sync).getToggleState());

    // Only the automation itself reached the host.
    EXPECT_EQ (host.events.size(), 4u);
    EXPECT_EQ (host.gesturesOf (lfo1Skew) + host.gesturesOf (lfo1Retrigger), 0);
}

TEST_F (LfoPage, TogglesWriteOnAndOffAndShowTheirState)
{
    TestWindow window (page, pageWidth, pageHeight);

    for (int p = lfo1Sync; p <= shRetrigger; ++p)
    {
        const auto bounds = button (p).getBounds();
        // Takes a new snapshot on each call, 4 pixels inside the button's left edge. The window is
        // painted too, so a half transparent plate appears mixed with the panel colour behind it.
        const auto paintedAt = [&]
        { return ComponentPixels (window.getWindow()).at (bounds.getX() + (int) (0.4f * u), bounds.getCentreY()); };
        const auto halfAccent = Palette::panel.overlaidWith (Palette::accent.withAlpha ((juce::uint8) 0x80));

        EXPECT_TRUE (ComponentPixels::close (paintedAt(), halfAccent)) << p;

        click (p);
        EXPECT_EQ (processor->getParameterNormalisedValue (p), 1.0f) << p;
        // Called by hand, as the parameter's display refresh, before the plate is compared.
        page.updateToggleFromParameter (p);
        EXPECT_TRUE (ComponentPixels::close (paintedAt(), Palette::accent)) << p;

        click (p);
        EXPECT_EQ (processor->getParameterNormalisedValue (p), 0.0f) << p;
        page.updateToggleFromParameter (p);
        EXPECT_TRUE (ComponentPixels::close (paintedAt(), halfAccent)) << p;
    }
}

TEST_F (LfoPage, SourceMenuListsTheSevenSourcesWithTheCurrentOneTicked)
{
    TestWindow window (page, pageWidth, pageHeight);
    // Plain values count the menu's entries from 0, so 2 is LFO 2 and, further down, 4 is FEG 2.
    processor.setPlain (shSource, 2.0f);

    click (TessamLFOSettingsComponent::sourceButtonId);
    OpenMenu menu;
    EXPECT_EQ (menu.titles(), (juce::StringArray{"RANDOM", "LFO 1", "LFO 2", "FEG 1", "FEG 2", "FEG 3", "FEG 4"}));
    EXPECT_EQ (menu.ticked(), juce::StringArray{"LFO 2"});

    RecordingHostListener host (*processor);
    menu.choose ("FEG 2");
    dispatchPendingMessages();
    EXPECT_EQ (processor->getParameterPlainValue (shSource), 4.0f);
    EXPECT_EQ (host.gesturesOf (shSource), 1);

    // A dismissed menu changes nothing.
    click (TessamLFOSettingsComponent::sourceButtonId);
    // Needs a new scan, because the earlier object describes a menu that has closed.
    EXPECT_EQ (OpenMenu().ticked(), juce::StringArray{"FEG 2"});
    juce::PopupMenu::dismissAllActiveMenus();
    dispatchPendingMessages();
    EXPECT_EQ (processor->getParameterPlainValue (shSource), 4.0f);
    EXPECT_EQ (OpenMenu().items.size(), 0u);
}

TEST_F (LfoPage, DotsShowTheSoundingVoicesAndMoveWithThem)
{
    TestWindow window (page, pageWidth, pageHeight);
    const auto found = views();
    auto& firstLfo = processor->getFirstVoiceLfo1();

    const auto anyDotVisible = [&]
    {
        for (auto* view : found)
            for (int i = 0; i < 15; ++i)
                if (dot (*view, i).isVisible())
                    return true;
        return false;
    };

    page.timerCallback();
    EXPECT_FALSE (anyDotVisible());

    juce::MidiBuffer midi;
    ProcessorOnTemporaryFolder::addNoteOn (midi, 1, 60);
    processor.render (2048, midi);
    page.timerCallback();

    // Voice 0 plays the note: its dot on both views, on the drawn curve.
    for (auto* view : found)
    {
        ASSERT_TRUE (dot (*view, 0).isVisible());
        for (int i = 1; i < 15; ++i)
            EXPECT_FALSE (dot (*view, i).isVisible()) << i;
    }

    const auto centre = dot (*found[0], 0).getBounds().getCentre();
    // The dot's x is the fraction of the view's width that has passed, and the curve is drawn from
    // the phase offset on. At x = 183.6 with an offset of 0.25, the sum 1.15 wraps to 0.15.
    float phase = (float) centre.x / 204.0f + firstLfo.getPhaseOffset();
    while (phase > 1.0f)
        phase -= 1.0f;
    // The curve uses 95% of the height below a margin of 0.2 units: a value of 1 lies at about 2
    // pixels and a value of 0 at about 80.
    EXPECT_NEAR ((float) centre.y, (1.0f - firstLfo.waveformAt (phase)) * 0.95f * 82.0f + 0.2f * u, 2.0f);

    // One tenth of a second at 1 Hz moves it a tenth of the view to the right.
    for (int i = 0; i < 3; ++i)
        processor.render (1600);
    page.timerCallback();
    // Three blocks of 1600 are 4800 samples, a tenth of a second at 48 kHz, and a tenth of the 204
    // pixel width is 20.4.
    EXPECT_NEAR (dot (*found[0], 0).getBounds().getCentreX() - centre.x, 20.4f, 1.5f);

    // Released and silent: the dots go.
    juce::MidiBuffer off;
    ProcessorOnTemporaryFolder::addNoteOff (off, 1, 60);
    processor.render (2048, off);
    // About five seconds of audio, so that the released voice has fallen silent before the dots
    // are read.
    for (int i = 0; i < 60; ++i)
        processor.render (4096);
    page.timerCallback();
    EXPECT_FALSE (anyDotVisible());
}

TEST_F (LfoPage, AHiddenPageMovesNoDots)
{
    juce::MidiBuffer midi;
    ProcessorOnTemporaryFolder::addNoteOn (midi, 1, 60);
    processor.render (2048, midi);

    // The page is in no window, so it isn't showing. The note is sounding, so only that can keep
    // the dot of voice 0 hidden.
    page.timerCallback();
    for (auto* view : views())
        EXPECT_FALSE (dot (*view, 0).isVisible());
}
