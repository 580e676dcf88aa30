/*
 * Asks for confirmation to replace a file and checks the result through real interface events. The
 * fixture supplies an asking component that carries its own look. Each test finds the question's
 * window by scanning the desktop. One test clicks a button and pumps messages until the callback
 * has run; the other destroys the question unanswered and pumps to show that no callback arrives.
 */
#include "editor/browser/ReplaceFileQuestion.h"
#include "editor/look/CustomLookAndFeel.h"
#include "tests/editor/browser/BrowserTestBench.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseGestures.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
// Returns the first alert window on the desktop, or null when there is none, which is how the
// tests recognise a closed question.
juce::AlertWindow* openAlertWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)))
            return window;
    return nullptr;
}

// Looks through direct children only and needs the exact caption, otherwise returns null.
juce::TextButton* buttonOf (juce::AlertWindow& window, const juce::String& caption)
{
    for (auto* child : window.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child);
            button != nullptr && button->getButtonText() == caption)
            return button;
    return nullptr;
}

class ReplaceFileQuestionTest : public ::testing::Test
{
protected:
    ReplaceFileQuestionTest()
    {
        asker.setLookAndFeel (&lookAndFeel);
        asker.setSize (400, 300);
    }

    ~ReplaceFileQuestionTest() override { asker.setLookAndFeel (nullptr); }

    const juce::File existing{"/tmp/Folder/Warm Pad v1.kvpreset"};
    CustomLookAndFeel lookAndFeel;
    juce::Component asker;
};
} // namespace

TEST_F (ReplaceFileQuestionTest, AsksInAWindowOfItsOwnInTheAskersLook)
{
    for (const bool replace : {true, false})
    {
        ReplaceFileQuestion question;
        // Empty means no answer yet, which a plain bool could not tell from a refusal.
        std::optional<bool> answer;
        question.ask (existing, asker, [&] (bool agreed) { answer = agreed; });

        auto* window = openAlertWindow();
        ASSERT_NE (window, nullptr);
        EXPECT_TRUE (window->isOnDesktop());
        EXPECT_TRUE (window->isCurrentlyModal());
        EXPECT_EQ (&window->getLookAndFeel(), &lookAndFeel);

        auto* button = buttonOf (*window, replace ? "Replace" : "Cancel");
        ASSERT_NE (button, nullptr);
        MouseGestures (*button).click (button->getLocalBounds().getCentre().toFloat());

        // The pump lets pending messages deliver the answer. It must be asserted, because reading
        // an empty optional below would be undefined.
        ASSERT_TRUE (pumpUntil ([&] { return answer.has_value(); }, 2000)) << replace;
        EXPECT_EQ (*answer, replace);
        EXPECT_EQ (openAlertWindow(), nullptr);
    }
}

TEST_F (ReplaceFileQuestionTest, AQuestionClosedUnansweredAnswersNothing)
{
    // Declared outside the block, so the callbacks' reference stays valid after the question is
    // gone.
    int answers = 0;
    {
        ReplaceFileQuestion question;
        question.ask (existing, asker, [&] (bool) { ++answers; });
        question.ask (existing, asker, [&] (bool) { ++answers; }); // replaces the first
        ASSERT_NE (openAlertWindow(), nullptr);
    }

    EXPECT_EQ (openAlertWindow(), nullptr);
    // The condition never holds, so the pump runs its full time and a late callback would still be
    // counted.
    pumpUntil ([] { return false; }, 200);
    EXPECT_EQ (answers, 0);
}
