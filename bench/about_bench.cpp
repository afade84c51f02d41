// Speed of the About box's credits: one tick (the strip scrolled a pixel, the incoming row drawn
// and presented), with the box open over the start page.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/framework/command_line_info.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/window_seams.h"
#include "shell/about_dlg.h"
#include "shell/draw_app.h"

namespace {

// Starts the whole program on scratch folders, opens the About box modally and times its credits
// tick from inside a dialog hook, since DoModal does not return until the box closes. The derived
// dialog counts full paints, so the run can also report how often the box itself was repainted
// during the ticks.
class CountingAboutDlg : public CAboutDlg {
 public:
  using CAboutDlg::CAboutDlg;
  void OnPaint() override {
    ++paints;
    CAboutDlg::OnPaint();
  }
  int paints = 0;
};

void UseAboutBenchFolders() {
  // The last argument 0 keeps a platform that the caller has already set; the folder variables
  // below are overwritten.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "veldraw-about-bench";
  std::filesystem::remove_all(root);
  for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
    const std::filesystem::path dir = root / var;
    std::filesystem::create_directories(dir);
    setenv(var, dir.c_str(), 1);
  }
  setenv("VELLORA_HOME", (root / "program").c_str(), 1);
}

void BM_AboutCreditsTick(benchmark::State& state) {
  UseAboutBenchFolders();
  vel::SetCommandLine({"veldraw"});
  CDrawApp app;
  if (!app.InitInstance()) {
    state.SkipWithError("the program did not start");
    return;
  }
  bool ran = false;
  {
    vel::DialogHook hook(CAboutDlg::IDD, [&](CWnd* d) {
      auto* dlg = static_cast<CountingAboutDlg*>(d);
      dlg->ShowWindow(SW_SHOW);
      dlg->UpdateWindow();
      vel::ProcessPendingMessages();
      // Read after the opening paints have been processed, so the counter covers the ticks alone.
      const int paintsBefore = dlg->paints;
      for (auto _ : state) {
        // The handler is called directly, so the loop does not wait for the timer's interval.
        dlg->OnTimer(CAboutDlg::kTimer);
        vel::ProcessPendingMessages();
      }
      // Only the strip is drawn: the box itself is not painted again.
      state.counters["box_repaints"] = dlg->paints - paintsBefore;
      ran = true;
      dlg->EndDialog(IDOK);
    });
    CountingAboutDlg dlg(AfxGetMainWnd());
    dlg.DoModal();
  }
  // The hook sets the flag through its captured reference; if it was not called, no iteration ran
  // and the result must be an error.
  if (!ran) state.SkipWithError("the About box did not open");
  if (CWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_CLOSE);
  vel::ProcessPendingMessages();
  app.ExitInstance();
}
BENCHMARK(BM_AboutCreditsTick)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
