// The caret of a text being edited: moves to the line above and below, the caret a click gives,
// and the XOR marks of the caret, the frame and the highlights on the view.
#include <gtest/gtest.h>

#include "platform/framework/paint_dc.h"
#include "platform/framework/window_seams.h"
#include "tests/text/text_shell.h"
#include "tests/text/text_test_util.h"

namespace {

class TextCaret : public ::testing::Test {
 protected:
  std::unique_ptr<CObjText> Laid(const std::string& utf8, LONG gap = 0, BOOL vertical = FALSE) {
    auto t = vel::test::TextOf(vel::test::CharsOf(utf8, 5000));
    t->m_charGap = gap;
    t->m_bVertical = vertical;
    t->m_anchor = CPoint(3000, 3000);
    CCoordMapper& m = shell.view->m_screenMapper;
    t->RegenerateGlyphs(&m);
    LayoutTextLines(*t);
    t->RegenerateGlyphs(&m);
    return t;
  }
  COLORREF Pixel(int x, int y) { return vel::GetBackImagePixel(shell.view, x, y); }
  // The back image of the view as a list of pixels.
  std::vector<COLORREF> Snapshot() {
    std::vector<COLORREF> out;
    for (int y = 0; y < 300; y += 2)
      for (int x = 0; x < 400; x += 2) out.push_back(Pixel(x, y));
    return out;
  }
  vel::test::TextShell shell;
};

}  // namespace

TEST_F(TextCaret, UpAndDownFindTheNearestPlaceOnTheNextLine) {
  // Lines: "abcd", "ab", "" (a line feed alone), "abc".
  auto t = Laid("abcd\nab\n\nabc");
  int to = -1;
  t->m_caret = 2;
  EXPECT_FALSE(t->CaretToPrevLine(&to));  // already on the first line
  t->m_caret = 12;
  EXPECT_FALSE(t->CaretToNextLine(&to));  // and on the last
  // From the end of the first line down onto the shorter line: its end, before its line feed.
  t->m_caret = 4;
  ASSERT_TRUE(t->CaretToNextLine(&to));
  EXPECT_EQ(to, 7);
  // From the middle of the first line down: the same place.
  t->m_caret = 2;
  ASSERT_TRUE(t->CaretToNextLine(&to));
  EXPECT_EQ(to, 7);
  // Up from the last line onto the empty line: before its line feed.
  t->m_caret = 11;
  ASSERT_TRUE(t->CaretToPrevLine(&to));
  EXPECT_EQ(to, 8);
  // Down from the short line onto the empty one, and up from the short line.
  t->m_caret = 6;
  ASSERT_TRUE(t->CaretToNextLine(&to));
  EXPECT_EQ(to, 8);
  ASSERT_TRUE(t->CaretToPrevLine(&to));
  EXPECT_EQ(to, 1);
}

TEST_F(TextCaret, AClickOnACharactersHalvesPutsTheCaretBeforeOrAfterIt) {
  auto t = Laid("AB\nC");
  const TextChar& b = t->CharAt(1);
  const int midY = (b.lineQuad[0].y + b.lineQuad[3].y) / 2;
  EXPECT_EQ(t->HitTestChar(b.lineQuad[0].x + 100, midY), 1);
  EXPECT_EQ(t->HitTestChar(b.lineQuad[1].x - 100, midY), 2);
  EXPECT_EQ(t->HitTestChar(b.lineQuad[1].x + 5000, midY), -1);
  // The line feed's cell holds nothing of its own.
  const TextChar& lf = t->CharAt(2);
  EXPECT_EQ(t->HitTestChar(lf.lineQuad[0].x, (lf.lineQuad[0].y + lf.lineQuad[3].y) / 2 + 1), 3);
  EXPECT_EQ(t->HitTestChar(t->CharAt(3).lineQuad[1].x + 3000, lf.lineQuad[0].y + 100), -1);
  // Vertical: the halves are the upper and the lower one.
  auto v = Laid("字字", 0, TRUE);
  const TextChar& second = v->CharAt(1);
  const int midX = (second.lineQuad[0].x + second.lineQuad[1].x) / 2;
  EXPECT_EQ(v->HitTestChar(midX, second.lineQuad[0].y + 100), 1);
  EXPECT_EQ(v->HitTestChar(midX, second.lineQuad[3].y - 100), 2);
}

TEST_F(TextCaret, TheCaretStandsOnTheCellEdgeOrOnTheNextCharacterWithAGap) {
  for (LONG gap : {0, 40}) {
    SCOPED_TRACE(gap);
    auto t = Laid("HH", gap);
    t->m_caret = 1;
    const std::vector<COLORREF> before = Snapshot();
    // The caret's column in client pixels.
    POINT edge = gap ? t->CharAt(1).cellQuad[0] : t->CharAt(0).cellQuad[1];
    shell.view->DocToClient(edge);
    const int y = edge.y + 20;
    const COLORREF on = Pixel(edge.x, y);
    const COLORREF beside = Pixel(t->CharAt(0).cellQuad[1].x / 100 - 2, y);
    t->DrawCaret(nullptr, nullptr);
    EXPECT_NE(Pixel(edge.x, y), on) << edge.x;
    if (gap) {
      EXPECT_EQ(Pixel(t->CharAt(0).cellQuad[1].x / 100 - 2, y), beside);
    }
    // Drawing it again takes it away.
    t->DrawCaret(nullptr, nullptr);
    EXPECT_EQ(Snapshot(), before);
  }
}

TEST_F(TextCaret, FramesAndHighlightsAreXorMarks) {
  auto t = Laid("選択");
  CClientDC clear(shell.view);
  clear.FillSolidRect(0, 0, 400, 300, 0xFFFFFF);
  const std::vector<COLORREF> before = Snapshot();
  t->CharAt(0).selected = 1;
  EXPECT_EQ(t->GetSelectedCount(), 1);
  t->DrawSelectedChars(nullptr, nullptr);
  POINT c{(t->CharAt(0).lineQuad[0].x + t->CharAt(0).lineQuad[2].x) / 2,
          (t->CharAt(0).lineQuad[0].y + t->CharAt(0).lineQuad[2].y) / 2};
  shell.view->DocToClient(c);
  EXPECT_NE(Pixel(c.x, c.y), before[0]);  // inverted
  t->DrawSelectedChars(nullptr, nullptr);
  EXPECT_EQ(Snapshot(), before);
  t->ClearSelection();
  EXPECT_EQ(t->GetSelectedCount(), 0);

  CClientDC dc(shell.view);
  t->UpdateFrame();
  t->DrawFrame(&dc, &shell.view->m_screenMapper);
  POINT corner = t->m_frameQuad[0];
  shell.view->m_screenMapper.DocToDevicePoint(corner);
  EXPECT_EQ(Pixel(corner.x + 5, corner.y), RGB(255, 0, 0));  // red on white
  t->DrawFrame(&dc, &shell.view->m_screenMapper);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(TextCaret, ANewTextShowsItsCaretAtItsOrigin) {
  CObjText t;
  t.m_frame = CRect(10000, 5000, 10000, 5000);
  shell.main->m_wndTextBar.m_heightText = "6";  // 6 mm: 60 pixels down from (100, 50)
  const COLORREF on = Pixel(100, 80), below = Pixel(100, 120);
  t.DrawCaret(nullptr, nullptr);
  EXPECT_NE(Pixel(100, 80), on);
  EXPECT_EQ(Pixel(100, 120), below);
  t.DrawCaret(nullptr, nullptr);
  EXPECT_EQ(Pixel(100, 80), on);
}
