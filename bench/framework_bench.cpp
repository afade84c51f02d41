// Presenting a full-HD window after an invalidation, and one XOR mark through a client DC.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/framework/paint_dc.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/pen.h"

namespace {

class FullHdWnd : public CWnd {
 public:
  void OnPaint() override {
    CPaintDC dc(this);
    dc.FillSolidRect(0, 0, 1920, 1080, RGB(250, 250, 250));
  }
};

FullHdWnd& Window() {
  static FullHdWnd* w = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    auto* wnd = new FullHdWnd;
    wnd->Create(nullptr, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1920, 1080), nullptr, 0);
    return wnd;
  }();
  return *w;
}

// Invalidate everything, repaint into the back image and present it (the widget's own paint).
void BM_PresentFullHdAfterInvalidate(benchmark::State& state) {
  FullHdWnd& w = Window();
  for (auto _ : state) {
    w.Invalidate(FALSE);
    vel::PresentNow(&w);
  }
}
BENCHMARK(BM_PresentFullHdAfterInvalidate)->Unit(benchmark::kMillisecond);

// A 400 x 300 rubber band drawn with a NOT-XOR pen on a client DC.
void BM_ClientDcXorMark(benchmark::State& state) {
  FullHdWnd& w = Window();
  w.UpdateWindow();
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  for (auto _ : state) {
    CClientDC dc(&w);
    CPen* old = dc.SelectObject(&pen);
    dc.SetROP2(R2_NOTXORPEN);
    dc.MoveTo(100, 100);
    dc.LineTo(500, 100);
    dc.LineTo(500, 400);
    dc.LineTo(100, 400);
    dc.LineTo(100, 100);
    dc.SelectObject(old);
  }
  benchmark::DoNotOptimize(vel::GetBackImagePixel(&w, 100, 100));
}
BENCHMARK(BM_ClientDcXorMark)->Unit(benchmark::kMicrosecond);

}  // namespace
