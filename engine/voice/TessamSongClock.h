#pragma once

#include <cmath>
#include <cstdint>

// The song position in quarter notes that every voice of one instance reads: set by the
// processor before each block, counted on by the synthesizer per sample it renders, whether or
// not any voice is rendered. A position within half a sample of where the clock has counted to,
// at the same tempo, is taken as the same one: the clock keeps counting, so that the position at
// every sample is the same whatever the host's block size, and synced modulation that lands
// exactly on a beat does not flip with the rounding of each block's start.
class TessamSongClock
{
public:
    void setPosition (double beats, double beatsPerSampleToUse) noexcept
    {
        if (!std::isfinite (beats) || !std::isfinite (beatsPerSampleToUse))
            return;

        if (beatsPerSampleToUse == beatsPerSample &&
            std::abs (beats - positionAfter (0)) < 0.5 * std::abs (beatsPerSampleToUse))
            return;

        position = beats;
        samplesSincePosition = 0;
        beatsPerSample = beatsPerSampleToUse;
    }

    void advance (int samples) noexcept { samplesSincePosition += samples; }

    // The position the given number of samples after the ones counted so far.
    double positionAfter (int samples) const noexcept
    {
        return position + (double) (samplesSincePosition + samples) * beatsPerSample;
    }

private:
    double position = 0.0;
    int64_t samplesSincePosition = 0;
    double beatsPerSample = 1.0 / 22050.0;
};
