// Speed of the drawing view on a page of 10,000 objects in a full-HD window: repainting after a
// move of one object and of all, the hit test of a click, a rubber band over the page, undoing a
// move of 1,000 objects, an XOR frame following the mouse, and a freehand stroke becoming its path.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/drawing_window.h"
#include "model/freehand_path.h"
#include "model/geometry/gdi_utils.h"
#include "tests/common/stroke.h"
#include "text/obj_text.h"

namespace {

using bench::Drawing;
using bench::Redraw;

void BM_ViewRepaintAfterMovingOneObject(benchmark::State& state) {
  Drawing d;
  CDrawObj* obj = *std::next(d.Objects().begin(), 5062);  // one in the middle of the page
  int sign = 1;
  for (auto _ : state) {
    CRect rc = obj->m_position;
    rc.OffsetRect(300 * sign, 300 * sign);
    sign = -sign;
    obj->MoveToRect(rc, d.view);  // its old and new areas are invalidated
    Redraw(d);
  }
}
BENCHMARK(BM_ViewRepaintAfterMovingOneObject)->Unit(benchmark::kMillisecond);

void BM_ViewRepaintAfterMovingAllObjects(benchmark::State& state) {
  Drawing d;
  int sign = 1;
  for (auto _ : state) {
    for (CDrawObj* obj : d.Objects()) {
      CRect rc = obj->m_position;
      rc.OffsetRect(100 * sign, 100 * sign);
      obj->SetRect(rc);
    }
    sign = -sign;
    d.view->Invalidate(FALSE);
    Redraw(d);
  }
}
BENCHMARK(BM_ViewRepaintAfterMovingAllObjects)->Unit(benchmark::kMillisecond);

// A click on empty paper below the objects: every object's hit test runs.
void BM_ViewClickHitTestMiss(benchmark::State& state) {
  Drawing d;
  for (auto _ : state) benchmark::DoNotOptimize(d.doc->ObjectAt(CPoint(100000, 296500)));
}
BENCHMARK(BM_ViewClickHitTestMiss)->Unit(benchmark::kMicrosecond);

// A click on the bottom object.
void BM_ViewClickHitTestBottomObject(benchmark::State& state) {
  Drawing d;
  for (auto _ : state) benchmark::DoNotOptimize(d.doc->ObjectAt(CPoint(750, 750)));
}
BENCHMARK(BM_ViewClickHitTestBottomObject)->Unit(benchmark::kMicrosecond);

void BM_ViewRubberBandOverThePage(benchmark::State& state) {
  Drawing d;
  CRect band(-20000, -20000, 230000, 317000);
  d.view->DocToClientRect(band);
  for (auto _ : state) {
    d.view->SelectWithinRect(band, FALSE);
    benchmark::DoNotOptimize(d.view->m_selection.size());
  }
  d.view->Select(nullptr);
}
BENCHMARK(BM_ViewRubberBandOverThePage)->Unit(benchmark::kMillisecond);

// Undo of a move of 1,000 objects (redone, untimed, before the next round); the whole-view repaint
// the undo asks for is not part of it.
void BM_ViewUndoThousandObjectMove(benchmark::State& state) {
  Drawing d;
  d.view->Select(nullptr);
  auto it = d.Objects().begin();
  for (int i = 0; i < 1000; ++i, ++it) d.view->m_selection.push_back(*it);
  d.view->m_selectTool.m_ptHandle = CPoint(500, 500);
  d.view->DoAction(3);
  for (CDrawObj* obj : d.view->m_selection) {
    CRect rc = obj->m_position;
    rc.OffsetRect(500, 500);
    obj->SetRect(rc);
  }
  for (auto _ : state) {
    d.view->Undo();
    state.PauseTiming();
    d.view->Redo();
    d.view->ValidateRect(nullptr);
    state.ResumeTiming();
  }
  d.view->Undo();
  d.view->ClearUndo();
  d.view->Select(nullptr);
  d.view->Invalidate(FALSE);
  vel::PresentNow(d.view);
}
BENCHMARK(BM_ViewUndoThousandObjectMove)->Unit(benchmark::kMillisecond);

// The frame of a dragged selection following the mouse: the old frame taken away and the new
// one drawn by XOR on the window, one pixel further each move, and shown.
void BM_ViewXorDragFrame(benchmark::State& state) {
  Drawing d;
  d.view->SetCapture();
  const CPoint scroll = d.view->GetScrollPosition();
  int step = 0;
  for (auto _ : state) {
    const CRect frame(CPoint(400 + step % 200, 300 + step % 150) + CSize(scroll), CSize(900, 600));
    d.view->ShowFeedback(nullptr, [frame](CDC* dc) { DrawRubberRect(dc, frame); });
    vel::ProcessPendingMessages();  // on the screen
    ++step;
  }
  d.view->HideFeedback();
  ReleaseCapture();
}
BENCHMARK(BM_ViewXorDragFrame)->Unit(benchmark::kMicrosecond);

// A freehand stroke of 10,000 points, one per pixel moved, becoming its path over the page: fitted
// in client pixels, converted to the page, added on top, selected, recorded and invalidated.
void BM_ViewFreehandStrokeToPath(benchmark::State& state) {
  Drawing d;
  const int n = static_cast<int>(state.range(0));
  std::vector<POINT> stroke = vel::test::Stroke(n, 7);
  for (POINT& p : stroke) p.x += 600, p.y += 400;
  for (auto _ : state) {
    CreateFreehandPath(stroke.data(), n, d.view);
    state.PauseTiming();
    CDrawObj* pPath = d.Objects().back();  // the page as it was, for the next stroke
    d.view->Select(nullptr);
    d.view->ClearUndo();
    d.doc->Remove(pPath);
    delete pPath;
    Redraw(d);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ViewFreehandStrokeToPath)->Arg(10000)->Unit(benchmark::kMillisecond);
// Converting a text of 1,000 characters to outlines and undoing it, on the same page.

// A text of 1,000 characters in 20 lines (and the 19 line feeds between them) on the page.
CObjText* ThousandCharText(Drawing& d) {
  std::string utf8;
  for (int line = 0; line < 20; ++line) {
    for (int i = 0; i < 5; ++i) utf8 += "縦書きの日本語ﾃｷｽ";  // ten characters
    if (line < 19) utf8 += "\n";
  }
  auto* text = new CObjText;
  d.doc->Add(text);
  text->SetText(utf8, d.view);
  return text;
}

void RemoveText(Drawing& d, CObjText* text) {
  d.view->ClearUndo();
  d.view->Select(nullptr);
  d.doc->Remove(text);
  delete text;
}

// Converting the text to one outline path that keeps the text, and undoing the conversion (each
// new conversion drops the undone one, whose outline is freed then).
void BM_ViewTextToOutlines(benchmark::State& state) {
  Drawing d;
  CObjText* text = ThousandCharText(d);
  for (auto _ : state) {
    d.view->Select(text);
    benchmark::DoNotOptimize(d.view->DoAction(28));
    state.PauseTiming();
    // The outline's size, to show what was converted.
    if (auto* path = dynamic_cast<CObjPoly*>(d.view->m_selection.front())) {
      state.counters["nodes"] = static_cast<double>(path->NodeCount());
      state.counters["chars"] = static_cast<double>(text->m_charCount);
    }
    d.view->Undo();
    d.view->ValidateRect(nullptr);
    state.ResumeTiming();
  }
  RemoveText(d, text);
}
BENCHMARK(BM_ViewTextToOutlines)->Unit(benchmark::kMillisecond);

void BM_ViewUndoTextToOutlines(benchmark::State& state) {
  Drawing d;
  CObjText* text = ThousandCharText(d);
  for (auto _ : state) {
    state.PauseTiming();
    d.view->Select(text);
    d.view->DoAction(28);
    state.ResumeTiming();
    benchmark::DoNotOptimize(d.view->Undo());
    state.PauseTiming();
    d.view->ValidateRect(nullptr);
    state.ResumeTiming();
  }
  RemoveText(d, text);
}
BENCHMARK(BM_ViewUndoTextToOutlines)->Unit(benchmark::kMillisecond);

}  // namespace
