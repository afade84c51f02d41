// Colour depth changes and colour counting of the imaging toolkit.
#pragma once

#include "platform/imaging/img_bitmap.h"

// Colour reduction flags.
// IMG_CRF_OPTIMIZED_PALETTE: the palette is chosen from the image's own colours: an image with no more
// distinct colours than the palette holds keeps them exactly (in the order of their colour values);
// otherwise the colours are split by median cut. Without it a fixed palette serves (the palettes of
// ImgCreateBitmap: black and white, the 16 standard colours, or the colour cube with greys).
// IMG_CRF_DITHER: Floyd-Steinberg error diffusion; without it each pixel takes the nearest entry.
constexpr int IMG_CRF_FIXED_PALETTE = 0x0000;
constexpr int IMG_CRF_DITHER = 0x0001;
constexpr int IMG_CRF_OPTIMIZED_PALETTE = 0x0004;

// Converts the bitmap to 1, 4, 8, 24 or 32 bits per pixel. Reduction to a palette depth follows the
// flags; expansion to 24 or 32 bits keeps every colour. The alpha plane, row order and resolution are
// kept. Converting to the depth the bitmap already has changes nothing.
int ImgColorResBitmap(ImgBitmap* bitmap, int bitsPerPixel, int flags);

// The number of distinct colours the bitmap's pixels use.
int ImgColorCount(const ImgBitmap& bitmap, int* count);
