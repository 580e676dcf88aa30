/*
 * Multiplies the envelope's level by its amplitude and passes the stored TIMES value on as the
 * time scale.
 */
#include "engine/dsp/TessamEG.h"

TessamEG::TessamEG()
{
    value = 0.0f;
    multiplicative = false;
    amplitude.value = 1.0f;
    amplitude.multiplicative = true;
}

float TessamEG::getValue()
{
    return getLevel() * amplitude.value;
}

void TessamEG::setValue (float x)
{
    FloatDestination::setValue (x);
    setTimeScale (value);
}
