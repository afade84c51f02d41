#include "platform/fonts/glyph_outline.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// One contour in drawing order: its start, then the points after the start round to the start
// again (the closing point). The start is the first on-curve point; a contour of control points
// alone starts at the midpoint of its last and first points, which is implied on the curve.
struct ContourOrder {
  ContourOrder(const OutlinePoint* pts, const OutlineTag* tags, uint32_t first, uint32_t last)
      : first(first), last(last) {
    s = first;
    while (s <= last && tags[s] != OutlineTag::kOn) ++s;
    implied = s > last;
    if (implied) {
      const OutlinePoint a = pts[last], b = pts[first];
      start = {static_cast<int32_t>((static_cast<int64_t>(a.x) + b.x) / 2),
               static_cast<int32_t>((static_cast<int64_t>(a.y) + b.y) / 2)};
      runs[0][0] = runs[1][0] = runs[1][1] = first;
    } else {
      start = pts[s];
      runs[0][0] = s + 1;
      runs[1][0] = first;
      runs[1][1] = s;
    }
    runs[0][1] = last + 1;
  }
  uint32_t Next(uint32_t i) const { return i == last ? first : i + 1; }
  // Whether the point after i is the closing one.
  bool ClosesAfter(uint32_t i) const { return implied ? i == last : Next(i) == s; }
  // Whether the control point i begins a cubic segment: it and the point after it are cubic
  // control points, and an on-curve point follows them.
  bool BeginsCubic(const OutlineTag* tags, uint32_t i) const {
    if (tags[i] != OutlineTag::kCubic || ClosesAfter(i)) return false;
    const uint32_t j = Next(i);
    return tags[j] == OutlineTag::kCubic && (ClosesAfter(j) || tags[Next(j)] == OutlineTag::kOn);
  }

  uint32_t first, last;
  uint32_t s;  // the first on-curve point
  bool implied;
  OutlinePoint start;
  // The points before the closing one, as index ranges: from the start to the contour's end,
  // then from its beginning up to the start.
  uint32_t runs[2][2];
};

// A FIXED as the word it is stored as: the fraction in the lower half, the whole part (the
// floor) in the upper. For a value that a FIXED holds that is the 26.6 value moved up by ten bits,
// computed in a register: a FIXED put together from its two halves in memory and read back as
// one would stall the writer at every point.
static_assert(std::endian::native == std::endian::little && sizeof(FIXED) == sizeof(uint32_t));
uint32_t FixedWord(int32_t v26) { return static_cast<uint32_t>(v26) << 10; }

void PutWord(BYTE* at, uint32_t w) { std::memcpy(at, &w, sizeof w); }
void PutPoint(BYTE* at, OutlinePoint p) {
  const uint32_t fx[2] = {FixedWord(p.x), FixedWord(p.y)};
  static_assert(sizeof fx == sizeof(POINTFX));
  std::memcpy(at, fx, sizeof fx);
}

// Walks every contour in drawing order, from the point after its start round to the start
// again, and hands its pieces to `v`:
//   BeginContour(start);
//   Line(point, closing)    a line to an on-curve point (closing: the line back to the start);
//   SplineBegin(cubic)      a run of control points begins (cubic: it is two cubic control
//                           points, else a quadratic B-spline);
//   Control(point)          each control point of the run;
//   SplineEnd(point)        the on-curve point that ends the run;
//   EndContour().
template <class V>
void WalkOutline(const GlyphData& g, V& v) {
  const OutlinePoint* pts = g.points.data();
  const OutlineTag* tags = g.tags.data();
  uint32_t first = 0;
  for (const uint32_t last : g.contourEnds) {
    const ContourOrder c(pts, tags, first, last);
    first = last + 1;
    v.BeginContour(c.start);
    bool inSpline = false;
    for (const auto& run : c.runs) {
      for (uint32_t i = run[0]; i < run[1]; ++i) {
        if (tags[i] == OutlineTag::kOn) {
          if (inSpline)
            v.SplineEnd(pts[i]);
          else
            v.Line(pts[i], false);
          inSpline = false;
          continue;
        }
        if (!inSpline) {
          inSpline = true;
          v.SplineBegin(c.BeginsCubic(tags, i));
        }
        v.Control(pts[i]);
      }
    }
    if (inSpline)
      v.SplineEnd(c.start);
    else
      v.Line(c.start, true);
    v.EndContour();
  }
}

uint32_t GetWord(const BYTE* at) {
  uint32_t w;
  std::memcpy(&w, at, sizeof w);
  return w;
}
// The 26.6 value of a FIXED stored by PutPoint.
OutlinePoint GetPoint(const BYTE* at) {
  return {static_cast<int32_t>(GetWord(at)) >> 10, static_cast<int32_t>(GetWord(at + 4)) >> 10};
}

// Walks a buffer written by WriteNativeOutline as WalkOutline walks the points it was written
// from. A closing curve is told from a closing line by the spline record that ends at the start:
// the only difference is that a contour whose last on-curve point ends a curve and lies on its
// start gets no line of no length back to it.
template <class V>
void WalkNative(std::span<const BYTE> buf, V& v) {
  const BYTE* at = buf.data();
  const BYTE* const end = at + buf.size();
  while (end - at >= static_cast<ptrdiff_t>(sizeof(TTPOLYGONHEADER))) {
    const BYTE* const contourEnd = at + std::min<size_t>(GetWord(at), static_cast<size_t>(end - at));
    const OutlinePoint start = GetPoint(at + 8);
    v.BeginContour(start);
    at += sizeof(TTPOLYGONHEADER);
    bool closed = false;  // by a curve that ends at the start
    while (contourEnd - at >= 4) {
      const uint32_t head = GetWord(at);
      const uint32_t type = head & 0xFFFF;
      const BYTE* const p = at + 4;
      const size_t count =
          std::min<size_t>(head >> 16, static_cast<size_t>(contourEnd - p) / sizeof(POINTFX));
      at = p + count * sizeof(POINTFX);
      if (count == 0) continue;
      if (type == TT_PRIM_LINE) {
        for (size_t i = 0; i < count; ++i) v.Line(GetPoint(p + i * sizeof(POINTFX)), false);
        closed = false;
        continue;
      }
      // A cubic record holds segments of three points; a quadratic record is one B-spline.
      const size_t segment = type == TT_PRIM_CSPLINE ? 3 : count;
      for (size_t s = 0; s + segment <= count; s += segment) {
        v.SplineBegin(type == TT_PRIM_CSPLINE);
        for (size_t i = s; i + 1 < s + segment; ++i) v.Control(GetPoint(p + i * sizeof(POINTFX)));
        v.SplineEnd(GetPoint(p + (s + segment - 1) * sizeof(POINTFX)));
      }
      const OutlinePoint last = GetPoint(p + (count - 1) * sizeof(POINTFX));
      closed = last.x == start.x && last.y == start.y;
    }
    if (!closed) v.Line(start, true);
    v.EndContour();
    at = contourEnd;
  }
}

// Hands the segments to a sink, in device units.
class SegmentWriter {
 public:
  explicit SegmentWriter(OutlineSink& sink) : sink_(sink) {}
  void BeginContour(OutlinePoint start) { sink_.MoveTo(start.x * k, start.y * k); }
  void Line(OutlinePoint p, bool) { sink_.LineTo(p.x * k, p.y * k); }
  void SplineBegin(bool cubic) {
    cubic_ = cubic;
    controls_ = 0;
  }
  void Control(OutlinePoint p) {
    // A quadratic B-spline: the on-curve points between two control points are their midpoints.
    if (!cubic_ && controls_ > 0) {
      const OutlinePoint a = control_[0];
      sink_.QuadTo(a.x * k, a.y * k, (static_cast<double>(a.x) + p.x) * 0.5 * k,
                   (static_cast<double>(a.y) + p.y) * 0.5 * k);
    }
    control_[cubic_ ? controls_ : 0] = p;
    ++controls_;
  }
  void SplineEnd(OutlinePoint p) {
    const OutlinePoint a = control_[0], b = control_[1];
    if (cubic_)
      sink_.CubicTo(a.x * k, a.y * k, b.x * k, b.y * k, p.x * k, p.y * k);
    else
      sink_.QuadTo(a.x * k, a.y * k, p.x * k, p.y * k);
  }
  void EndContour() { sink_.Close(); }

 private:
  static constexpr double k = 1.0 / 64.0;
  OutlineSink& sink_;
  bool cubic_ = false;
  uint32_t controls_ = 0;
  OutlinePoint control_[2]{};  // the previous control point; both of a cubic segment
};

// Every point is written in drawing order, so the buffer is written front to back: a line after
// a line continues a line record, a control point after an on-curve point opens a spline record
// (a cubic segment continues an open cubic record), and every other point continues the open
// record. Runs of points of one kind are copied in loops of their own.
template <bool kMeasure>
size_t WriteContours(const GlyphData& g, BYTE* const out, PointBox& onBox, PointBox& offBox) {
  // Measured here and handed back at the end: the bytes written could otherwise be the boxes
  // for all the compiler knows, which would keep them out of registers.
  PointBox on = onBox, off = offBox;
  const OutlinePoint* pts = g.points.data();
  const OutlineTag* tags = g.tags.data();
  BYTE* at = out;
  bool fits = true;
  uint32_t first = 0;
  for (const uint32_t last : g.contourEnds) {
    const ContourOrder c(pts, tags, first, last);
    first = last + 1;
    BYTE* const contour = at;
    if (kMeasure && !c.implied) on.Add(c.start);
    PutWord(at + 4, TT_POLYGON_TYPE);
    PutPoint(at + 8, c.start);
    at += sizeof(TTPOLYGONHEADER);
    BYTE* record = nullptr;  // the open record
    uint32_t type = 0;
    const auto close = [&] {
      if (!record) return;
      const size_t count = static_cast<size_t>(at - record - 4) / sizeof(POINTFX);
      fits = fits && count <= 0xFFFF;
      PutWord(record, type | static_cast<uint32_t>(count) << 16);
    };
    const auto open = [&](uint32_t kind) {
      close();
      record = at;
      type = kind;
      at += 4;
    };
    const auto put = [&](OutlinePoint p) {
      PutPoint(at, p);
      at += sizeof(POINTFX);
    };
    bool afterOn = true;  // the start is on the curve
    for (const auto& run : c.runs) {
      uint32_t i = run[0];
      const uint32_t end = run[1];
      while (i < end) {
        if (tags[i] == OutlineTag::kOn) {
          if (!afterOn) {
            if (kMeasure) on.Add(pts[i]);
            put(pts[i]);  // the end of a spline
            afterOn = true;
            if (++i == end || tags[i] != OutlineTag::kOn) continue;
          }
          if (type != TT_PRIM_LINE) open(TT_PRIM_LINE);
          do {
            if (kMeasure) on.Add(pts[i]);
            put(pts[i]);
          } while (++i < end && tags[i] == OutlineTag::kOn);
        } else {
          if (afterOn) {
            const bool cubic = c.BeginsCubic(tags, i);
            if (!cubic || type != TT_PRIM_CSPLINE) open(cubic ? TT_PRIM_CSPLINE : TT_PRIM_QSPLINE);
            afterOn = false;
          }
          do {
            if (kMeasure) off.Add(pts[i]);
            put(pts[i]);
          } while (++i < end && tags[i] != OutlineTag::kOn);
        }
      }
    }
    // A closing line is implicit; a closing curve ends at the start.
    if (!afterOn) put(c.start);
    close();
    PutWord(contour, static_cast<uint32_t>(at - contour));
  }
  onBox = on;
  offBox = off;
  return fits ? static_cast<size_t>(at - out) : 0;
}

}  // namespace

bool FitsFixed(const PointBox& box) {
  // Whole device units that a FIXED holds, in 26.6 units.
  constexpr int32_t kMin = -32768 * 64, kMax = 32767 * 64 + 63;
  return box.Empty() || (box.x0 >= kMin && box.y0 >= kMin && box.x1 <= kMax && box.y1 <= kMax);
}

// The largest buffer the contours can need: a header per contour, and each of its points and the
// implied start a point of a record of its own.
size_t NativeOutlineBound(const GlyphData& g) {
  const size_t points = g.contourEnds.empty() ? 0 : g.contourEnds.back() + size_t{1};
  return g.contourEnds.size() * sizeof(TTPOLYGONHEADER) +
         (points + g.contourEnds.size()) * (sizeof(POINTFX) + 4);
}

size_t WriteNativeOutline(const GlyphData& g, BYTE* out, PointBox* on, PointBox* off) {
  if (on && off) return WriteContours<true>(g, out, *on, *off);
  PointBox unused;
  return WriteContours<false>(g, out, unused, unused);
}

bool BuildNativeOutline(const GlyphData& g, std::vector<BYTE>& out) {
  out.clear();
  if (g.contourEnds.empty()) return true;
  // Every point of a contour is written (the implied starts lie between two of them), so the
  // range is checked once for all.
  PointBox box;
  for (size_t i = 0; i <= g.contourEnds.back(); ++i) box.Add(g.points[i]);
  if (!FitsFixed(box)) return false;
  out.resize(NativeOutlineBound(g));
  out.resize(WriteNativeOutline(g, out.data()));
  return !out.empty();
}

void DecomposeOutline(const GlyphData& g, OutlineSink& sink) {
  SegmentWriter w(sink);
  if (g.nativeValid && !g.native.empty())
    WalkNative(g.native, w);
  else
    WalkOutline(g, w);
}
