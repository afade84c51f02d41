// The limits of the commands that make many objects in one step: the table, the multi and
// continuous copies and the copies along a path. A step that would make more than 100,000 objects,
// or put one beyond the range of the document's 32-bit coordinates, is refused with its message
// before anything is made, so the drawing stays as it was and no undo step is recorded.
#pragma once

#include <cstdint>

#include "model/draw_obj.h"

constexpr int64_t kMaxObjectsAtOnce = 100000;

// The objects a copy of pObj adds to the page: itself and, for a group, all it holds.
int64_t ObjectsInCopy(const CDrawObj* pObj);
int64_t ObjectsInCopies(const CDrawObjList& objects);

// Whether every value from lo to hi is a document coordinate.
bool InCoordinateRange(int64_t lo, int64_t hi);

// Whether a grid of columns x rows cells, the first one the rectangle and each next one stepX to
// the right or stepY down, lies within the coordinate range. No cells fit anywhere.
bool GridInCoordinateRange(const RECT& first, int64_t stepX, int64_t stepY, int64_t columns, int64_t rows);

// a x b for non-negative counts, the largest value when it does not fit.
int64_t SaturatingProduct(int64_t a, int64_t b);

// Shows the message of the limit a step of that many new objects, lying in range or not, would
// cross, and returns TRUE (refused); FALSE, nothing shown, when the step is within both limits.
BOOL RefuseMassCreation(int64_t objects, bool bInRange);
