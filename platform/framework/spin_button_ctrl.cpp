/*
 * Builds an up-down control from two tool buttons, with a position kept in a range and an optional
 * buddy window. A click runs Step, which asks through UDN_DELTAPOS, moves the position and then
 * sends scroll messages. With UDS_SETBUDDYINT the buddy's text carries the number both ways:
 * SetPos writes it and GetPos reads it back. The range may run downward, with the lower end above
 * the upper, so code that compares with it sorts the ends first.
 */
#include "platform/framework/spin_button_ctrl.h"

#include <QBoxLayout>
#include <QToolButton>
#include <algorithm>
#include <string>

#include "platform/framework/control_impl.h"
#include "platform/framework/scroll_view.h"

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("Spin", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CSpinButtonCtrl::CreateNativeWindow(const CREATESTRUCT& cs) {
  auto* w = new QWidget(vel::ControlParentWidget(this, cs));
  const bool horz = cs.style & UDS_HORZ;
  // The up button is added first, so right-to-left layout puts it on the right, matching its right
  // arrow.
  auto* box = new QBoxLayout(horz ? QBoxLayout::RightToLeft : QBoxLayout::TopToBottom, w);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  auto* up = new QToolButton(w);
  auto* down = new QToolButton(w);
  up->setArrowType(horz ? Qt::RightArrow : Qt::UpArrow);
  down->setArrowType(horz ? Qt::LeftArrow : Qt::DownArrow);
  box->addWidget(up);
  box->addWidget(down);
  vel::WndImpl* impl = m_pImpl.get();
  // The click finds the control through impl's current owner; when that is not a spin control,
  // nothing happens.
  QObject::connect(up, &QToolButton::clicked, w, [impl]() {
    if (auto* s = dynamic_cast<CSpinButtonCtrl*>(impl->owner)) s->Step(1);
  });
  QObject::connect(down, &QToolButton::clicked, w, [impl]() {
    if (auto* s = dynamic_cast<CSpinButtonCtrl*>(impl->owner)) s->Step(-1);
  });
  vel::SetControlWidget(this, w);
  // An automatic buddy is the control created just before the spin.
  if (cs.style & UDS_AUTOBUDDY) {
    const std::vector<CWnd*> siblings = vel::ChildrenInOrder(CWnd::FromHandle(cs.hwndParent));
    if (!siblings.empty()) m_pBuddy = siblings.back();
  }
}

int CSpinButtonCtrl::Clamp(int v) const {
  // std::clamp needs its bounds in order, and the range may be 100 to 0.
  return std::clamp(v, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) {
  m_nLower = nLower;
  m_nUpper = nUpper;
  // The buddy's text is not touched here; GetPos clamps what it reads, so an old number there
  // still comes back within the range.
  m_nPos = Clamp(m_nPos);
}

void CSpinButtonCtrl::GetRange(int& nLower, int& nUpper) const {
  nLower = m_nLower;
  nUpper = m_nUpper;
}

DWORD CSpinButtonCtrl::GetRange() const {
  // The upper end is in the low word and the lower end in the high word: 0 to 100 gives
  // 0x00000064. Each end is cut to 16 bits; the two-argument GetRange gives them whole.
  return MAKELONG(static_cast<WORD>(m_nUpper), static_cast<WORD>(m_nLower));
}

int CSpinButtonCtrl::SetPos(int nPos) {
  const int old = m_nPos;
  m_nPos = Clamp(nPos);
  ShowInBuddy();
  return old;
}

int CSpinButtonCtrl::GetPos() const {
  // With a buddy that shows the number, the buddy's text is the position (the user may have typed).
  if (CWnd* buddy = CWnd::FromHandle(m_pBuddy); buddy && (m_dwStyle & UDS_SETBUDDYINT)) {
    try {
      // stoi stops at the first character that is no digit, so "12 mm" gives 12. Empty text, text
      // without a leading number and a number too large for int throw, and the stored position is
      // used.
      return Clamp(std::stoi(buddy->GetWindowText()));
    } catch (const std::exception&) {
      return m_nPos;
    }
  }
  return m_nPos;
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
  CWnd* old = m_pBuddy;
  m_pBuddy = pWndBuddy;
  ShowInBuddy();
  return old;
}

CWnd* CSpinButtonCtrl::GetBuddy() const { return CWnd::FromHandle(m_pBuddy); }

void CSpinButtonCtrl::ShowInBuddy() {
  if (CWnd* buddy = CWnd::FromHandle(m_pBuddy); buddy && (m_dwStyle & UDS_SETBUDDYINT))
    buddy->SetWindowText(std::to_string(m_nPos));
}

// With range 100 to 0 the up arrow has dir -1, so from 40 it goes to 39, toward the upper end.
void CSpinButtonCtrl::Step(int nDelta) {
  // The arrows move toward the upper or the lower end, whichever way the range runs.
  const int dir = m_nUpper >= m_nLower ? 1 : -1;
  NMUPDOWN nm;
  nm.iPos = GetPos();
  nm.iDelta = nDelta * dir;
  CWnd* self = this;
  // A nonzero answer cancels the step. The handler may also destroy the control, so it is looked
  // up before any member is used again.
  if (vel::SendNotify(this, UDN_DELTAPOS, &nm.hdr) != 0 || CWnd::FromHandle(self) == nullptr) return;
  // Read from nm after the notification, so a change the handler made to iDelta takes effect.
  int pos = nm.iPos + nm.iDelta;
  const int lo = std::min(m_nLower, m_nUpper), hi = std::max(m_nLower, m_nUpper);
  // Going past an end stops there, or with UDS_WRAP jumps to the other: in 0 to 10, a step up from
  // 10 gives 0.
  if (pos > hi) pos = (m_dwStyle & UDS_WRAP) ? lo : hi;
  if (pos < lo) pos = (m_dwStyle & UDS_WRAP) ? hi : lo;
  SetPos(pos);
  const UINT scroll = (m_dwStyle & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
  if (CWnd* parent = GetParent(); CWnd::FromHandle(parent))
    parent->SendMessage(scroll, MAKEWPARAM(SB_THUMBPOSITION, m_nPos), reinterpret_cast<LPARAM>(this));
  // A buddy that does not show the number is sent line scrolls instead. The direction follows the
  // arrow, nDelta, not the range's direction. The control is checked again because the parent's
  // handler ran in between.
  if (CWnd* buddy = CWnd::FromHandle(m_pBuddy);
      CWnd::FromHandle(self) && buddy && !(m_dwStyle & UDS_SETBUDDYINT))
    buddy->SendMessage(WM_VSCROLL, MAKEWPARAM(nDelta > 0 ? SB_LINEUP : SB_LINEDOWN, 0),
                       reinterpret_cast<LPARAM>(this));
}

// Copies the members directly, without SetPos, so the buddy's text is not rewritten. An old window
// of another class leaves this one's values as they are.
void CSpinButtonCtrl::TakeStateFrom(CWnd* pOld) {
  if (auto* old = dynamic_cast<CSpinButtonCtrl*>(pOld)) {
    m_nLower = old->m_nLower;
    m_nUpper = old->m_nUpper;
    m_nPos = old->m_nPos;
    m_pBuddy = old->m_pBuddy;
  }
}
