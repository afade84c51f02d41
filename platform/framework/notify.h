// WM_NOTIFY: the header every notification of a control starts with, and the codes the controls
// share. A control sends its parent WM_NOTIFY with its id as wParam and the address of a record
// that begins with an NMHDR as lParam; the record may go on with the notification's own fields.
//
// The parent first reflects the notification to the control (its VEL_ON_NOTIFY_REFLECT entries or
// OnChildNotify); what the control does not take goes to the parent's own entries
// (VEL_ON_NOTIFY) and, for frames, along the command route to the active view. Bars pass the
// notifications of their controls that they do not handle themselves on to their frame.
#pragma once

#include "platform/framework/messages.h"

struct NMHDR {
  HWND hwndFrom = nullptr;
  UINT_PTR idFrom = 0;
  UINT code = 0;
};
using LPNMHDR = NMHDR*;

// Codes of all controls (negative numbers, as the codes are compared as UINT).
constexpr UINT NM_CLICK = static_cast<UINT>(-2);
constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
constexpr UINT NM_RETURN = static_cast<UINT>(-4);
constexpr UINT NM_RCLICK = static_cast<UINT>(-5);
constexpr UINT NM_SETFOCUS = static_cast<UINT>(-7);
constexpr UINT NM_KILLFOCUS = static_cast<UINT>(-8);

namespace vel {
// Sends the control's parent WM_NOTIFY with the record (its header filled in here with the
// control's handle and id and the code) and returns the parent's result.
LRESULT SendNotify(CWnd* pCtrl, UINT nCode, NMHDR* pHeader);
}  // namespace vel
