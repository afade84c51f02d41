// The frame's control bars: docking at the four sides, floating, showing and hiding, and the
// bar-state record in the profile.
#include <QBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

#include "platform/framework/control_bar.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/wnd_impl.h"
#include "platform/system/profile.h"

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

constexpr const char* kBarStateEntry = "BarState";
constexpr const char* kBarStateMagic = "VBS1";
constexpr long kMaxFloatCoordinate = 100000;

struct BarRecord {
  UINT id;
  bool visible;
  DWORD side;
  bool floating;
  int x, y;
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

void CFrameWnd::PlaceControlBar(CControlBar* pBar) {
  QWidget* w = pBar->Impl()->widget;
  if (w == nullptr) return;
  QWidget* oldFloat =
      (w->parentWidget() && w->parentWidget()->isWindow() && w->parentWidget() != m_pImpl->widget)
          ? w->parentWidget()
          : nullptr;
  if (pBar->m_bFloating) {
    const bool horz = (pBar->m_dwSide & CBRS_ORIENT_HORZ) != 0;
    const CSize size = pBar->CalcFixedLayout(FALSE, horz);
    QWidget* win = oldFloat;
    if (win == nullptr) {
      win = new QWidget(m_pImpl->widget, Qt::Tool);
      new QVBoxLayout(win);
      win->layout()->setContentsMargins(0, 0, 0, 0);
      w->setParent(win);
      win->layout()->addWidget(w);
    }
    w->setFixedSize(size.cx, size.cy);
    win->adjustSize();
    if (win->layout()) win->layout()->activate();
    // The bar's own top left goes to the point.
    win->move(pBar->m_ptFloat.x - w->pos().x(), pBar->m_ptFloat.y - w->pos().y());
    // The window system may put a frame around the window: correct by where the bar landed.
    const QPoint landed = w->mapToGlobal(QPoint(0, 0));
    win->move(win->pos() + QPoint(pBar->m_ptFloat.x, pBar->m_ptFloat.y) - landed);
    pBar->ShowWindow(pBar->m_bShown ? SW_SHOW : SW_HIDE);
    win->setVisible(pBar->m_bShown && m_pImpl->widget && m_pImpl->widget->isVisible());
  } else {
    QWidget* slot = m_pImpl->dockSlots[SlotOf(pBar->m_dwSide)];
    if (slot == nullptr) return;
    if (w->parentWidget() != slot) {
      w->setParent(slot);
      static_cast<QBoxLayout*>(slot->layout())->addWidget(w);
      if (oldFloat) oldFloat->deleteLater();
    }
    const bool horz = (pBar->m_dwSide & CBRS_ORIENT_HORZ) != 0;
    const CSize size = pBar->CalcFixedLayout(TRUE, horz);
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (horz)
      w->setFixedHeight(size.cy);
    else
      w->setFixedWidth(size.cx);
    pBar->ShowWindow(pBar->m_bShown ? SW_SHOW : SW_HIDE);
    if (slot->layout()) slot->layout()->activate();
  }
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

void CFrameWnd::SaveBarState(const char* lpszProfileName) const {
  if (lpszProfileName == nullptr) return;
  std::ostringstream out;
  out << kBarStateMagic << ';' << m_listControlBars.size();
  for (const CControlBar* bar : m_listControlBars)
    out << ';' << bar->GetDlgCtrlID() << ',' << (bar->m_bShown ? 1 : 0) << ',' << bar->m_dwSide << ','
        << (bar->m_bFloating ? 1 : 0) << ',' << bar->m_ptFloat.x << ',' << bar->m_ptFloat.y;
  WriteProfileString(lpszProfileName, kBarStateEntry, out.str().c_str());
}

BOOL CFrameWnd::LoadBarState(const char* lpszProfileName) {
  if (lpszProfileName == nullptr) return FALSE;
  const std::string record = GetProfileString(lpszProfileName, kBarStateEntry, "");
  if (record.empty()) return FALSE;
  // The whole record is read and checked before any bar moves.
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t at = record.find(';', start);
    fields.push_back(record.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  auto number = [](const std::string& s, long lo, long hi, long& out) {
    if (s.empty() || s.size() > 12) return false;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
  };
  long count = 0;
  if (fields.size() < 2 || fields[0] != kBarStateMagic || !number(fields[1], 0, 1000, count) ||
      fields.size() != static_cast<size_t>(count) + 2)
    return FALSE;
  std::vector<BarRecord> records;
  std::set<UINT> seen;
  for (size_t i = 2; i < fields.size(); ++i) {
    std::vector<long> v;
    std::stringstream item(fields[i]);
    std::string part;
    while (std::getline(item, part, ',')) {
      long n = 0;
      if (!number(part, -kMaxFloatCoordinate, kMaxFloatCoordinate, n)) return FALSE;
      v.push_back(n);
    }
    if (v.size() != 6 || v[0] <= 0 || (v[1] != 0 && v[1] != 1) || (v[3] != 0 && v[3] != 1)) return FALSE;
    const BarRecord r{static_cast<UINT>(v[0]),  v[1] == 1,
                      static_cast<DWORD>(v[2]), v[3] == 1,
                      static_cast<int>(v[4]),   static_cast<int>(v[5])};
    if (!IsOneSide(r.side) || GetControlBar(r.id) == nullptr || !seen.insert(r.id).second) return FALSE;
    records.push_back(r);
  }
  for (const BarRecord& r : records) {
    CControlBar* bar = GetControlBar(r.id);
    bar->m_bShown = r.visible;
    bar->m_dwSide = r.side;
    bar->m_bFloating = r.floating;
    bar->m_ptFloat = CPoint(r.x, r.y);
    PlaceControlBar(bar);
  }
  RecalcLayout();
  return TRUE;
}
