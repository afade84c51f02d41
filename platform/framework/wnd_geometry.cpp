// Geometry and state of windows: rectangles and coordinates, moving, showing and enabling, the
// parent and its items, texts, subclassing, dropped files and cursors.
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/framework/cursor.h"
#include "platform/framework/wnd.h"
#include "platform/framework/wnd_frame_rect.h"
#include "platform/framework/wnd_impl.h"

// ---- geometry and state ------------------------------------------------------------------

void CWnd::GetClientRect(RECT* lpRect) const {
  if (lpRect == nullptr) return;
  const QWidget* c = m_pImpl->client;
  *lpRect = c ? RECT{0, 0, c->width(), c->height()} : RECT{0, 0, 0, 0};
}

void CWnd::GetWindowRect(RECT* lpRect) const {
  if (lpRect == nullptr) return;
  const QWidget* w = m_pImpl->widget;
  if (w == nullptr) {
    *lpRect = RECT{0, 0, 0, 0};
    return;
  }
  if (w->isWindow()) {
    const QRect f = vel::WindowFrameRect(w);
    *lpRect = RECT{f.left(), f.top(), f.left() + f.width(), f.top() + f.height()};
  } else {
    const QPoint g = w->mapToGlobal(QPoint(0, 0));
    *lpRect = RECT{g.x(), g.y(), g.x() + w->width(), g.y() + w->height()};
  }
}

void CWnd::ClientToScreen(POINT* lpPoint) const {
  if (lpPoint == nullptr || m_pImpl->client == nullptr) return;
  const QPoint g = m_pImpl->client->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
  *lpPoint = POINT{g.x(), g.y()};
}

void CWnd::ClientToScreen(RECT* lpRect) const {
  if (lpRect == nullptr) return;
  ClientToScreen(reinterpret_cast<POINT*>(&lpRect->left));
  ClientToScreen(reinterpret_cast<POINT*>(&lpRect->right));
}

void CWnd::ScreenToClient(POINT* lpPoint) const {
  if (lpPoint == nullptr || m_pImpl->client == nullptr) return;
  const QPoint c = m_pImpl->client->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
  *lpPoint = POINT{c.x(), c.y()};
}

void CWnd::ScreenToClient(RECT* lpRect) const {
  if (lpRect == nullptr) return;
  ScreenToClient(reinterpret_cast<POINT*>(&lpRect->left));
  ScreenToClient(reinterpret_cast<POINT*>(&lpRect->right));
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  SetWindowPos(nullptr, x, y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

void CWnd::MoveWindow(const RECT* lpRect, BOOL bRepaint) {
  if (lpRect)
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
               bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  QWidget* w = m_pImpl->widget;
  if (m_hWnd == nullptr || w == nullptr) return FALSE;
  if (w->isWindow() && (nFlags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
    // A top-level window's place and size are those of the whole window, frame included.
    if (!(nFlags & SWP_NOSIZE)) vel::QueryMinMaxInfo(this);
    QRect frame = vel::WindowFrameRect(w);
    if (!(nFlags & SWP_NOMOVE)) frame.moveTopLeft(QPoint(x, y));
    if (!(nFlags & SWP_NOSIZE)) frame.setSize(QSize(std::max(cx, 0), std::max(cy, 0)));
    vel::PlaceWindowFrame(w, frame);
  } else {
    if (!(nFlags & SWP_NOMOVE)) w->move(x, y);
    if (!(nFlags & SWP_NOSIZE)) vel::QueryMinMaxInfo(this);
    if (!(nFlags & SWP_NOSIZE)) w->resize(m_pImpl->AdjustedSize(QSize(cx, cy)));
  }
  if (!(nFlags & SWP_NOZORDER) && pWndInsertAfter == HWND_TOP) w->raise();
  if (nFlags & SWP_SHOWWINDOW) ShowWindow((nFlags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (nFlags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
  return TRUE;
}

namespace {

// A window of its own that has an owner (a drop-down's popup of a dialog's control, a dialog of the
// frame) belongs to the owner's window on the screen: the window manager keeps it above that
// window, and while that window is modal the owned one is part of it and takes the mouse and the
// keys, as only the windows outside a modal one are disabled. Without the tie a popup opened from
// a modal dialog would never hear the click that chooses in it.
void TieToOwnerWindow(QWidget* w, CWnd* pOwner) {
  if (!w->isWindow() || CWnd::FromHandle(pOwner) == nullptr) return;
  QWidget* ownerWidget = pOwner->Impl()->widget;
  if (ownerWidget == nullptr) return;
  QWidget* ownerWindow = ownerWidget->window();
  if (ownerWindow == w) return;
  // Both need their window on the screen; the tie is made anew at every showing, since the window
  // is made again when its kind changes.
  w->winId();
  ownerWindow->winId();
  if (w->windowHandle() && ownerWindow->windowHandle())
    w->windowHandle()->setTransientParent(ownerWindow->windowHandle());
}

}  // namespace

BOOL CWnd::ShowWindow(int nCmdShow) {
  QWidget* w = m_pImpl->widget;
  if (m_hWnd == nullptr || w == nullptr) return FALSE;
  if (nCmdShow != SW_HIDE && !(m_dwStyle & WS_CHILD)) TieToOwnerWindow(w, m_pImpl->parent);
  const BOOL wasVisible = (m_dwStyle & WS_VISIBLE) != 0;
  switch (nCmdShow) {
    case SW_HIDE:
      w->hide();
      m_dwStyle &= ~WS_VISIBLE;
      break;
    case SW_SHOWMAXIMIZED:
      w->showMaximized();
      m_dwStyle |= WS_VISIBLE;
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      w->showMinimized();
      m_dwStyle |= WS_VISIBLE;
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
      w->showNormal();
      m_dwStyle |= WS_VISIBLE;
      break;
    default:
      w->show();
      m_dwStyle |= WS_VISIBLE;
      break;
  }
  return wasVisible;
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
  const BOOL wasDisabled = (m_dwStyle & WS_DISABLED) != 0;
  if (bEnable)
    m_dwStyle &= ~WS_DISABLED;
  else
    m_dwStyle |= WS_DISABLED;
  if (m_pImpl->widget) m_pImpl->widget->setEnabled(bEnable != FALSE);
  if (!bEnable && vel::g_focus == this) vel::g_focus = nullptr;
  if (m_hWnd) SendMessage(WM_ENABLE, bEnable ? TRUE : FALSE);
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return m_hWnd != nullptr && !(m_dwStyle & WS_DISABLED); }

BOOL CWnd::IsWindowVisible() const {
  if (m_hWnd == nullptr) return FALSE;
  for (const CWnd* w = this; w != nullptr; w = (w->m_dwStyle & WS_CHILD) ? w->GetParent() : nullptr)
    if (!(w->m_dwStyle & WS_VISIBLE)) return FALSE;
  return TRUE;
}

BOOL CWnd::IsIconic() const { return m_pImpl->widget && m_pImpl->widget->isMinimized(); }
BOOL CWnd::IsZoomed() const { return m_pImpl->widget && m_pImpl->widget->isMaximized(); }

CWnd* CWnd::GetParent() const { return CWnd::FromHandle(m_pImpl->parent); }

CWnd* CWnd::GetDlgItem(int nID) const {
  for (CWnd* w : vel::LiveWindows())
    if (w->m_pImpl->parent == this && static_cast<int>(w->m_nID) == nID) return w;
  return nullptr;
}

void CWnd::SetWindowText(const std::string& text) {
  m_pImpl->text = text;
  if (m_pImpl->setText) {
    m_pImpl->setText(text);
    return;
  }
  if (m_pImpl->widget) m_pImpl->widget->setWindowTitle(QString::fromStdString(text));
}

void CWnd::GetWindowText(std::string& text) const { text = GetWindowText(); }
std::string CWnd::GetWindowText() const { return m_pImpl->getText ? m_pImpl->getText() : m_pImpl->text; }
int CWnd::GetWindowTextLength() const { return static_cast<int>(GetWindowText().size()); }

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (m_hWnd != nullptr || CWnd::FromHandle(pParent) == nullptr) return FALSE;
  return SubclassWindow(pParent->GetDlgItem(static_cast<int>(nID)));
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  CWnd* old = CWnd::FromHandle(hWnd);
  if (m_hWnd != nullptr || old == nullptr || old == this) return FALSE;
  // This object takes over the window: its Qt side, its state and its handle.
  std::swap(m_pImpl, old->m_pImpl);
  m_pImpl->owner = this;
  old->m_pImpl->owner = old;
  m_nID = old->m_nID;
  m_dwStyle = old->m_dwStyle;
  m_dwExStyle = old->m_dwExStyle;
  vel::LiveWindows().erase(old);
  old->m_hWnd = nullptr;
  m_hWnd = this;
  vel::LiveWindows().insert(this);
  vel::WindowAliases()[old] = this;
  vel::WindowAliases().erase(this);
  if (auto* ww = dynamic_cast<vel::WndWidget*>(m_pImpl->widget.data())) ww->SetOwner(this);
  if (vel::g_focus == old) vel::g_focus = this;
  if (vel::g_capture == old) vel::g_capture = this;
  // Windows whose parent was the old object now have this one.
  for (CWnd* w : vel::LiveWindows())
    if (w->m_pImpl->parent == old) w->m_pImpl->parent = this;
  TakeStateFrom(old);
  PreSubclassWindow();
  return TRUE;
}

void CWnd::DragAcceptFiles(BOOL bAccept) {
  m_pImpl->acceptFiles = bAccept != FALSE;
  if (bAccept)
    m_dwExStyle |= WS_EX_ACCEPTFILES;
  else
    m_dwExStyle &= ~WS_EX_ACCEPTFILES;
  if (m_pImpl->widget) m_pImpl->widget->setAcceptDrops(bAccept != FALSE);
}

CWnd* CWnd::GetTopLevelParent() const {
  const CWnd* w = this;
  while ((w->m_dwStyle & WS_CHILD) && w->GetParent()) w = w->GetParent();
  return const_cast<CWnd*>(w);
}

void CWnd::SetWindowCursor(HCURSOR hCursor) {
  m_pImpl->cursor = hCursor;
  vel::ApplyCursor(this, hCursor);
}
