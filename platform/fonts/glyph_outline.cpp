#include "platform/fonts/glyph_outline.h"

#include <cstring>

namespace {

struct SeqPoint {
  OutlinePoint p;
  OutlineTag tag;
};

// The points of one contour in drawing order, starting after the contour's start point and ending
// with the start point itself (the closing point). The start is the first on-curve point; a
// contour of control points alone starts at the midpoint of its last and first points, which is
// implied on the curve.
OutlinePoint ContourSequence(const GlyphData& g, uint32_t first, uint32_t last, std::vector<SeqPoint>& seq) {
  seq.clear();
  uint32_t s = first;
  while (s <= last && g.tags[s] != OutlineTag::kOn) ++s;
  if (s > last) {
    const OutlinePoint a = g.points[last], b = g.points[first];
    const OutlinePoint start{static_cast<int32_t>((static_cast<int64_t>(a.x) + b.x) / 2),
                             static_cast<int32_t>((static_cast<int64_t>(a.y) + b.y) / 2)};
    for (uint32_t i = first; i <= last; ++i) seq.push_back({g.points[i], g.tags[i]});
    seq.push_back({start, OutlineTag::kOn});
    return start;
  }
  for (uint32_t i = s + 1; i <= last; ++i) seq.push_back({g.points[i], g.tags[i]});
  for (uint32_t i = first; i < s; ++i) seq.push_back({g.points[i], g.tags[i]});
  seq.push_back({g.points[s], OutlineTag::kOn});
  return g.points[s];
}

struct Record {
  WORD type;
  std::vector<OutlinePoint> points;
};

bool ToFixed(int32_t v26, FIXED& out) {
  const int32_t whole = v26 >> 6;  // arithmetic shift: the floor, as FIXED keeps it
  if (whole < -32768 || whole > 32767) return false;
  out.value = static_cast<SHORT>(whole);
  out.fract = static_cast<WORD>((v26 & 63) << 10);
  return true;
}

bool PutPoint(std::vector<BYTE>& out, size_t at, OutlinePoint p) {
  POINTFX fx;
  if (!ToFixed(p.x, fx.x) || !ToFixed(p.y, fx.y)) return false;
  std::memcpy(out.data() + at, &fx, sizeof fx);
  return true;
}

}  // namespace

bool BuildNativeOutline(const GlyphData& g, std::vector<BYTE>& out) {
  out.clear();
  std::vector<SeqPoint> seq;
  std::vector<Record> records;
  std::vector<OutlinePoint> ctrl;
  uint32_t first = 0;
  for (const uint32_t last : g.contourEnds) {
    const OutlinePoint start = ContourSequence(g, first, last, seq);
    first = last + 1;
    records.clear();
    ctrl.clear();
    bool allCubic = true;
    auto append = [&](WORD type, const std::vector<OutlinePoint>& pts, bool merge) {
      if (merge && !records.empty() && records.back().type == type)
        records.back().points.insert(records.back().points.end(), pts.begin(), pts.end());
      else
        records.push_back({type, pts});
    };
    for (size_t i = 0; i < seq.size(); ++i) {
      const SeqPoint& sp = seq[i];
      if (sp.tag != OutlineTag::kOn) {
        allCubic = allCubic && sp.tag == OutlineTag::kCubic;
        ctrl.push_back(sp.p);
        continue;
      }
      if (ctrl.empty()) {
        if (i + 1 < seq.size()) append(TT_PRIM_LINE, {sp.p}, true);  // the closing line is implicit
        continue;
      }
      ctrl.push_back(sp.p);
      if (allCubic && ctrl.size() == 3)
        append(TT_PRIM_CSPLINE, ctrl, true);
      else
        append(TT_PRIM_QSPLINE, ctrl, false);
      ctrl.clear();
      allCubic = true;
    }

    size_t bytes = sizeof(TTPOLYGONHEADER);
    for (const Record& r : records) {
      if (r.points.size() > 0xFFFF) return out.clear(), false;
      bytes += 4 + r.points.size() * sizeof(POINTFX);
    }
    const size_t at = out.size();
    out.resize(at + bytes);
    TTPOLYGONHEADER header{static_cast<DWORD>(bytes), TT_POLYGON_TYPE, {}};
    std::memcpy(out.data() + at, &header, sizeof header);
    if (!PutPoint(out, at + offsetof(TTPOLYGONHEADER, pfxStart), start)) return out.clear(), false;
    size_t pos = at + sizeof header;
    for (const Record& r : records) {
      const WORD head[2] = {r.type, static_cast<WORD>(r.points.size())};
      std::memcpy(out.data() + pos, head, sizeof head);
      pos += sizeof head;
      for (const OutlinePoint& p : r.points) {
        if (!PutPoint(out, pos, p)) return out.clear(), false;
        pos += sizeof(POINTFX);
      }
    }
  }
  return true;
}

void DecomposeOutline(const GlyphData& g, OutlineSink& sink) {
  constexpr double k = 1.0 / 64.0;
  std::vector<SeqPoint> seq;
  std::vector<OutlinePoint> ctrl;
  uint32_t first = 0;
  for (const uint32_t last : g.contourEnds) {
    const OutlinePoint start = ContourSequence(g, first, last, seq);
    first = last + 1;
    sink.MoveTo(start.x * k, start.y * k);
    ctrl.clear();
    bool allCubic = true;
    for (const SeqPoint& sp : seq) {
      if (sp.tag != OutlineTag::kOn) {
        allCubic = allCubic && sp.tag == OutlineTag::kCubic;
        ctrl.push_back(sp.p);
        continue;
      }
      if (ctrl.empty()) {
        sink.LineTo(sp.p.x * k, sp.p.y * k);
      } else if (allCubic && ctrl.size() == 2) {
        sink.CubicTo(ctrl[0].x * k, ctrl[0].y * k, ctrl[1].x * k, ctrl[1].y * k, sp.p.x * k, sp.p.y * k);
      } else {
        // A quadratic B-spline: the on-curve points between two control points are their midpoints.
        for (size_t j = 0; j + 1 < ctrl.size(); ++j)
          sink.QuadTo(ctrl[j].x * k, ctrl[j].y * k,
                      (static_cast<double>(ctrl[j].x) + ctrl[j + 1].x) * 0.5 * k,
                      (static_cast<double>(ctrl[j].y) + ctrl[j + 1].y) * 0.5 * k);
        sink.QuadTo(ctrl.back().x * k, ctrl.back().y * k, sp.p.x * k, sp.p.y * k);
      }
      ctrl.clear();
      allCubic = true;
    }
    sink.Close();
  }
}
