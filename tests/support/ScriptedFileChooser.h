#pragma once

#include "editor/base/TessamFileChooser.h"

#include <vector>

// Stands in for the platform's file dialog: records each request and keeps its answer, for the
// test to give as the user would.
class ScriptedFileChooser : public TessamFileChooser
{
public:
    struct Log
    {
        std::vector<Request> requests;
        Answer pendingAnswer;

        // The user picks a file (or cancels with juce::File()); false when no chooser is open.
        bool answer (const juce::File& chosen);
    };

    explicit ScriptedFileChooser (Log& logToWrite)
        : log (logToWrite)
    {
    }

    void chooseFileToOpen (const Request& request, juce::Component& opener, Answer answer) override;

private:
    Log& log;
};
