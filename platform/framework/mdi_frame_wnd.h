// The main frame of a multiple-document program: a main window whose centre is an MDI area with
// one child frame per open document window.
#pragma once

#include <vector>

#include "platform/framework/frame_wnd.h"

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
  VEL_DECLARE_DYNAMIC(CMDIFrameWnd)
  VEL_DECLARE_COMMAND_TABLE()

 public:
  CMDIFrameWnd();
  ~CMDIFrameWnd() override;

  CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
  void MDIActivate(CWnd* pWndActivate);
  void MDIMaximize(CWnd* pWnd);
  void MDIRestore(CWnd* pWnd);
  void MDICascade();
  void MDITile();
  CFrameWnd* GetActiveFrame() override;
  CView* GetActiveView() const override;
  // The MDI area as a window: WM_MDIMAXIMIZE, WM_MDIACTIVATE and WM_MDIGETACTIVE sent to it act
  // on the child frame in wParam.
  CWnd* GetMDIClient() { return &m_wndMDIClient; }

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CmdHandlerProbe* pProbe) override;

  // The menu bar for the active child: its template's shared menu, or the frame's own menu when
  // no child is active or the child's template has none.
  void UpdateMenuForActiveChild();

  // The Window menu of a menu bar: the popup that holds one of the framework's window commands
  // (AFX_IDM_WINDOW_FIRST to AFX_IDM_WINDOW_LAST); null when the bar has none.
  virtual CMenu* GetWindowMenuPopup(CMenu* pMenuBar) const;
  // Each time the Window menu opens, its end lists the open document windows: a separator, then
  // "&1 title" to "&9 title" in the order they were opened, the active one checked; choosing one
  // activates it (commands AFX_IDM_FIRST_MDICHILD and on).
  void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;
  // The document windows the list shows, in its order.
  std::vector<CMDIChildWnd*> GetListedChildren() const;

  // Called by the child frames.
  void ChildCreated(CMDIChildWnd* pChild);
  void ChildDestroyed(CMDIChildWnd* pChild);

 protected:
  void CreateNativeWindow(const CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT lpcs) override;
  // The focus given to the main window goes on to the active document window's view.
  void OnSetFocus(CWnd* pOldWnd) override;

 private:
  void UpdateWindowList(CMenu* pWindowMenu);
  void OnWindowListed(UINT nID);
  void OnUpdateWindowListed(CCmdUI* pCmdUI);
  class MDIClient : public CWnd {
   public:
    explicit MDIClient(CMDIFrameWnd* owner) : m_pOwner(owner) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void CreateNativeWindow(const CREATESTRUCT& cs) override;

   private:
    CMDIFrameWnd* m_pOwner;
  };
  MDIClient m_wndMDIClient;
  friend class CMDIChildWnd;
  CMDIChildWnd* m_pActiveChild = nullptr;
  std::vector<CMDIChildWnd*> m_children;
};
