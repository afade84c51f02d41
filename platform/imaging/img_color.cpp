/*
 * Changes a bitmap's pixel depth and counts the colours its pixels show. A depth change unpacks
 * the source into a top-down buffer of blue, green and red bytes, then either packs that buffer
 * into the new depth or, for a palette depth, settles a palette and writes one index per pixel.
 * The palette is the one AllocatePixels left in the new bitmap, the exact set of colours, or a
 * median cut. The result grows in a separate bitmap that replaces the caller's as the last step,
 * so an error return leaves the input as it was.
 */
#include "platform/imaging/img_color.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <unordered_set>

#include "platform/imaging/img_internal.h"

using namespace vel::img;

namespace {

// Keeps the top five bits of each channel with red highest, giving 0 to 32767. Red 255, green 128,
// blue 7 gives 31 << 10 | 16 << 5 | 0 = 32256.
inline int Bin15(const uint8_t* bgr) { return ((bgr[2] >> 3) << 10) | ((bgr[1] >> 3) << 5) | (bgr[0] >> 3); }

// The sums hold full 8-bit values, so an average taken from them is finer than the five-bit bin
// the pixels were sorted into.
struct BinStat {
  uint32_t count = 0;
  uint64_t sum[3] = {0, 0, 0};  // blue, green, red
};

// The count must equal the total of the histogram counts of the box's bins; a split has to update
// both parts. Each non-empty bin belongs to exactly one box.
struct Box {
  std::vector<int> bins;  // indexes into the 15-bit histogram
  uint64_t count = 0;
};

// Distinct colours of a top-down BGR buffer, or nothing when there are more than limit.
bool DistinctColours(const std::vector<uint8_t>& bgr, size_t limit, std::vector<uint32_t>* out) {
  // Testing the size after each insert stops the scan at the first colour over the limit, so a
  // photograph is rejected early; out is then left untouched.
  std::unordered_set<uint32_t> seen;
  for (size_t i = 0; i < bgr.size(); i += 3) {
    seen.insert(bgr[i] | (bgr[i + 1] << 8) | (bgr[i + 2] << 16));
    if (seen.size() > limit) return false;
  }
  out->assign(seen.begin(), seen.end());
  // A hash set has no defined order, so the sort is what makes the palette repeatable.
  std::sort(out->begin(), out->end(), [](uint32_t a, uint32_t b) {
    // Order by red, green, blue so that black comes first and white last.
    auto key = [](uint32_t v) { return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF); };
    return key(a) < key(b);
  });
  return true;
}

// Returns at most the asked number of colours, and fewer when no box is left that could be split.
std::vector<ImgPaletteEntry> MedianCut(const std::vector<uint8_t>& bgr, int entries) {
  std::vector<BinStat> hist(32768);
  for (size_t i = 0; i < bgr.size(); i += 3) {
    BinStat& s = hist[Bin15(&bgr[i])];
    ++s.count;
    for (int c = 0; c < 3; ++c) s.sum[c] += bgr[i + c];
  }
  auto channel = [](int bin, int c) {
    return c == 0 ? (bin & 31) : c == 1 ? ((bin >> 5) & 31) : (bin >> 10);
  };
  std::vector<Box> boxes(1);
  // Empty bins are left out, so they neither widen a box's channel range nor count as something to
  // split.
  for (int b = 0; b < 32768; ++b)
    if (hist[b].count) boxes[0].bins.push_back(b), boxes[0].count += hist[b].count;
  while (static_cast<int>(boxes.size()) < entries) {
    // Split the box with the most pixels that still has more than one bin.
    int pick = -1;
    for (size_t i = 0; i < boxes.size(); ++i)
      if (boxes[i].bins.size() > 1 && (pick < 0 || boxes[i].count > boxes[pick].count))
        pick = static_cast<int>(i);
    if (pick < 0) break;
    // This reference is last used before the push_back below, which may move the boxes in memory.
    Box& box = boxes[pick];
    int bestC = 0, bestRange = -1;
    for (int c = 0; c < 3; ++c) {
      int lo = 31, hi = 0;
      for (int bin : box.bins) lo = std::min(lo, channel(bin, c)), hi = std::max(hi, channel(bin, c));
      // The strict comparison keeps the earlier channel on a tie, blue before green before red.
      if (hi - lo > bestRange) bestRange = hi - lo, bestC = c;
    }
    // Falling back to the bin number makes the order complete, so equal channel values cannot
    // change the cut from one sort implementation to another.
    std::sort(box.bins.begin(), box.bins.end(), [&](int a, int b) {
      return channel(a, bestC) != channel(b, bestC) ? channel(a, bestC) < channel(b, bestC) : a < b;
    });
    uint64_t half = 0;
    size_t cut = 0;
    // Takes bins until the next would pass half the pixels; the size - 1 bound leaves at least one
    // bin for the other part. Counts 5, 3, 2 have a half of 5, so the first bin is taken, 5 + 3 is
    // too many, and the cut is 1.
    while (cut < box.bins.size() - 1 && half + hist[box.bins[cut]].count <= box.count / 2)
      half += hist[box.bins[cut++]].count;
    // A first bin with more than half the pixels, such as counts 9 and 1, becomes a box by itself,
    // since a cut of 0 would leave this box empty and the loop without progress.
    if (cut == 0) half = hist[box.bins[0]].count, cut = 1;
    Box other;
    other.bins.assign(box.bins.begin() + static_cast<ptrdiff_t>(cut), box.bins.end());
    other.count = box.count - half;
    box.bins.resize(cut);
    box.count = half;
    boxes.push_back(std::move(other));
  }
  std::vector<ImgPaletteEntry> palette;
  for (const Box& box : boxes) {
    uint64_t sum[3] = {0, 0, 0}, n = 0;
    for (int bin : box.bins) {
      n += hist[bin].count;
      for (int c = 0; c < 3; ++c) sum[c] += hist[bin].sum[c];
    }
    if (!n) continue;
    // Adding n / 2 rounds the mean to the nearest value: a sum of 5 over 2 pixels gives 3.
    palette.push_back({static_cast<BYTE>((sum[0] + n / 2) / n), static_cast<BYTE>((sum[1] + n / 2) / n),
                       static_cast<BYTE>((sum[2] + n / 2) / n), 0});
  }
  return palette;
}

}  // namespace

int ImgColorResBitmap(ImgBitmap* b, int bits, int flags) {
  if (!b) return IMG_ERR_INVALID_PARAM;
  if (!b->Allocated) return IMG_ERR_NO_BITMAP;
  if (!ValidBits(bits)) return IMG_ERR_BAD_BITS;
  if (bits == b->BitsPerPixel) return IMG_SUCCESS;
  ImgBitmap out;
  out.RowOrder = b->RowOrder;
  out.XResolution = b->XResolution, out.YResolution = b->YResolution;
  int rc = AllocatePixels(&out, b->Width, b->Height, bits);
  if (rc != IMG_SUCCESS) return rc;
  const std::vector<uint8_t> bgr = ToBgrTopDown(*b);
  if (bits >= 24) {
    FromBgrTopDown(&out, bgr);
  } else {
    const int entries = 1 << bits;
    std::vector<ImgPaletteEntry> palette = out.Palette;
    std::vector<uint32_t> exact;
    bool isExact = false;
    int used = entries;
    if (flags & IMG_CRF_OPTIMIZED_PALETTE) {
      if (DistinctColours(bgr, entries, &exact)) {
        isExact = true;
        palette.clear();
        for (uint32_t v : exact)
          palette.push_back({static_cast<BYTE>(v & 0xFF), static_cast<BYTE>((v >> 8) & 0xFF),
                             static_cast<BYTE>(v >> 16), 0});
      } else {
        palette = MedianCut(bgr, entries);
      }
      // Counts the entries that came from the image, before the palette is padded to its full
      // size.
      used = static_cast<int>(palette.size());
    }
    palette.resize(entries);  // unused entries stay black
    out.Palette = palette;
    // The padding is kept out of the search, or dark pixels could land on a black that was never
    // chosen from the image.
    std::vector<ImgPaletteEntry> search(palette.begin(), palette.begin() + std::max(1, used));
    // An exact palette holds each pixel's own colour, so there is no error to spread and the
    // dither flag has no effect.
    if (isExact || !(flags & IMG_CRF_DITHER)) {
      if (isExact) {
        // Matches full 8-bit colours, because two exact colours can share a 15-bit bin: blue 8 and
        // blue 9 both fall into 1.
        PaletteMatcher matcher(search);
        for (int y = 0; y < b->Height; ++y) {
          uint8_t* row = out.Row(StorageRow(out, y));
          const uint8_t* s = bgr.data() + static_cast<size_t>(y) * b->Width * 3;
          for (int x = 0; x < b->Width; ++x)
            SetIndexAt(row, x, bits, matcher.Nearest(s[x * 3], s[x * 3 + 1], s[x * 3 + 2]));
        }
      } else {
        // Nearest entry through a table of 15-bit colours, filled lazily.
        std::vector<int16_t> table(32768, -1);
        for (int y = 0; y < b->Height; ++y) {
          uint8_t* row = out.Row(StorageRow(out, y));
          const uint8_t* s = bgr.data() + static_cast<size_t>(y) * b->Width * 3;
          for (int x = 0; x < b->Width; ++x) {
            const int bin = Bin15(s + x * 3);
            // The bin's five-bit values are stretched to 0 to 255 (31 gives 255, 16 gives 131),
            // and the entry found then serves all pixels of the bin, so the search runs at most
            // once per bin.
            if (table[bin] < 0)
              table[bin] =
                  static_cast<int16_t>(NearestEntry(search, static_cast<uint8_t>((bin & 31) * 255 / 31),
                                                    static_cast<uint8_t>(((bin >> 5) & 31) * 255 / 31),
                                                    static_cast<uint8_t>((bin >> 10) * 255 / 31)));
            SetIndexAt(row, x, bits, table[bin]);
          }
        }
      }
    } else {
      // Floyd-Steinberg: the error of each pixel goes to its right and lower neighbours.
      const int w = b->Width;
      // Errors are stored in sixteenths. Pixel x uses cell x + 1, and the spare cell at each end
      // takes the shares that fall outside the row, so the edges need no test.
      std::vector<int> cur(static_cast<size_t>(w + 2) * 3, 0), next(static_cast<size_t>(w + 2) * 3, 0);
      PaletteMatcher matcher(search);
      for (int y = 0; y < b->Height; ++y) {
        uint8_t* row = out.Row(StorageRow(out, y));
        const uint8_t* s = bgr.data() + static_cast<size_t>(y) * w * 3;
        // After the swap this buffer still holds the errors of a finished row, which must not be
        // added again.
        std::fill(next.begin(), next.end(), 0);
        for (int x = 0; x < w; ++x) {
          int v[3];
          // Dividing after all shares have been added loses less than rounding each share. The
          // clamp keeps the value within a byte and also bounds the error passed on.
          for (int c = 0; c < 3; ++c) v[c] = std::clamp(s[x * 3 + c] + cur[(x + 1) * 3 + c] / 16, 0, 255);
          const int index = matcher.Nearest(static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]),
                                            static_cast<uint8_t>(v[2]));
          SetIndexAt(row, x, bits, index);
          const int got[3] = {search[index].blue, search[index].green, search[index].red};
          for (int c = 0; c < 3; ++c) {
            const int e = v[c] - got[c];
            // The weights 7, 3, 5 and 1 add up to 16, so the whole error is handed on: 32 sends 14
            // right, 6 lower left, 10 below and 2 lower right.
            cur[(x + 2) * 3 + c] += e * 7;
            next[x * 3 + c] += e * 3;
            next[(x + 1) * 3 + c] += e * 5;
            next[(x + 2) * 3 + c] += e;
          }
        }
        std::swap(cur, next);
      }
    }
  }
  // The alpha plane has to be taken over before the assignment below replaces the bitmap that owns
  // it.
  out.Alpha = std::move(b->Alpha);
  *b = std::move(out);
  return IMG_SUCCESS;
}

int ImgColorCount(const ImgBitmap& b, int* count) {
  if (!count) return IMG_ERR_INVALID_PARAM;
  *count = 0;
  if (!b.Allocated) return IMG_ERR_NO_BITMAP;
  if (b.BitsPerPixel <= 8) {
    // Marks the indexes in use first and then collects their colours, so unused entries do not
    // count and two used entries of equal colour count once.
    std::array<bool, 256> used{};
    for (int y = 0; y < b.Height; ++y)
      for (int x = 0; x < b.Width; ++x) used[IndexAt(b.Row(y), x, b.BitsPerPixel)] = true;
    std::unordered_set<uint32_t> colours;
    for (size_t i = 0; i < b.Palette.size(); ++i)
      if (used[i]) colours.insert(b.Palette[i].blue | (b.Palette[i].green << 8) | (b.Palette[i].red << 16));
    *count = static_cast<int>(colours.size());
    return IMG_SUCCESS;
  }
  // One bit for each 24-bit colour: 2^18 words of 64 bits, 2 MB whatever the picture's size.
  std::vector<uint64_t> seen(1 << 18, 0);
  int n = 0;
  // The step is 3 or 4 bytes; the fourth byte of a 32-bit pixel is not part of the colour.
  const int step = b.BitsPerPixel / 8;
  for (int y = 0; y < b.Height; ++y) {
    const uint8_t* row = b.Row(y);
    for (int x = 0; x < b.Width; ++x) {
      const uint32_t v = row[x * step] | (row[x * step + 1] << 8) | (row[x * step + 2] << 16);
      // The upper 18 bits pick the word and the lower 6 the bit, so colour 65 is bit 1 of word 1.
      uint64_t& word = seen[v >> 6];
      const uint64_t bit = uint64_t{1} << (v & 63);
      if (!(word & bit)) word |= bit, ++n;
    }
  }
  *count = n;
  return IMG_SUCCESS;
}
