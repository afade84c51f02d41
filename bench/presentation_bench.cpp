// The presentation in a full-HD window: from a page key to the first frame of the next page's
// transition with 10,000 paths on each page, and the memory of the page picture and the
// transition's frames over 100 page changes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "bench/drawing_window.h"
#include "platform/imaging/img_transition.h"

namespace {

// Two pages of 10,000 twenty-node paths each that wipe in from the left, shown as the presentation
// shows them (the window keeps its size: the program's presentation makes it the screen's).
struct PresentedDrawing : BenchDrawingWindow {
  PresentedDrawing() : BenchDrawingWindow("veldraw-presentation-bench") {
    for (int page = 0; page < 2; ++page) {
      if (page > 0) view->SendMessage(kMsgAddPage, static_cast<WPARAM>(-1));
      view->SendMessage(kMsgGoToPage, static_cast<WPARAM>(page));
      for (int i = 0; i < 10000; ++i) {
        const int col = i % 125, row = i / 125;
        doc->Add(Polygon20(col * 1680, row * 3712, 1500, RGB(40 + col, 90 + row, 200 - 100 * page)));
      }
      COnePage* pPage = doc->GetCurrentPage();
      pPage->GetSettings()[0] = 2001;
      pPage->GetSettings()[2] = 100;
    }
    main->m_bPresentation = TRUE;
    view->SendMessage(kMsgGoToPage, 0);
    Show();
  }
  ~PresentedDrawing() {
    view->FreePresentationPage();
    main->m_bPresentation = FALSE;
  }
  // A page key: the other page's picture made and its transition's first frame on the window.
  void TurnPage() {
    view->SendMessage(kMsgGoToPage, static_cast<WPARAM>(1 - doc->m_nCurrentPage));
    Show();
  }
  void Show() {
    view->UpdateWindow();
    vel::ProcessPendingMessages();
  }
};

size_t StatusBytes(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(status, line))
    if (line.rfind(prefix, 0) == 0) return size_t(std::stoull(line.substr(prefix.size()))) * 1024;
  return 0;
}
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Argument 0: both pages on the same background gradient (the background around the page stays);
// 1: each page on a gradient of its own (painted anew at each change).
void BM_PresentationPageKeyToFirstFrame(benchmark::State& state) {
  PresentedDrawing d;
  if (state.range(0) == 1) {
    int32_t* words = d.doc->m_pages[1]->GetSettings();
    words[9 + 3] = 45;  // the gradient's angle
  }
  for (auto _ : state) {
    d.TurnPage();
    if (!ImgTransitionRunning(d.view)) state.SkipWithError("no transition runs");
  }
}
BENCHMARK(BM_PresentationPageKeyToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Memory over 100 page changes, each transition played to its end: growth_MB is what the process
// holds after the 100th change above what it held after the first, peak_MB the most it held above
// the drawing alone (no page picture) while changing pages, that is for the page picture and the
// frames.
void BM_PresentationMemoryOver100PageChanges(benchmark::State& state) {
  PresentedDrawing d;
  int64_t clock = 0;
  ImgSetTransitionClock([&clock] { return clock; });
  auto playToEnd = [&] {
    clock += 1000;
    vel::FireTimer(d.view, IMG_TRANSITION_TIMER);
  };
  double growth = 0, peak = 0;
  for (auto _ : state) {
    d.view->FreePresentationPage();
    malloc_trim(0);
    const size_t bare = StatusBytes("VmRSS");
    ResetPeakMemory();
    d.TurnPage();
    playToEnd();
    malloc_trim(0);
    const size_t first = StatusBytes("VmRSS");
    for (int i = 1; i < 100; ++i) {
      d.TurnPage();
      playToEnd();
    }
    malloc_trim(0);
    growth = (double(StatusBytes("VmRSS")) - double(first)) / (1 << 20);
    peak = (double(StatusBytes("VmHWM")) - double(bare)) / (1 << 20);
  }
  ImgSetTransitionClock(nullptr);
  state.counters["growth_MB"] = growth;
  state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_PresentationMemoryOver100PageChanges)->Unit(benchmark::kMillisecond)->Iterations(1);

// The parts of a page change one by one, time and memory above what the process held before each:
// rendering the page's picture, painting it with the first frame of its transition, and for
// comparison the editor's own repaint of the same page.
void BM_PresentationMemoryParts(benchmark::State& state) {
  PresentedDrawing d;
  double render = 0, paint = 0, draw = 0;
  for (auto _ : state) {
    d.view->FreePresentationPage();
    malloc_trim(0);
    size_t bare = StatusBytes("VmRSS");
    ResetPeakMemory();
    auto t0 = std::chrono::steady_clock::now();
    d.view->ShowPresentationPage(nullptr, 0);
    state.counters["render_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    render = (double(StatusBytes("VmHWM")) - double(bare)) / (1 << 20);
    malloc_trim(0);
    bare = StatusBytes("VmRSS");
    ResetPeakMemory();
    d.view->m_bPageEffect = TRUE;
    d.view->Invalidate(FALSE);
    t0 = std::chrono::steady_clock::now();
    d.Show();
    state.counters["paint_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    paint = (double(StatusBytes("VmHWM")) - double(bare)) / (1 << 20);
    d.view->FreePresentationPage();
    malloc_trim(0);
    bare = StatusBytes("VmRSS");
    ResetPeakMemory();
    d.main->m_bPresentation = FALSE;
    d.view->Invalidate(FALSE);
    t0 = std::chrono::steady_clock::now();
    d.Show();
    state.counters["editdraw_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    d.main->m_bPresentation = TRUE;
    draw = (double(StatusBytes("VmHWM")) - double(bare)) / (1 << 20);
  }
  state.counters["render_MB"] = render;
  state.counters["paint_MB"] = paint;
  state.counters["editdraw_MB"] = draw;
}
BENCHMARK(BM_PresentationMemoryParts)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
