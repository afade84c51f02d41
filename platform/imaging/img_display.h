// The imaging toolkit's display mode: process-wide flags that painting reads.
#pragma once

#include "platform/base/types.h"

// IMG_DISPLAY_RESAMPLE: painting a picture at another size resamples it smoothly (otherwise each
// destination pixel takes the nearest source pixel). Every other bit is kept and reported but changes
// nothing here (every surface is true colour, so there is no palette or dithering choice to make).
// The mode starts at 0.
constexpr UINT IMG_DISPLAY_RESAMPLE = 0x0080;

// The current mode.
UINT ImgGetDisplayMode();
// Sets the bits of mask to those of value, leaves the others; reports the previous mode through
// previous (so that a caller can restore it with mask ~0u). Returns IMG_SUCCESS.
int ImgSetDisplayMode(UINT mask, UINT value, UINT* previous = nullptr);
