#include "model/fit_along_path.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "model/geometry/bezier.h"
#include "model/geometry/numeric.h"
#include "model/geometry/primitives.h"
#include "model/obj_poly.h"
#include "text/line_metrics.h"
#include "text/obj_text.h"
#include "text/text_layout.h"

namespace {

constexpr int kFinestLevel = 7;
constexpr int kFinestPoints = 108;

DWORD TypeOf(const PolyNode& n) { return NodeType(n); }

// Which of two on-curve nodes a start side prefers; a full tie keeps the first met.
bool Better(int side, const PolyNode& a, const PolyNode& best) {
  switch (side) {
    case 1:  // lowest, then leftmost
      return a.y > best.y || (a.y == best.y && a.x < best.x);
    case 2:  // rightmost, then lowest
      return a.x > best.x || (a.x == best.x && a.y > best.y);
    case 4:  // topmost, then rightmost
      return a.y < best.y || (a.y == best.y && a.x > best.x);
    default:  // leftmost, then topmost
      return a.x < best.x || (a.x == best.x && a.y < best.y);
  }
}

int ChooseStartNode(const std::vector<PolyNode>& nodes, int side) {
  const int n = static_cast<int>(nodes.size());
  int best = 0;
  for (int i = 0; i <= n - 2; ++i) {
    // The control points of a cubic are stepped over to its end point.
    if (TypeOf(nodes[i]) == NODE_BEZIER1) {
      i += 2;
      if (i > n - 2) break;
    }
    if (Better(side, nodes[i], nodes[best])) best = i;
  }
  return best;
}

// The closed outline rewritten to start at node s; every segment keeps its type, the closing
// point's twin (node 0) is stepped over.
std::vector<PolyNode> RestartAt(const std::vector<PolyNode>& src, int s) {
  const int n = static_cast<int>(src.size());
  std::vector<PolyNode> dst(src.size());
  int skip = 0;
  for (int j = 0; j < n; ++j) {
    int k = (s + j + skip) % n;
    if (k == n - 1) {
      dst[j].flags = TypeOf(src[k]);
      ++skip;
      k = (s + j + skip) % n;
      dst[j].x = src[k].x;
      dst[j].y = src[k].y;
    } else {
      dst[j] = src[k];
    }
  }
  dst[0].flags = NODE_FIRST | NODE_LINE;
  dst[n - 1] = PolyNode{TypeOf(src[s]) | NODE_LAST | NODE_CLOSED, src[s].x, src[s].y};
  return dst;
}

// A closed quadrilateral of straight sides starts in the middle of its closing side.
void StartMidSide(std::vector<PolyNode>& nodes) {
  const PolyNode a = nodes[3], b = nodes[0];
  const POINT mid{static_cast<LONG>((int64_t{a.x} + b.x) / 2), static_cast<LONG>((int64_t{a.y} + b.y) / 2)};
  nodes.insert(nodes.begin(), nodes[0]);
  nodes[1].flags = NODE_LINE;
  nodes[0] = PolyNode{NODE_FIRST | NODE_LINE, mid.x, mid.y};
  nodes.back().x = mid.x;
  nodes.back().y = mid.y;
}

// The nodes in the opposite order; a cubic's control points change places with their types.
std::vector<PolyNode> Reversed(const std::vector<PolyNode>& src) {
  const int n = static_cast<int>(src.size());
  std::vector<PolyNode> dst;
  dst.reserve(src.size());
  dst.push_back(PolyNode{NODE_FIRST | NODE_LINE, src[n - 1].x, src[n - 1].y});
  for (int i = n - 2; i >= 0;) {
    if (TypeOf(src[i]) == NODE_BEZIER2 && i >= 2) {
      dst.push_back(PolyNode{NODE_BEZIER1, src[i].x, src[i].y});
      dst.push_back(PolyNode{NODE_BEZIER2, src[i - 1].x, src[i - 1].y});
      dst.push_back(PolyNode{NODE_BEZIER_END, src[i - 2].x, src[i - 2].y});
      i -= 3;
    } else {
      dst.push_back(PolyNode{NODE_LINE, src[i].x, src[i].y});
      --i;
    }
  }
  dst.back().flags = src[n - 1].flags;
  return dst;
}

// The nodes as one polyline (cubics at the finest level, repeated points of a cubic left out) and
// its length.
double FlattenToPolyline(const std::vector<PolyNode>& nodes, std::vector<POINT>& out) {
  out.clear();
  out.reserve(nodes.size() * 36 + 13);
  const int n = static_cast<int>(nodes.size());
  double length = 0.0;
  POINT cubic[kFinestPoints];
  for (int i = 0; i < n; ++i) {
    const PolyNode& node = nodes[i];
    const bool startsCubic = TypeOf(node) != NODE_LINE && i >= 1 && i + 2 < n;
    if (!startsCubic) {
      const POINT p{node.x, node.y};
      if (!out.empty()) length += SegmentLength(out.back(), p);
      out.push_back(p);
      continue;
    }
    const int count = FlattenBezier(cubic, &nodes[i - 1], kFinestLevel);
    for (int k = 1; k < count; ++k) {
      if (!out.empty() && out.back().x == cubic[k].x && out.back().y == cubic[k].y) continue;
      if (!out.empty()) length += SegmentLength(out.back(), cubic[k]);
      out.push_back(cubic[k]);
    }
    i += 2;
  }
  return length;
}

// One piece reached by the walk: its centre on the line and the direction of the line there.
struct WalkStop {
  POINT centre;
  int angle;
};

// Walks the polyline from segment first (whose start point may be replaced) and hands every piece
// whose centre distance the walk passes to place(index, stop), in order.
template <class Place>
void WalkPolyline(const std::vector<POINT>& pts, size_t first, POINT firstStart,
                  const std::vector<double>& centres, Place place) {
  size_t next = 0;
  double running = 0.0;
  for (size_t k = first; k + 1 < pts.size() && next < centres.size(); ++k) {
    const POINT start = k == first ? firstStart : pts[k];
    const POINT end = pts[k + 1];
    const double len = SegmentLength(start, end);
    running += len;
    while (next < centres.size() && running > centres[next]) {
      const double r = running - centres[next];
      POINT c = end;
      if (r > -1 && r < 1)
        c = end;
      else if (len == 0)
        c = start;
      else
        c = POINT{TruncToInt(end.x - (double(end.x) - start.x) * r / len),
                  TruncToInt(end.y - (double(end.y) - start.y) * r / len)};
      // A centre on the segment's very start has no direction of its own from there: the
      // segment's gives it.
      const POINT to = c.x == start.x && c.y == start.y ? end : c;
      place(next, WalkStop{c, VectorAngleDeg(start.x, start.y, to.x, to.y)});
      ++next;
    }
  }
}

// The point a piece of the given half height is placed at: its centre, or off the line by the gap
// and its half height, turned with the line.
POINT ReferencePoint(const WalkStop& stop, int position, LONG halfHeight, LONG gap) {
  if (position != kPathAbove && position != kPathBelow) return stop.centre;
  const int64_t off = int64_t{halfHeight} + gap;
  const LONG y = ClampToInt(position == kPathAbove ? stop.centre.y - off : stop.centre.y + off);
  POINT out;
  RotatePoint(stop.centre.x, y, stop.centre.x, stop.centre.y, stop.angle * 3.1415926535 / 180, &out);
  return out;
}

RECT Grown(const RECT& r, LONG dx, LONG dy) {
  return RECT{ClampToInt(int64_t{r.left} - dx), ClampToInt(int64_t{r.top} - dy),
              ClampToInt(int64_t{r.right} + dx), ClampToInt(int64_t{r.bottom} + dy)};
}

}  // namespace

void PreparePathPolyline(const CObjPoly& path, int startSide, BOOL reverse, PathPolyline* pOut) {
  std::vector<PolyNode> nodes = path.m_nodes;
  pOut->points.clear();
  pOut->length = 0.0;
  pOut->closed = !nodes.empty() && (nodes.back().flags & NODE_CLOSED) != 0;
  if (nodes.empty()) return;
  if (pOut->closed) {
    const int s = ChooseStartNode(nodes, startSide);
    if (s != 0) nodes = RestartAt(nodes, s);
    if (nodes.size() == 5 &&
        std::all_of(nodes.begin() + 1, nodes.end(), [](const PolyNode& n) { return TypeOf(n) == NODE_LINE; }))
      StartMidSide(nodes);
  }
  if (reverse) nodes = Reversed(nodes);
  pOut->length = FlattenToPolyline(nodes, pOut->points);
}

int FitTextToPath(CObjText* pText, CObjPoly* pPath, int startSide, BOOL fitLength, BOOL reverse, int position,
                  double gap) {
  if (!pText || !pPath || pText->m_charCount < 2) return 1;
  CObjText& text = *pText;
  PathPolyline line;
  PreparePathPolyline(*pPath, startSide, reverse, &line);
  const LONG g = TruncToInt(gap);

  // The text moves to the path's bounds grown by its first character and the gap. The path the
  // text follows is the one being walked and stays where it is.
  const TextChar& c0 = text.CharAt(0);
  std::unique_ptr<CObjPoly> own;
  if (text.m_pPath.get() == pPath) own = std::move(text.m_pPath);
  text.SetRect(
      Grown(pPath->m_position, ClampToInt(int64_t{c0.width} + g), ClampToInt(int64_t{c0.height} + g)));
  if (own) text.m_pPath = std::move(own);

  // The line layout, and the advances and gaps along it; the line extremes are kept for the pass
  // so that no character's position costs a scan of its line.
  CLineMetricsScope metrics(text);
  const int n = text.m_charCount;
  std::vector<LONG> advance(static_cast<size_t>(n)), charGap(static_cast<size_t>(n));
  double totalAdvance = 0.0, totalGap = 0.0;
  for (int i = 0; i < n; ++i) {
    TextChar& c = text.CharAt(i);
    POINT p{c.x, c.y};
    GetCharPosition(text, i, &p);
    c.x = p.x;
    c.y = p.y;
    c.angle = 0;
    LONG a = 0, gp = 0;
    GetCharAdvance(text, i, &a, &gp);
    advance[i] = a;
    charGap[i] = gp;
    totalAdvance += a;
    totalGap += gp;
  }
  totalGap -= charGap[n - 1];

  // The distance of every centre from the start of the walk.
  std::vector<double> centre(static_cast<size_t>(n));
  const int closed = line.closed ? 1 : 0;
  const double excess = line.length - totalAdvance;
  if (fitLength && TruncToInt(excess) < 0) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
      centre[i] = sum + advance[i] / 2.0;
      sum += advance[i];
    }
  } else if (fitLength) {
    const double step = excess / (n - 1 + closed);
    centre[0] = advance[0] / 2.0 + (closed ? step / 2 : 0.0);
    for (int i = 1; i < n; ++i) centre[i] = centre[i - 1] + advance[i - 1] / 2.0 + advance[i] / 2.0 + step;
  } else {
    centre[0] = advance[0] / 2.0;
    for (int i = 1; i < n; ++i)
      centre[i] = centre[i - 1] + advance[i - 1] / 2.0 + charGap[i - 1] + advance[i] / 2.0;
  }

  // A closed path centres a text shorter than itself: the walk starts half the spare length on.
  size_t first = 0;
  POINT firstStart = line.points.empty() ? POINT{0, 0} : line.points[0];
  if (!fitLength && line.closed && line.length > totalAdvance + totalGap) {
    const double half = (line.length - (totalAdvance + totalGap)) / 2;
    double running = 0.0;
    for (size_t k = 0; k + 1 < line.points.size(); ++k) {
      const double len = SegmentLength(line.points[k], line.points[k + 1]);
      if (running + len > half) {
        first = k;
        PointAlongSegment(line.points[k], line.points[k + 1], half - running, &firstStart);
        break;
      }
      running += len;
    }
  }

  // Positions are measured from the text's anchor, which every character's position is relative to.
  const POINT origin = text.m_anchor;
  WalkPolyline(line.points, first, firstStart, centre, [&](size_t i, const WalkStop& stop) {
    TextChar& c = text.CharAt(static_cast<int>(i));
    c.angle = static_cast<SHORT>(stop.angle);
    const POINT ref = ReferencePoint(stop, position, c.height / 2, g);
    c.x = ClampToInt(int64_t{ref.x} - advance[i] / 2 - origin.x);
    c.y = ClampToInt(int64_t{ref.y} - c.height / 2 - origin.y);
  });
  return 1;
}

int FitObjectsToPath(const CDrawObjList& objects, CObjPoly* pPath, int startSide, BOOL reverse, int position,
                     double gap, BOOL rotate, double spacing) {
  if (objects.empty() || !pPath) return 1;
  if (objects.size() == 1 && objects.front()->IsKindOf(RUNTIME_CLASS(CObjText))) return 0;
  PathPolyline line;
  PreparePathPolyline(*pPath, startSide, reverse, &line);
  const LONG g = TruncToInt(gap);
  const CRect box = objects.front()->m_position;
  const LONG w = box.Width(), h = box.Height();
  const int count = static_cast<int>(objects.size());
  const int closed = line.closed ? 1 : 0;
  double step = spacing;
  if (spacing < 0) step = count >= 2 ? (line.length - double(w) * count) / (count - 1 + closed) : 0.0;

  std::vector<double> centre(objects.size());
  centre[0] = w / 2.0 + (closed ? step / 2 : 0.0);
  for (size_t i = 1; i < centre.size(); ++i) centre[i] = centre[i - 1] + w + step;

  std::vector<CDrawObj*> list(objects.begin(), objects.end());
  WalkPolyline(
      line.points, 0, line.points.empty() ? POINT{0, 0} : line.points[0], centre,
      [&](size_t i, const WalkStop& stop) {
        const POINT ref = ReferencePoint(stop, position, h / 2, g);
        const LONG left = ClampToInt(int64_t{ref.x} - w / 2), top = ClampToInt(int64_t{ref.y} - h / 2);
        list[i]->SetRect(RECT{left, top, ClampToInt(int64_t{left} + w), ClampToInt(int64_t{top} + h)});
        if (rotate) list[i]->Rotate(stop.angle);
      });
  return 1;
}

double GetPathLength(const CObjPoly* pPath) {
  if (!pPath || pPath->SubpathCount() > 1) return 0.0;
  std::vector<POINT> points;
  return FlattenToPolyline(pPath->m_nodes, points);
}

int CountCopiesAlongPath(double length, LONG width, double interval) {
  const double unit = width + interval;
  if (!(unit > 0)) return 0;
  return std::max(TruncToInt((length + interval) / unit), 0);
}

int VectorAngleDeg(int x0, int y0, int x1, int y1) {
  if (x0 == x1 && y0 == y1) return 0;
  return TruncToInt(std::atan2(double(y1) - y0, double(x1) - x0) * 180 / 3.1415926535);
}
