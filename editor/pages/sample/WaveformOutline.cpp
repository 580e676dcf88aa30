/*
 * Reduces a sample to peak columns, then turns those columns into one open path that can be
 * stroked. The two steps share only the column list, so the path never reads the audio.
 */
#include "editor/pages/sample/WaveformOutline.h"

namespace WaveformOutline
{
namespace
{
float magnitudeOf (const juce::AudioBuffer<float>& sample, int channel, int start, int numFrames)
{
    return numFrames > 0 ? sample.getMagnitude (channel, start, numFrames) : 0.0f;
}
} // namespace

std::vector<Column> measureColumns (const juce::AudioBuffer<float>& sample, int width, int step)
{
    std::vector<Column> columns;

    if (width < 1 || sample.getNumChannels() == 0)
        return columns;

    // The division drops the remainder: 1000 frames over 300 pixels give 3 per column, and the
    // last 100 are not measured. With fewer frames than pixels it is 0, and magnitudeOf() makes
    // each column flat.
    const int framesPerColumn = sample.getNumSamples() / width;
    const int bottomChannel = sample.getNumChannels() >= 2 ? 1 : 0;
    step = juce::jmax (1, step);

    for (int x = 0; x < width; x += step)
    {
        const int start = x * framesPerColumn;
        columns.push_back ({x, magnitudeOf (sample, 0, start, framesPerColumn),
                            magnitudeOf (sample, bottomChannel, start, framesPerColumn)});
    }

    return columns;
}

juce::Path buildPath (const std::vector<Column>& columns, float halfHeight, float barWidth)
{
    constexpr float pi = juce::MathConstants<float>::pi;
    const float m = halfHeight;
    const float amplitude = 0.9f * m;
    const float b = barWidth;
    const float c = 0.5f * b;

    juce::Path path;
    path.startNewSubPath (0.0f, m);

    for (const auto& column : columns)
    {
        const auto x = (float) column.x;
        const float topY = m - column.top * amplitude;
        const float bottomY = m + column.bottom * amplitude;

        path.lineTo (x, topY);
        // Angles run clockwise from the top: this cap goes from left over the top to right, the
        // lower one from left under the bottom to right.
        if (c > 0.0f)
            path.addCentredArc (x + c, topY - c, c, c, 0.0f, 1.5f * pi, 2.5f * pi);

        path.lineTo (x + b, bottomY);
        if (c > 0.0f)
            path.addCentredArc (x + b + c, bottomY + c, c, c, 0.0f, 3.5f * pi, 2.5f * pi);

        path.lineTo (x + 2.0f * b, m);
    }

    return path;
}
} // namespace WaveformOutline
