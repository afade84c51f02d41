/*
 * Paints colour gradients with up to sixteen stops into a rectangle, and stores and computes the
 * values they need. FillPolyGradation turns a polygon's frame into device coordinates and calls
 * FillGradation, which paints either straight onto the target or into a bitmap that is then
 * stretched. Both ways run through PaintIntervals, which hands the pairs of neighbouring stops in
 * ascending order to FillGradationKind and so to the painter of that kind. The painters lay down
 * solid bands whose number comes from GradientStepCount and whose colours come from LerpColour.
 * Bands are drawn whole and overlap, so later ones cover earlier ones and the order of painting
 * matters.
 */
#include "model/gradation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "model/coord_mapper.h"
#include "model/geometry/bezier.h"
#include "model/geometry/numeric.h"
#include "model/geometry/primitives.h"
#include "model/geometry/rect_clip.h"
#include "model/geometry/shape_makers.h"
#include "model/obj_poly.h"
#include "platform/archive/archive.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"

namespace {

// The stops a record may use: a file may claim any count, the record holds sixteen.
int UsableStops(const GradationRecord& rec) { return std::clamp<int32_t>(rec.stopCount, 0, 16); }

int Channel(COLORREF c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// A coordinate moved by d; a move past the coordinate range stops at its end (a gradient's centre
// may lie far outside its frame).
LONG Moved(LONG v, int64_t d) { return ClampToInt(v + d); }

// One band: a solid brush of its colour and no outline.
class BandStyle {
 public:
  // The mask drops the top byte of the colour, which GDI would otherwise read as a palette marker.
  BandStyle(CDC* pDC, COLORREF colour) : m_pDC(pDC), m_brush(colour & 0xFFFFFF) {
    m_pOldBrush = pDC->SelectObject(&m_brush);
    m_pOldPen = pDC->SelectStockObject(NULL_PEN);
  }
  // The old objects go back before m_brush is destroyed, because GDI must not delete a brush that
  // is still selected. A painter therefore creates one BandStyle per band and lets it end with the
  // loop body.
  ~BandStyle() {
    m_pDC->SelectObject(m_pOldPen);
    m_pDC->SelectObject(m_pOldBrush);
  }
  // A copy would put the old objects back a second time.
  BandStyle(const BandStyle&) = delete;
  BandStyle& operator=(const BandStyle&) = delete;

 private:
  CDC* m_pDC;
  CBrush m_brush;
  CBrush* m_pOldBrush;
  CGdiObject* m_pOldPen;
};

void FillSolid(CDC* pDC, const RECT& rc, COLORREF colour) {
  CBrush brush(colour & 0xFFFFFF);
  pDC->FillRect(&rc, &brush);
}

// A band polygon kept inside the clip rectangle; nothing when none of it is inside.
void ClippedPolygon(CDC* pDC, const POINT* pts, int n, const RECT& clip) {
  std::vector<POINT> out(static_cast<size_t>(n) * 4 + 32);
  const int count = ClipPolylineToRect(pts, n, out.data(), static_cast<int>(out.size()), clip.left, clip.top,
                                       clip.right, clip.bottom);
  // Polygon joins its last point to its first by itself, so the final clipped point is left out.
  if (count > 1) pDC->Polygon(out.data(), count - 1);
}

// An ellipse band inside the box, as its flattened outline kept inside the clip rectangle.
void ClippedEllipse(CDC* pDC, const RECT& box, const RECT& clip) {
  PolyNode nodes[13];
  // A box without width or height yields no nodes, so nothing is painted.
  if (MakeEllipsePath(nodes, box.left, box.top, box.right, box.bottom) != 13) return;
  POINT pts[13 * 11];
  const int n = FlattenPathLevel4(pts, nullptr, nodes, 13);
  ClippedPolygon(pDC, pts, n, clip);
}

COLORREF StopColour(const GradationRecord& rec, int i) { return static_cast<COLORREF>(rec.stops[i].colour); }
int StopPosition(const GradationRecord& rec, int i) { return rec.stops[i].position; }

// The four corners of the linear gradient's base quad; corner 0 to corner 1 is the start line.
void LinearBaseQuad(const GradationRecord& rec, const RECT& rc, POINT q[4]) {
  const LONG l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
  const int angle = rec.angle;
  if (angle == 0 || angle == 360) {
    q[0] = {l, t}, q[1] = {r, t}, q[2] = {r, b}, q[3] = {l, b};
  } else if (angle == 90) {
    // At 90 degrees the start line is the right edge and the colours run to the left, matching
    // LinearOffset.
    q[0] = {r, t}, q[1] = {r, b}, q[2] = {l, b}, q[3] = {l, t};
  } else if (angle == 180) {
    q[0] = {r, b}, q[1] = {l, b}, q[2] = {l, t}, q[3] = {r, t};
  } else if (angle == 270) {
    q[0] = {l, b}, q[1] = {l, t}, q[2] = {r, t}, q[3] = {r, b};
  } else {
    const double theta = angle * 3.1415926535 / 180;
    const double s = std::fabs(std::sin(theta)), c = std::fabs(std::cos(theta));
    const double w = double(r) - l, h = double(b) - t;
    // At a slanted angle the quad is the frame grown to cover itself once rotated. A 100 x 100
    // frame at 45 degrees gives W = H = 141 and m = 28, so it grows by e = 35 at the left and
    // right and by g = 21 at the top and bottom. The margin m widens only the direction along the
    // bands; H stays without it because the stop positions are measured along that side.
    const int W = TruncToInt(h * s + w * c + 0.5);
    int m = TruncToInt(0.2 * W);
    if (m < 11) m = 10;
    const int e = TruncToInt((W - w + m + 1.0) * 0.5);
    const int H = TruncToInt(h * c + w * s + 0.5);
    const int g = TruncToInt((H - h + 1.0) * 0.5);
    const int cx = TruncToInt((double(l) + r + 1.0) * 0.5), cy = TruncToInt((double(t) + b + 1.0) * 0.5);
    const LONG le = Moved(l, -int64_t{e}), re = Moved(r, e), tg = Moved(t, -int64_t{g}), bg = Moved(b, g);
    const POINT corners[4] = {{le, tg}, {re, tg}, {re, bg}, {le, bg}};
    for (int k = 0; k < 4; ++k) RotatePoint(corners[k].x, corners[k].y, cx, cy, theta, &q[k]);
  }
}

// The shift of the start line by distance d toward the end of a linear gradient.
POINT LinearOffset(int angle, double d) {
  const LONG r = TruncToInt(d + 0.5);
  if (angle == 0 || angle == 360) return {0, r};
  if (angle == 90) return {-r, 0};
  if (angle == 180) return {0, -r};
  if (angle == 270) return {r, 0};
  const double theta = angle * 3.1415926535 / 180;
  // The start line moves at right angles to itself: at 30 degrees a distance of 100 gives (-50,
  // 87).
  return {-TruncToInt(std::sin(theta) * d + 0.5), TruncToInt(std::cos(theta) * d + 0.5)};
}

POINT Add(POINT a, POINT b) { return {Moved(a.x, b.x), Moved(a.y, b.y)}; }

void FillLinear(CDC* pDC, const GradationRecord& rec, const RECT& rc, int i, const RECT* pClip) {
  POINT q[4];
  LinearBaseQuad(rec, rc, q);
  const int L = GradientLength(rec, rc);
  // Stop positions are percentages of the gradient's length, here turned into distances from the
  // start line.
  const double a = StopPosition(rec, i) * double(L) * 0.01;
  const double b = StopPosition(rec, i + 1) * double(L) * 0.01;
  const POINT oa = LinearOffset(rec.angle, a), ob = LinearOffset(rec.angle, b);
  const POINT band[4] = {Add(q[0], oa), Add(q[1], oa), Add(q[1], ob), Add(q[0], ob)};
  const int D = RoundedDistance(band[0], band[3]);
  // A band of no length has nothing to paint (and no step size to divide by).
  if (D <= 0) return;
  const int n = GradientStepCount(rec, i, D);
  // The step count never exceeds D, so a strip is at least one unit thick.
  const double d = double(D) / n;
  const int M = TruncToInt(D / d + 0.5);
  // The limit D + d lets one more strip follow the end of the band. With D = 100 and n = 4 the
  // strips start at 0, 25, 50, 75 and 100 with colour steps 0 to 4; a following interval that
  // starts there paints over the last one.
  for (double t = 0.0; t < D + d;) {
    const double t2 = std::max(t + d, t + 1.0);
    const POINT o1 = LinearOffset(rec.angle, t), o2 = LinearOffset(rec.angle, t2);
    const POINT strip[4] = {Add(band[0], o1), Add(band[1], o1), Add(band[1], o2), Add(band[0], o2)};
    BandStyle style(pDC, LerpColour(StopColour(rec, i), StopColour(rec, i + 1), TruncToInt(t / d + 0.5), M));
    if (pClip)
      ClippedPolygon(pDC, strip, 4, *pClip);
    else
      pDC->Polygon(strip, 4);
    t = t2;
  }
}

RECT SquareAround(int r, POINT c) {
  return {Moved(c.x, -int64_t{r}), Moved(c.y, -int64_t{r}), Moved(c.x, r), Moved(c.y, r)};
}

void FillCircular(CDC* pDC, const GradationRecord& rec, const RECT& rc, int i, const RECT* pClip) {
  const int L = GradientLength(rec, rc);
  // Position 0 lies on the outside and 100 at the centre, so ra is the larger radius when the
  // stops are in order.
  const int ra = StopRadius(rec, i, L), rb = StopRadius(rec, i + 1, L);
  // A centre far outside the frame puts the stops' radii at both ends of the coordinate range.
  const int64_t span = int64_t{ra} - rb;
  // Stops at one position (or out of order) leave no ring to paint.
  if (span <= 0) return;
  const int n = GradientStepCount(rec, i, ClampToInt(span));
  const double dr = double(span) / n;
  const int M = TruncToInt(double(span) / dr + 0.5);
  const POINT c = GradientCentre(rec, rc);
  // Discs go from large to small, as each smaller one must cover the middle of the one before.
  // Radii 100 and 0 with n = 4 give discs of 100, 75, 50 and 25, with weights 4, 3, 2 and 1 of 4
  // for the colour of stop i.
  for (double r = ra; r > rb; r -= dr) {
    const int R = TruncToInt(r + 0.5);
    BandStyle style(
        pDC, LerpColour(StopColour(rec, i + 1), StopColour(rec, i), TruncToInt((r - rb) / dr + 0.5), M));
    const RECT sq = SquareAround(R, c);
    // Past the nearest edge the disc is still drawn whole: one ellipse paints what the four
    // quarter pies of its square would (up to a pixel on a ring's edge) at a quarter of the cost.
    if (pClip)
      ClippedEllipse(pDC, sq, *pClip);
    else
      pDC->Ellipse(&sq);
  }
}

void FillConical(CDC* pDC, const GradationRecord& rec, const RECT& rc, int i) {
  const double a0 = StopAngle(rec, i), a1 = StopAngle(rec, i + 1);
  double span = a1 - a0;
  if (span < 0) span += 360.0 * std::ceil(-span / 360.0);
  const int n = GradientStepCount(rec, i, TruncToInt(std::ceil(span)));
  // Wide pies are split. Two stops of equal colour over a full turn ask for one step of 360
  // degrees, which becomes 180 and then 90; undivided, its two radials would nearly meet and Pie
  // would draw only a sliver.
  double step = std::ceil(span) / n;
  while (step > 90) step *= 0.5;
  const int L = GradientLength(rec, rc);
  const POINT c = GradientCentre(rec, rc);
  const RECT box = SquareAround(L, c);
  // The loop below paints before it tests, so an interval without a positive extent has to leave
  // here.
  if (!(a0 < a1) || !(step > 0)) return;
  double a = a0;
  do {
    double a2 = a + step;
    if (a2 > a1) a2 = a1;
    POINT p1, p2;
    // Each pie reaches half a degree past both of its ends, so a band from 10 to 20 covers 9.5 to
    // 20.5 and no gap shows between neighbours.
    RotatePoint(Moved(c.x, L), c.y, c.x, c.y, -(a - 0.5) * 3.1415926535 / 180, &p1);
    RotatePoint(Moved(c.x, L), c.y, c.x, c.y, -(a2 + 0.5) * 3.1415926535 / 180, &p2);
    // The colour follows the angle covered so far, in whole degrees out of the span, and not the
    // number of the band.
    BandStyle style(pDC, LerpColour(StopColour(rec, i), StopColour(rec, i + 1), TruncToInt(a - a0 + 0.5),
                                    TruncToInt(span + 0.5)));
    pDC->Pie(&box, p1, p2);
    a = a2;
  } while (a < a1);
}

// The largest move of a corner along x or y from one quad to the other. It serves as the span for
// the step count, so that there are no more bands than units of movement.
int QuadMaxOffset(const POINT a[4], const POINT b[4]) {
  int64_t d = 0;
  for (int k = 0; k < 4; ++k)
    d = std::max<int64_t>({d, std::llabs(int64_t{a[k].x} - b[k].x), std::llabs(int64_t{a[k].y} - b[k].y)});
  return ClampToInt(d);
}

void FillShrinking(CDC* pDC, const GradationRecord& rec, const RECT& rc, int i, const RECT* pClip) {
  const POINT corners[4] = {
      {rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
  const POINT C = GradientCentre(rec, rc);
  POINT qa[4], qb[4];
  const double pa = StopPosition(rec, i) * 0.01, pb = StopPosition(rec, i + 1) * 0.01;
  // Each corner moves toward the centre by the stop's percentage: at 0 it stays on the frame, at
  // 100 all four meet in the centre.
  for (int k = 0; k < 4; ++k) {
    qa[k] = {Moved(corners[k].x, TruncToInt((double(C.x) - corners[k].x) * pa)),
             Moved(corners[k].y, TruncToInt((double(C.y) - corners[k].y) * pa))};
    qb[k] = {Moved(corners[k].x, TruncToInt((double(C.x) - corners[k].x) * pb)),
             Moved(corners[k].y, TruncToInt((double(C.y) - corners[k].y) * pb))};
  }
  const int n = GradientStepCount(rec, i, QuadMaxOffset(qa, qb));
  // Bands run from the outer quad inward, and each is filled whole over the last. A left edge
  // moving from 0 to 100 with n = 4 is drawn at 0, 25, 50 and 75; the inner quad itself is left to
  // a following interval.
  for (int j = 0; j < n; ++j) {
    POINT q[4];
    for (int k = 0; k < 4; ++k)
      q[k] = {Moved(qa[k].x, TruncToInt((double(qb[k].x) - qa[k].x) * j / n)),
              Moved(qa[k].y, TruncToInt((double(qb[k].y) - qa[k].y) * j / n))};
    BandStyle style(pDC, LerpColour(StopColour(rec, i), StopColour(rec, i + 1), j, n));
    // Corners 0 and 2 are opposite, so they give the ellipse its bounding box.
    if (rec.kind == kGradElliptical && pClip)
      ClippedEllipse(pDC, RECT{q[0].x, q[0].y, q[2].x, q[2].y}, *pClip);
    else if (rec.kind == kGradElliptical)
      pDC->Ellipse(q[0].x, q[0].y, q[2].x, q[2].y);
    else if (pClip)
      ClippedPolygon(pDC, q, 4, *pClip);
    else
      pDC->Polygon(q, 4);
  }
}

void PaintIntervals(CDC* pDC, const GradationRecord& rec, const RECT& rc, const RECT* pClip) {
  // The ellipses leave the corners of the rectangle bare, so the first stop's colour goes
  // underneath.
  if (rec.kind == kGradElliptical) FillSolid(pDC, rc, StopColour(rec, 0));
  // Ascending order is required, since the shapes of later stops lie inside those of earlier ones.
  // With fewer than two usable stops no band is painted.
  for (int i = 0; i + 1 < UsableStops(rec); ++i) FillGradationKind(pDC, rec, rc, i, pClip);
}

}  // namespace

GradationRecord DefaultGradation() {
  GradationRecord rec;
  // A COLORREF holds blue in its high byte, so the default runs from blue to black.
  rec.stops[0] = {0xFF0000, 0};
  rec.stops[1] = {0, 100};
  return rec;
}

void SerializeGradation(CArchive& ar, GradationRecord& rec) {
  if (ar.IsStoring()) {
    ar << static_cast<WORD>(rec.steps) << rec.centreX << rec.centreY << rec.angle;
    ar << static_cast<WORD>(rec.kind) << static_cast<WORD>(rec.stopCount);
    // The whole array is written whatever stopCount says, which keeps the stored record at a
    // constant length. Reading must follow the same order and widths.
    for (const GradationStop& s : rec.stops) ar << s.colour << static_cast<WORD>(s.position);
    return;
  }
  // Values are taken as they come from the archive; UsableStops limits the count later, and
  // FillGradation checks the kind and limits the steps.
  WORD w = 0;
  ar >> w;
  rec.steps = w;
  ar >> rec.centreX >> rec.centreY >> rec.angle;
  ar >> w;
  rec.kind = w;
  ar >> w;
  rec.stopCount = w;
  for (GradationStop& s : rec.stops) {
    ar >> s.colour >> w;
    s.position = w;
  }
}

COLORREF LerpColour(COLORREF a, COLORREF b, int k, int n) {
  // Out-of-range input is tolerated: n is raised to 1 before the division, and k is held between 0
  // and n because callers round it from floating-point distances.
  if (n < 1) n = 1;
  k = std::clamp(k, 0, n);
  COLORREF out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int ca = Channel(a, shift), cb = Channel(b, shift);
    int v = ca;
    // Channels are blended separately: from 0 to 255 at step 1 of 4 gives 63.75 + 0.5, cut to 64.
    if (ca != cb) v = ca + TruncToInt(double(cb - ca) * k / n + 0.5);
    out |= static_cast<COLORREF>(std::clamp(v, 0, 255)) << shift;
  }
  return out;
}

int RoundedDistance(POINT a, POINT b) {
  const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
  return TruncToInt(std::sqrt(dx * dx + dy * dy) + 0.5);
}

POINT GradientCentre(const GradationRecord& rec, const RECT& rc) {
  // The centre is a percentage of the frame's size: a frame from 10 to 210 with centreX 25 has its
  // centre at x = 60.
  const int64_t px = (int64_t(rc.right) - rc.left) * rec.centreX;
  const int64_t py = (int64_t(rc.bottom) - rc.top) * rec.centreY;
  return {ClampToInt(rc.left + int64_t(TruncToInt(double(px) * 0.01 + 0.5))),
          ClampToInt(rc.top + int64_t(TruncToInt(double(py) * 0.01 + 0.5)))};
}

// The largest difference in one channel, which bounds how many distinct shades a blend can show.
int ColourDistance(COLORREF a, COLORREF b) {
  int d = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    d = std::max(d, std::abs(Channel(a, shift) - Channel(b, shift)));
  return d;
}

int GradientStepCount(const GradationRecord& rec, int i, int span) {
  const COLORREF a = StopColour(rec, i) & 0xFFFFFF, b = StopColour(rec, i + 1) & 0xFFFFFF;
  if (a == b) return 1;
  // Takes the smallest of span, colour distance and rec.steps, but at least 1 so that callers can
  // divide by it. A distance of 200 with 64 steps gives 64 bands over a span of 300, and 20 over a
  // span of 20.
  return std::min(std::max(span, 1), std::max(std::min(ColourDistance(a, b), int(rec.steps)), 1));
}

int GradientLength(const GradationRecord& rec, const RECT& rc) {
  if (rec.kind == kGradLinear) {
    if (rec.angle == 0 || rec.angle == 180 || rec.angle == 360)
      return ClampToInt(int64_t{rc.bottom} - rc.top);
    if (rec.angle == 90 || rec.angle == 270) return ClampToInt(int64_t{rc.right} - rc.left);
    // A slanted gradient is measured on the enlarged quad, the same one FillLinear paints from, so
    // that position 100 falls on its far side.
    POINT q[4];
    LinearBaseQuad(rec, rc, q);
    return RoundedDistance(q[0], q[3]);
  }
  if (rec.kind == kGradCircular || rec.kind == kGradConical) {
    const POINT c = GradientCentre(rec, rc);
    // The larger distance on each axis leads to the farthest corner, so a circle of this radius
    // covers the frame up to rounding, also from an off-centre point.
    const double dx = std::max(double(c.x) - rc.left, double(rc.right) - c.x);
    const double dy = std::max(double(c.y) - rc.top, double(rc.bottom) - c.y);
    return TruncToInt(std::sqrt(dx * dx + dy * dy));
  }
  return 0;
}

// Negative when the point lies outside the rectangle.
int NearestEdgeDistance(POINT c, const RECT& rc) {
  return ClampToInt(std::min(
      {int64_t{c.x} - rc.left, int64_t{rc.right} - c.x, int64_t{c.y} - rc.top, int64_t{rc.bottom} - c.y}));
}

int StopRadius(const GradationRecord& rec, int i, int length) {
  // Position 25 with a length of 200 gives a radius of 150.
  return TruncToInt((100.0 - StopPosition(rec, i)) * length * 0.01 + 0.5);
}

double StopAngle(const GradationRecord& rec, int i) {
  if (i >= UsableStops(rec)) return 0.0;
  // The result is in degrees and may pass 360: position 25 with a start angle of 90 gives 180.
  return StopPosition(rec, i) * 0.01 * 360.0 + rec.angle;
}

void FillGradationKind(CDC* pDC, const GradationRecord& rec, const RECT& rect, int i, const RECT* pClip) {
  // An interval needs both of its stops, so the last usable stop starts none.
  if (i < 0 || i + 1 >= UsableStops(rec)) return;
  switch (rec.kind) {
    case kGradLinear:
      FillLinear(pDC, rec, rect, i, pClip);
      break;
    case kGradCircular:
      FillCircular(pDC, rec, rect, i, pClip);
      break;
    case kGradConical:
      FillConical(pDC, rec, rect, i);  // the pies are left to the device's clip
      break;
    case kGradElliptical:
    case kGradRectangular:
      FillShrinking(pDC, rec, rect, i, pClip);
      break;
    default:
      break;
  }
}

void FillGradation(CDC* pDC, GradationRecord& rec, int left, int top, int right, int bottom,
                   CCoordMapper* pMapper) {
  if (rec.kind < kGradLinear || rec.kind > kGradRectangular) return;
  // The limited value is written back into the caller's record.
  rec.steps = std::clamp<int32_t>(rec.steps, 2, 255);
  const int64_t width = int64_t(right) - left, height = int64_t(bottom) - top;
  if (width <= 0 || height <= 0) return;
  const CRect rect(left, top, right, bottom);
  // A rectangle this small shows just the first stop's colour.
  if (width < 5 && height < 5) {
    FillSolid(pDC, rect, StopColour(rec, 0));
    return;
  }

  bool direct = pDC->IsPrinting();
  CRect clip;
  const RECT* pClip = nullptr;
  if (pMapper && (pMapper->m_bDeviceOrigin || pDC->IsPrinting())) {
    direct = true;
    if (pMapper->m_bClip) {
      clip = pMapper->m_clipRect;
      // The clip rectangle is shifted by the mapper's origin to match the coordinates the bands
      // are drawn in.
      clip.OffsetRect(-pMapper->m_originX, -pMapper->m_originY);
      pClip = &clip;
    }
  } else if (pMapper) {
    direct = false;
  }
  if (direct) {
    PaintIntervals(pDC, rec, rect, pClip);
    return;
  }

  // Off screen: the bands go into a bitmap of at most about a million pixels, stretched onto
  // the rectangle, so that large zoomed gradients stay cheap.
  int64_t w = width, h = height;
  if (w * h > 1000000) {
    // f is the reduction factor in tenths, at least 10 here. 4000 x 3000 gives f = 34 and a bitmap
    // of 1176 x 882.
    const int64_t f = static_cast<int64_t>(std::sqrt(double(w) * double(h) * 1e-6) * 10.0);
    w = std::max<int64_t>(w * 10 / f, 1);
    h = std::max<int64_t>(h * 10 / f, 1);
  }
  CDC mem;
  if (!mem.CreateCompatibleDC(pDC)) return;
  CBitmap bitmap;
  // When the bitmap cannot be created its sides are halved and it is tried again; if even 1 x 1
  // fails, nothing is painted.
  while (!bitmap.CreateCompatibleBitmap(pDC, int(w), int(h))) {
    if (w <= 1 && h <= 1) return;
    w = std::max<int64_t>(w / 2, 1);
    h = std::max<int64_t>(h / 2, 1);
  }
  CBitmap* pOld = mem.SelectObject(&bitmap);
  mem.SetBoundsRect(nullptr, DCB_DISABLE);
  // No clip rectangle is passed, as the bitmap's own edges cut off whatever the bands draw beyond
  // them.
  PaintIntervals(&mem, rec, CRect(0, 0, int(w), int(h)), nullptr);

  CRect box;
  pDC->GetClipBox(&box);
  // COLORONCOLOR drops surplus pixel lines instead of combining them.
  pDC->SetStretchBltMode(COLORONCOLOR);
  if (box == rect) {
    pDC->StretchBlt(left, top, int(width), int(height), &mem, 0, 0, int(w), int(h), SRCCOPY);
  } else if (box.IntersectRect(box, rect)) {
    // Only the visible part is stretched; the clip box is first cut to the rectangle, whose
    // bitmap has nothing beyond it.
    const int sx = TruncToInt(double(box.left - left) * w / width + 0.5);
    const int sy = TruncToInt(double(box.top - top) * h / height + 0.5);
    // The visible part is scaled to bitmap pixels: 100 of 2000 units on a bitmap 1000 wide is 50.
    // A very narrow part can round to 0, hence the minimum of 1 in the call.
    const int sw = TruncToInt(double(box.Width()) * w / width + 0.5);
    const int sh = TruncToInt(double(box.Height()) * h / height + 0.5);
    pDC->StretchBlt(box.left, box.top, box.Width(), box.Height(), &mem, sx, sy, std::max(sw, 1),
                    std::max(sh, 1), SRCCOPY);
  }
  // The bitmap must leave the memory DC before it is destroyed, which happens ahead of the DC
  // because it was declared later.
  mem.SelectObject(pOld);
}

void FillPolyGradation(CDC* pDC, CObjPoly* pObj, GradationRecord& rec, POINT devicePoint,
                       CCoordMapper* pMapper) {
  // Only the frame's width and height are used below; its position comes from devicePoint and the
  // fill offset.
  CRect frame = pObj->m_gradFrame;
  SIZE offset{pObj->m_fillOffsetX, pObj->m_fillOffsetY};
  if (pMapper) {
    pMapper->DocToDeviceRect(frame);
    // The vertical offset goes with the vertical scale, so that devices of unequal resolution
    // place the gradient where the document puts it.
    pMapper->DocToDeviceSize(offset);
  }
  const LONG left = devicePoint.x + offset.cx, top = devicePoint.y + offset.cy;
  FillGradation(pDC, rec, left, top, left + frame.Width(), top + frame.Height(), pMapper);
}
