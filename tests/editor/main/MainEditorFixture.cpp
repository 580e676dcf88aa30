/*
 * Opens and closes the editor in the order a host would and drives it without waiting for timers.
 * Controls are found by numeric component ID, and clicks and automation act on the open editor, so
 * open() must come first.
 */
#include "tests/editor/main/MainEditorFixture.h"

#include "tests/support/MouseGestures.h"

MainEditorFixture::~MainEditorFixture()
{
    close();
}

TessamAudioProcessorEditor& MainEditorFixture::open (float storedWidth)
{
    // An editor still active would be handed back by createEditorIfNeeded() instead of a new one.
    close();
    // Stored before creation so that the new editor can read it; 1020 gives a height of 750.
    processor->setEditorSize (storedWidth, storedWidth / 1.36f);
    editor.reset (dynamic_cast<TessamAudioProcessorEditor*> (processor->createEditorIfNeeded()));
    editor->setVisible (true);
    return *editor;
}

// As a host's wrapper closes the window: the processor is told first.
void MainEditorFixture::close()
{
    if (editor != nullptr)
        processor->editorBeingDeleted (editor.get());

    editor.reset();
}

void MainEditorFixture::tick()
{
    editor->timerCallback();
}

juce::Component& MainEditorFixture::control (int id) const
{
    const juce::String text (id);

    if (auto* child = editor->findChildWithID (text))
        return *child;

    auto* child = editor->getTopBar().findChildWithID (text);
    EXPECT_NE (child, nullptr) << "no control " << id;
    return *child;
}

juce::Button& MainEditorFixture::button (int id) const
{
    // A control of another type throws std::bad_cast.
    return dynamic_cast<juce::Button&> (control (id));
}

juce::Slider& MainEditorFixture::knob (int parameterIndex) const
{
    return dynamic_cast<juce::Slider&> (control (parameterIndex));
}

void MainEditorFixture::click (int id)
{
    auto& target = control (id);
    MouseGestures (target).click (target.getLocalBounds().getCentre().toFloat());
}

void MainEditorFixture::automate (int index, float normalisedValue)
{
    auto* parameter = processor->getTaggedParameter (index);
    parameter->setValue (normalisedValue);
    // setValue() alone does not notify listeners.
    parameter->sendValueChangedMessageToListeners (normalisedValue);
}
