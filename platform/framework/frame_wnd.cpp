#include "platform/framework/frame_wnd.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/framework/control_bar.h"
#include "platform/framework/document.h"
#include "platform/framework/frame_layout.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/icon.h"
#include "platform/framework/key_state.h"
#include "platform/framework/menu.h"
#include "platform/framework/menu_qt.h"
#include "platform/framework/resource_strings.h"
#include "platform/framework/tool_tip_ctrl.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
#include "platform/framework/wnd_frame_rect.h"
#include "platform/framework/wnd_impl.h"

VEL_IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

namespace vel {

QWidget* BuildFrameLayout(CFrameWnd* pFrame, QWidget* container) {
  auto* grid = new QGridLayout(container);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  WndImpl* impl = pFrame->Impl();
  auto makeSlot = [&](bool horizontal) {
    auto* slot = new QWidget(container);
    QBoxLayout* box = horizontal ? static_cast<QBoxLayout*>(new QVBoxLayout(slot))
                                 : static_cast<QBoxLayout*>(new QHBoxLayout(slot));
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    // A docked bar longer than its side is cut off at the frame's edge, as on Windows: its length
    // never makes the frame larger (its thickness still makes room for it).
    box->setSizeConstraint(QLayout::SetNoConstraint);
    if (horizontal)
      slot->setMinimumWidth(1);
    else
      slot->setMinimumHeight(1);
    return slot;
  };
  impl->dockSlots[0] = makeSlot(true);   // top: bars stack downwards
  impl->dockSlots[1] = makeSlot(true);   // bottom
  impl->dockSlots[2] = makeSlot(false);  // left: bars stack sideways
  impl->dockSlots[3] = makeSlot(false);  // right
  auto* pane = new QWidget(container);
  pane->setMinimumSize(1, 1);
  grid->addWidget(impl->dockSlots[0], 0, 0, 1, 3);
  grid->addWidget(impl->dockSlots[2], 1, 0);
  grid->addWidget(pane, 1, 1);
  grid->addWidget(impl->dockSlots[3], 1, 2);
  grid->addWidget(impl->dockSlots[1], 2, 0, 1, 3);
  grid->setRowStretch(1, 1);
  grid->setColumnStretch(1, 1);
  pane->installEventFilter(new FrameEventFilter(pFrame, pane));
  return pane;
}

bool FrameEventFilter::eventFilter(QObject* watched, QEvent* event) {
  if (frame_ == nullptr || CWnd::FromHandle(frame_) == nullptr) return false;
  switch (event->type()) {
    case QEvent::Resize:
      if (watched == frame_->Impl()->client) frame_->RecalcLayout(FALSE);
      // The limits may have changed with the frame's state: the next sizing gets the new ones.
      if (watched == frame_->Impl()->widget) QueryMinMaxInfo(frame_);
      return false;
    case QEvent::Show:
      if (watched == frame_->Impl()->widget) QueryMinMaxInfo(frame_);
      return false;
    case QEvent::Close:
      if (watched == frame_->Impl()->widget) {
        // The close button is the system menu's close command; the frame decides in OnClose
        // whether it goes.
        event->ignore();
        frame_->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
      }
      return false;
    case QEvent::DragEnter:
      if (watched == frame_->Impl()->widget && frame_->Impl()->acceptFiles &&
          static_cast<QDragEnterEvent*>(event)->mimeData()->hasUrls()) {
        static_cast<QDragEnterEvent*>(event)->acceptProposedAction();
        return true;
      }
      return false;
    case QEvent::Drop:
      if (watched == frame_->Impl()->widget && frame_->Impl()->acceptFiles) {
        auto* drop = static_cast<QDropEvent*>(event);
        std::vector<std::string> paths;
        for (const QUrl& url : drop->mimeData()->urls())
          if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
        if (paths.empty()) return false;
        drop->acceptProposedAction();
        frame_->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(&paths), 0);
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace vel

// A frame with no window class of its own repaints wholly when its size changes (its bars and
// the client area are laid out anew).
CFrameWnd::CFrameWnd() { Impl()->classStyle |= CS_HREDRAW | CS_VREDRAW; }

CFrameWnd::~CFrameWnd() = default;

void CFrameWnd::CreateNativeWindow(const CREATESTRUCT& cs) {
  auto* main = new QMainWindow();
  auto* central = new QWidget(main);
  main->setCentralWidget(central);
  m_pImpl->widget = main;
  m_pImpl->client = vel::BuildFrameLayout(this, central);
  main->installEventFilter(new vel::FrameEventFilter(this, main));
  (void)cs;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  LoadAccelTable(nIDResource);
  // The frame's title is the first line of the resource's string.
  std::string title = vel::LoadFrameworkString(nIDResource);
  title = title.substr(0, title.find('\n'));
  m_strTitle = title;
  if (FindMenuResource(nIDResource) != nullptr) {
    m_menuDefault = std::make_unique<CMenu>();
    m_menuDefault->LoadMenu(nIDResource);
  }
  // The desktop's choice for a main window that brings no place of its own: centred on the work
  // area at four fifths of its size.
  CRect place(0, 0, 640, 480);
  if (const QRect work = vel::WorkArea(); !work.isEmpty()) {
    const int cx = work.width() * 4 / 5, cy = work.height() * 4 / 5;
    const int x = work.left() + (work.width() - cx) / 2, y = work.top() + (work.height() - cy) / 2;
    place = CRect(x, y, x + cx, y + cy);
  }
  if (!Create(nullptr, title.c_str(), dwDefaultStyle, place, pParentWnd, nIDResource, pContext)) return FALSE;
  if (m_menuDefault) SetMenu(m_menuDefault.get());
  vel::ApplyIcon(this, nIDResource);
  return TRUE;
}

BOOL CFrameWnd::SetMenu(CMenu* pMenu) {
  m_pMenu = pMenu;
  DrawMenuBar();
  return TRUE;
}

void CFrameWnd::DrawMenuBar() {
  auto* main = qobject_cast<QMainWindow*>(m_pImpl->widget.data());
  if (main == nullptr) return;
  if (m_pMenu == nullptr || m_pMenu->GetSafeHmenu() == nullptr) {
    main->setMenuBar(nullptr);
    return;
  }
  QMenuBar* bar = main->menuBar();
  bar->clear();
  const HMENU handle = m_pMenu->GetSafeHmenu();
  for (UINT i = 0; i < m_pMenu->GetMenuItemCount(); ++i) {
    const CMenu::Item& it = m_pMenu->Items()[i];
    if (!it.popup) {
      if (it.flags & MF_SEPARATOR) continue;
      const UINT id = it.id;
      QAction* a = bar->addAction(QString::fromStdString(it.text));
      a->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
      // The command arrives once the menu has finished with the click, as the system's menus
      // deliver theirs: a command that ends the window (Close, Exit) must not free the menu bar
      // while it is still handling its own event.
      QObject::connect(a, &QAction::triggered, a, [this, id]() {
        if (CWnd::FromHandle(this)) PostMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
      });
      continue;
    }
    QMenu* sub = bar->addMenu(QString::fromStdString(it.text));
    const HMENU subHandle = it.popup->GetSafeHmenu();
    vel::ConnectMenuClose(sub, this);
    QObject::connect(sub, &QMenu::aboutToShow, sub, [this, sub, subHandle, i, handle]() {
      CMenu* m = CMenu::FromHandle(subHandle);
      if (m == nullptr || CWnd::FromHandle(this) == nullptr) return;
      OnInitMenuPopup(m, i, FALSE);
      if ((m = CMenu::FromHandle(subHandle)) != nullptr) vel::FillQtMenu(sub, m, this, true);
      (void)handle;
    });
  }
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
  if (bSysMenu || pPopupMenu == nullptr) return;
  pPopupMenu->UpdateCommandUI(this, m_bAutoMenuEnable);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  if (!OnCreateClient(lpcs, static_cast<CCreateContext*>(lpcs->lpCreateParams))) return -1;
  RecalcLayout();
  return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
    return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  CObject* obj = pContext->m_pNewViewClass->CreateObject();
  auto* view = dynamic_cast<CWnd*>(obj);
  if (view == nullptr) {
    delete obj;
    return nullptr;
  }
  // A view that fails to create deletes itself.
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext))
    return nullptr;
  return view;
}

void CFrameWnd::RecalcLayout(BOOL) {
  for (CControlBar* bar : m_listControlBars) PlaceControlBar(bar);
  QWidget* pane = m_pImpl->client;
  if (pane == nullptr) return;
  if (CWnd* center = GetDlgItem(AFX_IDW_PANE_FIRST)) center->MoveWindow(0, 0, pane->width(), pane->height());
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  CView* view = dynamic_cast<CView*>(GetDlgItem(AFX_IDW_PANE_FIRST));
  // The view is the frame's active view before its first update, so that an activation its
  // update brings about (a maximized frame) reaches it.
  if (view && GetActiveView() == nullptr) SetActiveView(view, FALSE);
  if (view) view->OnInitialUpdate();
  OnUpdateFrameTitle(TRUE);
  (void)pDoc;
  if (bMakeVisible) ActivateFrame();
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
  ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
  if (m_pImpl->widget) {
    m_pImpl->widget->raise();
    m_pImpl->widget->activateWindow();
  }
  if (CView* v = GetActiveView()) v->OnActivateView(TRUE, v, v);
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
  CView* old = m_pViewActive;
  if (old == pViewNew) return;
  m_pViewActive = pViewNew;
  if (!bNotify) return;
  if (old && CWnd::FromHandle(old)) old->OnActivateView(FALSE, pViewNew, old);
  if (pViewNew) pViewNew->OnActivateView(TRUE, pViewNew, old);
}

CDocument* CFrameWnd::GetActiveDocument() {
  CView* v = GetActiveFrame() ? GetActiveFrame()->GetActiveView() : nullptr;
  return v ? v->GetDocument() : nullptr;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CDocument* doc = GetActiveView() ? GetActiveView()->GetDocument() : nullptr;
  if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) && doc)
    SetWindowText(m_strTitle.empty() ? doc->GetTitle() : doc->GetTitle() + " - " + m_strTitle);
}

bool CFrameWnd::RoutesToApplication() const { return true; }

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, CmdHandlerProbe* pProbe) {
  if (CView* v = GetActiveView(); v && CWnd::FromHandle(v) && v->OnCmdMsg(nID, nCode, pExtra, pProbe))
    return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pProbe)) return TRUE;
  if (RoutesToApplication())
    if (CWinApp* app = AfxGetApp(); app && app->OnCmdMsg(nID, nCode, pExtra, pProbe)) return TRUE;
  return FALSE;
}

BOOL CFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (CWnd::OnNotify(wParam, lParam, pResult)) return TRUE;
  // A tip whose text nobody on the route gave shows the tip part of its command's string.
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  return hdr != nullptr && hdr->code == TTN_NEEDTEXT &&
         vel::SetTipFromCommandString(reinterpret_cast<NMTTDISPINFO*>(hdr));
}

bool CFrameWnd::GetLastCommandState(UINT nID) const {
  // One record per program window: child frames keep theirs in the main frame.
  if (CFrameWnd* top = GetParentFrame()) return top->GetLastCommandState(nID);
  auto it = m_commandState.find(nID);
  return it == m_commandState.end() || it->second;
}

void CFrameWnd::RunCmdUIUpdate(CCmdUI& ui, BOOL bDisableIfNoHndler) {
  ui.DoUpdate(this, bDisableIfNoHndler);
  if (ui.m_enabled) NoteCommandState(ui.m_nID, *ui.m_enabled);
}

void CFrameWnd::NoteCommandState(UINT nID, bool bEnabled) {
  if (CFrameWnd* top = GetParentFrame())
    top->NoteCommandState(nID, bEnabled);
  else
    m_commandState[nID] = bEnabled;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(static_cast<DWORD>(wParam));
  const UINT nCode = HIWORD(static_cast<DWORD>(wParam));
  // A control's notification other than a click goes to its notification entries only.
  if (lParam != 0 && nCode != 0) return OnCmdMsg(nID, static_cast<int>(nCode), nullptr, nullptr);
  if (nCode <= 1) {  // menus, accelerators and button clicks of bars
    // A menu or accelerator command runs only when its update handlers leave it enabled; a
    // handler that does not touch the state leaves what the item showed last.
    CCmdUI state;
    state.m_nID = nID;
    RunCmdUIUpdate(state, m_bAutoMenuEnable);
    if (!GetLastCommandState(nID)) return TRUE;
  }
  return OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
}

BOOL CFrameWnd::LoadAccelTable(UINT nIDResource) {
  m_pAccel = FindAcceleratorTable(nIDResource);
  return m_pAccel != nullptr;
}

WORD CFrameWnd::AcceleratorFor(UINT vk, BYTE modifiers) const {
  return m_pAccel ? MatchAccelerator(*m_pAccel, true, vk, modifiers) : 0;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  CWnd::PreTranslateMessage(pMsg);  // the automatic tips
  if (m_pAccel == nullptr) return FALSE;
  BYTE mods = 0;
  if (GetKeyState(VK_SHIFT) < 0) mods |= FSHIFT;
  if (GetKeyState(VK_CONTROL) < 0) mods |= FCONTROL;
  if (GetKeyState(VK_MENU) < 0) mods |= FALT;
  WORD cmd = 0;
  if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN)
    cmd = MatchAccelerator(*m_pAccel, true, static_cast<UINT>(pMsg->wParam), mods);
  else if (pMsg->message == WM_CHAR)
    cmd = MatchAccelerator(*m_pAccel, false, static_cast<UINT>(pMsg->wParam), mods);
  if (cmd == 0) return FALSE;
  // The command goes to the main frame so that it takes the whole route.
  CWnd* target = this;
  for (CWnd* w = GetParent(); w; w = w->GetParent())
    if (dynamic_cast<CFrameWnd*>(w)) target = w;
  target->SendMessage(WM_COMMAND, MAKEWPARAM(cmd, 1), 0);
  return TRUE;
}

void CFrameWnd::AddCmdUIClient(CCmdUIClient* pClient) {
  if (pClient && std::find(m_clients.begin(), m_clients.end(), pClient) == m_clients.end())
    m_clients.push_back(pClient);
}

void CFrameWnd::RemoveCmdUIClient(CCmdUIClient* pClient) { std::erase(m_clients, pClient); }

void CFrameWnd::OnIdleUpdateCmdUI() {
  // A bar is updated only while it and the program's main window are shown (a hidden status bar
  // runs none of its panes' update handlers).
  const CWnd* top = this;
  for (CWnd* w = GetParent(); w; w = w->GetParent()) top = w;
  const bool shown = top->IsWindowVisible() != FALSE;
  const std::vector<CCmdUIClient*> clients = m_clients;
  for (CCmdUIClient* c : clients) {
    if (std::find(m_clients.begin(), m_clients.end(), c) == m_clients.end()) continue;
    if (auto* bar = dynamic_cast<CControlBar*>(c); bar && (!shown || !bar->IsVisible())) continue;
    c->OnUpdateCmdUI(this, m_bAutoMenuEnable);
  }
}

void CFrameWnd::OnClose() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) {
    // Closing the main window ends the program: every modified document is asked about once, and
    // a Cancel keeps the program and all its documents.
    if (!app->SaveAllModified()) return;
    app->CloseAllDocuments(FALSE);
    if (CWnd::FromHandle(this) == nullptr) return;
  } else if (CDocument* doc = GetActiveDocument(); doc && !doc->CanCloseFrame(this)) {
    return;
  }
  DestroyWindow();
}

void CFrameWnd::OnDestroy() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) {
    app->m_pMainWnd = nullptr;
    AfxPostQuitMessage(0);
  }
  CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy() { delete this; }

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
  if (CView* v = GetActiveView(); v && CWnd::FromHandle(v))
    v->SetFocus();
  else
    CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnDropFiles(const std::vector<std::string>& paths) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return;
  for (const std::string& path : paths) {
    app->OpenDocumentFile(path.c_str());
    if (CWnd::FromHandle(this) == nullptr) return;
  }
}

void CFrameWnd::GetWindowPlacement(WINDOWPLACEMENT* wp) const {
  if (wp == nullptr) return;
  *wp = WINDOWPLACEMENT{};
  const QWidget* w = m_pImpl->widget;
  if (w == nullptr) return;
  wp->showCmd = !w->isVisible()    ? SW_HIDE
                : w->isMinimized() ? SW_SHOWMINIMIZED
                : w->isMaximized() ? SW_SHOWMAXIMIZED
                                   : SW_SHOWNORMAL;
  QRect r = w->normalGeometry().isValid() ? w->normalGeometry() : w->geometry();
  // A main window's normal rectangle is its whole window's, frame included.
  if (w->isWindow()) r = r.marginsAdded(vel::FrameMarginsOf(w));
  wp->rcNormalPosition = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  if (w->isMaximized()) wp->flags |= WPF_RESTORETOMAXIMIZED;
}

BOOL CFrameWnd::SetWindowPlacement(const WINDOWPLACEMENT* wp) {
  QWidget* w = m_pImpl->widget;
  if (wp == nullptr || w == nullptr) return FALSE;
  const RECT& r = wp->rcNormalPosition;
  if (r.right > r.left && r.bottom > r.top) {
    vel::QueryMinMaxInfo(this);
    if (w->isMaximized() || w->isMinimized()) w->showNormal();
    const QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (w->isWindow())
      vel::PlaceWindowFrame(w, rect);
    else
      w->setGeometry(rect);
  }
  if (wp->showCmd != SW_HIDE || IsWindowVisible()) ShowWindow(static_cast<int>(wp->showCmd));
  return TRUE;
}

void* CFrameWnd::GetDockSlot(DockSide side) const {
  return m_pImpl->dockSlots[static_cast<int>(side)].data();
}

CFrameWnd* CWnd::GetParentFrame() const {
  for (CWnd* w = GetParent(); w != nullptr; w = w->GetParent())
    if (auto* f = dynamic_cast<CFrameWnd*>(w)) return f;
  return nullptr;
}
