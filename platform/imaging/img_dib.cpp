/*
 * Converts bitmaps to and from packed DIB blocks. Writing sizes one vector for header, colour
 * table and rows, then fills it in that order. Reading moves an offset over the same parts and
 * compares it with the block's size before table or pixels are touched. Numbers are put together
 * byte by byte, lowest first, so the machine's byte order and alignment do not matter. The reader
 * fills a local bitmap and hands it over at the end, so a failed read leaves the caller's bitmap
 * alone.
 */
#include "platform/imaging/img_dib.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "platform/imaging/img_internal.h"

using namespace vel::img;

namespace {

void Put16(std::vector<uint8_t>& v, size_t at, uint16_t x) { v[at] = x & 0xFF, v[at + 1] = x >> 8; }
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const uint8_t* p) {
  // The top byte is made unsigned before the shift, because as a signed int it could run into the
  // sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

int DpiFromPelsPerMetre(int32_t ppm) {
  // Zero or less counts as no resolution given; the core header, which has no such field, also
  // ends up here.
  if (ppm <= 0) return IMG_DEFAULT_DPI;
  // An inch is 0.0254 metres, so 2835 pixels per metre gives 72. The lower limit keeps tiny values
  // such as 10 from rounding to 0.
  return std::max(1, static_cast<int>(std::lround(ppm * 0.0254)));
}

// Extracts the bits of a pixel under a mask scaled to 8 bits.
uint8_t MaskedChannel(uint32_t pixel, uint32_t mask) {
  // A missing mask reads as 0, and leaving here also avoids a shift by 32 below.
  if (!mask) return 0;
  const int shift = std::countr_zero(mask);
  const int width = std::popcount(mask >> shift);
  const uint32_t v = (pixel & mask) >> shift;
  const uint32_t max = width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1;
  // Scales with rounding. Mask 0x7C00 gives shift 10, width 5 and max 31, so a value of 16 becomes
  // (16 * 255 + 15) / 31 = 132, and 31 becomes 255.
  return static_cast<uint8_t>((static_cast<uint64_t>(v) * 255 + max / 2) / max);
}

}  // namespace

int ImgToPackedDIB(const ImgBitmap& b, std::vector<uint8_t>* dib) {
  if (!dib) return IMG_ERR_INVALID_PARAM;
  if (!b.Allocated) return IMG_ERR_NO_BITMAP;
  const int bits = b.BitsPerPixel;
  const size_t colours = bits <= 8 ? size_t{1} << bits : 0;
  const size_t image = static_cast<size_t>(b.BytesPerLine) * b.Height;
  const size_t total = IMG_DIB_HEADER_SIZE + colours * 4 + image;
  try {
    dib->assign(total, 0);
  } catch (const std::bad_alloc&) {
    return IMG_ERR_NO_MEMORY;
  }
  std::vector<uint8_t>& v = *dib;
  Put32(v, 0, IMG_DIB_HEADER_SIZE);
  Put32(v, 4, static_cast<uint32_t>(b.Width));
  Put32(v, 8, static_cast<uint32_t>(b.Height));
  Put16(v, 12, 1);
  Put16(v, 14, static_cast<uint16_t>(bits));
  Put32(v, 16, 0);  // no compression
  Put32(v, 20, static_cast<uint32_t>(image));
  // Turns dots per inch into pixels per metre: 96 gives 3780, which the reader rounds back to 96.
  Put32(v, 24, static_cast<uint32_t>(std::lround(b.XResolution / 0.0254)));
  Put32(v, 28, static_cast<uint32_t>(std::lround(b.YResolution / 0.0254)));
  Put32(v, 32, static_cast<uint32_t>(colours));
  Put32(v, 36, 0);
  size_t at = IMG_DIB_HEADER_SIZE;
  for (size_t i = 0; i < colours; ++i, at += 4) {
    // The table must have 2^bits entries, so a shorter palette is filled up with default ones.
    const ImgPaletteEntry e = i < b.Palette.size() ? b.Palette[i] : ImgPaletteEntry{};
    v[at] = e.blue, v[at + 1] = e.green, v[at + 2] = e.red, v[at + 3] = 0;
  }
  for (int r = 0; r < b.Height; ++r) {
    // The DIB's first row is the bottom row of the picture.
    const int stored = b.RowOrder == IMG_BOTTOM_UP ? r : b.Height - 1 - r;
    std::memcpy(&v[at + static_cast<size_t>(r) * b.BytesPerLine], b.Row(stored), b.BytesPerLine);
  }
  // The rows were copied whole, fourth bytes included. Rows of 32-bit pixels need no padding, so
  // stepping by 4 meets just those bytes.
  if (bits == 32)
    for (size_t i = at + 3; i < total; i += 4) v[i] = 0;
  return IMG_SUCCESS;
}

int ImgFromPackedDIB(ImgBitmap* bitmap, const uint8_t* dib, size_t size) {
  if (!bitmap || !dib) return IMG_ERR_INVALID_PARAM;
  if (size < 12) return IMG_ERR_FILE_DAMAGED;
  const uint32_t headerSize = Get32(dib);
  int64_t width, height;
  int bits, compression = 0;
  uint32_t clrUsed = 0;
  int32_t xppm = 0, yppm = 0;
  size_t entrySize = 4;
  // The core header has 16-bit sizes, three-byte table entries, and neither compression nor
  // resolution.
  if (headerSize == 12) {
    width = Get16(dib + 4), height = static_cast<int16_t>(Get16(dib + 6));
    bits = Get16(dib + 10);
    entrySize = 3;
  } else if (headerSize >= 40 && headerSize <= 1024 && size >= headerSize) {
    width = static_cast<int32_t>(Get32(dib + 4));
    height = static_cast<int32_t>(Get32(dib + 8));
    bits = Get16(dib + 14);
    compression = static_cast<int>(Get32(dib + 16));
    xppm = static_cast<int32_t>(Get32(dib + 24)), yppm = static_cast<int32_t>(Get32(dib + 28));
    clrUsed = Get32(dib + 32);
  } else {
    return IMG_ERR_FILE_DAMAGED;
  }
  const bool topDown = height < 0;
  // Held in 64 bits, even the lowest 32-bit height can be negated.
  if (topDown) height = -height;
  if (width < 1 || height < 1) return IMG_ERR_FILE_DAMAGED;
  if (!ImgSizeAllowed(width, height)) return IMG_ERR_TOO_LARGE;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return IMG_ERR_FILE_DAMAGED;
  uint32_t masks[3] = {0, 0, 0};  // red, green, blue
  size_t at = headerSize;
  if (compression == 3) {  // bit fields
    if (bits != 16 && bits != 32) return IMG_ERR_FILE_DAMAGED;
    // Headers of 52 bytes or more contain the masks at offset 40. After a shorter one they stand
    // between header and colour table, so the offset has to move past them.
    if (headerSize >= 52) {
      for (int i = 0; i < 3; ++i) masks[i] = Get32(dib + 40 + 4 * i);
    } else {
      if (size < at + 12) return IMG_ERR_FILE_DAMAGED;
      for (int i = 0; i < 3; ++i) masks[i] = Get32(dib + at + 4 * i);
      at += 12;
    }
  } else if (compression != 0) {
    return IMG_ERR_NOT_SUPPORTED;
  } else if (bits == 16) {
    // Without masks, 16-bit pixels have five bits per channel and the top bit is ignored.
    masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  } else if (bits == 32) {
    masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  }
  size_t colours = 0;
  if (bits <= 8) {
    // Zero means a full table; more entries than the depth can index are refused.
    colours = clrUsed ? clrUsed : size_t{1} << bits;
    if (colours > (size_t{1} << bits)) return IMG_ERR_FILE_DAMAGED;
  } else if (clrUsed > 0) {
    // A colour table for true-colour pixels is only an optimisation hint; skip it.
    if (clrUsed > 65536) return IMG_ERR_FILE_DAMAGED;
    at += static_cast<size_t>(clrUsed) * entrySize;
  }
  // The subtraction would wrap if the offset lay past the end, so that is tested first. Dividing
  // the remaining bytes avoids a product that could overflow.
  if (at > size || (size - at) / entrySize < colours) return IMG_ERR_FILE_DAMAGED;
  const size_t palAt = at;
  at += colours * entrySize;
  // Rounds a row up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, which take 16 bytes.
  const size_t srcStride = static_cast<size_t>(((width * bits + 31) / 32) * 4);
  if (at > size || (size - at) / srcStride < static_cast<size_t>(height)) return IMG_ERR_FILE_DAMAGED;

  const int outBits = bits == 16 ? 24 : bits;
  ImgBitmap out;
  out.RowOrder = topDown ? IMG_TOP_DOWN : IMG_BOTTOM_UP;
  out.XResolution = DpiFromPelsPerMetre(xppm), out.YResolution = DpiFromPelsPerMetre(yppm);
  const int rc = AllocatePixels(&out, static_cast<int>(width), static_cast<int>(height), outBits);
  if (rc != IMG_SUCCESS) return rc;
  if (bits <= 8) {
    // The palette gets its full size even when the block lists fewer colours, so each index a
    // pixel can hold has an entry.
    out.Palette.assign(size_t{1} << bits, ImgPaletteEntry{});
    for (size_t i = 0; i < colours; ++i) {
      const uint8_t* p = dib + palAt + i * entrySize;
      out.Palette[i] = {p[0], p[1], p[2], 0};
    }
  }
  // These layouts already match the bitmap's own, so rows are copied; the others are taken apart
  // through the masks.
  const bool plain = bits <= 8 || bits == 24 ||
                     (bits == 32 && masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF);
  for (int64_t r = 0; r < height; ++r) {
    const uint8_t* src = dib + at + static_cast<size_t>(r) * srcStride;
    // The row order was taken from the block, so row r of the block is stored row r and nothing is
    // flipped.
    uint8_t* dst = out.Row(static_cast<int>(r));
    if (plain) {
      std::memcpy(dst, src, ImgRowBytes(out.Width, bits));
      if (bits == 32)
        for (int x = 0; x < out.Width; ++x) dst[x * 4 + 3] = 0;
      continue;
    }
    const int n = bits / 8, dn = outBits / 8;
    for (int x = 0; x < out.Width; ++x) {
      const uint32_t px = n == 2 ? Get16(src + x * 2) : Get32(src + x * 4);
      // The masks are listed red first but pixels are stored blue first, hence the reversed
      // indexes.
      dst[x * dn] = MaskedChannel(px, masks[2]);
      dst[x * dn + 1] = MaskedChannel(px, masks[1]);
      dst[x * dn + 2] = MaskedChannel(px, masks[0]);
    }
  }
  *bitmap = std::move(out);
  return IMG_SUCCESS;
}
