/*
 * Builds the envelope page: the curve editor, the buttons for envelope, mode, sync and reset, and
 * the numeric readout. selectedEnvelope ties them together, as button clicks, painting, parameter
 * access and the timer all work on the envelope it names. The buttons are invisible click areas,
 * while paint draws their looks from the processor's parameters and the buttons' bounds. A timer
 * passes the voices' play positions to the editor while the page is showing.
 */
#include "editor/pages/envelope/TessamEnvelopeComponent.h"

#include "core/processor/TessamParameters.h"
#include "editor/look/Palette.h"
#include "editor/pages/envelope/RoundHalfEven.h"

#include <TessamResources.h>

namespace
{
using Index = TessamParameters::Index;

constexpr int tickMs = 40;
// Component IDs tell buttonClicked which button was pressed. Envelope buttons count from 0, so the
// ranges stay apart only with at most ten envelopes and ten modes.
constexpr int firstModeButtonId = 10;
constexpr int syncButtonId = 20;
constexpr int resetButtonId = 21;

juce::Colour dimmed (juce::Colour colour)
{
    // The cast selects the overload that takes 0 to 255; 0x80 is about half opaque.
    return colour.withAlpha (static_cast<juce::uint8> (0x80));
}
} // namespace

TessamEnvelopeComponent::TessamEnvelopeComponent (TessamAudioProcessor& processorToUse)
    : processor (processorToUse)
{
    rightArrow = juce::Drawable::createFromImageData (TessamResources::arrowright_svg,
                                                      static_cast<size_t> (TessamResources::arrowright_svgSize));
    leftArrow = juce::Drawable::createFromImageData (TessamResources::arrowleft_svg,
                                                     static_cast<size_t> (TessamResources::arrowleft_svgSize));

    egComponent = std::make_unique<TessamEGComponent> (Palette::coral, Palette::accent, Palette::panel,
                                                       Palette::coral.withAlpha (static_cast<juce::uint8> (0x4c)),
                                                       Palette::coral);
    addAndMakeVisible (*egComponent);

    // Paired with removeVoicesFromEnvelopeEditor in the destructor; the two calls have to stay
    // matched.
    processor.addVoicesToEnvelopeEditor (*egComponent);
    processor.loadEnvelopeIntoEditor (*egComponent, 0);

    const auto setUpButton = [this] (juce::TextButton& button, int id)
    {
        button.setComponentID (juce::String (id));
        button.setButtonText ({});
        // At zero alpha the button draws nothing visible but still receives clicks, which leaves
        // its look to paint.
        button.setAlpha (0.0f);
        button.addListener (this);
        addAndMakeVisible (button);
    };
    for (size_t i = 0; i < envelopeButtons.size(); ++i)
        setUpButton (envelopeButtons[i], static_cast<int> (i));
    for (size_t j = 0; j < modeButtons.size(); ++j)
        setUpButton (modeButtons[j], firstModeButtonId + static_cast<int> (j));
    setUpButton (syncButton, syncButtonId);
    setUpButton (resetButton, resetButtonId);

    numericDisplay = std::make_unique<TessamEGNumericDisplay>();
    numericDisplay->setAlpha (0.0f);
    numericDisplay->setScale (9.0f);
    addAndMakeVisible (*numericDisplay);
    // The editor gets a plain pointer while numericDisplay keeps ownership, so replacing the
    // display means calling setNumericDisplay again.
    egComponent->setNumericDisplay (numericDisplay.get());
}

TessamEnvelopeComponent::~TessamEnvelopeComponent()
{
    // Stopped first, so that no callback reaches the editor or the voices during teardown. The
    // removal below needs egComponent alive, which holds because members are destroyed after this
    // body.
    stopTimer();
    processor.removeVoicesFromEnvelopeEditor (*egComponent);
}

void TessamEnvelopeComponent::setScale (float u)
{
    // Only stores the unit: child bounds change at the next resized, so set it before the layout
    // runs.
    scale = u;
}

void TessamEnvelopeComponent::reloadEnvelope()
{
    processor.loadEnvelopeIntoEditor (*egComponent, selectedEnvelope);
    repaint();
}

void TessamEnvelopeComponent::refreshLoopDisplay()
{
    egComponent->updateLoopDisplay (false);
    repaint();
}

//==============================================================================
void TessamEnvelopeComponent::visibilityChanged()
{
    // This follows the component's own visible flag; timerCallback also checks isShowing, which
    // takes the parents into account.
    if (isVisible())
        startTimer (tickMs);
    else
        stopTimer();
}

void TessamEnvelopeComponent::resized()
{
    const auto u = static_cast<double> (scale);
    const auto r = [] (double value) { return roundHalfEven (value); };
    const int width = getWidth();
    const int height = getHeight();
    // At scale 9 and height 500, 27.9 rounds to 28 and puts the button row at 472, with 15.75
    // rounded to a height of 16. The editor then ends at 455, which leaves room for the FEG
    // caption in between.
    const int rowY = height - r (3.1 * u);
    const int rowHeight = r (1.75 * u);

    egComponent->setBounds (r (2.0 * u), r (u), width - r (4.0 * u), height - r (6.0 * u));

    for (size_t i = 0; i < envelopeButtons.size(); ++i)
        envelopeButtons[i].setBounds (r (u + 2.25 * u * static_cast<double> (i)), rowY, rowHeight, rowHeight);

    for (size_t j = 0; j < modeButtons.size(); ++j)
        modeButtons[j].setBounds (r (70.0 * u + 3.25 * u * static_cast<double> (j)), rowY, r (3.0 * u), rowHeight);

    numericDisplay->setBounds (r (12.0 * u), rowY, r (40.0 * u), rowHeight);
    numericDisplay->setScale (scale);

    syncButton.setBounds (r (80.0 * u), rowY, r (4.0 * u), rowHeight);
    resetButton.setBounds (r (84.5 * u), rowY, r (4.0 * u), rowHeight);
}

//==============================================================================
void TessamEnvelopeComponent::paintButton (juce::Graphics& g, const juce::Button& button, bool lit,
                                           const juce::String& text) const
{
    // Button bounds are relative to this component, so they serve directly as drawing coordinates
    // here.
    const float u = scale;
    const auto bounds = button.getBounds().toFloat();
    const juce::Rectangle<float> plate (bounds.getX() + 0.1f * u, bounds.getY() + 0.1f * u,
                                        juce::jmax (0.0f, bounds.getWidth() - 0.2f * u),
                                        juce::jmax (0.0f, bounds.getHeight() - 0.2f * u));

    g.setColour (lit ? Palette::accent : dimmed (Palette::accent));
    g.fillRoundedRectangle (plate, 0.2f * u);
    g.setColour (Palette::panel);
    g.drawText (text, bounds, juce::Justification::centred, true);
}

void TessamEnvelopeComponent::paintModeIcons (juce::Graphics& g) const
{
    const float u = scale;
    // The selected index is added to the first envelope's parameter, so the mode parameters must
    // be consecutive and in envelope order. The same holds for the sync parameters.
    const int mode = static_cast<int> (processor.getParameterPlainValue (Index::eg1Mode + selectedEnvelope));
    const auto draw = [&g] (const std::unique_ptr<juce::Drawable>& icon, juce::Rectangle<float> area, float opacity)
    {
        // Creating a drawable yields null if the image data cannot be read; the icon is then left
        // out.
        if (icon != nullptr)
            icon->drawWithin (g, area, juce::RectanglePlacement::centred, opacity);
    };

    for (size_t j = 0; j < modeButtons.size(); ++j)
    {
        const float opacity = static_cast<int> (j) == mode ? 1.0f : 0.5f;
        const auto bounds = modeButtons[j].getBounds().toFloat();
        const juce::Rectangle<float> area (bounds.getX() + 0.6f * u, bounds.getY() + 0.6f * u,
                                           juce::jmax (0.0f, bounds.getWidth() - 1.2f * u),
                                           juce::jmax (0.0f, bounds.getHeight() - 1.2f * u));
        // The two copies sit a quarter unit above and below the middle, so at scale 8 a pair of
        // arrows is 4 pixels apart.
        const auto up = area.translated (0.0f, -0.25f * u);
        const auto down = area.translated (0.0f, 0.25f * u);

        if (j == 0)
        {
            draw (rightArrow, area, opacity);
        }
        else if (j == 1)
        {
            draw (rightArrow, up, opacity);
            draw (rightArrow, down, opacity);
        }
        else
        {
            draw (rightArrow, down, opacity);
            draw (leftArrow, up, opacity);
        }
    }
}

void TessamEnvelopeComponent::paint (juce::Graphics& g)
{
    const float u = scale;
    g.setFont (juce::Font (getLookAndFeel().getTypefaceForFont (juce::Font())).withHeight (1.25f * u));

    for (size_t i = 0; i < envelopeButtons.size(); ++i)
        paintButton (g, envelopeButtons[i], static_cast<int> (i) == selectedEnvelope,
                     juce::String (static_cast<int> (i) + 1));

    // The caption stands centred over the four selectors.
    const auto second = envelopeButtons[1].getBounds().toFloat();
    const auto third = envelopeButtons[2].getBounds().toFloat();
    // The caption box reaches 1.25 units beyond the second and third selectors. At scale 8 these
    // span 26 to 58, so the box runs from 16 to 68 with its centre at 42, which is also the middle
    // of the whole row from 8 to 76.
    const float m = juce::jmin (third.getRight(), second.getX());
    g.setColour (Palette::accent);
    g.drawText ("FEG",
                juce::Rectangle<float> (m - 1.25f * u, second.getY() - 1.65f * u, third.getRight() - m + 2.5f * u,
                                        second.getHeight()),
                juce::Justification::centred, true);

    paintModeIcons (g);

    // The box starts 4.75 units left of the first mode button and is 5.5 units wide, so the text
    // is centred two units left of that button.
    const auto firstMode = modeButtons[0].getBounds().toFloat();
    g.setColour (Palette::accent);
    g.drawText ("MODE:",
                juce::Rectangle<float> (firstMode.getX() - 4.75f * u, firstMode.getY(), firstMode.getWidth() + 2.5f * u,
                                        firstMode.getHeight()),
                juce::Justification::centred, true);

    // SYNC shows the stored parameter, whereas RESET is momentary and lights only while held.
    paintButton (g, syncButton, processor.getParameterPlainValue (Index::feg1Sync + selectedEnvelope) > 0.5f, "SYNC");
    paintButton (g, resetButton, resetButton.isDown(), "RESET");
}

//==============================================================================
void TessamEnvelopeComponent::buttonClicked (juce::Button* button)
{
    // Text without a number parses as 0, so a button lacking an ID would act as the first envelope
    // selector.
    const int k = button->getComponentID().getIntValue();
    const int n = selectedEnvelope;

    if (k >= 0 && k < TessamSynthVoice::numEnvelopes)
    {
        selectedEnvelope = k;
        processor.loadEnvelopeIntoEditor (*egComponent, k);
    }
    else if (k >= firstModeButtonId && k < firstModeButtonId + static_cast<int> (modeButtons.size()))
    {
        // The offset from the first mode ID is the plain parameter value: ID 12 stores mode 2,
        // which paintModeIcons then shows at full opacity.
        processor.setParameterPlainValueNotifyingHost (Index::eg1Mode + n, static_cast<float> (k - firstModeButtonId));
    }
    else if (k == syncButtonId)
    {
        // Toggles by writing the opposite end of the normalised range; a value of exactly 0.5
        // counts as off.
        const bool on = processor.getParameterNormalisedValue (Index::feg1Sync + n) > 0.5f;
        processor.setParameterNotifyingHost (Index::feg1Sync + n, on ? 0.0f : 1.0f);
    }
    else if (k == resetButtonId)
    {
        // The reset acts on the processor, so the envelope is loaded again afterwards to bring the
        // editor in line.
        processor.resetEnvelope (n);
        reloadEnvelope();
    }

    repaint();
}

void TessamEnvelopeComponent::timerCallback()
{
    if (!isShowing())
        return;

    auto& synth = processor.getSynth();
    for (int i = 0; i < synth.getNumVoices(); ++i)
    {
        auto* voice = synth.getSynthVoice (i);
        if (voice == nullptr)
            continue;

        // A voice that is inactive or gives no play position is reported as segment -1 rather than
        // skipped, so the editor is told that its last position no longer applies. The loop index
        // identifies the voice's indicator, so it must keep counting past null voices.
        int segment = -1;
        float phase = 0.0f;
        if (voice->isActive() && voice->getEnvelope (selectedEnvelope).getPlayPosition (segment, phase))
            egComponent->updateActivityIndicator (i, segment, phase);
        else if (egComponent->isShowing())
            egComponent->updateActivityIndicator (i, -1, 0.0f);
    }
}
