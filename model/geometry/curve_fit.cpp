/*
 * Fits cubic Bezier segments to runs of points by least squares. A run gets parameters from its
 * chord lengths, then one cubic with given end tangents; if the largest squared distance is too
 * big, the parameters are refined or the run is split at the worst point. Finished segments go as
 * four points each into one process-wide buffer. The node-producing functions convert their input
 * to doubles, run the fit, read the buffer and then release it, so nothing may hold on to the
 * buffer past such a call.
 */
#include "model/geometry/curve_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "model/geometry/bezier.h"
#include "model/geometry/numeric.h"

namespace {

constexpr size_t kInitialFitPoints = 8192;

// A single buffer serves every fit, created on first use. A pointer from AcquireFitBuffer stays
// valid until ReleaseFitBuffer, but the address of an element in points is lost whenever the
// vector grows, so segments are read only after the fit has ended.
std::unique_ptr<FitBuffer> g_fitBuffer;

// B0 to B3 are the weights of a cubic's four control points at parameter u; they add up to 1.
double B0(double u) {
  const double t = 1.0 - u;
  return t * t * t;
}
double B1(double u) {
  const double t = 1.0 - u;
  return 3 * u * (t * t);
}
double B2(double u) {
  const double t = 1.0 - u;
  return 3 * u * u * t;
}
double B3(double u) { return u * u * u; }

// de Casteljau's construction for a fixed degree, so the fitter's inner loops unroll it.
template <int Degree>
DPoint BezierPointOf(const DPoint* v, double t) {
  DPoint tmp[Degree + 1];
  for (int i = 0; i <= Degree; ++i) tmp[i] = v[i];
  // The level is computed in place: tmp[j] needs only itself and tmp[j + 1], which still holds the
  // value of the level before.
  for (int level = 1; level <= Degree; ++level)
    for (int j = 0; j <= Degree - level; ++j)
      tmp[j] = {(1.0 - t) * tmp[j].x + t * tmp[j + 1].x, (1.0 - t) * tmp[j].y + t * tmp[j + 1].y};
  return tmp[0];
}

// Scales to a length as the fitter always has: by the ratio of the new length to the old.
DPoint ScaleWithLength(DPoint v, double len, double newLength) {
  // A vector of length 0 has no direction to scale and comes back unchanged, which also avoids
  // dividing by 0.
  if (len == 0.0) return v;
  const double f = newLength / len;
  return {v.x * f, v.y * f};
}
DPoint ScaleTo(DPoint v, double newLength) { return ScaleWithLength(v, V2Length(v), newLength); }

void StoreAt(size_t index, int n, const DPoint* pts) {
  FitBuffer* b = AcquireFitBuffer();
  const size_t need = index + static_cast<size_t>(n);
  // The size at least doubles. The initial 8192 points hold 2048 segments; the next one needs 8196
  // and brings the size to 16384.
  if (b->points.size() < need) b->points.resize(std::max(need, b->points.size() * 2));
  for (int i = 0; i < n; ++i) b->points[index + i] = {TruncToInt(pts[i].x), TruncToInt(pts[i].y)};
}

void AppendSegment(const BezierCurve& bez) { AppendFitPoints(4, bez.data(), TRUE); }

// The two-point segment: inner control points on the end tangents at a third of the chord.
BezierCurve ChordThirdSegment(DPoint p0, DPoint p3, DPoint t1, DPoint t2) {
  // Both tangents point into the segment, t1 away from p0 and t2 away from p3. A chord of 30 gives
  // handles of 10.
  const double d = V2DistanceBetween(p0, p3) * 0.3333333333333333;
  return {p0, V2Add(p0, ScaleTo(t1, d)), V2Add(p3, ScaleTo(t2, d)), p3};
}

// Fits first..last and appends its segments in order along the run. The splitting is walked
// with an explicit stack (left part before right part), so a long run that splits often needs
// no deep recursion. u is scratch room for the parameters of one fitting step.
int FitRun(const DPoint* pts, int first, int last, DPoint t1, DPoint t2, double tol, std::vector<double>& u) {
  struct Job {
    int first, last;
    DPoint t1, t2;
  };
  std::vector<Job> jobs{{first, last, t1, t2}};
  int segments = 0;
  while (!jobs.empty()) {
    const Job j = jobs.back();
    jobs.pop_back();
    const int m = j.last - j.first + 1;
    if (m < 2) continue;
    // Two points leave nothing to measure an error against, so the handles come from the tangents
    // alone. This is also where repeated splitting ends.
    if (m == 2) {
      AppendSegment(ChordThirdSegment(pts[j.first], pts[j.last], j.t1, j.t2));
      ++segments;
      continue;
    }
    if (u.size() < static_cast<size_t>(m)) u.resize(static_cast<size_t>(m));
    ChordLengthParameterize(pts, j.first, j.last, u.data());
    BezierCurve bez = GenerateBezier(pts, j.first, j.last, u.data(), j.t1, j.t2);
    int split = 0;
    double err = ComputeMaxError(pts, j.first, j.last, bez, u.data(), &split);
    // err and tol are squared distances.
    bool accepted = err < tol;
    // Refining pays only when the fit is already close. With tol 2 an error from 2 up to 4 gets as
    // many as five rounds; with tol 1 or less the band is empty and the run is split at once.
    if (!accepted && err < tol * tol) {
      for (int iter = 0; iter < 5 && !accepted; ++iter) {
        Reparameterize(pts, j.first, j.last, u.data(), bez);
        bez = GenerateBezier(pts, j.first, j.last, u.data(), j.t1, j.t2);
        err = ComputeMaxError(pts, j.first, j.last, bez, u.data(), &split);
        accepted = err < tol;
      }
    }
    if (accepted) {
      AppendSegment(bez);
      ++segments;
      continue;
    }
    // For a run of three or more points split lies strictly between first and last, so both parts
    // are shorter than the run and the splitting ends. The centre tangent points back along the
    // run: it suits the end of the left part as it is and the start of the right part negated.
    const DPoint tc = ComputeCenterTangent(pts, split);
    // The right part is pushed first so that the left one is popped first; the segments would
    // otherwise reach the buffer out of order.
    jobs.push_back({split, j.last, V2Negate(tc), j.t2});
    jobs.push_back({j.first, split, j.t1, tc});
  }
  return segments;
}

}  // namespace

FitBuffer* AcquireFitBuffer() {
  if (!g_fitBuffer) {
    g_fitBuffer = std::make_unique<FitBuffer>();
    g_fitBuffer->points.resize(kInitialFitPoints);
  }
  return g_fitBuffer.get();
}

void ReleaseFitBuffer() { g_fitBuffer.reset(); }

void AppendFitPoints(int n, const DPoint* pts, BOOL append) {
  FitBuffer* b = AcquireFitBuffer();
  // Without append the call only empties the buffer's count; pts and n are ignored and the stored
  // points stay in memory.
  if (!append) {
    b->count = 0;
    return;
  }
  if (n <= 0) return;
  StoreAt(static_cast<size_t>(b->count), n, pts);
  b->count += n;
}

void StoreFitPoints(int n, const DPoint* pts) {
  // This writes from index 0 and leaves count alone, so a later append may overwrite these points.
  if (n > 0) StoreAt(0, n, pts);
}

FitBuffer* FitCurveToBuffer(const DPoint* pts, int n, double tol, int* segments) {
  FitBuffer* b = AcquireFitBuffer();
  // Resetting the count makes segment k start at points[4 * k], which the callers rely on.
  b->count = 0;
  const int s = FitCurve(pts, n, tol);
  if (segments) *segments = s;
  return b;
}

int FitCurve(const DPoint* pts, int n, double tol) {
  if (n < 2) return 0;
  AcquireFitBuffer();
  std::vector<double> u;
  if (n <= kFitMaxRunPoints)
    return FitRun(pts, 0, n - 1, ComputeLeftTangent(pts, 0), ComputeRightTangent(pts, n - 1), tol, u);
  // A long run goes in chunks of at most kFitMaxRunPoints points that share their end points; at
  // a shared point both chunks use its centre tangent, so the curve runs on smoothly there.
  const int64_t spans = n - 1;
  // This is spans / (kFitMaxRunPoints - 1) rounded up. If the limit were 5, 11 points would have
  // 10 spans and (10 + 3) / 4 = 3 chunks, ending at the indices 3, 6 and 10. The 64-bit type keeps
  // k * spans from overflowing.
  const int64_t chunks = (spans + kFitMaxRunPoints - 2) / (kFitMaxRunPoints - 1);
  int segments = 0;
  int a = 0;
  DPoint ta = ComputeLeftTangent(pts, 0);
  for (int64_t k = 1; k <= chunks; ++k) {
    const int b = static_cast<int>(k * spans / chunks);
    const DPoint tb = k == chunks ? ComputeRightTangent(pts, n - 1) : ComputeCenterTangent(pts, b);
    segments += FitRun(pts, a, b, ta, tb, tol, u);
    // tb points back into the chunk just fitted; the next chunk needs the same direction pointing
    // forward.
    ta = V2Negate(tb);
    a = b;
  }
  return segments;
}

// Fits a part of pts with tangents chosen by the caller, both pointing into the run. The segments
// are added after whatever the buffer already counts.
int FitCubic(const DPoint* pts, int first, int last, DPoint t1, DPoint t2, double tol) {
  std::vector<double> u;
  return FitRun(pts, first, last, t1, t2, tol, u);
}

// Produces exactly one cubic and never splits, so tol only decides when the refinement stops;
// after five rounds the last curve is stored even if its error is larger. A single point gives
// four equal control points. The result lands at index 0 of the buffer.
void FitOneCubic(const DPoint* pts, int n, double tol) {
  BezierCurve bez{};
  if (n == 1) {
    bez = {pts[0], pts[0], pts[0], pts[0]};
  } else if (n == 2) {
    bez = ChordThirdSegment(pts[0], pts[1], ComputeLeftTangent(pts, 0), ComputeRightTangent(pts, 1));
  } else if (n > 2) {
    const DPoint t1 = ComputeLeftTangent(pts, 0), t2 = ComputeRightTangent(pts, n - 1);
    std::vector<double> u(static_cast<size_t>(n));
    ChordLengthParameterize(pts, 0, n - 1, u.data());
    bez = GenerateBezier(pts, 0, n - 1, u.data(), t1, t2);
    int split = 0;
    double err = ComputeMaxError(pts, 0, n - 1, bez, u.data(), &split);
    for (int iter = 0; iter < 5 && !(err < tol); ++iter) {
      Reparameterize(pts, 0, n - 1, u.data(), bez);
      bez = GenerateBezier(pts, 0, n - 1, u.data(), t1, t2);
      err = ComputeMaxError(pts, 0, n - 1, bez, u.data(), &split);
    }
  }
  StoreFitPoints(4, bez.data());
}

BezierCurve GenerateBezier(const DPoint* pts, int first, int last, const double* u, DPoint t1, DPoint t2) {
  const int m = last - first + 1;
  const DPoint p0 = pts[first], p3 = pts[last];
  const double len1 = V2Length(t1), len2 = V2Length(t2);
  double c00 = 0, c01 = 0, c11 = 0, x0 = 0, x1 = 0;
  // The end points and the handle directions are fixed, so only the two handle lengths are
  // unknown. The loop sums up the 2 by 2 system whose solution makes the squared distances at the
  // parameters u smallest.
  for (int i = 0; i < m; ++i) {
    const double ui = u[i];
    const DPoint a0 = ScaleWithLength(t1, len1, B1(ui));
    const DPoint a1 = ScaleWithLength(t2, len2, B2(ui));
    c00 += V2Dot(a0, a0);
    c01 += V2Dot(a0, a1);
    c11 += V2Dot(a1, a1);
    // tmp is what remains of the point once the curve with both handles of length 0 is taken away;
    // the handles have to account for it.
    const DPoint tmp =
        V2Sub(pts[first + i],
              V2Add(V2ScaleBy(p0, B0(ui)),
                    V2Add(V2ScaleBy(p0, B1(ui)), V2Add(V2ScaleBy(p3, B2(ui)), V2ScaleBy(p3, B3(ui))))));
    x0 += V2Dot(a0, tmp);
    x1 += V2Dot(a1, tmp);
  }
  double det = c00 * c11 - c01 * c01;
  // A determinant of 0 is replaced by a tiny one. If c00 or c11 is 0 as well, the substitute is
  // still 0, the lengths stay NaN and the check below takes the fallback.
  if (det == 0) det = c00 * c11 * 1e-11;
  double alphaL = std::numeric_limits<double>::quiet_NaN(), alphaR = alphaL;
  if (det != 0) {
    alphaL = (x0 * c11 - x1 * c01) / det;
    alphaR = (c00 * x1 - c01 * x0) / det;
  }
  // Negative or undefined handle lengths (and infinite ones, which would leave the coordinate
  // range) fall back to handles of a third of the chord.
  if (!(alphaL >= 0) || !(alphaR >= 0) || !std::isfinite(alphaL) || !std::isfinite(alphaR))
    return ChordThirdSegment(p0, p3, t1, t2);
  return {p0, V2Add(p0, ScaleTo(t1, alphaL)), V2Add(p3, ScaleTo(t2, alphaR)), p3};
}

double ComputeMaxError(const DPoint* pts, int first, int last, const BezierCurve& bez, const double* u,
                       int* split) {
  *split = (last - first + 1) / 2;
  double maxDist = 0.0;
  for (int i = first + 1; i < last; ++i) {
    // The end points are left out because the curve starts and ends on them.
    const DPoint p = BezierPointOf<3>(bez.data(), u[i - first]);
    double dist = V2SquaredLength(V2Sub(p, pts[i]));
    // A parameter that ran away gives no distance; count it as the worst error so the run splits.
    if (std::isnan(dist)) dist = std::numeric_limits<double>::infinity();
    // With >= even a run whose distances are all 0 sets split to an inner index, which FitRun
    // needs for splitting. Among equal distances the last one wins.
    if (dist >= maxDist) {
      maxDist = dist;
      *split = i;
    }
  }
  return maxDist;
}

void ChordLengthParameterize(const DPoint* pts, int first, int last, double* u) {
  const int m = last - first + 1;
  if (m <= 0) return;
  u[0] = 0.0;
  for (int i = 1; i < m; ++i) u[i] = u[i - 1] + V2DistanceBetween(pts[first + i], pts[first + i - 1]);
  const double total = u[m - 1];
  // The negated test also catches a NaN total, and an infinite one takes the same even spacing.
  if (!(total > 0) || !std::isfinite(total)) {
    // All points coincide: no chord to measure, so the parameters are spread evenly.
    for (int i = 1; i < m; ++i) u[i] = static_cast<double>(i) / (m - 1);
    return;
  }
  // The divisor is the last entry itself, which is changed only in the final step, to 1. The
  // points (0,0), (3,4), (3,9) give the lengths 0, 5, 10 and so the parameters 0, 0.5, 1.
  for (int i = 1; i < m; ++i) u[i] = u[i] / u[m - 1];
}

void Reparameterize(const DPoint* pts, int first, int last, double* u, const BezierCurve& bez) {
  // The new values are neither clamped to 0..1 nor put back in order. The two ends keep 0 and 1,
  // because the curve meets its end points there and the step is 0.
  for (int i = first; i <= last; ++i) u[i - first] = NewtonRaphsonRootFind(bez, pts[i], u[i - first]);
}

double NewtonRaphsonRootFind(const BezierCurve& q, DPoint p, double u) {
  const DPoint qu = BezierPointOf<3>(q.data(), u);
  DPoint q1[3], q2[2];
  for (int i = 0; i < 3; ++i) q1[i] = {(q[i + 1].x - q[i].x) * 3.0, (q[i + 1].y - q[i].y) * 3.0};
  for (int i = 0; i < 2; ++i) q2[i] = {(q1[i + 1].x - q1[i].x) * 2.0, (q1[i + 1].y - q1[i].y) * 2.0};
  const DPoint q1u = BezierPointOf<2>(q1, u);
  const DPoint q2u = BezierPointOf<1>(q2, u);
  // At the nearest point of the curve, the line to p is perpendicular to the tangent, so this dot
  // product is 0. The denominator is its derivative, and one Newton step moves u toward the root.
  const double numerator = (qu.x - p.x) * q1u.x + (qu.y - p.y) * q1u.y;
  const double denominator = q1u.x * q1u.x + q1u.y * q1u.y + (qu.x - p.x) * q2u.x + (qu.y - p.y) * q2u.y;
  if (denominator == 0.0 || numerator == 0.0) return u;
  return u - numerator / denominator;
}

// Needs a point after e and looks forward into the run.
DPoint ComputeLeftTangent(const DPoint* pts, int e) { return V2Normalize(V2Sub(pts[e + 1], pts[e])); }

// Needs a point before e and looks backward into the run.
DPoint ComputeRightTangent(const DPoint* pts, int e) { return V2Normalize(V2Sub(pts[e - 1], pts[e])); }

DPoint ComputeCenterTangent(const DPoint* pts, int c) {
  const DPoint v1 = V2Sub(pts[c - 1], pts[c]);
  const DPoint v2 = V2Sub(pts[c], pts[c + 1]);
  // The two halves add up to (pts[c - 1] - pts[c + 1]) / 2, so the direction runs against the
  // point order and does not depend on pts[c]. Both neighbours must exist.
  return V2Normalize({(v1.x + v2.x) / 2.0, (v1.y + v2.y) / 2.0});
}

DPoint BezierPoint(int degree, const DPoint* v, double t) {
  switch (degree) {
    case 0:
      return v[0];
    case 1:
      return BezierPointOf<1>(v, t);
    case 2:
      return BezierPointOf<2>(v, t);
    default:
      // Any other degree is evaluated as a cubic and needs four control points.
      return BezierPointOf<3>(v, t);
  }
}

// ---- Node-producing entry points ----------------------------------------------------------

namespace {

PolyNode Node(DWORD type, int64_t x, int64_t y) { return {type, ClampToInt(x), ClampToInt(y)}; }

bool SameAs(const DPoint& a, double x, double y) { return a.x == x && a.y == y; }

}  // namespace

int FitPolylineToBeziers(const POINT* p, int n, std::vector<PolyNode>& nodes, double tol) {
  if (n < 2) return 0;
  // The first point is never written, here or below: the caller's nodes are expected to end on it
  // already. Two or three points are too few for a useful fit and become lines.
  if (n == 2) {
    nodes.push_back(Node(NODE_LINE, p[1].x, p[1].y));
    return 1;
  }
  if (n == 3) {
    nodes.push_back(Node(NODE_LINE, p[1].x, p[1].y));
    nodes.push_back(Node(NODE_LINE, p[2].x, p[2].y));
    return 2;
  }
  std::vector<DPoint> run(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) run[i] = {static_cast<double>(p[i].x), static_cast<double>(p[i].y)};
  AcquireFitBuffer();
  int segments = 0;
  const FitBuffer* buf = FitCurveToBuffer(run.data(), n, tol, &segments);
  for (int k = 0; k < segments; ++k) {
    const POINT* s = &buf->points[4 * static_cast<size_t>(k)];
    auto sq = [](POINT a, POINT b) {
      const double dx = static_cast<double>(int64_t{a.x} - b.x), dy = static_cast<double>(int64_t{a.y} - b.y);
      return dx * dx + dy * dy;
    };
    // Squared lengths are compared, so the factor 4 stands for twice the chord. A chord of 10
    // gives 400: a handle of 20 passes, one of 21 with its 441 does not.
    const double chord4 = 4 * sq(s[3], s[0]);
    if (sq(s[1], s[0]) <= chord4 && sq(s[3], s[2]) <= chord4) {
      nodes.push_back(Node(NODE_BEZIER1, s[1].x, s[1].y));
      nodes.push_back(Node(NODE_BEZIER2, s[2].x, s[2].y));
    } else {
      // A handle longer than twice the chord: put the control points on the chord's thirds.
      const int64_t qx = (int64_t{s[3].x} - s[0].x) / 3, qy = (int64_t{s[3].y} - s[0].y) / 3;
      nodes.push_back(Node(NODE_BEZIER1, s[0].x + qx, s[0].y + qy));
      nodes.push_back(Node(NODE_BEZIER2, s[0].x + 2 * qx, s[0].y + 2 * qy));
    }
    nodes.push_back(Node(NODE_BEZIER_END, s[3].x, s[3].y));
  }
  if (segments > 0) {
    nodes.back().x = p[n - 1].x;
    nodes.back().y = p[n - 1].y;
  }
  ReleaseFitBuffer();
  return 3 * segments;
}

int FitPointRun(int startX, int startY, const POINT* p, int first, int last, int endX, int endY,
                std::vector<PolyNode>& nodes, int divisor, double tol) {
  AcquireFitBuffer();
  std::vector<DPoint> run;
  run.reserve(static_cast<size_t>(std::max(last - first, 0)) + 11);
  run.push_back({static_cast<double>(startX), static_cast<double>(startY)});
  // Repeated points are dropped, as they add no length to the run. When first is greater than
  // last, only the start and end points remain.
  for (int i = first; i <= last; ++i)
    if (!SameAs(run.back(), p[i].x, p[i].y))
      run.push_back({static_cast<double>(p[i].x), static_cast<double>(p[i].y)});
  if (!SameAs(run.back(), endX, endY)) run.push_back({static_cast<double>(endX), static_cast<double>(endY)});

  if (run.size() < 3) {
    // With fewer than three distinct points a line to the end point is enough, and it is left out
    // if nodes already ends there.
    const bool atEnd = !nodes.empty() && nodes.back().x == endX && nodes.back().y == endY;
    if (!atEnd) nodes.push_back(Node(NODE_LINE, endX, endY));
  } else {
    // A divisor of 0 would scale every point to infinity; it is taken as 1.
    const int d = divisor != 0 ? divisor : 1;
    // The fit runs in units of the divisor, so tol is a squared distance in those units as well.
    for (DPoint& q : run) q = {q.x / d, q.y / d};
    int segments = 0;
    const FitBuffer* buf = FitCurveToBuffer(run.data(), static_cast<int>(run.size()), tol, &segments);
    for (int k = 0; k < segments; ++k) {
      const POINT* s = &buf->points[4 * static_cast<size_t>(k)];
      nodes.push_back(Node(NODE_BEZIER1, int64_t{s[1].x} * d, int64_t{s[1].y} * d));
      nodes.push_back(Node(NODE_BEZIER2, int64_t{s[2].x} * d, int64_t{s[2].y} * d));
      nodes.push_back(Node(NODE_BEZIER_END, int64_t{s[3].x} * d, int64_t{s[3].y} * d));
    }
    if (segments > 0) {
      // Scaling back loses the remainder: with divisor 4 an end at 103 becomes 25.75, is stored as
      // 25 and returns as 100. The exact end is therefore written over it.
      nodes.back().x = endX;
      nodes.back().y = endY;
    }
  }
  ReleaseFitBuffer();
  // The result is the size of the whole node list, not the number of nodes added.
  return static_cast<int>(nodes.size());
}

void FitSingleCubic(POINT* out, const DPoint* pts, int n, double tol) {
  const FitBuffer* buf = AcquireFitBuffer();
  FitOneCubic(pts, n, tol);
  // The points must be copied out before the release destroys the buffer.
  for (int i = 0; i < 4; ++i) out[i] = buf->points[i];
  ReleaseFitBuffer();
}

int FitPathToCubic(const PolyNode* nodes, int n, PolyNode* out) {
  if (n < 2) return 0;
  if (n == 2) {
    // A path of two nodes is treated as a straight line with controls at its thirds: dx = 10 puts
    // them at 3 and 6. out[0] is not written here or below, so the start point is left to the
    // caller.
    const int64_t dx = int64_t{nodes[1].x} - nodes[0].x, dy = int64_t{nodes[1].y} - nodes[0].y;
    out[1] = Node(NODE_BEZIER1, nodes[0].x + dx / 3, nodes[0].y + dy / 3);
    out[2] = Node(NODE_BEZIER2, nodes[0].x + 2 * dx / 3, nodes[0].y + 2 * dy / 3);
    out[3] = Node(NODE_BEZIER_END, nodes[1].x, nodes[1].y);
    return 3;
  }
  const FitBuffer* buf = AcquireFitBuffer();
  // The run at a quarter of the document scale; cubics contribute every third point of their
  // 33-point flattening.
  std::vector<DPoint> run;
  run.push_back({nodes[0].x * 0.25, nodes[0].y * 0.25});
  for (int i = 1; i < n;) {
    if (NodeType(nodes[i]) == NODE_BEZIER1 && i + 2 < n) {
      PolyNode quarter[4];
      for (int k = 0; k < 4; ++k)
        quarter[k] = {nodes[i - 1 + k].flags, nodes[i - 1 + k].x / 4, nodes[i - 1 + k].y / 4};
      POINT flat[33];
      FlattenBezier(flat, quarter, 4);
      // k takes the values 2, 5 and so on up to 32, eleven points, and so includes the last point
      // of the flattening.
      for (int k = 2; k < 33; k += 3)
        if (!SameAs(run.back(), flat[k].x, flat[k].y))
          run.push_back({static_cast<double>(flat[k].x), static_cast<double>(flat[k].y)});
      i += 3;
    } else {
      if (!SameAs(run.back(), nodes[i].x / 4, nodes[i].y / 4))
        run.push_back({nodes[i].x * 0.25, nodes[i].y * 0.25});
      ++i;
    }
  }
  // The tolerance is a squared distance at quarter scale: the root of 2 times 4 is about 5.7 units
  // of the document.
  FitOneCubic(run.data(), static_cast<int>(run.size()), 2.0);
  out[1] = Node(NODE_BEZIER1, int64_t{buf->points[1].x} * 4, int64_t{buf->points[1].y} * 4);
  out[2] = Node(NODE_BEZIER2, int64_t{buf->points[2].x} * 4, int64_t{buf->points[2].y} * 4);
  // The end is taken from the path itself, since four times the rounded buffer value could miss
  // it.
  out[3] = Node(NODE_BEZIER_END, nodes[n - 1].x, nodes[n - 1].y);
  ReleaseFitBuffer();
  return 3;
}
