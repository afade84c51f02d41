// Speed of the paint tool in a full-HD window: one pen move on a 2000 x 2000 picture shown at 100 %
// (a picture pixel a screen pixel), with its repaint onto the window, and a fill of a whole
// 4000 x 3000 picture through the tool, its repaint included.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/drawing_window.h"
#include "model/image_bitmap.h"
#include "model/image_data.h"
#include "platform/imaging/img_bitmap.h"

namespace {

struct PaintWindow : BenchDrawingWindow {
  // A rectangle filled with a white picture of w x h pixels, scale screen pixels a picture pixel,
  // at the page's top left; the paint tool chosen with the sub-tool.
  PaintWindow(int w, int h, double scale, UINT nSubTool) : BenchDrawingWindow("veldraw-paint-bench") {
    view->m_screenMapper.m_zoom = 1.0;
    const double unitsPerPixel = 1.0 / view->m_screenMapper.m_pixelsPerUnitX;
    const LONG width = static_cast<LONG>(w * scale * unitsPerPixel),
               height = static_cast<LONG>(h * scale * unitsPerPixel);
    PolyNode nodes[5] = {{0x41, 0, 0}, {1, width, 0}, {1, width, height}, {1, 0, height}, {0xA1, 0, 0}};
    target = new CObjPoly(nodes, 5);
    target->m_pPicture = std::make_unique<CImageData>();
    CImageBitmap image;
    image.Create(w, h, 24, IMG_ORDER_BGR);
    ImgFillBitmap(&image.GetBitmapHandle(), RGB(255, 255, 255));
    target->m_pPicture->AdoptBitmap("", image.GetBitmapHandle());
    target->m_pPicture->m_nFillMode = CImageData::kFillStretch;
    target->m_bBrush = TRUE;
    doc->Add(target);
    view->OnToolImage();
    view->OnPaintSubTool(nSubTool);
    main->m_currentLineWidth = 2000;  // the pen about 8 pixels wide
    main->SetCurrentColors(RGB(200, 20, 30), RGB(200, 20, 30), 1);
    view->Invalidate(FALSE);
    vel::PresentNow(view);
  }
  // A document point as the window shows it.
  CPoint Device(LONG x, LONG y) {
    CPoint p(x, y);
    view->DocToClient(p);
    p.Offset(-view->GetScrollPosition().x, -view->GetScrollPosition().y);
    return p;
  }
  void Redraw() {
    view->UpdateWindow();
    vel::ProcessPendingMessages();
  }
  CObjPoly* target = nullptr;
};

void BM_PaintPenMoveOn2000x2000Picture(benchmark::State& state) {
  PaintWindow w(2000, 2000, 1.0, 33286);
  const CRect visible(w.Device(w.target->m_position.left, w.target->m_position.top), CSize(1, 1));
  const CPoint a(visible.left + 400, visible.top + 300), b(visible.left + 440, visible.top + 330);
  vel::SimulateMouseDown(w.view, vel::MouseButton::Left, a);
  w.Redraw();
  bool toB = true;
  for (auto _ : state) {
    vel::SimulateMouseMove(w.view, toB ? b : a, MK_LBUTTON);
    w.Redraw();
    toB = !toB;
  }
  vel::SimulateMouseUp(w.view, vel::MouseButton::Left, a);
  // The moves painted: the picture under the middle of the stroke has the pen's colour.
  CPoint mid((a.x + b.x) / 2, (a.y + b.y) / 2);
  mid.Offset(w.view->GetScrollPosition());
  w.view->ClientToDoc(mid);
  const CPoint px = w.target->DocToPicturePoint(mid.x, mid.y);
  state.counters["painted"] =
      (w.target->m_pPicture->GetBitmap()->GetPixel(px.x, px.y) & 0xFFFFFF) == RGB(200, 20, 30);
}
BENCHMARK(BM_PaintPenMoveOn2000x2000Picture)->Unit(benchmark::kMillisecond);

void BM_PaintFloodFill4000x3000(benchmark::State& state) {
  // A quarter of a screen pixel a picture pixel: the picture shows whole in the window.
  PaintWindow w(4000, 3000, 0.25, 33289);
  const CPoint at = w.Device(w.target->m_position.CenterPoint().x, w.target->m_position.CenterPoint().y);
  bool red = true;
  for (auto _ : state) {
    const COLORREF colour = red ? RGB(200, 20, 30) : RGB(20, 30, 200);
    w.main->SetCurrentColors(colour, colour, 1);
    vel::SimulateMouseDown(w.view, vel::MouseButton::Left, at);
    vel::SimulateMouseUp(w.view, vel::MouseButton::Left, at);  // fills every pixel
    w.Redraw();
    red = !red;
  }
  const CImageBitmap* image = w.target->m_pPicture->GetBitmap();
  state.counters["filled"] =
      (image->GetPixel(3999, 2999) & 0xFFFFFF) == (red ? RGB(20, 30, 200) : RGB(200, 20, 30));
}
BENCHMARK(BM_PaintFloodFill4000x3000)->Unit(benchmark::kMillisecond);

}  // namespace
