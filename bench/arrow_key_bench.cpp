// Speed of the arrow-key move with all 10,000 objects of the view benchmarks' page selected: a
// key-down that starts the outline (the selection's bounds taken) and one that moves it further,
// each with the outline put on the screen, and the key's release that moves every object as one
// undoable step (without, and then with, the repaint that follows it).
#include <benchmark/benchmark.h>

#include "bench/drawing_window.h"

namespace {

using bench::Drawing;
using bench::Redraw;

// The whole page selected, one millimetre a step.
void SelectAll(Drawing& d) {
  d.view->m_nMoveUnit = 1000;
  d.view->m_selection.assign(d.Objects().begin(), d.Objects().end());
  d.view->Invalidate(FALSE);
  Redraw(d);
}

void KeyDown(Drawing& d, UINT vk) { d.view->SendMessage(WM_KEYDOWN, vk, 1); }
void KeyUp(Drawing& d, UINT vk) { d.view->SendMessage(WM_KEYUP, vk, 0xC0000001); }

void BM_ArrowKeyDownStartingTheOutline(benchmark::State& state) {
  Drawing d;
  SelectAll(d);
  for (auto _ : state) {
    KeyDown(d, VK_RIGHT);
    vel::ProcessPendingMessages();  // on the screen
    state.PauseTiming();
    d.view->m_nKeyMoveRestart = 1;  // the next key-down starts again, nothing moved
    state.ResumeTiming();
  }
  d.view->HideFeedback();
}
BENCHMARK(BM_ArrowKeyDownStartingTheOutline)->Unit(benchmark::kMillisecond);

void BM_ArrowKeyDownMovingTheOutline(benchmark::State& state) {
  Drawing d;
  SelectAll(d);
  KeyDown(d, VK_RIGHT);
  UINT vk = VK_RIGHT;
  int n = 0;
  for (auto _ : state) {
    KeyDown(d, vk);
    vel::ProcessPendingMessages();
    if (++n % 100 == 0) vk = vk == VK_RIGHT ? VK_LEFT : VK_RIGHT;  // back and forth over the page
  }
  d.view->HideFeedback();
  d.view->m_nKeyMoveRestart = 1;
}
BENCHMARK(BM_ArrowKeyDownMovingTheOutline)->Unit(benchmark::kMillisecond);

// The release: the move recorded (code 3) and applied to every object, the area invalidated.
void BM_ArrowKeyUpMovingTheSelection(benchmark::State& state) {
  Drawing d;
  SelectAll(d);
  UINT vk = VK_RIGHT;
  for (auto _ : state) {
    state.PauseTiming();
    KeyDown(d, vk);
    state.ResumeTiming();
    KeyUp(d, vk);
    state.PauseTiming();
    d.view->ValidateRect(nullptr);
    vk = vk == VK_RIGHT ? VK_LEFT : VK_RIGHT;
    state.ResumeTiming();
  }
  d.view->ClearUndo();
}
BENCHMARK(BM_ArrowKeyUpMovingTheSelection)->Unit(benchmark::kMillisecond);

void BM_ArrowKeyUpMovingTheSelectionAndRepainting(benchmark::State& state) {
  Drawing d;
  SelectAll(d);
  UINT vk = VK_RIGHT;
  for (auto _ : state) {
    state.PauseTiming();
    KeyDown(d, vk);
    state.ResumeTiming();
    KeyUp(d, vk);
    Redraw(d);
    vk = vk == VK_RIGHT ? VK_LEFT : VK_RIGHT;
  }
  d.view->ClearUndo();
}
BENCHMARK(BM_ArrowKeyUpMovingTheSelectionAndRepainting)->Unit(benchmark::kMillisecond);

}  // namespace
