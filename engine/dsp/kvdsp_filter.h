#pragma once

#include "engine/dsp/kvdsp_block.h"

// Base of the filter blocks.
class kvdsp_filter : public kvdsp_block
{
};
