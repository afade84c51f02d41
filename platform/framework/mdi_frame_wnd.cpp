/*
 * Keeps the list of MDI child frames and the active one among them, and makes commands, focus and
 * the menu follow it. Child frames enter m_children through ChildCreated as their windows are made
 * and leave through ChildDestroyed. Activation from code, from Qt's signal or from WM_MDIACTIVATE
 * ends in MDIActivate, which records the child, switches the menu and then tells frames and views.
 * The window list is rebuilt as its popup opens; its command ids are offsets into
 * GetListedChildren, so building, updating and handling the entries must all use that same list.
 */
#include "platform/framework/mdi_frame_wnd.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/framework/cmd_ui.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/mdi_child_wnd.h"
#include "platform/framework/menu.h"
#include "platform/framework/view.h"
#include "platform/framework/wnd_impl.h"

VEL_IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

VEL_BEGIN_COMMAND_TABLE(CMDIFrameWnd, CFrameWnd)
VEL_ON_COMMAND_RANGE(AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD + AFX_MAX_LISTED_MDICHILD - 1,
                     OnWindowListed)
VEL_ON_UPDATE_COMMAND_UI_RANGE(AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD + AFX_MAX_LISTED_MDICHILD - 1,
                               OnUpdateWindowListed)
VEL_END_COMMAND_TABLE()

CMDIFrameWnd::CMDIFrameWnd() : m_wndMDIClient(this) {}

CMDIFrameWnd::~CMDIFrameWnd() = default;

void CMDIFrameWnd::CreateNativeWindow(const CREATESTRUCT& cs) { CFrameWnd::CreateNativeWindow(cs); }

// Calls CWnd's handler directly, passing over the CFrameWnd level, and puts the MDI area in the
// first pane. A -1 from here reports that creation failed.
int CMDIFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  // The MDI area fills the centre; child frames live inside it.
  if (!m_wndMDIClient.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                             AFX_IDW_PANE_FIRST))
    return -1;
  RecalcLayout();
  return 0;
}

void CMDIFrameWnd::MDIClient::CreateNativeWindow(const CREATESTRUCT&) {
  // The MDI area's window: the frame's centre child, whose widget is the Qt MDI area.
  auto* area = new QMdiArea(m_pOwner->Impl()->client);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  CMDIFrameWnd* owner = m_pOwner;
  // Qt also sends a null sub-window when none is active, for instance when the program loses the
  // focus; ignoring it keeps the recorded child active. The owner is checked because the lambda
  // holds only a raw pointer to it.
  QObject::connect(area, &QMdiArea::subWindowActivated, [owner](QMdiSubWindow* sub) {
    if (sub == nullptr || CWnd::FromHandle(owner) == nullptr) return;
    for (CMDIChildWnd* child : owner->m_children)
      if (child->Impl()->widget == sub) {
        owner->MDIActivate(child);
        return;
      }
  });
  m_pImpl->widget = area;
  m_pImpl->client = area->viewport();
  m_pImpl->hasBackImage = false;
}

LRESULT CMDIFrameWnd::MDIClient::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* target = CWnd::FromHandle(reinterpret_cast<HWND>(wParam));
  switch (message) {
    case WM_MDIMAXIMIZE:
      m_pOwner->MDIMaximize(target);
      return 0;
    case WM_MDIACTIVATE:
      m_pOwner->MDIActivate(target);
      return 0;
    // The result is the child frame's pointer itself, null for none; a nonzero lParam is the
    // address of a BOOL that receives the maximized state.
    case WM_MDIGETACTIVE: {
      BOOL maximized = FALSE;
      CMDIChildWnd* active = m_pOwner->MDIGetActive(&maximized);
      if (lParam) *reinterpret_cast<BOOL*>(lParam) = maximized;
      return reinterpret_cast<LRESULT>(active);
    }
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

// Looks the recorded pointer up with FromHandle before using it, so a child without a window
// counts as none. The BOOL is written in that case too, as FALSE.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
  CMDIChildWnd* active = CWnd::FromHandle(m_pActiveChild) ? m_pActiveChild : nullptr;
  if (pbMaximized) *pbMaximized = active && active->IsZoomed();
  return active;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
  auto* next = dynamic_cast<CMDIChildWnd*>(pWndActivate);
  if (next == nullptr || std::find(m_children.begin(), m_children.end(), next) == m_children.end()) return;
  CMDIChildWnd* old = MDIGetActive();
  // Besides a repeated request, this ends the nested call that Qt's signal makes from
  // setActiveSubWindow below; without it the frames and views would be told twice.
  if (old == next) return;
  // Recorded first: raising the sub-window reports the activation back from Qt.
  m_pActiveChild = next;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(next->Impl()->widget.data())) {
    if (auto* area = sub->mdiArea()) area->setActiveSubWindow(sub);
  }
  CView* oldView = old ? old->GetActiveView() : nullptr;
  CView* newView = next->GetActiveView();
  UpdateMenuForActiveChild();
  // By now MDIGetActive and the menu already give the new child. The old side is told before the
  // new one, frames before views. After ChildDestroyed has cleared the record, old is null and
  // only the activating half runs.
  if (old) old->OnMDIActivate(FALSE, next, old);
  next->OnMDIActivate(TRUE, next, old);
  // Looked up again because the OnMDIActivate handlers have run since the pointer was taken and
  // may have destroyed the view.
  if (oldView && CWnd::FromHandle(oldView)) oldView->OnActivateView(FALSE, newView, oldView);
  if (newView) newView->OnActivateView(TRUE, newView, oldView);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) {
  if (auto* child = dynamic_cast<CMDIChildWnd*>(pWnd)) child->ShowWindow(SW_SHOWMAXIMIZED);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd) {
  if (auto* child = dynamic_cast<CMDIChildWnd*>(pWnd)) child->ShowWindow(SW_RESTORE);
}

void CMDIFrameWnd::MDICascade() {
  if (auto* area = qobject_cast<QMdiArea*>(m_wndMDIClient.Impl()->widget.data())) area->cascadeSubWindows();
}

void CMDIFrameWnd::MDITile() {
  if (auto* area = qobject_cast<QMdiArea*>(m_wndMDIClient.Impl()->widget.data())) area->tileSubWindows();
}

// The active child's view gets the focus only while it is visible; otherwise the frame handles the
// focus itself.
void CMDIFrameWnd::OnSetFocus(CWnd* pOldWnd) {
  CMDIChildWnd* active = MDIGetActive();
  CView* view = active ? active->GetActiveView() : nullptr;
  if (view && CWnd::FromHandle(view) && view->IsWindowVisible())
    view->SetFocus();
  else
    CFrameWnd::OnSetFocus(pOldWnd);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* active = MDIGetActive();
  return active ? static_cast<CFrameWnd*>(active) : this;
}

CView* CMDIFrameWnd::GetActiveView() const {
  // The main frame's own view, if any; the document views belong to the child frames.
  return CFrameWnd::GetActiveView();
}

// A TRUE from the child ends the routing, so this frame's own handlers see only what the child
// left.
BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, CmdHandlerProbe* pProbe) {
  // The active child frame (its view, the view's document, the child frame) comes first.
  if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(nID, nCode, pExtra, pProbe)) return TRUE;
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pProbe);
}

// Adding at the end keeps creation order, which sets the numbering in the window list and the
// successor in ChildDestroyed. A child already present is not added twice.
void CMDIFrameWnd::ChildCreated(CMDIChildWnd* pChild) {
  if (std::find(m_children.begin(), m_children.end(), pChild) == m_children.end())
    m_children.push_back(pChild);
}

// Destroying an inactive child leaves the activation alone. With A, B and C created in that order
// and A active, destroying A activates C. The record is cleared first, so MDIActivate sends the
// dying frame no deactivation.
void CMDIFrameWnd::ChildDestroyed(CMDIChildWnd* pChild) {
  std::erase(m_children, pChild);
  if (m_pActiveChild != pChild) return;
  m_pActiveChild = nullptr;
  // The most recently created remaining child takes over; without one the frame's own menu is
  // shown again.
  if (!m_children.empty())
    MDIActivate(m_children.back());
  else
    UpdateMenuForActiveChild();
}

// ---- the list of windows in the Window menu -------------------------------------------------

namespace {
bool IsListEntry(UINT id) {
  return id >= AFX_IDM_FIRST_MDICHILD && id < AFX_IDM_FIRST_MDICHILD + AFX_MAX_LISTED_MDICHILD;
}
}  // namespace

// Recognises the popup by a command id in the window range, not by its title, so a translated
// caption does not matter. The search starts at the last top-level menu; null means no popup gets
// a list.
CMenu* CMDIFrameWnd::GetWindowMenuPopup(CMenu* pMenuBar) const {
  if (pMenuBar == nullptr) return nullptr;
  for (int i = static_cast<int>(pMenuBar->GetMenuItemCount()) - 1; i >= 0; --i) {
    CMenu* popup = pMenuBar->GetSubMenu(i);
    if (popup == nullptr) continue;
    for (UINT j = 0; j < popup->GetMenuItemCount(); ++j) {
      const UINT id = popup->GetMenuItemID(static_cast<int>(j));
      if (id >= AFX_IDM_WINDOW_FIRST && id <= AFX_IDM_WINDOW_LAST) return popup;
    }
  }
  return nullptr;
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetListedChildren() const {
  // The windows the user sees; hidden ones (documents opened only to be read) are not listed.
  std::vector<CMDIChildWnd*> listed;
  for (CMDIChildWnd* child : m_children)
    if (CWnd::FromHandle(child) && child->IsWindowVisible() &&
        listed.size() < static_cast<size_t>(AFX_MAX_LISTED_MDICHILD))
      listed.push_back(child);
  return listed;
}

void CMDIFrameWnd::UpdateWindowList(CMenu* pMenu) {
  // The list made when the menu opened last goes, with the separator before it.
  int first = -1;
  for (UINT i = 0; i < pMenu->GetMenuItemCount(); ++i)
    if (IsListEntry(pMenu->GetMenuItemID(static_cast<int>(i)))) {
      first = static_cast<int>(i);
      break;
    }
  // Each removal moves the later entries up, so the same position is removed until another kind of
  // entry stands there. With two commands, a separator and two windows, first is 3: position 3
  // goes twice, then the separator at 2, whose id is 0.
  if (first >= 0) {
    while (static_cast<int>(pMenu->GetMenuItemCount()) > first && IsListEntry(pMenu->GetMenuItemID(first)))
      pMenu->RemoveMenu(static_cast<UINT>(first), MF_BYPOSITION);
    if (first > 0 && pMenu->GetMenuItemID(first - 1) == 0)
      pMenu->RemoveMenu(static_cast<UINT>(first - 1), MF_BYPOSITION);
  }
  const std::vector<CMDIChildWnd*> listed = GetListedChildren();
  if (listed.empty()) return;
  pMenu->AppendMenu(MF_SEPARATOR);
  const CMDIChildWnd* active = MDIGetActive();
  for (size_t k = 0; k < listed.size(); ++k) {
    // The first window gets the text "&1 " and its title, so the digit is its menu key.
    const std::string text = "&" + std::to_string(k + 1) + " " + listed[k]->GetWindowText();
    pMenu->AppendMenu(MF_STRING | (listed[k] == active ? MF_CHECKED : MF_UNCHECKED),
                      AFX_IDM_FIRST_MDICHILD + static_cast<UINT>(k), text.c_str());
  }
}

// The list is rebuilt before the base class handles the popup, so that it works on the new
// entries.
void CMDIFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
  if (!bSysMenu && pPopupMenu != nullptr && pPopupMenu == GetWindowMenuPopup(GetMenu()))
    UpdateWindowList(pPopupMenu);
  CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
}

void CMDIFrameWnd::OnWindowListed(UINT nID) {
  const std::vector<CMDIChildWnd*> listed = GetListedChildren();
  const size_t k = nID - AFX_IDM_FIRST_MDICHILD;
  // The window list can be shorter than when the menu was built; an id past its end does nothing.
  if (k >= listed.size()) return;
  CMDIChildWnd* child = listed[k];
  if (child->IsIconic()) MDIRestore(child);
  MDIActivate(child);
}

void CMDIFrameWnd::OnUpdateWindowListed(CCmdUI* pCmdUI) {
  const std::vector<CMDIChildWnd*> listed = GetListedChildren();
  const size_t k = pCmdUI->m_nID - AFX_IDM_FIRST_MDICHILD;
  pCmdUI->Enable(k < listed.size());
  pCmdUI->SetCheck(k < listed.size() && listed[k] == MDIGetActive() ? 1 : 0);
}

// Call it after m_pActiveChild has changed. A child without a template, or whose template has no
// shared menu, gets the frame's default menu; a menu already shown is not set again.
void CMDIFrameWnd::UpdateMenuForActiveChild() {
  CMDIChildWnd* active = MDIGetActive();
  CDocTemplate* pTemplate = active ? active->GetDocTemplate() : nullptr;
  CMenu* menu = pTemplate ? pTemplate->GetSharedMenu() : nullptr;
  if (menu == nullptr) menu = m_menuDefault.get();
  if (menu != m_pMenu) SetMenu(menu);
}
