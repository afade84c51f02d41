// A running editor for the text tests that need one: the application, its main frame (whose text
// tool bar and colours new characters take) and a drawing view in an active child frame.
#pragma once

#include <gtest/gtest.h>

#include "platform/framework/mdi_child_wnd.h"
#include "res/resources.h"
#include "shell/draw_app.h"
#include "shell/main_frame.h"
#include "view/draw_view.h"

namespace vel::test {

class TextShell {
 public:
  TextShell() {
    RegisterProgramResources();  // the frame makes its bars from them
    main = new CMainFrame;       // the frame deletes itself with its window
    EXPECT_TRUE(main->LoadFrame(1));
    app.m_pMainWnd = main;
    child = new CMDIChildWnd;
    EXPECT_TRUE(child->LoadFrame(1, WS_OVERLAPPEDWINDOW, main));
    view = new CDrawView;
    EXPECT_TRUE(view->Create(nullptr, "view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), child, 0xE900));
    child->SetActiveView(view, FALSE);
    main->MDIActivate(child);
    // One pixel per 100 units.
    view->m_screenMapper.m_pixelsPerUnitX = view->m_screenMapper.m_pixelsPerUnitY = 0.01;
  }
  ~TextShell() {
    app.m_pMainWnd = nullptr;
    if (CWnd::FromHandle(main)) main->DestroyWindow();
  }
  TextShell(const TextShell&) = delete;
  TextShell& operator=(const TextShell&) = delete;

  CDrawApp app;
  CMainFrame* main = nullptr;
  CMDIChildWnd* child = nullptr;
  CDrawView* view = nullptr;
};

}  // namespace vel::test
