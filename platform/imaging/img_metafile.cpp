/*
 * Wraps a bitmap in a placeable Windows metafile and finds the first bitmap inside an existing
 * one. The writer converts to a packed DIB, then appends headers and records in file order, since
 * the checksum is taken over the bytes written so far. The reader skips the headers and walks the
 * records by their own sizes until one carries a DIB. Numbers are little-endian, and record sizes
 * count 16-bit words, not bytes.
 */
#include "platform/imaging/img_metafile.h"

#include <algorithm>

#include "platform/imaging/img_dib.h"

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableSize = 22;
constexpr size_t kHeaderSize = 18;
constexpr uint16_t kSetMapMode = 0x0103;
constexpr uint16_t kSetWindowOrg = 0x020B;
constexpr uint16_t kSetWindowExt = 0x020C;
constexpr uint16_t kStretchDib = 0x0F43;
constexpr uint16_t kDibStretchBlt = 0x0B41;
constexpr uint16_t kSetDibToDev = 0x0D33;
constexpr uint16_t kDibBitBlt = 0x0940;
constexpr uint32_t kSrcCopy = 0x00CC0020;

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const uint8_t* p) {
  // The top byte is widened to unsigned before the shift, because shifting it as an int could
  // reach the sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void Add16(std::vector<uint8_t>& v, uint16_t x) { v.push_back(x & 0xFF), v.push_back(x >> 8); }
void Add32(std::vector<uint8_t>& v, uint32_t x) { Add16(v, x & 0xFFFF), Add16(v, x >> 16); }

}  // namespace

// Without the placeable key, a full 18-byte header must be present, with type 1 or 2, a header
// size of 9 words and a known version; the records are not looked at.
bool ImgLooksLikeMetafile(const uint8_t* d, size_t n) {
  if (n >= 4 && Get32(d) == kPlaceableKey) return true;
  return n >= kHeaderSize && (Get16(d) == 1 || Get16(d) == 2) && Get16(d + 2) == 9 &&
         (Get16(d + 4) == 0x0300 || Get16(d + 4) == 0x0100);
}

int ImgWriteMetafile(const ImgBitmap& b, std::vector<uint8_t>* wmf) {
  if (!wmf) return IMG_ERR_INVALID_PARAM;
  if (!b.Allocated) return IMG_ERR_NO_BITMAP;
  // Metafile coordinates are signed 16-bit values, so 32767 is the largest side that fits.
  if (b.Width > 32767 || b.Height > 32767) return IMG_ERR_TOO_LARGE;
  std::vector<uint8_t> dib;
  int rc = ImgToPackedDIB(b, &dib);
  if (rc != IMG_SUCCESS) return rc;
  // 28 bytes precede the DIB: 6 for size and function, 22 for parameters. A 1000-byte DIB gives
  // (28 + 1000) / 2 = 514 words.
  const uint32_t stretchWords = static_cast<uint32_t>((28 + dib.size()) / 2);
  std::vector<uint8_t>& v = *wmf;
  v.clear();
  v.reserve(kPlaceableSize + kHeaderSize + 40 + dib.size());
  // Placeable header.
  Add32(v, kPlaceableKey);
  Add16(v, 0);  // handle
  Add16(v, 0), Add16(v, 0), Add16(v, static_cast<uint16_t>(b.Width)),
      Add16(v, static_cast<uint16_t>(b.Height));
  Add16(v, static_cast<uint16_t>(std::clamp(b.XResolution, 1, 65535)));
  Add32(v, 0);  // reserved
  uint16_t sum = 0;
  for (size_t i = 0; i < 20; i += 2) sum ^= Get16(&v[i]);
  Add16(v, sum);
  // Metafile header: size and largest record in words.
  const uint32_t totalWords = static_cast<uint32_t>(kHeaderSize / 2 + 4 + 5 + 5 + stretchWords + 3);
  Add16(v, 1), Add16(v, 9), Add16(v, 0x0300);
  // Leaves out the placeable header: with 514 words for the bitmap record, 9 + 4 + 5 + 5 + 514 + 3
  // = 540.
  Add32(v, totalWords);
  Add16(v, 0);
  Add32(v, stretchWords);
  Add16(v, 0);
  Add32(v, 4), Add16(v, kSetMapMode), Add16(v, 8);  // anisotropic
  Add32(v, 5), Add16(v, kSetWindowOrg), Add16(v, 0), Add16(v, 0);
  // Metafile records store parameters last first, so height comes before width and y before x.
  Add32(v, 5), Add16(v, kSetWindowExt), Add16(v, static_cast<uint16_t>(b.Height)),
      Add16(v, static_cast<uint16_t>(b.Width));
  Add32(v, stretchWords), Add16(v, kStretchDib);
  Add32(v, kSrcCopy);
  Add16(v, 0);                                                                          // DIB_RGB_COLORS
  Add16(v, static_cast<uint16_t>(b.Height)), Add16(v, static_cast<uint16_t>(b.Width));  // source size
  Add16(v, 0), Add16(v, 0);                                                             // source origin
  Add16(v, static_cast<uint16_t>(b.Height)), Add16(v, static_cast<uint16_t>(b.Width));  // destination size
  Add16(v, 0), Add16(v, 0);                                                             // destination origin
  v.insert(v.end(), dib.begin(), dib.end());
  Add32(v, 3), Add16(v, 0);  // end of file
  return IMG_SUCCESS;
}

int ImgReadMetafileBitmap(const uint8_t* d, size_t n, ImgBitmap* bitmap) {
  if (!d || !bitmap) return IMG_ERR_INVALID_PARAM;
  size_t at = 0;
  if (n >= 4 && Get32(d) == kPlaceableKey) at = kPlaceableSize;
  // Also guarantees that n - at below cannot wrap around.
  if (n < at + kHeaderSize) return IMG_ERR_FILE_DAMAGED;
  const uint16_t headerWords = Get16(d + at + 2);
  if (headerWords != 9) return IMG_ERR_FILE_DAMAGED;
  at += kHeaderSize;
  while (n - at >= 6) {
    // Doubled in 64 bits, so a size of 0x80000000 words does not wrap to 0.
    const uint64_t bytes = uint64_t{Get32(d + at)} * 2;
    const uint16_t func = Get16(d + at + 4);
    // A record shorter than its own 6-byte prefix is rejected; a size of 0 would keep the loop in
    // place forever.
    if (bytes < 6 || bytes > n - at) return IMG_ERR_FILE_DAMAGED;
    if (func == 0) break;
    // Stays 0 for records without a bitmap. The offsets differ with each record's fixed
    // parameters; 28 matches what ImgWriteMetafile writes.
    size_t dibAt = 0;
    switch (func) {
      case kStretchDib:
        dibAt = 28;
        break;
      case kDibStretchBlt:
        dibAt = 26;
        break;
      case kSetDibToDev:
        dibAt = 24;
        break;
      case kDibBitBlt:
        dibAt = 22;
        break;
      default:
        break;
    }
    // The first record with bytes after its parameters decides the result, even if its DIB fails
    // to load.
    if (dibAt && bytes > dibAt)
      return ImgFromPackedDIB(bitmap, d + at + dibAt, static_cast<size_t>(bytes) - dibAt);
    at += static_cast<size_t>(bytes);
  }
  return IMG_ERR_NOT_SUPPORTED;
}
