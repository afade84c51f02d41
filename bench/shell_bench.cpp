// Speed of the program's start and of its document windows: the start to the start page shown, the
// start with a document of 10 pages of 10,000 paths each to that document shown in its window, and
// an autosave of that document.
#include <benchmark/benchmark.h>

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
#include "shell/form_view_first.h"
#include "shell/main_frame.h"
#include "view/draw_view.h"

namespace {

// The benchmark's own folders (program, data, profile), which it keeps between runs: the program
// folder is copied from the shipped data on the first start, as on a user's first start.
void UseBenchFolders() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "veldraw-shell-bench";
  for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
    const std::filesystem::path dir = root / var;
    std::filesystem::create_directories(dir);
    setenv(var, dir.c_str(), 1);
  }
  setenv("VELLORA_HOME", (root / "program").c_str(), 1);
}

std::string BigDocument() {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "veldraw-shell-bench" / "big.vrd";
  if (std::filesystem::exists(path)) return path.string();
  std::filesystem::create_directories(path.parent_path());
  auto doc = std::make_unique<CDrawDoc>();
  doc->OnNewDocument();
  for (int page = 0; page < 10; ++page) {
    if (page > 0) doc->AddPage(-1);
    doc->SetCurrentPage(page);
    for (int i = 0; i < 10000; ++i) {
      const int col = i % 125, row = i / 125;
      doc->Add(Polygon20(col * 1680, row * 3712, 1500, RGB(40 + col, 90 + row, 200 - page * 10)));
    }
  }
  doc->SetCurrentPage(0);
  doc->OnSaveDocument(path.string().c_str());
  return path.string();
}

// One start of the program as main() starts it, closed again afterwards (not timed).
class Start {
 public:
  explicit Start(std::vector<std::string> args) {
    args.insert(args.begin(), "veldraw");
    vel::SetCommandLine(args);
    started_ = app_.InitInstance();
  }
  ~Start() {
    for (CDocument* pDoc : app_.m_pDrawTemplate ? app_.m_pDrawTemplate->GetDocuments() : std::list<CDocument*>())
      pDoc->SetModifiedFlag(FALSE);
    if (CWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_CLOSE);
    vel::ProcessPendingMessages();
    app_.ExitInstance();
  }
  bool Started() const { return started_; }
  CMainFrame* Frame() const { return GetMainFrame(); }
  CView* ActiveView() const {
    CFrameWnd* pActive = Frame() ? Frame()->GetActiveFrame() : nullptr;
    return pActive && pActive != Frame() ? pActive->GetActiveView() : nullptr;
  }

 private:
  CDrawApp app_;
  bool started_ = false;
};

void BM_StartToTheStartPage(benchmark::State& state) {
  UseBenchFolders();
  { Start warm({}); }  // the first start copies the program folder and registers the desktop entry
  for (auto _ : state) {
    auto start = std::make_unique<Start>(std::vector<std::string>{});
    CView* pPage = start->ActiveView();
    if (!start->Started() || !pPage || !pPage->IsKindOf(RUNTIME_CLASS(CFormViewFirst))) {
      state.SkipWithError("the start page did not come up");
      break;
    }
    vel::PresentNow(pPage);
    state.PauseTiming();
    start.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToTheStartPage)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartWithATenPageDocumentShown(benchmark::State& state) {
  UseBenchFolders();
  const std::string path = BigDocument();
  for (auto _ : state) {
    auto start = std::make_unique<Start>(std::vector<std::string>{path});
    auto* pView = dynamic_cast<CDrawView*>(start->ActiveView());
    if (!pView || pView->GetDocument()->GetPageCount() != 10) {
      state.SkipWithError("the document did not open");
      break;
    }
    vel::ProcessPendingMessages();
    vel::PresentNow(pView);
    state.PauseTiming();
    start.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartWithATenPageDocumentShown)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AutoSaveOfTheTenPageDocument(benchmark::State& state) {
  UseBenchFolders();
  const std::string path = BigDocument();
  Start start({path});
  auto* pView = dynamic_cast<CDrawView*>(start.ActiveView());
  if (!pView) {
    state.SkipWithError("the document did not open");
    return;
  }
  CDrawDoc* pDoc = pView->GetDocument();
  for (auto _ : state) {
    pDoc->SetModifiedFlag(TRUE);
    start.Frame()->AutoSaveDocuments();
  }
  std::error_code ec;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(CMainFrame::AutoSavePath(pDoc), ec));
}
BENCHMARK(BM_AutoSaveOfTheTenPageDocument)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
