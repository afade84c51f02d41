// Geometric operations of the imaging toolkit: resize, rotate, shear.
#pragma once

#include "platform/imaging/img_bitmap.h"

// Resize flags. Without IMG_RESIZE_RESAMPLE each new pixel takes the nearest old pixel (plain
// resize); with it, 24- and 32-bit images (and the alpha plane) are resampled with a tent filter that
// averages every old pixel a new one covers when shrinking and interpolates linearly when enlarging.
// Palette images are always resized plainly, since their indexes cannot be blended.
constexpr int IMG_RESIZE_NORMAL = 0x0000;
constexpr int IMG_RESIZE_RESAMPLE = 0x0002;

int ImgResizeBitmap(ImgBitmap* bitmap, int width, int height, int flags);

// Rotate flags: IMG_ROTATE_RESIZE grows the bitmap to hold the whole turned picture (otherwise the
// size is kept and the corners are cut); IMG_ROTATE_RESAMPLE interpolates 24- and 32-bit pixels.
constexpr int IMG_ROTATE_RESIZE = 0x0001;
constexpr int IMG_ROTATE_RESAMPLE = 0x0002;

// Turns the picture counter-clockwise (as seen with rows running down the screen) by the angle in
// hundredths of a degree; a negative angle turns clockwise. Quarter turns are exact. Uncovered pixels
// take the fill colour (the nearest palette entry for palette images) and, with an alpha plane, alpha
// 255. A grown size beyond the toolkit's limits gives IMG_ERR_TOO_LARGE.
int ImgRotateBitmap(ImgBitmap* bitmap, int angle, int flags, COLORREF fill);

// Shears by the angle in hundredths of a degree, which must lie strictly between -9000 and 9000.
// Horizontal: every row moves right by (rows above the bottom row) x tan(angle), so a positive angle
// leans the picture to the right; the width grows by (height - 1) x |tan(angle)|, rounded up.
// Vertical: every column moves down by (columns left of the right column) x tan(angle); the height
// grows by (width - 1) x |tan(angle)|. Uncovered pixels take the fill colour; 24- and 32-bit pixels
// are interpolated.
int ImgShearBitmap(ImgBitmap* bitmap, int angle, bool horizontal, COLORREF fill);
