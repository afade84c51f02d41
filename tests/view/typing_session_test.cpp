// Scripted typing sessions on the view: a text made with the text tool and typed in as a user
// does (keys, input-method commits, clicks and drags), with every step checked for a clean screen
// and for undo and redo bringing back the page as it was and as it is.
#include "tests/view/typing_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "platform/framework/cursor.h"
#include "platform/framework/messages.h"
#include "platform/framework/window_seams.h"
#include "res/cursors.h"

namespace vtest {
namespace {

// Writing direction (vertical) and alignment (0 left, 1 centre, 2 right, 3 justified).
class TypingLayouts : public TypingSession, public ::testing::WithParamInterface<std::tuple<bool, int>> {
 protected:
  bool vertical() const { return std::get<0>(GetParam()); }
  int alignment() const { return std::get<1>(GetParam()); }
  // The arrow keys along a line and across the lines, in the text's writing direction.
  UINT Back() const { return vertical() ? VK_UP : VK_LEFT; }
  UINT Forward() const { return vertical() ? VK_DOWN : VK_RIGHT; }
  UINT PrevLine() const { return vertical() ? VK_RIGHT : VK_UP; }
  // Only left-aligned horizontal text selects with Shift and the arrow keys.
  bool ShiftSelects() const { return !vertical() && alignment() == 0; }
};

TEST_P(TypingLayouts, TypingEditingAndUndoAtEveryStep) {
  ChooseTextTool(vertical(), alignment());
  vel::SimulateMouseMove(view, CPoint(300, 250));
  EXPECT_EQ(GetCursorId(GetCursor()), IDC_TEXT_TOOL);
  Step("create", [&] { Click(CPoint(300, 250)); });
  ASSERT_NE(Edited(), nullptr);
  EXPECT_EQ(Edited()->m_bVertical != FALSE, vertical());
  EXPECT_EQ(Edited()->m_alignment, alignment());

  Step("latin", [&] { Typed("Ab"); });
  Step("kana commit", [&] { Ime("かな"); });
  Step("kanji commit", [&] { Ime("漢字"); });
  Step("half-width katakana", [&] { Typed("ｶﾀ"); });
  EXPECT_EQ(Text(), "Abかな漢字ｶﾀ");
  EXPECT_EQ(Caret(), 8);
  // The first character recorded the new text: undoing everything typed leaves no text.
  EXPECT_GE(view->GetUndoCount(), 1);

  Step("return at the end", [&] { Key(VK_RETURN, "\r"); });
  Step("second line", [&] {
    Typed("xy");
    Ime("日本");
  });
  EXPECT_EQ(Text(), "Abかな漢字ｶﾀ\r\nxy日本");
  EXPECT_EQ(Caret(), 13);

  // Back three characters and type there: the character goes in at the caret.
  Step("caret back", [&] {
    Key(Back());
    Key(Back());
    Key(Back());
  });
  EXPECT_EQ(Caret(), 10);
  Step("insert kanji", [&] { Ime("語"); });
  EXPECT_EQ(Text(), "Abかな漢字ｶﾀ\r\nx語y日本");
  EXPECT_EQ(Caret(), 11);
  Step("insert latin", [&] { Typed("Q"); });
  EXPECT_EQ(Text(), "Abかな漢字ｶﾀ\r\nx語Qy日本");
  Step("backspace inside", [&] { Key(VK_BACK, "\b"); });
  EXPECT_EQ(Text(), "Abかな漢字ｶﾀ\r\nx語y日本");
  EXPECT_EQ(Caret(), 11);

  // To the line before, then Return inside it and Backspace that joins the lines again.
  Step("previous line", [&] { Key(PrevLine()); });
  EXPECT_LT(Caret(), 8);
  const int split = Caret();
  ASSERT_GT(split, 0);
  Step("return inside", [&] { Key(VK_RETURN, "\r"); });
  EXPECT_EQ(Edited()->m_charCount, 15);
  EXPECT_EQ(Caret(), split + 1);
  Step("backspace joins", [&] { Key(VK_BACK, "\b"); });
  EXPECT_EQ(Text(), "Abかな漢字ｶﾀ\r\nx語y日本");
  EXPECT_EQ(Caret(), split);

  // Shift and two steps back: a selection in the layout that selects so, a caret move elsewhere.
  Step("forward", [&] {
    Key(Forward());
    Key(Forward());
  });
  const int end = Caret();
  Step("shift selection", [&] { ShiftKey(Back(), 2); });
  EXPECT_EQ(Caret(), end - 2);
  if (ShiftSelects()) {
    EXPECT_EQ(Selected(), (std::vector<int>{end - 2, end - 1}));
    Step("backspace deletes the selection", [&] { Key(VK_BACK, "\b"); });
    EXPECT_EQ(Edited()->m_charCount, 12);
    EXPECT_EQ(Caret(), end - 2);
  } else {
    EXPECT_TRUE(Selected().empty());
  }
  const int count = Edited()->m_charCount;

  // A drag over the first three characters selects them; Delete removes them.
  Step("drag selection", [&] { Drag(CharPoint(0, 0.25), CharPoint(2, 0.9)); });
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
  Step("delete the selection", [&] { Key(VK_DELETE); });
  EXPECT_EQ(Edited()->m_charCount, count - 3);
  EXPECT_EQ(Caret(), 0);
  EXPECT_TRUE(Selected().empty());

  // Keys with nothing to act on change nothing.
  const std::string before = Text();
  Step("backspace at 0", [&] { Key(VK_BACK, "\b"); });
  Step("return at 0", [&] { Key(VK_RETURN, "\r"); });
  Step("escape", [&] { Key(VK_ESCAPE, "\x1b"); });
  Step("delete without selection", [&] { Key(VK_DELETE); });
  Step("tab is no character", [&] { Key(VK_TAB, "\t"); });
  EXPECT_EQ(Text(), before);

  // To the end, and Backspace there until the last line is gone.
  Step("to the end", [&] {
    for (int k = 0; k < 20; ++k) Key(Forward());
  });
  EXPECT_EQ(Caret(), Edited()->m_charCount);
  Step("backspace at the end", [&] { Key(VK_BACK, "\b"); });
  Step("backspace at the end again", [&] {
    Key(VK_BACK, "\b");
    Key(VK_BACK, "\b");
  });
  EXPECT_EQ(Edited()->m_charCount, count - 6);
}

std::string LayoutName(const ::testing::TestParamInfo<std::tuple<bool, int>>& info) {
  static const char* const kAlign[] = {"Left", "Centre", "Right", "Justified"};
  return std::string(std::get<0>(info.param) ? "Vertical" : "Horizontal") + kAlign[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, TypingLayouts,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(0, 1, 2, 3)), LayoutName);

}  // namespace
}  // namespace vtest

namespace vtest {
namespace {

class TextToolLife : public TypingSession {
 protected:
  size_t Objects() const { return doc->GetCurrentPage()->m_objects.size(); }
};

TEST_F(TextToolLife, AnUntypedTextGoesAndAnEmptiedOneIsHidden) {
  ChooseTextTool(false, 0);
  Click(CPoint(300, 250));
  CObjText* first = Edited();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Objects(), 1u);
  // A click elsewhere before any character: the empty text leaves the page, a new one starts.
  Click(CPoint(500, 400));
  EXPECT_NE(Edited(), nullptr);
  EXPECT_EQ(Objects(), 1u);
  Typed("a");
  Key(VK_BACK, "\b");
  EXPECT_EQ(Edited()->m_charCount, 0);
  CObjText* emptied = Edited();
  // Another tool: the emptied text stays on the page, hidden.
  program->Command(32875);
  EXPECT_TRUE(emptied->m_bHidden);
  const CDrawObjList& page = doc->GetCurrentPage()->m_objects;
  EXPECT_NE(std::find(page.begin(), page.end(), emptied), page.end());
}

TEST_F(TextToolLife, TheTextBoxCommandMakesFramedTexts) {
  program->Command(33128);
  ASSERT_EQ(view->m_toolMode, kToolText);
  // A click: a framed text 20 mm square at the point.
  Click(CPoint(300, 250));
  ASSERT_NE(Edited(), nullptr);
  EXPECT_TRUE(Edited()->m_bWrap);
  EXPECT_EQ(Edited()->m_position.Width(), 20000);
  EXPECT_EQ(Edited()->m_position.Height(), 20000);
  // A drag: the dragged rectangle.
  Drag(CPoint(300, 400), CPoint(500, 500));
  ASSERT_NE(Edited(), nullptr);
  const CRect expected(DeviceToDoc(view, CPoint(300, 400)), DeviceToDoc(view, CPoint(500, 500)));
  EXPECT_NEAR(Edited()->m_position.Width(), expected.Width(), 300);
  EXPECT_NEAR(Edited()->m_position.Height(), expected.Height(), 300);
  Step("typed into the frame", [&] { Ime("枠の中の文字"); });
  EXPECT_EQ(Text(), "枠の中の文字");
}

}  // namespace
}  // namespace vtest
