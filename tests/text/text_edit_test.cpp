// Adding and removing characters: typed characters take the main frame's settings, the first one
// places the text, aligned lines stay aligned, fitted texts shift their neighbours, the whole text
// goes in and out as a string.
#include <gtest/gtest.h>

#include "platform/framework/message_box.h"
#include "shell/main_frame.h"
#include "tests/text/text_shell.h"
#include "tests/text/text_test_util.h"

using vel::test::MakeChar;
using vel::test::TextOf;

namespace {

const BYTE kA[2] = {'A', 0};
const BYTE kKanji[2] = {0x8A, 0xBF};  // 漢
const BYTE kLF[2] = {10, 0};

class TextEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    shell.main->m_wndTextBar.m_faceName = "ＭＳ 明朝";
    shell.main->m_wndTextBar.m_heightText = "5";
    shell.main->m_currentFillColor = 0x0000FF;
    shell.main->m_currentLineColor = 0x00FF00;
    shell.main->m_currentLineWidth = 70;
    shell.main->m_currentPenStyle = 2;
  }
  vel::test::TextShell shell;
};

LONG Extent(const CObjText& t) {
  LONG e = 0;
  GetLineExtent(t, &e);
  return e;
}

}  // namespace

TEST_F(TextEdit, TheFirstTypedCharacterPlacesTheTextWhereItWasClicked) {
  CObjText t;
  t.m_position = CRect(12000, 34000, 12000, 34000);
  t.m_rotation = 30;
  ASSERT_TRUE(t.AppendChar(kKanji));
  EXPECT_EQ(t.m_rotation, 0);
  EXPECT_EQ(t.m_anchor, CPoint(12000, 34000));
  EXPECT_EQ(t.m_frame.TopLeft(), CPoint(12000, 34000));
  EXPECT_EQ(t.m_caret, 1);
  const TextChar& c = t.CharAt(0);
  EXPECT_EQ(c.width, 5000);
  EXPECT_EQ(c.height, 5000);
  EXPECT_EQ(c.fillColor, 0x0000FFu);
  EXPECT_EQ(c.fillOn, 1);
  EXPECT_EQ(c.outlineColor, 0x00FF00u);
  EXPECT_EQ(c.outlineWidth, 70);
  EXPECT_EQ(c.penStyle, 2u);
  EXPECT_EQ(FaceNameOf(c), Utf8ToCp932("ＭＳ 明朝"));
  EXPECT_GT(c.contours, 0);
  // A wrapped text keeps the rectangle drawn as its bounds.
  CObjText w;
  w.m_bWrap = TRUE;
  w.m_position = CRect(1000, 2000, 50000, 60000);
  ASSERT_TRUE(w.AppendChar(kA));
  EXPECT_EQ(w.m_frame, CRect(1000, 2000, 50000, 60000));
}

TEST_F(TextEdit, LaterCharactersKeepTheProportionOfTheOneBefore) {
  CObjText t;
  t.AppendChar(kA);
  t.CharAt(0).width = 3000;  // made narrow by the character dialog
  t.CharAt(0).height = 6000;
  ASSERT_TRUE(t.AppendChar(kKanji));
  EXPECT_EQ(t.CharAt(1).height, 5000);
  EXPECT_EQ(t.CharAt(1).width, 2500);
  // Inserting a line feed before a character of 3000 x 5000 gives it that size.
  t.CharAt(1).width = 3000;
  t.m_caret = 1;
  ASSERT_TRUE(t.InsertCharAtCaret(kLF));
  EXPECT_TRUE(IsLineFeed(t.CharAt(1)));
  EXPECT_EQ(t.CharAt(1).width, 3000);
  EXPECT_EQ(t.CharAt(1).height, 5000);
  EXPECT_EQ(t.m_caret, 2);
}

TEST_F(TextEdit, CentredAndRightAlignedLinesStayInPlaceAsTheyGrowAndShrink) {
  for (int alignment : {1, 2, 3}) {
    SCOPED_TRACE(alignment);
    CObjText t;
    t.m_position = CRect(50000, 50000, 50000, 50000);
    t.m_alignment = alignment;
    t.AppendChar(kKanji);
    t.AppendChar(kKanji);
    const LONG before = Extent(t);
    const LONG anchor = t.m_anchor.x;
    ASSERT_TRUE(t.AppendChar(kA));
    const LONG after = Extent(t);
    ASSERT_GT(after, before);
    const LONG moved = alignment == 2 ? before - after : -((after - before) / 2);
    EXPECT_EQ(t.m_anchor.x, anchor + moved);
    ASSERT_TRUE(t.RemoveLastChar());
    EXPECT_EQ(t.m_anchor.x, anchor + moved + (alignment == 2 ? after - before : (after - before) / 2));
  }
}

TEST_F(TextEdit, RemovingCharactersMovesTheCaretBackButNeverBelowTheStart) {
  auto t = TextOf(vel::test::CharsOf("abcde", 3000));
  t->m_caret = 3;
  ASSERT_TRUE(t->DeleteCharBeforeCaret());
  EXPECT_EQ(t->m_caret, 2);
  std::string s;
  t->GetText(s);
  EXPECT_EQ(s, "abde");
  EXPECT_EQ(t->m_charCapacity, 5);  // the array keeps its room
  t->m_caret = 0;
  t->RemoveCharAt(0);
  EXPECT_EQ(t->m_caret, 0);
  t->RemoveLastChar();
  t->GetText(s);
  EXPECT_EQ(s, "bd");
  // Soft breaks go from the end, each taking the caret back by one.
  auto w = TextOf(vel::test::CharsOf("abcdef", 3000));
  for (int i : {4, 2, 1}) w->InsertSoftBreak(i);
  EXPECT_EQ(w->m_charCount, 9);
  w->m_caret = 2;
  w->RemoveSoftBreaks();
  EXPECT_EQ(w->m_charCount, 6);
  EXPECT_EQ(w->m_caret, 0);
  w->GetText(s);
  EXPECT_EQ(s, "abcdef");
}

TEST_F(TextEdit, TheWholeTextGoesInAndComesOutAsAString) {
  auto t = TextOf({MakeChar("x", 4000, 4000, vel::test::kMincho, 0x123456)});
  t->m_caret = 1;
  ASSERT_TRUE(t->SetText("一行目\r\nｶﾀｶﾅ and ASCII\r\n\r\n", shell.view));
  EXPECT_EQ(t->m_caret, 1);  // the caret is left where it was
  ASSERT_EQ(t->m_charCount, 3 + 1 + 14 + 2);
  EXPECT_EQ(t->m_charCapacity, t->m_charCount + 10);
  for (int i = 0; i < t->m_charCount; ++i) {
    EXPECT_EQ(t->CharAt(i).fillColor, 0x123456u) << i;  // every character copies the record
    EXPECT_EQ(t->CharAt(i).width, 4000) << i;
  }
  EXPECT_EQ(t->CharAt(4).code[0], 0xB6);  // half-width katakana stay single characters
  EXPECT_EQ(t->CharAt(4).code[1], 0);
  std::string back;
  t->GetText(back);
  EXPECT_EQ(back, "一行目\r\nｶﾀｶﾅ and ASCII\r\n\r\n");
  // A soft break reads as a line end too.
  t->InsertSoftBreak(2);
  t->GetText(back);
  EXPECT_EQ(back.substr(0, 11), "一行\r\n目");
  // A lead byte at the very end of the bytes takes the terminating zero: no character, whose
  // glyph cannot be made (and says so, once).
  {
    vel::MessageBoxScript script({IDOK});
    t->SetTextBytes(std::string("A\x8A"), shell.view);
    EXPECT_EQ(script.Shown().size(), 1u);
  }
  ASSERT_EQ(t->m_charCount, 2);
  EXPECT_EQ(t->CharAt(1).code[0], 0x8A);
  EXPECT_EQ(t->CharAt(1).code[1], 0);
  // A trail byte that is a backslash stays with its lead byte.
  t->SetTextBytes(Utf8ToCp932("表示"), shell.view);
  ASSERT_EQ(t->m_charCount, 2);
  EXPECT_EQ(t->CharAt(0).code[1], 0x5C);
}

TEST_F(TextEdit, FaceNamesAreCopiedByTheKindOfCharacter) {
  auto source = TextOf({MakeChar("a", 3000, 3000, "ＭＳ ゴシック"), MakeChar("b", 3000, 3000, "ＭＳ 明朝")});
  auto target = TextOf(vel::test::CharsOf("x 字", 3000, "DejaVu Sans"));
  target->CopyFaceNamesFrom(*source);
  EXPECT_EQ(FaceNameOf(target->CharAt(0)), Utf8ToCp932("ＭＳ ゴシック"));
  EXPECT_EQ(FaceNameOf(target->CharAt(1)), "DejaVu Sans");  // a space: the other kind
  EXPECT_EQ(FaceNameOf(target->CharAt(2)), "DejaVu Sans");
  auto japanese = TextOf({MakeChar(" ", 3000, 3000, "ＭＳ Ｐ明朝")});
  target->CopyFaceNamesFrom(*japanese);
  EXPECT_EQ(FaceNameOf(target->CharAt(1)), Utf8ToCp932("ＭＳ Ｐ明朝"));
  EXPECT_EQ(FaceNameOf(target->CharAt(2)), Utf8ToCp932("ＭＳ Ｐ明朝"));
  EXPECT_EQ(FaceNameOf(target->CharAt(0)), Utf8ToCp932("ＭＳ ゴシック"));
}

TEST_F(TextEdit, SizedCharactersTakeTheirOwnSizeAndColour) {
  CObjText t;
  const BYTE one[2] = {'1', 0};
  ASSERT_TRUE(t.AppendCharSized(one, 4, 6, 0x00AA00, FALSE));
  ASSERT_TRUE(t.AppendCharSized(one, 2000, 3000, 0x0000AA, TRUE));
  EXPECT_EQ(t.CharAt(0).width, 4000);
  EXPECT_EQ(t.CharAt(0).height, 6000);
  EXPECT_EQ(t.CharAt(1).width, 2000);
  EXPECT_EQ(t.CharAt(1).penStyle, 6u);
  EXPECT_EQ(t.CharAt(1).outlineColor, 0x0000AAu);
  EXPECT_EQ(t.CharAt(1).fillColor, 0x0000AAu);
  EXPECT_EQ(t.m_charCapacity, 5);
  EXPECT_EQ(t.m_caret, 0);
  EXPECT_EQ(t.CharAt(1).x, t.CharAt(0).boxWidth);
}

TEST_F(TextEdit, FittedCharactersShiftTheirNeighboursThemselves) {
  CObjText t;
  t.m_bFitted = TRUE;
  ASSERT_TRUE(t.AppendCharFitted(kKanji));
  ASSERT_TRUE(t.AppendCharFitted(kKanji));
  ASSERT_TRUE(t.AppendCharFitted(kLF));
  ASSERT_TRUE(t.AppendCharFitted(kA));
  const TextChar& k0 = t.CharAt(0);
  EXPECT_EQ(t.CharAt(1).x, k0.x + k0.boxWidth);
  EXPECT_EQ(t.CharAt(2).x, 0);
  EXPECT_EQ(t.CharAt(2).y, t.CharAt(1).y + t.CharAt(1).height);
  EXPECT_EQ(t.CharAt(3).y, t.CharAt(2).y);
  // A character inserted in the first line pushes its line along and leaves the second.
  const LONG lfX = t.CharAt(2).x, aY = t.CharAt(3).y;
  t.m_caret = 1;
  ASSERT_TRUE(t.InsertCharFitted(kA));
  EXPECT_EQ(t.CharAt(1).x, t.CharAt(0).x + t.CharAt(0).boxWidth);
  EXPECT_EQ(t.CharAt(2).x, t.CharAt(1).x + t.CharAt(1).boxWidth);
  EXPECT_EQ(t.CharAt(3).x, lfX);
  EXPECT_EQ(t.CharAt(4).y, aY);
  // Deleting the line feed joins the lines: the second line continues after the first.
  t.m_caret = 4;
  ASSERT_TRUE(t.DeleteCharBeforeCaretFitted());
  ASSERT_EQ(t.m_charCount, 4);
  EXPECT_EQ(t.CharAt(3).y, aY - t.CharAt(2).height);
  EXPECT_EQ(t.CharAt(3).x, t.CharAt(2).x + t.CharAt(2).boxWidth);
  EXPECT_EQ(t.m_caret, 3);
}

TEST_F(TextEdit, ATextTypedWhileNothingIsFilledGetsBlackFillBack) {
  shell.main->m_bNoFill = TRUE;
  shell.main->m_currentFillColor = 0;
  CObjText t;
  t.AppendChar(kA);
  EXPECT_FALSE(shell.main->m_bNoFill);
  EXPECT_EQ(t.CharAt(0).fillOn, 1);
}
