#include "platform/fonts/glyph_outline.h"

#include <cstring>

namespace {

// The points of one contour in drawing order: the start point, then every point after it, ending
// with the start point again (the closing point). The start is the first on-curve point; a contour
// of control points alone starts at the midpoint of its last and first points, which is implied
// on the curve.
class ContourWalk {
 public:
  ContourWalk(const GlyphData& g, uint32_t first, uint32_t last)
      : g_(g), first_(first), n_(last - first + 1) {
    uint32_t s = first;
    while (s <= last && g.tags[s] != OutlineTag::kOn) ++s;
    if (s > last) {
      const OutlinePoint a = g.points[last], b = g.points[first];
      start_ = {static_cast<int32_t>((static_cast<int64_t>(a.x) + b.x) / 2),
                static_cast<int32_t>((static_cast<int64_t>(a.y) + b.y) / 2)};
      startIndex_ = first;
      count_ = n_ + 1;  // every point, then the implied start
      implied_ = true;
    } else {
      start_ = g.points[s];
      startIndex_ = s + 1;
      count_ = n_;  // the points after the start, then the start
    }
  }
  OutlinePoint start() const { return start_; }
  uint32_t count() const { return count_; }
  // The j-th point after the start (j < count(); the last one is the start itself).
  OutlinePoint point(uint32_t j) const {
    if (j + 1 == count_) return start_;
    return g_.points[Index(j)];
  }
  OutlineTag tag(uint32_t j) const {
    if (j + 1 == count_) return OutlineTag::kOn;
    return g_.tags[Index(j)];
  }

 private:
  uint32_t Index(uint32_t j) const {
    const uint32_t offset = startIndex_ - first_ + j;
    return first_ + (implied_ ? offset : offset % n_);
  }
  const GlyphData& g_;
  uint32_t first_, n_;
  uint32_t startIndex_ = 0, count_ = 0;
  bool implied_ = false;
  OutlinePoint start_{};
};

bool ToFixed(int32_t v26, FIXED& out) {
  const int32_t whole = v26 >> 6;  // arithmetic shift: the floor, as FIXED keeps it
  if (whole < -32768 || whole > 32767) return false;
  out.value = static_cast<SHORT>(whole);
  out.fract = static_cast<WORD>((v26 & 63) << 10);
  return true;
}

// Appends to the buffer record by record.
class BufferWriter {
 public:
  explicit BufferWriter(std::vector<BYTE>& out) : out_(out) {}
  bool ok() const { return ok_; }

  void BeginContour(OutlinePoint start) {
    contour_ = out_.size();
    record_ = kNone;
    out_.resize(out_.size() + sizeof(TTPOLYGONHEADER));
    TTPOLYGONHEADER h{0, TT_POLYGON_TYPE, {}};
    ok_ = ok_ && ToFixed(start.x, h.pfxStart.x) && ToFixed(start.y, h.pfxStart.y);
    std::memcpy(out_.data() + contour_, &h, sizeof h);
  }
  void EndContour() {
    const DWORD cb = static_cast<DWORD>(out_.size() - contour_);
    std::memcpy(out_.data() + contour_, &cb, sizeof cb);
  }
  // Starts a record of the type, or continues the open one when `merge` and it has the type.
  void Record(WORD type, bool merge) {
    if (merge && record_ != kNone && type_ == type) return;
    record_ = out_.size();
    type_ = type;
    count_ = 0;
    const WORD head[2] = {type, 0};
    out_.resize(out_.size() + sizeof head);
    std::memcpy(out_.data() + record_, head, sizeof head);
  }
  void Point(OutlinePoint p) {
    POINTFX fx;
    ok_ = ok_ && ToFixed(p.x, fx.x) && ToFixed(p.y, fx.y) && count_ < 0xFFFF;
    const size_t at = out_.size();
    out_.resize(at + sizeof fx);
    std::memcpy(out_.data() + at, &fx, sizeof fx);
    ++count_;
    std::memcpy(out_.data() + record_ + 2, &count_, sizeof count_);
  }

 private:
  static constexpr size_t kNone = ~size_t{0};
  std::vector<BYTE>& out_;
  size_t contour_ = 0, record_ = kNone;
  WORD type_ = 0, count_ = 0;
  bool ok_ = true;
};

}  // namespace

bool BuildNativeOutline(const GlyphData& g, std::vector<BYTE>& out) {
  out.clear();
  out.reserve(g.contourEnds.size() * sizeof(TTPOLYGONHEADER) + g.points.size() * (sizeof(POINTFX) + 4));
  BufferWriter w(out);
  uint32_t first = 0;
  for (const uint32_t last : g.contourEnds) {
    const ContourWalk walk(g, first, last);
    first = last + 1;
    w.BeginContour(walk.start());
    // The control points since the last on-curve point: [from, j).
    uint32_t from = 0;
    bool allCubic = true;
    for (uint32_t j = 0; j < walk.count(); ++j) {
      const OutlineTag tag = walk.tag(j);
      if (tag != OutlineTag::kOn) {
        allCubic = allCubic && tag == OutlineTag::kCubic;
        continue;
      }
      if (from == j) {
        if (j + 1 < walk.count()) {  // the closing line is implicit
          w.Record(TT_PRIM_LINE, true);
          w.Point(walk.point(j));
        }
      } else {
        if (allCubic && j - from == 2)
          w.Record(TT_PRIM_CSPLINE, true);
        else
          w.Record(TT_PRIM_QSPLINE, false);
        for (uint32_t k = from; k <= j; ++k) w.Point(walk.point(k));
      }
      from = j + 1;
      allCubic = true;
    }
    w.EndContour();
  }
  if (!w.ok()) out.clear();
  return w.ok();
}

void DecomposeOutline(const GlyphData& g, OutlineSink& sink) {
  constexpr double k = 1.0 / 64.0;
  uint32_t first = 0;
  for (const uint32_t last : g.contourEnds) {
    const ContourWalk walk(g, first, last);
    first = last + 1;
    sink.MoveTo(walk.start().x * k, walk.start().y * k);
    uint32_t from = 0;
    bool allCubic = true;
    for (uint32_t j = 0; j < walk.count(); ++j) {
      const OutlineTag tag = walk.tag(j);
      if (tag != OutlineTag::kOn) {
        allCubic = allCubic && tag == OutlineTag::kCubic;
        continue;
      }
      const OutlinePoint p = walk.point(j);
      if (from == j) {
        sink.LineTo(p.x * k, p.y * k);
      } else if (allCubic && j - from == 2) {
        const OutlinePoint a = walk.point(from), b = walk.point(from + 1);
        sink.CubicTo(a.x * k, a.y * k, b.x * k, b.y * k, p.x * k, p.y * k);
      } else {
        // A quadratic B-spline: the on-curve points between two control points are their midpoints.
        for (uint32_t c = from; c + 1 < j; ++c) {
          const OutlinePoint a = walk.point(c), b = walk.point(c + 1);
          sink.QuadTo(a.x * k, a.y * k, (static_cast<double>(a.x) + b.x) * 0.5 * k,
                      (static_cast<double>(a.y) + b.y) * 0.5 * k);
        }
        const OutlinePoint a = walk.point(j - 1);
        sink.QuadTo(a.x * k, a.y * k, p.x * k, p.y * k);
      }
      from = j + 1;
      allCubic = true;
    }
    sink.Close();
  }
}
