/*
 * Changes a bitmap's colours or filters its picture in place, partly through ImageMagick. Colour
 * changes go through ApplyToColours, which rewrites just the palette of a palette image and leaves
 * its indexes alone. Filters go through ApplySpatial, which gives them a true-colour copy to read
 * and a second buffer to write, then stores that with FromBgrTopDown. The public functions check
 * the bitmap and then the argument before any work, and those that use ImageMagick call
 * EnsureMagick before creating an image. Because a filter's source never changes while it runs,
 * bands of rows can be handled by separate threads.
 */
#include "platform/imaging/img_effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <functional>
#include <mutex>
#include <random>

#include "platform/imaging/img_internal.h"
#include "platform/imaging/img_magick.h"

using namespace vel::img;

namespace {

// Applies fn to every colour of the bitmap: the palette entries of a palette image, else the pixels.
// fn works in place on n pixels of blue, green, red.
int ApplyToColours(ImgBitmap* b, const std::function<void(uint8_t*, size_t)>& fn) {
  if (!b) return IMG_ERR_INVALID_PARAM;
  if (!b->Allocated) return IMG_ERR_NO_BITMAP;
  try {
    if (b->BitsPerPixel <= 8) {
      // The palette is laid out like a row of pixels so that the same fn serves both kinds of
      // bitmap.
      std::vector<uint8_t> bgr(b->Palette.size() * 3);
      for (size_t i = 0; i < b->Palette.size(); ++i)
        bgr[i * 3] = b->Palette[i].blue, bgr[i * 3 + 1] = b->Palette[i].green,
                bgr[i * 3 + 2] = b->Palette[i].red;
      fn(bgr.data(), b->Palette.size());
      for (size_t i = 0; i < b->Palette.size(); ++i)
        b->Palette[i] = {bgr[i * 3], bgr[i * 3 + 1], bgr[i * 3 + 2], 0};
      return IMG_SUCCESS;
    }
    // fn works on a copy that is stored after it returns, so an exception from fn leaves the
    // picture unchanged.
    std::vector<uint8_t> bgr = ToBgrTopDown(*b);
    fn(bgr.data(), bgr.size() / 3);
    FromBgrTopDown(b, bgr);
  } catch (const Magick::Exception& e) {
    // What counts as too large among ImageMagick's errors is reported as lack of memory, since the
    // bitmap itself already exists at this size.
    return ResultFromMagick(e) == IMG_ERR_TOO_LARGE ? IMG_ERR_NO_MEMORY : IMG_ERR_FAILURE;
  } catch (const std::bad_alloc&) {
    return IMG_ERR_NO_MEMORY;
  }
  return IMG_SUCCESS;
}

// A per-channel lookup table applied to every colour.
int ApplyTable(ImgBitmap* b, const std::array<uint8_t, 256>& table) {
  return ApplyToColours(b, [&](uint8_t* p, size_t n) {
    // n colours are 3 * n channel values, and all three channels share the table.
    for (size_t i = 0; i < n * 3; ++i) p[i] = table[p[i]];
  });
}

// Runs an ImageMagick operation on colours given as a strip of pixels.
// The operation must treat every pixel on its own (a colour change), so that the strips, which are
// converted to and from ImageMagick's pixels side by side, give the result of one pass.
int ApplyMagickToColours(ImgBitmap* b, const std::function<void(Magick::Image&)>& op) {
  return ApplyToColours(b, [&](uint8_t* p, size_t n) {
    constexpr size_t kStrip = 4096, kRows = 64, kChunk = kStrip * kRows;
    // Rounds up so that a remainder gets its own chunk: 300000 colours make two, of 262144 and
    // 37856.
    const int chunks = static_cast<int>((n + kChunk - 1) / kChunk);
    // A worker's exception is kept here and thrown again on the calling thread once ParallelFor is
    // done, where ApplyToColours turns it into a result code. When several workers fail, the first
    // one stored wins.
    std::exception_ptr failure;
    std::mutex failureLock;
    ParallelFor(
        chunks,
        [&](int c0, int c1) {
          try {
            for (int c = c0; c < c1; ++c) {
              const size_t at = static_cast<size_t>(c) * kChunk, count = std::min(n - at, kChunk);
              // An image must be a full rectangle, so the last rows are rounded up: 37856 colours
              // become 4096 x 10, with 3104 black pixels at the end that are not copied back. A
              // 16-entry palette becomes 16 x 1.
              const size_t w = std::min(count, kStrip), h = (count + w - 1) / w;
              std::vector<uint8_t> buf(w * h * 3, 0);
              std::memcpy(buf.data(), p + at * 3, count * 3);
              Magick::Image image(w, h, "BGR", Magick::CharPixel, buf.data());
              op(image);
              image.write(0, 0, w, h, "BGR", Magick::CharPixel, buf.data());
              std::memcpy(p + at * 3, buf.data(), count * 3);
            }
          } catch (...) {
            std::lock_guard<std::mutex> hold(failureLock);
            if (!failure) failure = std::current_exception();
          }
        },
        2);
    if (failure) std::rethrow_exception(failure);
  });
}

// Runs a spatial filter on the picture's true colours: fn(src, dst, width, height), both top-down
// rows of width * 3 bytes.
int ApplySpatial(ImgBitmap* b, const std::function<void(const uint8_t*, uint8_t*, int, int)>& fn) {
  if (!b) return IMG_ERR_INVALID_PARAM;
  if (!b->Allocated) return IMG_ERR_NO_BITMAP;
  try {
    const std::vector<uint8_t> src = ToBgrTopDown(*b);
    // A separate output is needed because filters read neighbours, which must still have their
    // original values.
    std::vector<uint8_t> dst(src.size());
    fn(src.data(), dst.data(), b->Width, b->Height);
    FromBgrTopDown(b, dst);
  } catch (const Magick::Exception& e) {
    return ResultFromMagick(e) == IMG_ERR_TOO_LARGE ? IMG_ERR_NO_MEMORY : IMG_ERR_FAILURE;
  } catch (const std::bad_alloc&) {
    return IMG_ERR_NO_MEMORY;
  }
  return IMG_SUCCESS;
}

inline uint8_t Clamp8(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// Called before the arguments are looked at, so a missing or empty bitmap is reported even when
// the setting would change nothing.
int CheckTarget(const ImgBitmap* b) {
  if (!b) return IMG_ERR_INVALID_PARAM;
  if (!b->Allocated) return IMG_ERR_NO_BITMAP;
  return IMG_SUCCESS;
}

// The running median of a histogram (Huang's method): the value m with below <= rank < below + h[m].
struct RunningMedian {
  std::array<int, 256> hist{};
  int median = 0;
  int below = 0;  // values smaller than median

  void Add(uint8_t v) {
    ++hist[v];
    // Counts against the median of the last Find, which lets the next Find start from there
    // instead of from 0.
    if (v < median) ++below;
  }
  void Remove(uint8_t v) {
    --hist[v];
    if (v < median) --below;
  }
  // Steps down while too many values lie below, then up until the rank falls within the current
  // value. The rank counts from 0 and must be less than the number of values held, or the upward
  // walk would leave the histogram. For 10, 20, 30 and rank 1 it stops at 20 with below = 1.
  int Find(int rank) {
    while (below > rank) below -= hist[--median];
    while (below + hist[median] <= rank) below += hist[median++];
    return median;
  }
};

}  // namespace

int ImgBlurBitmap(ImgBitmap* b, int size) {
  if (int rc = CheckTarget(b); rc != IMG_SUCCESS) return rc;
  if (size < 0 || size > 100) return IMG_ERR_INVALID_PARAM;
  if (size == 0) return IMG_SUCCESS;
  EnsureMagick();
  // Half the size is the blur's sigma, so size 5 gives 2.5; the radius of 0 leaves the kernel
  // width to ImageMagick.
  return ApplySpatial(b, [size](const uint8_t* src, uint8_t* dst, int w, int h) {
    Magick::Image image(static_cast<size_t>(w), static_cast<size_t>(h), "BGR", Magick::CharPixel, src);
    // The same Gaussian as one pass along the rows and one down the columns, whose cost grows with
    // the size rather than with its square.
    image.blur(0.0, size / 2.0);
    image.write(0, 0, static_cast<size_t>(w), static_cast<size_t>(h), "BGR", Magick::CharPixel, dst);
  });
}

int ImgAddNoiseBitmap(ImgBitmap* b, int amount, int channel) {
  if (int rc = CheckTarget(b); rc != IMG_SUCCESS) return rc;
  if (amount < 0 || amount > 1000 || channel < IMG_NOISE_ALL || channel > IMG_NOISE_GREEN)
    return IMG_ERR_INVALID_PARAM;
  if (amount == 0) return IMG_SUCCESS;
  // The amount is in thousandths of the full range, rounded: 100 gives 26, so values move by -26
  // to 26.
  const int spread = (amount * 255 + 500) / 1000;
  return ApplySpatial(b, [&](const uint8_t* src, uint8_t* dst, int w, int h) {
    // The fixed seed gives the same noise for the same picture on each run. The numbers are drawn
    // in pixel order, so splitting this loop among threads would change the result.
    std::mt19937 random(0x5EED);
    std::uniform_int_distribution<int> noise(-spread, spread);
    // Translates the channel constant to a byte position within blue, green, red; -1 stands for
    // all three.
    const int only = channel == IMG_NOISE_BLUE    ? 0
                     : channel == IMG_NOISE_GREEN ? 1
                     : channel == IMG_NOISE_RED   ? 2
                                                  : -1;
    const size_t n = static_cast<size_t>(w) * h * 3;
    for (size_t i = 0; i < n; ++i) {
      const int c = static_cast<int>(i % 3);
      dst[i] = (only < 0 || c == only) ? Clamp8(src[i] + noise(random)) : src[i];
    }
  });
}

int ImgEmbossBitmap(ImgBitmap* b, int direction, int depth) {
  if (int rc = CheckTarget(b); rc != IMG_SUCCESS) return rc;
  if (direction < 0 || direction > 7 || depth < 0 || depth > 1000) return IMG_ERR_INVALID_PARAM;
  // The directions go clockwise from up in steps of 45 degrees, with y growing downwards: 2 is
  // right, 4 down, 6 left.
  static const int kStep[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  const int dx = kStep[direction][0], dy = kStep[direction][1];
  return ApplySpatial(b, [&](const uint8_t* src, uint8_t* dst, int w, int h) {
    std::vector<uint8_t> lum(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < lum.size(); ++i) lum[i] = Luminance(src[i * 3], src[i * 3 + 1], src[i * 3 + 2]);
    // Positions outside the picture take the nearest edge pixel, so the border needs no special
    // case.
    auto at = [&](int x, int y) {
      return lum[static_cast<size_t>(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)];
    };
    ParallelFor(h, [&](int y0, int y1) {
      for (int y = y0; y < y1; ++y)
        for (int x = 0; x < w; ++x) {
          // Compares the two neighbours on opposite sides of the pixel; the pixel itself plays no
          // part.
          const int diff = at(x - dx, y - dy) - at(x + dx, y + dy);
          // Flat areas become mid grey, 128. Depth 250 adds the difference unchanged, so a
          // difference of 40 at depth 500 gives 128 + 80 = 208.
          const uint8_t v = Clamp8(128 + diff * depth / 250);
          uint8_t* d = dst + (static_cast<size_t>(y) * w + x) * 3;
          d[0] = d[1] = d[2] = v;
        }
    });
  });
}

int ImgMedianBitmap(ImgBitmap* b, int size) {
  if (int rc = CheckTarget(b); rc != IMG_SUCCESS) return rc;
  if (size < 0 || size > 100) return IMG_ERR_INVALID_PARAM;
  if (size <= 1) return IMG_SUCCESS;
  // An odd size is centred (5 gives 2 and 2); an even one reaches one pixel further right and down
  // (4 gives 1 and 2).
  const int lo = (size - 1) / 2, hi = size / 2;  // window offsets -lo .. +hi
  // The middle position counted from 0: 4 of 9 values for size 3, and 7 of 16 for size 4, the
  // lower of the two middle ones.
  const int rank = (size * size - 1) / 2;
  return ApplySpatial(b, [&](const uint8_t* src, uint8_t* dst, int w, int h) {
    auto px = [&](int x, int y, int c) {
      return src[(static_cast<size_t>(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)) * 3 + c];
    };
    ParallelFor(h, [&](int y0, int y1) {
      for (int y = y0; y < y1; ++y) {
        // Starting afresh on each row keeps rows independent, so the bands can be split anywhere.
        RunningMedian m[3];
        for (int v = -lo; v <= hi; ++v)
          for (int u = -lo; u <= hi; ++u)
            for (int c = 0; c < 3; ++c) m[c].Add(px(u, y + v, c));
        for (int x = 0; x < w; ++x) {
          if (x > 0)
            for (int v = -lo; v <= hi; ++v)
              for (int c = 0; c < 3; ++c) {
                // Moving right swaps one column for another, 2 * size updates per channel instead
                // of size * size. Removal clamps coordinates just as adding did, so a repeated
                // edge column leaves the histogram exactly as often as it entered.
                m[c].Remove(px(x - 1 - lo, y + v, c));
                m[c].Add(px(x + hi, y + v, c));
              }
          uint8_t* d = dst + (static_cast<size_t>(y) * w + x) * 3;
          for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(m[c].Find(rank));
        }
      }
    });
  });
}

int ImgMosaicBitmap(ImgBitmap* b, int size) {
  if (int rc = CheckTarget(b); rc != IMG_SUCCESS) return rc;
  if (size < 0 || size > 100) return IMG_ERR_INVALID_PARAM;
  if (size <= 1) return IMG_SUCCESS;
  return ApplySpatial(b, [&](const uint8_t* src, uint8_t* dst, int w, int h) {
    for (int by = 0; by < h; by += size)
      for (int bx = 0; bx < w; bx += size) {
        // Blocks at the right and bottom edges are cut to the picture and averaged over the pixels
        // they really have: width 10 with size 4 ends in a block 2 wide.
        const int ex = std::min(w, bx + size), ey = std::min(h, by + size);
        uint64_t sum[3] = {0, 0, 0};
        for (int y = by; y < ey; ++y)
          for (int x = bx; x < ex; ++x)
            for (int c = 0; c < 3; ++c) sum[c] += src[(static_cast<size_t>(y) * w + x) * 3 + c];
        const uint64_t n = static_cast<uint64_t>(ex - bx) * (ey - by);
        for (int y = by; y < ey; ++y)
          for (int x = bx; x < ex; ++x)
            for (int c = 0; c < 3; ++c)
              dst[(static_cast<size_t>(y) * w + x) * 3 + c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
      }
  });
}

int ImgOilifyBitmap(ImgBitmap* b, int radius) {
  if (int rc = CheckTarget(b); rc != IMG_SUCCESS) return rc;
  if (radius < 0 || radius > 100) return IMG_ERR_INVALID_PARAM;
  if (radius == 0) return IMG_SUCCESS;
  constexpr int kLevels = 32;
  return ApplySpatial(b, [&](const uint8_t* src, uint8_t* dst, int w, int h) {
    std::vector<uint8_t> level(static_cast<size_t>(w) * h);
    // Sorts brightness into 32 levels, 8 values each: luminance 200 falls into level 25.
    for (size_t i = 0; i < level.size(); ++i)
      level[i] = Luminance(src[i * 3], src[i * 3 + 1], src[i * 3 + 2]) * kLevels / 256;
    auto index = [&](int x, int y) {
      return static_cast<size_t>(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1);
    };
    ParallelFor(h, [&](int y0, int y1) {
      for (int y = y0; y < y1; ++y) {
        int count[kLevels] = {};
        uint64_t sum[kLevels][3] = {};
        auto take = [&](int x, int yy, int sign) {
          const size_t i = index(x, yy);
          const int l = level[i];
          count[l] += sign;
          // A removal adds a negative number converted to unsigned. Such sums wrap, so taking away
          // what was added earlier gives the exact total again.
          for (int c = 0; c < 3; ++c)
            sum[l][c] += static_cast<uint64_t>(static_cast<int64_t>(sign) * src[i * 3 + c]);
        };
        // Fills the window for x = 0, with edge pixels repeated; later pixels only exchange one
        // column.
        for (int v = -radius; v <= radius; ++v)
          for (int u = -radius; u <= radius; ++u) take(u, y + v, 1);
        for (int x = 0; x < w; ++x) {
          if (x > 0)
            for (int v = -radius; v <= radius; ++v)
              take(x - 1 - radius, y + v, -1), take(x + radius, y + v, 1);
          // The most common brightness level wins, and the darker one on a tie because the
          // comparison is strict. The window always holds (2 * radius + 1)^2 pixels, so the
          // winning count cannot be 0 in the division below.
          int best = 0;
          for (int l = 1; l < kLevels; ++l)
            if (count[l] > count[best]) best = l;
          uint8_t* d = dst + (static_cast<size_t>(y) * w + x) * 3;
          for (int c = 0; c < 3; ++c)
            d[c] = static_cast<uint8_t>((sum[best][c] + count[best] / 2) / count[best]);
        }
      }
    });
  });
}

int ImgSharpenBitmap(ImgBitmap* b, int amount) {
  if (int rc = CheckTarget(b); rc != IMG_SUCCESS) return rc;
  if (amount < -1000 || amount > 1000) return IMG_ERR_INVALID_PARAM;
  if (amount == 0) return IMG_SUCCESS;
  // Strengthening reaches a factor of 4 at 1000; softening stops at -1, where the pixel becomes
  // the plain mean of its neighbourhood.
  const double k = amount > 0 ? amount / 250.0 : amount / 1000.0;
  return ApplySpatial(b, [&](const uint8_t* src, uint8_t* dst, int w, int h) {
    ParallelFor(h, [&](int y0, int y1) {
      for (int y = y0; y < y1; ++y)
        for (int x = 0; x < w; ++x)
          for (int c = 0; c < 3; ++c) {
            int sum = 0;
            // The 3 x 3 sum includes the pixel itself, hence the division by 9 below.
            for (int v = -1; v <= 1; ++v)
              for (int u = -1; u <= 1; ++u)
                sum +=
                    src[(static_cast<size_t>(std::clamp(y + v, 0, h - 1)) * w + std::clamp(x + u, 0, w - 1)) *
                            3 +
                        c];
            const int p = src[(static_cast<size_t>(y) * w + x) * 3 + c];
            // Pushes the pixel away from the local mean, or towards it for a negative k. With p =
            // 100 and a mean of 90, amount 250 gives 110 and amount -1000 gives 90.
            dst[(static_cast<size_t>(y) * w + x) * 3 + c] =
                Clamp8(static_cast<int>(std::lround(p + k * (p - sum / 9.0))));
          }
    });
  });
}

int ImgPosterizeBitmap(ImgBitmap* b, int levels) {
  if (int rc = CheckTarget(b); rc != IMG_SUCCESS) return rc;
  if (levels < 2 || levels > 64) return IMG_ERR_INVALID_PARAM;
  EnsureMagick();
  // Posterizing treats every channel value alike, so ImageMagick's levels for the 256 values make
  // a table that gives its result on the whole picture without sending every pixel through it.
  std::array<uint8_t, 256> table{};
  try {
    std::vector<uint8_t> ramp(256 * 3);
    // Pixel v is the grey of value v, so after the operation any one channel of it is the table's
    // entry for v.
    for (int v = 0; v < 256; ++v) ramp[v * 3] = ramp[v * 3 + 1] = ramp[v * 3 + 2] = static_cast<uint8_t>(v);
    Magick::Image image(256, 1, "BGR", Magick::CharPixel, ramp.data());
    // The false turns dithering off; with it, a value's result could depend on its neighbours in
    // the ramp and the table would not hold for other pictures.
    image.posterize(static_cast<size_t>(levels), false);
    image.write(0, 0, 256, 1, "BGR", Magick::CharPixel, ramp.data());
    for (int v = 0; v < 256; ++v) table[static_cast<size_t>(v)] = ramp[v * 3];
  } catch (const Magick::Exception&) {
    return IMG_ERR_FAILURE;
  }
  return ApplyTable(b, table);
}

// Half a turn is 100 points on ImageMagick's hue scale, so 90 degrees is passed as 150 and -90 as
// 50.
int ImgChangeHueBitmap(ImgBitmap* b, int degrees) {
  if (int rc = CheckTarget(b); rc != IMG_SUCCESS) return rc;
  if (degrees < -180 || degrees > 180) return IMG_ERR_INVALID_PARAM;
  if (degrees == 0) return IMG_SUCCESS;
  EnsureMagick();
  // ImageMagick's hue is a percentage: 100 keeps, 0 and 200 turn half a turn either way.
  return ApplyMagickToColours(
      b, [degrees](Magick::Image& image) { image.modulate(100.0, 100.0, 100.0 + degrees * 100.0 / 180.0); });
}

int ImgChangeSaturationBitmap(ImgBitmap* b, int change) {
  if (int rc = CheckTarget(b); rc != IMG_SUCCESS) return rc;
  if (change < -1000 || change > 1000) return IMG_ERR_INVALID_PARAM;
  if (change == 0) return IMG_SUCCESS;
  EnsureMagick();
  // The change is in tenths of a percent around the neutral 100: -1000 passes 0, which leaves
  // greys, and 500 passes 150.
  return ApplyMagickToColours(
      b, [change](Magick::Image& image) { image.modulate(100.0, 100.0 + change / 10.0, 100.0); });
}

// Uses the same scale as the saturation change, in the first argument of modulate: -1000 passes 0
// and gives black, 1000 passes 200.
int ImgChangeBrightnessBitmap(ImgBitmap* b, int change) {
  if (int rc = CheckTarget(b); rc != IMG_SUCCESS) return rc;
  if (change < -1000 || change > 1000) return IMG_ERR_INVALID_PARAM;
  if (change == 0) return IMG_SUCCESS;
  EnsureMagick();
  return ApplyMagickToColours(
      b, [change](Magick::Image& image) { image.modulate(100.0 + change / 10.0, 100.0, 100.0); });
}

int ImgChangeContrastBitmap(ImgBitmap* b, int change) {
  if (int rc = CheckTarget(b); rc != IMG_SUCCESS) return rc;
  if (change < -1000 || change > 1000) return IMG_ERR_INVALID_PARAM;
  // The factor runs from 0 at -1000, where all values become 128, through 1 at 0, to 5 at 1000.
  const double f = change > 0 ? 1.0 + change / 250.0 : 1.0 + change / 1000.0;
  std::array<uint8_t, 256> table;
  // Values spread out from 128 or move towards it: with change 250 the factor is 2, so 148 becomes
  // 168 and 20 is limited to 0.
  for (int v = 0; v < 256; ++v) table[v] = Clamp8(static_cast<int>(std::lround((v - 128) * f + 128)));
  return ApplyTable(b, table);
}

int ImgExposureBitmap(ImgBitmap* b, int amount) {
  if (int rc = CheckTarget(b); rc != IMG_SUCCESS) return rc;
  if (amount < 0 || amount > 255) return IMG_ERR_INVALID_PARAM;
  std::array<uint8_t, 256> table;
  // Multiplies by (255 + amount) / 255 with rounding, so 0 changes nothing and 255 doubles: 100
  // becomes 200, while 200 is limited to 255.
  for (int v = 0; v < 256; ++v) table[v] = Clamp8((v * (255 + amount) + 127) / 255);
  return ApplyTable(b, table);
}
