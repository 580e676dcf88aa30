/*
 * Starts overlapping grains at scheduled, optionally randomised intervals and mixes them into the
 * output one block at a time. Setters validate their values and park them in atomics;
 * processGrains latches interval, length and window at the top of a block, and a starting grain
 * copies the rest, so later changes to those reach only later grains. Running grains live in a
 * fixed pool threaded by a doubly linked list. Each block renders those first, frees the ones that
 * ended, then starts new grains and renders them in batches. Position setters scale or clamp
 * against the current source length, so the source has to be set before them.
 */
#include "engine/granular/Harvester.h"

#include "engine/granular/grainWindowFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kv
{
namespace
{
// Relaxed order makes each setting whole on its own but promises nothing between settings: a block
// may see a new tune together with an old level.
constexpr auto relaxed = std::memory_order_relaxed;

// Bounds that keep every sample index of a grain inside 32 bits: lengths and intervals up to
// 2^22 samples, rates up to 2^6 (tune within ±6000 cents plus ±1200 of randomness), starts and
// ranges within ±2^30.
constexpr int maxSpan = 1 << 22;
constexpr float maxTuneCents = 6000.0f;
constexpr float maxTuneRandomCents = 1200.0f;
constexpr double maxRange = 1 << 30;
constexpr int maxSourceLength = 1 << 30;

// Truncates toward zero into [lo, hi]; the caller has ruled out NaN.
int truncateWithin (double x, int lo, int hi)
{
    // Both limits are tested before the cast, because converting a double that does not fit in an
    // int is undefined.
    if (x <= lo)
        return lo;
    if (x >= hi)
        return hi;
    return static_cast<int> (x);
}
} // namespace

Harvester::Harvester (TessamRandomGenerator& randomGenerator)
    : random (randomGenerator)
{
}

void Harvester::reset()
{
    clearGrains();
    source = nullptr;
    sourceLength = 0;
    startPosition.store (0.0, relaxed);
}

float Harvester::setSampleRate (float rate)
{
    if (!(rate > 0.0f) || !std::isfinite (rate))
        return inverseSampleRate;

    // Read before the base class takes the new rate, since the stored range is in samples of the
    // old one. A range of 441 samples at 44.1 per millisecond is 10 ms and becomes 480 at 48 per
    // millisecond.
    const auto oldSamplesPerMs = static_cast<double> (samplesPerMillisecond);
    kvdsp_block::setSampleRate (rate);
    const auto newSamplesPerMs = static_cast<double> (samplesPerMillisecond);

    pendingLength.store (truncateWithin (newSamplesPerMs * grainLengthMs.load (relaxed), 0, maxSpan), relaxed);
    const double range = positionRandomRange.load (relaxed) / oldSamplesPerMs * newSamplesPerMs + 0.5;
    positionRandomRange.store (std::trunc (std::clamp (range, -maxRange, maxRange)), relaxed);
    return inverseSampleRate;
}

void Harvester::setGrainRate (float grainsPerSecond)
{
    if (std::isnan (grainsPerSecond))
        return;
    // No rate, or a negative one, waits as long as an interval can.
    const int interval = grainsPerSecond > 0.0f
                             ? truncateWithin (static_cast<double> (sampleRate / grainsPerSecond), 1, maxSpan)
                             : maxSpan;
    pendingInterval.store (interval, relaxed);
}

void Harvester::setRateRandomPercent (float percent)
{
    setRateRandom (percent * 0.01f);
}

void Harvester::setRateRandom (float fraction)
{
    if (!std::isnan (fraction))
        intervalRandomness.store (std::clamp (fraction, 0.0f, 1.0f), relaxed);
}

void Harvester::setGrainLengthMs (int milliseconds)
{
    // The milliseconds are kept beside the sample count so that setSampleRate can work the length
    // out again.
    grainLengthMs.store (milliseconds, relaxed);
    pendingLength.store (truncateWithin (static_cast<double> (samplesPerMillisecond) * milliseconds, 0, maxSpan),
                         relaxed);
}

void Harvester::setLengthRandomPercent (float percent)
{
    setLengthRandom (percent * 0.01f);
}

void Harvester::setLengthRandom (float fraction)
{
    if (!std::isnan (fraction))
        lengthRandomness.store (std::clamp (fraction, 0.0f, 1.0f), relaxed);
}

void Harvester::setWindowShape (int index)
{
    pendingWindow.store (std::clamp (index, 0, numGrainWindows - 1), relaxed);
}

void Harvester::setDirectionMode (int mode)
{
    directionMode.store (mode, relaxed);
}

void Harvester::setOscillatorFeed (float amount)
{
    if (std::isfinite (amount))
        oscillatorFeed.store (amount, relaxed);
}

void Harvester::setNoiseFeed (float amount)
{
    if (std::isfinite (amount))
        noiseFeed.store (amount, relaxed);
}

void Harvester::setTuneCents (float cents)
{
    if (!std::isnan (cents))
        tune.store (std::clamp (cents, -maxTuneCents, maxTuneCents), relaxed);
}

void Harvester::setTuneRandomCents (float cents)
{
    if (!std::isnan (cents))
        tuneRandomness.store (std::clamp (cents, -maxTuneRandomCents, maxTuneRandomCents), relaxed);
}

void Harvester::setSource (const float* samples, int length)
{
    source = samples;
    sourceLength = samples != nullptr ? std::clamp (length, 0, maxSourceLength) : 0;
}

void Harvester::setPositionSamples (int samples)
{
    // Positions past the end land on the last sample, while negative ones are kept and let a grain
    // begin in the silence before the source.
    if (sourceLength == 0)
        startPosition.store (0.0, relaxed);
    else
        startPosition.store (std::max (samples < sourceLength ? samples : sourceLength - 1, -maxSourceLength), relaxed);
}

void Harvester::setPosition (float fraction)
{
    if (!std::isnan (fraction))
        setPositionSamples (truncateWithin (static_cast<double> (static_cast<float> (sourceLength) * fraction),
                                            -maxSourceLength, maxSourceLength));
}

void Harvester::setPositionRandomSamples (double samples)
{
    if (!std::isnan (samples))
        positionRandomRange.store (std::clamp (samples, -maxRange, maxRange), relaxed);
}

void Harvester::setPositionRandom (float fraction)
{
    if (!std::isnan (fraction))
        setPositionRandomSamples (static_cast<double> (std::trunc (static_cast<float> (sourceLength) * fraction)));
}

void Harvester::setPositionRandomMs (double milliseconds)
{
    // A NaN passes through the arithmetic and is turned away by setPositionRandomSamples.
    setPositionRandomSamples (std::trunc (milliseconds * static_cast<double> (samplesPerMillisecond) + 0.5));
}

int Harvester::getPositionSamples() const
{
    return static_cast<int> (startPosition.load (relaxed) + 0.5);
}

void Harvester::setPlayDirectionValue (double value)
{
    playDirection.store (value, relaxed);
}

void Harvester::setLevel (float newLevel)
{
    if (std::isfinite (newLevel))
        level.store (newLevel, relaxed);
}

void Harvester::setLevelRandom (float amount)
{
    if (std::isfinite (amount))
        levelRandomness.store (amount, relaxed);
}

Harvester::Settings Harvester::getSettings() const
{
    // The values follow the member order of Settings. Each is loaded separately, so a concurrent
    // setter can leave old and new values mixed, and the first three are the pending ones, which
    // may not be in use yet.
    return {pendingInterval.load (relaxed),
            pendingLength.load (relaxed),
            pendingWindow.load (relaxed),
            directionMode.load (relaxed),
            intervalRandomness.load (relaxed),
            lengthRandomness.load (relaxed),
            tune.load (relaxed),
            tuneRandomness.load (relaxed),
            level.load (relaxed),
            levelRandomness.load (relaxed),
            oscillatorFeed.load (relaxed),
            noiseFeed.load (relaxed),
            startPosition.load (relaxed),
            positionRandomRange.load (relaxed)};
}

bool Harvester::readsOscillatorCycle() const noexcept
{
    if (oscillatorFeed.load (relaxed) != 0.0f)
        return true;
    // A grain keeps the feed amount it started with, so the cycle may still be needed after the
    // setting has gone back to zero.
    for (int slot = head; slot >= 0; slot = pool[slot].next)
        if (pool[slot].grain.oscillatorFeed != 0.0f)
            return true;
    return false;
}

bool Harvester::readsNoiseCycle() const noexcept
{
    if (noiseFeed.load (relaxed) != 0.0f)
        return true;
    for (int slot = head; slot >= 0; slot = pool[slot].next)
        if (pool[slot].grain.noiseFeed != 0.0f)
            return true;
    return false;
}

void Harvester::applyPendingSettings()
{
    // Latched once so that the whole block uses one set of values. The window applies to grains
    // already running as well, because a render call takes a single window for all of them.
    grainLength = pendingLength.load (relaxed);
    startInterval = pendingInterval.load (relaxed);
    windowInUse = pendingWindow.load (relaxed);
}

void Harvester::processGrains (float* out, const float* oscillatorCycle, const float* noiseCycle, int period)
{
    applyPendingSettings();
    // Leaving here freezes the running grains and the schedule; both resume once a source is set.
    if (source == nullptr || sourceLength == 0)
        return;

    const GrainBlockInputs inputs{source, sourceLength, oscillatorCycle, noiseCycle, std::max (period, 1), windowInUse};

    int numRunning = 0;
    for (int slot = head; slot >= 0; slot = pool[slot].next)
    {
        // Slots are noted before rendering because releasing a grain clears its links, which would
        // break a walk of the list still in progress.
        runningSlots[numRunning] = slot;
        running[numRunning++] = &pool[slot].grain;
    }
    GrainRenderer::render (inputs, running.data(), numRunning, out);

    for (int i = 0; i < numRunning; ++i)
        if (running[i]->counter >= running[i]->length)
            releaseGrain (runningSlots[i]);

    const float randomness = intervalRandomness.load (relaxed);
    numNewGrains = 0;
    // scheduleCounter is the offset of the next start from the beginning of this block. With
    // blocks of 50 and a steady interval of 120, a start at 0 leaves 70, then 20, so the third
    // block starts a grain at offset 20, which is sample 120.
    while (scheduleCounter < blockSize)
    {
        const int slot = startGrain();
        if (slot >= 0)
        {
            Grain& grain = pool[slot].grain;
            placeGrain (grain, scheduleCounter);

            // The grain is rendered with the others started in this block; one that ends within it
            // frees its slot now, as a grain rendered on the spot would.
            NewGrain& added = newGrains[numNewGrains++];
            added.grain = grain;
            added.slot = slot;
            // A grain of length 10 at offset 40 ends exactly with a block of 50 and counts as
            // finished. Slot -1 stops renderNewGrains from copying it back over a grain that may
            // have taken the slot since.
            if (grain.length <= blockSize - scheduleCounter)
            {
                releaseGrain (slot);
                added.slot = -1;
            }
            if (numNewGrains == newGrainCapacity)
                renderNewGrains (inputs, out);
        }

        // The step is taken even when the pool was full, so a skipped grain does not delay the
        // ones after it. A step of 0 puts the next grain on the same sample.
        const float step = std::trunc ((random.nextBipolar() * randomness + 1.0f) * static_cast<float> (startInterval));
        scheduleCounter += std::max (0, static_cast<int> (step));
    }
    renderNewGrains (inputs, out);
    scheduleCounter -= blockSize;
}

void Harvester::placeGrain (Grain& grain, int offset)
{
    grain.startOffset = offset;
    // The sum is kept in 64 bits because position and random offset can each approach 2^30. Length
    // and rate must already be set, so startGrain has to run first.
    int64_t start = static_cast<int64_t> (startPosition.load (relaxed) + 0.5);
    // A reversed grain starts later by the distance it travels, so that it ends near the chosen
    // position. With rate -0.5, length 100 and position 1000, it starts at 1049 and its last
    // sample reads at 1000.
    if (grain.rate < 0.0f)
        start -= static_cast<int64_t> (static_cast<float> (grain.length) * grain.rate + 0.5f);
    start += static_cast<int64_t> (static_cast<double> (random.nextBipolar()) * positionRandomRange.load (relaxed));

    // Pulls the start back so that length samples fit before the end: source 1000, length 200 and
    // start 900 give 800. A grain longer than the source gets a negative start.
    const int64_t excess = start + grain.length - sourceLength;
    if (excess > 0)
        start -= excess;
    // A grain that starts further before the source than it can read stays silent either way.
    grain.start = static_cast<int> (std::max<int64_t> (start, -maxSourceLength));
}

void Harvester::renderNewGrains (const GrainBlockInputs& inputs, float* out)
{
    std::array<Grain*, newGrainCapacity> grains;
    for (int i = 0; i < numNewGrains; ++i)
        grains[i] = &newGrains[i].grain;
    GrainRenderer::render (inputs, grains.data(), numNewGrains, out);

    for (int i = 0; i < numNewGrains; ++i)
    {
        // Only the grain is copied back, with its advanced counter and feed phase. The slot's
        // links stay untouched, as later starts and releases may have changed them.
        const NewGrain& added = newGrains[i];
        if (added.slot >= 0)
            pool[added.slot].grain = added.grain;
    }
    numNewGrains = 0;
}

void Harvester::clearGrains()
{
    // Each release moves head to the next slot, so the loop drains the list. The zeroed counter
    // makes the next processed block start a grain at its first sample.
    while (head >= 0)
        releaseGrain (head);
    scheduleCounter = 0;
    head = -1;
}

int Harvester::startGrain()
{
    // Besides capping the grains, this guarantees that the search below finds a free slot and
    // ends. No random number has been drawn yet.
    if (activeCount >= maxGrains)
        return -1;

    // The search begins just above the newest grain and wraps around the pool; an empty list, with
    // head at -1, begins at slot 0.
    int slot = head + 1;
    while (pool[slot % maxGrains].inUse)
        ++slot;
    slot %= maxGrains;

    Slot& s = pool[slot];
    s.inUse = true;
    s.previous = -1;
    s.next = head;
    if (head >= 0)
        pool[head].previous = slot;
    head = slot;

    Grain& grain = s.grain;
    const float samplesPerMs = samplesPerMillisecond;
    int length =
        static_cast<int> (nextRandomFactor (lengthRandomness.load (relaxed)) * static_cast<float> (grainLength));
    // No grain is shorter than one millisecond: at 48 samples per millisecond, a drawn length of
    // 20 becomes 48. The floor of 1 below keeps the inverse length finite at very low sample
    // rates.
    if (samplesPerMs > static_cast<float> (length))
        length = static_cast<int> (samplesPerMs);
    grain.length = std::max (length, 1);
    grain.inverseLength = 1.0f / static_cast<float> (grain.length);

    // The generator is held by reference and the draws follow a fixed order: length, tuning,
    // direction in mode 4, level, then position and step. Reordering them changes the output for a
    // given generator state.
    const float cents = random.nextBipolar() * tuneRandomness.load (relaxed) + tune.load (relaxed);
    grain.rate = std::exp2 (cents / 1200.0f);

    // Mode 1 always reverses, 2 follows the sign of the play direction, 3 opposes it and 4 draws
    // at random. A play direction of zero plays forward in modes 2 and 3.
    switch (directionMode.load (relaxed))
    {
        case 1:
            grain.rate = -grain.rate;
            break;
        case 2:
            if (playDirection.load (relaxed) < 0.0)
                grain.rate = -grain.rate;
            break;
        case 3:
            if (playDirection.load (relaxed) > 0.0)
                grain.rate = -grain.rate;
            break;
        case 4:
            if (random.nextBipolar() > 0.0f)
                grain.rate = -grain.rate;
            break;
        default:
            break;
    }

    grain.level = random.nextBipolar() * levelRandomness.load (relaxed) + level.load (relaxed);
    grain.oscillatorFeed = oscillatorFeed.load (relaxed);
    grain.noiseFeed = noiseFeed.load (relaxed);
    grain.counter = 0;
    grain.feedPhase = 0.0f;
    grain.startOffset = 0;
    ++activeCount;
    return slot;
}

void Harvester::releaseGrain (int slot)
{
    Slot& s = pool[slot];
    // A second release of the same slot does nothing, which keeps activeCount equal to the number
    // of slots in use.
    if (!s.inUse)
        return;

    if (s.previous >= 0)
        pool[s.previous].next = s.next;
    if (s.next >= 0)
        pool[s.next].previous = s.previous;
    if (head == slot)
        head = s.next;

    s.previous = -1;
    s.next = -1;
    s.inUse = false;
    s.grain.counter = 0;
    --activeCount;
}

} // namespace kv
