#include "editor/base/PluginProcessorEditor.h"

namespace kv
{
PluginProcessorEditor::PluginProcessorEditor (PluginProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit),
      processor (processorToEdit),
      numFlags (processorToEdit.getParameters().size()),
      parameterChangedFlags (std::make_unique<std::atomic<bool>[]> (static_cast<size_t> (numFlags)))
{
    processor.addListener (this);

    // Every control shows the processor's values on the first tick.
    for (int i = 0; i < numFlags; ++i)
        parameterChangedFlags[static_cast<size_t> (i)].store (true, std::memory_order_relaxed);

    startTimer (tickMilliseconds);
}

PluginProcessorEditor::~PluginProcessorEditor()
{
    processor.removeListener (this);
    stopTimer();
}

void PluginProcessorEditor::audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float)
{
    if (parameterIndex < 0 || parameterIndex >= numFlags)
        return;

    parameterChangedFlags[static_cast<size_t> (parameterIndex)].store (true, std::memory_order_relaxed);
    anyParameterChanged.store (true, std::memory_order_relaxed);
}

void PluginProcessorEditor::dispatchChangedParameters()
{
    const int count = juce::jmin (numFlags, processor.getParameters().size());

    // The flag is cleared before the value is read, so a change made meanwhile is shown now or
    // on the next tick, never lost.
    for (int i = 0; i < count; ++i)
        if (parameterChangedFlags[static_cast<size_t> (i)].exchange (false, std::memory_order_relaxed))
            updateParameterDisplay (i);
}

void PluginProcessorEditor::timerCallback()
{
    if (anyParameterChanged.exchange (false, std::memory_order_relaxed))
        dispatchChangedParameters();

    periodicUpdate();
}

} // namespace kv
