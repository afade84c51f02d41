// Packed DIBs and polygon outlines from outside bytes, drawn into a small image: decoding, stretching,
// region building and rasterisation must stay inside their buffers and finish.
//
// The work one input may cause is capped: the points reach past every edge of the image (far
// enough to be clipped on every side, no farther), and a DIB larger than a few times the image is
// left out. A region is built over the whole extent of its polygon, so points spread over
// thousands of units, and DIBs of any size, took nearly all of the run (about 30 inputs a second).
#include <QImage>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/image_dc.h"

namespace {

constexpr LONG kPointReach = 64;  // past every edge of the 48 by 32 image
constexpr int64_t kMaxDibSide = 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  // The first bytes choose the operation's parameters, the rest is the DIB or the points.
  const uint8_t mode = data[0], rop = data[1];
  const int16_t dw = static_cast<int16_t>(data[2] | data[3] << 8),
                dh = static_cast<int16_t>(data[4] | data[5] << 8);
  data += 8, size -= 8;
  QImage image(48, 32, QImage::Format_RGB32);
  image.fill(0xFFFFFFFF);
  CImageDC dc(&image, (mode & 1) != 0);
  dc.SetStretchBltMode(1 + (mode >> 1) % 4);
  dc.SetROP2(1 + rop % 16);
  std::vector<uint64_t> aligned((size + 7) / 8 + 1);
  std::memcpy(aligned.data(), data, size);
  const auto* bytes = reinterpret_cast<const uint8_t*>(aligned.data());
  if (size >= sizeof(BITMAPINFOHEADER)) {
    const auto* info = reinterpret_cast<const BITMAPINFO*>(bytes);
    const UINT usage = (mode & 8) ? DIB_PAL_COLORS : DIB_RGB_COLORS;
    const size_t need = PackedDibSize(info, usage);
    const int64_t width = info->bmiHeader.biWidth, height = info->bmiHeader.biHeight;
    const bool small =
        width >= -kMaxDibSide && width <= kMaxDibSide && height >= -kMaxDibSide && height <= kMaxDibSide;
    if (need && need <= size && small) {
      const LONG h = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
      const uint8_t* rows =
          bytes +
          (need - static_cast<size_t>(
                      ((int64_t{info->bmiHeader.biWidth} * info->bmiHeader.biBitCount + 31) / 32) * 4 * h));
      dc.StretchDIBits(-3, -2, dw % 200, dh % 200, 0, 0, info->bmiHeader.biWidth, h, rows, info, usage,
                       static_cast<DWORD>(rop) << 16);
    }
  }
  // The same bytes as polygon points.
  const size_t n = size / sizeof(POINT);
  if (n >= 2) {
    std::vector<POINT> pts(n);
    std::memcpy(pts.data(), bytes, n * sizeof(POINT));
    for (POINT& p : pts) p.x %= kPointReach, p.y %= kPointReach;  // reaching well outside the image
    const int count = static_cast<int>(std::min<size_t>(n, 64));
    dc.SetPolyFillMode((mode & 16) ? WINDING : ALTERNATE);
    dc.Polygon(pts.data(), count);
    CRgn rgn;
    if (rgn.CreatePolygonRgn(pts.data(), count, (mode & 16) ? WINDING : ALTERNATE))
      dc.FillRgn(&rgn, dc.GetCurrentBrush());
    dc.PolyBezier(pts.data(), 1 + 3 * ((count - 1) / 3));
  }
  return 0;
}
