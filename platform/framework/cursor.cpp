/*
 * Keeps Qt cursors in two tables keyed by id, one for registered pictures and one for standard
 * shapes made on first use, and puts the chosen one on the window that has the mouse. A handle is
 * a plain pointer to a table entry; entries are not erased while the program runs, so callers do
 * not free handles. SetCursor remembers the current handle even when there is no window to show it
 * on, and NoteMouseWindow supplies the window used when none has the capture.
 */
#include "platform/framework/cursor.h"

#include <QCursor>
#include <QPixmap>
#include <map>
#include <memory>

#include "platform/framework/wnd_impl.h"

struct HCURSOR__ {
  UINT id;
  QCursor cursor;
};

namespace {

std::map<UINT, std::unique_ptr<HCURSOR__>>& Resources() {
  static std::map<UINT, std::unique_ptr<HCURSOR__>> cursors;
  return cursors;
}

std::map<UINT, std::unique_ptr<HCURSOR__>>& Standard() {
  static std::map<UINT, std::unique_ptr<HCURSOR__>> cursors;
  return cursors;
}

HCURSOR g_current = nullptr;
// Can still hold the address of a window that is gone, so it goes through CWnd::FromHandle before
// use.
CWnd* g_mouseWnd = nullptr;

Qt::CursorShape ShapeOf(UINT idc) {
  switch (idc) {
    case IDC_IBEAM:
      return Qt::IBeamCursor;
    case IDC_WAIT:
      return Qt::WaitCursor;
    case IDC_CROSS:
      return Qt::CrossCursor;
    case IDC_SIZEALL:
      return Qt::SizeAllCursor;
    case IDC_SIZENWSE:
      return Qt::SizeFDiagCursor;
    case IDC_SIZENESW:
      return Qt::SizeBDiagCursor;
    case IDC_SIZEWE:
      return Qt::SizeHorCursor;
    case IDC_SIZENS:
      return Qt::SizeVerCursor;
    case IDC_NO:
      return Qt::ForbiddenCursor;
    case IDC_HAND:
      return Qt::PointingHandCursor;
    default:
      return Qt::ArrowCursor;
  }
}

}  // namespace

BOOL RegisterCursorResource(UINT nID, const void* pData, size_t nSize, int xHotSpot, int yHotSpot) {
  // The upper limit, 64u << 20 or 67108864 bytes, also keeps the size within the uint it is cast
  // to below.
  if (pData == nullptr || nSize == 0 || nSize > (64u << 20)) return FALSE;
  vel::EnsureQtApplication();
  QPixmap pm;
  if (!pm.loadFromData(static_cast<const uchar*>(pData), static_cast<uint>(nSize))) return FALSE;
  // An existing entry is changed in place, so handles loaded earlier stay valid and stand for the
  // new picture. A widget already showing the old one keeps it until the cursor is applied again.
  auto& slot = Resources()[nID];
  if (!slot) slot = std::make_unique<HCURSOR__>();
  slot->id = nID;
  slot->cursor = QCursor(pm, xHotSpot, yHotSpot);
  return TRUE;
}

HCURSOR LoadCursorResource(UINT nID) {
  auto it = Resources().find(nID);
  return it == Resources().end() ? nullptr : it->second.get();
}

HCURSOR LoadStandardCursor(UINT nIDC) {
  // A cursor needs the application even when no window exists yet (a wait cursor around work on a
  // document that has no view).
  vel::EnsureQtApplication();
  // A picture the program registered under a standard id takes the standard shape's place.
  if (HCURSOR hOwn = LoadCursorResource(nIDC)) return hOwn;
  auto& slot = Standard()[nIDC];
  if (!slot) slot = std::make_unique<HCURSOR__>(HCURSOR__{nIDC, QCursor(ShapeOf(nIDC))});
  return slot.get();
}

UINT GetCursorId(HCURSOR hCursor) { return hCursor ? hCursor->id : 0; }

HCURSOR SetCursor(HCURSOR hCursor) {
  HCURSOR previous = g_current;
  g_current = hCursor;
  CWnd* target = CWnd::GetCapture() ? CWnd::GetCapture() : CWnd::FromHandle(g_mouseWnd);
  if (target) vel::ApplyCursor(target, hCursor);
  return previous;
}

HCURSOR GetCursor() { return g_current; }

// Each object keeps the handle it replaced, so nested wait cursors unwind in reverse order. After
// an early Restore the destructor sets the same handle again, replacing whatever was set in
// between.
CWaitCursor::CWaitCursor() : m_hPrevious(SetCursor(LoadStandardCursor(IDC_WAIT))) {}
CWaitCursor::~CWaitCursor() { Restore(); }
void CWaitCursor::Restore() { SetCursor(m_hPrevious); }

void vel::ApplyCursor(CWnd* pWnd, HCURSOR hCursor) {
  if (CWnd::FromHandle(pWnd) == nullptr || pWnd->Impl()->client == nullptr) return;
  // Null means the window's own cursor; if it has none either, the widget's cursor is unset and Qt
  // uses the parent widget's.
  if (hCursor == nullptr) hCursor = pWnd->Impl()->cursor;
  if (hCursor)
    pWnd->Impl()->client->setCursor(hCursor->cursor);
  else
    pWnd->Impl()->client->unsetCursor();
}

void vel::NoteMouseWindow(CWnd* pWnd) { g_mouseWnd = pWnd; }
