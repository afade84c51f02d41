// The text tool's character selection while the mouse drags or Shift is held: the flags follow
// the anchor and the end, and the XOR highlights on the view follow the flags.
#include <gtest/gtest.h>

#include "platform/framework/paint_dc.h"
#include "platform/framework/window_seams.h"
#include "tests/text/text_shell.h"
#include "tests/text/text_test_util.h"
#include "view/tool_text.h"

namespace {

// Drives the tool's selection without mouse messages: the tests set the anchor, call
// DrawCharSelection with new ends, then compare the text's flags with the pixels on the view.
class TextSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    text = vel::test::TextOf(vel::test::CharsOf("選択する文字列です", 4000));
    text->m_anchor = CPoint(2000, 2000);
    CCoordMapper& m = shell.view->m_screenMapper;
    text->RegenerateGlyphs(&m);
    LayoutTextLines(*text);
    text->RegenerateGlyphs(&m);
    CClientDC dc(shell.view);
    // The text itself is never painted, so on this white ground any other colour that Screen reads
    // is a highlight.
    dc.FillSolidRect(0, 0, 400, 300, 0xFFFFFF);
    tool.m_pView = shell.view;
    tool.m_pEditText = text.get();
  }
  std::vector<int> Selected() const {
    std::vector<int> out;
    for (int i = 0; i < text->m_charCount; ++i)
      if (text->CharAt(i).selected) out.push_back(i);
    return out;
  }
  std::vector<COLORREF> Screen() {
    std::vector<COLORREF> out;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 400; x += 3) out.push_back(vel::GetBackImagePixel(shell.view, x, y));
    return out;
  }
  // The screen shows the highlights of exactly the selected characters.
  void ExpectScreenFollowsFlags() {
    const std::vector<COLORREF> shown = Screen();
    text->DrawSelectedChars(nullptr, nullptr);  // erase what should be there
    const std::vector<COLORREF> blank = Screen();
    // A failure here returns from this helper only, so the highlights stay erased while the
    // calling test goes on.
    for (COLORREF c : blank) ASSERT_EQ(c, 0xFFFFFFu);
    if (!Selected().empty()) {
      EXPECT_NE(shown, blank);
    }
    // Drawing by XOR a second time restores the highlights, which later DrawCharSelection calls
    // need as their starting point.
    text->DrawSelectedChars(nullptr, nullptr);
    EXPECT_EQ(Screen(), shown);
  }
  // Anchor and end being equal means an empty selection; flags already set are not cleared.
  void Start(int anchor) {
    tool.m_bSelecting = TRUE;
    tool.m_nSelAnchor = tool.m_nSelEnd = anchor;
  }

  // Members are destroyed in reverse order, so the tool goes before the text and shell it points
  // into.
  vel::test::TextShell shell;
  std::unique_ptr<CObjText> text;
  CToolText tool;
};

}  // namespace

TEST_F(TextSelection, TheEndMovingAwayAndBackTogglesOnlyWhatChanges) {
  Start(2);
  tool.DrawCharSelection(5);
  EXPECT_EQ(Selected(), (std::vector<int>{2, 3, 4}));
  ExpectScreenFollowsFlags();
  // The end moves from 5 to 3, so only characters 3 and 4 are toggled off.
  tool.DrawCharSelection(3);
  EXPECT_EQ(Selected(), (std::vector<int>{2}));
  EXPECT_EQ(tool.m_nSelEnd, 3);
  ExpectScreenFollowsFlags();
}

TEST_F(TextSelection, TheEndCrossingTheAnchorSelectsTheOtherSide) {
  Start(5);
  tool.DrawCharSelection(2);
  EXPECT_EQ(Selected(), (std::vector<int>{2, 3, 4}));
  // Crossing anchor 5 from end 2 to end 7 drops 2 to 4 and adds 5 and 6; the character at the
  // higher bound stays out.
  tool.DrawCharSelection(7);
  EXPECT_EQ(Selected(), (std::vector<int>{5, 6}));
  ExpectScreenFollowsFlags();
  tool.DrawCharSelection(6);
  tool.DrawCharSelection(1);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3, 4}));
  tool.DrawCharSelection(3);
  EXPECT_EQ(Selected(), (std::vector<int>{3, 4}));
  ExpectScreenFollowsFlags();
}

TEST_F(TextSelection, BackOnTheAnchorNothingIsSelected) {
  Start(4);
  tool.DrawCharSelection(8);
  tool.DrawCharSelection(4);
  EXPECT_TRUE(Selected().empty());
  for (COLORREF c : Screen()) ASSERT_EQ(c, 0xFFFFFFu);
}

TEST_F(TextSelection, NoCharacterUnderTheMouseAndNoDragChangeNothing) {
  Start(1);
  tool.DrawCharSelection(4);
  tool.DrawCharSelection(-1);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(tool.m_nSelEnd, 4);
  tool.m_bSelecting = FALSE;
  tool.DrawCharSelection(7);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
  // Shift held selects as a drag does.
  tool.m_bShiftDown = TRUE;
  // The ignored calls left the end at 4, so moving to 6 adds just 4 and 5.
  tool.DrawCharSelection(6);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3, 4, 5}));
  tool.ClearCharSelection();
  EXPECT_TRUE(Selected().empty());
  for (COLORREF c : Screen()) ASSERT_EQ(c, 0xFFFFFFu);
}
