/*
 * Connects the page's controls to their parameters and paints their look. A user's change goes
 * from a control's callback to the processor and the host; a change made elsewhere comes back
 * through the two update methods, which set the control without notification so that it is not
 * written a second time. The layout unit must be set before resized, because the layout and the
 * painting are multiples of it. While the page is visible, a timer passes the phase and output of
 * both LFOs of each voice to the two views.
 */
#include "editor/pages/lfo/TessamLFOSettingsComponent.h"

#include "core/processor/TessamParameters.h"
#include "editor/look/Palette.h"
#include "editor/look/WindowFont.h"

namespace
{
// Slider k edits parameter firstSliderParameter + k and toggle k edits firstToggleParameter + k,
// so each group of parameters must stay contiguous and in the order of the caption and position
// tables below.
constexpr int firstSliderParameter = TessamParameters::lfo1Freq;
constexpr int firstToggleParameter = TessamParameters::lfo1Sync;
// The source parameter's plain values run from 0 to numSources - 1; the menu and the clamp in
// sourceChosen both rely on it.
constexpr int numSources = 7;

const char* const lfoKnobCaptions[] = {"FREQ",  "PHASE", "SHAPE", "SKEW", "WARP", "FREQ",
                                       "PHASE", "SHAPE", "SKEW",  "WARP", "FREQ", "SMOOTH"};
const char* const lfoToggleCaptions[] = {"SYNC", "RETRIG", "SYNC", "RETRIG", "SYNC", "RETRIG"};

// Positions in u: the five sliders of each LFO share their x, the sample-and-hold's two follow.
constexpr float sliderX[] = {26.0f, 32.0f, 38.0f, 44.0f, 50.0f, 26.0f, 32.0f, 38.0f, 44.0f, 50.0f, 71.5f, 77.5f};
constexpr float sliderY[] = {5.0f, 5.0f, 5.0f, 5.0f, 5.0f, 17.0f, 17.0f, 17.0f, 17.0f, 17.0f, 5.0f, 5.0f};
constexpr float toggleX[] = {56.0f, 56.0f, 56.0f, 56.0f, 83.5f, 83.5f};
constexpr float toggleY[] = {5.0f, 7.5f, 17.0f, 19.5f, 5.0f, 7.5f};

// Whole pixels, each value rounded to the nearest.
juce::Rectangle<int> nearest (float x, float y, float w, float h)
{
    return {juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (w), juce::roundToInt (h)};
}

// The area a button's look fills: its bounds less 0.1 u on each side. With u = 10, a 50 by 20
// button gives a box of 48 by 18. The size stops at 0, so a tiny layout cannot yield a negative
// width.
juce::Rectangle<float> insetBox (juce::Rectangle<int> bounds, float u)
{
    const auto box = bounds.toFloat();
    return {box.getX() + 0.1f * u, box.getY() + 0.1f * u, juce::jmax (0.0f, box.getWidth() - 0.2f * u),
            juce::jmax (0.0f, box.getHeight() - 0.2f * u)};
}
} // namespace

// The views keep references to the first voice's LFOs and draw their curves from them, so those
// LFOs must outlive the page.
TessamLFOSettingsComponent::TessamLFOSettingsComponent (TessamAudioProcessor& processorToEdit)
    : processor (processorToEdit)
    , lfo1View (processorToEdit.getFirstVoiceLfo1())
    , lfo2View (processorToEdit.getFirstVoiceLfo2())
{
    addAndMakeVisible (lfo1View);
    addAndMakeVisible (lfo2View);

    for (int k = 0; k < numSliders; ++k)
    {
        auto& slider = sliders[(size_t) k];
        const int p = firstSliderParameter + k;
        addAndMakeVisible (slider);
        // The ID is how sliderValueChanged and updateSliderFromParameter find the parameter of a
        // slider.
        slider.setComponentID (juce::String (p));
        slider.setRange (0.0, 1.0, 0.001);
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setColour (juce::Slider::rotarySliderOutlineColourId, Palette::accent);
        // The value is set without notification, so opening the page writes nothing to the host.
        slider.setValue ((double) processor.getParameterNormalisedValue (p), juce::dontSendNotification);
        slider.setDoubleClickReturnValue (true, (double) processor.getTaggedParameter (p)->getDefaultValue());
        slider.addListener (this);
    }

    // The extra pass, k == numToggles, sets up the source button in the same way as the toggles.
    for (int k = 0; k <= numToggles; ++k)
    {
        auto& button = k < numToggles ? toggleButtons[(size_t) k] : sourceButton;
        addAndMakeVisible (button);
        // A button with alpha 0 is not seen but still takes clicks; paint draws its look at the
        // same bounds.
        button.setAlpha (0.0f);
        button.addListener (this);
        // The state flips before the click is reported, so buttonClicked already reads the new
        // state.
        button.setClickingTogglesState (true);
        button.setComponentID (juce::String (k < numToggles ? firstToggleParameter + k : sourceButtonId));

        if (k < numToggles)
            button.setToggleState (processor.getParameterNormalisedValue (firstToggleParameter + k) > 0.5f,
                                   juce::dontSendNotification);
    }
}

TessamLFOSettingsComponent::~TessamLFOSettingsComponent()
{
    for (auto& slider : sliders)
        slider.removeListener (this);

    for (auto& button : toggleButtons)
        button.removeListener (this);

    sourceButton.removeListener (this);
}

// Finds the slider by its component ID; an index that belongs to no slider changes nothing.
void TessamLFOSettingsComponent::updateSliderFromParameter (int parameterIndex)
{
    for (auto& slider : sliders)
    {
        if (slider.getComponentID().getIntValue() == parameterIndex)
        {
            slider.setValue ((double) processor.getParameterNormalisedValue (parameterIndex),
                             juce::dontSendNotification);
            // The value's text is drawn by the page and not by the slider, so the page has to be
            // repainted too.
            repaint();
        }
    }
}

void TessamLFOSettingsComponent::updateToggleFromParameter (int parameterIndex)
{
    // Parameter 36, for example, gives k = 2, the SYNC toggle of the second LFO.
    const int k = parameterIndex - firstToggleParameter;

    if (!juce::isPositiveAndBelow (k, numToggles))
        return;

    toggleButtons[(size_t) k].setToggleState (processor.getParameterNormalisedValue (parameterIndex) > 0.5f,
                                              juce::dontSendNotification);
    // The toggle itself is transparent, so its new state shows only once the page paints again.
    repaint();
}

//==============================================================================
void TessamLFOSettingsComponent::resized()
{
    const float u = layoutUnit;

    // The views need the unit before their bounds, because setBounds runs their own resized, which
    // sizes the dots from it.
    lfo1View.setLayoutUnit (u);
    lfo2View.setLayoutUnit (u);
    lfo1View.setBounds (nearest (3.0f * u, 4.0f * u, 20.0f * u, 8.0f * u));
    lfo2View.setBounds (nearest (3.0f * u, 16.0f * u, 20.0f * u, 8.0f * u));

    // The side is rounded once and used for both dimensions, so that the sliders are square and
    // equal in size.
    const int side = juce::roundToInt (4.5f * u);

    for (int k = 0; k < numSliders; ++k)
        sliders[(size_t) k].setBounds (juce::roundToInt (sliderX[k] * u), juce::roundToInt (sliderY[k] * u), side,
                                       side);

    for (int k = 0; k < numToggles; ++k)
        toggleButtons[(size_t) k].setBounds (nearest (toggleX[k] * u, toggleY[k] * u, 5.0f * u, 2.0f * u));

    sourceButton.setBounds (nearest (64.0f * u, 6.25f * u, 6.0f * u, 2.0f * u));
}

void TessamLFOSettingsComponent::paint (juce::Graphics& g)
{
    const float u = layoutUnit;

    g.setFont (windowFont (*this, 1.25f * u));

    // Centred under each slider, as wide as the step between sliders, so that the embedded face's
    // "SMOOTH" is not cut.
    for (int k = 0; k < numSliders; ++k)
    {
        // With u = 10 a slider is 45 pixels wide and its text column 60. The caption starts 50
        // pixels below the slider's top, just under its lower edge, and the value 12.5 pixels
        // further down.
        const auto bounds = sliders[(size_t) k].getBounds().toFloat();
        const auto column = bounds.withSizeKeepingCentre (juce::jmax (bounds.getWidth(), 6.0f * u), bounds.getHeight());
        g.setColour (Palette::text);
        g.drawText (lfoKnobCaptions[k], column.translated (0.0f, 5.0f * u), juce::Justification::centredTop, true);
        g.setColour (Palette::text.withAlpha ((juce::uint8) 0xbf));
        g.drawText (processor.getParameterText (firstSliderParameter + k, 0), column.translated (0.0f, 6.25f * u),
                    juce::Justification::centredTop, true);
    }

    g.setFont (windowFont (*this, 1.15f * u));

    for (int k = 0; k < numToggles; ++k)
    {
        const auto& button = toggleButtons[(size_t) k];
        // A toggle that is on has the full accent colour, one that is off about half its opacity.
        g.setColour (button.getToggleState() ? Palette::accent : Palette::accent.withAlpha ((juce::uint8) 0x80));
        g.fillRoundedRectangle (insetBox (button.getBounds(), u), 0.2f * u);
        g.setColour (Palette::panel);
        g.drawText (lfoToggleCaptions[k], button.getBounds(), juce::Justification::centred, true);
    }

    const auto source = sourceButton.getBounds();
    g.setColour (Palette::inactive);
    g.drawRoundedRectangle (insetBox (source, u), 0.1f * u, 0.2f * u);
    g.setColour (Palette::accent);
    g.drawText (processor.getParameterText (TessamParameters::shSource, 8), source, juce::Justification::centred, true);
    g.setColour (Palette::text);
    // The shift of 2 u equals the button's height, so the caption sits directly below it.
    g.drawText ("SOURCE", source.toFloat().translated (0.0f, 2.0f * u), juce::Justification::centred, true);

    g.setColour (Palette::inactive);

    // The frames lie u outside the views, so the views, which are painted later as children, do
    // not cover them.
    for (const auto* view : {&lfo1View, &lfo2View})
        g.drawRoundedRectangle (view->getBounds().toFloat().expanded (u), 0.5f * u, 0.1f * u);

    g.drawLine (62.5f * u, 2.5f * u, 62.5f * u, 25.0f * u, 0.1f * u);

    g.setFont (windowFont (*this, 1.75f * u));
    g.setColour (Palette::text);
    g.drawText ("FLFO 1", juce::Rectangle<float> (30.5f * u, 2.5f * u, 20.0f * u, 2.0f * u),
                juce::Justification::centred, true);
    g.drawText ("FLFO 2", juce::Rectangle<float> (30.5f * u, 14.5f * u, 20.0f * u, 2.0f * u),
                juce::Justification::centred, true);
    g.drawText ("SAMPLE & HOLD", juce::Rectangle<float> (66.5f * u, 2.5f * u, 20.0f * u, 2.0f * u),
                juce::Justification::centred, true);
}

//==============================================================================
void TessamLFOSettingsComponent::sliderValueChanged (juce::Slider* slider)
{
    // The slider's range of 0 to 1 is the parameter's normalised range, so the value passes
    // without conversion.
    processor.setParameterNotifyingHost (slider->getComponentID().getIntValue(), (float) slider->getValue());
}

void TessamLFOSettingsComponent::buttonClicked (juce::Button* button)
{
    const int id = button->getComponentID().getIntValue();

    // The source button's ID is no parameter index, so it has to be caught before the ID is used
    // as one.
    if (id == sourceButtonId)
        showSourceMenu();
    else
        processor.setParameterNotifyingHost (id, button->getToggleState() ? 1.0f : 0.0f);
}

void TessamLFOSettingsComponent::showSourceMenu()
{
    const int current = juce::roundToInt (processor.getParameterPlainValue (TessamParameters::shSource));
    const auto* parameter = processor.getTaggedParameter (TessamParameters::shSource);

    sourceMenu = juce::PopupMenu();
    sourceMenu.setLookAndFeel (&getLookAndFeel());

    // Item IDs start at 1 because the menu reports 0 when it is dismissed without a choice.
    for (int i = 0; i < numSources; ++i)
        sourceMenu.addItem (i + 1, parameter->getTextForPlainValue ((float) i, 0), true, i == current);

    // The call returns at once and the callback runs later, when the page may have been deleted;
    // the SafePointer is null in that case.
    sourceMenu.showMenuAsync (juce::PopupMenu::Options(),
                              [page = juce::Component::SafePointer<TessamLFOSettingsComponent> (this)] (int result)
                              {
                                  if (page != nullptr)
                                      page->sourceChosen (result);
                              });
}

void TessamLFOSettingsComponent::sourceChosen (int result)
{
    if (result == 0)
        return;

    // Turns the item ID back into a plain value: item 3 selects source 2.
    processor.setParameterPlainValueNotifyingHost (TessamParameters::shSource,
                                                   (float) juce::jlimit (0, numSources - 1, result - 1));
    // The name of the chosen source is painted by the page.
    repaint();
}

//==============================================================================
void TessamLFOSettingsComponent::visibilityChanged()
{
    // The dots move about 25 times a second, and a hidden page costs no timer calls.
    if (isVisible())
        startTimer (40);
    else
        stopTimer();
}

void TessamLFOSettingsComponent::timerCallback()
{
    // A page can be visible itself while one of its parents is hidden; the timer then runs but
    // does no work.
    if (!isShowing())
        return;

    // Counts idle voices too, so that a voice keeps the same dot whichever others are sounding.
    int i = 0;
    processor.forEachVoice (
        [this, &i] (TessamSynthVoice& voice)
        {
            if (voice.isActive())
            {
                lfo1View.setIndicator (i, voice.getLfo1().getDisplayPhase(), voice.getLfo1().getOutput());
                lfo2View.setIndicator (i, voice.getLfo2().getDisplayPhase(), voice.getLfo2().getOutput());
            }
            else
            {
                // A negative phase hides the dot of a voice that has stopped.
                lfo1View.setIndicator (i, -1.0f, 0.0f);
                lfo2View.setIndicator (i, -1.0f, 0.0f);
            }

            ++i;
        });
}
