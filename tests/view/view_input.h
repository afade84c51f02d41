// Mouse input and screen read-back for the view tests: drags as the user makes them, and every
// pixel of the view's back image.
#pragma once

#include <vector>

#include "tests/view/view_fixture.h"

namespace vtest {

// A drag with the left button from one device point to another (a press, moves on the way, the
// release), the modifiers (vel::kShift, vel::kControl) held throughout.
void DragDevice(CDrawView* pView, CPoint from, CPoint to, UINT modifiers = 0);
// The same between two document points.
void Drag(CDrawView* pView, POINT fromDoc, POINT toDoc, UINT modifiers = 0);
// A press and release at one device point.
void Click(CDrawView* pView, CPoint at, UINT modifiers = 0);

// Every pixel of the view's back image, row by row.
std::vector<COLORREF> Snapshot(CDrawView* pView);
// What a clean paint of the whole window shows.
std::vector<COLORREF> CleanPaint(CDrawView* pView);

}  // namespace vtest
