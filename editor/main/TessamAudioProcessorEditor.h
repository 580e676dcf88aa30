#pragma once

#include "core/processor/TessamAudioProcessor.h"
#include "editor/base/PluginProcessorEditor.h"
#include "editor/browser/PresetViewer.h"
#include "editor/look/CustomLookAndFeel.h"
#include "editor/main/CTopBar.h"
#include "editor/main/MainPageArtwork.h"
#include "editor/main/TessamAboutSplash.h"
#include "editor/main/TessamEditorServices.h"
#include "editor/main/TessamKnob.h"
#include "editor/overlays/settings/TessamMidiSettings.h"
#include "editor/pages/envelope/TessamEnvelopeComponent.h"
#include "editor/pages/lfo/TessamLFOSettingsComponent.h"
#include "editor/pages/matrix/TessamModRoutingComponent.h"
#include "editor/pages/sample/TessamDropComponent.h"
#include "editor/widgets/filterpad/CFilterView.h"
#include "editor/widgets/keyboard/TessamKeyboard.h"

#include <array>
#include <memory>

// The plug-in's window: a fixed design scaled as a whole in one layout unit u = width / 100.
// The editor paints most of the main page itself; the controls are parameter knobs and
// invisible buttons over the painted elements. Every control bound to a parameter carries the
// parameter index as its component ID, by which the editor finds it again.
//
// Everything runs on the message thread; live values (meters, the new-sample flag) are polled in
// the 40 ms tick.
class TessamAudioProcessorEditor : public kv::PluginProcessorEditor,
                                   public juce::DragAndDropContainer,
                                   public juce::Button::Listener,
                                   public juce::Slider::Listener,
                                   public TessamEditorServices
{
public:
    // Component IDs of the hit-area buttons that are not bound to a parameter.
    enum ControlId
    {
        presetNameId = 666,
        pageTabId = 1000,     // + page 0..3
        filter1TypeId = 1004, // + type 0..4
        filter2TypeId = 1009, // + type 0..4
        directionBoxId = 1014,
        voicesBoxId = 1015,
        unisonId = 1016,
        settingsId = 1018,
        aboutId = 1019,
        allNotesOffId = 1020,
        nextPresetId = 1022,
        previousPresetId = 1023
    };

    static constexpr int numPages = 4;
    static constexpr int minimumWidth = 510;
    static constexpr int maximumWidth = 2040;
    static constexpr int minimumHeight = 315;
    static constexpr int maximumHeight = 1260;
    static constexpr double aspectRatio = 1.36;

    explicit TessamAudioProcessorEditor (TessamAudioProcessor& processorToEdit);
    ~TessamAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    void updateParameterDisplay (int parameterIndex) override;
    void periodicUpdate() override;

    // Any thread: the envelope page and the routing table show the new state on the message
    // thread.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override;

    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;

    // Page 0 SAMPLE, 1 FEG, 2 FLFO, 3 MATRIX.
    void showPage (int page);
    juce::Component* getCurrentPage() const noexcept { return currentPage; }

    // What the open menus call back with: the chosen item ID, or 0 when dismissed.
    void directionMenuClosed (int result);
    void voicesMenuClosed (int result);
    const juce::PopupMenu& getDirectionMenu() const noexcept { return directionMenu; }
    const juce::PopupMenu& getVoicesMenu() const noexcept { return voicesMenu; }

    // The settings overlay, if open, is repainted whole.
    void repaintSettingsPanel();

    TessamAudioProcessor& getProcessor() override { return tessamProcessor; }
    void highlightMatrixDestination (int destination) override;
    void repaintEditor() override { repaint(); }

    float getLayoutUnit() const noexcept { return layoutUnit; }
    bool isSettingsOpen() const noexcept { return settingsOpen; }
    TessamMidiSettings* getSettingsOverlay() const noexcept { return settingsOverlay.get(); }
    TessamAboutSplash* getAboutBox() const noexcept { return aboutBox.get(); }
    PresetViewer& getPresetBrowser() const noexcept { return *presetBrowser; }
    CTopBar& getTopBar() const noexcept { return *topBar; }
    juce::ResizableCornerComponent& getResizer() const noexcept { return *resizer; }
    const juce::ComponentBoundsConstrainer& getSizeConstrainer() const noexcept { return constrainer; }

private:
    void addKnobs();
    void configureKnob (TessamKnob& knob, int parameter, double interval);
    void addHitAreaButtons();
    juce::TextButton& addHitArea (std::unique_ptr<juce::TextButton>& button, juce::Component& parent, int id,
                                  bool togglesOnClick);

    juce::Component& pageAt (int page) const;

    // The area of the pages, in editor coordinates, whichever page is shown.
    juce::Rectangle<int> pageArea() const;
    juce::Rectangle<int> overlayBounds() const;
    TessamKnob* knobFor (int parameterIndex) const;
    void refreshKnob (int parameterIndex);
    void placeFilterPadHandles();
    void updateOutputMeters();

    void showDirectionMenu();
    void showVoicesMenu();
    void togglePresetBrowser();
    void toggleSettingsOverlay();
    void toggleAboutBox();
    void closeSettingsOverlay();
    void closeAboutBox();

    void paintKnobCaptions (juce::Graphics& g) const;
    void paintFilterSection (juce::Graphics& g) const;
    void paintVoiceSection (juce::Graphics& g) const;
    void paintVoiceMeters (juce::Graphics& g) const;

    juce::Font fontOfHeight (float heightInUnits) const;
    juce::Rectangle<float> boundsOf (const juce::Component& child) const;

    // The base also holds the processor, as the framework's processor type.
    TessamAudioProcessor& tessamProcessor;
    std::unique_ptr<juce::ResizableCornerComponent> resizer;
    juce::ComponentBoundsConstrainer constrainer;
    juce::Typeface::Ptr embeddedTypeface;
    CustomLookAndFeel lookAndFeel;
    std::unique_ptr<TessamKeyboard> keyboard;
    bool settingsOpen = false;
    float layoutUnit = 0.0f;
    float outputMeterLeft = 0.0f;
    float outputMeterRight = 0.0f;
    MainPageArtwork artwork;
    std::array<std::unique_ptr<juce::TextButton>, numPages> pageTabButtons;
    std::unique_ptr<juce::TextButton> directionBoxButton, unisonButton, voicesBoxButton;
    std::array<std::unique_ptr<juce::TextButton>, MainPageArtwork::numFilterTypes> filter1TypeButtons,
        filter2TypeButtons;
    std::unique_ptr<juce::TextButton> filter1PolesButton, filter2PolesButton, filterRoutingButton;
    std::unique_ptr<juce::TextButton> presetNameButton, settingsButton, aboutButton, allNotesOffButton,
        nextPresetButton, previousPresetButton;
    std::array<std::unique_ptr<TessamKnob>, 20> knobs;
    std::unique_ptr<TessamKnob> shapeKnob, grainEnvelopeKnob, outputKnob;
    juce::PopupMenu directionMenu, voicesMenu;
    bool menuShowing = false;
    std::unique_ptr<TessamDropComponent> samplePage;
    std::unique_ptr<TessamModRoutingComponent> matrixPage;
    std::unique_ptr<TessamEnvelopeComponent> envelopePage;
    std::unique_ptr<TessamLFOSettingsComponent> lfoPage;
    juce::Component* currentPage = nullptr;
    std::unique_ptr<TessamMidiSettings> settingsOverlay;
    std::unique_ptr<TessamAboutSplash> aboutBox;
    std::unique_ptr<CFilterView> filterPad;
    std::unique_ptr<CTopBar> topBar;
    std::unique_ptr<PresetViewer> presetBrowser;

    // Made on the message thread, copied by a host's thread that announces a state change.
    const juce::Component::SafePointer<TessamAudioProcessorEditor> self{this};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamAudioProcessorEditor)
};
