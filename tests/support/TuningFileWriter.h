#pragma once

#include <juce_core/juce_core.h>

// Builds the text of an AnaMark tuning file line by line and writes it to a temporary .tun
// file, which is deleted with the writer.
class TuningFileWriter
{
public:
    TuningFileWriter();

    TuningFileWriter& line (const juce::String& text);
    TuningFileWriter& section (const juce::String& name);               // "[name]"
    TuningFileWriter& note (int note, double cents);                    // "note N=cents"
    TuningFileWriter& notes (int first, int last, double centsPerNote); // equal steps from 0 cents

    // Writes the lines (each ended by CR LF, as the format's own files are) and returns the file.
    const juce::File& write();

    // Writes raw bytes in place of the lines.
    const juce::File& writeBytes (const void* data, size_t size);

    const juce::File& getFile() const { return temporary.getFile(); }

private:
    juce::TemporaryFile temporary;
    juce::StringArray lines;
};
