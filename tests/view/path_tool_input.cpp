/*
 * Drives the view with simulated mouse input and checks the resulting path, page bytes and pixels
 * with gtest. A failed ASSERT here ends only the helper, so the calling test runs on.
 */
#include "tests/view/path_tool_input.h"

#include "platform/framework/window_seams.h"

namespace vtest {

void ClickAt(CDrawView* pView, CPoint device, UINT modifiers) {
  vel::SimulateMouseMove(pView, device, 0, modifiers);
  vel::SimulateMouseDown(pView, vel::MouseButton::Left, device, modifiers);
  vel::SimulateMouseUp(pView, vel::MouseButton::Left, device, modifiers);
}

void RightClickAt(CDrawView* pView, CPoint device) {
  vel::SimulateMouseMove(pView, device);
  vel::SimulateMouseDown(pView, vel::MouseButton::Right, device);
  vel::SimulateMouseUp(pView, vel::MouseButton::Right, device);
}

void ExpectPathNodes(const CObjPoly* pPath, const std::vector<PathNode>& expected) {
  ASSERT_NE(pPath, nullptr);
  // Fatal, because the loop below indexes m_nodes by the length of expected.
  ASSERT_EQ(pPath->m_nodes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(pPath->m_nodes[i].flags, expected[i].flags) << "node " << i;
    EXPECT_EQ(CPoint(pPath->m_nodes[i].x, pPath->m_nodes[i].y), expected[i].at) << "node " << i;
  }
  ASSERT_EQ(pPath->m_counts.size(), 1u);
  EXPECT_EQ(pPath->m_counts[0], static_cast<int>(expected.size()));
}

CObjPoly* OnlySelectedPath(CDrawView* pView) {
  // The cast also gives null when the single selected object is of another class.
  return pView->m_selection.size() == 1 ? dynamic_cast<CObjPoly*>(pView->m_selection.front()) : nullptr;
}

void ExpectCreationUndoneAndRedone(CDrawView* pView, const std::string& bytesBefore,
                                   const std::vector<COLORREF>& screenBefore) {
  CDrawDoc* pDoc = pView->GetDocument();
  // Taken before the first undo, while the creation is still applied, as the reference for both
  // redos.
  const std::string bytesAfter = PageBytes(pDoc);
  // The second round undoes what Redo restored, so a redo that can't be undone again fails.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(pView->Undo());
    EXPECT_EQ(PageBytes(pDoc), bytesBefore) << round;
    Paint(pView);
    EXPECT_EQ(Snapshot(pView), screenBefore) << round;
    ASSERT_TRUE(pView->Redo());
    EXPECT_EQ(PageBytes(pDoc), bytesAfter) << round;
  }
}

COLORREF PixelOf(CDrawView* pView, const std::vector<COLORREF>& pixels, CPoint device) {
  CRect client;
  pView->GetClientRect(&client);
  // Rows lie one after another: in a client 200 wide, (3, 2) is index 2 * 200 + 3 = 403. The view
  // must still have the snapshot's width.
  return pixels[static_cast<size_t>(device.y) * client.Width() + device.x];
}

}  // namespace vtest
