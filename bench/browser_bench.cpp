// Speed and memory of the sample browser: a folder of 60 sample documents (each an A4 page of 400
// paths, with the preview the writer stores) opened from the start page until its thumbnails are
// shown and its first document is previewed; and the same page's memory: the growth of the
// process's resident size over the start page when the page first opens, with its thumbnails and
// its one previewed document (page_MiB), and the whole process's largest resident size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/polygon20.h"
#include "model/draw_doc.h"
#include "platform/framework/command_line_info.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/window_seams.h"
#include "shell/draw_app.h"
#include "shell/form_view_second.h"
#include "shell/main_frame.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDocuments = 60;

fs::path BenchRoot() { return fs::temp_directory_path() / "veldraw-browser-bench"; }

// The benchmark's own folders, kept between runs; the sample folder holds one kind's folder of 60
// documents (written once).
void UseBenchFolders() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const fs::path root = BenchRoot();
  for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
    const fs::path dir = root / var;
    fs::create_directories(dir);
    setenv(var, dir.c_str(), 1);
  }
  setenv("VELLORA_HOME", (root / "program").c_str(), 1);
  const fs::path folder = root / "program" / "Sample" / "LETTER" / "bench";
  if (fs::exists(folder / "sample 59.vrd")) return;
  fs::create_directories(folder);
  for (int n = 0; n < kDocuments; ++n) {
    auto doc = std::make_unique<CDrawDoc>();
    doc->OnNewDocument();
    for (int i = 0; i < 400; ++i) {
      const int col = i % 20, row = i / 20;
      doc->Add(
          Polygon20(5000 + col * 10000, 5000 + row * 14000, 4000, RGB(40 + col * 8, 90 + row * 5, 200 - n)));
    }
    doc->OnSaveDocument((folder / ("sample " + std::to_string(n) + ".vrd")).string().c_str());
  }
}

long ResidentKiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class Program {
 public:
  Program() {
    vel::SetCommandLine({"veldraw"});
    started_ = app_.InitInstance();
    vel::ProcessPendingMessages();
  }
  ~Program() {
    if (CWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_CLOSE);
    vel::ProcessPendingMessages();
    app_.ExitInstance();
  }
  bool Started() const { return started_; }
  CView* ActiveView() const {
    CMainFrame* pFrame = GetMainFrame();
    CFrameWnd* pActive = pFrame ? pFrame->GetActiveFrame() : nullptr;
    return pActive && pActive != pFrame ? pActive->GetActiveView() : nullptr;
  }

 private:
  CDrawApp app_;
  bool started_ = false;
};

// The start page's letters button to the browser with its 60 thumbnails shown.
void BM_SampleBrowserShowsSixtyThumbnails(benchmark::State& state) {
  UseBenchFolders();
  Program program;
  if (!program.Started()) {
    state.SkipWithError("the program did not start");
    return;
  }
  CMainFrame* pFrame = GetMainFrame();
  pFrame->SetStartPageChoice(2);
  long firstGrowth = -1, largest = 0;
  int shown = 0;
  for (auto _ : state) {
    const long before = ResidentKiB();
    pFrame->SwitchMode(1);
    auto* view = dynamic_cast<CFormViewSecond*>(program.ActiveView());
    if (view) {
      vel::PresentNow(view);
      vel::PresentNow(&view->m_thumbnails);
      shown = view->m_thumbnails.GetItemCount();
      if (!view->m_pPreviewDoc) shown = -1;
    }
    state.PauseTiming();
    // The first page's growth is what the page takes; later ones reuse what the first freed.
    if (firstGrowth < 0) firstGrowth = ResidentKiB() - before;
    largest = std::max(largest, ResidentKiB());
    pFrame->SwitchMode(0);
    vel::ProcessPendingMessages();
    state.ResumeTiming();
  }
  state.counters["thumbnails"] = shown;
  state.counters["page_MiB"] = static_cast<double>(firstGrowth) / 1024.0;
  state.counters["resident_MiB"] = static_cast<double>(largest) / 1024.0;
}
BENCHMARK(BM_SampleBrowserShowsSixtyThumbnails)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
