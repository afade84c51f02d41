// Records a freehand stroke from a real pointer: a drawing window on the X display, the freehand
// tool current, and the stroke that the tool has collected when the button comes up written to the
// file named on the command line, one "x y" line per point in the view's logical client pixels.
// The window's place on the screen goes to standard output first ("window x y"), so that the
// script that drives the pointer (record-freehand-stroke.sh) knows where to press. The program
// ends a second after the stroke has been handed over, time enough for a screenshot of the
// fitted path.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "model/draw_doc.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/resource_strings.h"
#include "platform/framework/window_seams.h"
#include "res/accelerators.h"
#include "res/cursors.h"
#include "res/menus.h"
#include "shell/child_frame.h"
#include "shell/draw_app.h"
#include "shell/main_frame.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

// The drawing view that notes the stroke of its freehand tool before the button-up hands it over.
class CRecordingView : public CDrawView {
  VEL_DECLARE_DYNCREATE(CRecordingView)
 public:
  void OnLButtonUp(UINT nFlags, CPoint point) override {
    if (m_toolMode == kToolFreehand && CWnd::GetCapture() == this) s_stroke = m_freehandTool.m_points;
    CDrawView::OnLButtonUp(nFlags, point);
    s_bDone = true;
  }
  static inline std::vector<POINT> s_stroke;
  static inline bool s_bDone = false;
};

VEL_IMPLEMENT_DYNCREATE(CRecordingView, CDrawView)

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: freehand_recorder <stroke file>\n");
    return 2;
  }
  vel::SetResourceStringLoader([](UINT id) { return LoadResString(id); });
  RegisterMenus();
  RegisterAccelerators();
  RegisterCursors();
  CDrawApp app;
  app.SetRegistryKey("Korvanthel\\Vellora30");
  auto* tmpl = new CMultiDocTemplate(129, RUNTIME_CLASS(CDrawDoc), RUNTIME_CLASS(CChildFrame),
                                     RUNTIME_CLASS(CRecordingView));
  app.AddDocTemplate(tmpl);
  app.m_pDrawTemplate = tmpl;
  auto* main = new CMainFrame;
  if (!main->LoadFrame(110)) return 1;
  app.m_pMainWnd = main;
  main->MoveWindow(0, 0, 900, 700);
  main->ShowWindow(SW_SHOW);
  main->SwitchMode(3);
  auto* doc = dynamic_cast<CDrawDoc*>(tmpl->OpenDocumentFile(nullptr, TRUE));
  if (!doc || doc->GetViews().empty()) return 1;
  auto* view = dynamic_cast<CDrawView*>(doc->GetViews().front());
  vel::ProcessPendingMessages();
  view->OnToolFreehand();
  CPoint origin(0, 0);
  view->ClientToScreen(&origin);
  std::printf("window %d %d\n", static_cast<int>(origin.x), static_cast<int>(origin.y));
  std::fflush(stdout);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!CRecordingView::s_bDone && std::chrono::steady_clock::now() < deadline) {
    vel::ProcessPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::ofstream out(argv[1]);
  for (const POINT& p : CRecordingView::s_stroke) out << p.x << ' ' << p.y << '\n';
  for (int i = 0; i < 500; ++i) {
    vel::ProcessPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  main->DestroyWindow();
  return CRecordingView::s_stroke.empty() ? 1 : 0;
}
