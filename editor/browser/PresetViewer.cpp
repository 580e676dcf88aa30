#include "editor/browser/PresetViewer.h"

#include "core/io/SafeXml.h"
#include "core/presets/PresetDocument.h"
#include "editor/browser/CheckedZipUnpacker.h"
#include "editor/browser/FactoryContentDownload.h"
#include "editor/browser/NativePresetBrowserChoosers.h"
#include "editor/browser/PresetDownloadPanel.h"
#include "editor/browser/PresetExporter.h"
#include "editor/browser/PresetTree.h"
#include "editor/browser/PresetViewerColumn.h"
#include "editor/browser/PresetViewerDeleteModal.h"
#include "editor/browser/SaveAsTarget.h"
#include "editor/browser/ZipImportFolder.h"
#include "editor/look/Palette.h"

const juce::StringArray PresetViewer::presetBrowserButtonNames{"Copy To Clipboard",   "Paste From Clipboard",
                                                               "Import Preset / Zip", "Export Folder As Zip",
                                                               "Delete Folder",       "Save Preset"};

PresetViewer::PresetViewer (TessamAudioProcessor& processorToUse, TessamEditorServices& editorToUse)
    : PresetViewer (processorToUse, editorToUse,
                    std::make_unique<NativePresetBrowserChoosers> (*this, processorToUse.getDataFolder()),
                    FactoryDownloadSettings::fromBuild())
{
}

PresetViewer::PresetViewer (TessamAudioProcessor& processorToUse, TessamEditorServices& editorToUse,
                            std::unique_ptr<PresetBrowserChoosers> choosersToUse,
                            const FactoryDownloadSettings& settings)
    : processor (processorToUse)
    , editor (editorToUse)
    , selectedPath (processorToUse.getDataFolder().getFullPathName())
    , choosers (std::move (choosersToUse))
    , downloadSettings (settings)
{
    for (int command = 0; command < numCommands; ++command)
    {
        auto& button = commandButtons[(size_t) command];
        button = std::make_unique<juce::TextButton> (presetBrowserButtonNames[command]);
        button->setComponentID (juce::String (command));
        button->setAlpha (0.0f);
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    downloadButton = std::make_unique<juce::TextButton>();
    downloadButton->setComponentID (juce::String (downloadButtonId));
    downloadButton->setAlpha (0.0f);
    downloadButton->addListener (this);
    addAndMakeVisible (*downloadButton);

    rebuildPresetTree();
}

// The download ends first, so that nothing it reports reaches a part already gone; then the
// columns, the panel, the buttons, the dialogs and the confirmation.
PresetViewer::~PresetViewer()
{
    download.reset();
    columns.clear();
    downloadPanel.reset();
    downloadButton.reset();
    choosers.reset();
    deleteModal.reset();
    for (auto& button : commandButtons)
        button.reset();
}

void PresetViewer::setLayoutUnit (float u)
{
    layoutUnit = u;
}

//==============================================================================
void PresetViewer::rebuildPresetTree()
{
    factoryContentMissing = !processor.getDataFolder().getChildFile ("Factory").exists();
    showControlsForContent();

    processor.setCurrentPresetIndex (0);
    columns.clear();
    presetTree.removeAllChildren (nullptr);
    presetTree = PresetTree::scanLibrary (processor.getDataFolder(), presetCount);
    addColumn (presetTree, 0);
    repaint();
}

void PresetViewer::addColumn (const juce::ValueTree& node, int columnIndex)
{
    auto* column = new PresetViewerColumn (*this, node, columnIndex);
    columns.add (column);
    // Behind the (transparent) command buttons, so that a fourth column, which reaches over the
    // command strip, leaves the commands their clicks; behind any overlay too.
    addAndMakeVisible (column, getIndexOfChildComponent (commandButtons.front().get()));
}

int PresetViewer::getNumColumns() const
{
    return columns.size();
}

PresetViewerColumn* PresetViewer::getColumn (int index) const
{
    return columns[index];
}

void PresetViewer::itemSelected (const juce::ValueTree& node, int columnIndex)
{
    selectedPath = node[PresetTree::pathProperty].toString();

    const bool folder = PresetTree::isFolder (node);
    if (folder && columnIndex < maximumColumns - 1)
    {
        columns.removeRange (columnIndex + 1, columns.size());
        addColumn (node, columnIndex + 1);

        for (auto* column : columns)
            column->getListBox().updateContent();

        resized();
    }
    else if (node.isValid() && !folder)
    {
        processor.loadPreset (juce::File (selectedPath));
        processor.setCurrentPresetIndex (node[PresetTree::indexProperty]);
        editor.repaintEditor();
    }

    setSelectionCaptions (folder);
}

void PresetViewer::setSelectionCaptions (bool folder)
{
    commandButtons[exportCommand]->setName (folder ? "Export Folder As Zip" : "Export Single Preset");
    commandButtons[deleteCommand]->setName (folder ? "Delete Folder" : "Delete Preset");
    repaint (commandButtons[exportCommand]->getBounds());
    repaint (commandButtons[deleteCommand]->getBounds());
}

void PresetViewer::stepPreset (int step)
{
    if (presetCount <= 0)
        return;

    int index = processor.getCurrentPresetIndex() + step;
    if (index >= presetCount)
        index = 0;
    else if (index < 0)
        index = presetCount - 1;
    processor.setCurrentPresetIndex (index);

    juce::String path;
    PresetTree::findPresetPath (presetTree, index, path);
    processor.loadPreset (juce::File (path));
    editor.repaintEditor();
}

//==============================================================================
void PresetViewer::resized()
{
    const float u = layoutUnit;
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const float c = width / 7.0f;

    // While the factory content is missing, a strip below the columns holds the download button,
    // under column 0, and the download's failure beside it.
    const float columnHeight = height - 3.0f * u - (factoryContentMissing ? downloadStripHeight * u : 0.0f);

    for (int i = 0; i < columns.size(); ++i)
    {
        auto* column = columns.getUnchecked (i);
        column->setLayoutUnit (u);
        column->setBounds (juce::Rectangle<float> ((float) i * 2.0f * c + u, 2.0f * u,
                                                   juce::jmax (2.0f * c - 2.0f * u, 0.0f),
                                                   juce::jmax (columnHeight, 0.0f))
                               .toNearestInt());
    }

    const float commandHeight = (height - 2.0f * u) / 6.0f;
    for (int k = 0; k < numCommands; ++k)
        commandButtons[(size_t) k]->setBounds (
            juce::Rectangle<float> (6.0f * c, 1.5f * u + (float) k * commandHeight, 0.9f * c, commandHeight)
                .toNearestInt());

    downloadButton->setBounds (
        juce::Rectangle<float> (u, height - u - 4.0f * u, juce::jmax (2.0f * c - 2.0f * u, 0.0f), 4.0f * u)
            .toNearestInt());

    // An overlay still showing follows the browser to its new size.
    if (deleteModal != nullptr && deleteModal->getParentComponent() == this)
        placeDeleteModal();
    if (downloadPanel != nullptr && downloadPanel->getParentComponent() == this)
        placeDownloadPanel();
}

void PresetViewer::placeDeleteModal()
{
    deleteModal->setLayoutUnit (layoutUnit);
    deleteModal->setBounds (getLocalBounds());
}

void PresetViewer::placeDownloadPanel()
{
    const float u = layoutUnit;
    downloadPanel->setLayoutUnit (u);
    downloadPanel->setBounds ((int) (30.0f * u), (int) (5.0f * u), (int) (40.0f * u), (int) (15.0f * u));
}

// The download button takes clicks only while the factory content is missing.
void PresetViewer::showControlsForContent()
{
    downloadButton->setVisible (factoryContentMissing);
}

void PresetViewer::paint (juce::Graphics& g)
{
    const float u = layoutUnit;

    g.fillAll (Palette::panel);
    g.setFont (1.5f * u);

    for (int k = 0; k < numCommands; ++k)
    {
        const auto& button = *commandButtons[(size_t) k];
        const auto b = button.getBounds().toFloat();
        const juce::Rectangle<float> area (b.getX() + 0.2f * u, b.getY() + 0.2f * u,
                                           juce::jmax (b.getWidth() - 0.4f * u, 0.0f),
                                           juce::jmax (b.getHeight() - 0.4f * u, 0.0f));

        // A caption too wide for the strip wraps onto a second line rather than being cut.
        g.setColour (button.isDown() ? Palette::inactive : Palette::text);
        g.drawFittedText (button.getName(), area.toNearestInt(), juce::Justification::centred, 2, 1.0f);

        if (k < numCommands - 1)
        {
            g.setColour (Palette::text.withAlpha ((juce::uint8) 0x80));
            g.drawLine (area.getX(), area.getBottom(), area.getRight(), area.getBottom(), 0.1f * u);
        }
    }

    if (factoryContentMissing)
        paintDownloadButton (g);
}

// The failure, when there is one, beside the button, up to the command strip.
void PresetViewer::paintDownloadButton (juce::Graphics& g)
{
    const float u = layoutUnit;
    const auto area = downloadButton->getBounds().toFloat();

    g.setColour (Palette::accent);
    g.fillRoundedRectangle (area, u);
    g.setColour (Palette::panel);
    g.drawFittedText ("Download Factory Content", area.toNearestInt(), juce::Justification::centred, 1, 1.0f);

    if (downloadFailure.isEmpty())
        return;

    const float left = area.getRight() + 2.0f * u;
    const float right = (float) getWidth() * 6.0f / 7.0f - u;
    g.setColour (Palette::coral);
    g.setFont (1.25f * u);
    g.drawFittedText (
        downloadFailure,
        juce::Rectangle<float> (left, area.getY(), juce::jmax (right - left, 0.0f), area.getHeight()).toNearestInt(),
        juce::Justification::centredLeft, 2, 1.0f);
}

//==============================================================================
void PresetViewer::buttonClicked (juce::Button* button)
{
    const int id = button->getComponentID().getIntValue();

    if (id == downloadButtonId)
    {
        if (factoryContentMissing)
            startDownload();
        return;
    }

    switch (id)
    {
        case copyCommand:
            copyToClipboard();
            break;
        case pasteCommand:
            pasteFromClipboard();
            break;
        case importCommand:
            importPresetOrZip();
            break;
        case exportCommand:
            exportSelection();
            break;
        case deleteCommand:
            deleteSelection();
            break;
        case saveCommand:
            saveAs();
            break;
        default:
            break;
    }
}

PresetBrowserChoosers::Answer PresetViewer::whileShowing (void (PresetViewer::*handler) (const juce::File&))
{
    return [safeThis = juce::Component::SafePointer<PresetViewer> (this), handler] (const juce::File& chosen)
    {
        if (auto* viewer = safeThis.getComponent())
            (viewer->*handler) (chosen);
    };
}

void PresetViewer::copyToClipboard()
{
    juce::SystemClipboard::copyTextToClipboard (processor.getPresetAsText());
    setVisible (false);
}

// The same checked reader as every preset text.
void PresetViewer::pasteFromClipboard()
{
    processor.loadPresetFromText (juce::SystemClipboard::getTextFromClipboard());
    setVisible (false);
}

void PresetViewer::importPresetOrZip()
{
    choosers->chooseFileToImport (whileShowing (&PresetViewer::importChosenFile));
}

juce::File PresetViewer::importFolder() const
{
    const juce::File selected (selectedPath);
    const auto& dataFolder = processor.getDataFolder();

    if (selectedPath.isNotEmpty() && selected.isDirectory())
        return selected;
    if (selectedPath.isNotEmpty() && selected.existsAsFile())
        return selected.getParentDirectory();
    return dataFolder;
}

void PresetViewer::importChosenFile (const juce::File& chosen)
{
    if (chosen.existsAsFile())
    {
        const auto extension = chosen.getFileExtension();
        const auto folder = importFolder();

        if (extension.equalsIgnoreCase (".zip"))
        {
            importArchive (chosen, folder);
        }
        else if (extension.equalsIgnoreCase (".kvpreset"))
        {
            importPresetFile (chosen, folder);
        }
    }

    rebuildPresetTree();
    resized();
}

// An archive unpacks into a new folder at once; into one of the same name only once the user
// agreed to replace what it holds.
void PresetViewer::importArchive (const juce::File& chosen, const juce::File& folder)
{
    const auto target = ZipImportFolder::forArchive (chosen, folder);
    writeAskingBeforeReplacing (target,
                                [this, chosen, target]
                                {
                                    CheckedZipUnpacker::unpack (chosen, target);
                                    rebuildPresetTree();
                                    resized();
                                });
}

// The preset is loaded at once; its copy joins the library once nothing is in the way, or the
// user agreed to replace what is.
void PresetViewer::importPresetFile (const juce::File& chosen, const juce::File& folder)
{
    std::shared_ptr<const juce::XmlElement> document = SafeXml::readFile (chosen, SafeXml::presetFileLimit);
    if (document == nullptr || !PresetDocument::isPresetRoot (*document))
        return;

    processor.restoreFromPresetXml (*document);
    editor.repaintEditor();

    const auto target = folder.getChildFile (chosen.getFileName());
    writeAskingBeforeReplacing (target,
                                [this, document, target]
                                {
                                    processor.saveImportedPreset (target, *document);
                                    rebuildPresetTree();
                                    resized();
                                });
}

void PresetViewer::writeAskingBeforeReplacing (const juce::File& target, std::function<void()> write)
{
    if (!target.exists() && !target.isSymbolicLink())
    {
        write();
        return;
    }

    choosers->confirmReplacing (
        target, *this,
        [safeThis = juce::Component::SafePointer<PresetViewer> (this), write = std::move (write)] (bool replace)
        {
            if (replace && safeThis != nullptr)
                write();
        });
}

void PresetViewer::exportSelection()
{
    const juce::File source (selectedPath);
    if (selectedPath.isEmpty() || !(source.isDirectory() || SafeXml::isRegularFile (source)))
        return;

    choosers->chooseExportFolder (
        PresetExporter::exportedName (source),
        [safeThis = juce::Component::SafePointer<PresetViewer> (this), source] (const juce::File& folder)
        {
            if (safeThis != nullptr && folder != juce::File())
                safeThis->writeAskingBeforeReplacing (folder.getChildFile (PresetExporter::exportedName (source)),
                                                      [source, folder] { PresetExporter::exportTo (source, folder); });
        });
}

// Only something strictly inside the data folder can be offered for deletion.
void PresetViewer::deleteSelection()
{
    if (selectedPath.isEmpty() || !juce::File (selectedPath).isAChildOf (processor.getDataFolder()))
        return;

    deleteModal = std::make_unique<PresetViewerDeleteModal> (*this, selectedPath);
    addAndMakeVisible (*deleteModal);
    placeDeleteModal();
}

void PresetViewer::saveAs()
{
    if (selectedPath.isEmpty())
        selectedPath = processor.getDataFolder().getFullPathName();

    choosers->chooseSaveTarget (juce::File (selectedPath), whileShowing (&PresetViewer::saveChosenFile));
}

// The chooser asked before replacing the file it returned, and only that one.
void PresetViewer::saveChosenFile (const juce::File& chosen)
{
    if (chosen == juce::File())
        return;

    const auto target = SaveAsTarget::presetFile (chosen);
    if (target == chosen)
        saveTo (target);
    else
        writeAskingBeforeReplacing (target, [this, target] { saveTo (target); });
}

void PresetViewer::saveTo (const juce::File& target)
{
    if (!processor.savePreset (target))
        return;

    rebuildPresetTree();
    resized();
    setVisible (false);
    editor.repaintEditor();
}

//==============================================================================
void PresetViewer::startDownload()
{
    if (downloadPanel != nullptr && downloadPanel->getParentComponent() == this)
        return; // one download at a time

    downloadFailure.clear();

    if (!downloadSettings.isConfigured() || !downloadSettings.isAllowedAddress())
    {
        downloadFailure =
            downloadSettings.isConfigured() ? "THE DOWNLOAD ADDRESS IS NOT ALLOWED" : noDownloadConfigured;
        repaint();
        return;
    }

    download.reset();
    downloadPanel = std::make_unique<PresetDownloadPanel>();
    addAndMakeVisible (*downloadPanel);
    placeDownloadPanel();
    repaint();

    download = std::make_unique<FactoryContentDownload> (processor.getDataFolder(), downloadSettings,
                                                         [this] (const FactoryDownloadReport& report)
                                                         { downloadStatusChanged (report); });
}

void PresetViewer::downloadStatusChanged (const FactoryDownloadReport& report)
{
    if (downloadPanel == nullptr)
        return;

    using Kind = FactoryDownloadReport::Kind;
    switch (report.kind)
    {
        case Kind::progress:
            downloadPanel->progress (report.received, report.total);
            downloadPanel->setStatus (PresetDownloadPanel::downloadingStatus);
            break;
        case Kind::done:
            removeChildComponent (downloadPanel.get());
            rebuildPresetTree();
            resized();
            break;
        case Kind::failed:
            removeChildComponent (downloadPanel.get());
            downloadFailure = "DOWNLOAD FAILED: " + report.failure;
            repaint();
            break;
    }
}
