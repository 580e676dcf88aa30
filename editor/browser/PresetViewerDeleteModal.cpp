/*
 * Asks about one path, fixed at construction, and on agreement deletes it from disk, then has the
 * browser rebuild its tree and lay itself out. The question and the deletion each look at the disk
 * when they run. The dialog draws its buttons itself in paint, from the bounds and dialog area
 * that resized() works out, so it has to be sized before it can show anything. A deletion that
 * fails leaves the dialog open.
 */
#include "editor/browser/PresetViewerDeleteModal.h"

#include "editor/look/Palette.h"

PresetViewer::PresetViewerDeleteModal::PresetViewerDeleteModal (PresetViewer& browser, const juce::String& pathToDelete)
    : viewer (browser)
    , path (pathToDelete)
{
    for (auto* button : {&doItButton, &cancelButton})
    {
        // The component ID carries the caption: buttonClicked tells the buttons apart by it and
        // paintButton draws it.
        button->setComponentID (button == &doItButton ? doItCaption : cancelCaption);
        button->setButtonText (button->getComponentID());
        // Fully transparent, the button draws nothing visible but still takes clicks; its looks
        // come from paintButton.
        button->setAlpha (0.0f);
        button->addListener (this);
        addAndMakeVisible (*button);
    }
}

juce::String PresetViewer::PresetViewerDeleteModal::getQuestion() const
{
    const juce::File file (path);
    if (file.isDirectory())
        return "Delete the folder '" + file.getFileName() + "' and all its contents?";

    return "Delete preset '" + file.getFileNameWithoutExtension() + "'?";
}

void PresetViewer::PresetViewerDeleteModal::resized()
{
    const float u = layoutUnit;
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    // A box 50 u wide, centred, over the middle half of the height. At u = 9 and a width of 900 it
    // runs from x = 225 to 675.
    dialogArea = {width / 2.0f - 25.0f * u, height / 4.0f, 50.0f * u, height / 2.0f};

    const int y = juce::roundToInt (0.6f * height);
    const int buttonWidth = juce::roundToInt (10.0f * u);
    const int buttonHeight = juce::roundToInt (3.0f * u);
    // The button positions count from the left edge and suit a width of 100 u: 38 to 48 u and 52
    // to 62 u lie evenly about the middle at 50 u.
    doItButton.setBounds (juce::roundToInt (38.0f * u), y, buttonWidth, buttonHeight);
    cancelButton.setBounds (juce::roundToInt (52.0f * u), y, buttonWidth, buttonHeight);
}

void PresetViewer::PresetViewerDeleteModal::paint (juce::Graphics& g)
{
    const float u = layoutUnit;

    g.fillAll (Palette::panel.withAlpha ((juce::uint8) 0xd9));
    g.setColour (Palette::window);
    g.fillRoundedRectangle (dialogArea, u);

    const juce::Rectangle<float> textArea (dialogArea.getX() + 3.0f * u, dialogArea.getY() + 3.0f * u,
                                           juce::jmax (dialogArea.getWidth() - 6.0f * u, 0.0f), 3.0f * u);
    g.setFont (2.0f * u);
    g.setColour (Palette::text);
    g.drawText (getQuestion(), textArea, juce::Justification::centred, true);
    g.setColour (Palette::coral);
    g.drawText ("Are you absolutely sure?", textArea.translated (0.0f, 3.5f * u), juce::Justification::centred, true);

    paintButton (g, doItButton);
    paintButton (g, cancelButton);
}

void PresetViewer::PresetViewerDeleteModal::paintButton (juce::Graphics& g, juce::TextButton& button)
{
    const bool down = button.isDown();
    const auto area = button.getBounds().toFloat();

    g.setColour (down ? Palette::coral : Palette::accent.withAlpha ((juce::uint8) 0x40));
    g.fillRoundedRectangle (area, 0.5f * layoutUnit);
    g.setColour (down ? Palette::panel : Palette::text);
    g.drawText (button.getComponentID(), area, juce::Justification::centred, false);
}

void PresetViewer::PresetViewerDeleteModal::buttonClicked (juce::Button* button)
{
    if (button->getComponentID() != doItCaption)
    {
        // This only detaches the dialog; the browser still owns it, so the object outlives the
        // call.
        viewer.removeChildComponent (this);
        return;
    }

    if (!deletePath())
        return;

    viewer.rebuildPresetTree();
    viewer.resized();
    viewer.removeChildComponent (this);
}

// Only what lies strictly inside the data folder: never the library as a whole.
bool PresetViewer::PresetViewerDeleteModal::deletePath() const
{
    const juce::File file (path);
    if (!file.isAChildOf (viewer.processor.getDataFolder()))
        return false;

    // A link to a folder takes the path below, which removes the link and leaves the folder it
    // points to untouched.
    if (file.isDirectory() && !file.isSymbolicLink())
        return file.deleteRecursively();

    file.deleteFile();
    // Success means that nothing is left at the path, so a file that was already gone counts too.
    // exists() follows links, hence the separate test for a link whose target is missing.
    return !file.exists() && !file.isSymbolicLink();
}
