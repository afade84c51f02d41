// Mouse cursors: the standard shapes, and resource cursors registered by id (res/ registers the
// program's cursor pictures at start-up; tests register their own).
#pragma once

#include <cstddef>

#include "platform/framework/messages.h"

// Registers a cursor picture (PNG or another format Qt reads) under a resource id, with its hot
// spot. A later registration of the same id replaces the earlier one. FALSE when the bytes are
// not a picture.
BOOL RegisterCursorResource(UINT nID, const void* pData, size_t nSize, int xHotSpot, int yHotSpot);

// The cursor registered under the id, or null when there is none.
HCURSOR LoadCursorResource(UINT nID);
// One of the standard cursors (IDC_ARROW, IDC_CROSS, IDC_WAIT, ...); unknown ids give the arrow. A
// picture registered under a standard id is shown in place of the standard shape.
HCURSOR LoadStandardCursor(UINT nIDC);
// The resource id or standard id a cursor was loaded from (0 for null).
UINT GetCursorId(HCURSOR hCursor);

// Shows the cursor over the window that has the mouse (the capture window, else the window that
// last received mouse input) and returns the previous cursor.
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();

// Shows the wait cursor for its lifetime.
class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  void Restore();

 private:
  HCURSOR m_hPrevious;
};

namespace vel {
// Applies a cursor to a window's widget (null: the window's class cursor or the arrow).
void ApplyCursor(CWnd* pWnd, HCURSOR hCursor);
// The window that last received mouse input.
void NoteMouseWindow(CWnd* pWnd);
}  // namespace vel
