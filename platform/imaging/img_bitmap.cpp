/*
 * Allocates, copies, edits and reorders the pixels of ImgBitmap handles, with helpers for palette
 * matching, parallel row work and resampling weights. Creation, rectangle copies and alpha
 * extraction go through AllocatePixels, which sets size, stride and default palette together; they
 * build a local handle and move it into the target last, so an early error return leaves the
 * target intact. Pixel rows are padded to 4 bytes but alpha rows are packed at Width bytes, so
 * each is walked with its own stride. Row arguments count storage rows; the BGR conversions work
 * from the top of the picture and map through StorageRow.
 */
#include "platform/imaging/img_bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <thread>

#include "platform/imaging/img_internal.h"

namespace vel::img {

// Leaves RowOrder and the resolutions alone, so a caller can set them before or after the call.
// With zero false the bytes stay indeterminate, because ImgNoInitAllocator skips clearing, and the
// caller must write every byte it relies on.
int AllocatePixels(ImgBitmap* bitmap, int width, int height, int bitsPerPixel, bool zero) {
  if (!ValidBits(bitsPerPixel)) return IMG_ERR_BAD_BITS;
  if (width < 1 || height < 1) return IMG_ERR_INVALID_PARAM;
  if (!ImgSizeAllowed(width, height)) return IMG_ERR_TOO_LARGE;
  const int stride = ImgBytesPerLine(width, bitsPerPixel);
  // The buffer is allocated apart from the handle, so running out of memory here returns before
  // any field has changed.
  ImgPixelBuffer bits;
  try {
    if (zero)
      bits.assign(static_cast<size_t>(stride) * height, 0);
    else
      bits.resize(static_cast<size_t>(stride) * height);
  } catch (const std::bad_alloc&) {
    return IMG_ERR_NO_MEMORY;
  }
  bitmap->Bits = std::move(bits);
  bitmap->Width = width;
  bitmap->Height = height;
  bitmap->BitsPerPixel = bitsPerPixel;
  bitmap->BytesPerLine = stride;
  bitmap->ColorOrder = IMG_ORDER_BGR;
  bitmap->Palette = DefaultPalette(bitsPerPixel);
  bitmap->Alpha.clear();
  bitmap->Allocated = true;
  // New pixels start unlocked, whatever the handle's count was before.
  bitmap->LockCount = 0;
  return IMG_SUCCESS;
}

// Entries are added in index order, and pixel values depend on that order. Depths other than 1, 4
// and 8 give an empty palette.
std::vector<ImgPaletteEntry> DefaultPalette(int bits) {
  std::vector<ImgPaletteEntry> p;
  auto add = [&p](int r, int g, int b) {
    p.push_back({static_cast<BYTE>(b), static_cast<BYTE>(g), static_cast<BYTE>(r), 0});
  };
  if (bits == 1) {
    add(0, 0, 0), add(255, 255, 255);
  } else if (bits == 4) {
    static const int vga[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                   {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                   {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                   {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    for (const auto& c : vga) add(c[0], c[1], c[2]);
  } else if (bits == 8) {
    // Blue runs fastest, so a cube colour sits at r * 36 + g * 6 + b: pure red (5, 0, 0) is entry
    // 180. The cube fills entries 0 to 215.
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b) add(r * 51, g * 51, b * 51);
    for (int i = 0; i < 40; ++i) {
      // Dividing by 41 rather than 40 keeps the greys strictly between black and white, which the
      // cube already holds: i = 0 gives 6 and i = 39 gives 248. The 40 greys bring the palette to
      // exactly 256 entries.
      const int v = (i + 1) * 255 / 41;
      add(v, v, v);
    }
  }
  return p;
}

// Linear search by squared distance in blue, green and red. Equal distances keep the lowest index,
// and an empty palette gives 0.
int NearestEntry(const std::vector<ImgPaletteEntry>& palette, uint8_t blue, uint8_t green, uint8_t red) {
  int best = 0;
  // Above any possible distance, the largest being 3 * 255 * 255 = 195,075, so the first entry is
  // always accepted.
  int bestDist = 1 << 30;
  for (size_t i = 0; i < palette.size(); ++i) {
    const int db = palette[i].blue - blue, dg = palette[i].green - green, dr = palette[i].red - red;
    const int d = db * db + dg * dg + dr * dr;
    if (d < bestDist) {
      bestDist = d, best = static_cast<int>(i);
      if (d == 0) break;
    }
  }
  return best;
}

// Remembers the answer for each distinct colour, so the palette is searched once per colour rather
// than once per pixel. A call may change cache_, so one matcher must not be shared between threads
// without locking.
int PaletteMatcher::Nearest(uint8_t blue, uint8_t green, uint8_t red) {
  const uint32_t key = blue | (green << 8) | (red << 16);
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  const int index = NearestEntry(palette_, blue, green, red);
  // One byte holds the index because palettes have at most 256 entries.
  cache_.emplace(key, static_cast<uint8_t>(index));
  return index;
}

// Splits 0..count into contiguous ranges and returns only when all are done, so fn may capture the
// caller's locals by reference. Ranges run at the same time, so fn must not write anything that
// another range uses.
void ParallelFor(int count, const std::function<void(int, int)>& fn, int minChunk) {
  if (count <= 0) return;
  // hardware_concurrency may return 0 when the number is unknown; the floor of 1 also keeps the
  // bounds of the clamp below in order.
  const int hw = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // At most 8 threads, and none added unless each can have about minChunk items: count 1000 with
  // minChunk 64 on 16 cores gives 15, cut to 8, so ranges of 125.
  const int threads = std::clamp(count / std::max(1, minChunk), 1, std::min(hw, 8));
  if (threads <= 1) {
    fn(0, count);
    return;
  }
  std::vector<std::thread> pool;
  pool.reserve(threads - 1);
  const int per = (count + threads - 1) / threads;
  for (int t = 1; t < threads; ++t) {
    const int begin = t * per, end = std::min(count, begin + per);
    // Rounding per up can use up the items early: 9 items on 8 threads give per = 2, so thread 4
    // takes only item 8 and threads 5 to 7 have nothing to do and are not started.
    if (begin < end) pool.emplace_back(fn, begin, end);
  }
  // The calling thread does the first range itself, which is why the pool holds one thread fewer.
  fn(0, std::min(count, per));
  for (auto& th : pool) th.join();
}

// The result has no row padding: pixel (x, y), counted from the top, starts at (y * Width + x) *
// 3. Each range writes only its own output rows, so no locking is needed.
std::vector<uint8_t> ToBgrTopDown(const ImgBitmap& b) {
  std::vector<uint8_t> out(static_cast<size_t>(b.Width) * b.Height * 3);
  ParallelFor(b.Height, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const uint8_t* row = b.Row(StorageRow(b, y));
      uint8_t* dst = out.data() + static_cast<size_t>(y) * b.Width * 3;
      if (b.BitsPerPixel == 24) {
        std::memcpy(dst, row, static_cast<size_t>(b.Width) * 3);
      } else {
        for (int x = 0; x < b.Width; ++x) ColorAt(b, row, x, dst + x * 3);
      }
    }
  });
  return out;
}

// The reverse of ToBgrTopDown, into a bitmap already allocated at its final size and depth; bgr
// must hold Width * Height * 3 bytes. The alpha plane and the palette stay as they are.
void FromBgrTopDown(ImgBitmap* b, const std::vector<uint8_t>& bgr) {
  if (b->BitsPerPixel >= 24) {
    const int bpp = b->BitsPerPixel / 8;
    ParallelFor(b->Height, [&](int y0, int y1) {
      for (int y = y0; y < y1; ++y) {
        uint8_t* row = b->Row(StorageRow(*b, y));
        const uint8_t* src = bgr.data() + static_cast<size_t>(y) * b->Width * 3;
        if (bpp == 3) {
          std::memcpy(row, src, static_cast<size_t>(b->Width) * 3);
        } else {
          for (int x = 0; x < b->Width; ++x) {
            row[x * 4] = src[x * 3], row[x * 4 + 1] = src[x * 3 + 1], row[x * 4 + 2] = src[x * 3 + 2];
            row[x * 4 + 3] = 0;
          }
        }
      }
    });
    return;
  }
  // This branch stays on one thread because every lookup can add to the matcher's cache.
  PaletteMatcher matcher(b->Palette);
  for (int y = 0; y < b->Height; ++y) {
    uint8_t* row = b->Row(StorageRow(*b, y));
    const uint8_t* src = bgr.data() + static_cast<size_t>(y) * b->Width * 3;
    for (int x = 0; x < b->Width; ++x)
      SetIndexAt(row, x, b->BitsPerPixel, matcher.Nearest(src[x * 3], src[x * 3 + 1], src[x * 3 + 2]));
  }
}

// Builds, for each of dst output positions, the source positions it reads and their integer
// weights, which sum to 16384. The weights form a triangle around the mapped position. Both sizes
// must be at least 1.
std::vector<Taps> MakeTaps(int src, int dst) {
  const double scale = static_cast<double>(src) / dst;
  // When shrinking, the triangle widens with the scale so that every source pixel contributes;
  // when enlarging it stays at 1, which is linear interpolation.
  const double support = std::max(1.0, scale);
  std::vector<Taps> taps(dst);
  for (int i = 0; i < dst; ++i) {
    // Maps pixel centres, not corners. For src 4 and dst 2, output 0 is centred at 0.5 with
    // support 2, reads sources 0 to 2, and weighs them 0.75, 0.75 and 0.25 before scaling.
    const double center = (i + 0.5) * scale - 0.5;
    // Positions exactly at the edge of the support weigh nothing and are left out; the 1e-9 keeps
    // rounding error from letting them in. At equal sizes each output therefore reads just its own
    // source pixel.
    int lo = static_cast<int>(std::floor(center - support + 1e-9)) + 1;
    int hi = static_cast<int>(std::ceil(center + support - 1e-9)) - 1;
    // Positions beyond the image are dropped rather than repeated; dividing by sum below makes up
    // for their missing weight.
    lo = std::clamp(lo, 0, src - 1), hi = std::clamp(hi, 0, src - 1);
    if (hi < lo) hi = lo;
    std::vector<double> w;
    double sum = 0;
    for (int t = lo; t <= hi; ++t) {
      const double v = std::max(0.0, 1.0 - std::abs(t - center) / support);
      w.push_back(v), sum += v;
    }
    if (sum <= 0) {
      const int nearest = std::clamp(static_cast<int>(std::lround(center)), 0, src - 1);
      lo = nearest, w.assign(1, 1.0), sum = 1.0;
    }
    Taps& tp = taps[i];
    tp.first = lo;
    int total = 0;
    for (double v : w) {
      // Rounding each weight can miss the total: the 4 to 2 example gives 7022, 7022 and 2341,
      // which is 16385, so the first of the largest is lowered to 7021.
      tp.weights.push_back(static_cast<int>(std::lround(v / sum * 16384)));
      total += tp.weights.back();
    }
    // Exact sum so that flat areas stay flat.
    auto big = std::max_element(tp.weights.begin(), tp.weights.end());
    *big += 16384 - total;
  }
  return taps;
}

}  // namespace vel::img

using namespace vel::img;

int ImgBytesPerLine(int width, int bitsPerPixel) {
  // Computed in 64 bits so that width times depth cannot overflow. Ten pixels of 24 bits take 240
  // bits, or 30 bytes, and are padded to 32.
  return static_cast<int>(((static_cast<int64_t>(width) * bitsPerPixel + 31) / 32) * 4);
}

int ImgRowBytes(int width, int bitsPerPixel) {
  return static_cast<int>((static_cast<int64_t>(width) * bitsPerPixel + 7) / 8);
}

bool ImgSizeAllowed(int64_t width, int64_t height) {
  // The sides are tested before the product, so the multiplication cannot overflow for huge
  // arguments. Both limits matter: 16384 x 8192 just fits, while 16384 x 16384 passes the side
  // test and fails on area.
  return width >= 1 && height >= 1 && width <= IMG_MAX_SIDE && height <= IMG_MAX_SIDE &&
         width * height <= IMG_MAX_PIXELS;
}

int ImgInitBitmap(ImgBitmap* bitmap) {
  if (!bitmap) return IMG_ERR_INVALID_PARAM;
  *bitmap = ImgBitmap();
  return IMG_SUCCESS;
}

int ImgFreeBitmap(ImgBitmap* bitmap) { return ImgInitBitmap(bitmap); }

int ImgCreateBitmap(ImgBitmap* bitmap, int width, int height, int bitsPerPixel, int colorOrder) {
  if (!bitmap || colorOrder != IMG_ORDER_BGR) return IMG_ERR_INVALID_PARAM;
  ImgBitmap fresh;
  const int rc = AllocatePixels(&fresh, width, height, bitsPerPixel);
  if (rc != IMG_SUCCESS) return rc;
  *bitmap = std::move(fresh);
  return IMG_SUCCESS;
}

int ImgFillBitmap(ImgBitmap* b, COLORREF color) {
  if (!b) return IMG_ERR_INVALID_PARAM;
  if (!b->Allocated) return IMG_ERR_NO_BITMAP;
  const uint8_t bgr[3] = {GetBValue(color), GetGValue(color), GetRValue(color)};
  const int bits = b->BitsPerPixel;
  // The palette is searched once for the whole fill, not once per pixel.
  const int index = bits <= 8 ? NearestEntry(b->Palette, bgr[0], bgr[1], bgr[2]) : 0;
  for (int r = 0; r < b->Height; ++r) {
    uint8_t* row = b->Row(r);
    for (int x = 0; x < b->Width; ++x) {
      if (bits >= 24)
        std::memcpy(row + x * (bits / 8), bgr, 3);
      else
        SetIndexAt(row, x, bits, index);
    }
  }
  return IMG_SUCCESS;
}

// The lock count is not carried over, so the copy starts unlocked even when the source is locked.
int ImgCopyBitmap(ImgBitmap* dest, const ImgBitmap& src) {
  if (!dest) return IMG_ERR_INVALID_PARAM;
  if (!src.Allocated) return IMG_ERR_NO_BITMAP;
  if (dest == &src) return IMG_SUCCESS;
  try {
    ImgBitmap copy;
    copy.Width = src.Width, copy.Height = src.Height, copy.BitsPerPixel = src.BitsPerPixel;
    copy.BytesPerLine = src.BytesPerLine, copy.RowOrder = src.RowOrder, copy.ColorOrder = src.ColorOrder;
    copy.XResolution = src.XResolution, copy.YResolution = src.YResolution;
    copy.Allocated = true;
    copy.Palette = src.Palette;
    copy.Bits = src.Bits;
    copy.Alpha = src.Alpha;
    *dest = std::move(copy);
  } catch (const std::bad_alloc&) {
    return IMG_ERR_NO_MEMORY;
  }
  return IMG_SUCCESS;
}

namespace {

// Clips (x, y, w, h) to the bitmap; false when nothing remains.
bool ClipRect(const ImgBitmap& b, int& x, int& y, int& w, int& h) {
  // The far edges are summed in 64 bits, so a large x plus w cannot wrap. With x = -3, w = 10 and
  // a width of 5, the result is x = 0, w = 5. The arguments change only on success.
  int64_t x0 = std::max(0, x), y0 = std::max(0, y);
  int64_t x1 = std::min<int64_t>(b.Width, int64_t{x} + w), y1 = std::min<int64_t>(b.Height, int64_t{y} + h);
  if (w <= 0 || h <= 0 || x1 <= x0 || y1 <= y0) return false;
  x = static_cast<int>(x0), y = static_cast<int>(y0);
  w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
  return true;
}

}  // namespace

int ImgCopyBitmapRect(ImgBitmap* dest, const ImgBitmap& src, int x, int y, int width, int height) {
  if (!dest) return IMG_ERR_INVALID_PARAM;
  if (!src.Allocated) return IMG_ERR_NO_BITMAP;
  if (!ClipRect(src, x, y, width, height)) return IMG_ERR_INVALID_PARAM;
  ImgBitmap out;
  // AllocatePixels does not touch the row order, so it survives the call below. y counts storage
  // rows, hence from the bottom of a bottom-up picture.
  out.RowOrder = src.RowOrder;
  out.XResolution = src.XResolution, out.YResolution = src.YResolution;
  int rc = AllocatePixels(&out, width, height, src.BitsPerPixel);
  if (rc != IMG_SUCCESS) return rc;
  // Replaces the default palette just set, since the copied indexes refer to the source's entries.
  out.Palette = src.Palette;
  const int bits = src.BitsPerPixel;
  for (int r = 0; r < height; ++r) {
    const uint8_t* s = src.Row(y + r);
    uint8_t* d = out.Row(r);
    if (bits >= 8) {
      std::memcpy(d, s + static_cast<size_t>(x) * (bits / 8), static_cast<size_t>(width) * (bits / 8));
    } else {
      // Below 8 bits the rectangle can start in the middle of a byte, so pixels are repacked one
      // at a time.
      for (int c = 0; c < width; ++c) SetIndexAt(d, c, bits, IndexAt(s, x + c, bits));
    }
  }
  if (src.HasAlpha()) {
    out.Alpha.resize(static_cast<size_t>(width) * height);
    for (int r = 0; r < height; ++r)
      std::memcpy(out.Alpha.data() + static_cast<size_t>(r) * width,
                  src.Alpha.data() + static_cast<size_t>(y + r) * src.Width + x, width);
  }
  *dest = std::move(out);
  return IMG_SUCCESS;
}

int ImgTrimBitmap(ImgBitmap* bitmap, int x, int y, int width, int height) {
  if (!bitmap) return IMG_ERR_INVALID_PARAM;
  ImgBitmap out;
  const int rc = ImgCopyBitmapRect(&out, *bitmap, x, y, width, height);
  if (rc != IMG_SUCCESS) return rc;
  *bitmap = std::move(out);
  return IMG_SUCCESS;
}

// RowOrder is left unchanged, so the picture itself turns upside down. Rows are swapped whole,
// padding included, and the middle row of an odd height stays where it is.
int ImgFlipBitmap(ImgBitmap* b) {
  if (!b) return IMG_ERR_INVALID_PARAM;
  if (!b->Allocated) return IMG_ERR_NO_BITMAP;
  std::vector<uint8_t> tmp(b->BytesPerLine);
  for (int top = 0, bottom = b->Height - 1; top < bottom; ++top, --bottom) {
    std::memcpy(tmp.data(), b->Row(top), b->BytesPerLine);
    std::memcpy(b->Row(top), b->Row(bottom), b->BytesPerLine);
    std::memcpy(b->Row(bottom), tmp.data(), b->BytesPerLine);
    if (b->HasAlpha())
      std::swap_ranges(b->Alpha.begin() + static_cast<ptrdiff_t>(top) * b->Width,
                       b->Alpha.begin() + static_cast<ptrdiff_t>(top + 1) * b->Width,
                       b->Alpha.begin() + static_cast<ptrdiff_t>(bottom) * b->Width);
  }
  return IMG_SUCCESS;
}

int ImgMirrorBitmap(ImgBitmap* b) {
  if (!b) return IMG_ERR_INVALID_PARAM;
  if (!b->Allocated) return IMG_ERR_NO_BITMAP;
  const int bits = b->BitsPerPixel, w = b->Width;
  for (int r = 0; r < b->Height; ++r) {
    uint8_t* row = b->Row(r);
    if (bits >= 8) {
      const int n = bits / 8;
      for (int x0 = 0, x1 = w - 1; x0 < x1; ++x0, --x1)
        std::swap_ranges(row + x0 * n, row + x0 * n + n, row + x1 * n);
    } else {
      // Reversing whole bytes would not do: five 1-bit pixels occupy bits 7 to 3 and would land on
      // bits 4 to 0, shifted into the padding.
      for (int x0 = 0, x1 = w - 1; x0 < x1; ++x0, --x1) {
        const int a = IndexAt(row, x0, bits), c = IndexAt(row, x1, bits);
        SetIndexAt(row, x0, bits, c), SetIndexAt(row, x1, bits, a);
      }
    }
    if (b->HasAlpha())
      std::reverse(b->Alpha.begin() + static_cast<ptrdiff_t>(r) * w,
                   b->Alpha.begin() + static_cast<ptrdiff_t>(r + 1) * w);
  }
  return IMG_SUCCESS;
}

int ImgChangeRowOrder(ImgBitmap* b, int rowOrder) {
  if (!b || (rowOrder != IMG_TOP_DOWN && rowOrder != IMG_BOTTOM_UP)) return IMG_ERR_INVALID_PARAM;
  if (!b->Allocated) return IMG_ERR_NO_BITMAP;
  if (b->RowOrder == rowOrder) return IMG_SUCCESS;
  // Reversing the rows and then changing the label cancel out, so the picture looks the same. The
  // flip moves the alpha rows too, keeping them in step with the pixels.
  ImgFlipBitmap(b);
  b->RowOrder = rowOrder;
  return IMG_SUCCESS;
}

int ImgGetPixelColor(const ImgBitmap& b, int row, int column, COLORREF* color) {
  if (color) *color = 0;
  if (!color) return IMG_ERR_INVALID_PARAM;
  if (!b.Allocated) return IMG_ERR_NO_BITMAP;
  if (row < 0 || row >= b.Height || column < 0 || column >= b.Width) return IMG_ERR_INVALID_PARAM;
  uint8_t bgr[3];
  ColorAt(b, b.Row(row), column, bgr);
  *color = RGB(bgr[2], bgr[1], bgr[0]);
  return IMG_SUCCESS;
}

int ImgSetPixelColor(ImgBitmap* b, int row, int column, COLORREF color) {
  if (!b) return IMG_ERR_INVALID_PARAM;
  if (!b->Allocated) return IMG_ERR_NO_BITMAP;
  if (row < 0 || row >= b->Height || column < 0 || column >= b->Width) return IMG_ERR_INVALID_PARAM;
  uint8_t* r = b->Row(row);
  if (b->BitsPerPixel >= 24) {
    uint8_t* p = r + column * (b->BitsPerPixel / 8);
    p[0] = GetBValue(color), p[1] = GetGValue(color), p[2] = GetRValue(color);
  } else {
    // The stored colour can differ from the one asked for: with the default 8-bit palette, grey
    // 100 becomes entry 231, which reads back as 99.
    SetIndexAt(r, column, b->BitsPerPixel,
               NearestEntry(b->Palette, GetBValue(color), GetGValue(color), GetRValue(color)));
  }
  return IMG_SUCCESS;
}

int ImgGetPalette(const ImgBitmap& b, ImgPaletteEntry* entries, int count, int* copied) {
  if (copied) *copied = 0;
  if (!entries || count < 0) return IMG_ERR_INVALID_PARAM;
  if (!b.Allocated) return IMG_ERR_NO_BITMAP;
  if (b.BitsPerPixel > 8) return IMG_ERR_BAD_BITS;
  const int n = std::min(count, static_cast<int>(b.Palette.size()));
  std::copy_n(b.Palette.begin(), n, entries);
  if (copied) *copied = n;
  return IMG_SUCCESS;
}

// A range that runs past the palette is refused as a whole, where ImgGetPalette shortens it. Pixel
// indexes stay the same, so every pixel using a changed entry changes colour.
int ImgPutPalette(ImgBitmap* b, int start, int count, const ImgPaletteEntry* entries) {
  if (!b || !entries || start < 0 || count < 0) return IMG_ERR_INVALID_PARAM;
  if (!b->Allocated) return IMG_ERR_NO_BITMAP;
  if (b->BitsPerPixel > 8) return IMG_ERR_BAD_BITS;
  if (int64_t{start} + count > static_cast<int64_t>(b->Palette.size())) return IMG_ERR_INVALID_PARAM;
  for (int i = 0; i < count; ++i) {
    b->Palette[start + i] = entries[i];
    b->Palette[start + i].reserved = 0;
  }
  return IMG_SUCCESS;
}

// Locks nest: each call needs its own ImgReleaseBitmap. Trimming the bitmap or copying into it
// puts a fresh handle in place, with the count back at 0.
int ImgAccessBitmap(ImgBitmap* b) {
  if (!b) return IMG_ERR_INVALID_PARAM;
  if (!b->Allocated) return IMG_ERR_NO_BITMAP;
  ++b->LockCount;
  return IMG_SUCCESS;
}

int ImgReleaseBitmap(ImgBitmap* b) {
  if (!b) return IMG_ERR_INVALID_PARAM;
  if (!b->Allocated) return IMG_ERR_NO_BITMAP;
  if (b->LockCount <= 0) return IMG_ERR_NOT_LOCKED;
  --b->LockCount;
  return IMG_SUCCESS;
}

int ImgGetBitmapRow(const ImgBitmap& b, uint8_t* buffer, int row, int bytes) {
  if (!buffer || bytes < 0) return IMG_ERR_INVALID_PARAM;
  if (!b.Allocated) return IMG_ERR_NO_BITMAP;
  if (b.LockCount <= 0) return IMG_ERR_NOT_LOCKED;
  if (row < 0 || row >= b.Height) return IMG_ERR_INVALID_PARAM;
  // Padding is never copied, and a buffer longer than the row keeps its remaining bytes unchanged.
  std::memcpy(buffer, b.Row(row), std::min(bytes, ImgRowBytes(b.Width, b.BitsPerPixel)));
  return IMG_SUCCESS;
}

int ImgPutBitmapRow(ImgBitmap* b, const uint8_t* buffer, int row, int bytes) {
  if (!b || !buffer || bytes < 0) return IMG_ERR_INVALID_PARAM;
  if (!b->Allocated) return IMG_ERR_NO_BITMAP;
  if (b->LockCount <= 0) return IMG_ERR_NOT_LOCKED;
  if (row < 0 || row >= b->Height) return IMG_ERR_INVALID_PARAM;
  std::memcpy(b->Row(row), buffer, std::min(bytes, ImgRowBytes(b->Width, b->BitsPerPixel)));
  return IMG_SUCCESS;
}

int ImgGetAlpha(const ImgBitmap& b, ImgBitmap* alpha) {
  if (!alpha || alpha == &b) return IMG_ERR_INVALID_PARAM;
  if (!b.Allocated) return IMG_ERR_NO_BITMAP;
  ImgBitmap out;
  out.RowOrder = b.RowOrder;
  out.XResolution = b.XResolution, out.YResolution = b.YResolution;
  const int rc = AllocatePixels(&out, b.Width, b.Height, 8);
  if (rc != IMG_SUCCESS) return rc;
  // The default 8-bit palette will not do here: its entry 255 is grey 248, so full opacity would
  // read back through ColorAt as less than 255.
  for (int i = 0; i < 256; ++i)
    out.Palette[i] = {static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
  for (int r = 0; r < b.Height; ++r) {
    uint8_t* d = out.Row(r);
    if (b.HasAlpha())
      std::memcpy(d, b.Alpha.data() + static_cast<size_t>(r) * b.Width, b.Width);
    else
      std::memset(d, 255, b.Width);
  }
  *alpha = std::move(out);
  return IMG_SUCCESS;
}

int ImgSetAlpha(ImgBitmap* b, const ImgBitmap& alpha) {
  if (!b) return IMG_ERR_INVALID_PARAM;
  if (!b->Allocated || !alpha.Allocated) return IMG_ERR_NO_BITMAP;
  if (alpha.Width != b->Width || alpha.Height != b->Height) return IMG_ERR_INVALID_PARAM;
  // The plane is built separately, so a failed allocation keeps the old alpha, and alpha may even
  // be the same bitmap as b.
  std::vector<uint8_t> plane;
  try {
    plane.resize(static_cast<size_t>(b->Width) * b->Height);
  } catch (const std::bad_alloc&) {
    return IMG_ERR_NO_MEMORY;
  }
  for (int r = 0; r < b->Height; ++r) {
    // The alpha image's rows follow its own row order; the plane follows the bitmap's.
    const int top = b->RowOrder == IMG_BOTTOM_UP ? b->Height - 1 - r : r;
    // With b bottom-up and 4 rows high, r = 0 is picture row 3, which a top-down alpha image
    // stores as its row 3.
    const uint8_t* src = alpha.Row(StorageRow(alpha, top));
    uint8_t* dst = plane.data() + static_cast<size_t>(r) * b->Width;
    for (int x = 0; x < b->Width; ++x) {
      uint8_t bgr[3];
      ColorAt(alpha, src, x, bgr);
      dst[x] = Luminance(bgr[0], bgr[1], bgr[2]);
    }
  }
  b->Alpha = std::move(plane);
  return IMG_SUCCESS;
}

int ImgClearAlpha(ImgBitmap* b) {
  if (!b) return IMG_ERR_INVALID_PARAM;
  if (!b->Allocated) return IMG_ERR_NO_BITMAP;
  b->Alpha.clear();
  // clear alone makes HasAlpha false but keeps the memory; this asks for it to be released.
  b->Alpha.shrink_to_fit();
  return IMG_SUCCESS;
}

int ImgInvertBitmap(ImgBitmap* b) {
  if (!b) return IMG_ERR_INVALID_PARAM;
  if (!b->Allocated) return IMG_ERR_NO_BITMAP;
  if (b->BitsPerPixel <= 8) {
    // Inverting the entries recolours the whole picture while the stored indexes stay as they are.
    for (auto& e : b->Palette) e.blue = 255 - e.blue, e.green = 255 - e.green, e.red = 255 - e.red;
    return IMG_SUCCESS;
  }
  const int n = b->BitsPerPixel / 8;
  for (int r = 0; r < b->Height; ++r) {
    uint8_t* row = b->Row(r);
    // Only the three colour bytes change; the fourth byte of 32-bit pixels and the alpha plane are
    // kept.
    for (int x = 0; x < b->Width; ++x)
      for (int c = 0; c < 3; ++c) row[x * n + c] = static_cast<uint8_t>(255 - row[x * n + c]);
  }
  return IMG_SUCCESS;
}
