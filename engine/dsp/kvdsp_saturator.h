#pragma once

#include "engine/dsp/kvdsp_block.h"

// Base of the waveshaping blocks; a saturator maps each sample through its curve in tick().
class kvdsp_saturator : public kvdsp_block
{
};
