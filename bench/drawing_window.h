// The program as the view benchmarks build it: the application with the program's menus, keys and
// cursors, the main frame, and one new drawing in a window whose view is 1920 x 1080 pixels. The
// benchmark's own folders hold whatever it writes, never the user's. Each benchmark builds its own
// and closes it again when it ends, as the program closes its window at exit, so that what one
// benchmark does to the application (another program started and ended in the same run) never
// reaches the next.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/polygon20.h"
#include "model/draw_doc.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/gdi_const.h"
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
  ~BenchDrawingWindow() {
    for (const auto& pTemplate : app.GetDocTemplates())
      for (CDocument* pDoc : pTemplate->GetDocuments()) pDoc->SetModifiedFlag(FALSE);
    if (CWnd::FromHandle(main)) main->SendMessage(WM_CLOSE);
    vel::ProcessPendingMessages();
    app.ExitInstance();
  }
  BenchDrawingWindow(const BenchDrawingWindow&) = delete;
  BenchDrawingWindow& operator=(const BenchDrawingWindow&) = delete;

  CDrawApp app;
  CMainFrame* main = nullptr;
  CDrawDoc* doc = nullptr;
  CDrawView* view = nullptr;
};

namespace bench {

// The view benchmarks' drawing: the whole A4 page covered by 125 x 80 objects, built by each
// benchmark that uses it.
struct Drawing : BenchDrawingWindow {
  Drawing() : BenchDrawingWindow("veldraw-view-bench") {
    for (int i = 0; i < 10000; ++i) {
      const int col = i % 125, row = i / 125;
      doc->Add(Polygon20(col * 1680, row * 3712, 1500, RGB(40 + col, 90 + row, 200)));
    }
    view->ZoomToFit(32886);
    view->Invalidate(FALSE);
    vel::PresentNow(view);
  }
  CDrawObjList& Objects() { return doc->GetCurrentPage()->m_objects; }
};

// What the event loop does after invalidations: the invalid areas painted into the window's back
// image, and the painted part put on the screen.
inline void Redraw(Drawing& d) {
  d.view->UpdateWindow();
  vel::ProcessPendingMessages();
}

}  // namespace bench
