// The main frame of a multiple-document program: a main window whose centre is an MDI area with
// one child frame per open document window.
#pragma once

#include "platform/framework/frame_wnd.h"

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
  VEL_DECLARE_DYNAMIC(CMDIFrameWnd)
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

  // Called by the child frames.
  void ChildCreated(CMDIChildWnd* pChild);
  void ChildDestroyed(CMDIChildWnd* pChild);

 protected:
  void CreateNativeWindow(const CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT lpcs) override;

 private:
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
