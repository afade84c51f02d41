/*
 * Implements regions on top of QRegion, held in a shared RgnData. The Create functions refuse an
 * object that already has a handle, build the data and install it; the other members reach it
 * through Rgn and query or change it in place. Rectangles exclude their right and bottom edges, so
 * corners are converted to the widths and heights Qt takes, and back again.
 */
#include "platform/gdi/rgn.h"

#include "platform/gdi/gdi_data.h"
#include "platform/gdi/scan_convert.h"

using vel::gdi::RgnData;

namespace {

// Null for a null object, one without data, or data of another kind; the callers turn that into
// ERROR or FALSE.
RgnData* Rgn(const CGdiObject* o) { return o ? dynamic_cast<RgnData*>(o->data()) : nullptr; }

int Kind(const QRegion& r) {
  if (r.isEmpty()) return NULLREGION;
  return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

namespace vel::gdi {
int RegionKind(const QRegion& r) { return Kind(r); }
}  // namespace vel::gdi

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
  if (m_hObject) return FALSE;
  auto r = std::make_shared<RgnData>();
  CRect rc(left, top, right, bottom);
  rc.NormalizeRect();
  // An empty rectangle still creates the region, just without pixels, so it can serve as a
  // CombineRgn destination.
  if (!rc.IsRectEmpty()) r->region = QRegion(rc.left, rc.top, rc.Width(), rc.Height());
  SetData(std::move(r));
  return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  return CreatePolyPolygonRgn(points, &count, 1, fillMode);
}

BOOL CRgn::CreatePolyPolygonRgn(const POINT* points, const int* counts, int polyCount, int fillMode) {
  if (m_hObject || !points || !counts || polyCount <= 0) return FALSE;
  if (fillMode != ALTERNATE && fillMode != WINDING) return FALSE;
  std::vector<QPolygonF> polys;
  const POINT* p = points;
  for (int i = 0; i < polyCount; ++i) {
    if (counts[i] < 2) return FALSE;
    QPolygonF poly;
    poly.reserve(counts[i]);
    for (int k = 0; k < counts[i]; ++k) poly.append(QPointF(p[k].x, p[k].y));
    // The polygons lie back to back in points: with counts 3 and 4, the second starts at
    // points[3].
    p += counts[i];
    polys.push_back(std::move(poly));
  }
  auto r = std::make_shared<RgnData>();
  r->region = vel::gdi::PolygonRegion(polys, fillMode == WINDING);
  SetData(std::move(r));
  return TRUE;
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
  RgnData* dst = Rgn(this);
  const RgnData* ra = Rgn(a);
  const RgnData* rb = Rgn(b);
  if (!dst || !ra || (mode != RGN_COPY && !rb)) return ERROR;
  switch (mode) {
    case RGN_AND:
      // The operator builds a new region before the assignment, so this region may also be a or b.
      dst->region = ra->region & rb->region;
      break;
    case RGN_OR:
      dst->region = ra->region | rb->region;
      break;
    case RGN_XOR:
      dst->region = ra->region ^ rb->region;
      break;
    case RGN_DIFF:
      dst->region = ra->region - rb->region;
      break;
    case RGN_COPY:
      dst->region = ra->region;
      break;
    default:
      return ERROR;
  }
  return Kind(dst->region);
}

BOOL CRgn::EqualRgn(const CRgn* other) const {
  const RgnData* a = Rgn(this);
  const RgnData* b = Rgn(other);
  return a && b && a->region == b->region;
}

BOOL CRgn::PtInRegion(int x, int y) const {
  const RgnData* r = Rgn(this);
  return r && r->region.contains(QPoint(x, y));
}

BOOL CRgn::RectInRegion(const RECT* rect) const {
  const RgnData* r = Rgn(this);
  if (!r || !rect) return FALSE;
  // Corners given in reverse order are swapped on this copy; the caller's rectangle stays as it
  // was.
  CRect rc(*rect);
  rc.NormalizeRect();
  if (rc.IsRectEmpty()) return FALSE;
  return r->region.intersects(QRect(rc.left, rc.top, rc.Width(), rc.Height()));
}

int CRgn::GetRgnBox(RECT* rect) const {
  const RgnData* r = Rgn(this);
  if (!r || !rect) return ERROR;
  // QRect's right() and bottom() name the last pixel inside, hence the 1 added below: left 5 and
  // width 10 give right() 14 and a box edge of 15.
  const QRect b = r->region.boundingRect();
  *rect = r->region.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
  return Kind(r->region);
}

int CRgn::OffsetRgn(int dx, int dy) {
  RgnData* r = Rgn(this);
  if (!r) return ERROR;
  r->region.translate(dx, dy);
  return Kind(r->region);
}

CRgn* CRgn::FromHandle(HRGN handle) {
  auto data = vel::gdi::LookupHandleAs<RgnData>(handle);
  return data ? static_cast<CRgn*>(data->Wrapper()) : nullptr;
}
