// The frame's control bars: docking at the four sides, floating, showing and hiding, and the
// bar-state record in the profile.
#include <QBoxLayout>
#include <QResizeEvent>
#include <QWidget>
#include <algorithm>

#include "platform/framework/control_bar.h"
#include "platform/framework/dock_state.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/wnd_frame_rect.h"
#include "platform/framework/wnd_impl.h"

namespace {

int SlotOf(DWORD side) {
  switch (side) {
    case CBRS_ALIGN_BOTTOM:
      return 1;
    case CBRS_ALIGN_LEFT:
      return 2;
    case CBRS_ALIGN_RIGHT:
      return 3;
    default:
      return 0;
  }
}

DWORD SideOfDockBar(UINT id) {
  switch (id) {
    case AFX_IDW_DOCKBAR_TOP:
      return CBRS_ALIGN_TOP;
    case AFX_IDW_DOCKBAR_BOTTOM:
      return CBRS_ALIGN_BOTTOM;
    case AFX_IDW_DOCKBAR_LEFT:
      return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT:
      return CBRS_ALIGN_RIGHT;
    default:
      return 0;
  }
}

bool IsOneSide(DWORD side) {
  return side == CBRS_ALIGN_TOP || side == CBRS_ALIGN_BOTTOM || side == CBRS_ALIGN_LEFT ||
         side == CBRS_ALIGN_RIGHT;
}

// The smallest floating window of a bar that sizes itself.
constexpr int kMinFloatSide = 8;

// Asks a floating bar that sizes itself for its size when the user resizes its window: the new
// width, or the new height when only that changed.
class FloatResizeFilter : public QObject {
 public:
  FloatResizeFilter(CControlBar* bar, CPoint* floatPoint, QObject* parent)
      : QObject(parent), bar_(bar), floatPoint_(floatPoint) {}
  bool busy = false;     // the frame is placing the window itself, or the bar has a fixed size
  bool horz = true;      // the bar floats laid out horizontally
  bool placing = false;  // the frame is moving the window to the bar's floating point

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  CControlBar* bar_;
  CPoint* floatPoint_;  // the bar's floating point
};

}  // namespace

void CFrameWnd::EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }

void CFrameWnd::AddControlBar(CControlBar* pBar) {
  if (pBar == nullptr ||
      std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar) != m_listControlBars.end())
    return;
  m_listControlBars.push_back(pBar);
  AddCmdUIClient(pBar);
  PlaceControlBar(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar) {
  std::erase(m_listControlBars, pBar);
  RemoveCmdUIClient(pBar);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const {
  for (CControlBar* bar : m_listControlBars)
    if (static_cast<UINT>(bar->GetDlgCtrlID()) == nID) return bar;
  return nullptr;
}

namespace {

bool FloatResizeFilter::eventFilter(QObject* watched, QEvent* e) {
  if (bar_ == nullptr || CWnd::FromHandle(bar_) == nullptr) return false;
  if (e->type() == QEvent::Move) {
    // Where the user puts the window is the bar's floating point from now on, so that laying the
    // frame out again leaves it there.
    auto* win = static_cast<QWidget*>(watched);
    if (!placing && win->isVisible() && !vel::IsFramePlacementPending(win)) {
      const QPoint at = vel::WindowFrameRect(win).topLeft();
      *floatPoint_ = CPoint(at.x(), at.y());
    }
    return false;
  }
  if (e->type() != QEvent::Resize || busy) return false;
  auto* re = static_cast<QResizeEvent*>(e);
  const QSize was = re->oldSize(), now = re->size();
  if (!was.isValid() || was == now) return false;
  QWidget* w = bar_->Impl()->widget;
  const DWORD mode = (horz ? LM_HORZ : 0) | LM_COMMIT;
  const CSize size = was.width() != now.width() ? bar_->CalcDynamicLayout(now.width(), mode)
                                                : bar_->CalcDynamicLayout(now.height(), mode | LM_LENGTHY);
  busy = true;
  w->resize(std::max<int>(size.cx, 0), std::max<int>(size.cy, 0));
  static_cast<QWidget*>(watched)->resize(std::max<int>(size.cx, kMinFloatSide),
                                         std::max<int>(size.cy, kMinFloatSide));
  busy = false;
  bar_->Impl()->SyncBackImage();
  bar_->Invalidate();
  return false;
}

}  // namespace

void CFrameWnd::PlaceControlBar(CControlBar* pBar) {
  QWidget* w = pBar->Impl()->widget;
  if (w == nullptr) return;
  QWidget* oldFloat =
      (w->parentWidget() && w->parentWidget()->isWindow() && w->parentWidget() != m_pImpl->widget)
          ? w->parentWidget()
          : nullptr;
  const bool dynamic = (pBar->m_dwBarStyle & CBRS_SIZE_DYNAMIC) != 0;
  const bool horz = (pBar->m_dwSide & CBRS_ORIENT_HORZ) != 0;
  if (pBar->m_bFloating) {
    // A bar that sizes itself floats at its most recently used width, in a window the user may
    // resize; the others keep their fixed size.
    const CSize size = dynamic ? pBar->CalcDynamicLayout(-1, (horz ? LM_HORZ : 0) | LM_MRUWIDTH | LM_COMMIT)
                               : pBar->CalcFixedLayout(FALSE, horz);
    QWidget* win = oldFloat;
    if (win == nullptr) {
      win = new QWidget(m_pImpl->widget, Qt::Tool);
      // A floating bar of buttons is not made the active window by a click: the keys stay in the
      // drawing. A bar with a field to type into takes them when that field is clicked.
      bool typed = false;
      for (QWidget* child : w->findChildren<QWidget*>()) typed |= child->focusPolicy() != Qt::NoFocus;
      if (!typed) {
        win->setAttribute(Qt::WA_ShowWithoutActivating);
        win->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
      }
      new QVBoxLayout(win);
      win->layout()->setContentsMargins(0, 0, 0, 0);
      w->setParent(win);
      win->layout()->addWidget(w);
    }
    // The floating window bears the bar's title.
    win->setWindowTitle(QString::fromStdString(pBar->GetWindowText()));
    FloatResizeFilter* filter = nullptr;
    for (QObject* child : win->children())
      if (auto* f = dynamic_cast<FloatResizeFilter*>(child)) filter = f;
    if (filter == nullptr) {
      filter = new FloatResizeFilter(pBar, &pBar->m_ptFloat, win);
      win->installEventFilter(filter);
    }
    filter->busy = true;
    filter->horz = horz;
    if (dynamic) {
      w->setMinimumSize(0, 0);
      w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      win->layout()->setSizeConstraint(QLayout::SetNoConstraint);
      w->resize(size.cx, size.cy);
      win->resize(std::max<int>(size.cx, kMinFloatSide), std::max<int>(size.cy, kMinFloatSide));
    } else {
      w->setFixedSize(size.cx, size.cy);
      win->adjustSize();
    }
    if (win->layout()) win->layout()->activate();
    filter->busy = !dynamic;  // only bars that size themselves follow the user's resizing
    // The floating window's top left, frame included, goes to the point.
    filter->placing = true;
    vel::MoveWindowFrame(win, QPoint(pBar->m_ptFloat.x, pBar->m_ptFloat.y));
    filter->placing = false;
    pBar->ShowWindow(pBar->m_bShown ? SW_SHOW : SW_HIDE);
    win->setVisible(pBar->m_bShown && m_pImpl->widget && m_pImpl->widget->isVisible());
  } else {
    QWidget* slot = m_pImpl->dockSlots[SlotOf(pBar->m_dwSide)];
    if (slot == nullptr) return;
    auto* box = static_cast<QBoxLayout*>(slot->layout());
    if (w->parentWidget() != slot) {
      w->setParent(slot);
      box->addWidget(w);
      if (oldFloat) oldFloat->deleteLater();
    }
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (dynamic) {
      // Its own size along the side too, from the side's start.
      const CSize size = pBar->CalcDynamicLayout(-1, horz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK);
      w->setFixedSize(std::max<int>(size.cx, 0), std::max<int>(size.cy, 0));
      box->setAlignment(w, horz ? Qt::AlignLeft : Qt::AlignTop);
    } else {
      const CSize size = pBar->CalcFixedLayout(TRUE, horz);
      if (horz)
        w->setFixedHeight(size.cy);
      else
        w->setFixedWidth(size.cx);
      box->setAlignment(w, Qt::Alignment());
    }
    pBar->ShowWindow(pBar->m_bShown ? SW_SHOW : SW_HIDE);
    if (slot->layout()) slot->layout()->activate();
  }
  // Where the bar is decides where its client area lies in its window.
  vel::PlaceBarClient(pBar);
  pBar->Impl()->SyncBackImage();
  pBar->Invalidate();
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, const RECT*) {
  if (pBar == nullptr ||
      std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar) == m_listControlBars.end())
    return;
  const DWORD allowed = m_dwDockStyle & pBar->GetDockStyle();
  DWORD side = SideOfDockBar(nDockBarID);
  if (side == 0) {
    for (DWORD s : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT})
      if (allowed & s) {
        side = s;
        break;
      }
  }
  // A side that the frame or the bar does not allow leaves the bar where it is.
  if (side == 0 || !(allowed & side)) return;
  pBar->m_dwSide = side;
  pBar->m_bFloating = false;
  PlaceControlBar(pBar);
  RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle) {
  if (pBar == nullptr ||
      std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar) == m_listControlBars.end())
    return;
  pBar->m_bFloating = true;
  pBar->m_dwSide = (dwStyle & CBRS_ALIGN_BOTTOM)  ? CBRS_ALIGN_BOTTOM
                   : (dwStyle & CBRS_ALIGN_LEFT)  ? CBRS_ALIGN_LEFT
                   : (dwStyle & CBRS_ALIGN_RIGHT) ? CBRS_ALIGN_RIGHT
                                                  : CBRS_ALIGN_TOP;
  pBar->m_ptFloat = point;
  PlaceControlBar(pBar);
  RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL) {
  if (pBar == nullptr ||
      std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar) == m_listControlBars.end())
    return;
  pBar->m_bShown = bShow != FALSE;
  PlaceControlBar(pBar);
  RecalcLayout();
}

void CFrameWnd::GetDockState(CDockState& state) const {
  state.Clear();
  for (const CControlBar* bar : m_listControlBars) {
    auto info = std::make_unique<CControlBarInfo>();
    info->m_nBarID = static_cast<UINT>(bar->GetDlgCtrlID());
    info->m_bVisible = bar->m_bShown;
    info->m_dwSide = bar->m_dwSide;
    info->m_bHorz = (bar->m_dwSide & CBRS_ORIENT_HORZ) != 0;
    info->m_bFloating = bar->m_bFloating;
    info->m_pointPos = bar->m_ptFloat;
    state.m_arrBarInfo.push_back(std::move(info));
  }
}

BOOL CFrameWnd::SetDockState(const CDockState& state) {
  // Every bar record must name a bar of this frame before any bar moves.
  std::vector<std::pair<CControlBar*, const CControlBarInfo*>> places;
  for (const auto& info : state.m_arrBarInfo) {
    if (info->m_nBarID == AFX_IDW_DOCKBAR_FLOAT) continue;
    CControlBar* bar = GetControlBar(info->m_nBarID);
    if (bar == nullptr || !IsOneSide(info->m_dwSide)) return FALSE;
    places.emplace_back(bar, info.get());
  }
  for (const auto& [bar, info] : places) {
    bar->m_bShown = info->m_bVisible != FALSE;
    bar->m_dwSide = info->m_dwSide;
    bar->m_bFloating = info->m_bFloating != FALSE;
    bar->m_ptFloat = info->m_pointPos;
    PlaceControlBar(bar);
  }
  RecalcLayout();
  return TRUE;
}

void CFrameWnd::SaveBarState(const char* lpszProfileName) const {
  CDockState state;
  GetDockState(state);
  state.SaveState(lpszProfileName);
}

BOOL CFrameWnd::LoadBarState(const char* lpszProfileName) {
  CDockState state;
  return state.LoadState(lpszProfileName) && SetDockState(state);
}
