// Speed of the node edit tool on a path of 100,000 nodes in a full-HD drawing window: each mouse
// move of a node drag (the segments and marks taken away and drawn again by XOR, the node moved,
// the window shown), for a path of straight segments and one of curves; and the node marks of the
// whole path put up and taken down, as choosing and leaving the tool does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/drawing_window.h"
#include "model/obj_poly.h"
#include "platform/gdi/gdi_const.h"

namespace {

constexpr int kNodes = 100000;

// A closed ring of kNodes nodes around the page's middle, its radius waving so that neighbours
// stand apart: straight segments, or cubic segments of three nodes each.
CObjPoly* Ring(bool curves) {
  std::vector<PolyNode> nodes;
  nodes.reserve(kNodes);
  for (int i = 0; i < kNodes - 1; ++i) {
    const double a = 2 * 3.14159265358979 * i / (kNodes - 1);
    const double r = 80000 + 3000 * std::sin(i * 0.7);
    DWORD type = NODE_LINE;
    if (curves && i > 0) type = static_cast<DWORD>(NODE_BEZIER1 + (i - 1) % 3);
    nodes.push_back(
        {type, static_cast<LONG>(105000 + r * std::cos(a)), static_cast<LONG>(148500 + r * std::sin(a))});
  }
  PolyNode last = nodes.front();
  last.flags = (curves ? NODE_BEZIER_END : NODE_LINE) | NODE_LAST | NODE_CLOSED;
  nodes.push_back(last);
  nodes.front().flags = NODE_FIRST | NODE_LINE;
  auto* p = new CObjPoly(nodes.data(), static_cast<int>(nodes.size()));
  p->m_logpen = {PS_SOLID, {1, 0}, 0};
  return p;
}

// The program with one drawing window whose view is 1920 x 1080 pixels showing the whole page,
// and the node tool on the ring.
struct NodeDrawing : BenchDrawingWindow {
  explicit NodeDrawing(bool curves) : BenchDrawingWindow("veldraw-node-bench") {
    view->m_bSnapToGrid = FALSE;
    path = Ring(curves);
    doc->Add(path);
    view->ZoomToFit(32886);
    view->Select(path);
    view->OnToolNodeEdit();
    view->Invalidate(FALSE);
    vel::PresentNow(view);
  }
  CPoint Device(const PolyNode& n) const {
    CPoint p(n.x, n.y);
    view->DocToClient(p);
    p.Offset(-view->GetScrollPosition().x, -view->GetScrollPosition().y);
    return p;
  }
  CObjPoly* path = nullptr;
};

// One mouse move of a node drag, as the window receives it, and the window shown.
void DragNode(benchmark::State& state, bool curves) {
  NodeDrawing d(curves);
  const CPoint pressed = d.Device(d.view->m_nodeTool.EditedPath()->m_nodes[kNodes / 2]);
  vel::SimulateMouseDown(d.view, vel::MouseButton::Left, pressed);
  int step = 0;
  for (auto _ : state) {
    const CPoint to = pressed + CPoint(10 + step % 40, 5 + step % 25);
    vel::SimulateMouseMove(d.view, to, MK_LBUTTON);
    vel::ProcessPendingMessages();  // on the screen
    ++step;
  }
  vel::SimulateMouseUp(d.view, vel::MouseButton::Left, pressed + CPoint(10, 5));
  d.view->ClearUndo();
  vel::PresentNow(d.view);
}

void BM_NodeDragMoveLines(benchmark::State& state) { DragNode(state, false); }
BENCHMARK(BM_NodeDragMoveLines)->Unit(benchmark::kMicrosecond);

void BM_NodeDragMoveCurves(benchmark::State& state) { DragNode(state, true); }
BENCHMARK(BM_NodeDragMoveCurves)->Unit(benchmark::kMicrosecond);

// The marks of all 100,000 nodes taken down and put up again.
void BM_NodeMarksOfTheWholePath(benchmark::State& state) {
  NodeDrawing d(false);
  for (auto _ : state) {
    d.view->HideNodeMarks();
    d.view->HideNodeMarks();
    vel::ProcessPendingMessages();
  }
}
BENCHMARK(BM_NodeMarksOfTheWholePath)->Unit(benchmark::kMillisecond);

}  // namespace
