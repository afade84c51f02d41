/*
 * Scrolls a view over a larger area by keeping the offset of its top left corner in m_ptPos, in
 * pixels. Bar actions become scroll messages, OnScroll turns their codes into a distance, and
 * OnScrollBy limits it, moves the window contents and sets the bars to match. UpdateBars runs when
 * the content or window size changes: it decides which bars show and pulls the offset back into
 * range. OnPrepareDC then shifts drawing by the same offset.
 */
#include "platform/framework/scroll_view.h"

#include <QGridLayout>
#include <QScrollBar>
#include <algorithm>

#include "platform/framework/wnd_impl.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_const.h"

VEL_IMPLEMENT_DYNAMIC(CScrollView, CView)

const SIZE CScrollView::sizeDefault = {0, 0};

namespace {
// Actions without a scroll code of their own become SB_ENDSCROLL, for which OnScroll computes a
// distance of zero.
UINT ScrollCodeOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
      return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
      return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
      return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
      return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
      return SB_BOTTOM;
    case QAbstractSlider::SliderMove:
      return SB_THUMBTRACK;
    default:
      return SB_ENDSCROLL;
  }
}
}  // namespace

CScrollView::CScrollView() = default;
CScrollView::~CScrollView() = default;

void CScrollView::CreateNativeWindow(const CREATESTRUCT& cs) {
  // The client widget and the two scroll bars beside it, in one container.
  QWidget* parentWidget = m_pImpl->parent ? m_pImpl->parent->Impl()->client.data() : nullptr;
  auto* container = new QWidget(parentWidget);
  // Without WS_CHILD the container becomes a top-level window even if it has a parent widget.
  if (!(cs.style & WS_CHILD)) container->setWindowFlag(Qt::Window);
  auto* grid = new QGridLayout(container);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  auto* client = new vel::WndWidget(this, container);
  auto* hbar = new QScrollBar(Qt::Horizontal, container);
  auto* vbar = new QScrollBar(Qt::Vertical, container);
  grid->addWidget(client, 0, 0);
  grid->addWidget(vbar, 0, 1);
  grid->addWidget(hbar, 1, 0);
  // Both bars start hidden; UpdateBars shows them once the content is found not to fit.
  hbar->hide();
  vbar->hide();
  CScrollView* self = this;
  // Qt has already moved the slider position when this signal comes, so the message carries the
  // new position, which OnScroll uses for thumb codes.
  QObject::connect(hbar, &QAbstractSlider::actionTriggered, [self, hbar](int action) {
    if (CWnd::FromHandle(self))
      self->SendMessage(WM_HSCROLL,
                        MAKEWPARAM(static_cast<int>(ScrollCodeOf(action)), hbar->sliderPosition()));
  });
  QObject::connect(vbar, &QAbstractSlider::actionTriggered, [self, vbar](int action) {
    if (CWnd::FromHandle(self))
      self->SendMessage(WM_VSCROLL,
                        MAKEWPARAM(static_cast<int>(ScrollCodeOf(action)), vbar->sliderPosition()));
  });
  m_pImpl->widget = container;
  m_pImpl->client = client;
  m_pImpl->hasBackImage = true;
  m_pImpl->scrollBars[SB_HORZ] = hbar;
  m_pImpl->scrollBars[SB_VERT] = vbar;
}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine) {
  m_nMapMode = nMapMode;
  m_totalDev = CSize(std::max(sizeTotal.cx, 0), std::max(sizeTotal.cy, 0));
  m_pageDev = sizePage;
  m_lineDev = sizeLine;
  // A size of zero or less picks a default: a tenth of the total for the page, then a tenth of the
  // page for the line. A total of 2000 gives a page of 200 and a line of 20, so the page must be
  // settled first.
  if (m_pageDev.cx <= 0) m_pageDev.cx = m_totalDev.cx / 10;
  if (m_pageDev.cy <= 0) m_pageDev.cy = m_totalDev.cy / 10;
  if (m_lineDev.cx <= 0) m_lineDev.cx = m_pageDev.cx / 10;
  if (m_lineDev.cy <= 0) m_lineDev.cy = m_pageDev.cy / 10;
  // Before the window exists the sizes are just stored; OnSize calls UpdateBars later.
  if (m_hWnd) {
    UpdateBars();
    Invalidate(TRUE);
  }
}

CPoint CScrollView::MaxPosition() const {
  CRect rc;
  GetClientRect(&rc);
  // Content 1000 high in a client area 300 high can scroll to 700; content that fits gives 0. The
  // result changes when a bar appears, since that shrinks the client area.
  return CPoint(std::max(0, m_totalDev.cx - rc.Width()), std::max(0, m_totalDev.cy - rc.Height()));
}

void CScrollView::UpdateBars() {
  // Showing a bar resizes the client area, which can lead back here through OnSize; the flag stops
  // that nested call.
  if (m_bInsideUpdate || m_hWnd == nullptr) return;
  m_bInsideUpdate = true;
  QWidget* container = m_pImpl->widget;
  QScrollBar* hbar = m_pImpl->scrollBars[SB_HORZ];
  QScrollBar* vbar = m_pImpl->scrollBars[SB_VERT];
  if (container && hbar && vbar) {
    // Whether a bar is needed depends on the other one, which takes room from the window.
    QSize avail = container->size();
    const int barH = hbar->sizeHint().height();
    const int barW = vbar->sizeHint().width();
    // With 200 by 200 available, bars 15 thick and content 195 by 250, the width fits at first,
    // but the vertical bar leaves 185 and so the horizontal bar is needed too. The last test can
    // turn needH on only when needV is already true, so needV needs no second look.
    bool needH = m_totalDev.cx > avail.width();
    bool needV = m_totalDev.cy > avail.height() - (needH ? barH : 0);
    needH = m_totalDev.cx > avail.width() - (needV ? barW : 0);
    // isVisibleTo tells whether a bar would show once the container does, so the comparison also
    // works while the container is hidden.
    if (hbar->isVisibleTo(container) != needH || vbar->isVisibleTo(container) != needV) {
      hbar->setVisible(needH);
      vbar->setVisible(needV);
      container->layout()->activate();  // the client area changes size now, not later
    }
  }
  // The position stays inside the new range.
  const CPoint maxPos = MaxPosition();
  const CPoint clamped(std::clamp<LONG>(m_ptPos.x, 0, maxPos.x), std::clamp<LONG>(m_ptPos.y, 0, maxPos.y));
  if (clamped != m_ptPos) {
    // The contents move by the old offset less the new one: going from 700 back to 600 shifts them
    // down by 100.
    ScrollWindow(m_ptPos.x - clamped.x, m_ptPos.y - clamped.y);
    m_ptPos = clamped;
  }
  CRect rc;
  GetClientRect(&rc);
  for (int bar : {SB_HORZ, SB_VERT}) {
    QScrollBar* sb = m_pImpl->scrollBars[bar];
    if (sb == nullptr) continue;
    // Signals are blocked so that these updates are not reported as changes of the bar.
    const QSignalBlocker block(sb);
    sb->setRange(0, bar == SB_HORZ ? maxPos.x : maxPos.y);
    // The page step has the same cap as in OnScroll, the client size, so that a page never skips
    // content.
    sb->setPageStep(std::max(1, bar == SB_HORZ ? std::min<int>(m_pageDev.cx, rc.Width())
                                               : std::min<int>(m_pageDev.cy, rc.Height())));
    sb->setSingleStep(
        std::max(1, bar == SB_HORZ ? static_cast<int>(m_lineDev.cx) : static_cast<int>(m_lineDev.cy)));
    sb->setValue(bar == SB_HORZ ? m_ptPos.x : m_ptPos.y);
  }
  m_bInsideUpdate = false;
}

void CScrollView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  UpdateBars();
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
  const CPoint maxPos = MaxPosition();
  const int x = std::clamp<LONG>(m_ptPos.x + sizeScroll.cx, 0, maxPos.x);
  const int y = std::clamp<LONG>(m_ptPos.y + sizeScroll.cy, 0, maxPos.y);
  const CSize moved(x - m_ptPos.x, y - m_ptPos.y);
  // FALSE means the view is already at the limit in the wanted direction. With bDoScroll FALSE the
  // call is a query that changes nothing.
  if (moved.cx == 0 && moved.cy == 0) return FALSE;
  if (bDoScroll) {
    // The distance is the one left after clamping: at 690 with a maximum of 700, a request for 20
    // moves the contents by -10.
    ScrollWindow(-moved.cx, -moved.cy);
    m_ptPos = CPoint(x, y);
    for (int bar : {SB_HORZ, SB_VERT})
      if (QScrollBar* sb = m_pImpl->scrollBars[bar]) {
        const QSignalBlocker block(sb);
        sb->setValue(bar == SB_HORZ ? x : y);
      }
  }
  return TRUE;
}

void CScrollView::ScrollToPosition(POINT pt) { OnScrollBy(CSize(pt.x - m_ptPos.x, pt.y - m_ptPos.y), TRUE); }

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll) {
  auto delta = [&](UINT code, int pos, int page, int line, int maxPos, int track) {
    switch (code) {
      case SB_TOP:
        return -pos;
      case SB_BOTTOM:
        return maxPos - pos;
      case SB_LINEUP:
        return -line;
      case SB_LINEDOWN:
        return line;
      case SB_PAGEUP:
        return -page;
      case SB_PAGEDOWN:
        return page;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION:
        // Thumb codes give an absolute position, so the current one is subtracted: a track of 340
        // at position 100 yields 240.
        return track - pos;
      default:
        return 0;
    }
  };
  const CPoint maxPos = MaxPosition();
  CRect rc;
  GetClientRect(&rc);
  // The low byte holds the horizontal code and the high byte the vertical one; 0xFF marks an axis
  // that stays still. Both axes share nPos.
  const UINT hCode = LOBYTE(static_cast<WORD>(nScrollCode));
  const UINT vCode = HIBYTE(static_cast<WORD>(nScrollCode));
  const int dx = hCode == 0xFF ? 0
                               : delta(hCode, m_ptPos.x, std::min<int>(m_pageDev.cx, rc.Width()),
                                       m_lineDev.cx, maxPos.x, static_cast<int>(nPos));
  const int dy = vCode == 0xFF ? 0
                               : delta(vCode, m_ptPos.y, std::min<int>(m_pageDev.cy, rc.Height()),
                                       m_lineDev.cy, maxPos.y, static_cast<int>(nPos));
  return OnScrollBy(CSize(dx, dy), bDoScroll);
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) { OnScroll(MAKEWORD(nSBCode, 0xFF), nPos); }

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) { OnScroll(MAKEWORD(0xFF, nSBCode), nPos); }

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  // A negative origin lets drawing code use content coordinates: at offset 300, a point at 500
  // lands at 200 in the window. Printing is not shifted by the scroll offset.
  if (pDC != nullptr && !pDC->IsPrinting()) pDC->SetViewportOrg(-m_ptPos.x, -m_ptPos.y);
  if (pDC != nullptr) pDC->SetMapMode(MM_TEXT);
  CView::OnPrepareDC(pDC, pInfo);
}

// The position is stored as given, without clamping; the next UpdateBars brings it into range. A
// bar other than SB_HORZ counts as vertical.
void CScrollView::OnScrollPosChanged(int nBar, int nPos) {
  // The thumb moved without scrolling: the position follows and the view repaints.
  if (nBar == SB_HORZ)
    m_ptPos.x = nPos;
  else
    m_ptPos.y = nPos;
  Invalidate(FALSE);
}
