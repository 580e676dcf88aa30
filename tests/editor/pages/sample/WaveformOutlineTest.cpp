#include "editor/pages/sample/WaveformOutline.h"

#include <gtest/gtest.h>

namespace
{
using WaveformOutline::Column;

// Frames of 0 with the given values placed at (channel, frame).
juce::AudioBuffer<float> bufferWith (int numChannels, int numFrames,
                                     std::initializer_list<std::tuple<int, int, float>> values)
{
    juce::AudioBuffer<float> buffer (numChannels, numFrames);
    buffer.clear();

    for (const auto& [channel, frame, value] : values)
        buffer.setSample (channel, frame, value);

    return buffer;
}

void expectColumns (const std::vector<Column>& actual, const std::vector<Column>& expected)
{
    ASSERT_EQ (actual.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (actual[i].x, expected[i].x) << "column " << i;
        EXPECT_FLOAT_EQ (actual[i].top, expected[i].top) << "column " << i;
        EXPECT_FLOAT_EQ (actual[i].bottom, expected[i].bottom) << "column " << i;
    }
}
} // namespace

// 100 frames over 10 pixels: 10 frames per column, a column every 3 pixels at x = 0, 3, 6, 9,
// each measured over frames 10 x .. 10 x + 9 only.
TEST (WaveformOutline, StereoColumnsTakeTheTopFromChannelZeroAndTheBottomFromChannelOne)
{
    const auto stereo = bufferWith (2, 100,
                                    {{0, 5, 0.5f},
                                     {1, 7, -0.25f},
                                     {0, 31, -1.0f},
                                     {1, 39, 0.75f},
                                     {0, 45, 0.9f}, // beyond the first 10 frames of column 3: not measured
                                     {0, 95, 0.3f},
                                     {1, 90, -0.6f}});

    expectColumns (WaveformOutline::measureColumns (stereo, 10, 3),
                   {{0, 0.5f, 0.25f}, {3, 1.0f, 0.75f}, {6, 0.0f, 0.0f}, {9, 0.3f, 0.6f}});
}

TEST (WaveformOutline, MonoColumnsShowChannelZeroAboveAndBelowAndMoreChannelsUseTheFirstTwo)
{
    const auto mono = bufferWith (1, 40, {{0, 2, -0.4f}, {0, 21, 0.8f}});
    expectColumns (WaveformOutline::measureColumns (mono, 4, 2), {{0, 0.4f, 0.4f}, {2, 0.8f, 0.8f}});

    const auto fourChannels = bufferWith (4, 40, {{0, 1, 0.2f}, {1, 3, 0.6f}, {2, 5, 0.9f}, {3, 7, 1.0f}});
    expectColumns (WaveformOutline::measureColumns (fourChannels, 4, 4), {{0, 0.2f, 0.6f}});
}

TEST (WaveformOutline, ClearedNarrowAndEmptyCases)
{
    juce::AudioBuffer<float> cleared (2, 1000);
    cleared.clear();
    for (const auto& column : WaveformOutline::measureColumns (cleared, 100, 7))
    {
        EXPECT_EQ (column.top, 0.0f);
        EXPECT_EQ (column.bottom, 0.0f);
    }

    // One pixel: a single column over every frame.
    const auto spike = bufferWith (1, 50, {{0, 49, 0.7f}});
    expectColumns (WaveformOutline::measureColumns (spike, 1, 15), {{0, 0.7f, 0.7f}});

    // No width, no channels: nothing to build.
    EXPECT_TRUE (WaveformOutline::measureColumns (spike, 0, 15).empty());
    EXPECT_TRUE (WaveformOutline::measureColumns (spike, -3, 15).empty());
    EXPECT_TRUE (WaveformOutline::measureColumns (juce::AudioBuffer<float>(), 100, 15).empty());

    // Fewer frames than pixels: columns of no frames read 0; a step below 1 counts as 1.
    expectColumns (WaveformOutline::measureColumns (spike, 60, 20),
                   {{0, 0.0f, 0.0f}, {20, 0.0f, 0.0f}, {40, 0.0f, 0.0f}});
    EXPECT_EQ (WaveformOutline::measureColumns (spike, 5, 0).size(), 5u);
}

// A column rises to its top peak plus the cap above it and dips to its bottom peak plus the cap
// below it; peaks of 1 reach 0.9 half heights from the centre line.
TEST (WaveformOutline, PathBumpsReachThePeaksAndRunAlongTheCentreLine)
{
    const float halfHeight = 10.0f, bar = 2.0f, cap = 1.0f;

    const auto path = WaveformOutline::buildPath ({{0, 1.0f, 0.5f}, {3, 0.2f, 0.0f}}, halfHeight, bar);
    const auto bounds = path.getBounds();

    EXPECT_NEAR (bounds.getY(), halfHeight - 0.9f * halfHeight - 2.0f * cap, 0.01f);
    EXPECT_NEAR (bounds.getBottom(), halfHeight + 0.5f * 0.9f * halfHeight + 2.0f * cap, 0.01f);
    EXPECT_NEAR (bounds.getX(), 0.0f, 0.01f);
    EXPECT_NEAR (bounds.getRight(), 3.0f + 2.0f * bar, 0.01f);

    juce::Path::Iterator element (path);
    ASSERT_TRUE (element.next());
    EXPECT_EQ (element.elementType, juce::Path::Iterator::startNewSubPath);
    EXPECT_EQ (juce::Point<float> (element.x1, element.y1), juce::Point<float> (0.0f, halfHeight));

    juce::Point<float> last;
    while (element.next())
        last = element.elementType == juce::Path::Iterator::lineTo ? juce::Point<float> (element.x1, element.y1) : last;
    EXPECT_EQ (last, juce::Point<float> (3.0f + 2.0f * bar, halfHeight));

    // Without a bar width the columns are plain spikes.
    const auto spikes = WaveformOutline::buildPath ({{0, 1.0f, 1.0f}}, halfHeight, 0.0f);
    EXPECT_NEAR (spikes.getBounds().getHeight(), 2.0f * 0.9f * halfHeight, 0.01f);
}
