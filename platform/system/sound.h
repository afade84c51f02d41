// Playing the program's WAVE sounds.
#pragma once

#include "platform/base/types.h"

constexpr UINT SND_SYNC = 0x0000;       // play, and return when the sound has ended
constexpr UINT SND_ASYNC = 0x0001;      // start playing and return at once
constexpr UINT SND_NODEFAULT = 0x0002;  // no substitute sound for a missing file

// Plays the PCM WAVE file at path (8 or 16 bits, mono or stereo, any rate) on the default sound
// device. A new sound stops the one playing; a null path only stops it (TRUE). Nothing is played and
// FALSE is returned when the file is missing or malformed, or when there is no sound device; there is
// no substitute sound here, so a missing file is silent with or without SND_NODEFAULT. The sound
// system's own error messages are kept off the console.
BOOL sndPlaySound(const char* path, UINT flags);
