/*
 * Lays out, paints and connects the plug-in window. Positions derive from u, a hundredth of the
 * window's width, which resized() recalculates and the paint methods reuse. Much of what looks
 * like a control is painted by the editor, while invisible buttons catch the clicks; component IDs
 * tell which parameter or command a control stands for. Input goes through the slider, button and
 * menu callbacks to the processor, and updateParameterDisplay brings changes back without
 * notifying the listeners. The constructor has to create the children before setSize, because that
 * runs resized(), which uses them.
 */
#include "editor/main/TessamAudioProcessorEditor.h"

#include "core/processor/TessamParameters.h"
#include "editor/look/Palette.h"
#include "editor/main/MainPageKnobTable.h"

juce::AudioProcessorEditor* TessamAudioProcessor::createEditor()
{
    return new TessamAudioProcessorEditor (*this);
}

namespace
{
using Index = TessamParameters::Index;

// Cuts towards zero, so 40.5 becomes 40. Painting, repainting and layout must round the same way
// where they share an area.
int truncated (float x)
{
    return static_cast<int> (x);
}

// Rounds to the closest whole pixel, where truncated() would drop the fraction: 6.9 becomes 7 here
// and 6 there.
int nearest (float x)
{
    return juce::roundToInt (x);
}

// Top band height and page area, in u.
constexpr float bandHeight = 41.0f / 9.0f;
// Both heights are whole pixels at u = 9, a window 900 wide: 41 for the band and 259 for the page.
constexpr float pageHeight = 259.0f / 9.0f;
constexpr float heightPerWidth = 0.7353f;
} // namespace

TessamAudioProcessorEditor::TessamAudioProcessorEditor (TessamAudioProcessor& processorToEdit)
    : kv::PluginProcessorEditor (processorToEdit)
    , tessamProcessor (processorToEdit)
{
    resizer = std::make_unique<juce::ResizableCornerComponent> (this, &constrainer);
    addAndMakeVisible (*resizer);

    // Set before the stored width is limited further down, as that step reads the limits and the
    // ratio back from the constrainer.
    constrainer.setSizeLimits (minimumWidth, minimumHeight, maximumWidth, maximumHeight);
    constrainer.setFixedAspectRatio (aspectRatio);
    setConstrainer (&constrainer);

    // A typeface separate from the one inside lookAndFeel, since each call makes a new one.
    // fontOfHeight builds the editor's own fonts on it.
    embeddedTypeface = CustomLookAndFeel::createEmbeddedTypeface();

    // The window's own look-and-feel, inherited by every child: hosts load several instances
    // into one process, so the process-wide default stays untouched.
    setLookAndFeel (&lookAndFeel);

    keyboard = std::make_unique<TessamKeyboard> (tessamProcessor);
    addAndMakeVisible (*keyboard);

    // All four pages live as long as the editor, but just the current one is its child. showPage
    // swaps them without losing what a page holds.
    samplePage = std::make_unique<TessamDropComponent> (tessamProcessor);
    envelopePage = std::make_unique<TessamEnvelopeComponent> (tessamProcessor);
    lfoPage = std::make_unique<TessamLFOSettingsComponent> (tessamProcessor);
    matrixPage = std::make_unique<TessamModRoutingComponent> (tessamProcessor.getFirstVoiceModRouter());
    matrixPage->addListener (&tessamProcessor);

    topBar = std::make_unique<CTopBar>();
    addAndMakeVisible (*topBar);

    // The page number is kept by the processor, so a reopened window comes back on the page last
    // shown.
    currentPage = &pageAt (tessamProcessor.getPageIndex());
    addAndMakeVisible (*currentPage);

    filterPad = std::make_unique<CFilterView> (*this);
    addAndMakeVisible (*filterPad);

    addKnobs();
    addHitAreaButtons();

    presetBrowser = std::make_unique<PresetViewer> (tessamProcessor, *this);
    // Added without being made visible; togglePresetBrowser places it and shows it.
    addChildComponent (*presetBrowser);

    // The bar was added before the page, the pad and the knobs, so it is raised above them for its
    // buttons to get the clicks. The false keeps it from taking the keyboard focus.
    topBar->toFront (false);

    // A stored size outside what the constrainer allows (an old state's 0, or a width whose
    // height breaks the limit at the fixed ratio) opens at the nearest allowed size.
    const float widestAllowed = juce::jmin (static_cast<float> (constrainer.getMaximumWidth()),
                                            std::floor (static_cast<float> (constrainer.getMaximumHeight()) *
                                                        static_cast<float> (constrainer.getFixedAspectRatio())));
    // The ratio is width over height, so a height limit times the ratio is a limit on the width. A
    // minimum height of 400 at a ratio of 1.36 would need a width of 544. Rounding down above and
    // up here keeps the result within both limits.
    const float narrowestAllowed = juce::jmax (static_cast<float> (constrainer.getMinimumWidth()),
                                               std::ceil (static_cast<float> (constrainer.getMinimumHeight()) *
                                                          static_cast<float> (constrainer.getFixedAspectRatio())));
    const float width =
        juce::jlimit (narrowestAllowed, widestAllowed, std::floor (tessamProcessor.getGlobalSettings().uiWidth));
    // Runs resized() at once, so the pages, knobs, buttons and preset browser must exist by now. A
    // width of 900 gives 661.77, so a height of 661.
    setSize (truncated (width), truncated (width * heightPerWidth));

    // The pages not shown are ready to be shown at the right size.
    samplePage->resized();
    lfoPage->resized();
    envelopePage->resized();
    matrixPage->resized();

    lookAndFeel.sectionHeaderHeight = truncated (2.25f * layoutUnit);
}

TessamAudioProcessorEditor::~TessamAudioProcessorEditor()
{
    // No host thread may announce a change into the half-destroyed editor; the base removes the
    // listener only after this class is gone.
    processor.removeListener (this);

    // An open menu of this window would outlive the look-and-feel it draws with. Only one menu
    // is open at a time, so it is this window's.
    if (menuShowing)
        juce::PopupMenu::dismissAllActiveMenus();

    // Undoes the registration made in the constructor while both sides still exist.
    matrixPage->removeListener (&tessamProcessor);
    // The look-and-feel is a member, and the framework requires that no component still uses it
    // when it is destroyed.
    setLookAndFeel (nullptr);
}

//==============================================================================
void TessamAudioProcessorEditor::addKnobs()
{
    // The position in the knob array is the row number in the table. resized(),
    // paintKnobCaptions() and the pairs in randomConnections rely on it, so the table and the
    // array must keep the same order and size.
    for (size_t k = 0; k < knobs.size(); ++k)
    {
        const auto& row = MainPageKnobTable::tableKnobs[k];
        knobs[k] = std::make_unique<TessamKnob> (*this);
        auto& knob = *knobs[k];
        addAndMakeVisible (knob);
        configureKnob (knob, row.parameter, tessamProcessor.getParameterFineStep (row.parameter));
        knob.setDestinationRow (row.destination);
        knob.setColour (juce::Slider::rotarySliderOutlineColourId, Palette::accent.withAlpha (0.75f));
        knob.setMode (row.mode);
    }

    // These three are laid out and labelled apart from the table. They move in steps of 0.001,
    // whereas a table knob uses its parameter's fine step as the interval.
    const auto addDisplayKnob = [this] (std::unique_ptr<TessamKnob>& knob, const MainPageKnobTable::DisplayKnob& row)
    {
        knob = std::make_unique<TessamKnob> (*this);
        addAndMakeVisible (*knob);
        configureKnob (*knob, row.parameter, 0.001);
        knob->setMode (row.mode);
        knob->setDestinationRow (row.destination);
    };

    addDisplayKnob (shapeKnob, MainPageKnobTable::shapeKnob);
    addDisplayKnob (grainEnvelopeKnob, MainPageKnobTable::grainEnvelopeKnob);
    addDisplayKnob (outputKnob, MainPageKnobTable::outputKnob);
}

// Prepares a knob to edit one parameter on the normalised scale from 0 to 1. The component ID
// holds the parameter index: sliderValueChanged reads it to know what to write, and knobFor
// searches by it.
void TessamAudioProcessorEditor::configureKnob (TessamKnob& knob, int parameter, double interval)
{
    knob.setComponentID (juce::String (parameter));
    knob.setRange (0.0, 1.0, interval);
    knob.setSnapInterval (tessamProcessor.getParameterFineStep (parameter));
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // Set silently, and the listener is added last, so opening the window writes nothing back to
    // the parameters.
    knob.setValue (static_cast<double> (tessamProcessor.getParameterNormalisedValue (parameter)),
                   juce::dontSendNotification);
    // A double click returns the knob to the parameter's default, and so does a single click with
    // alt held.
    knob.setDoubleClickReturnValue (
        true, static_cast<double> (tessamProcessor.getTaggedParameter (parameter)->getDefaultValue()),
        juce::ModifierKeys::altModifier);
    knob.addListener (this);
}

// Makes a button that cannot be seen but still takes clicks, as transparency does not affect mouse
// handling. The editor paints what the user sees at the same place, using boundsOf. The unique_ptr
// owns the button; the parent just shows it.
juce::TextButton& TessamAudioProcessorEditor::addHitArea (std::unique_ptr<juce::TextButton>& button,
                                                          juce::Component& parent, int id, bool togglesOnClick)
{
    button = std::make_unique<juce::TextButton>();
    parent.addAndMakeVisible (*button);
    button->setComponentID (juce::String (id));
    button->setButtonText ({});
    button->setAlpha (0.0f);
    button->addListener (this);
    button->setClickingTogglesState (togglesOnClick);
    return *button;
}

void TessamAudioProcessorEditor::addHitAreaButtons()
{
    // Tabs and filter types get consecutive IDs, from which buttonClicked subtracts the first to
    // get the index back. The ID ranges must not overlap.
    for (int i = 0; i < numPages; ++i)
        addHitArea (pageTabButtons[static_cast<size_t> (i)], *this, pageTabId + i, false);

    for (int j = 0; j < MainPageArtwork::numFilterTypes; ++j)
    {
        addHitArea (filter1TypeButtons[static_cast<size_t> (j)], *this, filter1TypeId + j, false);
        addHitArea (filter2TypeButtons[static_cast<size_t> (j)], *this, filter2TypeId + j, false);
    }

    // Takes the starting state from the parameter without notification; any plain value other than
    // 0 counts as on.
    const auto addToggle = [this] (std::unique_ptr<juce::TextButton>& button, int id, int parameter)
    {
        addHitArea (button, *this, id, true)
            .setToggleState (tessamProcessor.getParameterPlainValue (parameter) != 0.0f, juce::dontSendNotification);
    };

    // For these three the ID is the parameter index itself, and buttonClicked passes it straight
    // on as the parameter to write. The unison toggle has an ID of its own and is mapped there by
    // hand.
    addToggle (filter1PolesButton, Index::filter1Poles, Index::filter1Poles);
    addToggle (filter2PolesButton, Index::filter2Poles, Index::filter2Poles);
    addToggle (filterRoutingButton, Index::filterRouting, Index::filterRouting);
    // Buttons in the top band are children of the bar. The bar sits at 0, 0, so resized() can
    // place them with the same coordinates as the editor's own children.
    addHitArea (presetNameButton, *topBar, presetNameId, false);
    addHitArea (directionBoxButton, *this, directionBoxId, false);
    addToggle (unisonButton, unisonId, Index::unison);
    addHitArea (voicesBoxButton, *this, voicesBoxId, false);
    addHitArea (settingsButton, *topBar, settingsId, false);
    addHitArea (aboutButton, *topBar, aboutId, false);
    addHitArea (nextPresetButton, *topBar, nextPresetId, false);
    addHitArea (previousPresetButton, *topBar, previousPresetId, false);
    addHitArea (allNotesOffButton, *this, allNotesOffId, false);
}

// Any number other than 1, 2 or 3 leads to the sample page, so a page is returned even for an
// unexpected stored index.
juce::Component& TessamAudioProcessorEditor::pageAt (int page) const
{
    switch (page)
    {
        case 1:
            return *envelopePage;
        case 2:
            return *lfoPage;
        case 3:
            return *matrixPage;
        default:
            return *samplePage;
    }
}

//==============================================================================
void TessamAudioProcessorEditor::resized()
{
    // An open preset browser is closed, not laid out again; togglePresetBrowser gives it fresh
    // bounds the next time it opens.
    if (presetBrowser->isVisible())
        presetBrowser->setVisible (false);

    // One unit is a hundredth of the width: 9 pixels in a window 900 wide. The height follows from
    // the fixed ratio and sets no scale of its own.
    const float u = static_cast<float> (getWidth()) * 0.01f;
    layoutUnit = u;
    lookAndFeel.sectionHeaderHeight = truncated (2.25f * u);
    tessamProcessor.setEditorSize (static_cast<float> (getWidth()), static_cast<float> (getHeight()));

    // At u = 9 the tabs start at x 10 and at y 54, 114, 175 and 236, as 6.75 u is 60.75 pixels and
    // the fraction is cut off after adding up, not at each step.
    for (int i = 0; i < numPages; ++i)
        pageTabButtons[static_cast<size_t> (i)]->setBounds (truncated (10.0f / 9.0f * u),
                                                            truncated (6.75f * u * static_cast<float> (i) + 6.0f * u),
                                                            truncated (8.0f * u), truncated (58.0f / 9.0f * u));

    const auto page = pageArea();
    const auto otherPage = page.withWidth (truncated (90.0f * u));
    // Each page gets its unit before its bounds, because setBounds runs the page's resized() as
    // soon as the size changes, and that layout should find the new unit.
    samplePage->setLayoutUnit (u);
    samplePage->setBounds (page);
    envelopePage->setScale (u);
    envelopePage->setBounds (otherPage);
    lfoPage->setLayoutUnit (u);
    lfoPage->setBounds (otherPage);
    matrixPage->setLayoutUnit (u);
    matrixPage->setBounds (otherPage);

    filterPad->setBounds (truncated (56.0f * u), truncated (36.5f * u), truncated (24.2f * u), truncated (10.8f * u));
    // The handles are placed again from the parameters once the pad has its new size.
    placeFilterPadHandles();

    const int bigKnob = truncated (4.5f * u);
    const int smallKnob = truncated (3.5f * u);
    for (size_t k = 0; k < knobs.size(); ++k)
    {
        const auto& row = MainPageKnobTable::tableKnobs[k];
        // At u = 9 a big knob is 40 pixels square and a small one 31. The first row of the table,
        // at 1.5 and 45.5 u, lands on x 13 and y 409.
        const int size = row.small ? smallKnob : bigKnob;
        knobs[k]->setBounds (truncated (row.x * u), truncated (row.y * u), size, size);
    }

    const auto placeDisplayKnob = [u] (TessamKnob& knob, const MainPageKnobTable::DisplayKnob& row)
    {
        knob.setBounds (truncated (row.x * u), truncated (row.y * u), truncated (row.width * u),
                        truncated (row.height * u));
    };
    placeDisplayKnob (*shapeKnob, MainPageKnobTable::shapeKnob);
    placeDisplayKnob (*grainEnvelopeKnob, MainPageKnobTable::grainEnvelopeKnob);
    placeDisplayKnob (*outputKnob, MainPageKnobTable::outputKnob);

    for (int j = 0; j < MainPageArtwork::numFilterTypes; ++j)
    {
        // Rounds to the nearest pixel: at u = 9 the icons start at 504, 536 and 567, though the
        // exact step is 31.5. Both filter rows share x, so their icons line up.
        const int x = nearest (56.0f * u + 3.5f * u * static_cast<float> (j));
        const int w = nearest (26.0f / 9.0f * u);
        const int h = nearest (19.0f / 9.0f * u);
        filter1TypeButtons[static_cast<size_t> (j)]->setBounds (x, nearest (50.5f * u), w, h);
        filter2TypeButtons[static_cast<size_t> (j)]->setBounds (x, nearest (55.5f * u), w, h);
    }

    const auto place = [u] (juce::Component& button, float x, float y, float w, float h)
    { button.setBounds (truncated (x * u), truncated (y * u), truncated (w * u), truncated (h * u)); };
    place (*filter1PolesButton, 77.0f, 50.5f, 3.5f, 2.0f);
    place (*filter2PolesButton, 77.0f, 55.5f, 3.5f, 2.0f);
    place (*filterRoutingButton, 64.0f, 59.0f, 9.5f, 2.0f);
    place (*presetNameButton, 36.0f, 1.25f, 20.0f, 2.5f);
    place (*directionBoxButton, 33.5f, 47.0f, 8.0f, 2.0f);
    place (*unisonButton, 84.0f, 55.0f, 5.0f, 2.0f);
    place (*voicesBoxButton, 94.0f, 46.0f, 4.0f, 2.0f);
    place (*settingsButton, 70.0f, 1.25f, 7.0f, 2.5f);
    place (*aboutButton, 0.0f, 0.0f, 20.0f, 6.0f);
    place (*nextPresetButton, 65.0f, 1.25f, 2.0f, 2.5f);
    place (*previousPresetButton, 62.5f, 1.25f, 2.0f, 2.5f);
    place (*allNotesOffButton, 90.0f, 55.0f, 8.0f, 2.0f);

    // The settings panel and the about box exist only while they are open, so both are tested
    // before being moved.
    if (settingsOverlay != nullptr)
    {
        settingsOverlay->setLayoutUnit (u);
        settingsOverlay->setBounds (overlayBounds());
    }

    if (aboutBox != nullptr)
    {
        aboutBox->setLayoutUnit (u);
        aboutBox->setBounds (overlayBounds());
    }

    topBar->setBounds (0, 0, truncated (100.0f * u), truncated (bandHeight * u));
    topBar->setLayoutUnit (u);

    keyboard->setLayoutUnit (u);
    // The keyboard takes whatever height is left below 61 u. A window of 900 by 661 leaves 661 -
    // 549 = 112 pixels.
    keyboard->setBounds (0, truncated (61.0f * u), truncated (100.0f * u),
                         truncated (static_cast<float> (getHeight()) - 61.0f * u));

    // Kept at 12 pixels whatever the scale, and on top so that the keyboard beneath does not take
    // its drags.
    resizer->setBounds (getWidth() - 12, getHeight() - 12, 12, 12);
    resizer->setAlwaysOnTop (true);
}

// Shared by resized(), which places the pages here, and paint(), which fills the same rectangle
// behind them. It depends on layoutUnit, so that has to be updated first.
juce::Rectangle<int> TessamAudioProcessorEditor::pageArea() const
{
    const float u = layoutUnit;
    return {truncated (10.0f * u), truncated (bandHeight * u), truncated (static_cast<float> (getWidth()) - 10.0f * u),
            truncated (pageHeight * u)};
}

// Covers the full width, page tabs included, so the tabs cannot be clicked while the settings
// panel or the about box is open.
juce::Rectangle<int> TessamAudioProcessorEditor::overlayBounds() const
{
    return {0, nearest (bandHeight * layoutUnit), getWidth(), nearest (pageHeight * layoutUnit)};
}

// Sends the normalised frequency and resonance of both filters to the pad, limited to 0 to 1 so
// that a handle stays on it.
void TessamAudioProcessorEditor::placeFilterPadHandles()
{
    for (const int index : {Index::filter1Freq, Index::filter1Res, Index::filter2Freq, Index::filter2Res})
    {
        filterPad->setParameterValue (index,
                                      juce::jlimit (0.0f, 1.0f, tessamProcessor.getParameterNormalisedValue (index)));
        filterPad->repaint();
    }
}

// Stores the page number first, as paint() asks the processor which tab to highlight. The old page
// is only detached, never deleted: its unique_ptr still owns it.
void TessamAudioProcessorEditor::showPage (int page)
{
    tessamProcessor.setPageIndex (page);
    removeChildComponent (currentPage);
    currentPage = &pageAt (page);
    addAndMakeVisible (*currentPage);
}

//==============================================================================
void TessamAudioProcessorEditor::highlightMatrixDestination (int destination)
{
    matrixPage->setHighlightedDestination (destination);
}

void TessamAudioProcessorEditor::repaintSettingsPanel()
{
    if (settingsOverlay != nullptr)
        settingsOverlay->repaint();
}

//==============================================================================
void TessamAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    // The knob's value is already normalised and goes out unchanged. A change from elsewhere
    // reaches the knob through updateParameterDisplay, which sets it without notification and so
    // does not come back through here.
    tessamProcessor.setParameterNotifyingHost (slider->getComponentID().getIntValue(),
                                               static_cast<float> (slider->getValue()));
}

// Finds the action from the button's ID. A toggle button has already changed its state when this
// runs, so isOn() gives the new value to write.
void TessamAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    const int id = button->getComponentID().getIntValue();
    const auto isOn = [button] { return button->getToggleState() ? 1.0f : 0.0f; };

    if (id >= pageTabId && id < pageTabId + numPages)
        showPage (id - pageTabId);
    else if (id >= filter1TypeId && id < filter1TypeId + MainPageArtwork::numFilterTypes)
        tessamProcessor.setParameterPlainValueNotifyingHost (Index::filter1Type,
                                                             static_cast<float> (id - filter1TypeId));
    else if (id >= filter2TypeId && id < filter2TypeId + MainPageArtwork::numFilterTypes)
        tessamProcessor.setParameterPlainValueNotifyingHost (Index::filter2Type,
                                                             static_cast<float> (id - filter2TypeId));
    else if (id == Index::filter1Poles || id == Index::filter2Poles || id == Index::filterRouting)
        tessamProcessor.setParameterPlainValueNotifyingHost (id, isOn());
    else if (id == unisonId)
        tessamProcessor.setParameterPlainValueNotifyingHost (Index::unison, isOn());
    else if (id == directionBoxId)
        showDirectionMenu();
    else if (id == voicesBoxId)
        showVoicesMenu();
    else if (id == presetNameId)
        togglePresetBrowser();
    else if (id == settingsId)
        toggleSettingsOverlay();
    else if (id == aboutId)
        toggleAboutBox();
    else if (id == allNotesOffId)
    {
        tessamProcessor.getSynth().turnOffAllVoices (false);
        keyboard->releaseAllNotes();
    }
    else if (id == nextPresetId)
        presetBrowser->stepPreset (1);
    else if (id == previousPresetId)
        presetBrowser->stepPreset (-1);

    // The invisible buttons draw nothing that would show a new choice. The tab pictures belong to
    // the editor, so their areas are repainted here, the old tab along with the new one.
    currentPage->repaint();
    for (const auto& tab : pageTabButtons)
        repaint (tab->getBounds());
}

namespace
{
// The order is the parameter's plain value from 0 to 4; the menu and the direction box both index
// this list with it.
const std::array<const char*, 5> directionNames{"FORWARD", "REVERSE", "PLAY DIR", "-PLAY DIR", "RANDOM"};

juce::PopupMenu::Options menuOptionsFor (juce::Component& owner)
{
    // A menu still open when the window closes is dismissed with it.
    return juce::PopupMenu::Options().withDeletionCheck (owner).withMousePosition();
}
} // namespace

void TessamAudioProcessorEditor::showDirectionMenu()
{
    const int current = truncated (tessamProcessor.getParameterPlainValue (Index::grainDirection));

    directionMenu = juce::PopupMenu();
    directionMenu.setLookAndFeel (&lookAndFeel);
    // Item IDs start at 1, since the menu reports 0 when it is dismissed without a choice.
    for (int k = 0; k < static_cast<int> (directionNames.size()); ++k)
        directionMenu.addItem (k + 1, directionNames[static_cast<size_t> (k)], true, k == current);

    // Tells the destructor that a menu is open and has to be dismissed. The callback clears it,
    // whether or not an item was chosen.
    menuShowing = true;
    // Returns at once; the choice arrives later, perhaps after the window has closed, which is why
    // the callback tests the editor pointer before using it.
    directionMenu.showMenuAsync (menuOptionsFor (*this),
                                 [editor = self] (int result)
                                 {
                                     if (editor != nullptr)
                                         editor->directionMenuClosed (result);
                                 });
}

// Turns the item ID back into the list index: choosing "PLAY DIR" reports 3 and writes 2.
void TessamAudioProcessorEditor::directionMenuClosed (int result)
{
    menuShowing = false;

    // Dismissed, the menu writes the current value again.
    const int value = result == 0 ? truncated (tessamProcessor.getParameterProcessedValue (Index::grainDirection))
                                  : juce::jlimit (0, 4, result - 1);
    tessamProcessor.setParameterPlainValueNotifyingHost (Index::grainDirection, static_cast<float> (value));
}

void TessamAudioProcessorEditor::showVoicesMenu()
{
    const int current = tessamProcessor.getSynth().getActiveVoiceCount();

    voicesMenu = juce::PopupMenu();
    voicesMenu.setLookAndFeel (&lookAndFeel);
    // Here the item ID is the voice count itself, and the current count is ticked.
    for (int n = 1; n <= TessamAudioProcessor::numVoices; ++n)
        voicesMenu.addItem (n, juce::String (n), true, n == current);

    menuShowing = true;
    voicesMenu.showMenuAsync (menuOptionsFor (*this),
                              [editor = self] (int result)
                              {
                                  if (editor != nullptr)
                                      editor->voicesMenuClosed (result);
                              });
}

// Writes the normalised form of the count, (n - 1) / (numVoices - 1): one voice gives 0 and the
// full number gives 1. A dismissed menu changes nothing.
void TessamAudioProcessorEditor::voicesMenuClosed (int result)
{
    menuShowing = false;

    if (result == 0)
        return;

    const int choice = juce::jlimit (0, TessamAudioProcessor::numVoices - 1, result - 1);
    tessamProcessor.setParameterNotifyingHost (
        Index::numVoices, static_cast<float> (choice) / static_cast<float> (TessamAudioProcessor::numVoices - 1));
    repaint();
}

// The browser takes the place of the settings panel and the about box, so both are closed first,
// even when this click is about to hide the browser.
void TessamAudioProcessorEditor::togglePresetBrowser()
{
    settingsOpen = false;
    closeAboutBox();
    closeSettingsOverlay();

    if (presetBrowser->isVisible())
    {
        presetBrowser->setVisible (false);
    }
    else
    {
        const float u = layoutUnit;
        presetBrowser->setAlwaysOnTop (true);
        presetBrowser->setLayoutUnit (u);
        // Placed on every opening, because resized() merely hides it. At u = 9 it starts at y 36
        // and is 900 by 261 pixels.
        presetBrowser->setBounds (0, truncated (4.0f * u), truncated (100.0f * u), truncated (29.0f * u));
        presetBrowser->setVisible (true);
    }

    repaint();
}

// When the about box is open, one click closes it and opens the settings panel. The panel is
// created on opening and destroyed on closing, so it keeps no state of its own between uses.
void TessamAudioProcessorEditor::toggleSettingsOverlay()
{
    if (aboutBox != nullptr)
    {
        closeAboutBox();
        settingsOpen = false;
    }

    if (settingsOverlay == nullptr)
    {
        settingsOverlay = std::make_unique<TessamMidiSettings> (tessamProcessor);
        settingsOverlay->setLayoutUnit (layoutUnit);
        settingsOverlay->setBounds (overlayBounds());
        addAndMakeVisible (*settingsOverlay);
        settingsOverlay->resized();
        settingsOpen = true;
    }
    else
    {
        closeSettingsOverlay();
        settingsOpen = false;
    }

    repaint();
}

void TessamAudioProcessorEditor::toggleAboutBox()
{
    settingsOpen = false;
    closeSettingsOverlay();

    if (aboutBox == nullptr)
    {
        aboutBox = std::make_unique<TessamAboutSplash>();
        aboutBox->setBounds (overlayBounds());
        addAndMakeVisible (*aboutBox);
        aboutBox->setLayoutUnit (layoutUnit);
        // By the time the box is clicked aboutBox is set, so the toggle takes its closing branch.
        // The box makes this call from a queued message, after its mouse event has ended.
        aboutBox->onDismiss = [this] { toggleAboutBox(); };
    }
    else
    {
        closeAboutBox();
    }

    repaint();
}

// Does nothing when the panel is closed, so callers need not test first. It leaves settingsOpen
// alone: each caller clears that flag itself, or the SETTINGS label would stay lit.
void TessamAudioProcessorEditor::closeSettingsOverlay()
{
    if (settingsOverlay != nullptr)
    {
        removeChildComponent (settingsOverlay.get());
        settingsOverlay.reset();
    }
}

void TessamAudioProcessorEditor::closeAboutBox()
{
    if (aboutBox != nullptr)
    {
        removeChildComponent (aboutBox.get());
        aboutBox.reset();
    }
}

//==============================================================================
TessamKnob* TessamAudioProcessorEditor::knobFor (int parameterIndex) const
{
    // Buttons carry IDs in the same form, some of them parameter indices, so the child found may
    // be no knob. The cast then gives null, just as when no child has the ID.
    return dynamic_cast<TessamKnob*> (findChildWithID (juce::String (parameterIndex)));
}

// Parameters without a knob end here without effect, which lets updateParameterDisplay use this
// for every index it does not handle itself.
void TessamAudioProcessorEditor::refreshKnob (int parameterIndex)
{
    auto* knob = knobFor (parameterIndex);

    if (knob == nullptr)
        return;

    knob->setValue (static_cast<double> (tessamProcessor.getParameterNormalisedValue (parameterIndex)),
                    juce::dontSendNotification);

    // The caption and the value text around the knob.
    const int dx = truncated (2.0f * layoutUnit);
    // paintKnobCaptions draws the value text 5.8 u below the knob's top, reaching 2 u to each
    // side. Growing the area by 2 u and 4 u covers that: a big knob is repainted down to 8.5 u
    // below its top.
    const int dy = truncated (4.0f * layoutUnit);
    repaint (knob->getBounds().expanded (dx, dy));
}

// Brings one parameter's new value to whatever shows it. Controls are set without notification, so
// the change is not sent to the processor again; things the editor paints itself are just marked
// for repainting.
void TessamAudioProcessorEditor::updateParameterDisplay (int index)
{
    const auto toggleFrom = [] (juce::Button& button, bool on)
    { button.setToggleState (on, juce::dontSendNotification); };

    switch (index)
    {
        case Index::oscShape:
            shapeKnob->setValue (static_cast<double> (tessamProcessor.getParameterNormalisedValue (index)),
                                 juce::dontSendNotification);
            shapeKnob->repaint();
            break;

        case Index::oscPulseWidth:
            // The shape preview depends on the pulse width too, so two knobs change here. The
            // preview takes a fraction: a processed value of 50 becomes 0.5.
            shapeKnob->setPulseWidth (tessamProcessor.getParameterProcessedValue (index) * 0.01f);
            shapeKnob->repaint();
            refreshKnob (index);
            break;

        case Index::sourcePosition:
            refreshKnob (index);
            // The marker is moved just while the sample page is showing; the knob is updated in
            // either case.
            if (currentPage == samplePage.get())
                samplePage->updatePositionMarker();
            break;

        case Index::grainEnvelope:
            grainEnvelopeKnob->setValue (static_cast<double> (tessamProcessor.getParameterNormalisedValue (index)),
                                         juce::dontSendNotification);
            grainEnvelopeKnob->repaint();
            break;

        // The direction is text painted by the editor and read from the processor each time, so a
        // repaint of its box is enough.
        case Index::grainDirection:
            repaint (directionBoxButton->getBounds());
            break;

        case Index::lfo1Freq:
        case Index::lfo1Phase:
        case Index::lfo1Shape:
        case Index::lfo1Skew:
        case Index::lfo1Warp:
        case Index::lfo2Freq:
        case Index::lfo2Phase:
        case Index::lfo2Shape:
        case Index::lfo2Skew:
        case Index::lfo2Warp:
        case Index::shFreq:
        case Index::shSmoothing:
            lfoPage->updateSliderFromParameter (index);
            lfoPage->repaint();
            break;

        case Index::lfo1Sync:
        case Index::lfo1Retrigger:
        case Index::lfo2Sync:
        case Index::lfo2Retrigger:
        case Index::shSync:
        case Index::shRetrigger:
            lfoPage->updateToggleFromParameter (index);
            lfoPage->repaint();
            break;

        case Index::filter1Freq:
        case Index::filter1Res:
        case Index::filter2Freq:
        case Index::filter2Res:
            filterPad->setParameterValue (index, tessamProcessor.getParameterNormalisedValue (index));
            break;

        case Index::filter1Type:
        case Index::filter2Type:
        {
            const float u = layoutUnit;
            // One rectangle covers the icons of both filters, which end near 73 u across and 58 u
            // down.
            repaint (truncated (56.0f * u), truncated (50.5f * u), truncated (20.0f * u), truncated (10.0f * u));
            // The type goes to the pad as a plain value, unlike frequency and resonance, which go
            // as normalised ones.
            filterPad->setParameterValue (index, tessamProcessor.getParameterPlainValue (index));
            break;
        }

        case Index::filter1Poles:
            toggleFrom (*filter1PolesButton, tessamProcessor.getParameterNormalisedValue (index) != 0.0f);
            break;
        case Index::filter2Poles:
            toggleFrom (*filter2PolesButton, tessamProcessor.getParameterNormalisedValue (index) != 0.0f);
            break;
        case Index::filterRouting:
            toggleFrom (*filterRoutingButton, tessamProcessor.getParameterNormalisedValue (index) != 0.0f);
            break;

        case Index::eg1Mode:
        case Index::eg2Mode:
        case Index::eg3Mode:
        case Index::eg4Mode:
            envelopePage->refreshLoopDisplay();
            envelopePage->repaint();
            break;

        case Index::unison:
            toggleFrom (*unisonButton, tessamProcessor.getParameterPlainValue (index) != 0.0f);
            repaint (unisonButton->getBounds());
            break;

        // The count appears both as a number and as the number of level bars, so the whole window
        // is repainted.
        case Index::numVoices:
            repaint();
            break;

        // Named here to do nothing; otherwise they would reach the default branch and search for a
        // knob.
        case Index::oscKeyTrack:
        case Index::shSource:
        case Index::feg1Sync:
        case Index::feg2Sync:
        case Index::feg3Sync:
        case Index::feg4Sync:
            break;

        default:
            refreshKnob (index);
            break;
    }
}

void TessamAudioProcessorEditor::periodicUpdate()
{
    if (!isVisible())
        return;

    const float u = layoutUnit;
    // The same rectangle to which paintVoiceMeters clips its drawing. Change both together, or
    // level bars would leave traces outside the area refreshed by each tick.
    repaint (truncated (83.0f * u), truncated (48.0f * u), truncated (16.0f * u), truncated (12.0f * u));

    if (currentPage == samplePage.get())
        samplePage->updateGrainMarkers();

    updateOutputMeters();

    if (tessamProcessor.hasNewSample())
    {
        // Cleared before the rebuild, so that a flag raised again in the meantime is still there
        // for the next tick.
        tessamProcessor.clearNewSampleFlag();
        samplePage->rebuildWaveform();
        samplePage->repaint();
    }
}

void TessamAudioProcessorEditor::updateOutputMeters()
{
    // A peak shows at once and falls by 0.02 per tick.
    const auto follow = [] (float shown, float peak)
    { return juce::jlimit (0.0f, 1.0f, peak > shown ? peak : shown - 0.02f); };

    // With 0.5 shown, a peak of 0.8 shows 0.8 at once; if the next peak is 0.1, the meter falls to
    // 0.78. Peaks above 1 show as 1, and the fall stops at 0.
    outputMeterLeft = follow (outputMeterLeft, tessamProcessor.getPeakLeft());
    outputMeterRight = follow (outputMeterRight, tessamProcessor.getPeakRight());
    outputKnob->setMeterLevels (outputMeterLeft, outputMeterRight);
    outputKnob->repaint();
}

void TessamAudioProcessorEditor::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&)
{
    // The envelope page shows the new state of the envelope it edits, the routing table the
    // new amounts.
    const auto showNewState = [] (TessamAudioProcessorEditor& editor)
    {
        editor.envelopePage->reloadEnvelope();
        editor.envelopePage->repaint();
        editor.matrixPage->refreshAmounts();
    };

    // A host may restore its state on a thread of its own.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        showNewState (*this);
        return;
    }

    // The window may close before the message thread gets to this, so the pointer is tested there
    // and not here.
    juce::MessageManager::callAsync (
        [editor = self, showNewState]
        {
            if (editor != nullptr)
                showNewState (*editor);
        });
}

//==============================================================================
namespace
{
// In the order of the page numbers used by pageAt and the page icons.
const std::array<const char*, 4> pageCaptions{"SAMPLE", "FEG", "FLFO", "MATRIX"};

juce::PathStrokeType strokeOf (float thickness)
{
    return {thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded};
}

juce::Colour halfAlpha (juce::Colour colour)
{
    return colour.withAlpha (static_cast<juce::uint8> (0x80));
}

void fillRoundedBox (juce::Graphics& g, juce::Rectangle<float> box, float u, juce::Colour colour)
{
    g.setColour (colour);
    g.fillRoundedRectangle (box, 0.25f * u);
}

// The embedded face sets a few words wider than the boxes they label: those are narrowed to fit.
juce::Font narrowedToFit (const juce::Font& font, float textWidth, float availableWidth)
{
    // A text 100 wide in a space of 80 is set at 0.8 of its normal width; a text that fits keeps
    // its shape. The height does not change.
    return textWidth > availableWidth ? font.withHorizontalScale (availableWidth / textWidth) : font;
}
} // namespace

// Takes the height in units: 1.2 at u = 9 is 10.8 pixels. The font is built on the embedded face
// directly, without asking any look-and-feel.
juce::Font TessamAudioProcessorEditor::fontOfHeight (float heightInUnits) const
{
    return juce::Font (embeddedTypeface).withHeight (heightInUnits * layoutUnit);
}

// Converts from the child's parent to the editor, as the top band's buttons are children of the
// bar. Painting with these bounds keeps pictures and click areas together.
juce::Rectangle<float> TessamAudioProcessorEditor::boundsOf (const juce::Component& child) const
{
    return getLocalArea (child.getParentComponent(), child.getBounds()).toFloat();
}

// Runs before the children draw, so everything here lies beneath them and shows through the
// transparent buttons. The panel picture goes first, as the tabs, captions and boxes are drawn on
// top of it.
void TessamAudioProcessorEditor::paint (juce::Graphics& g)
{
    const float u = layoutUnit;

    g.fillAll (Palette::window);
    artwork.drawPanel (g, {0.0f, 0.0f, 100.0f * u, 62.0f * u});

    g.setFont (fontOfHeight (1.35f));
    // From the layout, not from a page: the pages not shown are no children of the editor.
    g.setColour (Palette::panel);
    g.fillRect (pageArea());

    for (int i = 0; i < numPages; ++i)
    {
        const auto tab = boundsOf (*pageTabButtons[static_cast<size_t> (i)]);
        const bool selected = i == tessamProcessor.getPageIndex();
        artwork.drawPageIcon (g, i, selected, tab);
        g.setColour (selected ? Palette::text : Palette::inactive);
        g.drawText (pageCaptions[static_cast<size_t> (i)], tab.translated (0.0f, -u),
                    juce::Justification::centredBottom, true);
    }

    paintKnobCaptions (g);

    g.setColour (Palette::inactive);
    for (const auto& [main, random] : MainPageKnobTable::randomConnections)
    {
        const auto from = boundsOf (*knobs[static_cast<size_t> (main)]).getCentre();
        const auto to = boundsOf (*knobs[static_cast<size_t> (random)]).getCentre();
        // Uses the height of the RAND knob at both ends to keep the line level. The two centres
        // can differ by rounding: for the first pair at u = 9 they are 357 and 357.5.
        g.drawLine (from.x, to.y, to.x, to.y, 0.4f * u);
    }

    g.setFont (fontOfHeight (1.2f));
    g.setColour (Palette::text);
    g.drawText ("SHAPE", boundsOf (*shapeKnob).translated (0.0f, 4.25f * u), juce::Justification::centred, true);
    g.drawText ("SHAPE", boundsOf (*grainEnvelopeKnob).translated (0.0f, 4.25f * u), juce::Justification::centred,
                true);
    g.drawText ("LEVEL", boundsOf (*outputKnob).translated (0.0f, 4.0f * u), juce::Justification::centred, true);

    paintFilterSection (g);
    paintVoiceSection (g);
}

void TessamAudioProcessorEditor::paintKnobCaptions (juce::Graphics& g) const
{
    const float u = layoutUnit;
    g.setFont (fontOfHeight (1.1f));

    for (size_t k = 0; k < knobs.size(); ++k)
    {
        const auto& row = MainPageKnobTable::tableKnobs[k];
        const auto bounds = boundsOf (*knobs[k]);
        // Widened by 2 u on each side, as a caption can be longer than its knob is wide: a 4.5 u
        // knob gets 8.5 u of text space.
        const auto textArea = [&] (float offset)
        {
            return juce::Rectangle<float> (bounds.getX() - 2.0f * u, bounds.getY() + offset * u,
                                           bounds.getWidth() + 4.0f * u, bounds.getHeight());
        };

        g.setColour (Palette::text);

        // Small knobs are 3.5 u high and get a caption alone. The others are 4.5 u high, with the
        // caption just below and the value text at 5.8 u.
        if (row.mode == TessamKnob::small)
        {
            g.drawText (row.caption, textArea (3.5f), juce::Justification::centredTop, true);
            continue;
        }

        g.drawText (row.caption, textArea (4.5f), juce::Justification::centredTop, true);
        g.setColour (halfAlpha (Palette::text));
        g.drawText (tessamProcessor.getParameterText (knobs[k]->getComponentID().getIntValue(), 1024), textArea (5.8f),
                    juce::Justification::centredTop, true);
    }
}

void TessamAudioProcessorEditor::paintFilterSection (juce::Graphics& g) const
{
    const int type1 = juce::roundToInt (tessamProcessor.getParameterPlainValue (Index::filter1Type));
    const int type2 = juce::roundToInt (tessamProcessor.getParameterPlainValue (Index::filter2Type));

    // The icon number comes from the loop, so it stays within the artwork's range; an unexpected
    // filter type would simply leave no icon highlighted.
    for (int j = 0; j < MainPageArtwork::numFilterTypes; ++j)
        artwork.drawFilterTypeIcon (g, j, j == type1, boundsOf (*filter1TypeButtons[static_cast<size_t> (j)]));
    for (int j = 0; j < MainPageArtwork::numFilterTypes; ++j)
        artwork.drawFilterTypeIcon (g, j, j == type2, boundsOf (*filter2TypeButtons[static_cast<size_t> (j)]));

    const auto wordFont = fontOfHeight (1.4f);
    const auto drawWords = [&g, &wordFont, this] (const juce::Button& button, const char* offWord, const char* onWord)
    {
        const auto area = boundsOf (button);
        const bool on = button.getToggleState();
        // Both words share one box, one at each end, so they are measured together. Keeping 0.5 u
        // free stops them from touching when they have to be narrowed.
        const float bothWords = wordFont.getStringWidthFloat (offWord) + wordFont.getStringWidthFloat (onWord);
        g.setFont (narrowedToFit (wordFont, bothWords, area.getWidth() - 0.5f * layoutUnit));
        g.setColour (on ? Palette::inactive : Palette::accent);
        g.drawText (offWord, area, juce::Justification::centredLeft, true);
        g.setColour (on ? Palette::accent : Palette::inactive);
        g.drawText (onWord, area, juce::Justification::centredRight, true);
    };

    drawWords (*filter1PolesButton, "2P", "4P");
    drawWords (*filter2PolesButton, "2P", "4P");
    drawWords (*filterRoutingButton, "SERIAL", "PARALLEL");
}

void TessamAudioProcessorEditor::paintVoiceSection (juce::Graphics& g) const
{
    const float u = layoutUnit;
    g.setFont (fontOfHeight (1.2f));

    const auto direction = boundsOf (*directionBoxButton);
    const int directionIndex = truncated (tessamProcessor.getParameterPlainValue (Index::grainDirection));
    fillRoundedBox (g, direction, u, Palette::panel);
    g.setColour (Palette::accent);
    // The name is looked up only for an index from 0 to 4; any other value leaves the box empty.
    g.drawText (juce::isPositiveAndBelow (directionIndex, static_cast<int> (directionNames.size()))
                    ? directionNames[static_cast<size_t> (directionIndex)]
                    : "",
                direction, juce::Justification::centred, true);
    g.setColour (Palette::text);
    g.drawText ("DIRECTION", direction.translated (0.0f, 2.0f * u), juce::Justification::centred, true);

    paintVoiceMeters (g);

    const auto voices = boundsOf (*voicesBoxButton);
    fillRoundedBox (g, voices, u, Palette::panel);
    g.setColour (Palette::accent);
    g.drawText (juce::String (tessamProcessor.getSynth().getActiveVoiceCount()), voices, juce::Justification::centred,
                true);
    g.setColour (Palette::text);
    g.drawText ("MAXIMUM VOICES",
                juce::Rectangle<float> (voices.getX() - 11.0f * u, voices.getY(), voices.getWidth() + 6.0f * u,
                                        voices.getHeight()),
                juce::Justification::centredRight, true);

    const auto unison = boundsOf (*unisonButton);
    fillRoundedBox (g, unison, u, unisonButton->getToggleState() ? Palette::accent : halfAlpha (Palette::accent));
    g.setColour (Palette::panel);
    g.drawText ("UNISON", unison, juce::Justification::centred, true);

    const auto allNotesOff = boundsOf (*allNotesOffButton);
    // This button has no lasting state, so it is lit just while it is held down, whereas UNISON
    // above follows its toggle state.
    fillRoundedBox (g, allNotesOff, u, allNotesOffButton->isDown() ? Palette::accent : halfAlpha (Palette::accent));
    const auto buttonFont = fontOfHeight (1.2f);
    const juce::String allNotesOffText ("ALL NOTES OFF");
    g.setFont (narrowedToFit (buttonFont, buttonFont.getStringWidthFloat (allNotesOffText),
                              allNotesOff.getWidth() - 0.6f * u));
    g.setColour (Palette::panel);
    g.drawText (allNotesOffText, allNotesOff, juce::Justification::centred, true);
}

void TessamAudioProcessorEditor::paintVoiceMeters (juce::Graphics& g) const
{
    const float u = layoutUnit;
    const int activeVoices = tessamProcessor.getSynth().getActiveVoiceCount();
    const auto stroke = strokeOf (0.5f * u);

    // Levels can exceed 1 (resonance); nothing is drawn outside the area the tick repaints.
    const juce::Graphics::ScopedSaveState saved (g);
    // The saved state restores the clip on return. paintVoiceSection still has the voices box to
    // draw, at 46 to 48 u, which lies above this area and would otherwise be cut away.
    g.reduceClipRegion (truncated (83.0f * u), truncated (48.0f * u), truncated (16.0f * u), truncated (12.0f * u));

    int j = 0;
    tessamProcessor.forEachVoice (
        [&] (TessamSynthVoice& voice)
        {
            if (j < activeVoices)
            {
                const float x = 84.25f * u + 0.97f * u * static_cast<float> (j);
                juce::Path track, level;
                track.startNewSubPath (x, 53.0f * u);
                track.lineTo (x, 49.0f * u);
                level.startNewSubPath (x, 53.0f * u);
                // The bar grows upwards from 53 u, and a level of 1 fills the 4 u track up to 49
                // u. A level of 0.5 ends at 51 u.
                level.lineTo (x, 53.0f * u - 4.0f * u * voice.getOutputLevelModulation());
                g.setColour (Palette::panel);
                g.strokePath (track, stroke);
                g.setColour (Palette::accent);
                g.strokePath (level, stroke);
            }
            // Counts each voice visited, drawn or not. The visit goes on through the remaining
            // voices, so those beyond the active count are passed over by the test above.
            ++j;
        });
}

// Runs after the children have drawn, so it covers the top bar's own fill. The band's buttons are
// transparent and still receive the clicks, since painting over them does not affect the mouse.
void TessamAudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    const float u = layoutUnit;
    const float width = static_cast<float> (getWidth());

    g.setColour (Palette::window);
    g.fillRect (0.0f, 0.0f, width, bandHeight * u);
    artwork.drawProductLogo (g, {0.0f, 0.0f, 19.0f * u, bandHeight * u});
    artwork.drawMakerLogo (g, {width - 14.0f * u, 0.0f, 14.0f * u, bandHeight * u});

    const auto bandFont = fontOfHeight (1.5f);
    const auto name = boundsOf (*presetNameButton);
    const juce::String prefix ("PRESET: ");
    g.setFont (bandFont);
    g.setColour (halfAlpha (Palette::accent));
    g.drawText (prefix, name, juce::Justification::centredLeft, true);
    // The embedded face sets the prefix wider than 5 u: the name starts after it.
    const float nameOffset = juce::jmax (5.0f * u, bandFont.getStringWidthFloat (prefix));
    g.setColour (Palette::accent);
    g.drawText (tessamProcessor.getPresetName(), name.translated (nameOffset, 0.0f), juce::Justification::centredLeft,
                true);
    // The frame runs from 34 to 68 u and so takes in the name and both arrow buttons, which lie
    // between 62.5 and 67 u.
    g.drawRoundedRectangle (name.getX() - 2.0f * u, name.getY(), 34.0f * u, name.getHeight(), 1.25f * u, 0.1f * u);

    // The label follows settingsOpen and not the panel itself, so the methods that open or close
    // the panel must keep that flag up to date.
    g.setColour (settingsOpen ? Palette::text : halfAlpha (Palette::accent));
    g.drawText ("SETTINGS", boundsOf (*settingsButton), juce::Justification::centred, true);

    const auto drawArrow = [&g, u, this] (const juce::Button& button, bool pointsLeft)
    {
        const auto area = boundsOf (button);
        const float y = area.getCentreY();
        const float left = area.getX() + 0.3f * u;
        const float right = area.getRight() - 0.3f * u;
        juce::Path arrow;
        // The head sits at the end of the line, so swapping the two ends turns the arrow round.
        arrow.addArrow (pointsLeft ? juce::Line<float> (right, y, left, y) : juce::Line<float> (left, y, right, y),
                        0.4f * u, 0.9f * u, 0.7f * u);
        g.setColour (button.isDown() ? Palette::accent : halfAlpha (Palette::accent));
        g.fillPath (arrow);
    };

    drawArrow (*previousPresetButton, true);
    drawArrow (*nextPresetButton, false);
}
