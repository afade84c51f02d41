// Least-squares fitting of cubic Bezier segments to ordered runs of points: chord-length
// parameters, a least-squares solve for the inner control points along fixed end tangents,
// Newton-Raphson reparameterisation (at most 5 rounds), and splitting at the point of largest
// error with a centre tangent there.
//
// Tolerances are squared distances in the units of the points handed in. Fitted control points
// collect in one process-wide point buffer, four per segment, truncated toward zero. The buffer
// grows as needed, and a run longer than kFitMaxRunPoints is fitted in chunks of at most that
// many points that share their end points, with a centre tangent at each shared point; so no
// stroke or traced outline is too long to fit.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "model/geometry/poly_node.h"
#include "platform/base/types.h"

struct DPoint {
  double x;
  double y;
};
using BezierCurve = std::array<DPoint, 4>;

constexpr int kFitMaxRunPoints = 4096;

// ---- 2-D vector operations ----------------------------------------------------------------
inline double V2SquaredLength(DPoint a) { return a.x * a.x + a.y * a.y; }
inline double V2Length(DPoint a) { return std::sqrt(V2SquaredLength(a)); }
inline DPoint V2Negate(DPoint a) { return {-a.x, -a.y}; }
inline DPoint V2Add(DPoint a, DPoint b) { return {a.x + b.x, a.y + b.y}; }
inline DPoint V2Sub(DPoint a, DPoint b) { return {a.x - b.x, a.y - b.y}; }
inline DPoint V2ScaleBy(DPoint a, double f) { return {a.x * f, a.y * f}; }
inline double V2Dot(DPoint a, DPoint b) { return a.x * b.x + a.y * b.y; }
inline double V2DistanceBetween(DPoint a, DPoint b) { return V2Length(V2Sub(a, b)); }
// A zero vector is left unchanged by both.
inline DPoint V2Normalize(DPoint a) {
  const double len = V2Length(a);
  return len != 0.0 ? DPoint{a.x / len, a.y / len} : a;
}
inline DPoint V2Scale(DPoint a, double newLength) {
  const double len = V2Length(a);
  return len != 0.0 ? DPoint{a.x * newLength / len, a.y * newLength / len} : a;
}

// ---- The fit point buffer -----------------------------------------------------------------
struct FitBuffer {
  std::vector<POINT> points;  // segment k occupies points 4k .. 4k + 3
  int count = 0;              // running count of stored points
};

// The buffer, created (with room for 8,192 points) if it does not exist yet.
FitBuffer* AcquireFitBuffer();
// Frees the buffer, if any, and forgets it.
void ReleaseFitBuffer();
// append 0: sets the running count to 0 and stores nothing; otherwise stores the n points from
// the running count on and advances it.
void AppendFitPoints(int n, const DPoint* points, BOOL append);
// Stores the n points from index 0; the running count is not touched.
void StoreFitPoints(int n, const DPoint* points);

// ---- The fitter ---------------------------------------------------------------------------
// Resets the running count, fits, writes the segment count; returns the buffer.
FitBuffer* FitCurveToBuffer(const DPoint* points, int n, double tolerance, int* segments);
// Appends the segments of the whole run; returns their number (0 for fewer than 2 points).
int FitCurve(const DPoint* points, int n, double tolerance);
// Appends the segments of the run first..last with the given end tangents.
int FitCubic(const DPoint* points, int first, int last, DPoint t1, DPoint t2, double tolerance);
// Exactly one segment, stored at buffer index 0, whatever its error.
void FitOneCubic(const DPoint* points, int n, double tolerance);

BezierCurve GenerateBezier(const DPoint* points, int first, int last, const double* u, DPoint t1, DPoint t2);
// Largest squared distance of the inner points from the curve; ties go to the later point.
double ComputeMaxError(const DPoint* points, int first, int last, const BezierCurve& bez, const double* u,
                       int* split);
void ChordLengthParameterize(const DPoint* points, int first, int last, double* u);
void Reparameterize(const DPoint* points, int first, int last, double* u, const BezierCurve& bez);
double NewtonRaphsonRootFind(const BezierCurve& q, DPoint p, double u);
DPoint ComputeLeftTangent(const DPoint* points, int e);
DPoint ComputeRightTangent(const DPoint* points, int e);
DPoint ComputeCenterTangent(const DPoint* points, int c);
// The point at t of the Bezier of degree 0 to 3 (de Casteljau).
DPoint BezierPoint(int degree, const DPoint* v, double t);

// ---- Node-producing entry points ----------------------------------------------------------

// Fits points p[0..n-1] and appends the nodes after the path's first node (at p[0], written by
// the caller): nothing for n < 2, a line node for n = 2, two for n = 3, else three per segment,
// the last exactly at p[n - 1]. Returns the number of nodes appended.
int FitPolylineToBeziers(const POINT* points, int n, std::vector<PolyNode>& nodes, double tolerance);

// Fits the run start, points[first..last], end (repeats dropped) in units divided by divisor,
// and appends the nodes; the inner control points land on multiples of divisor, the last node
// exactly on end. Returns the new node count.
int FitPointRun(int startX, int startY, const POINT* points, int first, int last, int endX, int endY,
                std::vector<PolyNode>& nodes, int divisor, double tolerance);

// The four control points of one cubic fitted to the run.
void FitSingleCubic(POINT* out, const DPoint* points, int n, double tolerance);

// Replaces the run nodes[0..n-1] by one cubic from its first to its last node: writes out[1..3]
// (out[0] is the start node) and returns 3, or 0 for n < 2.
int FitPathToCubic(const PolyNode* nodes, int n, PolyNode* out);
