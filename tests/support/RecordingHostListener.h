#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// Records what a host sees of a processor's parameters: values and gesture begins and ends,
// in the order they arrive.
class RecordingHostListener : public juce::AudioProcessorListener
{
public:
    enum class Kind
    {
        value,
        gestureBegin,
        gestureEnd
    };

    struct Event
    {
        Kind kind;
        int index;
        float value; // normalised; 0 for gestures
    };

    explicit RecordingHostListener (juce::AudioProcessor& processorToWatch);
    ~RecordingHostListener() override;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;

    // The values written to one parameter, in order.
    std::vector<float> valuesOf (int index) const;

    // Every value of index sits inside its own begin/end pair; returns the number of pairs.
    int gesturesOf (int index) const;
    bool everyValueInsideGesture() const;

    void clear() { events.clear(); }

    std::vector<Event> events;

private:
    juce::AudioProcessor& processor;
};
