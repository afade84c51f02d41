// The program as the view benchmarks build it: the application with the program's menus, keys and
// cursors, the main frame, and one new drawing in a window whose view is 1920 x 1080 pixels. The
// benchmark's own folders hold whatever it writes, never the user's.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/draw_doc.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/window_seams.h"
#include "res/resources.h"
#include "shell/child_frame.h"
#include "shell/draw_app.h"
#include "shell/main_frame.h"
#include "view/draw_view.h"

struct BenchDrawingWindow {
  explicit BenchDrawingWindow(const char* folder) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string root = (std::filesystem::temp_directory_path() / folder).string();
    for (const char* var : {"VELLORA_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
      const std::string dir = root + "/" + var;
      std::filesystem::create_directories(dir);
      setenv(var, dir.c_str(), 1);
    }
    RegisterProgramResources();
    app.SetRegistryKey("Korvanthel\\Vellora30");
    auto* tmpl = new CMultiDocTemplate(129, RUNTIME_CLASS(CDrawDoc), RUNTIME_CLASS(CChildFrame),
                                       RUNTIME_CLASS(CDrawView));
    app.AddDocTemplate(tmpl);
    main = new CMainFrame;
    main->LoadFrame(110);
    app.m_pMainWnd = main;
    main->MoveWindow(0, 0, 1920, 1080);
    main->ShowWindow(SW_SHOW);
    doc = dynamic_cast<CDrawDoc*>(tmpl->OpenDocumentFile(nullptr, TRUE));
    view = dynamic_cast<CDrawView*>(doc->GetViews().front());
    vel::ProcessPendingMessages();
    CRect client;
    view->GetClientRect(&client);
    main->MoveWindow(0, 0, 1920 + (1920 - client.Width()), 1080 + (1080 - client.Height()));
    vel::ProcessPendingMessages();
  }
  CDrawApp app;
  CMainFrame* main = nullptr;
  CDrawDoc* doc = nullptr;
  CDrawView* view = nullptr;
};
