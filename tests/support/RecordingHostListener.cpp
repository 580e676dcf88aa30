/*
 * Registers itself with a processor and appends each parameter notification to one list, whose
 * order is the order of arrival. The queries walk that list afterwards, so they can judge how
 * values and gestures were interleaved.
 */
#include "tests/support/RecordingHostListener.h"

RecordingHostListener::RecordingHostListener (juce::AudioProcessor& processorToWatch) : processor (processorToWatch)
{
    processor.addListener (this);
}

RecordingHostListener::~RecordingHostListener()
{
    // The processor is held by reference and must outlive this listener.
    processor.removeListener (this);
}

void RecordingHostListener::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value)
{
    events.push_back ({Kind::value, index, value});
}

void RecordingHostListener::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    events.push_back ({Kind::gestureBegin, index, 0.0f});
}

void RecordingHostListener::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    events.push_back ({Kind::gestureEnd, index, 0.0f});
}

std::vector<float> RecordingHostListener::valuesOf (int index) const
{
    std::vector<float> values;

    for (const auto& event : events)
        if (event.kind == Kind::value && event.index == index)
            values.push_back (event.value);

    return values;
}

int RecordingHostListener::gesturesOf (int index) const
{
    int count = 0;

    // Counts begins alone; everyValueInsideGesture is what checks that they are matched by ends.
    for (const auto& event : events)
        if (event.kind == Kind::gestureBegin && event.index == index)
            ++count;

    return count;
}

bool RecordingHostListener::everyValueInsideGesture() const
{
    // A stack of the gestures still open. Begin 3, begin 5, end 5, end 3 passes; begin 3, begin 5,
    // end 3 fails, because 5 was opened last.
    std::vector<int> open;

    for (const auto& event : events)
    {
        switch (event.kind)
        {
            case Kind::gestureBegin: open.push_back (event.index); break;
            case Kind::gestureEnd:
                if (open.empty() || open.back() != event.index)
                    return false;
                open.pop_back();
                break;
            case Kind::value:
                // The whole stack is searched, so a value may belong to an outer gesture.
                if (std::find (open.begin(), open.end(), event.index) == open.end())
                    return false;
                break;
        }
    }

    // A gesture that never ended fails the check, and an empty recording passes.
    return open.empty();
}
