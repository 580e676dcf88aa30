/*
 * Runs the preset browser on a temporary data folder and plays the user's part: presets are
 * written to disk, openBrowser() builds a viewer over them, and mouse gestures click its rows and
 * buttons. Dialogs are replaced by ScriptedChoosers, which parks each callback until the test
 * answers. The viewer owns those choosers and the bench keeps a plain pointer, valid only as long
 * as that viewer. openBrowser() must come before any click or row lookup, since these go through
 * the viewer.
 */
#include "tests/editor/browser/BrowserTestBench.h"

#include "editor/browser/PresetViewerColumn.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseGestures.h"

bool ScriptedChoosers::answer (const juce::File& chosen)
{
    if (!pending)
        return false;

    // The slot is emptied before the callback runs, because the callback may open another request,
    // which clearing afterwards would wipe out. The explicit nullptr is needed as a moved-from
    // callable need not be empty.
    auto answerNow = std::move (pending);
    pending = nullptr;
    answerNow (chosen);
    return true;
}

void ScriptedChoosers::confirmReplacing (const juce::File& existing, juce::Component& asker, Confirmation answer)
{
    replaceQuestions.add (existing);
    lastAsker = &asker;
    pendingConfirmation = std::move (answer);
}

bool ScriptedChoosers::confirm (bool replace)
{
    if (!pendingConfirmation)
        return false;

    // Same order as in answer(), as the reply may raise a further question.
    auto answerNow = std::move (pendingConfirmation);
    pendingConfirmation = nullptr;
    answerNow (replace);
    return true;
}

void ScriptedChoosers::request (Kind kind, const juce::String& pattern, const juce::File& start, Answer answer)
{
    lastKind = kind;
    lastPattern = pattern;
    lastStart = start;
    ++requests;
    // Replaces a request still waiting, whose callback is then dropped without being called;
    // requests counts both.
    pending = std::move (answer);
}

BrowserTestBench::BrowserTestBench() = default;

BrowserTestBench::~BrowserTestBench()
{
    // The viewer uses the processor, the services and the look-and-feel, so it goes while they are
    // still alive.
    viewer.reset();
}

juce::File BrowserTestBench::writePreset (const juce::String& relativePath) const
{
    const auto file = dataFolder().getChildFile (relativePath);
    file.getParentDirectory().createDirectory();
    file.replaceWithText ("<TessamPresetFile><PluginState PresetName=\"" + file.getFileNameWithoutExtension() +
                          "\" Version=\"1.1.10\"/></TessamPresetFile>");
    return file;
}

juce::File BrowserTestBench::makeFolder (const juce::String& relativePath) const
{
    const auto folder = dataFolder().getChildFile (relativePath);
    folder.createDirectory();
    return folder;
}

PresetViewer& BrowserTestBench::openBrowser (float u)
{
    // The old viewer goes before its successor is built, so two never share the processor.
    viewer.reset();
    auto scripted = std::make_unique<ScriptedChoosers>();
    // Taken before the move below, which leaves scripted empty.
    choosers = scripted.get();
    viewer = std::make_unique<PresetViewer> (*processor, services, std::move (scripted), downloadSettings);
    viewer->setLookAndFeel (&lookAndFeel);
    viewer->setLayoutUnit (u);
    // At the default unit of 10.2 this is 1020 x 296 pixels, 295.8 being rounded up.
    viewer->setBounds (0, 0, juce::roundToInt (100.0f * u), juce::roundToInt (29.0f * u));
    viewer->resized();
    viewer->setVisible (true);
    return *viewer;
}

juce::Component& BrowserTestBench::row (int column, int rowNumber)
{
    // The list hands out only custom row components; its own rows are found where they lie.
    auto& list = viewer->getColumn (column)->getListBox();
    // Hits the centre of the row's rectangle as the list is now scrolled, so the row must be in
    // view.
    auto* component = list.getComponentAt (list.getRowPosition (rowNumber, true).getCentre());
    jassert (component != nullptr && list.getRowNumberOfComponent (component) == rowNumber);
    return *component;
}

void BrowserTestBench::clickRow (int column, int rowNumber, juce::ModifierKeys modifiers)
{
    auto& target = row (column, rowNumber);
    MouseGestures (target, modifiers).click (target.getLocalBounds().getCentre().toFloat());
}

void BrowserTestBench::clickCommand (int command)
{
    auto& button = viewer->getCommandButton (command);
    MouseGestures (button).click (button.getLocalBounds().getCentre().toFloat());
}

void BrowserTestBench::clickDownloadButton()
{
    auto& button = viewer->getDownloadButton();
    MouseGestures (button).click (button.getLocalBounds().getCentre().toFloat());
}

juce::StringArray BrowserTestBench::rowNames (int column) const
{
    juce::StringArray names;
    for (const auto& child : viewer->getColumn (column)->getNode())
        names.add (child["name"].toString());
    return names;
}

bool pumpUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (!condition())
    {
        // Tested after the condition, so a condition that already holds succeeds even with a
        // timeout of 0.
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        dispatchPendingMessages();
        juce::Thread::sleep (5);
    }
    return true;
}

juce::StringArray filesBelow (const juce::File& folder)
{
    juce::StringArray paths;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles))
        paths.add (entry.getFile().getRelativePathFrom (folder));
    // Directory iteration has no fixed order, so sorting is what lets tests compare whole lists.
    // It is case-sensitive: capitals come before lower case.
    paths.sort (false);
    return paths;
}
