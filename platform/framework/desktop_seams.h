// What tests use to act on frames and bars as the user does with the window system: the close
// button of a frame's caption, and moving or resizing a floating bar's window.
#pragma once

#include "platform/framework/wnd.h"

class CControlBar;

namespace vel {

// The close button of the frame's caption (or of an MDI child's), as the window system reports it.
void SimulateCloseButton(CWnd* pFrame);
// The user drags the border of the floating bar's window to this size.
void SimulateResizeFloatingBar(CControlBar* pBar, CSize size);
// The user drags the floating bar's window by its caption until its top left, frame included, is at
// the screen point.
void SimulateMoveFloatingBar(CControlBar* pBar, CPoint topLeft);
// The floating bar's whole window on the screen, frame included (empty while the bar is docked).
CRect FloatingBarWindowRect(CControlBar* pBar);
// The size of the floating bar's window (0, 0 while the bar is docked).
CSize FloatingBarWindowSize(CControlBar* pBar);

}  // namespace vel
