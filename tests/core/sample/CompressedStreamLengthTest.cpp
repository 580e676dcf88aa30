/*
 * Checks the number of frames counted from a compressed stream itself, whatever length its header
 * states. A helper writes the same stereo audio as FLAC or Ogg Vorbis with a true or an invented
 * length, and the test counts it under different limits. A count that cannot be made comes back as
 * an empty optional.
 */
#include <gtest/gtest.h>

#include "core/sample/CompressedStreamLength.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/TestCompressedFile.h"

namespace
{
using Format = TestCompressedFile::Format;

// Enough for several Ogg pages: the first page's granule position fixes where the stream starts.
constexpr int realFrames = 200000;

// The encoder pads the last Vorbis block; the stated end trims it, a stated end that lies does not.
constexpr int vorbisPadding = 2048;

struct Case
{
    Format format;
    const char* formatName;
    const char* extension;
};

// The counter is told the format by name, so each name has to stay with its own format and
// extension.
constexpr Case cases[] = {{Format::flac, CompressedStreamLength::flacFormatName, ".flac"},
                          {Format::oggVorbis, CompressedStreamLength::oggVorbisFormatName, ".ogg"}};

juce::File write (const TemporaryDataFolder& folder, const Case& c, juce::int64 statedFrames)
{
    TestCompressedFile file;
    file.format = c.format;
    file.numChannels = 2;
    file.numFrames = realFrames;
    file.statedFrames = statedFrames;
    // The stated length is part of the file name, so the honest file (-1) and the lying one
    // (500000000) can lie side by side in one folder.
    return file.writeTo (folder.getFile().getChildFile (juce::String (statedFrames) + c.extension));
}
} // namespace

TEST (CompressedStreamLength, CountsWhatTheStreamHoldsWhateverItsHeaderStates)
{
    TemporaryDataFolder folder;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.formatName);
        const auto honest = write (folder, c, -1);
        const auto lying = write (folder, c, 500'000'000);

        // The limit is far above the real length, so it does not cut the count short and the
        // result has to be exact.
        EXPECT_EQ (CompressedStreamLength::count (honest, c.formatName, 1'000'000'000), realFrames);

        const auto counted = CompressedStreamLength::count (lying, c.formatName, 1'000'000'000);
        ASSERT_TRUE (counted.has_value());
        EXPECT_GE (*counted, realFrames);
        // FLAC must give exactly 200000 even with the lying header, while Ogg Vorbis may give up
        // to 202048.
        EXPECT_LE (*counted, realFrames + (c.format == Format::oggVorbis ? vorbisPadding : 0));

        // Counting ends once the limit is reached. It may run somewhat past 5000 but must stay
        // below 10000, far short of the 200000 frames in the stream.
        const auto stopped = CompressedStreamLength::count (lying, c.formatName, 5000);
        ASSERT_TRUE (stopped.has_value());
        EXPECT_GE (*stopped, 5000);
        EXPECT_LT (*stopped, 10000);

        // The file itself is readable; it is the unsupported format name that leaves the result
        // empty.
        EXPECT_FALSE (CompressedStreamLength::count (honest, "WAV file", 1000).has_value());
        EXPECT_FALSE (
            CompressedStreamLength::count (folder.getFile().getChildFile ("missing"), c.formatName, 1000).has_value());
    }

    // Extension and format name are right here, so only the content can make the count fail.
    const auto notOgg = folder.getFile().getChildFile ("text.ogg");
    ASSERT_TRUE (notOgg.replaceWithText ("not an Ogg stream"));
    EXPECT_FALSE (
        CompressedStreamLength::count (notOgg, CompressedStreamLength::oggVorbisFormatName, 1000).has_value());
}
