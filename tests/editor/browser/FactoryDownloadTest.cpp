/*
 * Runs the browser's factory download from button press to finished tree against a real HTTP
 * server on loopback. A test picks an archive and a server behaviour, opens a browser on a data
 * folder without factory content, clicks the button and pumps messages until the content appears
 * or a failure text is set. It then checks the texts shown, the state of panel and button, and
 * what lies on disk. The settings live in the bench and are filled in before the browser opens.
 */
#include "editor/browser/FactoryContentDownload.h"
#include "editor/browser/PresetDownloadPanel.h"
#include "tests/editor/browser/BrowserTestBench.h"
#include "tests/editor/browser/CraftedZip.h"
#include "tests/editor/browser/LocalHttpServer.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
using Behaviour = LocalHttpServer::Behaviour;

constexpr int downloadTimeoutMs = 20000;

// The shipped collection as the download serves it: every file below the content folder,
// stored under its path relative to it ("Factory/...").
juce::MemoryBlock factoryArchive()
{
    const juce::File content (TESSAM_FACTORY_CONTENT_DIR);
    juce::ZipFile::Builder builder;
    // Files alone are added, so an empty folder leaves no trace in the archive. The 6 is the
    // compression level.
    for (const auto& entry : juce::RangedDirectoryIterator (content, true, "*", juce::File::findFiles))
        builder.addFile (entry.getFile(), 6, entry.getFile().getRelativePathFrom (content));

    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}

// Built on the first call and kept for the rest of the run, so the tests that need the archive
// share the cost of compressing it.
const juce::MemoryBlock& collection()
{
    static const juce::MemoryBlock archive = factoryArchive();
    return archive;
}

class FactoryDownloadTest : public ::testing::Test
{
protected:
    // A browser on a data folder without "Factory", downloading from server.
    PresetViewer& openOn (const LocalHttpServer& server, int stallTimeoutMs = 5000)
    {
        // The address is empty when the server could not listen; the download then fails with the
        // text for a missing address instead of the one the test expects.
        bench.downloadSettings.address = server.getAddress();
        bench.downloadSettings.stallTimeoutMs = stallTimeoutMs;
        return bench.openBrowser();
    }

    // Success shows as the content no longer missing, failure as a text, so both end the wait.
    // False means that neither came within the time limit; it says nothing about which of the two
    // happened.
    bool downloadEnded (PresetViewer& browser)
    {
        return pumpUntil ([&]
                          { return !browser.isFactoryContentMissing() || browser.getDownloadFailure().isNotEmpty(); },
                          downloadTimeoutMs);
    }

    juce::File data (const juce::String& relative) const { return bench.dataFolder().getChildFile (relative); }

    // The archive and the staging folder both lie in the data folder while a download works, and
    // must be gone after success, failure and cancelling alike.
    void expectNoDownloadLeftovers() const
    {
        EXPECT_FALSE (data (FactoryContentDownload::archiveName).exists());
        EXPECT_FALSE (data (FactoryContentDownload::stagingFolderName).exists());
    }

    // Belongs to the fixture, so it outlives a server declared in a test body: the server stops
    // first, with the browser still open.
    BrowserTestBench bench;
};
} // namespace

TEST_F (FactoryDownloadTest, CollectionArchiveIsNotEmpty)
{
    // A zip without entries is a bare end record of 22 bytes, so this size shows that the content
    // folder was found and held files. The tests that serve the collection rest on that.
    EXPECT_GT (collection().getSize(), 1000u);
}

TEST_F (FactoryDownloadTest, DownloadUnpacksTheCollectionAndShowsTheTree)
{
    const LocalHttpServer server (collection(), Behaviour::serve);
    bench.writePreset ("User/Mine.kvpreset");
    // A file already in the data folder before the download, so the run does not start from an
    // empty place.
    data ("fact.zip").replaceWithText ("an old archive");
    auto& browser = openOn (server);

    ASSERT_TRUE (browser.isFactoryContentMissing());
    EXPECT_TRUE (browser.getDownloadButton().isVisible());
    EXPECT_TRUE (browser.getCommandButton (PresetViewer::copyCommand).isVisible());
    ASSERT_EQ (browser.getNumColumns(), 1);
    EXPECT_EQ (bench.rowNames (0), (juce::StringArray{"User"}));

    // A file the archive also holds, present by the time the download runs, is replaced.
    const juce::File content (TESSAM_FACTORY_CONTENT_DIR);
    const auto shipped = content.findChildFiles (juce::File::findFiles, true, "*.kvpreset")[0];
    const auto replaced = data (shipped.getRelativePathFrom (content));
    replaced.getParentDirectory().createDirectory();
    // Written after the browser opened and found the content missing. The download has to
    // overwrite this file rather than keep it.
    replaced.replaceWithText ("stale");

    bench.clickDownloadButton();
    auto* panel = browser.getDownloadPanel();
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getStatus(), "CONTACTING SERVER");
    // The panel covers 30 to 70 units across and 5 to 20 down, cut to whole pixels: at 5.1 pixels
    // per unit its top is 25, from 25.5.
    const float u = browser.getLayoutUnit();
    EXPECT_EQ (panel->getBounds(),
               juce::Rectangle<int> ((int) (30 * u), (int) (5 * u), (int) (40 * u), (int) (15 * u)));

    ASSERT_TRUE (downloadEnded (browser));
    EXPECT_EQ (browser.getDownloadFailure(), "");
    EXPECT_FALSE (browser.isFactoryContentMissing());
    // The finished panel is taken off the screen but not destroyed, which is why the pointer
    // fetched earlier can still be used and compared here.
    EXPECT_EQ (panel->getParentComponent(), nullptr);
    EXPECT_EQ (browser.getDownloadPanel(), panel);
    EXPECT_FALSE (browser.getDownloadButton().isVisible());
    EXPECT_TRUE (browser.getCommandButton (PresetViewer::copyCommand).isVisible());

    EXPECT_EQ (bench.rowNames (0), (juce::StringArray{"Factory", "User"}));
    // At least sixteen shipped presets plus User/Mine.
    EXPECT_GE (browser.getPresetCount(), 17);
    EXPECT_TRUE (replaced.hasIdenticalContentTo (shipped));
    EXPECT_TRUE (data ("User/Mine.kvpreset").existsAsFile());
    expectNoDownloadLeftovers();
}

TEST_F (FactoryDownloadTest, OnlyTheFactoryFolderIsWrittenAndTheUsersFilesStay)
{
    const juce::StringArray usersFiles{"User/Mine/My Lead.kvpreset", "User/Default.kvpreset", "globals.cont"};
    for (const auto& path : usersFiles)
    {
        data (path).getParentDirectory().createDirectory();
        data (path).replaceWithText ("the user's own");
    }

    // The archive repeats the paths of the user's files with other contents, so unpacking it
    // straight over the data folder would show up as changed text.
    CraftedZip archive;
    archive.add ("Factory/Pads/Air.kvpreset", "factory");
    for (const auto& path : usersFiles)
        archive.add (path, "from the archive");
    archive.add ("Elsewhere/Other.kvpreset", "from the archive");

    const LocalHttpServer server (archive.toMemory(), Behaviour::serve);
    auto& browser = openOn (server);
    bench.clickDownloadButton();

    ASSERT_TRUE (downloadEnded (browser));
    EXPECT_EQ (browser.getDownloadFailure(), "");
    // The full list also proves that Elsewhere/Other.kvpreset was left out.
    EXPECT_EQ (filesBelow (bench.dataFolder()), (juce::StringArray{"Factory/Pads/Air.kvpreset", "User/Default.kvpreset",
                                                                   "User/Mine/My Lead.kvpreset", "globals.cont"}));
    for (const auto& path : usersFiles)
        EXPECT_EQ (data (path).loadFileAsString(), "the user's own") << path;
    expectNoDownloadLeftovers();
}

TEST_F (FactoryDownloadTest, ProgressIsShownWhileTheArchiveArrives)
{
    // At 1 KiB per step the body takes 96 steps of at least 50 ms, about five seconds or more.
    // That leaves time to see the percentages change and stays within the 20 s limit.
    juce::MemoryBlock body (96 * 1024);
    const LocalHttpServer server (body, Behaviour::trickle);
    auto& browser = openOn (server);
    bench.clickDownloadButton();

    juce::StringArray seen;
    pumpUntil (
        [&]
        {
            // Gathers each distinct status that shows up between messages, since a single look at
            // the end would miss the passing ones.
            if (auto* panel = browser.getDownloadPanel())
                seen.addIfNotAlreadyThere (panel->getStatus());
            return browser.getDownloadFailure().isNotEmpty();
        },
        downloadTimeoutMs);

    // The line shows the whole percentage plus one: nothing received gives 1%, and 32 of 96 KiB is
    // 33.3%, shown as 34%.
    EXPECT_TRUE (seen.contains ("DOWNLOADING  1%")) << seen.joinIntoString (", ").toStdString();
    EXPECT_TRUE (seen.contains ("DOWNLOADING  34%")) << seen.joinIntoString (", ").toStdString();
    // Zeros are no zip archive.
    EXPECT_EQ (browser.getDownloadFailure(), "DOWNLOAD FAILED: THE ARCHIVE CANNOT BE READ");
}

TEST_F (FactoryDownloadTest, FailedDownloadsAreReportedAndTheButtonComesBack)
{
    struct Case
    {
        Behaviour behaviour;
        juce::MemoryBlock body;
        const char* failure;
    };

    // The harmless entry comes first on purpose: one path that leads out must get the whole
    // archive refused, so Factory/Fine.kvpreset may not appear either.
    const auto hostile = CraftedZip().add ("Factory/Fine.kvpreset", "x").add ("../escaped.kvpreset", "x").toMemory();
    // Here Factory is a plain file, which does not count as factory content.
    const auto noFactory = CraftedZip().add ("User/Mine.kvpreset", "x").add ("Factory", "a file").toMemory();
    const juce::String notZip ("this is no archive");

    const Case cases[] = {
        {Behaviour::truncate, collection(), "DOWNLOAD FAILED: THE DOWNLOAD BROKE OFF"},
        {Behaviour::notFound, collection(), "DOWNLOAD FAILED: THE SERVER ANSWERED 404"},
        {Behaviour::serve, hostile, "DOWNLOAD FAILED: THE ARCHIVE WAS REFUSED"},
        {Behaviour::serve, noFactory, "DOWNLOAD FAILED: THE ARCHIVE HOLDS NO FACTORY CONTENT"},
        {Behaviour::serve, juce::MemoryBlock (notZip.toRawUTF8(), notZip.length()),
         "DOWNLOAD FAILED: THE ARCHIVE CANNOT BE READ"},
    };

    for (const auto& c : cases)
    {
        const LocalHttpServer server (c.body, c.behaviour);
        auto& browser = openOn (server);
        bench.clickDownloadButton();

        ASSERT_TRUE (downloadEnded (browser)) << c.failure;
        EXPECT_EQ (browser.getDownloadFailure(), c.failure);
        EXPECT_TRUE (browser.isFactoryContentMissing()) << c.failure;
        EXPECT_EQ (browser.getDownloadPanel()->getParentComponent(), nullptr) << c.failure;
        EXPECT_TRUE (browser.getDownloadButton().isVisible()) << c.failure;
        EXPECT_FALSE (data ("Factory").exists()) << c.failure;
        // A successful download leaves a User folder behind; a failed one must not.
        EXPECT_FALSE (data ("User").exists()) << c.failure;
        EXPECT_FALSE (bench.dataFolder().getParentDirectory().getChildFile ("escaped.kvpreset").exists());
        expectNoDownloadLeftovers();
    }
}

TEST_F (FactoryDownloadTest, AfterAFailureThePressStartsAnotherDownload)
{
    const LocalHttpServer server (collection(), Behaviour::notFound);
    auto& browser = openOn (server);

    for (int attempt = 1; attempt <= 2; ++attempt)
    {
        bench.clickDownloadButton();
        // The failure text alone could still be the one from the first attempt, so the request
        // count has to show that the second press reached the server.
        ASSERT_TRUE (
            pumpUntil ([&] { return server.getRequestCount() == attempt && browser.getDownloadFailure().isNotEmpty(); },
                       downloadTimeoutMs));
    }
}

TEST_F (FactoryDownloadTest, AStalledServerFailsTheDownloadInBoundedTime)
{
    // The body is empty because this behaviour sends none. The stall limit of one second, not the
    // 20 s of the wait, is what should end the download.
    const LocalHttpServer server ({}, Behaviour::stall);
    auto& browser = openOn (server, 1000);
    const auto start = juce::Time::getMillisecondCounter();
    bench.clickDownloadButton();

    ASSERT_TRUE (downloadEnded (browser));
    EXPECT_EQ (browser.getDownloadFailure(), "DOWNLOAD FAILED: THE SERVER DID NOT ANSWER");
    // The counter is unsigned, so the difference stays right even if it wraps around during the
    // test.
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 10000u);
    expectNoDownloadLeftovers();
}

TEST_F (FactoryDownloadTest, ClosingTheBrowserMidDownloadCancelsItAndDropsItsReports)
{
    // 2 MiB at 1 KiB per step of at least 50 ms needs over 100 seconds, so the download is surely
    // still running when the browser closes.
    juce::MemoryBlock body (2 << 20);
    const LocalHttpServer server (body, Behaviour::trickle);
    auto& browser = openOn (server);
    bench.clickDownloadButton();
    ASSERT_TRUE (pumpUntil ([&] { return browser.getDownloadPanel()->getStatus().startsWith ("DOWNLOADING"); },
                            downloadTimeoutMs));

    const auto start = juce::Time::getMillisecondCounter();
    bench.closeBrowser();
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 5000u);

    // Delivers what the download posted before it stopped. The browser is gone by now, so a report
    // that still reached for it would touch freed memory.
    dispatchPendingMessages();
    expectNoDownloadLeftovers();
    EXPECT_FALSE (data ("Factory").exists());
}

TEST_F (FactoryDownloadTest, TheSizeCapHoldsWithAndWithoutAStatedLength)
{
    // With a stated length the excess is known from the header; without one it can be found only
    // by counting the bytes as they arrive. Both must stop 8192 bytes at a cap of 4096.
    for (const auto behaviour : {Behaviour::serve, Behaviour::unstated})
    {
        const LocalHttpServer server (juce::MemoryBlock (8192, true), behaviour);
        bench.downloadSettings.maximumArchiveBytes = 4096;
        auto& browser = openOn (server);
        bench.clickDownloadButton();

        ASSERT_TRUE (downloadEnded (browser));
        EXPECT_EQ (browser.getDownloadFailure(), "DOWNLOAD FAILED: THE ARCHIVE IS TOO LARGE");
        expectNoDownloadLeftovers();
    }
}

TEST_F (FactoryDownloadTest, AnUnstatedLengthStillDownloads)
{
    // Without a length the closing of the connection marks the end of the body, and must not be
    // taken for a broken download.
    const LocalHttpServer server (collection(), Behaviour::unstated);
    auto& browser = openOn (server);
    bench.clickDownloadButton();

    ASSERT_TRUE (downloadEnded (browser));
    EXPECT_FALSE (browser.isFactoryContentMissing());
    EXPECT_TRUE (data ("User").isDirectory());
}

TEST_F (FactoryDownloadTest, WithoutAnAllowedAddressTheButtonSaysSoAndStaysUsable)
{
    struct Case
    {
        const char* address;
        const char* failure;
    };
    const Case cases[] = {
        {"", PresetViewer::noDownloadConfigured},
        {"http://192.0.2.1/fact.zip", "THE DOWNLOAD ADDRESS IS NOT ALLOWED"},
    };

    for (const auto& c : cases)
    {
        bench.downloadSettings.address = c.address;
        auto& browser = bench.openBrowser();

        // The second press shows that a refusal leaves the button working. No panel exists after
        // either, as no download was started.
        for (int press = 0; press < 2; ++press)
        {
            bench.clickDownloadButton();
            EXPECT_EQ (browser.getDownloadFailure(), c.failure);
            EXPECT_EQ (browser.getDownloadPanel(), nullptr);
            EXPECT_TRUE (browser.getDownloadButton().isVisible());
            EXPECT_TRUE (browser.isFactoryContentMissing());
        }
    }
}
