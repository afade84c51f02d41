/*
 * Keeps a scroll bar's range, page and position in its own members and treats the QScrollBar as a
 * display of them. Setters clamp the members and then call Apply, which copies them to the widget.
 * User actions go the other way, through the Qt signal handlers and Send to the parent, whose
 * answer returns by SetScrollPos. The members can therefore be set before a widget exists.
 */
#include "platform/framework/scroll_bar.h"

#include <QScrollBar>
#include <algorithm>

#include "platform/framework/control_impl.h"
#include "platform/framework/scroll_view.h"

namespace {
QScrollBar* Bar(const vel::WndImpl* impl) { return qobject_cast<QScrollBar*>(impl->widget.data()); }
}  // namespace

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("ScrollBar", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CScrollBar::CreateNativeWindow(const CREATESTRUCT& cs) {
  auto* bar = new QScrollBar((cs.style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal,
                             vel::ControlParentWidget(this, cs));
  bar->setFocusPolicy(Qt::NoFocus);
  vel::WndImpl* impl = m_pImpl.get();
  // The handler holds impl and looks up the owner at each signal, so it is not tied to the
  // CScrollBar object that made the widget.
  QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [impl](int action) {
    auto* self = dynamic_cast<CScrollBar*>(impl->owner);
    QScrollBar* b = Bar(impl);
    if (self == nullptr || b == nullptr || self->m_bSetting) return;
    UINT code = 0;
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd:
        code = SB_LINEDOWN;
        break;
      case QAbstractSlider::SliderSingleStepSub:
        code = SB_LINEUP;
        break;
      case QAbstractSlider::SliderPageStepAdd:
        code = SB_PAGEDOWN;
        break;
      case QAbstractSlider::SliderPageStepSub:
        code = SB_PAGEUP;
        break;
      case QAbstractSlider::SliderToMinimum:
        code = SB_TOP;
        break;
      case QAbstractSlider::SliderToMaximum:
        code = SB_BOTTOM;
        break;
      case QAbstractSlider::SliderMove:
        // The thumb follows the drag; the position stays the parent's to set.
        self->m_nTrack = b->sliderPosition();
        self->Send(SB_THUMBTRACK, self->m_nTrack);
        return;
      default:
        return;
    }
    // The bar itself does not move: the parent decides with SetScrollPos.
    b->setSliderPosition(self->m_nPos);
    self->Send(code, 0);
  });
  QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [impl]() {
    auto* self = dynamic_cast<CScrollBar*>(impl->owner);
    if (self == nullptr) return;
    self->Send(SB_THUMBPOSITION, self->m_nTrack);
    // The parent may have destroyed the bar during the message. If not, the thumb goes to m_nPos,
    // which drops a drag the parent did not accept.
    if (CWnd::FromHandle(self)) self->Apply();
  });
  vel::SetControlWidget(this, bar);
  // Apply finds the bar through impl->widget, so it has to follow the hand-over above.
  Apply();
}

void CScrollBar::Send(UINT nCode, int nPos) {
  CWnd* parent = GetParent();
  if (CWnd::FromHandle(parent) == nullptr) return;
  parent->SendMessage((m_dwStyle & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(nCode, nPos),
                      reinterpret_cast<LPARAM>(this));
}

void CScrollBar::Apply() {
  QScrollBar* b = Bar(m_pImpl.get());
  if (b == nullptr) return;
  m_bSetting = true;
  // The range goes before the value because Qt bounds a value to the current range.
  b->setRange(m_nMin, GetScrollLimit());
  b->setPageStep(std::max<int>(1, static_cast<int>(m_nPage)));
  b->setValue(m_nPos);
  m_bSetting = false;
}

int CScrollBar::GetScrollLimit() const {
  // With a range of 0 to 100 and a page of 10 the limit is 91, where the page covers 91 to 100. A
  // page larger than the range gives m_nMin, which keeps the bounds of the clamps in order.
  const int limit = m_nPage > 0 ? m_nMax - static_cast<int>(m_nPage) + 1 : m_nMax;
  return std::max(m_nMin, limit);
}

int CScrollBar::SetScrollPos(int nPos, BOOL) {
  const int old = m_nPos;
  m_nPos = std::clamp(nPos, m_nMin, GetScrollLimit());
  Apply();
  return old;
}

int CScrollBar::GetScrollPos() const { return m_nPos; }

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL) {
  m_nMin = std::min(nMinPos, nMaxPos);
  m_nMax = std::max(nMinPos, nMaxPos);
  m_nPos = std::clamp(m_nPos, m_nMin, GetScrollLimit());
  Apply();
}

void CScrollBar::GetScrollRange(int* lpMinPos, int* lpMaxPos) const {
  if (lpMinPos) *lpMinPos = m_nMin;
  if (lpMaxPos) *lpMaxPos = m_nMax;
}

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO si, BOOL) {
  if (si == nullptr) return FALSE;
  if (si->fMask & SIF_RANGE) {
    m_nMin = std::min(si->nMin, si->nMax);
    m_nMax = std::max(si->nMin, si->nMax);
  }
  // The page is bounded by the range just stored, and the position below by both, so the order
  // matters: 0 to 9 allows a page of at most 10.
  if (si->fMask & SIF_PAGE) m_nPage = std::min<UINT>(si->nPage, static_cast<UINT>(m_nMax - m_nMin + 1));
  if (si->fMask & SIF_POS) m_nPos = si->nPos;
  m_nPos = std::clamp(m_nPos, m_nMin, GetScrollLimit());
  Apply();
  return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO si, UINT nMask) const {
  if (si == nullptr) return FALSE;
  si->fMask = nMask;
  if (nMask & SIF_RANGE) si->nMin = m_nMin, si->nMax = m_nMax;
  if (nMask & SIF_PAGE) si->nPage = m_nPage;
  if (nMask & SIF_POS) si->nPos = m_nPos;
  if (nMask & SIF_TRACKPOS) si->nTrackPos = m_nTrack;
  return TRUE;
}

LRESULT CScrollBar::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
  // A scroll ends when the mouse button is let go.
  if (message == WM_LBUTTONUP && CWnd::FromHandle(this)) Send(SB_ENDSCROLL, 0);
  return r;
}

void CScrollBar::TakeStateFrom(CWnd* pOld) {
  // An object of another type leaves the defaults in place. The widget is not touched here; Apply
  // passes the values on.
  if (auto* old = dynamic_cast<CScrollBar*>(pOld)) {
    m_nMin = old->m_nMin;
    m_nMax = old->m_nMax;
    m_nPos = old->m_nPos;
    m_nPage = old->m_nPage;
    m_nTrack = old->m_nTrack;
  }
}
