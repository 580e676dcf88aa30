#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A host transport the test sets between blocks: tempo, time signature, position in quarter
// notes and whether it plays; or no position at all.
class TestPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return position; }

    void setNoPosition() { position = juce::nullopt; }

    void set (double bpm, double quarterNotes, bool playing, int numerator = 4, int denominator = 4)
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setPpqPosition (quarterNotes);
        info.setIsPlaying (playing);
        info.setTimeSignature (TimeSignature{numerator, denominator});
        position = info;
    }

private:
    juce::Optional<PositionInfo> position;
};
