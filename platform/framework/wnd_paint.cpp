// Painting of windows: invalidation, the update region, paint brackets, scrolling the client
// area, and the positions of the windows' scroll bars.
#include <QPainter>
#include <QScrollBar>

#include "platform/framework/wnd.h"
#include "platform/framework/wnd_impl.h"
#include "platform/gdi/image_dc.h"

// ---- painting ----------------------------------------------------------------------------

void CWnd::Invalidate(BOOL bErase) { InvalidateRect(nullptr, bErase); }

// Windows without a back image are left alone. The back image is synced first so that the
// rectangle is clipped to the present client size, and nothing is recorded when the clipped part
// is empty.
void CWnd::InvalidateRect(const RECT* lpRect, BOOL bErase) {
  if (m_hWnd == nullptr || !m_pImpl->hasBackImage) return;
  m_pImpl->SyncBackImage();
  const QRect all = m_pImpl->back.rect();
  const QRect r = lpRect ? vel::ToQRect(*lpRect).intersected(all) : all;
  if (r.isEmpty()) return;
  m_pImpl->update += r;
  // The flag covers the whole update region: one request with bErase makes the next BeginPaint
  // erase everything pending, and a later request without it does not take it back.
  if (bErase) m_pImpl->erasePending = true;
  m_pImpl->Present(&r);
}

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase) {
  if (m_hWnd == nullptr || !m_pImpl->hasBackImage || pRgn == nullptr) return;
  m_pImpl->SyncBackImage();
  const QRegion r = vel::RegionOf(pRgn).intersected(m_pImpl->back.rect());
  if (r.isEmpty()) return;
  m_pImpl->update += r;
  if (bErase) m_pImpl->erasePending = true;
  // The update region keeps the exact shape; only the present is widened to its bounding
  // rectangle.
  const QRect bounds = r.boundingRect();
  m_pImpl->Present(&bounds);
}

void CWnd::ValidateRect(const RECT* lpRect) {
  if (m_hWnd == nullptr) return;
  if (lpRect == nullptr) {
    m_pImpl->update = QRegion();
    m_pImpl->erasePending = false;
  } else {
    // A pending erase stays, as other parts of the region may still need it.
    m_pImpl->update -= vel::ToQRect(*lpRect);
  }
}

BOOL CWnd::GetUpdateRect(RECT* lpRect, BOOL) {
  const QRect r = m_pImpl->update.boundingRect();
  // QRect's right() is the last column inside, while a RECT's right lies one past it: left 10 and
  // width 20 give right() 29 and a RECT right of 30.
  if (lpRect)
    *lpRect = r.isEmpty() ? RECT{0, 0, 0, 0} : RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  return !r.isEmpty();
}

void CWnd::UpdateWindow() {
  if (m_hWnd == nullptr) return;
  m_pImpl->SyncBackImage();
  m_pImpl->PaintPending();
}

// A region takes precedence over the rectangle when invalidating. The update comes last, so the
// paint sees the region as the other flags left it.
BOOL CWnd::RedrawWindow(const RECT* lpRectUpdate, CRgn* prgnUpdate, UINT flags) {
  if (m_hWnd == nullptr) return FALSE;
  if ((flags & RDW_INVALIDATE) && prgnUpdate)
    InvalidateRgn(prgnUpdate, (flags & RDW_ERASE) != 0);
  else if (flags & RDW_INVALIDATE)
    InvalidateRect(lpRectUpdate, (flags & RDW_ERASE) != 0);
  if (flags & RDW_VALIDATE) ValidateRect(lpRectUpdate);
  if (flags & RDW_UPDATENOW) UpdateWindow();
  return TRUE;
}

void CWnd::ScrollWindow(int xAmount, int yAmount, const RECT* lpRect, const RECT* lpClipRect) {
  if (m_hWnd == nullptr) return;
  if (m_pImpl->hasBackImage) {
    m_pImpl->SyncBackImage();
    QImage& img = m_pImpl->back;
    const QRect all = img.rect();
    const QRect area = lpRect ? vel::ToQRect(*lpRect).intersected(all) : all;
    const QRect clip = lpClipRect ? vel::ToQRect(*lpClipRect).intersected(all) : all;
    const QRect dest = area.translated(xAmount, yAmount).intersected(clip);
    if (!dest.isEmpty()) {
      // The pixels are copied out first, since source and destination usually overlap. Source mode
      // then replaces the old pixels instead of blending with them.
      const QImage src = img.copy(dest.translated(-xAmount, -yAmount));
      QPainter p(&img);
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(dest.topLeft(), src);
    }
    // What the move uncovered needs painting; pending updates move with the content.
    QRegion moved = m_pImpl->update.intersected(area).translated(xAmount, yAmount).intersected(clip);
    // With a 100 by 50 area scrolled by yAmount -10, rows 10 to 49 land on 0 to 39 and rows 40 to
    // 49 become pending; an update waiting at rows 20 to 29 moves to 10 to 19.
    m_pImpl->update = (m_pImpl->update - area) + moved + (QRegion(area.intersected(clip)) - QRegion(dest));
    m_pImpl->erasePending = true;
    m_pImpl->Present();
  }
  // Child windows follow only when the whole client area scrolls; owned windows without WS_CHILD
  // stay where they are.
  if (lpRect == nullptr) {
    for (CWnd* w : std::vector<CWnd*>(vel::LiveWindows().begin(), vel::LiveWindows().end()))
      if (w->m_pImpl->parent == this && (w->m_dwStyle & WS_CHILD) && w->m_pImpl->widget)
        w->m_pImpl->widget->move(w->m_pImpl->widget->pos() + QPoint(xAmount, yAmount));
  }
  vel::ScrollCaret(this, xAmount, yAmount);
}

void CWnd::BeginPaint(PAINTSTRUCT* ps) {
  PAINTSTRUCT local;
  if (ps == nullptr) ps = &local;
  m_pImpl->SyncBackImage();
  const QRect r = m_pImpl->update.boundingRect();
  ps->rcPaint = r.isEmpty() ? RECT{0, 0, 0, 0} : RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  // The region moves to paintClip and is emptied before any message goes out, so whatever the
  // erase handler invalidates is kept for the next paint.
  m_pImpl->paintClip = m_pImpl->update;
  m_pImpl->update = QRegion();
  m_pImpl->inPaint = true;
  ps->fErase = FALSE;
  if (m_pImpl->erasePending) {
    m_pImpl->erasePending = false;
    CImageDC eraseDC(&m_pImpl->back, true);
    vel::SelectClipRegion(eraseDC, m_pImpl->paintClip);
    // A handler that returns 0 has not erased, so fErase tells the painter to fill the background
    // itself.
    ps->fErase = SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<CDC*>(&eraseDC))) == 0;
  }
}

// Ends the bracket BeginPaint opened: the clip's bounds are taken before it is emptied, then that
// part is presented.
void CWnd::EndPaint(const PAINTSTRUCT* ps) {
  m_pImpl->inPaint = false;
  const QRect r = m_pImpl->paintClip.boundingRect();
  m_pImpl->paintClip = QRegion();
  (void)ps;
  if (!r.isEmpty()) m_pImpl->Present(&r);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL) {
  if (nBar < 0 || nBar > 1 || m_pImpl->scrollBars[nBar] == nullptr) return 0;
  QScrollBar* sb = m_pImpl->scrollBars[nBar];
  const int old = sb->value();
  {
    // The bar's own signals are held back, so the change is reported once, by the call below. That
    // call passes the value the bar accepted: 150 on a range of 0 to 100 arrives as 100.
    const QSignalBlocker block(sb);
    sb->setValue(nPos);
  }
  OnScrollPosChanged(nBar, sb->value());
  return old;
}

int CWnd::GetScrollPos(int nBar) const {
  if (nBar < 0 || nBar > 1 || m_pImpl->scrollBars[nBar] == nullptr) return 0;
  return m_pImpl->scrollBars[nBar]->value();
}

void CWnd::GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const {
  const bool has = nBar >= 0 && nBar <= 1 && m_pImpl->scrollBars[nBar] != nullptr;
  if (lpMinPos) *lpMinPos = has ? m_pImpl->scrollBars[nBar]->minimum() : 0;
  if (lpMaxPos) *lpMaxPos = has ? m_pImpl->scrollBars[nBar]->maximum() : 0;
}

int CWnd::GetScrollLimit(int nBar) const {
  int lo = 0;
  int hi = 0;
  GetScrollRange(nBar, &lo, &hi);
  return hi;
}

void CWnd::SetBackgroundColor(COLORREF color) { m_pImpl->background = color; }

// The pointer leads to the window's own region, which EndPaint empties, so it should not be kept
// beyond the paint.
const QRegion* vel::PaintClip(CWnd* pWnd) {
  if (CWnd::FromHandle(pWnd) == nullptr || !pWnd->Impl()->inPaint) return nullptr;
  return &pWnd->Impl()->paintClip;
}
