// Maps the VST2 SDK's include path onto Debian's independent fst headers.
#pragma once
#include <pluginterfaces/fst/aeffect.h>
