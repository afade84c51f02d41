#include "platform/framework/mdi_child_wnd.h"

#include <QAction>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "platform/framework/create_context.h"
#include "platform/framework/frame_layout.h"
#include "platform/framework/icon.h"
#include "platform/framework/mdi_frame_wnd.h"
#include "platform/framework/resource_strings.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
#include "platform/framework/wnd_impl.h"

VEL_IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

CMDIChildWnd::CMDIChildWnd() = default;

CMDIChildWnd::~CMDIChildWnd() = default;

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
  auto* mdi = dynamic_cast<CMDIFrameWnd*>(pParentWnd ? pParentWnd : AfxGetMainWnd());
  if (mdi == nullptr || CWnd::FromHandle(mdi) == nullptr) {
    delete this;  // a frame that cannot be made goes, as one whose window failed
    return FALSE;
  }
  m_pMDIFrame = mdi;
  m_pTemplate = pContext ? pContext->m_pNewDocTemplate : nullptr;
  m_nIDHelp = nIDResource;
  LoadAccelTable(nIDResource);
  // Child frames show the document's title; the style keeps them from showing before the
  // initial update.
  if (!Create(nullptr, "", (dwDefaultStyle | WS_CHILD) & ~WS_VISIBLE, CRect(0, 0, 0, 0), mdi, nIDResource,
              pContext))
    return FALSE;
  vel::ApplyIcon(this, nIDResource);
  return TRUE;
}

void CMDIChildWnd::CreateNativeWindow(const CREATESTRUCT& cs) {
  auto* area = qobject_cast<QMdiArea*>(m_pMDIFrame->GetMDIClient()->Impl()->widget.data());
  auto* container = new QWidget();
  m_pImpl->client = vel::BuildFrameLayout(this, container);
  QMdiSubWindow* sub = area->addSubWindow(container);
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
  // A child frame made without a caption shows none (no title bar, no buttons of its own).
  if (!(cs.style & WS_CAPTION)) sub->setWindowFlags(Qt::FramelessWindowHint);
  // The document window's keys are the program's accelerators: of the sub-window's own shortcuts
  // only the MDI close key Ctrl+F4 stays (Qt's Close would also take Ctrl+W).
  if (QMenu* menu = sub->systemMenu())
    for (QAction* action : menu->actions())
      if (action->shortcuts().contains(QKeySequence(QKeySequence::Close)))
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
  sub->installEventFilter(new vel::FrameEventFilter(this, sub));
  if (cs.cx <= 0 || cs.cy <= 0) sub->resize(area->width() * 3 / 4 + 1, area->height() * 3 / 4 + 1);
  m_pImpl->widget = sub;
  m_pMDIFrame->ChildCreated(this);
}

void CMDIChildWnd::OnDestroy() {
  if (m_pMDIFrame && CWnd::FromHandle(m_pMDIFrame)) m_pMDIFrame->ChildDestroyed(this);
  CFrameWnd::OnDestroy();
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
  if (nCmdShow == -1) nCmdShow = (GetStyle() & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW;
  ShowWindow(nCmdShow);
  MDIActivate();
}

void CMDIChildWnd::MDIActivate() {
  if (m_pMDIFrame) m_pMDIFrame->MDIActivate(this);
}

void CMDIChildWnd::MDIMaximize() {
  if (m_pMDIFrame) m_pMDIFrame->MDIMaximize(this);
}

void CMDIChildWnd::MDIRestore() {
  if (m_pMDIFrame) m_pMDIFrame->MDIRestore(this);
}

void CMDIChildWnd::OnMDIActivate(BOOL, CWnd*, CWnd*) {}
