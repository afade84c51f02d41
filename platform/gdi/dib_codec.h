// Platform-internal: reading and writing device-independent bitmaps.
#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

#include "platform/gdi/dib.h"
#include "platform/gdi/palette.h"

namespace vel::gdi {

// A checked view of a DIB's header, colour table and rows.
struct DibLayout {
  int width = 0, height = 0;  // height is positive; bottomUp says how the rows are stored
  bool bottomUp = true;
  int bitsPerPixel = 0;
  int64_t stride = 0;
  std::vector<uint32_t> colours;  // 0xFFRRGGBB for 1, 4 and 8 bits
  uint32_t masks[3] = {0, 0, 0};  // red, green, blue for 16 and 32 bits
  const uint8_t* bits = nullptr;
};

// Checks the header (see dib.h for what is accepted); palette resolves DIB_PAL_COLORS tables.
bool ParseDib(const BITMAPINFO* info, const void* bits, UINT usage, const std::vector<PALETTEENTRY>* palette,
              DibLayout* out);
// The pixels of rect (top-down rows, inside the image) as 0xFFRRGGBB.
QImage DecodeDib(const DibLayout& dib, QRect rect);

}  // namespace vel::gdi
