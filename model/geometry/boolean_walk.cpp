#include "model/geometry/boolean_walk.h"

#include <algorithm>
#include <span>

#include "model/geometry/bezier.h"
#include "model/geometry/curve_fit.h"
#include "model/geometry/kept_work.h"
#include "model/geometry/numeric.h"
#include "model/geometry/primitives.h"
#include "model/geometry/segment_sweep.h"

namespace {

using Int128 = __int128;

// (b - a) x (c - a), exact for any coordinates.
Int128 Cross(POINT a, POINT b, POINT c) {
  return Int128{int64_t{b.x} - a.x} * (int64_t{c.y} - a.y) -
         Int128{int64_t{b.y} - a.y} * (int64_t{c.x} - a.x);
}

bool Before(POINT a, POINT b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

bool IsCubicAt(const PolyNode* nodes, int n, int i) {
  return i + 3 < n && NodeType(nodes[i + 1]) == NODE_BEZIER1 && NodeType(nodes[i + 2]) == NODE_BEZIER2 &&
         NodeType(nodes[i + 3]) == NODE_BEZIER_END;
}

PolyNode At(DWORD type, POINT p) { return {type, p.x, p.y}; }

}  // namespace

FlatSubpath FlattenForWalk(const PolyNode* nodes, int n, int level) {
  FlatSubpath f;
  FlattenForWalk(f, nodes, n, level);
  return f;
}

void FlattenForWalk(FlatSubpath& f, const PolyNode* nodes, int n, int level) {
  level = std::clamp(level, 0, 7);
  f.nodes = {};
  f.points.clear();
  f.segments.clear();
  f.bounds = RECT{};
  f.closed = false;
  if (n <= 0) return;
  f.nodes = {nodes, static_cast<size_t>(n)};
  f.points.reserve(static_cast<size_t>(n) * 2);
  f.segments.reserve(static_cast<size_t>(n) - 1);
  f.points.push_back({nodes[0].x, nodes[0].y});
  int i = 0;
  while (i + 1 < n) {
    NodeSegment seg{i, IsCubicAt(nodes, n, i), static_cast<int>(f.points.size()) - 1, 0};
    if (seg.curve) {
      POINT flat[128];  // the finest level gives 108 points
      const PolyNode* cubic = &f.nodes[static_cast<size_t>(i)];
      const int k = level == 0 ? FlattenBezierAuto(flat, cubic) : FlattenBezier(flat, cubic, level);
      // The flattening ends exactly on the cubic's end node.
      for (int j = 1; j < k; ++j) f.points.push_back(flat[j]);
      f.points.back() = {nodes[i + 3].x, nodes[i + 3].y};
      i += 3;
    } else {
      f.points.push_back({nodes[i + 1].x, nodes[i + 1].y});
      i += 1;
    }
    seg.last = static_cast<int>(f.points.size()) - 1;
    f.segments.push_back(seg);
  }
  ResetBounds(&f.bounds);
  for (const POINT& p : f.points) {
    f.bounds.left = std::min(f.bounds.left, p.x), f.bounds.right = std::max(f.bounds.right, p.x);
    f.bounds.top = std::min(f.bounds.top, p.y), f.bounds.bottom = std::max(f.bounds.bottom, p.y);
  }
  f.closed = n > 1 && nodes[0].x == nodes[n - 1].x && nodes[0].y == nodes[n - 1].y;
}

namespace {

// (b - a) x (c - a) in 64 bits: exact while every coordinate lies within 2^30 of zero.
int64_t Cross64(POINT a, POINT b, POINT c) {
  return (int64_t{b.x} - a.x) * (int64_t{c.y} - a.y) - (int64_t{b.y} - a.y) * (int64_t{c.x} - a.x);
}

bool Small(POINT p) {
  constexpr LONG kLimit = 1 << 30;
  return p.x > -kLimit && p.x < kLimit && p.y > -kLimit && p.y < kLimit;
}

// u (optional): the parameter along (q0, q1), as the call with the segments swapped gives t.
// Without t only the question is answered.
template <typename T, typename CrossFn>
bool CrossWith(POINT p0, POINT p1, POINT q0, POINT q1, double* t, double* u, POINT* pt, CrossFn cross) {
  const T d0 = cross(p0, p1, q0), d1 = cross(p0, p1, q1);
  if ((d0 < 0) == (d1 < 0)) return false;
  const T e0 = cross(q0, q1, p0), e1 = cross(q0, q1, p1);
  if ((e0 < 0) == (e1 < 0)) return false;
  if (!t) return true;  // the question only
  *t = static_cast<double>(e0) / (static_cast<double>(e0) - static_cast<double>(e1));
  if (u) *u = static_cast<double>(d0) / (static_cast<double>(d0) - static_cast<double>(d1));

  // The point from the segment that comes first in a fixed order, run from its smaller end.
  POINT a0 = p0, a1 = p1, b0 = q0, b1 = q1;
  if (Before(a1, a0)) std::swap(a0, a1);
  if (Before(b1, b0)) std::swap(b0, b1);
  if (Before(b0, a0) || (b0.x == a0.x && b0.y == a0.y && Before(b1, a1)))
    std::swap(a0, b0), std::swap(a1, b1);
  const T f0 = cross(b0, b1, a0), f1 = cross(b0, b1, a1);
  double s = static_cast<double>(f0) / (static_cast<double>(f0) - static_cast<double>(f1));
  s = std::clamp(s, 0.0, 1.0);
  *pt = {TruncToInt(a0.x + s * (static_cast<double>(a1.x) - a0.x)),
         TruncToInt(a0.y + s * (static_cast<double>(a1.y) - a0.y))};
  return true;
}

// Whether every point within r is Small.
bool SmallBounds(const RECT& r) { return Small({r.left, r.top}) && Small({r.right, r.bottom}); }

inline bool Cross2(POINT p0, POINT p1, POINT q0, POINT q1, double* t, double* u, POINT* pt) {
  if (Small(p0) && Small(p1) && Small(q0) && Small(q1))
    return CrossWith<int64_t>(p0, p1, q0, q1, t, u, pt, Cross64);
  return CrossWith<Int128>(p0, p1, q0, q1, t, u, pt, Cross);
}

}  // namespace

bool SubSegmentsCross(POINT p0, POINT p1, POINT q0, POINT q1, double* t, POINT* pt) {
  return Cross2(p0, p1, q0, q1, t, nullptr, pt);
}

bool SubSegmentsCross(POINT p0, POINT p1, POINT q0, POINT q1) {
  return Cross2(p0, p1, q0, q1, nullptr, nullptr, nullptr);
}

namespace {

// Below this many pairs of sub-segments every pair is tested, in order; above it the sweep finds
// the pairs whose boxes meet.
constexpr int64_t kSweepFromPairs = 1024;

// Whether a of s and j of s itself are the same sub-segment or neighbours, which are not tested.
bool Neighbours(int a, int j, int sn, bool closed) {
  return j == a || j == a - 1 || j == a + 1 ||
         (closed && ((a == 0 && j == sn - 1) || (j == 0 && a == sn - 1)));
}

template <bool kSelf>
bool CollectAll(const FlatSubpath& s, const FlatSubpath& o, int other, std::vector<SegmentCrossing>& list,
                size_t* total, size_t limit, std::vector<SegmentCrossing>* mirror, int sIndex) {
  const POINT* q = o.points.data();
  const int qn = static_cast<int>(o.points.size()) - 1;  // sub-segments of o
  const int sn = static_cast<int>(s.points.size()) - 1;
  for (int a = 0; a < sn; ++a) {
    const POINT p0 = s.points[static_cast<size_t>(a)], p1 = s.points[static_cast<size_t>(a) + 1];
    const LONG l = std::min(p0.x, p1.x), r = std::max(p0.x, p1.x);
    const LONG t = std::min(p0.y, p1.y), b = std::max(p0.y, p1.y);
    if (r < o.bounds.left || l > o.bounds.right || b < o.bounds.top || t > o.bounds.bottom) continue;
    for (int j = 0; j < qn; ++j) {
      const POINT q0 = q[j], q1 = q[j + 1];
      // Boxes apart: one test, no branch for each side.
      const int apart = int{std::max(q0.x, q1.x) < l} | int{std::min(q0.x, q1.x) > r} |
                        int{std::max(q0.y, q1.y) < t} | int{std::min(q0.y, q1.y) > b};
      if (apart) continue;
      if constexpr (kSelf) {
        if (Neighbours(a, j, sn, s.closed)) continue;
      }
      double tt, uu;
      POINT pt;
      if (!Cross2(p0, p1, q0, q1, &tt, mirror ? &uu : nullptr, &pt)) continue;
      if (++*total > limit) return false;
      list.push_back({a, other, tt, pt});
      if (mirror) mirror->push_back({j, sIndex, uu, pt});
    }
  }
  return true;
}

// A crossing of sub-segment a of s with sub-segment j of o: the parameters along each and the
// point.
struct PairCrossing {
  int a, j;
  double t, u;
  POINT pt;
};

// The sweep and the arrays of CollectSwept, kept between calls.
struct SweepWork {
  SegmentSweep sweep;
  std::vector<PairCrossing> found, byJ;
  std::vector<size_t> at;
  size_t KeptBytes() const {
    return sweep.KeptBytes() + CapacityBytes(found) + CapacityBytes(byJ) + CapacityBytes(at);
  }
};

// Puts the crossings in the order that testing every pair in turn gives them: by a, then by j
// (no two share both).
void OrderAsPairs(std::vector<PairCrossing>& found, int aCount, int jCount, SweepWork& work) {
  auto before = [](const PairCrossing& x, const PairCrossing& y) {
    return x.a < y.a || (x.a == y.a && x.j < y.j);
  };
  if (found.size() < 64) {
    for (size_t i = 1; i < found.size(); ++i) {
      const PairCrossing c = found[i];
      size_t k = i;
      for (; k > 0 && before(c, found[k - 1]); --k) found[k] = found[k - 1];
      found[k] = c;
    }
    return;
  }
  // Two stable counting passes, by j and then by a.
  std::vector<PairCrossing>& byJ = work.byJ;
  byJ.resize(found.size());
  std::vector<size_t>& at = work.at;
  at.resize(static_cast<size_t>(std::max(aCount, jCount)) + 1);
  auto pass = [&](const std::vector<PairCrossing>& from, std::vector<PairCrossing>& to, int keys, auto key) {
    std::fill(at.begin(), at.begin() + keys + 1, 0);
    for (const PairCrossing& c : from) ++at[static_cast<size_t>(key(c)) + 1];
    for (int k = 0; k < keys; ++k) at[static_cast<size_t>(k) + 1] += at[static_cast<size_t>(k)];
    for (const PairCrossing& c : from) to[at[static_cast<size_t>(key(c))]++] = c;
  };
  pass(found, byJ, jCount, [](const PairCrossing& c) { return c.j; });
  pass(byJ, found, aCount, [](const PairCrossing& c) { return c.a; });
}

// The same crossings in the same order as CollectAll, from the pairs the sweep finds. Sets
// swept false, listing nothing, where the sweep would not pay (see SegmentSweep::Prepare).
template <bool kSelf>
bool CollectSwept(const FlatSubpath& s, const FlatSubpath& o, int other, std::vector<SegmentCrossing>& list,
                  size_t* total, size_t limit, std::vector<SegmentCrossing>* mirror, int sIndex,
                  bool* swept) {
  const int sn = static_cast<int>(s.points.size()) - 1;
  const int qn = static_cast<int>(o.points.size()) - 1;
  KeptWork<SweepWork> work;
  SegmentSweep& sweep = work->sweep;
  if constexpr (kSelf)
    *swept = sweep.PrepareSelf(s.points);
  else
    *swept = sweep.Prepare(s.points, s.bounds, o.points, o.bounds);
  if (!*swept) return true;
  const POINT* p = s.points.data();
  const POINT* q = o.points.data();
  std::vector<PairCrossing>& found = work->found;
  found.clear();
  auto sweepWith = [&](auto cross) {
    return sweep.ForEachPair([&](int a, int j) {
      if constexpr (kSelf) {
        if (Neighbours(a, j, sn, s.closed)) return true;
      }
      double t, u = 0;
      POINT pt;
      if (!cross(p[a], p[a + 1], q[j], q[j + 1], &t, kSelf || mirror ? &u : nullptr, &pt)) return true;
      // The pair crosses both ways round alike (the same point, and each parameter as the other
      // order gives it), so a pair of s with itself gives both of its crossings at once.
      *total += kSelf ? 2 : 1;
      if (*total > limit) return false;
      found.push_back({a, j, t, u, pt});
      if (kSelf) found.push_back({j, a, u, t, pt});
      return true;
    });
  };
  // Where both point lists lie near enough to zero, every pair takes the 64-bit test that Cross2
  // would choose for it, without asking again for each pair.
  const bool complete =
      SmallBounds(s.bounds) && SmallBounds(o.bounds)
          ? sweepWith([](POINT p0, POINT p1, POINT q0, POINT q1, double* t, double* u, POINT* pt) {
              return CrossWith<int64_t>(p0, p1, q0, q1, t, u, pt, Cross64);
            })
          : sweepWith(Cross2);
  if (!complete) return false;
  OrderAsPairs(found, sn, qn, *work);
  for (const PairCrossing& c : found) list.push_back({c.a, other, c.t, c.pt});
  if (mirror)
    for (const PairCrossing& c : found) mirror->push_back({c.j, sIndex, c.u, c.pt});
  return true;
}

template <bool kSelf>
bool Collect(const FlatSubpath& s, const FlatSubpath& o, int other, std::vector<SegmentCrossing>& list,
             size_t* total, size_t limit, std::vector<SegmentCrossing>* mirror, int sIndex) {
  const int64_t pairs = static_cast<int64_t>(s.points.size() - 1) * static_cast<int64_t>(o.points.size() - 1);
  if (pairs >= kSweepFromPairs) {
    bool swept = false;
    const bool ok = CollectSwept<kSelf>(s, o, other, list, total, limit, mirror, sIndex, &swept);
    if (swept) return ok;
  }
  return CollectAll<kSelf>(s, o, other, list, total, limit, mirror, sIndex);
}

}  // namespace

bool CollectCrossings(const FlatSubpath& s, const FlatSubpath& o, int other, bool self,
                      std::vector<SegmentCrossing>& list, size_t* total, size_t limit,
                      std::vector<SegmentCrossing>* mirror, int sIndex) {
  if (s.points.size() < 2 || o.points.size() < 2 || RectsDisjoint(s.bounds, o.bounds)) return true;
  if (self) return Collect<true>(s, o, other, list, total, limit, nullptr, sIndex);
  return Collect<false>(s, o, other, list, total, limit, mirror, sIndex);
}

namespace {

bool CrossingBefore(const SegmentCrossing& a, const SegmentCrossing& b) {
  return a.sub < b.sub || (a.sub == b.sub && a.t < b.t);
}

}  // namespace

namespace {

// The merge buffer of SortCrossings, kept between calls.
struct SortWork {
  std::vector<SegmentCrossing> other;
  std::vector<size_t> runs, merged;
  size_t KeptBytes() const { return CapacityBytes(other) + CapacityBytes(runs) + CapacityBytes(merged); }
};

}  // namespace

void SortCrossings(std::vector<SegmentCrossing>& list) {
  // A stable merge sort of the runs already in order: lists mostly come in order, or in a few
  // long runs (the crossings of one straight edge with an outline that winds round, in order
  // along it one way or the other).
  const size_t n = list.size();
  SegmentCrossing* a = list.data();
  KeptWork<SortWork> work;
  std::vector<size_t>& runs = work->runs;
  runs.clear();
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    if (j < n && CrossingBefore(a[j], a[i])) {
      // Strictly falling: reversed, it keeps the order of equal crossings (there are none).
      while (j + 1 < n && CrossingBefore(a[j + 1], a[j])) ++j;
      std::reverse(a + i, a + ++j);
    } else {
      while (j < n && !CrossingBefore(a[j], a[j - 1])) ++j;
    }
    // Short runs grow to a minimum length by insertion.
    constexpr size_t kMinRun = 24;
    const size_t end = std::min(n, std::max(j, i + kMinRun));
    for (; j < end; ++j) {
      const SegmentCrossing c = a[j];
      size_t k = j;
      for (; k > i && CrossingBefore(c, a[k - 1]); --k) a[k] = a[k - 1];
      a[k] = c;
    }
    // A run that goes on where the one before it ended joins it.
    if (i == 0 || CrossingBefore(a[i], a[i - 1])) runs.push_back(i);
    i = end;
  }
  if (runs.size() <= 1) return;
  runs.push_back(n);
  std::vector<SegmentCrossing>& other = work->other;
  other.resize(n);
  SegmentCrossing* from = a;
  SegmentCrossing* to = other.data();
  while (runs.size() > 2) {
    std::vector<size_t>& merged = work->merged;
    merged.clear();
    size_t r = 0;
    for (; r + 2 < runs.size(); r += 2) {
      std::merge(from + runs[r], from + runs[r + 1], from + runs[r + 1], from + runs[r + 2], to + runs[r],
                 CrossingBefore);
      merged.push_back(runs[r]);
    }
    if (r + 1 < runs.size()) {
      std::copy(from + runs[r], from + runs[r + 1], to + runs[r]);
      merged.push_back(runs[r]);
    }
    merged.push_back(n);
    runs.swap(merged);
    std::swap(from, to);
  }
  if (from != a) std::copy(from, from + n, a);
}

bool WalkCrossings(const FlatSubpath& s, const std::vector<SegmentCrossing>& all, bool startInside,
                   int fitDivisor, FragmentJoiner& results) {
  if (s.nodes.empty()) return false;
  bool inside = startInside;
  bool kept = false;
  // Line segments keep no more than their nodes and the crossing points.
  results.Reserve(s.nodes.size() + all.size(), all.size() / 2 + 1);
  std::vector<PolyNode> piece;
  // The kept pieces are queued and joined together at the end.
  auto handOver = [&] {
    if (piece.size() >= 2) kept = true;
    results.Queue(piece.data(), static_cast<int>(piece.size()));
    piece.clear();
  };
  if (!inside) piece.push_back({NODE_FIRST | NODE_LINE, s.nodes[0].x, s.nodes[0].y});
  const POINT* pts = s.points.data();
  size_t from = 0;
  for (size_t k = 0; k < s.segments.size(); ++k) {
    const NodeSegment& seg = s.segments[k];
    size_t to = from;
    while (to < all.size() && all[to].sub < seg.last) ++to;
    const std::span<const SegmentCrossing> list(all.data() + from, to - from);
    from = to;
    const size_t endIndex = static_cast<size_t>(seg.node) + (seg.curve ? 3 : 1);
    const PolyNode& end = s.nodes[endIndex];
    if (list.empty()) {
      if (inside) continue;
      for (size_t i = static_cast<size_t>(seg.node) + 1; i <= endIndex; ++i)
        piece.push_back({NodeType(s.nodes[i]) == NODE_LINE || !seg.curve ? NODE_LINE : NodeType(s.nodes[i]),
                         s.nodes[i].x, s.nodes[i].y});
      continue;
    }
    if (!seg.curve) {
      for (const SegmentCrossing& c : list) {
        if (inside) {
          piece.push_back(At(NODE_FIRST | NODE_LINE, c.pt));
        } else {
          piece.push_back(At(NODE_LAST | NODE_LINE, c.pt));
          handOver();
        }
        inside = !inside;
      }
      if (!inside) piece.push_back({NODE_LINE, end.x, end.y});
      continue;
    }
    POINT runStart = pts[seg.first];
    int runFrom = seg.first + 1;
    for (const SegmentCrossing& c : list) {
      if (inside) {
        piece.push_back(At(NODE_FIRST | NODE_LINE, c.pt));
        runStart = c.pt;
        runFrom = c.sub + 1;
      } else {
        FitPointRun(runStart.x, runStart.y, pts, runFrom, c.sub, c.pt.x, c.pt.y, piece, fitDivisor, 2.0);
        handOver();
      }
      inside = !inside;
    }
    if (!inside)
      FitPointRun(runStart.x, runStart.y, pts, runFrom, seg.last - 1, end.x, end.y, piece, fitDivisor, 2.0);
  }
  if (!inside) handOver();
  results.Flush();
  return kept;
}
