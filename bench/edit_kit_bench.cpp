// Speed of the editing kit on the page of 10,000 objects: copying them all to the clipboard and
// pasting them back, grouping them into one group and ungrouping it, and undoing each. Every round
// starts from the same page: what a round adds is taken off again untimed.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/drawing_window.h"
#include "model/obj_group.h"

namespace {

using bench::Drawing;

// Takes the objects added to the page since it held `count` off it and frees them; no undo step
// is left and nothing is selected.
void TrimPage(Drawing& d, size_t count) {
  d.view->ClearUndo();
  d.view->Select(nullptr);
  CDrawObjList& objects = d.Objects();
  while (objects.size() > count) {
    CDrawObj* p = objects.back();
    objects.pop_back();
    p->Delete();
  }
  for (CDrawObj* p : objects) p->m_bGrouped = p->m_bHidden = FALSE;
  d.view->ValidateRect(nullptr);
}

void SelectEverything(Drawing& d) {
  d.view->Select(nullptr);
  d.view->m_selection = d.Objects();
}

// Each round: prepare (untimed), the timed step, then the page as it was (untimed).
void Rounds(benchmark::State& state, const std::function<void(Drawing&)>& prepare,
            const std::function<void(Drawing&)>& timed) {
  Drawing d;
  const size_t count = d.Objects().size();
  for (auto _ : state) {
    state.PauseTiming();
    prepare(d);
    state.ResumeTiming();
    timed(d);
    state.PauseTiming();
    TrimPage(d, count);
    state.ResumeTiming();
  }
}

void CopyEverything(Drawing& d) {
  SelectEverything(d);
  d.view->OnEditCopy();
}
void Paste(Drawing& d) { d.view->OnEditPaste(); }
void Undo(Drawing& d) { d.view->Undo(); }
void Group(Drawing& d) { d.view->DoAction(10); }
void Ungroup(Drawing& d) { d.view->DoAction(11); }

void BM_EditCopyTenThousandObjects(benchmark::State& state) {
  Rounds(state, SelectEverything, [](Drawing& d) { d.view->OnEditCopy(); });
}
BENCHMARK(BM_EditCopyTenThousandObjects)->Unit(benchmark::kMillisecond);

void BM_EditPasteTenThousandObjects(benchmark::State& state) { Rounds(state, CopyEverything, Paste); }
BENCHMARK(BM_EditPasteTenThousandObjects)->Unit(benchmark::kMillisecond);

void BM_EditUndoPasteOfTenThousandObjects(benchmark::State& state) {
  Rounds(
      state,
      [](Drawing& d) {
        CopyEverything(d);
        Paste(d);
      },
      Undo);
}
BENCHMARK(BM_EditUndoPasteOfTenThousandObjects)->Unit(benchmark::kMillisecond);

void BM_EditGroupTenThousandObjects(benchmark::State& state) { Rounds(state, SelectEverything, Group); }
BENCHMARK(BM_EditGroupTenThousandObjects)->Unit(benchmark::kMillisecond);

void BM_EditUndoGroupOfTenThousandObjects(benchmark::State& state) {
  Rounds(
      state,
      [](Drawing& d) {
        SelectEverything(d);
        Group(d);
      },
      Undo);
}
BENCHMARK(BM_EditUndoGroupOfTenThousandObjects)->Unit(benchmark::kMillisecond);

void BM_EditUngroupTenThousandObjects(benchmark::State& state) {
  Rounds(
      state,
      [](Drawing& d) {
        SelectEverything(d);
        Group(d);
      },
      Ungroup);
}
BENCHMARK(BM_EditUngroupTenThousandObjects)->Unit(benchmark::kMillisecond);

void BM_EditUndoUngroupOfTenThousandObjects(benchmark::State& state) {
  Rounds(
      state,
      [](Drawing& d) {
        SelectEverything(d);
        Group(d);
        Ungroup(d);
      },
      Undo);
}
BENCHMARK(BM_EditUndoUngroupOfTenThousandObjects)->Unit(benchmark::kMillisecond);

}  // namespace
