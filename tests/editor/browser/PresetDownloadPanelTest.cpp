/*
 * Checks the panel's status text and its drawn progress line without a download: progress() feeds
 * in byte counts, getStatus() gives the text and the pixels are read from a rendering.
 */
#include "editor/browser/PresetDownloadPanel.h"
#include "editor/look/Palette.h"
#include "tests/support/ComponentPixels.h"

#include <gtest/gtest.h>

TEST (PresetDownloadPanel, StatusLineShowsThePercentageUntilUnzipping)
{
    struct Case
    {
        juce::int64 received, total;
        const char* expected;
    };
    // The percentage is rounded down and one is added: 985 of 1000 gives 98 + 1 = 99. At 99 of 100
    // the sum reaches 100 and the text changes to UNZIPPING. Without a positive total the line
    // counts KB: 5 << 20 bytes are 5120 KB.
    const Case cases[] = {
        {0, 1000, "DOWNLOADING  1%"},
        {250, 1000, "DOWNLOADING  26%"},
        {985, 1000, "DOWNLOADING  99%"},
        {99, 100, "UNZIPPING"},
        {1000, 1000, "UNZIPPING"},
        {2048, 0, "DOWNLOADING  2 KB"},
        {5 << 20, -1, "DOWNLOADING  5120 KB"},
    };

    for (const auto& c : cases)
    {
        PresetDownloadPanel panel;
        EXPECT_EQ (panel.getStatus(), "CONTACTING SERVER");
        panel.progress (c.received, c.total);
        // This text is completed from the last progress; the other text tried below is shown as
        // given.
        panel.setStatus ("DOWNLOADING");
        EXPECT_EQ (panel.getStatus(), c.expected) << c.received << " of " << c.total;
    }

    PresetDownloadPanel panel;
    panel.setStatus ("ANY OTHER TEXT");
    EXPECT_EQ (panel.getStatus(), "ANY OTHER TEXT");
}

TEST (PresetDownloadPanel, ProgressLineGrowsAlongItsTrack)
{
    const float u = 10.0f;
    PresetDownloadPanel panel;
    panel.setLayoutUnit (u);
    panel.setBounds (0, 0, 400, 150);
    // Half done: the point at 12 units lies on the filled part, the one at 30 on the faint rest of
    // the track, and the one at 2 beside it.
    panel.progress (1, 2);

    const ComponentPixels pixels (panel);
    EXPECT_TRUE (ComponentPixels::close (pixels.atUnits (u, 12.0f, 10.0f), Palette::accent, 4));
    EXPECT_TRUE (ComponentPixels::close (pixels.atUnits (u, 30.0f, 10.0f),
                                         Palette::window.overlaidWith (Palette::accent.withAlpha ((juce::uint8) 0x40)),
                                         4));
    EXPECT_TRUE (ComponentPixels::close (pixels.atUnits (u, 2.0f, 12.0f), Palette::window, 2));
}
