#pragma once

class TessamEGComponent;

// Receives every edit of the envelope editor. Declared apart from the editor so that the
// voices can carry the edits out without it; the editor names it TessamEGComponent::Listener.
class TessamEGComponentListener
{
public:
    virtual ~TessamEGComponentListener() = default;

    // Commands: 0 select envelope (value 0..3), 1 insert a point after point `value`,
    // 2 remove point `value`, 3 loop start, 4 loop end, 5 mode.
    virtual void envelopeCommand (TessamEGComponent* editor, int command, int value) = 0;

    // Fields: 0 level, 1 time, 2 curve.
    virtual void breakpointChanged (TessamEGComponent* editor, int field, int index, float value) = 0;
};
