// The colours a control asks its parent for before it paints (platform-internal).
#pragma once

#include "platform/framework/wnd.h"

namespace vel {

// Sends the control's parent the colour request (WM_CTLCOLORSTATIC, WM_CTLCOLOREDIT, ...) with a
// context holding the control's defaults and font, and shows the answer: the context's text
// colour and selected font for the text, the returned brush for the background (the hollow brush,
// or the transparent background mode with no brush, lets the parent show through). Nothing is
// changed when nobody answers.
void ApplyControlColors(CWnd* pCtrl, UINT nCtlColorMsg);

}  // namespace vel
