/*
 * Converts between device-independent bitmaps in caller memory and the 32-bit images behind bitmap
 * handles. CheckHeader bounds the sizes first, ParseDib then turns header and colour table into a
 * DibLayout, and DecodeDib reads pixels from that layout as top-down rows. SetDIBits runs this
 * chain to write into a bitmap, GetDIBits encodes in the other direction, and StretchDIBits hands
 * over to the context. A DibLayout points at the caller's bits without copying them, so they must
 * outlive it.
 */
#include "platform/gdi/dib.h"

#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/gdi/dc_impl.h"
#include "platform/gdi/dib_codec.h"

namespace vel::gdi {
namespace {

constexpr int kMaxSide = 65536;
// At the largest sides and 32 bits a DIB would take 2^34 bytes, which the 64-bit row arithmetic
// still holds, so this limit can be tested after multiplying.
constexpr int64_t kMaxBytes = int64_t{1} << 30;

// Shift and width of a colour mask, to scale its field to 8 bits.
struct Field {
  int shift = 0, width = 0;
  // Counts the zeros below the lowest run of ones, then the ones: 0x07E0 gives shift 5 and width
  // 6.
  explicit Field(uint32_t mask) {
    // Without a set bit the first loop would not end. Width stays 0, and Get then returns 0.
    if (!mask) return;
    while (!(mask & 1)) mask >>= 1, ++shift;
    while (mask & 1) mask >>= 1, ++width;
  }
  uint32_t Get(uint32_t v) const {
    if (!width) return 0;
    // Wide fields keep their top 8 bits.
    if (width >= 8) return (v >> (shift + width - 8)) & 0xFF;
    const uint32_t max = (1u << width) - 1;
    // Scales to 0..255 with rounding: for 5 bits, 31 gives 255 and 16 gives (4080 + 15) / 31 =
    // 132.
    return (((v >> shift) & max) * 255 + max / 2) / max;
  }
};

}  // namespace

// Checks a header; gives the bytes of its colour table (or masks) and of its rows.
bool CheckHeader(const BITMAPINFOHEADER& h, UINT usage, size_t* tableBytes, int64_t* rowBytes) {
  // Longer headers are allowed, since biSize also tells where the colour table starts.
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > 4096) return false;
  // A negative height means top-down rows. The range is tested before the height is negated below,
  // so the smallest int does not overflow.
  if (h.biWidth <= 0 || h.biWidth > kMaxSide || h.biHeight == 0 || h.biHeight < -kMaxSide ||
      h.biHeight > kMaxSide) {
    return false;
  }
  if (h.biPlanes != 1) return false;
  const int bpp = h.biBitCount;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
  if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32)))
    return false;
  if (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS) return false;
  size_t table = 0;
  if (bpp <= 8) {
    const uint32_t maxColours = 1u << bpp;
    // A count of 0 stands for the full table.
    const uint32_t n = h.biClrUsed ? h.biClrUsed : maxColours;
    if (n > maxColours) return false;
    // Palette tables hold 2-byte indexes, the others 4-byte RGBQUADs.
    table = size_t{n} * (usage == DIB_PAL_COLORS ? 2 : 4);
  } else if (h.biCompression == BI_BITFIELDS) {
    // Three 32-bit masks: red, green, blue.
    table = 12;
  }
  // Rows are padded to whole 4-byte units: 5 pixels at 24 bits are 120 bits, so 16 bytes.
  const int64_t stride = ((int64_t{h.biWidth} * bpp + 31) / 32) * 4;
  const int64_t rows = stride * (h.biHeight < 0 ? -int64_t{h.biHeight} : int64_t{h.biHeight});
  if (rows > kMaxBytes) return false;
  *tableBytes = table;
  *rowBytes = rows;
  return true;
}

// Fills a local layout and moves it to out at the end, so out is unchanged on failure.
bool ParseDib(const BITMAPINFO* info, const void* bits, UINT usage, const std::vector<PALETTEENTRY>* palette,
              DibLayout* out) {
  if (!info || !out) return false;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  size_t tableBytes = 0;
  int64_t rowBytes = 0;
  if (!CheckHeader(h, usage, &tableBytes, &rowBytes)) return false;
  const int bpp = h.biBitCount;
  DibLayout d;
  d.width = h.biWidth;
  d.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  d.bottomUp = h.biHeight > 0;
  d.bitsPerPixel = bpp;
  d.stride = ((int64_t{d.width} * bpp + 31) / 32) * 4;
  const auto* table = reinterpret_cast<const uint8_t*>(info) + h.biSize;
  if (bpp <= 8) {
    const uint32_t maxColours = 1u << bpp;
    const uint32_t n = h.biClrUsed ? h.biClrUsed : maxColours;
    // The table is made full size in opaque black, so a pixel index beyond biClrUsed still finds
    // an entry.
    d.colours.assign(maxColours, 0xFF000000u);
    for (uint32_t i = 0; i < n; ++i) {
      if (usage == DIB_PAL_COLORS) {
        WORD index;
        std::memcpy(&index, table + 2 * i, 2);
        // Without a palette, or with an index past its end, the entry stays black.
        if (palette && index < palette->size()) {
          const PALETTEENTRY& e = (*palette)[index];
          d.colours[i] = 0xFF000000u | (uint32_t{e.peRed} << 16) | (uint32_t{e.peGreen} << 8) | e.peBlue;
        }
      } else {
        RGBQUAD q;
        // Copied bytewise because nothing guarantees the table's alignment for a direct read.
        std::memcpy(&q, table + 4 * i, 4);
        d.colours[i] = 0xFF000000u | (uint32_t{q.rgbRed} << 16) | (uint32_t{q.rgbGreen} << 8) | q.rgbBlue;
      }
    }
  } else if (h.biCompression == BI_BITFIELDS) {
    std::memcpy(d.masks, table, sizeof d.masks);
    if (!d.masks[0] && !d.masks[1] && !d.masks[2]) return false;
  } else if (bpp == 16) {
    // Without masks of its own, a 16-bit DIB has five bits for each colour, red highest.
    d.masks[0] = 0x7C00, d.masks[1] = 0x03E0, d.masks[2] = 0x001F;
  } else if (bpp == 32) {
    d.masks[0] = 0xFF0000, d.masks[1] = 0xFF00, d.masks[2] = 0xFF;
  }
  if (!bits) return false;
  d.bits = static_cast<const uint8_t*>(bits);
  *out = std::move(d);
  return true;
}

QImage DecodeDib(const DibLayout& dib, QRect rect) {
  // rect counts rows from the top whatever the storage order. If nothing is left after clipping,
  // the null image is returned.
  rect &= QRect(0, 0, dib.width, dib.height);
  QImage out(rect.size(), QImage::Format_RGB32);
  if (out.isNull()) return out;
  const Field r(dib.masks[0]), g(dib.masks[1]), b(dib.masks[2]);
  for (int y = 0; y < rect.height(); ++y) {
    const int row = rect.top() + y;
    // In a bottom-up DIB of height 10, row 0 of the picture is stored row 9.
    const uint8_t* src = dib.bits + (dib.bottomUp ? dib.height - 1 - row : row) * dib.stride;
    auto* dst = reinterpret_cast<uint32_t*>(out.scanLine(y));
    for (int x = 0; x < rect.width(); ++x) {
      const int col = rect.left() + x;
      uint32_t v;
      switch (dib.bitsPerPixel) {
        case 1:
          // The leftmost pixel is the highest bit of its byte; with 4 bits per pixel it is
          // likewise the high half.
          v = dib.colours[(src[col >> 3] >> (7 - (col & 7))) & 1];
          break;
        case 4:
          v = dib.colours[(src[col >> 1] >> ((col & 1) ? 0 : 4)) & 0xF];
          break;
        case 8:
          v = dib.colours[src[col]];
          break;
        case 24: {
          const uint8_t* p = src + 3 * col;
          // The bytes are stored as blue, green, red.
          v = 0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
          break;
        }
        default: {
          uint32_t raw;
          if (dib.bitsPerPixel == 16) {
            uint16_t w;
            std::memcpy(&w, src + 2 * col, 2);
            raw = w;
          } else {
            std::memcpy(&raw, src + 4 * col, 4);
          }
          v = 0xFF000000u | (r.Get(raw) << 16) | (g.Get(raw) << 8) | b.Get(raw);
          break;
        }
      }
      dst[x] = v;
    }
  }
  return out;
}

}  // namespace vel::gdi

using namespace vel::gdi;

// Header, colour table and rows lying directly behind each other; 0 when the header is refused.
size_t PackedDibSize(const BITMAPINFO* info, UINT usage) {
  if (!info) return 0;
  size_t tableBytes = 0;
  int64_t rowBytes = 0;
  if (!CheckHeader(info->bmiHeader, usage, &tableBytes, &rowBytes)) return 0;
  return info->bmiHeader.biSize + tableBytes + static_cast<size_t>(rowBytes);
}

namespace {

// The raw pointer is valid as long as the caller holds keep, which owns a share of the bitmap.
BitmapData* BitmapOf(HBITMAP handle, std::shared_ptr<BitmapData>* keep) {
  *keep = LookupHandleAs<BitmapData>(handle);
  return keep->get();
}

// Points into the palette selected in the context, so it must be used before that selection
// changes.
const std::vector<PALETTEENTRY>* PaletteOf(HDC dc) {
  CDC* c = CDC::FromHandle(dc);
  if (!c || !c->impl()->st.palette) return nullptr;
  return &c->impl()->st.palette->entries;
}

// Rows [first, first + count) of a DIB of the given height, counted from the bottom when bottomUp,
// as top-down rows of the image.
QRect RowsTopDown(int height, bool bottomUp, UINT start, UINT lines, int width) {
  // In 64 bits, start + lines cannot wrap around before it is clamped.
  const int64_t first = start, count = lines;
  const int64_t a = std::clamp<int64_t>(first, 0, height), b = std::clamp<int64_t>(first + count, 0, height);
  if (b <= a) return QRect();
  // For height 10, start 2 and 3 lines, a is 2 and b is 5. Bottom-up, that is image rows 5 to 7,
  // where stored row 2 is image row 7.
  const int top = bottomUp ? static_cast<int>(height - b) : static_cast<int>(a);
  return QRect(0, top, width, static_cast<int>(b - a));
}

}  // namespace

int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage) {
  (void)dc;
  std::shared_ptr<BitmapData> keep;
  BitmapData* bm = BitmapOf(bitmap, &keep);
  if (!bm || !info || usage != DIB_RGB_COLORS) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  const int w = bm->image.width(), ht = bm->image.height();
  // A bit count of 0 asks for a description of the bitmap: the header is filled in, and no pixels
  // may be requested with it.
  if (h.biBitCount == 0) {
    if (bits) return 0;
    h.biWidth = w;
    h.biHeight = ht;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bm->mono() ? 1 : 32);
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(((int64_t{w} * h.biBitCount + 31) / 32) * 4 * ht);
    h.biClrUsed = bm->mono() ? 2 : 0;
    return ht;
  }
  if (h.biPlanes != 1 || h.biCompression != BI_RGB) return 0;
  const int bpp = h.biBitCount;
  if (bpp != 1 && bpp != 24 && bpp != 32) return 0;
  // No scaling or cropping: the header must name the bitmap's own size, and the sign of the height
  // picks the row order.
  if (h.biWidth != w || (h.biHeight != ht && h.biHeight != -ht)) return 0;
  const bool bottomUp = h.biHeight > 0;
  const int64_t stride = ((int64_t{w} * bpp + 31) / 32) * 4;
  h.biSizeImage = static_cast<DWORD>(stride * ht);
  if (bpp == 1) {
    // The caller must leave room for two colour entries behind the header. Black is entry 0 and
    // white entry 1, matching the bits written below.
    auto* table = reinterpret_cast<uint8_t*>(info) + h.biSize;
    const RGBQUAD black{0, 0, 0, 0}, white{255, 255, 255, 0};
    std::memcpy(table, &black, 4);
    std::memcpy(table + 4, &white, 4);
    h.biClrUsed = 2;
  }
  // Without a buffer the call ends once the header and table are complete.
  if (!bits) return ht;
  const QRect rows = RowsTopDown(ht, bottomUp, start, lines, w);
  if (rows.isEmpty()) return 0;
  auto* out = static_cast<uint8_t*>(bits);
  for (int i = 0; i < rows.height(); ++i) {
    // Rows are written in the DIB's own order starting with row start.
    const int imageRow = bottomUp ? rows.bottom() - i : rows.top() + i;
    const auto* src = reinterpret_cast<const uint32_t*>(bm->image.constScanLine(imageRow));
    uint8_t* dst = out + i * stride;
    // The 1-bit case only sets bits, so the row must start at zero. This also clears the padding
    // and the fourth byte of 32-bit pixels.
    std::memset(dst, 0, static_cast<size_t>(stride));
    for (int x = 0; x < w; ++x) {
      const uint32_t p = src[x];
      if (bpp == 1) {
        const bool white = (ToMono(p) & 0xFFFFFF) != 0;
        if (white) dst[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
      } else if (bpp == 24) {
        dst[3 * x] = static_cast<uint8_t>(p), dst[3 * x + 1] = static_cast<uint8_t>(p >> 8);
        dst[3 * x + 2] = static_cast<uint8_t>(p >> 16);
      } else {
        dst[4 * x] = static_cast<uint8_t>(p), dst[4 * x + 1] = static_cast<uint8_t>(p >> 8);
        dst[4 * x + 2] = static_cast<uint8_t>(p >> 16);
      }
    }
  }
  return rows.height();
}

int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT usage) {
  std::shared_ptr<BitmapData> keep;
  BitmapData* bm = BitmapOf(bitmap, &keep);
  DibLayout dib;
  if (!bm || !ParseDib(info, bits, usage, PaletteOf(dc), &dib)) return 0;
  // As in GetDIBits, the sizes must match; start and lines then choose the rows.
  if (dib.width != bm->image.width() || dib.height != bm->image.height()) return 0;
  const QRect rows = RowsTopDown(dib.height, dib.bottomUp, start, lines, dib.width);
  if (rows.isEmpty()) return 0;
  // The caller hands over only the rows it names, starting with row start.
  DibLayout part = dib;
  // With the reduced height, DecodeDib flips within the rows passed in. For height 10, start 2 and
  // 3 lines bottom-up, its row 0 reads buffer row 2, which belongs in image row 5.
  part.height = rows.height();
  const QImage pixels = DecodeDib(part, QRect(0, 0, dib.width, rows.height()));
  if (pixels.isNull()) return 0;
  for (int y = 0; y < rows.height(); ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(pixels.constScanLine(y));
    auto* dst = reinterpret_cast<uint32_t*>(bm->image.scanLine(rows.top() + y));
    // Monochrome bitmaps also store 32-bit pixels, so colours are reduced to their two values on
    // the way in.
    for (int x = 0; x < dib.width; ++x) dst[x] = bm->mono() ? ToMono(src[x]) : src[x];
  }
  return rows.height();
}

int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                  DWORD rop) {
  CDC* c = CDC::FromHandle(dc);
  if (!c) return 0;
  return c->StretchDIBits(xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth, srcHeight, bits, info,
                          usage, rop);
}
