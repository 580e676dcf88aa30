#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Opening a FIFO for reading waits for a writer, possibly for ever: tests make FIFOs where the
// code expects files and check that it never waits on one.

// A FIFO at file, its folder created as needed.
juce::File makeFifo (const juce::File& file);

// Runs job on a thread of its own. When it has not finished within a few seconds it counts as
// blocked, and a writer comes and goes on the FIFO until the reader it waits for returns.
bool finishesWithoutWaitingOn (const juce::File& fifo, std::function<void()> job);
