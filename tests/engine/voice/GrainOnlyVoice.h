#pragma once

#include "support/VoiceFixture.h"

#include "engine/voice/TessamModulation.h"

#include <cmath>

// A voice whose output is one grain stream of a known sample: no oscillator or noise in the
// direct path, a rectangular grain window, the granulator at +6 dB, width 1 (channels kept),
// filters off and FEG 1 held at 1 from the first tick. Until the second grain starts (4410
// samples at 44100 Hz) a note at rate 1 outputs 0.25 x granulatorGain x sample[n].
namespace GrainOnlyVoice
{
inline const float granulatorGain = std::pow (10.0f, 6.0f / 20.0f);
constexpr int singleGrainSamples = 4410;

inline VoiceFixture::Parameters parameters()
{
    return {{5, 0.0f}, {17, 1.0f}, {19, 0.0f}, {59, 1.0f}};
}

// 0.5 rising to 1 over one second, so every position of the source is recognisable.
inline float ramp (int, int index)
{
    return 0.5f + (float) index / 88200.0f;
}

inline float expectedOutput (float sampleValue)
{
    return 0.25f * granulatorGain * sampleValue;
}

} // namespace GrainOnlyVoice

// The grain-only voice with a mono ramp sample loaded.
class GrainOnlyFixture : public VoiceFixture
{
public:
    explicit GrainOnlyFixture (double sampleRate = 44100.0)
        : VoiceFixture (sampleRate, GrainOnlyVoice::parameters())
    {
        loadSample (1, 44100, GrainOnlyVoice::ramp);
        holdEnvelope (0, 1.0f);
    }
};
