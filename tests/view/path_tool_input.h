// What the tests of the click-by-click path tools share: clicks as the user makes them (the mouse
// moved there first), the nodes a path must have, and the view's pixels read back.
#pragma once

#include <string>
#include <vector>

#include "tests/view/view_fixture.h"
#include "tests/view/view_input.h"

namespace vtest {

// A left click (moved there, pressed, released) and a right click at a device point of the view.
void ClickAt(CDrawView* pView, CPoint device, UINT modifiers = 0);
void RightClickAt(CDrawView* pView, CPoint device);

struct PathNode {
  DWORD flags;
  CPoint at;
};
// The path is one subpath of exactly these nodes.
void ExpectPathNodes(const CObjPoly* pPath, const std::vector<PathNode>& expected);

// The only selected object when it is a path, else null.
CObjPoly* OnlySelectedPath(CDrawView* pView);

// The newest step, the creation of a path, undone and redone twice over: the page's stored bytes
// and the window as before it, and as after it.
void ExpectCreationUndoneAndRedone(CDrawView* pView, const std::string& bytesBefore,
                                   const std::vector<COLORREF>& screenBefore);

// A pixel of a snapshot of the view (Snapshot, CleanPaint).
COLORREF PixelOf(CDrawView* pView, const std::vector<COLORREF>& pixels, CPoint device);

}  // namespace vtest
