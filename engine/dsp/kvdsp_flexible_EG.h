#pragma once

#include "engine/dsp/kvdsp_block.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <memory>

// One point of a breakpoint envelope: the segment that ends here reaches `level` after `time`
// (0..1, mapped to milliseconds or 32nd notes) along `curve` (-1..1, 0 is a straight line).
struct Breakpoint
{
    float level = 0.0f;
    float time = 0.0f;
    int length = 1; // ticks at the envelope's rate, derived from time
    float curve = 0.0f;
};

// Shapes a phase x in 0..1: c > 0 bends towards x^11, c < 0 towards 1 - (1 - x)^11.
float applyEnvelopeCurve (float x, float c);

// A free-form envelope played point to point at the control rate, in One Shot, Loop or
// Ping-Pong mode around a loop region, free or synced to the song position.
//
// Threads: the message thread edits the point list; the audio thread plays it. A one-byte flag
// guards the list: edits and noteOn spin until it is clear and hold it for the change, while
// processTick never waits and holds the last level when it finds the flag set. Edits never
// allocate (the points live in fixed storage), so the flag is only ever held for a moment.
// Mode and sync are plain stores from any thread; the envelope takes them over at its next
// guarded step, so a parameter change on the audio thread never waits.
class kvdsp_flexible_EG : public kvdsp_block
{
public:
    enum Mode
    {
        oneShot = 0,
        loop = 1,
        pingPong = 2
    };

    enum State
    {
        idle = 0,
        running = 1,
        loopingForward = 2,
        runningBackward = 3,
        released = 4,
        releasedBackward = 5
    };

    // Enough for any shape the editor can draw; a preset that lists more is cut here.
    static constexpr int maxBreakpoints = 128;

    kvdsp_flexible_EG();

    // The rate is the control rate the envelope is ticked at. Waits for the edit guard.
    float setSampleRate (float controlRate) override;

    // Editing: each waits for the edit guard except setMode, a plain store. Indices outside
    // the list change nothing (loop markers are stored as given); non-finite values are
    // refused and times are kept in 0..1.
    virtual int addBreakpoint (float level, float time, float curve); // -1 when the list is full
    virtual void insertBreakpoint (int afterIndex, float level, float time);
    virtual void removeBreakpoint (int index);
    virtual void clearBreakpoints();
    virtual void setDefaultShape();
    virtual void setBreakpointLevel (int index, float level);
    virtual void setBreakpointTime (int index, float time);
    virtual void setBreakpointCurve (int index, float curve);
    virtual void setMode (int newMode);
    virtual void setLoopStart (int index);
    virtual void setLoopEnd (int index);

    // Reading, without the guard: indices outside the list read as 0.
    virtual int getNumBreakpoints() const;
    virtual float getBreakpointLevel (int index) const;
    virtual float getBreakpointTime (int index) const;
    virtual juce::String getBreakpointTimeText (int index) const;
    virtual float getBreakpointCurve (int index) const;
    virtual int getMode() const;
    virtual int getLoopStart() const;
    virtual int getLoopEnd() const;

    // setSync is a plain store from any thread. setTimeScale (the TIMES modulation, on the
    // audio thread) scales segment times by 1 + 7x^2 for x >= 0, 1 / (1 + 7x^2) below, and
    // stretches the running segment unless an edit holds the guard.
    virtual void setSync (bool shouldSync);
    virtual bool isSynced() const;
    virtual void setTimeScale (float x);

    // Playing, on the audio thread.
    virtual void noteOn();
    virtual void noteOff();
    virtual void stop();
    virtual bool isActive() const;
    virtual bool isIdle() const;
    virtual float processTick (double elapsed32nds);
    virtual float getLevel() const;

    // The point that ends the playing segment in forward order and the position within it;
    // false while idle.
    virtual bool getPlayPosition (int& index, float& segmentPhase) const;

    // The "FEGn" element of a preset; the caller picks the envelope by the tag's index, so the
    // reader does not look at the tag. It refuses an element holding a non-finite number and
    // leaves the envelope as it was; otherwise it replaces points and loop markers in one
    // guarded step, keeping at most maxBreakpoints points, levels and times in 0..1, curves in
    // -1..1 and the loop markers inside the list.
    std::unique_ptr<juce::XmlElement> createXml (int envelopeIndex) const;
    bool restoreFromXml (const juce::XmlElement& element);

protected:
    virtual void updateSegmentLength (int index);
    virtual float timeToMs (float time) const;
    virtual void segmentFinished();
    virtual void advanceLoop();
    virtual void advancePingPong();
    virtual void advanceOneShot();

private:
    // Holds the edit guard for a scope, spinning until it is free.
    class ScopedEdit
    {
    public:
        explicit ScopedEdit (kvdsp_flexible_EG& owner);
        ~ScopedEdit();

    private:
        kvdsp_flexible_EG& envelope;
        JUCE_DECLARE_NON_COPYABLE (ScopedEdit)
    };

    bool tryAcquireGuard() noexcept;
    void releaseGuard() noexcept;
    void applySettingChanges();
    float renderTick (double elapsed32nds);

    bool isBackward() const noexcept;
    bool contains (int index) const noexcept { return index >= 0 && index < numPoints; }
    int clampedLoopIndex (int index) const noexcept;
    int segmentTimeIndex() const noexcept;
    int ticksForTime (float time) const;
    int scaledLength (int length) const;
    void setSegmentTiming (const Breakpoint& point);
    void startForward (int target);
    void startBackward (int from, int target);
    void becomeIdle();
    void insertPoint (int position, const Breakpoint& point);

    std::array<Breakpoint, maxBreakpoints> points;
    int numPoints = 0;

    // Fields shared with other threads are atomics; the rest change only under the guard.
    std::atomic<int> currentIndex{-1};
    int tickCounter = 0;
    float segmentStartLevel = 0.0f;
    int segmentLength = 1;
    int syncLength = 1;
    float segmentCurve = 0.0f;
    float phaseIncrement = 1.0f;
    std::atomic<float> timeScale{1.0f};
    float segmentDelta = 0.0f;
    std::atomic<int> modeSetting{loop};
    int mode = loop; // the mode the state machine plays, taken from modeSetting under the guard
    std::atomic<int> state{idle};
    int loopStart = 2;
    int loopEnd = 3;
    std::atomic<float> level{0.0f};
    std::atomic<bool> busy{false};
    std::atomic<bool> syncSetting{false};
    bool synced = false; // taken from syncSetting under the guard
    std::atomic<double> phase{0.0};
    double syncSegmentStart = 0.0; // whole 32nds; a double so any host position fits

    JUCE_DECLARE_NON_COPYABLE (kvdsp_flexible_EG)
};
