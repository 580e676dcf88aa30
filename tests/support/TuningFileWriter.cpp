/*
 * Collects lines in memory through chained calls and puts them on disk only in write(), while
 * writeBytes() bypasses them. Both replace the whole content of the same temporary file.
 */
#include "tests/support/TuningFileWriter.h"

TuningFileWriter::TuningFileWriter()
    : temporary (".tun")
{
}

TuningFileWriter& TuningFileWriter::line (const juce::String& newLine)
{
    lines.add (newLine);
    return *this;
}

TuningFileWriter& TuningFileWriter::section (const juce::String& name)
{
    return line ("[" + name + "]");
}

TuningFileWriter& TuningFileWriter::note (int note, double cents)
{
    return line ("note " + juce::String (note) + "=" + juce::String (cents, 6));
}

TuningFileWriter& TuningFileWriter::notes (int first, int last, double centsPerNote)
{
    // Both ends are included: notes (0, 2, 100.0) gives 0, 100 and 200 cents.
    for (int n = first; n <= last; ++n)
        note (n, n * centsPerNote);
    return *this;
}

const juce::File& TuningFileWriter::write()
{
    const auto& file = temporary.getFile();
    // The null line ending makes JUCE write the text unchanged.
    file.replaceWithText (lines.joinIntoString ("\r\n") + "\r\n", false, false, nullptr);
    return file;
}

const juce::File& TuningFileWriter::writeBytes (const void* data, size_t size)
{
    const auto& file = temporary.getFile();
    file.replaceWithData (data, size);
    return file;
}
