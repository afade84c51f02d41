// Line layout on characters with known boxes: advances and gaps, lines and columns, the four
// alignments in both directions, justification, wrapping with soft breaks, empty texts.
#include <gtest/gtest.h>

#include "tests/text/text_test_util.h"

using vel::test::TextOf;

namespace {

// A character with a given box, as glyph regeneration leaves it.
TextChar Ch(const char* utf8, LONG w, LONG h, LONG bw, LONG bh, LONG baseline) {
  TextChar c = vel::test::MakeChar(utf8, w, h);
  if (std::string(utf8) == "\n") c.code[0] = 10, c.code[1] = 0;
  c.boxWidth = bw;
  c.boxHeight = bh;
  c.baseline = baseline;
  return c;
}
// A line feed's box as regeneration makes it: no width in a line, no height in a column.
TextChar LF(LONG w, LONG h) { return Ch("\n", w, h, 0, h, h * 8759 / 10000); }
TextChar LFv(LONG w, LONG h) { return Ch("\n", w, h, w, 0, h * 8759 / 10000); }
TextChar Kanji(LONG s) { return Ch("漢", s, s, s, s, s * 88 / 100); }
TextChar Latin(LONG s, LONG bw) { return Ch("A", s, s, bw, s * 7 / 10, s * 88 / 100); }

}  // namespace

TEST(TextLayout, CharacterGapAddsAPercentOfTheWidth) {
  auto t = TextOf({Latin(5000, 3000), Latin(5000, 2800)});
  t->m_charGap = 10;
  LayoutTextLines(*t);
  EXPECT_EQ(t->CharAt(0).x, 0);
  EXPECT_EQ(t->CharAt(1).x, 3000 + 500);
  // Vertical: the gap is a percent of the height, single-byte letters advance by their ink.
  t->m_bVertical = TRUE;
  LayoutTextLines(*t);
  EXPECT_EQ(t->CharAt(1).y, 3500 + 500);
}

TEST(TextLayout, ASpaceAdvancesByAQuarterAndAddsNoGap) {
  for (BOOL vertical : {FALSE, TRUE}) {
    SCOPED_TRACE(vertical);
    auto t = TextOf({Ch(" ", 4000, 6000, 1000, 6000, 5000), Kanji(4000)});
    t->m_bVertical = vertical;
    t->m_charGap = 50;
    LayoutTextLines(*t);
    if (vertical)
      EXPECT_EQ(t->CharAt(1).y, 6000 / 4);
    else
      EXPECT_EQ(t->CharAt(1).x, 4000 / 4);
  }
}

TEST(TextLayout, LinesStackByTheirTallestCharacterAndTheLineGap) {
  // Line 1: a small and a large character on one baseline; line 2 small again.
  auto t = TextOf({Kanji(2000), Kanji(6000), LF(2000, 2000), Kanji(2000)});
  t->m_lineGap = 25;
  LayoutTextLines(*t);
  const LONG b0 = t->CharAt(0).baseline, b1 = t->CharAt(1).baseline;
  EXPECT_EQ(t->CharAt(0).y + b0, t->CharAt(1).y + b1);  // one baseline
  const LONG top1 = t->CharAt(1).y;                     // the tallest sits at the line's top
  EXPECT_EQ(top1, 0);
  const LONG top2 = t->CharAt(2).y - (GetLineMaxBaseline(*t, 2) - t->CharAt(2).baseline);
  EXPECT_EQ(top2, top1 + 6000 + 6000 * 25 / 100);
  EXPECT_EQ(t->CharAt(2).x, 0);
  EXPECT_EQ(t->CharAt(3).x, 0);  // a line feed advances by nothing
}

TEST(TextLayout, ColumnsStackFromRightToLeft) {
  auto t = TextOf({Kanji(4000), Kanji(4000), LFv(3000, 3000), Kanji(3000)});
  t->m_bVertical = TRUE;
  t->m_lineGap = 50;
  LayoutTextLines(*t);
  EXPECT_EQ(t->CharAt(0).x, 0);
  EXPECT_EQ(t->CharAt(1).y, 4000);
  // The second column's left edge: the new column's width and half the previous column's width
  // further left.
  EXPECT_EQ(t->CharAt(2).x, -3000 - 2000);
  EXPECT_EQ(t->CharAt(3).x, -3000 - 2000);
  EXPECT_EQ(t->CharAt(3).y, 0);
  // A narrower character is centred in its column.
  auto c = TextOf({Kanji(4000), Ch("漢", 2000, 2000, 2000, 2000, 1700)});
  c->m_bVertical = TRUE;
  LayoutTextLines(*c);
  EXPECT_EQ(c->CharAt(1).x, 1000);
}

TEST(TextLayout, CharactersNarrowerThanTheirCellStayCentredDownTheColumn) {
  // Boxes narrower than the cells (the faces' full-width advance is less than the cell): every
  // character sits at the same place across the column, the next column a column further left.
  auto t = TextOf({Ch("漢", 6000, 6000, 5400, 5000, 5200), Ch("字", 6000, 6000, 5400, 5000, 5200),
                   Ch("A", 6000, 6000, 2800, 3900, 5200), Ch("B", 6000, 6000, 2800, 3800, 5200),
                   Ch("字", 6000, 6000, 5400, 5000, 5200), LFv(6000, 6000),
                   Ch("字", 6000, 6000, 5400, 5000, 5200)});
  t->m_bVertical = TRUE;
  LayoutTextLines(*t);
  for (int i : {0, 1, 4}) EXPECT_EQ(t->CharAt(i).x, 300) << i;
  for (int i : {2, 3}) EXPECT_EQ(t->CharAt(i).x, 1600) << i;
  EXPECT_EQ(t->CharAt(5).x, -6000);
  EXPECT_EQ(t->CharAt(6).x, -6000 + 300);
}

struct AlignCase {
  int alignment;
  BOOL vertical;
  LONG shortLineMove;  // of the short line's characters along the line
};

TEST(TextLayout, AlignmentsMoveShorterLinesAgainstTheLongest) {
  const AlignCase cases[] = {
      {0, FALSE, 0}, {1, FALSE, 3000}, {2, FALSE, 6000}, {0, TRUE, 0}, {1, TRUE, 3000}, {2, TRUE, 6000},
  };
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "alignment " << c.alignment << (c.vertical ? " vertical" : ""));
    // Three kanji, then one: the short line is 6000 shorter.
    auto t = TextOf(
        {Kanji(3000), Kanji(3000), Kanji(3000), c.vertical ? LFv(3000, 3000) : LF(3000, 3000), Kanji(3000)});
    t->m_alignment = c.alignment;
    t->m_bVertical = c.vertical;
    LayoutTextLines(*t);
    LONG longest = 0;
    GetLineExtent(*t, &longest);
    EXPECT_EQ(longest, 9000);
    const TextChar& k = t->CharAt(4);
    EXPECT_EQ(c.vertical ? k.y : k.x, c.shortLineMove);
    EXPECT_EQ(c.vertical ? t->CharAt(0).y : t->CharAt(0).x, 0);
  }
}

TEST(TextLayout, JustifiedLinesSpreadToTheLongestUpToTheRemainder) {
  for (BOOL vertical : {FALSE, TRUE}) {
    SCOPED_TRACE(vertical);
    // AB / ABCD (kanji of 3000, so that both directions measure alike), a three-character line.
    auto t = TextOf({Kanji(3000), Kanji(3000), LF(3000, 3000), Kanji(3000), Kanji(3000), Kanji(3000),
                     Kanji(3000), LF(3000, 3000), Kanji(3000), Kanji(3000), Kanji(3000)});
    t->m_alignment = 3;
    t->m_bVertical = vertical;
    LayoutTextLines(*t);
    auto along = [&](int i) { return vertical ? t->CharAt(i).y : t->CharAt(i).x; };
    EXPECT_EQ(along(1), 9000);  // B ends where D ends
    EXPECT_EQ(along(3), 0);
    EXPECT_EQ(along(6), 9000);  // the longest line is unchanged
    // The last line: 3000 of slack over two steps; the first character after a line feed stays.
    EXPECT_EQ(along(8), 0);
    EXPECT_EQ(along(9), 3000 + 1500);
    EXPECT_EQ(along(10), 6000 + 3000);
  }
}

TEST(TextLayout, AFinalLineFeedOpensAnEmptyLineThatCentres) {
  auto t = TextOf({Kanji(3000), Kanji(3000), LF(3000, 3000)});
  t->m_alignment = 1;
  LayoutTextLines(*t);
  LONG e = -1;
  GetLineExtentAt(*t, 2, &e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(t->CharAt(2).x, 3000);
}

TEST(TextLayout, EmptyAndOneCharacterTexts) {
  CObjText empty;
  LayoutTextLines(empty);
  LONG e = -1;
  GetLineExtent(empty, &e);
  EXPECT_EQ(e, 0);
  const SIZE none = GetMaxCharSize(empty);
  EXPECT_EQ(none.cx, 0);
  EXPECT_EQ(none.cy, 0);
  for (int alignment = 0; alignment < 4; ++alignment) {
    auto one = TextOf({Kanji(4000)});
    one->m_alignment = alignment;
    LayoutTextLines(*one);
    EXPECT_EQ(one->CharAt(0).x, 0);
    EXPECT_EQ(one->CharAt(0).y, 0);
    GetLineExtent(*one, &e);
    EXPECT_EQ(e, 4000);
  }
}

TEST(TextLayout, VerticalExtentsOfKanaUseTheirFullHeight) {
  // Hiragana and kanji whose code has a lead byte below 0xA1: their advance is the full height,
  // and so is the end of their line.
  auto t = TextOf({Ch("あ", 3000, 3000, 2600, 2400, 2600), Ch("亜", 3000, 3000, 2800, 2700, 2600)});
  t->m_bVertical = TRUE;
  LayoutTextLines(*t);
  EXPECT_EQ(t->CharAt(1).y, 3000);
  LONG e = 0;
  GetLineExtent(*t, &e);
  EXPECT_EQ(e, 6000);
}

TEST(TextLayout, WrappingBreaksBeforeTheFirstCharacterPastTheFrame) {
  // Frame 10000 wide: three characters of 3000 fit, the fourth passes.
  std::vector<TextChar> chars(7, Kanji(3000));
  auto t = TextOf(chars);
  t->m_bWrap = TRUE;
  t->m_frame = CRect(1000, 2000, 11000, 50000);
  LayoutTextLines(*t);
  ASSERT_EQ(t->m_charCount, 9);
  EXPECT_TRUE(IsSoftBreak(t->CharAt(3)));
  EXPECT_TRUE(IsSoftBreak(t->CharAt(7)));
  EXPECT_EQ(t->CharAt(4).x, 0);
  EXPECT_GT(t->CharAt(4).y, t->CharAt(0).y);
  EXPECT_EQ(t->m_anchor, CPoint(1000, 2000));
  // Centred: the block moves by half the frame's slack.
  auto c = TextOf(chars);
  c->m_bWrap = TRUE;
  c->m_alignment = 1;
  c->m_frame = CRect(1000, 2000, 11000, 50000);
  LayoutTextLines(*c);
  EXPECT_EQ(c->m_anchor.x, 1000 + (10000 - 9000) / 2);
  // Vertical: columns of the frame's height, anchored at its right edge.
  auto v = TextOf(chars);
  v->m_bWrap = TRUE;
  v->m_bVertical = TRUE;
  v->m_frame = CRect(0, 0, 30000, 10000);
  LayoutTextLines(*v);
  EXPECT_EQ(v->m_charCount, 9);
  EXPECT_EQ(v->m_anchor, CPoint(30000 - 3000, 0));
  EXPECT_LT(v->CharAt(4).x, v->CharAt(0).x);
}

TEST(TextLayout, ASpacePastTheFrameOpensTheNextLine) {
  auto t =
      TextOf({Kanji(3000), Kanji(3000), Kanji(3000), Ch(" ", 8000, 3000, 2000, 3000, 2600), Kanji(3000)});
  t->m_bWrap = TRUE;
  t->m_frame = CRect(0, 0, 10000, 30000);
  LayoutTextLines(*t);
  ASSERT_EQ(t->m_charCount, 6);
  EXPECT_TRUE(IsSoftBreak(t->CharAt(3)));
  EXPECT_TRUE(IsSpace(t->CharAt(4)));
  EXPECT_EQ(t->CharAt(5).x, 2000);
}

TEST(TextLayout, AFrameNarrowerThanTheWidestCharacterDoesNotWrap) {
  auto t = TextOf({Kanji(3000), Kanji(6000), Kanji(3000)});
  t->m_bWrap = TRUE;
  t->m_alignment = 2;
  t->m_frame = CRect(500, 700, 5500, 30000);
  LayoutTextLines(*t);
  EXPECT_EQ(t->m_charCount, 3);
  EXPECT_EQ(t->m_anchor, CPoint(500, 700));
  EXPECT_EQ(t->CharAt(2).x, 9000);
}

TEST(TextLayout, AGlyphWiderThanItsCellAtALineStartDoesNotBreakForever) {
  // The box of the second line's first character passes the frame although its width fits.
  auto t = TextOf({Kanji(3000), Kanji(3000), Ch("W", 3000, 3000, 4500, 2000, 2600), Kanji(3000)});
  t->m_bWrap = TRUE;
  t->m_frame = CRect(0, 0, 4000, 30000);
  LayoutTextLines(*t);
  // Every character gets a line of its own; the wide one opens its line and stays on it.
  ASSERT_EQ(t->m_charCount, 7);
  EXPECT_TRUE(IsSoftBreak(t->CharAt(1)));
  EXPECT_TRUE(IsSoftBreak(t->CharAt(3)));
  EXPECT_EQ(t->CharAt(4).code[0], 'W');
  EXPECT_TRUE(IsSoftBreak(t->CharAt(5)));
  EXPECT_EQ(t->CharAt(6).x, 0);
}

TEST(TextLayout, WrappedJustifiedLinesSpreadToTheFrame) {
  std::vector<TextChar> chars(5, Kanji(3000));
  auto t = TextOf(chars);
  t->m_bWrap = TRUE;
  t->m_alignment = 3;
  t->m_frame = CRect(0, 0, 10000, 30000);
  LayoutTextLines(*t);
  ASSERT_EQ(t->m_charCount, 6);
  // First line: 1000 of slack over two steps (integer steps of 500).
  EXPECT_EQ(t->CharAt(1).x, 3500);
  EXPECT_EQ(t->CharAt(2).x, 7000);
  // Second line (soft break, two characters): the second one moves by the whole slack.
  EXPECT_EQ(t->CharAt(4).x, 0);
  EXPECT_EQ(t->CharAt(5).x, 3000 + 4000);
}

TEST(TextLayout, LongestLineSpanAndExpandedQuads) {
  CCoordMapper mapper = vel::test::UnitMapper();
  auto t = vel::test::LaidOutText("漢字\n漢字漢字", 3000, mapper);
  POINT span;
  GetLongestLineSpan(*t, 0, &span);
  EXPECT_EQ(span.x, t->CharAt(6).lineQuad[1].x - t->CharAt(2).lineQuad[0].x);
  POINT quad[4] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
  ExpandQuad(quad);
  EXPECT_EQ(quad[0].x, -4);
  EXPECT_EQ(quad[0].y, -2);
  EXPECT_EQ(quad[2].x, 104);
  EXPECT_EQ(quad[2].y, 52);
  POINT point[4] = {{7, 7}, {7, 7}, {7, 7}, {7, 7}};
  ExpandQuad(point);
  EXPECT_EQ(point[0].x, 7);
}

TEST(TextLayout, LongSingleLinesLayOutWithoutScanningTheLineForEveryCharacter) {
  // A single vertical line of the stored form's limit: every character asks for its column's
  // width. The layout comes out as a column of equal steps.
  std::vector<TextChar> chars(kMaxTextChars, Kanji(1000));
  auto t = TextOf(chars);
  t->m_bVertical = TRUE;
  LayoutTextLines(*t);
  EXPECT_EQ(t->CharAt(kMaxTextChars - 1).y, 1000 * (kMaxTextChars - 1));
  EXPECT_EQ(t->CharAt(kMaxTextChars - 1).x, 0);
}

namespace {

// Lines of kanji of 4000 (line feeds between them), laid out with a character gap of -250 %, so
// that every line of two or more characters runs backwards: its extent is 4000 less 6000 for each
// step. Each character's line cell is its box at its place.
std::unique_ptr<CObjText> BackwardLines(const std::vector<int>& counts, BOOL vertical) {
  std::vector<TextChar> chars;
  for (size_t line = 0; line < counts.size(); ++line) {
    if (line > 0) chars.push_back(vertical ? LFv(4000, 4000) : LF(4000, 4000));
    for (int k = 0; k < counts[line]; ++k) chars.push_back(Kanji(4000));
  }
  auto t = TextOf(chars);
  t->m_bVertical = vertical;
  t->m_charGap = -250;
  LayoutTextLines(*t);
  for (int i = 0; i < t->m_charCount; ++i) {
    TextChar& c = t->CharAt(i);
    c.lineQuad[0] = {c.x, c.y};
    c.lineQuad[1] = {c.x + c.boxWidth, c.y};
    c.lineQuad[2] = {c.x + c.boxWidth, c.y + c.boxHeight};
    c.lineQuad[3] = {c.x, c.y + c.boxHeight};
  }
  return t;
}

}  // namespace

TEST(TextLayout, LongestLineSpanTakesTheLargestExtentAlsoWhenEveryLineRunsBackwards) {
  struct Case {
    std::vector<int> counts;  // characters per line
    BOOL vertical;
    int from;          // the character asked about
    size_t expected;   // the line whose span comes back
    LONG expectedLen;  // its extent along the line
  };
  const Case cases[] = {
      {{3, 2}, FALSE, 0, 1, -2000},     // the later, shorter backwards line
      {{2, 3}, FALSE, 0, 0, -2000},     // the first line
      {{3, 2, 2}, FALSE, 0, 1, -2000},  // of two equal lines the first
      {{2, 3, 3}, FALSE, 3, 1, -8000},  // only the lines from the asked character's on
      {{3}, FALSE, 1, 0, -8000},        // a single line
      {{3, 1}, FALSE, 0, 1, 4000},      // a line that runs forwards beats the backwards ones
      {{3, 2}, TRUE, 0, 1, -2000},      // columns
      {{2, 3}, TRUE, 0, 0, -2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lines " << c.counts.size() << " vertical " << c.vertical << " from "
                                    << c.from << " expected line " << c.expected);
    auto t = BackwardLines(c.counts, c.vertical);
    // The expected line's first character (its opening line feed, or character 0) and last.
    int first = 0;
    for (size_t line = 0; line < c.expected; ++line) first += c.counts[line] + 1;
    if (c.expected > 0) --first;
    int last = first + c.counts[c.expected] - (c.expected > 0 ? 0 : 1);
    const TextChar& a = t->CharAt(first);
    const TextChar& b = t->CharAt(last);
    const LONG extent = c.vertical ? b.y + b.boxHeight - a.y : b.x + b.boxWidth - a.x;
    ASSERT_EQ(extent, c.expectedLen);
    POINT span{12345, 12345};
    GetLongestLineSpan(*t, c.from, &span);
    const POINT end = b.lineQuad[c.vertical ? 3 : 1];
    EXPECT_EQ(span.x, end.x - a.lineQuad[0].x);
    EXPECT_EQ(span.y, end.y - a.lineQuad[0].y);
  }
}
