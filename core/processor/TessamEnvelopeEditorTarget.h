#pragma once

#include "engine/voice/TessamEGComponentListener.h"

class kvdsp_flexible_EG;

// The envelope editor as the processor binds it to the voices: the voices listen to its edits,
// and it shows one envelope block. Declared apart from the editor so that the core needs none of
// it; the editor implements it.
class TessamEnvelopeEditorTarget
{
public:
    virtual ~TessamEnvelopeEditorTarget() = default;

    virtual void addListener (TessamEGComponentListener* listener) = 0;
    virtual void removeListener (TessamEGComponentListener* listener) = 0;
    virtual void sendEnvelopeCommand (int command, int value) = 0;

    // Rebuilds the editor from the block, which outlives it; sends nothing.
    virtual void loadFromEnvelope (kvdsp_flexible_EG* envelope) = 0;
};
