// Combining one picture into another, channel by channel (blue, green, red; the alpha plane is kept).
#pragma once

#include "platform/imaging/img_bitmap.h"

// Combine operations: d is the destination's channel value, s the source's, both 0 to 255; results
// are limited to 0 to 255.
constexpr int IMG_COMBINE_AND = 0x0000;     // d & s
constexpr int IMG_COMBINE_OR = 0x0100;      // d | s
constexpr int IMG_COMBINE_XOR = 0x0200;     // d ^ s
constexpr int IMG_COMBINE_ADD = 0x0300;     // d + s
constexpr int IMG_COMBINE_SUBSRC = 0x0400;  // d - s (the source subtracted)
constexpr int IMG_COMBINE_SUBDST = 0x0500;  // s - d (the destination subtracted)
constexpr int IMG_COMBINE_MUL = 0x0600;     // d * s / 255
constexpr int IMG_COMBINE_DIVSRC = 0x0700;  // d * 255 / s (divided by the source; 255 for s = 0, d > 0)
constexpr int IMG_COMBINE_DIVDST = 0x0800;  // s * 255 / d (divided by the destination)
constexpr int IMG_COMBINE_AVG = 0x0900;     // (d + s) / 2
constexpr int IMG_COMBINE_MIN = 0x0A00;     // the smaller
constexpr int IMG_COMBINE_MAX = 0x0B00;     // the larger

// Combines the source's rectangle at (srcX, srcY) into the destination's rectangle at (x, y) of
// width x height. The rectangle is clipped so that it lies inside both pictures; nothing left is
// IMG_ERR_INVALID_PARAM, as is a mode other than the twelve above. A palette destination stores the
// nearest entry of its palette.
int ImgCombineBitmap(ImgBitmap* dest, int x, int y, int width, int height, const ImgBitmap& src, int srcX,
                     int srcY, int mode);
