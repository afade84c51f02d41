// Gradient fills: the record of up to sixteen colour stops, its stored form, and the engine that
// paints it into a rectangle as solid bands (linear, circular, conical, elliptical, rectangular).
#pragma once

#include <cstdint>

#include "model/geometry/poly_node.h"
#include "platform/base/types.h"

class CArchive;
class CCoordMapper;
class CDC;
class CObjPoly;

enum GradationKind : int32_t {
  kGradLinear = 1,
  kGradCircular = 2,
  kGradConical = 3,
  kGradElliptical = 4,
  kGradRectangular = 5,
};

struct GradationStop {
  int32_t colour;    // 0x00BBGGRR
  int32_t position;  // 0 .. 100
};

// 38 consecutive 32-bit values, the form kept in memory and in the style file.
struct GradationRecord {
  int32_t steps = 100;   // bands per stop interval at most; clamped to 2 .. 255 when painted
  int32_t centreX = 50;  // percent of the width from the left
  int32_t centreY = 50;  // percent of the height from the top
  int32_t angle = 0;     // degrees
  int32_t kind = kGradLinear;
  GradationStop stops[16]{};
  int32_t stopCount = 2;
};
static_assert(sizeof(GradationRecord) == 152);

// The page background's gradient: blue at 0 to black at 100, linear.
GradationRecord DefaultGradation();

// Writes or reads the 114-byte stored form by the archive's direction.
void SerializeGradation(CArchive& ar, GradationRecord& rec);

// Paints the gradient into the rectangle (device pixels).
void FillGradation(CDC* pDC, GradationRecord& rec, int left, int top, int right, int bottom,
                   CCoordMapper* pMapper);
// Paints the object's gradient over its gradient frame, whose top-left lies at the device point
// moved by the object's fill offsets.
void FillPolyGradation(CDC* pDC, CObjPoly* pObj, GradationRecord& rec, POINT devicePoint,
                       CCoordMapper* pMapper);
// The bands between stops i and i + 1 by the record's kind, optionally kept inside a clip.
void FillGradationKind(CDC* pDC, const GradationRecord& rec, const RECT& rect, int i, const RECT* pClip);
// Per channel a + trunc((b - a) k / n + 0.5); n below 1 counts as 1.
COLORREF LerpColour(COLORREF a, COLORREF b, int k, int n);

// Helpers of the band painters.
int RoundedDistance(POINT a, POINT b);
POINT GradientCentre(const GradationRecord& rec, const RECT& rc);
int ColourDistance(COLORREF a, COLORREF b);
int GradientStepCount(const GradationRecord& rec, int i, int span);
int GradientLength(const GradationRecord& rec, const RECT& rc);
int NearestEdgeDistance(POINT centre, const RECT& rc);
int StopRadius(const GradationRecord& rec, int i, int length);
double StopAngle(const GradationRecord& rec, int i);
