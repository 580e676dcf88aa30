#pragma once

#include "engine/modulation/SignalMatrix.h"

#include <array>
#include <atomic>

// The voice's matrix. It remembers the user's amounts for the four pitch-bend routes
// (BEND to oscillator tune, grain tune and both filter cutoffs) and can replace them by one
// global amount, the pitch-bend override. It also keeps track of which envelopes feed the
// output level, derived under the matrix lock whenever the connection list changes shape.
class TessamModRouter : public kv::SignalMatrix
{
public:
    TessamModRouter() = default;

    void setConnection (int source, int destination, float gain) override;

    // The user's amount for a pitch-bend route, also while the override replaces it.
    float getConnectionAmount (int source, int destination) override;

    void restoreFromXml (const juce::XmlElement& element) override;

    // Also forgets the user's pitch-bend amounts, so that a later override cannot bring
    // back routes of the previous preset.
    void deleteAllConnections() override;

    void setPitchBendOverrideActive (bool shouldBeActive);
    void setPitchBendOverrideRange (int semitones);
    void applyPitchBendOverride();

    bool isPitchBendOverrideActive() const noexcept { return overrideActive.load (std::memory_order_relaxed); }
    float getPitchBendOverrideAmount() const noexcept { return overrideAmount.load (std::memory_order_relaxed); }

    // True when a connection from envelope 0..3 ("FEG 1".."FEG 4") to "OUTPUT LEVEL" exists.
    bool envelopeDrivesOutputLevel (int envelope) const noexcept;

protected:
    void connectionsChanged() override;

private:
    static constexpr int numBendRoutes = 4;

    // The slot of a pitch-bend route in userBendAmounts, or -1 for any other pair.
    static int bendRouteSlot (int source, int destination) noexcept;
    void clearUserBendAmounts() noexcept;

    std::atomic<bool> overrideActive{false};
    std::atomic<float> overrideAmount{0.2f}; // 24 semitones
    std::array<std::atomic<float>, numBendRoutes> userBendAmounts{};
    std::atomic<unsigned> outputLevelEnvelopes{0};
};
