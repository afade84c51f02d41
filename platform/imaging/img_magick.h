// The toolkit's bridge to ImageMagick (platform-internal: only platform/imaging includes this).
#pragma once

#include <Magick++.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/imaging/img_bitmap.h"

namespace vel::img {

// Starts ImageMagick once for the process with the toolkit's resource limits: 16,384 pixels on a
// side, 128 megapixels, 256 MiB of pixel memory, 512 MiB mapped, 1 GiB of disk, as many threads as
// the machine has. No time limit is set: ImageMagick 6 counts it from the first pixel cache of the
// process and ends the whole process when it runs out.
void EnsureMagick();

// Decodes a block with the named coder (forced, so that no other coder ever sees the bytes).
// pingOnly reads the header alone; then the bitmap gets the size and depth but no pixels.
int DecodeWithMagick(const uint8_t* data, size_t size, const char* coder, ImgBitmap* out,
                     bool pingOnly = false);

// An ImageMagick image of the bitmap: palette images as palette images with the same entries and
// indexes, others as true colour; with withAlpha the alpha plane (or 255) as the alpha channel.
Magick::Image ToMagick(const ImgBitmap& b, bool withAlpha);
// Reads an ImageMagick image into a bitmap at its own depth (as DecodeWithMagick does).
int FromMagick(Magick::Image& image, ImgBitmap* out);

// Maps an ImageMagick exception onto a toolkit result.
int ResultFromMagick(const Magick::Exception& e);

}  // namespace vel::img
