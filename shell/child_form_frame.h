// The frame of the start page and its browser pages: always maximized, without a caption, and
// deaf to the system's close command (the pages are closed by the program's mode switches, File
// New and File Open, never by the user).
#pragma once

#include "platform/framework/mdi_child_wnd.h"

class CChildFormFrame : public CMDIChildWnd {
  VEL_DECLARE_DYNCREATE(CChildFormFrame)
 public:
  CChildFormFrame();
  ~CChildFormFrame() override;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnSysCommand(UINT nID, LPARAM lParam) override;
};
