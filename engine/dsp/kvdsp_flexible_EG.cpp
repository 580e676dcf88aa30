/*
 * Plays a breakpoint envelope one segment at a time, and lets its points be edited, retimed and
 * stored as XML while it runs. noteOn aims the state machine at point 1; processTick then renders
 * one level per call. When a segment is done, segmentFinished hands over to the advance method of
 * the current mode, which loads the next segment through startForward or startBackward. Edits and
 * ticks share the point list under the busy flag, and requested mode and sync changes are taken
 * over while that flag is held. noteOff changes just the state, which the next advance reads to
 * find its way out of the loop.
 */
#include "engine/dsp/kvdsp_flexible_EG.h"

#include <cmath>
#include <numeric>
#include <thread>

namespace
{
const juce::String versionText{"1.1.10"};
const juce::Identifier versionAttribute{"Version"};
const juce::Identifier loopStartAttribute{"LoopStart"};
const juce::Identifier loopEndAttribute{"LoopEnd"};
const juce::String breakpointTag{"Breakpoint"};
const juce::Identifier levelAttribute{"Level"};
const juce::Identifier timeAttribute{"Time"};
const juce::Identifier curveAttribute{"Curve"};

// Bounds every tick count, so that no modulation or rate can overflow an int.
constexpr double maxSegmentTicks = 1 << 30;

// Rises to 1, falls to 0.5, stays there for one segment, then falls to 0. With the loop markers on
// the two equal points 2 and 3, Loop mode sustains 0.5 until release. The length of 1 is a
// placeholder that insertPoint replaces.
constexpr Breakpoint defaultShape[] = {
    {0.0f, 0.0f, 1, 0.0f}, {1.0f, 0.1f, 1, -0.25f}, {0.5f, 0.2f, 1, 0.0f},
    {0.5f, 0.2f, 1, 0.0f}, {0.0f, 0.2f, 1, -0.25f},
};

int toTicks (double ticks)
{
    // Written as a negated test so that NaN also ends up as 1. A result of at least 1 lets callers
    // divide by it.
    if (!(ticks >= 1.0))
        return 1;
    return (int) std::min (ticks, maxSegmentTicks);
}

// Nearest whole number of 32nd notes, ties to even; times are kept in 0..1.
int thirtySecondsFor (float time)
{
    return (int) std::nearbyint (time * 32.0f);
}

float clampedTime (float time)
{
    return juce::jlimit (0.0f, 1.0f, time);
}
} // namespace

float applyEnvelopeCurve (float x, float c)
{
    // c = 0 gives e = 1 and the second form reduces to x. With c = -0.25, e is 3.5 and x = 0.5
    // becomes 1 - 0.5^3.5, about 0.91. x must lie in 0..1, since a negative base with a fractional
    // exponent yields NaN.
    const float e = std::abs (10.0f * c) + 1.0f;
    const float shaped = c > 0.0f ? std::pow (x, e) : 1.0f - std::pow (1.0f - x, e);
    // Powers of small phases reach the subnormal range; nothing audible lives there.
    return std::abs (shaped) < 1.0e-20f ? 0.0f : shaped;
}

// The guard is not reentrant: a second ScopedEdit on a thread that already holds one would spin
// forever. Code running under the guard therefore uses insertPoint and updateSegmentLength, not
// the public editing methods.
kvdsp_flexible_EG::ScopedEdit::ScopedEdit (kvdsp_flexible_EG& owner)
    : envelope (owner)
{
    for (int spins = 0; !envelope.tryAcquireGuard(); ++spins)
        if (spins > 64)
            std::this_thread::yield();

    // Done before the edit itself, so that lengths and timing are worked out with the current mode
    // and sync.
    envelope.applySettingChanges();
}

kvdsp_flexible_EG::ScopedEdit::~ScopedEdit()
{
    envelope.releaseGuard();
}

kvdsp_flexible_EG::kvdsp_flexible_EG()
{
    setDefaultShape();
}

bool kvdsp_flexible_EG::tryAcquireGuard() noexcept
{
    // exchange returns the previous value, so a false there means this caller took the flag. The
    // acquire pairs with the release store in releaseGuard and makes the last holder's writes to
    // the points visible.
    return !busy.exchange (true, std::memory_order_acquire);
}

void kvdsp_flexible_EG::releaseGuard() noexcept
{
    busy.store (false, std::memory_order_release);
}

// Called under the guard: takes over mode and sync changes made since the last guarded step.
void kvdsp_flexible_EG::applySettingChanges()
{
    const int newMode = modeSetting.load (std::memory_order_relaxed);
    if (newMode != mode)
    {
        // Loop mode has no backward leg, so a Ping-Pong run caught on its way back turns forward
        // at once. A released backward run is left alone and turns in startForward.
        mode = newMode;
        if (mode == loop && state.load (std::memory_order_relaxed) == runningBackward)
            state.store (loopingForward, std::memory_order_relaxed);
    }

    const bool newSync = syncSetting.load (std::memory_order_relaxed);
    if (newSync != synced)
    {
        // Must be set before the call below, because setSegmentTiming chooses between 32nds and
        // ticks by this field.
        synced = newSync;
        if (!isIdle())
            updateSegmentLength (segmentTimeIndex());
    }
}

float kvdsp_flexible_EG::setSampleRate (float controlRate)
{
    const ScopedEdit edit (*this);
    // The base class updates samplesPerMillisecond, from which the loop below derives each tick
    // length, so it has to run first.
    const float inverse = kvdsp_block::setSampleRate (controlRate);
    for (int i = 0; i < numPoints; ++i)
        updateSegmentLength (i);
    return inverse;
}

//==============================================================================
// Editing

void kvdsp_flexible_EG::insertPoint (int position, const Breakpoint& point)
{
    // Callers hold the guard and have checked that there is room and that position is in
    // 0..numPoints. The tail moves up by one, copied from the back because source and destination
    // overlap.
    std::copy_backward (points.begin() + position, points.begin() + numPoints, points.begin() + numPoints + 1);
    points[(size_t) position] = point;
    ++numPoints;
    // Comes after the count is raised, since updateSegmentLength ignores an index outside the
    // list.
    updateSegmentLength (position);
}

// Appends a point and returns its index, or -1 when a value is not finite or the list is full.
int kvdsp_flexible_EG::addBreakpoint (float newLevel, float time, float curve)
{
    if (!std::isfinite (newLevel) || !std::isfinite (time) || !std::isfinite (curve))
        return -1;

    const ScopedEdit edit (*this);
    if (numPoints >= maxBreakpoints)
        return -1;

    insertPoint (numPoints, {newLevel, clampedTime (time), 1, curve});
    return numPoints - 1;
}

void kvdsp_flexible_EG::insertBreakpoint (int afterIndex, float newLevel, float time)
{
    if (!std::isfinite (newLevel) || !std::isfinite (time))
        return;

    const ScopedEdit edit (*this);
    if (numPoints >= maxBreakpoints)
        return;

    // An afterIndex of -1 inserts at the front; one whose successor lies outside 0..numPoints
    // appends instead.
    const int position = afterIndex + 1;
    insertPoint (juce::isPositiveAndNotGreaterThan (position, numPoints) ? position : numPoints,
                 {newLevel, clampedTime (time), 1, 0.0f});
}

void kvdsp_flexible_EG::removeBreakpoint (int index)
{
    const ScopedEdit edit (*this);
    if (!contains (index))
        return;

    std::copy (points.begin() + index + 1, points.begin() + numPoints, points.begin() + index);
    --numPoints;

    // A playing envelope must not keep an index past the end: it goes idle when the last point is
    // gone, and otherwise heads for the new last point. The loop markers stay as they are, and
    // clampedLoopIndex limits them when they are used.
    if (numPoints == 0)
        becomeIdle();
    else if (currentIndex.load (std::memory_order_relaxed) >= numPoints)
        currentIndex.store (numPoints - 1, std::memory_order_relaxed);
}

void kvdsp_flexible_EG::clearBreakpoints()
{
    const ScopedEdit edit (*this);
    // The state is left as it is; the next processTick sees the empty list, goes idle and holds
    // the level.
    numPoints = 0;
}

void kvdsp_flexible_EG::setDefaultShape()
{
    const ScopedEdit edit (*this);
    state.store (idle, std::memory_order_relaxed);
    currentIndex.store (0, std::memory_order_relaxed);
    level.store (0.0f, std::memory_order_relaxed);
    segmentStartLevel = 0.0f;
    timeScale.store (1.0f, std::memory_order_relaxed);

    numPoints = 0;
    for (const auto& point : defaultShape)
        insertPoint (numPoints, point);

    loopStart = 2;
    loopEnd = 3;
}

void kvdsp_flexible_EG::setBreakpointLevel (int index, float newLevel)
{
    if (!std::isfinite (newLevel))
        return;

    const ScopedEdit edit (*this);
    // The running segment keeps the delta taken at its start. A new level for its target comes in
    // when segmentFinished reads it as the start of the next segment.
    if (contains (index))
        points[(size_t) index].level = newLevel;
}

void kvdsp_flexible_EG::setBreakpointTime (int index, float time)
{
    if (!std::isfinite (time))
        return;

    const ScopedEdit edit (*this);
    // Point 0 keeps its time, since noteOn starts at its level and heads straight for point 1.
    if (index < 1 || !contains (index))
        return;

    points[(size_t) index].time = clampedTime (time);
    updateSegmentLength (index);
}

void kvdsp_flexible_EG::setBreakpointCurve (int index, float curve)
{
    if (!std::isfinite (curve))
        return;

    const ScopedEdit edit (*this);
    // A segment already running keeps its own copy of the curve; the new one applies the next time
    // this point's segment is started.
    if (contains (index))
        points[(size_t) index].curve = curve;
}

void kvdsp_flexible_EG::setMode (int newMode)
{
    modeSetting.store (newMode, std::memory_order_relaxed);
}

void kvdsp_flexible_EG::setLoopStart (int index)
{
    const ScopedEdit edit (*this);
    loopStart = index;
}

void kvdsp_flexible_EG::setLoopEnd (int index)
{
    const ScopedEdit edit (*this);
    loopEnd = index;
}

void kvdsp_flexible_EG::setSync (bool shouldSync)
{
    syncSetting.store (shouldSync, std::memory_order_relaxed);
}

//==============================================================================
// Reading

int kvdsp_flexible_EG::getNumBreakpoints() const
{
    return numPoints;
}

float kvdsp_flexible_EG::getBreakpointLevel (int index) const
{
    return contains (index) ? points[(size_t) index].level : 0.0f;
}

float kvdsp_flexible_EG::getBreakpointTime (int index) const
{
    return contains (index) ? points[(size_t) index].time : 0.0f;
}

float kvdsp_flexible_EG::getBreakpointCurve (int index) const
{
    return contains (index) ? points[(size_t) index].curve : 0.0f;
}

int kvdsp_flexible_EG::getMode() const
{
    return modeSetting.load (std::memory_order_relaxed);
}

int kvdsp_flexible_EG::getLoopStart() const
{
    return loopStart;
}

int kvdsp_flexible_EG::getLoopEnd() const
{
    return loopEnd;
}

bool kvdsp_flexible_EG::isSynced() const
{
    return syncSetting.load (std::memory_order_relaxed);
}

juce::String kvdsp_flexible_EG::getBreakpointTimeText (int index) const
{
    const float time = getBreakpointTime (index);

    if (isSynced())
    {
        if (time == 0.0f)
            return "0";

        // Reduces the fraction by the common divisor: time 0.75 is 24 thirty-seconds, the divisor
        // is 8 and the text reads 3/4.
        const int n = thirtySecondsFor (time);
        const int g = std::gcd (n, 32);
        return juce::String (n / g) + "/" + juce::String (32 / g);
    }

    // The limits sit half a unit below the round figure, so that rounding cannot show 1000 ms or
    // 10.00 s. Time 0.2 reads 83 ms, 0.5 reads 1.26 s and 1.0 reads 10.0 s.
    const float ms = timeToMs (time);
    if (ms <= 999.5f)
        return juce::String ((int) std::nearbyint (ms)) + " ms";
    if (ms <= 9999.5f)
        return juce::String (ms * 0.001f, 2) + " s";
    if (ms <= 99999.5f)
        return juce::String (ms * 0.001f, 1) + " s";
    return {};
}

float kvdsp_flexible_EG::getLevel() const
{
    return level.load (std::memory_order_relaxed);
}

bool kvdsp_flexible_EG::isActive() const
{
    return state.load (std::memory_order_relaxed) != idle;
}

bool kvdsp_flexible_EG::isIdle() const
{
    return state.load (std::memory_order_relaxed) == idle;
}

bool kvdsp_flexible_EG::getPlayPosition (int& index, float& segmentPhase) const
{
    const int s = state.load (std::memory_order_relaxed);
    // Read once, so that the empty test and the clamp below work with the same count.
    const int count = numPoints;
    if (s == idle || count == 0)
        return false;

    // A backward run from point 3 to point 2 has currentIndex 2. It is reported as segment 3 with
    // the phase mirrored, so 0.25 of the way back reads as 0.75.
    const bool backward = s == runningBackward || s == releasedBackward;
    const int i = currentIndex.load (std::memory_order_relaxed) + (backward ? 1 : 0);
    const auto p = (float) phase.load (std::memory_order_relaxed);

    index = juce::jlimit (0, count - 1, i);
    segmentPhase = backward ? 1.0f - p : p;
    return true;
}

//==============================================================================
// Timing

float kvdsp_flexible_EG::timeToMs (float time) const
{
    // Snaps the time to thousandths before the cubic mapping, which gives short times finer steps:
    // 0.1 is about 10.7 ms, 0.5 about 1260 ms and 1.0 about 10 s.
    const float u = std::trunc (time * 1000.0f + 0.5f) * 0.001f;
    return 9917.41f * u * u * u + 82.5875f * u * u;
}

int kvdsp_flexible_EG::ticksForTime (float time) const
{
    // At 44.1 samples per millisecond, time 0.2 is about 82.64 ms and becomes 3644 ticks.
    return toTicks (std::trunc ((double) timeToMs (time) * (double) samplesPerMillisecond));
}

int kvdsp_flexible_EG::scaledLength (int length) const
{
    // Rounds to the nearest tick: 100 ticks at a scale of 0.125 give 12.5 and so 13. toTicks
    // bounds the result even if the scale has grown to infinity.
    return toTicks (std::trunc ((double) length * (double) timeScale.load (std::memory_order_relaxed) + 0.5));
}

void kvdsp_flexible_EG::setSegmentTiming (const Breakpoint& point)
{
    if (synced)
    {
        // Synced lengths count 32nd notes and ignore timeScale; time 0.25 gives 8 and an increment
        // of 0.125. A length of 0 gets an increment of 1 to avoid dividing by zero.
        syncLength = thirtySecondsFor (point.time);
        phaseIncrement = syncLength < 1 ? 1.0f : 1.0f / (float) syncLength;
    }
    else
    {
        segmentLength = scaledLength (point.length);
        phaseIncrement = 1.0f / (float) segmentLength;
    }
}

void kvdsp_flexible_EG::updateSegmentLength (int index)
{
    if (!contains (index))
        return;

    auto& point = points[(size_t) index];
    point.length = ticksForTime (point.time);

    // When this point times the running segment, the new timing applies at once; tickCounter is
    // kept, so the position within the segment shifts with the length.
    if (index == segmentTimeIndex())
        setSegmentTiming (point);
}

// The point whose time and curve the running segment takes: the one it heads for, or the one
// it comes from while running backwards.
int kvdsp_flexible_EG::segmentTimeIndex() const noexcept
{
    return currentIndex.load (std::memory_order_relaxed) + (isBackward() ? 1 : 0);
}

void kvdsp_flexible_EG::setTimeScale (float x)
{
    if (!std::isfinite (x))
        return;

    // x = 1 stretches times by 8, x = -1 shortens them to an eighth and x = 0 leaves them
    // unchanged.
    const float spread = 1.0f + 7.0f * x * x;
    // Stored before the guard is tried: if an edit holds it, the running segment keeps its length
    // but later ones still pick up the new scale.
    timeScale.store (x >= 0.0f ? spread : 1.0f / spread, std::memory_order_relaxed);

    if (!tryAcquireGuard())
        return;

    const int index = segmentTimeIndex();
    if (!synced && currentIndex.load (std::memory_order_relaxed) >= 0 && contains (index))
    {
        const int length = scaledLength (points[(size_t) index].length);
        if (length != segmentLength)
        {
            segmentLength = length;
            phaseIncrement = 1.0f / (float) length;
        }
    }
    releaseGuard();
}

//==============================================================================
// Playing

bool kvdsp_flexible_EG::isBackward() const noexcept
{
    const int s = state.load (std::memory_order_relaxed);
    return s == runningBackward || s == releasedBackward;
}

int kvdsp_flexible_EG::clampedLoopIndex (int index) const noexcept
{
    return juce::jlimit (0, juce::jmax (0, numPoints - 1), index);
}

void kvdsp_flexible_EG::becomeIdle()
{
    currentIndex.store (-1, std::memory_order_relaxed);
    state.store (idle, std::memory_order_relaxed);
}

void kvdsp_flexible_EG::noteOn()
{
    const ScopedEdit edit (*this);
    // One segment needs two points; with fewer, the note is ignored and the state stays as it was.
    if (numPoints < 2)
        return;

    state.store (running, std::memory_order_relaxed);
    // The start level has to be in place before startForward, which computes the delta from it. A
    // retrigger begins at point 0's level, not at the level currently sounding.
    segmentStartLevel = points[0].level;
    startForward (1);
    syncSegmentStart = 0.0;
    phase.store (0.0, std::memory_order_relaxed);
}

void kvdsp_flexible_EG::noteOff()
{
    int s = state.load (std::memory_order_relaxed);
    while (s != idle)
    {
        const int releasedState = (s == runningBackward || s == releasedBackward) ? releasedBackward : released;
        // An edit on another thread may make the envelope idle between the load and this write,
        // and a plain store would revive it. On failure s receives the current state, so the loop
        // decides afresh.
        if (state.compare_exchange_weak (s, releasedState, std::memory_order_relaxed))
            return;
    }
}

void kvdsp_flexible_EG::stop()
{
    // Leaves the level untouched, so later ticks return the last value.
    becomeIdle();
}

float kvdsp_flexible_EG::processTick (double elapsed32nds)
{
    // A tick that finds the guard taken is not counted, so a free-running segment then lasts one
    // tick longer; a synced one catches up from the song position.
    if (isIdle() || !tryAcquireGuard())
        return getLevel();

    applySettingChanges();

    // An edit may have emptied the list since the last tick: hold the level.
    if (numPoints == 0)
        becomeIdle();

    const float result = isIdle() ? getLevel() : renderTick (elapsed32nds);
    releaseGuard();
    return result;
}

float kvdsp_flexible_EG::renderTick (double elapsed32nds)
{
    // A segment heading for point 0 is counted in ticks even while synced.
    const bool followsSong = synced && currentIndex.load (std::memory_order_relaxed) != 0;
    double p;

    if (followsSong)
    {
        if (!std::isfinite (elapsed32nds))
            elapsed32nds = syncSegmentStart;

        if (elapsed32nds - syncSegmentStart > syncLength)
        {
            // Uses the finished segment's length, so it must come before segmentFinished loads the
            // next one. The overshoot carries over: with start 0, length 8 and position 8.5, the
            // start becomes 8 and a following segment of length 4 begins at phase 0.125. One call
            // finishes at most one song-timed segment.
            syncSegmentStart += syncLength;
            segmentFinished();
            if (isIdle())
                return getLevel();
        }

        // The song position went back: count the segment from the new position. The floor
        // keeps the phase at or above 0 also before the note's start.
        if (syncSegmentStart > elapsed32nds)
            syncSegmentStart = std::floor (elapsed32nds);

        p = (elapsed32nds - syncSegmentStart) * (double) phaseIncrement;
    }
    else
    {
        p = tickCounter * (double) phaseIncrement;
    }

    // Folds a phase left outside 0..1, for instance after a jump in song position or a shortened
    // segment, back into the range applyEnvelopeCurve needs: 2.25 becomes 0.25. Exactly 1 is kept,
    // so that a synced segment can reach its target.
    if (p > 1.0 || p < 0.0)
        p -= std::floor (p);

    // A backward segment stores its target as the start level, so running x from 1 down to 0
    // retraces the forward curve.
    const auto x = (float) (isBackward() ? 1.0 - p : p);
    const float newLevel = applyEnvelopeCurve (x, segmentCurve) * segmentDelta + segmentStartLevel;
    level.store (newLevel, std::memory_order_relaxed);
    phase.store (p, std::memory_order_relaxed);

    // A free segment of 4 ticks renders phases 0, 0.25, 0.5 and 0.75; the next segment then starts
    // at the target level itself.
    if (!followsSong && ++tickCounter >= segmentLength)
    {
        tickCounter = segmentLength;
        phase.store (0.0, std::memory_order_relaxed);
        segmentFinished();
    }

    return newLevel;
}

void kvdsp_flexible_EG::segmentFinished()
{
    const int i = currentIndex.load (std::memory_order_relaxed);
    // The list may have been replaced by a shorter one during playback, in which case there is no
    // point to continue from.
    if (!contains (i))
    {
        becomeIdle();
        return;
    }

    // Takes the point's stored level rather than the last rendered one, so rounding errors do not
    // build up from segment to segment.
    segmentStartLevel = points[(size_t) i].level;

    switch (mode)
    {
        case oneShot:
            advanceOneShot();
            break;
        case loop:
            advanceLoop();
            break;
        case pingPong:
            advancePingPong();
            break;
        default:
            break;
    }
}

// Heads for `target` from segmentStartLevel; past the last point the envelope goes idle.
// A backward run that a mode change leaves in a forward step carries on forward.
void kvdsp_flexible_EG::startForward (int target)
{
    if (target >= numPoints)
    {
        becomeIdle();
        return;
    }

    const int s = state.load (std::memory_order_relaxed);
    if (s == runningBackward)
        state.store (loopingForward, std::memory_order_relaxed);
    else if (s == releasedBackward)
        state.store (released, std::memory_order_relaxed);

    currentIndex.store (target, std::memory_order_relaxed);
    const auto& point = points[(size_t) target];
    segmentCurve = point.curve;
    setSegmentTiming (point);
    tickCounter = 0;
    segmentDelta = point.level - segmentStartLevel;
}

// Runs from point `from` back to point `target`, along the curve of the forward segment.
void kvdsp_flexible_EG::startBackward (int from, int target)
{
    // The caller sets the backward state; this loads the segment. Both indices must lie inside the
    // list.
    currentIndex.store (target, std::memory_order_relaxed);
    const auto& point = points[(size_t) from];
    segmentCurve = point.curve;
    setSegmentTiming (point);
    const float targetLevel = points[(size_t) target].level;
    // Has to precede the next line, which overwrites the start level. Going from 1.0 back to 0.25
    // gives a delta of 0.75 on a base of 0.25.
    segmentDelta = segmentStartLevel - targetLevel;
    segmentStartLevel = targetLevel;
    tickCounter = 0;
}

void kvdsp_flexible_EG::advanceOneShot()
{
    // Ignores loop markers and release, and simply plays through to the last point.
    startForward (currentIndex.load (std::memory_order_relaxed) + 1);
}

void kvdsp_flexible_EG::advanceLoop()
{
    const int i = currentIndex.load (std::memory_order_relaxed);
    const int s = state.load (std::memory_order_relaxed);
    const int start = clampedLoopIndex (loopStart);
    const int end = clampedLoopIndex (loopEnd);

    // A released envelope runs on past the loop end. Otherwise the region repeats once its end is
    // reached.
    if (s == released || s == releasedBackward || i < end)
    {
        startForward (i + 1);
        return;
    }

    state.store (loopingForward, std::memory_order_relaxed);
    // Jumps to the loop start's level without a transition. With markers 2 and 3, the pass
    // restarts at point 2's level and heads for 3. With equal markers it heads for the same point
    // with a delta of 0 and so holds that level.
    segmentStartLevel = points[(size_t) start].level;
    startForward (start + (start != end ? 1 : 0));
}

void kvdsp_flexible_EG::advancePingPong()
{
    const int i = currentIndex.load (std::memory_order_relaxed);
    const int s = state.load (std::memory_order_relaxed);
    const int start = clampedLoopIndex (loopStart);
    const int end = clampedLoopIndex (loopEnd);
    // Zero when both markers name the same point, so that the turns below do not step outside the
    // loop region.
    const int d = start != end ? 1 : 0;

    switch (s)
    {
        case running:
        case loopingForward:
            if (i < end)
            {
                startForward (i + 1);
            }
            else
            {
                // With markers 1 and 3 the targets run 3, 2, 1, 2, 3 and so on.
                state.store (runningBackward, std::memory_order_relaxed);
                startBackward (i, juce::jmax (0, end - d));
            }
            break;

        case runningBackward:
        case releasedBackward:
            if (start < i)
            {
                startBackward (i, i - 1);
            }
            else
            {
                // A note released on the way back first completes the run to the loop start, then
                // plays forward as released and passes the loop end.
                state.store (s == runningBackward ? loopingForward : released, std::memory_order_relaxed);
                startForward (start + d);
            }
            break;

        case released:
            startForward (i + 1);
            break;

        default:
            break;
    }
}

//==============================================================================
// Preset element

std::unique_ptr<juce::XmlElement> kvdsp_flexible_EG::createXml (int envelopeIndex) const
{
    auto element = std::make_unique<juce::XmlElement> ("FEG" + juce::String (envelopeIndex));
    // Written for information; restoreFromXml does not read it.
    element->setAttribute (versionAttribute, versionText);
    element->setAttribute (loopStartAttribute, getLoopStart());
    element->setAttribute (loopEndAttribute, getLoopEnd());

    for (int i = 0; i < getNumBreakpoints(); ++i)
    {
        auto* child = element->createNewChildElement (breakpointTag);
        child->setAttribute (levelAttribute, (double) getBreakpointLevel (i));
        child->setAttribute (timeAttribute, (double) getBreakpointTime (i));
        child->setAttribute (curveAttribute, (double) getBreakpointCurve (i));
    }
    return element;
}

bool kvdsp_flexible_EG::restoreFromXml (const juce::XmlElement& element)
{
    // Everything is parsed into a local array first, so that a refused element leaves the envelope
    // unchanged and the guard is held just for the copy.
    std::array<Breakpoint, maxBreakpoints> restored;
    int count = 0;

    for (auto* child : element.getChildIterator())
    {
        if (count == maxBreakpoints)
            break;
        if (!child->getTagName().equalsIgnoreCase (breakpointTag))
            continue;

        // A missing attribute reads as 0. The finite test must come before the limits, which are
        // not a reliable filter for NaN.
        const double l = child->getDoubleAttribute (levelAttribute, 0.0);
        const double t = child->getDoubleAttribute (timeAttribute, 0.0);
        const double c = child->getDoubleAttribute (curveAttribute, 0.0);
        if (!std::isfinite (l) || !std::isfinite (t) || !std::isfinite (c))
            return false;

        restored[(size_t) count++] = {(float) juce::jlimit (0.0, 1.0, l), (float) juce::jlimit (0.0, 1.0, t), 1,
                                      (float) juce::jlimit (-1.0, 1.0, c)};
    }

    // Read as numbers rather than integers, so that no text can overflow the conversion.
    const double start = element.getDoubleAttribute (loopStartAttribute, 0.0);
    const double end = element.getDoubleAttribute (loopEndAttribute, 0.0);
    if (!std::isfinite (start) || !std::isfinite (end))
        return false;

    // Stays at 0 for an empty list, so the marker range below remains valid. With 5 points, a
    // LoopEnd of 9 becomes 4.
    const double lastIndex = juce::jmax (0, count - 1);

    const ScopedEdit edit (*this);
    // Playback is not restarted: a running envelope keeps its index, is retimed when its point is
    // inserted, and goes idle at the segment's end if the new list is too short.
    numPoints = 0;
    for (int i = 0; i < count; ++i)
        insertPoint (i, restored[(size_t) i]);
    loopStart = (int) juce::jlimit (0.0, lastIndex, start);
    loopEnd = (int) juce::jlimit (0.0, lastIndex, end);
    return true;
}
