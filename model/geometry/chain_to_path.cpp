#include "model/geometry/chain_to_path.h"

#include <cmath>
#include <cstdint>

#include "model/geometry/curve_fit.h"
#include "model/geometry/numeric.h"
#include "model/geometry/primitives.h"

namespace {

constexpr TraceParams kQualities[4] = {
    {3, 1.3, 2.0},
    {5, 1.7, 3.0},
    {3, 1.3, 2.0},
    {3, 1.0, 1.6},
};

TraceParams g_traceParams = kQualities[0];

constexpr double kTwoPi = 6.283185307;

bool SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }
bool SamePoint(const PolyNode& a, const PolyNode& b) { return a.x == b.x && a.y == b.y; }
POINT Pt(const PolyNode& n) { return {n.x, n.y}; }

bool IsStraight(const std::vector<POINT>& s, int from, int count) {
  return ChordDeviation(&s[static_cast<size_t>(from)], count, g_traceParams.straightness) != FALSE;
}

int RunKind(int length) { return length >= 3 ? 2 : 1; }

// The runs of the samples 0 .. e: straight runs of at least five samples, extended one sample at a
// time while they stay straight, and the stretches between them.
std::vector<TraceRun> FindRuns(const std::vector<POINT>& s) {
  const int e = static_cast<int>(s.size()) - 1;
  std::vector<TraceRun> runs{{0, 0}};
  int i = 0, L = 0;
  while (i < e) {
    if (e - i + 1 < 5) {
      runs.push_back({RunKind(e - L), e});
      return runs;
    }
    if (!IsStraight(s, i, 5)) {
      ++i;
      continue;
    }
    int j = 5;
    while (i + j <= e && IsStraight(s, i, j + 1)) ++j;
    if (L < i) runs.push_back({RunKind(i - L), i});
    runs.push_back({1, i + j - 1});
    i = L = i + j - 1;
  }
  if (L < i) runs.push_back({RunKind(i - L), i});
  return runs;
}

PolyNode Node(DWORD flags, POINT p) { return {flags, p.x, p.y}; }

// Fits samples p .. q with cubics. A run that closes on itself (a small round outline that is one
// curved run all round) is fitted as two halves: one cubic from a point back to that point would
// have a chord of length 0, and the fitter puts the handles of such a segment onto the chord.
void FitCurvedRun(std::vector<PolyNode>& out, const std::vector<POINT>& s, int p, int q, double tol) {
  if (SamePoint(s[static_cast<size_t>(p)], s[static_cast<size_t>(q)]) && q - p >= 4) {
    const int mid = (p + q) / 2;
    FitPolylineToBeziers(&s[static_cast<size_t>(p)], mid - p + 1, out, tol);
    FitPolylineToBeziers(&s[static_cast<size_t>(mid)], q - mid + 1, out, tol);
    return;
  }
  FitPolylineToBeziers(&s[static_cast<size_t>(p)], q - p + 1, out, tol);
}

}  // namespace

void SetTraceQuality(int quality) {
  if (quality >= 0 && quality <= 3) g_traceParams = kQualities[quality];
}

const TraceParams& GetTraceParams() { return g_traceParams; }

BOOL IsNearlyVertical(int x0, int y0, int x1, int y1) {
  const double dx = std::fabs(double(int64_t{x0} - x1)), dy = std::fabs(double(int64_t{y0} - y1));
  return dx != 0 && dy != 0 && dx / dy <= 0.05;
}

BOOL IsNearlyHorizontal(int x0, int y0, int x1, int y1) {
  const double dx = std::fabs(double(int64_t{x0} - x1)), dy = std::fabs(double(int64_t{y0} - y1));
  return dx != 0 && dy != 0 && dy / dx <= 0.05;
}

double TraceTurnAngle(POINT a, POINT v, POINT b) {
  double angle = VertexAngle(a, v, b, Orientation(a, v, b));
  while (angle < 0) angle += kTwoPi;
  return angle;
}

int MergeStraightRuns(std::vector<TraceRun>& runs, const std::vector<POINT>& s) {
  if (runs.size() < 3) return static_cast<int>(runs.size());
  std::vector<TraceRun> out{runs[0], runs[1]};
  for (size_t i = 2; i < runs.size(); ++i) {
    TraceRun& last = out.back();
    const TraceRun& before = out[out.size() - 2];
    if (last.kind == 1 && runs[i].kind == 1) {
      const double a = TraceTurnAngle(s[static_cast<size_t>(runs[i].end)], s[static_cast<size_t>(last.end)],
                                      s[static_cast<size_t>(before.end)]);
      if (a >= 3.0415926535 && a <= 3.2415926535) {
        last.end = runs[i].end;
        continue;
      }
    }
    out.push_back(runs[i]);
  }
  runs = std::move(out);
  return static_cast<int>(runs.size());
}

void SnapNearAxisLines(PolyNode* nodes, int n) {
  for (int i = 1; i < n; ++i) {
    if (NodeType(nodes[i]) != NODE_LINE) continue;
    PolyNode& p = nodes[i - 1];
    PolyNode& q = nodes[i];
    if (IsNearlyHorizontal(p.x, p.y, q.x, q.y)) {
      const LONG y = static_cast<LONG>((int64_t{p.y} + q.y) / 2);
      p.y = q.y = y;
      if (i == 1) nodes[n - 1].y = y;
      if (i == n - 1) nodes[0].y = y;
    } else if (IsNearlyVertical(p.x, p.y, q.x, q.y)) {
      const LONG x = static_cast<LONG>((int64_t{p.x} + q.x) / 2);
      p.x = q.x = x;
      if (i == 1) nodes[n - 1].x = x;
      if (i == n - 1) nodes[0].x = x;
    }
  }
}

int LinesToBeziers(std::vector<PolyNode>& nodes) {
  if (nodes.empty()) return 0;
  std::vector<PolyNode> out;
  out.reserve(nodes.size() * 3);
  out.push_back(nodes[0]);
  for (size_t i = 1; i < nodes.size(); ++i) {
    if (NodeType(nodes[i]) != NODE_LINE) {
      out.push_back(nodes[i]);
      continue;
    }
    const int64_t x0 = nodes[i - 1].x, y0 = nodes[i - 1].y, x1 = nodes[i].x, y1 = nodes[i].y;
    out.push_back({NODE_BEZIER1, static_cast<LONG>((2 * x0 + x1) / 3), static_cast<LONG>((2 * y0 + y1) / 3)});
    out.push_back({NODE_BEZIER2, static_cast<LONG>((x0 + 2 * x1) / 3), static_cast<LONG>((y0 + 2 * y1) / 3)});
    out.push_back({NODE_BEZIER_END, nodes[i].x, nodes[i].y});
  }
  if (SamePoint(out.back(), out.front())) out.back().flags |= NODE_LAST | NODE_CLOSED;
  nodes = std::move(out);
  return static_cast<int>(nodes.size());
}

int ContourToPath(std::vector<PolyNode>& out, const POINT* chain, int n, BOOL smooth) {
  out.clear();
  if (!chain || n < 2) return 0;
  const int k = g_traceParams.step;
  const double fitTol = g_traceParams.fitTolerance;

  // Sampling: every k-th point, the last point, and the first again to close the ring.
  std::vector<POINT> s;
  s.reserve(static_cast<size_t>(n / k) + 4);
  for (int i = 0; i < n; i += k) s.push_back(chain[i]);
  if ((n - 1) % k != 0) s.push_back(chain[n - 1]);
  if (!SamePoint(s.back(), s.front())) s.push_back(s.front());

  std::vector<TraceRun> runs = FindRuns(s);
  MergeStraightRuns(runs, s);
  const int count = static_cast<int>(runs.size());
  auto endOf = [&](int t) { return s[static_cast<size_t>(runs[static_cast<size_t>(t)].end)]; };

  out.push_back(Node(NODE_FIRST | NODE_LINE, s[0]));
  int p = 0;
  for (int t = 1; t < count; ++t) {
    const TraceRun& run = runs[static_cast<size_t>(t)];
    const int q = run.end;
    // A kink of fewer than two samples between two lines gets no node: the corner is pulled a
    // little along its incoming direction and a tenth of the way toward the kink's end.
    if (NodeType(out.back()) == NODE_LINE && q - p < 2 && runs[static_cast<size_t>(t) - 1].kind == 1 &&
        t > 1 && out.size() >= 2) {
      PolyNode& N = out.back();
      const PolyNode& before = out[out.size() - 2];
      const double dx = double(N.x) - before.x, dy = double(N.y) - before.y;
      const double len = std::sqrt(dx * dx + dy * dy);
      if (len > 0) {
        const int64_t ex = TruncToInt(N.x + 2.5 * dx / len), ey = TruncToInt(N.y + 2.5 * dy / len);
        const POINT sq = s[static_cast<size_t>(q)];
        N.x = ClampToInt((9 * ex + sq.x) / 10);
        N.y = ClampToInt((9 * ey + sq.y) / 10);
        if (t == count - 1) out[0].x = N.x, out[0].y = N.y;
      }
      p = q;
      continue;
    }
    if (run.kind == 2) {
      if (q - p < 3)
        out.push_back(Node(NODE_LINE, s[static_cast<size_t>(q)]));
      else
        FitCurvedRun(out, s, p, q, fitTol);
      p = q;
      continue;
    }
    // A line: look ahead over the lines that follow while they bend gently and the same way.
    int w = t;
    double a = 0;
    int turn = 0;
    for (int u = t + 1; u < count && runs[static_cast<size_t>(u)].kind == 1; ++u) {
      const POINT A = endOf(u), V = endOf(u - 1), B = endOf(u - 2);
      const double angle = TraceTurnAngle(A, V, B);
      const int o = Orientation(A, V, B);
      if (angle < 2.4415926535 || angle > 3.8415926535 || (turn != 0 && o != turn)) break;
      if (turn == 0) turn = o;
      w = u;
      a = angle;
    }
    const int endW = runs[static_cast<size_t>(w)].end;
    if (w == t + 1 && a > 2.9415926535 && a < 3.3415926535) {
      out.push_back(Node(NODE_LINE, s[static_cast<size_t>(endW)]));
      p = endW;
      t = w;
    } else if (w <= t + 1) {
      out.push_back(Node(NODE_LINE, s[static_cast<size_t>(q)]));
      p = q;
    } else {
      // A gently bending chain of three or more lines becomes a curve through every third sample.
      std::vector<POINT> pts;
      const int c = (endW - p + 2) / 3;
      pts.reserve(static_cast<size_t>(c) + 1);
      for (int i = 0; i < c; ++i) pts.push_back(s[static_cast<size_t>(p + 3 * i)]);
      pts.push_back(s[static_cast<size_t>(endW)]);
      FitPolylineToBeziers(pts.data(), static_cast<int>(pts.size()), out, fitTol);
      p = endW;
      t = w;
    }
  }

  if (out.size() >= 2 && SamePoint(out.back(), out.front()))
    out.back().flags |= NODE_LAST | NODE_CLOSED;
  else
    out.push_back(Node(NODE_LAST | NODE_CLOSED | NODE_LINE, Pt(out.front())));
  SnapNearAxisLines(out.data(), static_cast<int>(out.size()));
  if (smooth) LinesToBeziers(out);
  return static_cast<int>(out.size());
}
