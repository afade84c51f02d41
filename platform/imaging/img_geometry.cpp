/*
 * Resizes, rotates and shears bitmaps, each time into a new bitmap that replaces the caller's one
 * at the end. The work runs backwards: for every target pixel the code computes where it comes
 * from in the source, so the result has no holes. Pixels are either copied whole by CopyPixel,
 * which suits every depth, or mixed by Resample and Sampler, which is kept for 24 and 32 bits.
 * Coordinates are top-down throughout, and StorageRow turns them into stored rows. Work is shared
 * out by target rows, so no two workers write to the same row.
 */
#include "platform/imaging/img_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/imaging/img_internal.h"

using namespace vel::img;

namespace {

// Resamples interleaved 8-bit channels (rows of w * ch bytes) to dw x dh.
std::vector<uint8_t> Resample(const uint8_t* src, int w, int h, int ch, int dw, int dh) {
  // Works in two passes, first across each source row into mid (dw wide, h high), then down the
  // columns. The shifts rely on the weights of each target position adding up to 16384: a flat 255
  // becomes 255 * 16384 >> 6 = 65280 in mid, which still fits 16 bits, and 65280 * 16384 >> 22 =
  // 255 at the end.
  const auto tx = MakeTaps(w, dw);
  const auto ty = MakeTaps(h, dh);
  std::vector<uint16_t> mid(static_cast<size_t>(dw) * h * ch);
  ParallelFor(h, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const uint8_t* s = src + static_cast<size_t>(y) * w * ch;
      uint16_t* m = mid.data() + static_cast<size_t>(y) * dw * ch;
      for (int x = 0; x < dw; ++x) {
        const Taps& t = tx[x];
        for (int c = 0; c < ch; ++c) {
          int acc = 0;
          for (size_t k = 0; k < t.weights.size(); ++k) acc += s[(t.first + k) * ch + c] * t.weights[k];
          m[x * ch + c] = static_cast<uint16_t>((acc + 32) >> 6);  // 8.8 fixed point
        }
      }
    }
  });
  std::vector<uint8_t> out(static_cast<size_t>(dw) * dh * ch);
  ParallelFor(dh, [&](int y0, int y1) {
    // One row of sums for each block of rows, cleared for every target row. Adding whole rows of
    // mid keeps memory access sequential instead of jumping down columns.
    std::vector<int64_t> acc(static_cast<size_t>(dw) * ch);
    for (int y = y0; y < y1; ++y) {
      const Taps& t = ty[y];
      std::fill(acc.begin(), acc.end(), 0);
      for (size_t k = 0; k < t.weights.size(); ++k) {
        const uint16_t* m = mid.data() + static_cast<size_t>(t.first + k) * dw * ch;
        const int wk = t.weights[k];
        for (size_t i = 0; i < acc.size(); ++i) acc[i] += int64_t{m[i]} * wk;
      }
      uint8_t* o = out.data() + static_cast<size_t>(y) * dw * ch;
      // Adding 1 << 21, half the divisor, rounds to nearest; the clamp guards the cast to a byte.
      for (size_t i = 0; i < acc.size(); ++i)
        o[i] = static_cast<uint8_t>(std::clamp<int64_t>((acc[i] + (1 << 21)) >> 22, 0, 255));
    }
  });
  return out;
}

// Gathers the rows of a bitmap top-down as interleaved channels: 3 for colour, 1 for the alpha plane.
std::vector<uint8_t> Gather(const ImgBitmap& b, bool alpha) {
  if (!alpha) return ToBgrTopDown(b);
  // The alpha plane holds Width bytes a row without padding, in the same row order as the pixels.
  // The caller must have checked HasAlpha.
  std::vector<uint8_t> out(static_cast<size_t>(b.Width) * b.Height);
  for (int y = 0; y < b.Height; ++y)
    std::memcpy(out.data() + static_cast<size_t>(y) * b.Width,
                b.Alpha.data() + static_cast<size_t>(StorageRow(b, y)) * b.Width, b.Width);
  return out;
}

// Reverse of Gather for the alpha plane: topDown must hold Width * Height bytes of this bitmap's
// size.
void ScatterAlpha(ImgBitmap* b, const std::vector<uint8_t>& topDown) {
  b->Alpha.resize(static_cast<size_t>(b->Width) * b->Height);
  for (int y = 0; y < b->Height; ++y)
    std::memcpy(b->Alpha.data() + static_cast<size_t>(StorageRow(*b, y)) * b->Width,
                topDown.data() + static_cast<size_t>(y) * b->Width, b->Width);
}

// A new bitmap like b (depth, palette, resolution, row order) of another size, with an alpha plane
// when b has one (filled with 255).
int MakeLike(const ImgBitmap& b, int w, int h, ImgBitmap* out) {
  if (!ImgSizeAllowed(w, h)) return IMG_ERR_TOO_LARGE;
  out->RowOrder = b.RowOrder;
  out->XResolution = b.XResolution, out->YResolution = b.YResolution;
  const int rc = AllocatePixels(out, w, h, b.BitsPerPixel);
  if (rc != IMG_SUCCESS) return rc;
  out->Palette = b.Palette;
  // 255 is opaque. The callers then overwrite the plane pixel by pixel.
  if (b.HasAlpha()) out->Alpha.assign(static_cast<size_t>(w) * h, 255);
  return IMG_SUCCESS;
}

// Copies pixel (sx, sy) of src to (dx, dy) of dst, both in top-down coordinates and of one depth.
inline void CopyPixel(const ImgBitmap& src, int sx, int sy, ImgBitmap& dst, int dx, int dy) {
  // The rows are looked up separately because the two bitmaps can differ in height, which matters
  // when rows are stored bottom-up.
  const int srow = StorageRow(src, sy), drow = StorageRow(dst, dy);
  const int bits = src.BitsPerPixel;
  if (bits >= 8) {
    const int n = bits / 8;
    std::memcpy(dst.Row(drow) + dx * n, src.Row(srow) + sx * n, n);
  } else {
    // The raw index is carried over, which keeps the colour only because MakeLike gave the target
    // the same palette.
    SetIndexAt(dst.Row(drow), dx, bits, IndexAt(src.Row(srow), sx, bits));
  }
  if (src.HasAlpha())
    dst.Alpha[static_cast<size_t>(drow) * dst.Width + dx] =
        src.Alpha[static_cast<size_t>(srow) * src.Width + sx];
}

// Source sampling with a fill colour outside, for rotation and shear. Coordinates are top-down pixel
// centres of the source minus 0.5 (so integer values hit pixel centres).
class Sampler {
 public:
  // Smoothing is dropped for palette images, since the average of two indexes is not the average
  // of their colours. n_ is 0 at 1 and 4 bits and is used only on the true-colour paths. The
  // source is held by reference, so it must stay unchanged until the last Sample call.
  Sampler(const ImgBitmap& b, COLORREF fill, bool smooth)
      : b_(b), smooth_(smooth && b.BitsPerPixel >= 24), n_(b.BitsPerPixel / 8) {
    // Stored blue, green, red, the byte order of the pixels, so it can be copied or mixed like a
    // source pixel.
    fill_[0] = GetBValue(fill), fill_[1] = GetGValue(fill), fill_[2] = GetRValue(fill);
    fillIndex_ = b.BitsPerPixel <= 8 ? NearestEntry(b.Palette, fill_[0], fill_[1], fill_[2]) : 0;
  }

  // Writes the sample at (x, y) into pixel (dx, dy) of dst (top-down coordinates).
  void Sample(double x, double y, ImgBitmap& dst, int dx, int dy) const {
    const int drow = StorageRow(dst, dy);
    uint8_t* d = dst.Row(drow);
    uint8_t* da = b_.HasAlpha() ? &dst.Alpha[static_cast<size_t>(drow) * dst.Width + dx] : nullptr;
    if (!smooth_) {
      // floor is needed because a cast rounds towards zero: x = -0.6 gives floor(-0.1) = -1,
      // outside, where a cast would give column 0.
      const int ix = static_cast<int>(std::floor(x + 0.5)), iy = static_cast<int>(std::floor(y + 0.5));
      if (ix < 0 || iy < 0 || ix >= b_.Width || iy >= b_.Height) {
        if (b_.BitsPerPixel <= 8) {
          SetIndexAt(d, dx, b_.BitsPerPixel, fillIndex_);
        } else {
          std::memcpy(d + dx * n_, fill_, 3);
        }
        if (da) *da = 255;
        return;
      }
      CopyPixel(b_, ix, iy, dst, dx, dy);
      return;
    }
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    // Position -1 and the last column or row are let through, because there the edge pixels blend
    // with the fill colour. Further out none of the four neighbours lies in the source.
    if (x0 < -1 || y0 < -1 || x0 >= b_.Width || y0 >= b_.Height) {
      std::memcpy(d + dx * n_, fill_, 3);
      if (da) *da = 255;
      return;
    }
    const int fx = static_cast<int>((x - x0) * 256), fy = static_cast<int>((y - y0) * 256);
    // The four weights always add up to 65536. With fx = 64 and fy = 128 they are 24576, 8192,
    // 24576 and 8192, so the later shift by 16, after adding half, gives a rounded mean.
    const int w[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};
    int acc[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
      // Bit 0 of k picks the left or right neighbour and bit 1 the upper or lower one, matching
      // the order of w.
      const int sx = x0 + (k & 1), sy = y0 + (k >> 1);
      const bool inside = sx >= 0 && sy >= 0 && sx < b_.Width && sy < b_.Height;
      const uint8_t* p = inside ? b_.Row(StorageRow(b_, sy)) + sx * n_ : fill_;
      for (int c = 0; c < 3; ++c) acc[c] += p[c] * w[k];
      if (da)
        acc[3] += (inside ? b_.Alpha[static_cast<size_t>(StorageRow(b_, sy)) * b_.Width + sx] : 255) * w[k];
    }
    for (int c = 0; c < 3; ++c) d[dx * n_ + c] = static_cast<uint8_t>((acc[c] + 32768) >> 16);
    if (da) *da = static_cast<uint8_t>((acc[3] + 32768) >> 16);
  }

 private:
  const ImgBitmap& b_;
  bool smooth_;
  int n_;
  uint8_t fill_[3];
  int fillIndex_;
};

// Turns counter-clockwise by 1 to 3 quarters with plain pixel copies, so nothing is blended or
// lost. For one quarter, a 3 x 2 source gives a 2 x 3 target whose top-left pixel comes from (2,
// 0), the top-right corner of the source.
int QuarterTurn(ImgBitmap* b, int quarters) {
  const int w = b->Width, h = b->Height;
  const bool swap = quarters % 2 == 1;
  ImgBitmap out;
  const int rc = MakeLike(*b, swap ? h : w, swap ? w : h, &out);
  if (rc != IMG_SUCCESS) return rc;
  // Splitting by rows matters at 1 and 4 bits, where neighbouring pixels share a byte: two workers
  // inside one row could overwrite each other's bits.
  ParallelFor(out.Height, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < out.Width; ++x) {
        int sx, sy;
        if (quarters == 1) {
          sx = w - 1 - y, sy = x;
        } else if (quarters == 2) {
          sx = w - 1 - x, sy = h - 1 - y;
        } else {
          sx = y, sy = h - 1 - x;
        }
        CopyPixel(*b, sx, sy, out, x, y);
      }
  });
  *b = std::move(out);
  return IMG_SUCCESS;
}

}  // namespace

int ImgResizeBitmap(ImgBitmap* b, int width, int height, int flags) {
  if (!b) return IMG_ERR_INVALID_PARAM;
  if (!b->Allocated) return IMG_ERR_NO_BITMAP;
  if (width < 1 || height < 1) return IMG_ERR_INVALID_PARAM;
  if (!ImgSizeAllowed(width, height)) return IMG_ERR_TOO_LARGE;
  ImgBitmap out;
  int rc = MakeLike(*b, width, height, &out);
  if (rc != IMG_SUCCESS) return rc;
  // Palette images take the nearest-pixel branch even when resampling is asked for, so they keep
  // their entries. Alpha is resampled separately as a single channel.
  if ((flags & IMG_RESIZE_RESAMPLE) && b->BitsPerPixel >= 24) {
    FromBgrTopDown(&out, Resample(ToBgrTopDown(*b).data(), b->Width, b->Height, 3, width, height));
    if (b->HasAlpha())
      ScatterAlpha(&out, Resample(Gather(*b, true).data(), b->Width, b->Height, 1, width, height));
  } else {
    // Column x takes the source pixel under its centre. From 5 to 2 columns, x = 0 gives 1 * 5 / 4
    // = 1 and x = 1 gives 15 / 4 = 3. As 2x + 1 is below 2 * width, the result stays below
    // b->Width; 64-bit products avoid overflow.
    std::vector<int> mapX(width);
    for (int x = 0; x < width; ++x)
      mapX[x] = static_cast<int>((int64_t{2} * x + 1) * b->Width / (int64_t{2} * width));
    ParallelFor(height, [&](int y0, int y1) {
      for (int y = y0; y < y1; ++y) {
        const int sy = static_cast<int>((int64_t{2} * y + 1) * b->Height / (int64_t{2} * height));
        for (int x = 0; x < width; ++x) CopyPixel(*b, mapX[x], sy, out, x, y);
      }
    });
  }
  *b = std::move(out);
  return IMG_SUCCESS;
}

int ImgRotateBitmap(ImgBitmap* b, int angle, int flags, COLORREF fill) {
  if (!b) return IMG_ERR_INVALID_PARAM;
  if (!b->Allocated) return IMG_ERR_NO_BITMAP;
  // The angle is in hundredths of a degree. % keeps the sign, so -9000 becomes 27000, three
  // quarter turns.
  int a = angle % 36000;
  if (a < 0) a += 36000;
  if (a == 0) return IMG_SUCCESS;
  // Without IMG_ROTATE_RESIZE the canvas keeps its size, so quarter turns go through the sampler
  // and corners may be cut off.
  if (a % 9000 == 0 && (flags & IMG_ROTATE_RESIZE)) return QuarterTurn(b, a / 9000);
  const double theta = a * 3.14159265358979323846 / 18000.0;
  const double c = std::cos(theta), s = std::sin(theta);
  const int w = b->Width, h = b->Height;
  int nw = w, nh = h;
  if (flags & IMG_ROTATE_RESIZE) {
    // Sides of the box around the turned picture: 100 x 50 at 30 degrees needs 111.6 x 93.3, so
    // 112 x 94. Taking off 1e-6 keeps rounding noise from adding an empty row or column.
    const double fw = w * std::abs(c) + h * std::abs(s), fh = w * std::abs(s) + h * std::abs(c);
    if (fw > IMG_MAX_SIDE + 1 || fh > IMG_MAX_SIDE + 1) return IMG_ERR_TOO_LARGE;
    nw = static_cast<int>(std::ceil(fw - 1e-6)), nh = static_cast<int>(std::ceil(fh - 1e-6));
  }
  ImgBitmap out;
  const int rc = MakeLike(*b, nw, nh, &out);
  if (rc != IMG_SUCCESS) return rc;
  const Sampler sampler(*b, fill, (flags & IMG_ROTATE_RESAMPLE) != 0);
  // Turning about the two centres keeps the picture in the middle of the new canvas.
  const double cx = w / 2.0, cy = h / 2.0, ncx = nw / 2.0, ncy = nh / 2.0;
  ParallelFor(nh, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const double dy = y + 0.5 - ncy;
      for (int x = 0; x < nw; ++x) {
        const double dx = x + 0.5 - ncx;
        // Inverse of the counter-clockwise turn in screen coordinates.
        const double sx = dx * c - dy * s + cx - 0.5, sy = dx * s + dy * c + cy - 0.5;
        sampler.Sample(sx, sy, out, x, y);
      }
    }
  });
  *b = std::move(out);
  return IMG_SUCCESS;
}

int ImgShearBitmap(ImgBitmap* b, int angle, bool horizontal, COLORREF fill) {
  if (!b) return IMG_ERR_INVALID_PARAM;
  if (!b->Allocated) return IMG_ERR_NO_BITMAP;
  // The tangent has no finite value at 90 degrees, so both ends of the range are excluded.
  if (angle <= -9000 || angle >= 9000) return IMG_ERR_INVALID_PARAM;
  if (angle == 0) return IMG_SUCCESS;
  const double t = std::tan(angle * 3.14159265358979323846 / 18000.0);
  const int w = b->Width, h = b->Height;
  const int across = horizontal ? h : w;  // the extent along which the shift grows
  const double grow = (across - 1) * std::abs(t);
  // Steep angles grow quickly: at 8999 the tangent is about 5730. They are refused here, before
  // the extent is converted to int.
  if (grow > IMG_MAX_SIDE + 1) return IMG_ERR_TOO_LARGE;
  const int extra = static_cast<int>(std::ceil(grow - 1e-6));
  const int nw = horizontal ? w + extra : w, nh = horizontal ? h : h + extra;
  ImgBitmap out;
  const int rc = MakeLike(*b, nw, nh, &out);
  if (rc != IMG_SUCCESS) return rc;
  const Sampler sampler(*b, fill, true);
  // The last row (column) stays in place; the shift grows by tan(angle) per row (column) from it.
  const double base = t < 0 ? (across - 1) * -t : 0.0;
  // base keeps shifts from going negative. With three rows at 45 degrees they are 2, 1, 0; at -45
  // degrees base is 2 and they are 0, 1, 2. Both fit the two extra columns.
  auto shift = [&](double centre) { return (across - 0.5 - centre) * t + base; };
  // The shift is subtracted because the loop goes from target to source: a row moved right by 2
  // finds its pixel x at x - 2. Fractional shifts blend neighbours in true-colour images and round
  // to the nearest pixel in palette images.
  ParallelFor(nh, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < nw; ++x) {
        if (horizontal)
          sampler.Sample(x - shift(y + 0.5), y, out, x, y);
        else
          sampler.Sample(x, y - shift(x + 0.5), out, x, y);
      }
  });
  *b = std::move(out);
  return IMG_SUCCESS;
}
