// Image processing of the imaging toolkit: the picture effects and colour adjustments.
//
// Each call works on 24- and 32-bit pixels directly. Palette images keep their palette: the colour
// adjustments (hue, saturation, brightness, contrast, posterize, exposure, invert) change the palette
// entries, and the spatial effects (blur, noise, emboss, median, mosaic, oil paint, sharpen) compute
// true colours and store the nearest entry of the palette. The alpha plane, the size and the depth
// are kept. A value outside the documented range gives IMG_ERR_INVALID_PARAM and changes nothing.
// Blur, posterize and the hue, saturation and brightness changes are ImageMagick's; the others are the
// toolkit's own (ImageMagick's median and oil paint cost the square of the size per pixel, and its
// emboss and noise have no direction or strength).
#pragma once

#include "platform/imaging/img_bitmap.h"

// Gaussian blur whose size in pixels (0 to 100) is twice the standard deviation; 0 changes nothing.
int ImgBlurBitmap(ImgBitmap* bitmap, int size);

// Noise channels.
constexpr int IMG_NOISE_ALL = 0;  // every channel, each with its own noise
constexpr int IMG_NOISE_BLUE = 1;
constexpr int IMG_NOISE_RED = 2;
constexpr int IMG_NOISE_GREEN = 3;
// Uniform noise of up to amount / 1000 of the full range (amount 0 to 1000) on the channel(s). The
// noise is the same for the same picture and arguments.
int ImgAddNoiseBitmap(ImgBitmap* bitmap, int amount, int channel);

// Emboss directions: the way the light travels across the picture.
constexpr int IMG_EMBOSS_S_TO_N = 0;
constexpr int IMG_EMBOSS_SW_TO_NE = 1;
constexpr int IMG_EMBOSS_W_TO_E = 2;
constexpr int IMG_EMBOSS_NW_TO_SE = 3;
constexpr int IMG_EMBOSS_N_TO_S = 4;
constexpr int IMG_EMBOSS_NE_TO_SW = 5;
constexpr int IMG_EMBOSS_E_TO_W = 6;
constexpr int IMG_EMBOSS_SE_TO_NW = 7;
// A grey relief: 128 plus the brightness difference of the neighbours behind and ahead of each pixel
// along the direction, times depth / 250 (depth 0 to 1000; 0 gives flat grey).
int ImgEmbossBitmap(ImgBitmap* bitmap, int direction, int depth);

// Median of each channel over a size x size square around each pixel (size 0 to 100; 0 and 1
// change nothing).
int ImgMedianBitmap(ImgBitmap* bitmap, int size);

// Squares of size x size pixels from the top-left corner, each filled with its mean colour (size 0
// to 100; 0 and 1 change nothing).
int ImgMosaicBitmap(ImgBitmap* bitmap, int size);

// Oil paint: each pixel takes the mean colour of the most frequent of 32 brightness levels within
// the given radius (0 to 100; 0 changes nothing).
int ImgOilifyBitmap(ImgBitmap* bitmap, int radius);

// Sharpens (amount 1 to 1000: the difference from the 3 x 3 mean is added amount / 250 times) or
// softens (-1 to -1000: the pixel moves towards the 3 x 3 mean by amount / 1000).
int ImgSharpenBitmap(ImgBitmap* bitmap, int amount);

// Each channel reduced to the given number of evenly spaced levels (2 to 64).
int ImgPosterizeBitmap(ImgBitmap* bitmap, int levels);

// Turns every hue by the angle in degrees (-180 to 180).
int ImgChangeHueBitmap(ImgBitmap* bitmap, int degrees);
// Changes saturation and brightness (lightness) by change / 10 percent (-1000 to 1000): -1000 gives
// grey or black, 1000 doubles.
int ImgChangeSaturationBitmap(ImgBitmap* bitmap, int change);
int ImgChangeBrightnessBitmap(ImgBitmap* bitmap, int change);
// Stretches (change 1 to 1000: by 1 + change / 250) or flattens (-1 to -1000: by 1 + change / 1000)
// every channel around the middle value 128.
int ImgChangeContrastBitmap(ImgBitmap* bitmap, int change);

// Over-exposure: every channel multiplied by (255 + amount) / 255 (amount 0 to 255), at most 255.
int ImgExposureBitmap(ImgBitmap* bitmap, int amount);
