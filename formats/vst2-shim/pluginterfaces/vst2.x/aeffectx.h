// Maps the VST2 SDK's include path onto Debian's independent fst headers, with the pin property
// flags of aeffect.h.
#pragma once
#include "aeffect.h"
#include <pluginterfaces/fst/aeffectx.h>
