/*
 * Holds each chooser's answer back in the test's log until the test gives it.
 */
#include "tests/support/ScriptedFileChooser.h"

bool ScriptedFileChooser::Log::answer (const juce::File& chosen)
{
    if (pendingAnswer == nullptr)
        return false;

    auto answerNow = std::move (pendingAnswer);
    // Emptied before the call, so an answer that opens another chooser keeps the new one pending.
    pendingAnswer = nullptr;
    answerNow (chosen);
    return true;
}

void ScriptedFileChooser::chooseFileToOpen (const Request& request, juce::Component&, Answer answer)
{
    log.requests.push_back (request);
    log.pendingAnswer = std::move (answer);
}
