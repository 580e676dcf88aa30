// Maps the VST2 SDK's include path onto Debian's independent fst headers.
//
// fst leaves the pin property flags at 0, as values it does not know; a host then sees every
// pin as inactive and mono. They take the values of the VST2 interface here: the names fst
// gives them are moved aside while its header is read, then defined.
#pragma once

#define kVstPinIsActive fstUnknownPinIsActive
#define kVstPinUseSpeaker fstUnknownPinUseSpeaker
#define kVstPinIsStereo fstUnknownPinIsStereo
#include <pluginterfaces/fst/aeffect.h>
#undef kVstPinIsActive
#undef kVstPinUseSpeaker
#undef kVstPinIsStereo

enum
{
    kVstPinIsActive = 1 << 0,
    kVstPinIsStereo = 1 << 1,
    kVstPinUseSpeaker = 1 << 2
};
