// Speed of the style copy onto a selection of 10,000 paths (the view benchmarks' page): the style
// tool's click on a source object, which records the fill, line colour and line width of every
// selected path in one step and copies the source's onto them, and the Undo of that step. The
// repaint that follows either is not timed. The source stands outside the selection on top of the
// page; every click copies the same style again after its Undo, so each one changes all 10,000.
#include <benchmark/benchmark.h>

#include "bench/drawing_window.h"
#include "view/tool_style.h"

namespace {

struct StyleCopyDrawing : bench::Drawing {
  StyleCopyDrawing() {
    for (CDrawObj* p : Objects()) view->m_selection.push_back(p);
    source = Polygon20(100000, 100000, 30000, RGB(0, 160, 0));
    source->m_logpen.lopnColor = RGB(200, 0, 200);
    source->m_lineWidth = 700;
    doc->Add(source);
    CPoint centre = source->m_position.CenterPoint();
    view->DocToClient(centre);
    click = centre;
    view->m_styleTool.m_bFill = view->m_styleTool.m_bLineColor = view->m_styleTool.m_bLineWidth = TRUE;
  }
  // The style tool's click on the source (the tool made current as the style-copy command does).
  bool Click() {
    view->m_toolMode = kToolStyle;
    CPoint at = click;
    const int steps = view->GetUndoCount();
    view->m_styleTool.OnLButtonDown(view, 0, at);
    return view->GetUndoCount() == steps + 1 && view->m_selection.size() == 10000;
  }
  CObjPoly* source = nullptr;
  CPoint click;
};

void BM_StyleCopyOnto10000SelectedPaths(benchmark::State& state) {
  StyleCopyDrawing d;
  for (auto _ : state) {
    if (!d.Click()) state.SkipWithError("the click made no step over the selection");
    state.PauseTiming();
    d.view->Undo();
    bench::Redraw(d);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StyleCopyOnto10000SelectedPaths)->Unit(benchmark::kMillisecond);

void BM_StyleCopyOf10000PathsUndone(benchmark::State& state) {
  StyleCopyDrawing d;
  for (auto _ : state) {
    state.PauseTiming();
    if (!d.Click()) state.SkipWithError("the click made no step over the selection");
    bench::Redraw(d);
    state.ResumeTiming();
    if (!d.view->Undo()) state.SkipWithError("the step did not undo");
  }
}
BENCHMARK(BM_StyleCopyOf10000PathsUndone)->Unit(benchmark::kMillisecond);

}  // namespace
