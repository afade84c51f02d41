// The path a freehand stroke becomes: the stroke's client points fitted into cubic segments,
// converted into document units and drawn with the main frame's current pen and fill.
#pragma once

#include "platform/base/types.h"

class CDrawView;

// The squared distance, in client pixels, within which the fitted curve follows the stroke (2
// pixels, whatever the zoom).
constexpr double kFreehandTolerance = 4.0;

// Turns the stroke (count client points of the view, in logical pixels) into one path object on
// the current page of the view's document: the path becomes the selection, is recorded as a new
// object (action 0) and is redrawn. A stroke that ends on its first point with more than three
// nodes is closed. Nothing for an empty stroke.
void CreateFreehandPath(const POINT* points, int count, CDrawView* pView);
