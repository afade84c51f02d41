// The commands that make many objects in one step, in a drawing window as the program runs them:
// a 100 x 100 table (10,000 boxes grouped, with its undo record) and a 10 x 10 multi copy of 100
// objects (9,900 copies). Each round starts from the same drawing: what it made is taken away,
// untimed, before the next. heap_MB is what the made objects and their record hold on the heap.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <unordered_set>

#include "bench/drawing_window.h"
#include "model/one_page.h"
#include "view/shape_action_dialogs.h"

namespace {

double HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return double(m.uordblks) + double(m.hblkhd);
}

// The drawing as it was: no steps, only the objects it started with (copies stand among them).
void TakeAwayMade(BenchDrawingWindow& w, const CDrawObjList& keep) {
  w.view->ClearUndo();
  w.view->m_selection.clear();
  const std::unordered_set<const CDrawObj*> kept(keep.begin(), keep.end());
  CDrawObjList& objects = w.doc->GetCurrentPage()->m_objects;
  for (auto it = objects.begin(); it != objects.end();) {
    if (kept.count(*it)) {
      ++it;
      continue;
    }
    delete *it;
    it = objects.erase(it);
  }
  w.view->ValidateRect(nullptr);
}

void BM_TableHundredByHundred(benchmark::State& state) {
  BenchDrawingWindow w("veldraw-table-bench");
  double heap = 0;
  for (auto _ : state) {
    malloc_trim(0);
    const double before = HeapInUse();
    if (!w.view->MakeTable(100, 100, 2000, 2000, 100, 100)) state.SkipWithError("no table");
    state.PauseTiming();
    heap = std::max(heap, HeapInUse() - before);
    if (w.doc->GetCurrentPage()->m_objects.size() != 10001) state.SkipWithError("not 10,000 boxes");
    TakeAwayMade(w, {});
    state.ResumeTiming();
  }
  state.counters["heap_MB"] = heap / (1 << 20);
}
BENCHMARK(BM_TableHundredByHundred)->Unit(benchmark::kMillisecond);

struct TenByTen : CShapeActionDialogs {
  BOOL RunContour(CDrawView*, ContourSettings&) override { return FALSE; }
  BOOL RunGradation(CDrawView*, GradationRecord&) override { return FALSE; }
  BOOL RunImageFill(CDrawView*, const CImageData*, CImageData*) override { return FALSE; }
  BOOL RunMultiCopy(CDrawView*, MultiCopySettings& s) override {
    s = {10, 500, 10, 500};
    return TRUE;
  }
  BOOL RunPanoramaCopy(CDrawView*, CDrawObj*&, CObjPoly*&, PanoramaCopySettings&) override { return FALSE; }
  BOOL RunPanorama(CDrawView*, PanoramaSettings&) override { return FALSE; }
};

void BM_MultiCopyTenByTenOfHundredObjects(benchmark::State& state) {
  BenchDrawingWindow w("veldraw-multicopy-bench");
  TenByTen answers;
  CShapeActionDialogs* before = SetShapeActionDialogs(&answers);
  for (int i = 0; i < 100; ++i)
    w.doc->Add(Polygon20((i % 10) * 1800, (i / 10) * 1800, 1500, RGB(40 + i, 90, 200)));
  const CDrawObjList sources = w.doc->GetCurrentPage()->m_objects;
  double heap = 0;
  for (auto _ : state) {
    w.view->m_selection = sources;
    malloc_trim(0);
    const double start = HeapInUse();
    if (!w.view->DoAction(65)) state.SkipWithError("no copy");
    state.PauseTiming();
    heap = std::max(heap, HeapInUse() - start);
    if (w.doc->GetCurrentPage()->m_objects.size() != 10000) state.SkipWithError("not 9,900 copies");
    TakeAwayMade(w, sources);
    state.ResumeTiming();
  }
  state.counters["heap_MB"] = heap / (1 << 20);
  SetShapeActionDialogs(before);
}
BENCHMARK(BM_MultiCopyTenByTenOfHundredObjects)->Unit(benchmark::kMillisecond);

}  // namespace
