#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

#include <vector>

// The sample page's stylised waveform, in pixels of a wave area: one column every few pixels,
// each showing the peak magnitude of the frames at its start. A column rises in a rounded bump to
// its top peak and dips in a rounded bump to its bottom peak, all columns in one continuous stroke
// along the centre line.
namespace WaveformOutline
{
struct Column
{
    int x;        // pixels from the area's left edge
    float top;    // peak magnitude of channel 0 over the column's frames
    float bottom; // of channel 1, or of channel 0 again for a one-channel sample
};

// Columns at x = 0, step, 2 step, ... below width, the column at x measured over the
// (frames div width) frames from x (frames div width). None when width < 1 or the sample has no
// channels; a step below 1 counts as 1.
std::vector<Column> measureColumns (const juce::AudioBuffer<float>& sample, int width, int step);

// The outline around the centre line y = halfHeight, starting at (0, halfHeight): a peak of 1
// reaches 0.9 halfHeight from it, each bump is barWidth wide with a rounded cap of half that.
juce::Path buildPath (const std::vector<Column>& columns, float halfHeight, float barWidth);
} // namespace WaveformOutline
