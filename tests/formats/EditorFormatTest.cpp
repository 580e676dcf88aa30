/*
 * Opens the plug-in's editor as a host would, in both formats, and checks the size it takes. The
 * tests drive the event loop by hand after each step, because bounds are read only once pending
 * messages have been handled. One test resizes a desktop window, closes it and expects the width
 * again on reopening; the other plants a width in the saved state and opens the editor twice
 * inside a parent window.
 */
#include "tests/formats/support/PluginBinaries.h"
#include "tests/formats/support/Vst2TestHost.h"
#include "tests/formats/support/Vst3TestHost.h"
#include "tests/support/MessagePump.h"

#include "core/state/HostStateBlock.h"
#include "core/state/HostStateReload.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int blockSize = 512;

// The event loop of a host with the plug-in's window open, for a while.
void runHostLoop (const std::function<void()>& idle = {})
{
    // Twenty rounds with a 5 ms sleep give the window at least 100 ms. The idle callback runs once
    // per round, after the messages.
    for (int i = 0; i < 20; ++i)
    {
        dispatchPendingMessages();
        if (idle)
            idle();
        juce::Thread::sleep (5);
    }
}

void expectWithinTheLimitsAtTheFixedRatio (juce::Rectangle<int> size)
{
    EXPECT_TRUE (size.getWidth() >= 510 && size.getWidth() <= 2040) << size.toString();
    EXPECT_TRUE (size.getHeight() >= 315 && size.getHeight() <= 1260) << size.toString();
    // The tolerance covers rounding to whole pixels. At this ratio the width sets the lower limit,
    // 510 x 375, and the height the upper one, about 1713 x 1260.
    EXPECT_NEAR ((double) size.getWidth() / size.getHeight(), 1.36, 0.005) << size.toString();
}

// A host's window on the desktop, into which the plug-in puts its own.
class HostWindow : public juce::Component
{
public:
    // Being on the desktop gives the component a native window, whose handle the editor needs as
    // its parent. Its size equals the largest width and height allowed, so an editor of any
    // permitted size fits.
    HostWindow()
    {
        setOpaque (true);
        setSize (2040, 1260);
        addToDesktop (0);
        setVisible (true);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

// The plug-in's state with another stored window width.
juce::MemoryBlock withStoredWidth (const juce::MemoryBlock& state, float width)
{
    // The result stays empty when the state cannot be read or has no reload element, so callers
    // have to check its size.
    auto document = HostStateBlock::read (state.getData(), (int) state.getSize());
    juce::MemoryBlock changed;

    if (document != nullptr)
        if (auto* reload = document->getChildByName (HostStateReload::tag))
        {
            reload->setAttribute ("uiWidth", (double) width);
            reload->setAttribute ("uiHeight", (double) width / 1.36);
            HostStateBlock::write (*document, changed);
        }

    return changed;
}
} // namespace

TEST (Vst3Editor, ShowsItsResizableWindowAtTheStoredSizeAndReopensAtTheLastSize)
{
    Vst3TestHost host (PluginBinaries::vst3Bundle, 44100.0, blockSize);
    ASSERT_NE (host.getInstance(), nullptr) << host.getError();
    ASSERT_TRUE (host.getInstance()->hasEditor());

    juce::Rectangle<int> lastSize;
    {
        // The pointer owns the editor, and the inner scope deletes it before the second request.
        // While an editor exists, JUCE returns that one instead of creating another.
        std::unique_ptr<juce::AudioProcessorEditor> view (host.getInstance()->createEditorIfNeeded());
        ASSERT_NE (view, nullptr);
        view->addToDesktop (0);
        view->setVisible (true);
        runHostLoop();
        EXPECT_EQ (view->getLocalBounds(), juce::Rectangle<int> (1020, 750));

        // The host asks for sizes; the plug-in's constraints decide.
        for (const auto& asked : {juce::Rectangle<int> (3000, 3000), juce::Rectangle<int> (100, 100),
                                  juce::Rectangle<int> (900, 2000), juce::Rectangle<int> (700, 515)})
        {
            // The requests are too large, too small, far off the ratio, and finally almost on it:
            // 700 / 515 is 1.359. The last one should therefore keep its width to within 2 pixels.
            view->setSize (asked.getWidth(), asked.getHeight());
            runHostLoop();
            expectWithinTheLimitsAtTheFixedRatio (view->getLocalBounds());
        }

        // Taken while the editor still exists, as the end of this scope deletes it.
        lastSize = view->getLocalBounds();
        EXPECT_NEAR (lastSize.getWidth(), 700, 2);
    }
    runHostLoop();

    std::unique_ptr<juce::AudioProcessorEditor> reopened (host.getInstance()->createEditorIfNeeded());
    ASSERT_NE (reopened, nullptr);
    reopened->addToDesktop (0);
    reopened->setVisible (true);
    runHostLoop();
    // The width as it was left; the height from it at the window's own ratio.
    EXPECT_EQ (reopened->getWidth(), lastSize.getWidth());
    // The product is cut down to a whole number: 700 * 0.7353 is 514.7 and gives 514, so the
    // height may differ by a pixel from the one before closing.
    EXPECT_EQ (reopened->getHeight(), static_cast<int> (static_cast<float> (lastSize.getWidth()) * 0.7353f));
    reopened.reset();
    runHostLoop();
}

TEST (Vst2Editor, OpensInTheHostsWindowAtTheStoredSizeWithinTheLimits)
{
    struct Case
    {
        float storedWidth; // 0: the state as it comes
        int width, height;
    };

    // A width of 600 gives 600 / 1.36, or 441. A width of 2040 would need a height of 1500, above
    // the limit of 1260, so the expected width falls to 1713 and the height to 1259.
    for (const auto& c : {Case{0.0f, 1020, 750}, Case{600.0f, 600, 441}, Case{2040.0f, 1713, 1259}})
    {
        Vst2TestHost host (PluginBinaries::vst2Library);
        ASSERT_TRUE (host.isOpen()) << host.getError();
        host.prepare (44100.0f, blockSize);

        if (c.storedWidth > 0.0f)
        {
            // The state is replaced before the editor opens, so the first opening already has to
            // show the stored width.
            const auto changed = withStoredWidth (host.getChunk(), c.storedWidth);
            ASSERT_GT (changed.getSize(), 8u);
            host.setChunk (changed);
        }

        const HostWindow window;
        // The second opening uses the same instance and parent window, and must give the same size
        // after a close.
        for (int opening = 0; opening < 2; ++opening)
        {
            ASSERT_TRUE (host.openEditor (window.getWindowHandle())) << c.storedWidth;
            runHostLoop ([&host] { host.idleEditor(); });
            EXPECT_EQ (host.getEditorBounds(), juce::Rectangle<int> (c.width, c.height)) << c.storedWidth;

            host.renderBlock();
            host.closeEditor();
            runHostLoop();
        }
    }
}
