/*
 * Builds small paths node by node, drives the node tool with simulated mouse input, and compares
 * page bytes and screen images. A test adds a path, calls Edit to select it and enter node
 * editing, then sends Down, Move and Up, alone or through Drag and Click. Selected reads back what
 * the tool holds, while WalkBackAndForth checks each undo and redo against the stored pages.
 */
#include "tests/view/node_test_util.h"

#include <algorithm>
#include <climits>

#include "platform/gdi/gdi_const.h"

namespace vtest {

// Needs at least one point, because front and back are taken without a check.
CObjPoly* MakePath(const std::vector<POINT>& points, const std::string& kinds) {
  std::vector<PolyNode> nodes;
  for (size_t i = 0; i < points.size(); ++i) {
    const char k = i < kinds.size() ? kinds[i] : 'L';
    const DWORD type = k == 'a'   ? NODE_BEZIER1
                       : k == 'b' ? NODE_BEZIER2
                       : k == 'e' ? NODE_BEZIER_END
                                  : NODE_LINE;
    nodes.push_back({type, points[i].x, points[i].y});
  }
  // Plain assignment: the first node starts the subpath as a line node whatever its letter in
  // kinds.
  nodes.front().flags = NODE_FIRST | NODE_LINE;
  PolyNode& last = nodes.back();
  last.flags |= NODE_LAST;
  // Without the size test a lone point would match itself and count as closed.
  if (nodes.size() > 1 && last.x == nodes.front().x && last.y == nodes.front().y) last.flags |= NODE_CLOSED;
  auto* p = new CObjPoly(nodes.data(), static_cast<int>(nodes.size()));
  p->m_logpen = {PS_SOLID, {1, 0}, 0};
  p->m_lineWidth = 50;
  return p;
}

void NodeEditTest::SetUp() {
  ViewTest::SetUp();
  view->m_bSnapToGrid = FALSE;  // the mouse puts nodes exactly where it lets them go
}

CObjPoly* NodeEditTest::AddPath(const std::vector<POINT>& points, const std::string& kinds) {
  return static_cast<CObjPoly*>(AddObject(doc, MakePath(points, kinds)));
}

void NodeEditTest::Edit(CDrawObj* pObj) {
  view->Select(pObj);
  Repaint(view);  // the objects added and the select tool's handles on the screen
  program->Command(32869);
  ASSERT_EQ(view->m_toolMode, kToolNodeEdit);
  // A failed ASSERT leaves only this helper, and the calling test runs on.
  ASSERT_EQ(view->m_nodeTool.m_pEditObj, pObj);
  Paint(view);
}

CObjPoly* NodeEditTest::Edited() const { return view->m_nodeTool.EditedPath(); }

void NodeEditTest::Down(CPoint device, UINT modifiers) {
  vel::SimulateMouseDown(view, vel::MouseButton::Left, device, modifiers);
}

void NodeEditTest::Move(CPoint device, UINT modifiers) {
  // The left button is reported as held, so this is a drag step, not a hover.
  vel::SimulateMouseMove(view, device, MK_LBUTTON, modifiers);
}

void NodeEditTest::Up(CPoint device, UINT modifiers) {
  vel::SimulateMouseUp(view, vel::MouseButton::Left, device, modifiers);
}

void NodeEditTest::Drag(CPoint from, CPoint to, UINT modifiers) {
  Down(from, modifiers);
  Move(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2), modifiers);
  Move(to, modifiers);
  Up(to, modifiers);
}

void NodeEditTest::Click(CPoint device, UINT modifiers) {
  Down(device, modifiers);
  Up(device, modifiers);
}

std::vector<int> NodeEditTest::Selected() const {
  std::vector<int> out;
  if (CObjPoly* p = Edited())
    for (const PolyNode* n : view->m_nodeSelection) out.push_back(p->NodeIndexOf(n));
  return out;
}

void NodeEditTest::ExpectScreenAsPainted(const std::string& where) {
  // The image must be taken before Repaint, which redraws the view and would hide stale marks.
  Paint(view);
  const std::vector<COLORREF> shown = BackImage(view);
  Repaint(view);
  const std::vector<COLORREF> painted = BackImage(view);
  if (painted == shown) return;
  CRect client;
  view->GetClientRect(&client);
  // Starts inside out so that the first differing pixel sets all four edges.
  CRect diff(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
  size_t count = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] == painted[i]) continue;
    ++count;
    // Pixels run row by row: with a client width of 100, index 250 is x 50, y 2.
    const LONG x = static_cast<LONG>(i % static_cast<size_t>(client.Width()));
    const LONG y = static_cast<LONG>(i / static_cast<size_t>(client.Width()));
    diff = CRect(std::min(diff.left, x), std::min(diff.top, y), std::max(diff.right, x),
                 std::max(diff.bottom, y));
  }
  ADD_FAILURE() << "the screen differs from a fresh paint " << where << ": " << count << " pixels in ("
                << diff.left << ", " << diff.top << ")-(" << diff.right << ", " << diff.bottom << ")";
}

// Must start in the after state, and ends there too.
void NodeEditTest::WalkBackAndForth(const std::string& before, const std::string& after, int times) {
  for (int i = 0; i < times; ++i) {
    ASSERT_TRUE(view->Undo()) << "undo " << i;
    EXPECT_EQ(PageBytes(doc), before) << "undo " << i;
    ExpectScreenAsPainted("after undo " + std::to_string(i));
    ASSERT_TRUE(view->Redo()) << "redo " << i;
    EXPECT_EQ(PageBytes(doc), after) << "redo " << i;
    ExpectScreenAsPainted("after redo " + std::to_string(i));
  }
}

}  // namespace vtest
