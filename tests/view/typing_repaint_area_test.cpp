// The areas that in-place typing repaints: only what the key moved, by the alignment of the text
// (left alignment repaints from the edit to the line's end, right alignment from the line's start
// to the edit), and nothing where the key draws straight onto the view.
#include <gtest/gtest.h>

#include "platform/framework/messages.h"
#include "tests/view/typing_session.h"

namespace vtest {
namespace {

class TypingArea : public TypingSession {
 protected:
  // A two-line text typed in the alignment, with the caret at its end and the screen painted.
  void TwoLines(int alignment) {
    ChooseTextTool(false, alignment);
    Click(CPoint(300, 250));
    Ime("あいうえお");
    Key(VK_RETURN, "\r");
    Ime("かきくけこ");
    Paint(view);
  }
  // What the key left to repaint, in device pixels; empty when nothing.
  CRect Pending() {
    CRect r;
    if (!view->GetUpdateRect(&r)) return CRect();
    return r;
  }
  // The device rectangle of character i's line cell.
  CRect Cell(int i) const {
    const POINT* q = Edited()->CharAt(i).lineQuad;
    CRect r(ToDevice(view, q[0]), ToDevice(view, q[2]));
    r.NormalizeRect();
    return r;
  }
};

TEST_F(TypingArea, LeftAlignmentRepaintsFromTheEditToTheLineEnd) {
  TwoLines(0);
  // Typed at the end: drawn at once, nothing left to repaint.
  Ime("さ");
  EXPECT_TRUE(Pending().IsRectEmpty());
  Paint(view);
  // Backspace at the end: only the removed character's cell.
  const CRect last = Cell(Edited()->m_charCount - 1);
  Key(VK_BACK, "\b");
  CRect area = Pending();
  EXPECT_LE(area.Width(), last.Width() + 20);
  EXPECT_GE(area.left, last.left - 10);
  Paint(view);
  // Backspace inside the first line: from the new caret to the line's old end, not the second.
  Key(VK_UP);
  ASSERT_EQ(Caret(), 5);
  Key(VK_LEFT);
  Key(VK_LEFT);
  Paint(view);
  const CRect removed = Cell(2), lineEnd = Cell(4), below = Cell(7);
  Key(VK_BACK, "\b");
  area = Pending();
  EXPECT_GE(area.left, removed.left - 10);
  EXPECT_GE(area.right, lineEnd.right);
  EXPECT_LT(area.bottom, below.bottom);
  ExpectNoTrace("backspace inside the first line");
}

TEST_F(TypingArea, RightAlignmentRepaintsFromTheLineStartToTheEdit) {
  TwoLines(2);
  const CRect start = Cell(7), end = Cell(10), above = Cell(1);
  Key(VK_LEFT);
  Key(VK_LEFT);
  Paint(view);
  Key(VK_BACK, "\b");
  const CRect area = Pending();
  EXPECT_LE(area.left, start.left);
  EXPECT_LT(area.right, end.left);
  EXPECT_GT(area.top, above.top);
  ExpectNoTrace("backspace inside the last line");
}

}  // namespace
}  // namespace vtest
