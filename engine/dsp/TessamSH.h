#pragma once

#include "engine/dsp/kvdsp_sampleHold.h"
#include "engine/modulation/SignalMatrix.h"

// The voice's sample-and-hold as a matrix source; its value is the held (or gliding) output.
class TessamSH : public kvdsp_sampleHold, public kv::SignalMatrix::Source
{
public:
    using kvdsp_sampleHold::kvdsp_sampleHold;

    float getValue() override { return kvdsp_sampleHold::getValue(); }
};
