/*
 * Makes a contour by drawing instead of by geometry. The source's position is grown into a work
 * rectangle, the path is drawn from it into a bitmap with a wide pen, the bitmap is reduced to two
 * colours and traced, and the traced object is mapped from pixels back into the same rectangle.
 * Drawing and mapping back therefore have to use the same rectangle and the picture size that was
 * really obtained. The creating and the updating entry point share these steps and differ in which
 * object receives the trace.
 */
#include "model/contour_bitmap.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "model/geometry/bezier.h"
#include "model/geometry/numeric.h"
#include "model/image_bitmap.h"
#include "model/obj_poly.h"
#include "model/vectorize.h"
#include "platform/framework/paint_dc.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"
#include "view/draw_view.h"

namespace {

constexpr int kLongSide = 4000;
// ContourBitmapSize divides by this through a literal 1e-6, so the two have to change together.
constexpr double kPixelBudget = 1e6;
constexpr int kTraceQuality = 2;

// The work rectangle: the source's position grown by the pen width; false when it leaves the
// coordinate range or has no area.
bool WorkRect(const CObjPoly& source, LONG penWidth, RECT* work) {
  if (penWidth < 0) return false;
  const RECT& p = source.m_position;
  // Summed in 64 bits, so that growth past the LONG range is caught below instead of wrapping. The
  // pen is centred on the outline and reaches outwards by half its width, so a pen of 200 leaves a
  // margin of 100 units.
  const int64_t l = int64_t{std::min(p.left, p.right)} - penWidth;
  const int64_t t = int64_t{std::min(p.top, p.bottom)} - penWidth;
  const int64_t r = int64_t{std::max(p.left, p.right)} + penWidth;
  const int64_t b = int64_t{std::max(p.top, p.bottom)} + penWidth;
  constexpr int64_t lo = std::numeric_limits<LONG>::min(), hi = std::numeric_limits<LONG>::max();
  if (l < lo || t < lo || r > hi || b > hi || r <= l || b <= t) return false;
  *work = RECT{static_cast<LONG>(l), static_cast<LONG>(t), static_cast<LONG>(r), static_cast<LONG>(b)};
  return true;
}

// The drawing and the traced picture of one contour; nullptr when no picture could be made.
std::unique_ptr<CImageBitmap> DrawContourPicture(CObjPoly& source, BOOL bOutward, LONG penWidth,
                                                 CDrawView* pView, const RECT& work, SIZE* size) {
  const int64_t W = int64_t{work.right} - work.left, H = int64_t{work.bottom} - work.top;
  SIZE s = ContourBitmapSize(W, H, source.NodeCount());
  if (s.cx <= 0 || s.cy <= 0) return nullptr;

  std::unique_ptr<CClientDC> client;
  if (pView && pView->GetSafeHwnd()) client = std::make_unique<CClientDC>(pView);
  CDC mem;
  if (!mem.CreateCompatibleDC(client.get())) return nullptr;
  CBitmap bitmap;
  for (;;) {
    const BOOL made = client ? bitmap.CreateCompatibleBitmap(client.get(), s.cx, s.cy)
                             : bitmap.CreateBitmap(s.cx, s.cy, 1, 32, nullptr);
    if (made) break;
    // Each retry takes three quarters of both sides (1000, 750, 562), and the integer division
    // reaches 0 in the end, which stops the loop. The size that succeeded is handed to the caller,
    // since MapBack has to divide by it.
    s.cx = s.cx * 3 / 4;
    s.cy = s.cy * 3 / 4;
    if (s.cx <= 0 || s.cy <= 0) return nullptr;
  }
  CBitmap* pOld = mem.SelectObject(&bitmap);
  if (!pOld) return nullptr;
  {
    std::unique_ptr<CObjPoly> clone(static_cast<CObjPoly*>(source.Clone(nullptr, TRUE)));
    DrawFatPath(clone.get(), &mem, CRect(0, 0, s.cx, s.cy), penWidth, work, bOutward);
  }
  // GDI wants a bitmap out of every DC while its bits are fetched, so it is deselected before
  // FromDDB.
  mem.SelectObject(pOld);
  auto image = std::make_unique<CImageBitmap>();
  if (!image->FromDDB(client ? client.get() : &mem, bitmap) || !image->ToMonochrome()) return nullptr;
  *size = s;
  return image;
}

// Maps the traced result from picture pixels back into the work rectangle: moved first, so that
// the scaling that follows keeps the result's top-left corner where it belongs.
void MapBack(CObjPoly& result, const RECT& work, SIZE picture) {
  const double W = double(work.right) - work.left, H = double(work.bottom) - work.top;
  const CRect p = result.m_position;
  // With a work rectangle that starts at -100, is 1000 units wide and was drawn 500 pixels wide,
  // pixel 50 becomes 50 * 1000 / 500 - 100 = 0. All four edges come from p, a copy taken before
  // SetRect is called.
  const LONG l = TruncToInt(p.left * W / picture.cx + work.left);
  const LONG t = TruncToInt(p.top * H / picture.cy + work.top);
  const LONG r = TruncToInt(p.right * W / picture.cx + work.left);
  const LONG b = TruncToInt(p.bottom * H / picture.cy + work.top);
  result.SetRect(CRect(l, t, l + p.Width(), t + p.Height()));
  result.SetRect(CRect(l, t, r, b));
}

// Flattening takes 33 points per cubic while it is set.
class PrintingFlattening {
 public:
  // The flag is global, so its old value is put back whichever way the scope is left. With on
  // false it stays as it was found.
  explicit PrintingFlattening(bool on) : saved_(g_bPrinting) {
    if (on) g_bPrinting = TRUE;
  }
  ~PrintingFlattening() { g_bPrinting = saved_; }

 private:
  BOOL saved_;
};

}  // namespace

SIZE ContourBitmapSize(int64_t width, int64_t height, int nodeCount) {
  if (width <= 0 || height <= 0) return SIZE{0, 0};
  int64_t bw, bh;
  if (width > height) {
    bw = kLongSide;
    // The short side of a very flat rectangle can be cut to 0: 5000 x 1 units give 4000 / 5000.
    // DrawContourPicture then makes no picture.
    bh = static_cast<int64_t>(double(height) * kLongSide / double(width));
  } else {
    bh = kLongSide;
    bw = static_cast<int64_t>(double(width) * kLongSide / double(height));
  }
  if (double(bw) * double(bh) > kPixelBudget) {
    // The shrink factor in tenths, at least 10 here: 4000 x 4000 gives sqrt(16) * 10 = 40 and so
    // 1000 x 1000. Cut to whole tenths, it can leave the result slightly over the budget: 4000 x
    // 2000 gives 28 and 1428 x 714.
    const int64_t f = static_cast<int64_t>(std::sqrt(double(bw) * double(bh) * 1e-6) * 10);
    bw = bw * 10 / f;
    bh = bh * 10 / f;
  }
  if (nodeCount < 100) {
    bw /= 4, bh /= 4;
  } else if (nodeCount < 250) {
    bw /= 2, bh /= 2;
  }
  return SIZE{static_cast<LONG>(bw), static_cast<LONG>(bh)};
}

void DrawFatPath(CObjPoly* pObj, CDC* pDC, const RECT& target, LONG penWidth, const RECT& source,
                 BOOL bOutward) {
  if (!pObj || !pDC || !pObj->m_bClosed) return;
  CBrush white(RGB(255, 255, 255));
  pDC->FillRect(&target, &white);
  const double tw = double(target.right) - target.left, th = double(target.bottom) - target.top;
  const double rw = double(source.right) - source.left, rh = double(source.bottom) - source.top;
  if (rw <= 0 || rh <= 0 || pObj->m_counts.empty()) return;

  std::vector<POINT> points(static_cast<size_t>(pObj->NodeCount()) * 12 + 12);
  std::vector<int> counts(pObj->m_counts.size());
  int total;
  {
    // Only paths of up to 500 nodes ask for the finer flattening; the block ends the setting
    // before anything is drawn.
    PrintingFlattening printing(pObj->NodeCount() <= 500);
    total = FlattenSubpaths(points.data(), counts.data(), pObj->m_nodes.data(), pObj->SubpathCount(),
                            pObj->m_counts.data(), nullptr);
  }
  const double sx = tw / rw, sy = th / rh;
  // The reverse of MapBack: x = 0 in a rectangle from -100, 1000 units wide, lands on pixel 50 of
  // 500. Each axis has its own scale because the two picture sides are rounded separately.
  for (int i = 0; i < total; ++i) {
    points[i].x = TruncToInt((double(points[i].x) - source.left) * sx);
    points[i].y = TruncToInt((double(points[i].y) - source.top) * sy);
  }
  // Subpaths that flatten to no point take no place in the polygon set.
  std::vector<POINT> polygon;
  std::vector<int> polyCounts;
  polygon.reserve(static_cast<size_t>(total));
  size_t at = 0;
  for (int c : counts) {
    if (c > 0) {
      polygon.insert(polygon.end(), points.begin() + at, points.begin() + at + c);
      polyCounts.push_back(c);
    }
    at += static_cast<size_t>(std::max(c, 0));
  }
  if (polyCounts.empty()) return;

  const LOGBRUSH lb{BS_SOLID, bOutward ? RGB(0, 0, 0) : RGB(255, 255, 255), 0};
  CPen pen(PS_GEOMETRIC | PS_ENDCAP_SQUARE | PS_SOLID | PS_JOIN_ROUND, TruncToInt(penWidth * tw / rw), &lb);
  CBrush black(RGB(0, 0, 0));
  CPen* pOldPen = pDC->SelectObject(&pen);
  CBrush* pOldBrush = pDC->SelectObject(&black);
  // Drawn as one path because StrokeAndFillPath keeps the fill out of the stroked band. The white
  // pen of an inline thus really takes its inner half away from the black shape.
  pDC->BeginPath();
  pDC->PolyPolygon(polygon.data(), polyCounts.data(), static_cast<int>(polyCounts.size()));
  pDC->EndPath();
  pDC->StrokeAndFillPath();
  // Both are deselected before the local pen and brush are destroyed, as GDI does not delete an
  // object still selected into a DC.
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
}

CObjPoly* MakeContourBitmap(CObjPoly* pSource, BOOL bOutward, LONG penWidth, CDrawView* pView) {
  RECT work;
  if (!pSource || !WorkRect(*pSource, penWidth, &work)) return nullptr;
  SIZE size{};
  std::unique_ptr<CImageBitmap> image = DrawContourPicture(*pSource, bOutward, penWidth, pView, work, &size);
  if (!image) return nullptr;
  CObjPoly* pResult = VectorizeBitmap(image.get(), nullptr, kTraceQuality, TRUE);
  if (pResult) MapBack(*pResult, work, size);
  return pResult;
}

void UpdateContourBitmap(CObjPoly* pSource, CObjPoly* pContour, CDrawView* pView) {
  if (!pSource || !pContour) return;
  const BOOL bOutward = pContour->m_contourParams[0] != 0;
  const int64_t pen = 2 * int64_t{pContour->m_contourParams[1]};
  // Tested before the cast to LONG: a distance of 1200000000 would need a pen of 2400000000. A
  // negative pen within the range is turned down by WorkRect.
  if (pen < std::numeric_limits<LONG>::min() || pen > std::numeric_limits<LONG>::max()) return;
  RECT work;
  if (!WorkRect(*pSource, static_cast<LONG>(pen), &work)) return;
  SIZE size{};
  std::unique_ptr<CImageBitmap> image =
      DrawContourPicture(*pSource, bOutward, static_cast<LONG>(pen), pView, work, &size);
  if (!image) return;
  if (VectorizeBitmapInto(pContour, image.get(), nullptr, kTraceQuality, TRUE))
    MapBack(*pContour, work, size);
}
