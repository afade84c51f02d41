// A document window inside the MDI area: a frame with its own view in the centre and slots for
// its own docked bars at the four sides.
#pragma once

#include "platform/framework/frame_wnd.h"

class CDocTemplate;
class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd {
  VEL_DECLARE_DYNCREATE(CMDIChildWnd)
 public:
  CMDIChildWnd();
  ~CMDIChildWnd() override;

  BOOL LoadFrame(UINT nIDResource,
                 DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
  CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }
  // The template the frame was made through (null for a frame made directly); its shared menu is
  // the main frame's menu while this frame is active.
  CDocTemplate* GetDocTemplate() const { return m_pTemplate; }
  void MDIActivate();
  void MDIMaximize();
  void MDIRestore();
  void ActivateFrame(int nCmdShow = -1) override;
  // Called by the main frame when this child gains or loses the activation.
  virtual void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

 protected:
  void CreateNativeWindow(const CREATESTRUCT& cs) override;
  void OnDestroy() override;
  bool RoutesToApplication() const override { return false; }

  CMDIFrameWnd* m_pMDIFrame = nullptr;
  CDocTemplate* m_pTemplate = nullptr;
  friend class CMDIFrameWnd;
};
