#pragma once

#include "engine/dsp/kvdsp_flexible_EG.h"
#include "engine/modulation/SignalMatrix.h"

#include <atomic>

// A voice's breakpoint envelope as the matrix sees it: a source (its level times its amplitude)
// and two destinations. The object itself is the additive TIMES destination, which scales the
// segment times; `amplitude` is the multiplicative AMPLITUDE destination.
class TessamEG : public kvdsp_flexible_EG, public kv::SignalMatrix::Source, public kv::SignalMatrix::FloatDestination
{
public:
    TessamEG();

    float getValue() override;
    void setValue (float x) override;

    kv::SignalMatrix::FloatDestination amplitude;

    // Set by the voice at note start when this envelope feeds the output level; display panels
    // read it on the message thread.
    std::atomic<bool> drivesOutputLevel{false};
};
