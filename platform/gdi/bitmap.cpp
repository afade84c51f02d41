/*
 * Stores every bitmap, whatever its nominal depth, as a 32-bit QImage and keeps the depth beside
 * it in BitmapData. The packed rows that callers exchange exist only during a transfer: ReadBits
 * unpacks them for CreateBitmap and SetBitmapBits, and GetBitmapBits packs them again.
 * CreateCompatibleBitmap settles the depth and leaves the rest to CreateBitmap. Creation works
 * only on an object that holds no handle yet, and the data is attached last, so a failed call
 * leaves the object empty.
 */
#include "platform/gdi/bitmap.h"

#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/gdi/dc_impl.h"
#include "platform/gdi/gdi_data.h"

using vel::gdi::BitmapData;

namespace {

BitmapData* Bm(const CGdiObject* o) { return o ? dynamic_cast<BitmapData*>(o->data()) : nullptr; }

// Copies device-dependent bits into the pixels; count bytes at most.
DWORD ReadBits(BitmapData& b, DWORD count, const uint8_t* bits) {
  const int w = b.image.width(), h = b.image.height(), wb = b.widthBytes();
  // The products are taken in 64 bits so that row size times height cannot overflow an int.
  const int64_t total = std::min<int64_t>(count, int64_t{wb} * h);
  for (int y = 0; y < h && int64_t{y} * wb < total; ++y) {
    const uint8_t* src = bits + int64_t{y} * wb;
    // A short count may end inside a row. With 24 bits and a width of 3, a row takes 10 bytes; a
    // count of 14 leaves 4 for row 1, so its first pixel is written, the second would need byte 5,
    // and the call returns 14. Pixels beyond that point keep their old colour.
    const int64_t avail = total - int64_t{y} * wb;
    auto* dst = reinterpret_cast<uint32_t*>(b.image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      switch (b.bitsPerPixel) {
        case 1:
          if ((x >> 3) >= avail) return static_cast<DWORD>(total);
          // The leftmost pixel is the highest bit: x = 10 reads byte 1 with mask 0x20.
          dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 0xFFFFFFFFu : 0xFF000000u;
          break;
        case 24:
          if (3 * x + 2 >= avail) return static_cast<DWORD>(total);
          dst[x] =
              0xFF000000u | (uint32_t{src[3 * x + 2]} << 16) | (uint32_t{src[3 * x + 1]} << 8) | src[3 * x];
          break;
        default:
          // The fourth byte must lie within the count although its value is ignored; the stored
          // top byte is set to 0xFF.
          if (4 * x + 3 >= avail) return static_cast<DWORD>(total);
          dst[x] =
              0xFF000000u | (uint32_t{src[4 * x + 2]} << 16) | (uint32_t{src[4 * x + 1]} << 8) | src[4 * x];
          break;
      }
    }
  }
  return static_cast<DWORD>(total);
}

}  // namespace

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (m_hObject || planes != 1) return FALSE;
  if (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32) return FALSE;
  if (!vel::gdi::BitmapSizeAllowed(width, height)) return FALSE;
  auto b = std::make_shared<BitmapData>();
  b->image = QImage(width, height, QImage::Format_RGB32);
  if (b->image.isNull()) return FALSE;
  b->bitsPerPixel = static_cast<int>(bitsPerPixel);
  b->image.fill(bitsPerPixel == 1 ? 0xFFFFFFFFu : 0xFF000000u);
  if (bits)
    ReadBits(*b, static_cast<DWORD>(std::min<int64_t>(int64_t{b->widthBytes()} * height, 0xFFFFFFFFu)),
             static_cast<const uint8_t*>(bits));
  SetData(std::move(b));
  return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  if (m_hObject || !dc) return FALSE;
  if (width == 0 || height == 0) return CreateBitmap(1, 1, 1, 1, nullptr);
  const vel::gdi::DcImpl* d = dc->impl();
  // Only the choice between monochrome and colour is taken from the context; the colour case is 32
  // bits.
  const bool mono = d->kind == vel::gdi::DcKind::Memory && d->Mono();
  if (!vel::gdi::BitmapSizeAllowed(width, height)) return FALSE;
  if (!CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr)) return FALSE;
  // CreateBitmap starts a 1-bit bitmap white, so the black start needs this second fill.
  Bm(this)->image.fill(0xFF000000u);
  return TRUE;
}

int CBitmap::GetBitmap(BITMAP* info) const { return GetObject(sizeof(BITMAP), info); }

// Each call starts at the top row; there is no running offset, so a second partial call overwrites
// the first.
DWORD CBitmap::SetBitmapBits(DWORD count, const void* bits) {
  BitmapData* b = Bm(this);
  if (!b || !bits) return 0;
  return ReadBits(*b, count, static_cast<const uint8_t*>(bits));
}

DWORD CBitmap::GetBitmapBits(DWORD count, void* bits) const {
  const BitmapData* b = Bm(this);
  if (!b || !bits) return 0;
  const int w = b->image.width(), h = b->image.height(), wb = b->widthBytes();
  const int64_t total = std::min<int64_t>(count, int64_t{wb} * h);
  auto* out = static_cast<uint8_t*>(bits);
  std::vector<uint8_t> row(static_cast<size_t>(wb));
  for (int y = 0; y < h && int64_t{y} * wb < total; ++y) {
    // Clearing the row makes the padding and the unused fourth byte come out as 0, and lets the
    // 1-bit case merely set bits.
    std::fill(row.begin(), row.end(), 0);
    const auto* src = reinterpret_cast<const uint32_t*>(b->image.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const uint32_t p = src[x];
      switch (b->bitsPerPixel) {
        case 1:
          // The top byte is masked off because it is set even for black; a pixel that is not pure
          // black counts as 1.
          if (p & 0xFFFFFF) row[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
          break;
        case 24:
          row[3 * x] = static_cast<uint8_t>(p), row[3 * x + 1] = static_cast<uint8_t>(p >> 8);
          row[3 * x + 2] = static_cast<uint8_t>(p >> 16);
          break;
        default:
          row[4 * x] = static_cast<uint8_t>(p), row[4 * x + 1] = static_cast<uint8_t>(p >> 8);
          row[4 * x + 2] = static_cast<uint8_t>(p >> 16);
          break;
      }
    }
    // The row is packed whole and cut only here, so a count may end in mid-pixel without writing
    // past the caller's buffer.
    const int64_t n = std::min<int64_t>(wb, total - int64_t{y} * wb);
    std::memcpy(out + int64_t{y} * wb, row.data(), static_cast<size_t>(n));
  }
  return static_cast<DWORD>(total);
}

CBitmap* CBitmap::FromHandle(HBITMAP handle) {
  auto data = vel::gdi::LookupHandleAs<BitmapData>(handle);
  return data ? static_cast<CBitmap*>(data->Wrapper()) : nullptr;
}
