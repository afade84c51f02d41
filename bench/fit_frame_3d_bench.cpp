// Speed of the fit-to-frame and 3-D dialogs' work: the 3-D preview drawn again at the dialog's
// largest step count, and a frame fitted to a large path in a drawing window (apply, and its
// undo). No other library does this work, so there is no yardstick.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "bench/drawing_window.h"
#include "dialogs/extrude_dlg.h"
#include "dialogs/fit_frame_dlg.h"
#include "model/obj_poly.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"

namespace {

// A closed polygon of n straight segments around an ellipse with a ragged edge, over about
// (0, 0, 40000, 30000).
CObjPoly* RaggedPath(int n) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> jitter(-800, 800);
  std::vector<PolyNode> nodes;
  for (int i = 0; i < n; ++i) {
    const double a = 6.283185307 * i / n;
    nodes.push_back({NODE_LINE, 20000 + static_cast<int>(19000 * std::cos(a)) + jitter(rng),
                     15000 + static_cast<int>(14000 * std::sin(a)) + jitter(rng)});
  }
  nodes.front().flags = NODE_FIRST | NODE_LINE;
  nodes.push_back({NODE_LINE | NODE_LAST | NODE_CLOSED, nodes.front().x, nodes.front().y});
  auto* p = new CObjPoly(nodes.data(), static_cast<int>(nodes.size()));
  p->m_bBrush = TRUE;
  p->m_logbrush.lbColor = RGB(200, 40, 40);
  p->RecalcBounds();
  return p;
}

// The preview of a 1,000-node path extruded in 200 steps, drawn into a picture of the preview
// button's size (120 x 142 dialog units).
void BM_Extrude3DPreview200Steps1k(benchmark::State& state) {
  std::unique_ptr<CObjPoly> source(RaggedPath(1000));
  CExtrudeDlg dlg;
  dlg.m_pPreviewSource = source.get();
  dlg.m_nKind = 1;
  dlg.m_nSteps = 200;
  dlg.m_nEffect = 40;
  dlg.m_nDirection = 30;
  dlg.m_dDepth = 0.5;
  dlg.m_pickFace.SetBkColour(RGB(200, 40, 40));
  dlg.m_pickStart.SetBkColour(RGB(250, 250, 0));
  dlg.m_pickEnd.SetBkColour(RGB(0, 0, 100));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateBitmap(180, 231, 1, 32, nullptr);
  dc.SelectObject(&bitmap);
  for (auto _ : state) {
    dlg.DrawPreview(&dc, 180, 231);
    benchmark::DoNotOptimize(dc.GetPixel(90, 115));
  }
}
BENCHMARK(BM_Extrude3DPreview200Steps1k)->Unit(benchmark::kMillisecond);

// A wave frame (every segment of the warped path a fitted cubic) chosen over a 10,000-node path
// and applied, as the dialog's button and "確定" do; the opening of the dialog's window and the
// undo that brings the path back between runs are not timed.
void BM_FitFrameApply10k(benchmark::State& state) {
  BenchDrawingWindow w("vellora-bench-fitframe");
  CObjPoly* path = RaggedPath(10000);
  w.doc->Add(path);
  CFitFrameDlg& dlg = w.main->m_fitFrameDlg;
  for (auto _ : state) {
    state.PauseTiming();
    w.view->m_selection = {path};
    dlg.Toggle(w.view);
    state.ResumeTiming();
    dlg.SelectFrame(24);
    dlg.OnOK();
    state.PauseTiming();
    w.view->Undo();
    vel::ProcessPendingMessages();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FitFrameApply10k)->Unit(benchmark::kMillisecond);

// The undo of that fit (the warped path hidden, the original shown); redone between runs.
void BM_FitFrameUndo10k(benchmark::State& state) {
  BenchDrawingWindow w("vellora-bench-fitframe-undo");
  CObjPoly* path = RaggedPath(10000);
  w.doc->Add(path);
  CFitFrameDlg& dlg = w.main->m_fitFrameDlg;
  w.view->m_selection = {path};
  dlg.Toggle(w.view);
  dlg.SelectFrame(24);
  dlg.OnOK();
  for (auto _ : state) {
    w.view->Undo();
    state.PauseTiming();
    w.view->Redo();
    vel::ProcessPendingMessages();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FitFrameUndo10k)->Unit(benchmark::kMillisecond);

}  // namespace
