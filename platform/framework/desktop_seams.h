// What tests use to act on frames and bars as the user does with the window system: the close
// button of a frame's caption, and resizing a floating bar's window by its border.
#pragma once

#include "platform/framework/wnd.h"

class CControlBar;

namespace vel {

// The close button of the frame's caption (or of an MDI child's), as the window system reports it.
void SimulateCloseButton(CWnd* pFrame);
// The user drags the border of the floating bar's window to this size.
void SimulateResizeFloatingBar(CControlBar* pBar, CSize size);
// The size of the floating bar's window (0, 0 while the bar is docked).
CSize FloatingBarWindowSize(CControlBar* pBar);

}  // namespace vel
