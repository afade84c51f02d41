// Fitting a text into a rectangle: the lines a constant step apart, each line spread over the
// extent, the gaps in percent from the narrowest spread and the line step, a one-line text keeping
// its line gap, and the re-layout that fills the rectangle; restyling character by character with
// the running offset of the advance and line-gap changes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/geometry/numeric.h"
#include "tests/text/text_shell.h"
#include "tests/text/text_test_util.h"
#include "text/obj_text_fit.h"

namespace {

std::unique_ptr<CObjText> Text(const std::string& utf8, BOOL vertical = FALSE) {
  return vel::test::LaidOutText(utf8, 5000, *DefaultScreenMapper(), vel::test::kGothic, 0, vertical,
                                {10000, 10000});
}

LONG Advance(const CObjText& t, int i) {
  LONG a = 0, g = 0;
  GetCharAdvance(t, i, &a, &g);
  return a;
}

// The lines' first characters and the line feeds that end them.
std::vector<int> LineStarts(const CObjText& t) {
  std::vector<int> starts{0};
  for (int i = 0; i + 1 < t.m_charCount; ++i)
    if (IsLineFeed(t.CharAt(i))) starts.push_back(i + 1);
  return starts;
}

}  // namespace

TEST(TextFit, LinesStepEvenlyAndSpreadOverTheExtent) {
  for (BOOL vertical : {FALSE, TRUE}) {
    auto t = Text(vertical ? "あいうえ\nかき\nさしす" : "ABCD\nEF\nGHI", vertical);
    const CRect rect(10000, 10000, 70000, 50000);
    const LONG box = vertical ? t->CharAt(0).boxWidth : t->CharAt(0).boxHeight;
    const LONG across = vertical ? rect.Width() : rect.Height();
    const LONG step = (across - 3 * box) / 2 + box;
    const CRect pos = t->m_position, frame = t->m_frame;
    const LONG D = vertical ? pos.top - frame.top - rect.top + rect.bottom
                            : pos.left - frame.left - rect.left + rect.right;
    FitTextToRect(t.get(), rect, FALSE);

    const std::vector<int> starts = LineStarts(*t);
    ASSERT_EQ(starts.size(), 3u);
    const TextChar& first = t->CharAt(0);
    LONG smallest = 0x7FFFFFFF;
    for (size_t k = 0; k < starts.size(); ++k) {
      const int s = starts[k];
      const int end = k + 1 < starts.size() ? starts[k + 1] - 1 : t->m_charCount;  // before the line feed
      const LONG expectedAcross = (vertical ? first.x : first.y) + static_cast<LONG>(k) * step;
      LONG advances = 0;
      for (int j = s; j < end; ++j) {
        EXPECT_EQ(vertical ? t->CharAt(j).x : t->CharAt(j).y, expectedAcross) << vertical << " line " << k;
        advances += Advance(*t, j);
      }
      // Every character after the first steps on by its predecessor's advance and the spread.
      const double spread = (double(D) - advances) / (end - s - 1);
      smallest = std::min(smallest, TruncToInt(spread));
      for (int j = s + 1; j < end; ++j) {
        const LONG at = vertical ? t->CharAt(j).y : t->CharAt(j).x;
        const LONG prev = vertical ? t->CharAt(j - 1).y : t->CharAt(j - 1).x;
        EXPECT_NEAR(at - prev - Advance(*t, j - 1), spread, 1) << vertical << " line " << k << " char " << j;
      }
    }
    EXPECT_EQ(t->m_charGap, smallest * 100 / (vertical ? first.height : first.width)) << vertical;
    EXPECT_EQ(t->m_lineGap, (step - box) * 100 / (vertical ? first.width : first.height)) << vertical;
  }
}

TEST(TextFit, GapsComeFromTheLinesThatSpreadAndOneLineKeepsItsLineGap) {
  // A line of one character spreads nothing: the gap comes from the other line alone.
  auto t = Text("A\nBCDE");
  const CRect rect(10000, 10000, 60000, 40000);
  auto alone = Text("BCDE");
  FitTextToRect(t.get(), rect, FALSE);
  alone->m_lineGap = 37;
  FitTextToRect(alone.get(), rect, FALSE);
  EXPECT_EQ(t->m_charGap, alone->m_charGap);
  EXPECT_GT(alone->m_charGap, 0);
  EXPECT_EQ(alone->m_lineGap, 37);

  // Lines of single characters spread nothing at all: both gaps stay.
  auto singles = Text("A\nB\nC");
  singles->m_charGap = 11;
  singles->m_lineGap = 22;
  FitTextToRect(singles.get(), rect, FALSE);
  EXPECT_EQ(singles->m_charGap, 11);
  EXPECT_EQ(singles->m_lineGap, 22);

  CObjText empty;
  FitTextToRect(&empty, rect, TRUE);  // nothing to fit
  EXPECT_EQ(empty.m_charCount, 0);
}

TEST(TextFit, RelayoutFillsTheRectangleWithTheDerivedGaps) {
  auto t = Text("Fill\nthe box");
  const CRect rect(20000, 20000, 90000, 45000);
  FitTextToRect(t.get(), rect, TRUE);
  EXPECT_GT(t->m_charGap, 0);
  EXPECT_GT(t->m_lineGap, 0);
  EXPECT_NEAR(t->m_position.left, rect.left, 60);
  EXPECT_NEAR(t->m_position.top, rect.top, 60);
  EXPECT_NEAR(t->m_position.right, rect.right, 60);
  EXPECT_NEAR(t->m_position.bottom, rect.bottom, 60);
}

TEST(TextFit, SumsAndLinesLeaveOutSurroundingSpaces) {
  auto t = Text("  AB  \nC");
  LONG advances = -1, gaps = -1;
  SumLineAdvances(t.get(), 0, 5, &advances, &gaps);
  EXPECT_EQ(advances, Advance(*t, 2) + Advance(*t, 3));
  SumLineAdvances(t.get(), 0, 1, &advances, &gaps);  // spaces only
  EXPECT_EQ(advances, 0);
  EXPECT_EQ(gaps, 0);

  t->m_alignment = 2;
  int index = 0;
  LONG rest = 0;
  POINT at{};
  PlaceFitLine(t.get(), 40000, &index, &advances, &rest, &at);
  EXPECT_EQ(index, 7);  // after the line feed
  EXPECT_EQ(rest, 40000 - advances);
  EXPECT_EQ(at.x, rest);  // right alignment moves the line's start by the whole rest
}

TEST(TextFit, RestylingMovesTheFollowingCharactersByTheChange) {
  POINT offset{123, 456};
  {
    auto t = Text("ab");
    auto old = std::unique_ptr<CObjText>(static_cast<CObjText*>(t->Clone(nullptr, TRUE)));
    const LONG x1 = t->CharAt(1).x;
    RegenerateCharGlyph(old.get(), t.get(), 1, &offset);  // no active view: nothing at all
    EXPECT_EQ(t->CharAt(1).x, x1);
    EXPECT_EQ(offset.x, 123);
  }

  vel::test::TextShell shell;
  CCoordMapper* m = &shell.view->m_screenMapper;
  // An alignment change alone: every offset stays 0 and nothing moves.
  auto t = vel::test::LaidOutText("Abc\ndef", 5000, *m);
  std::unique_ptr<CObjText> old(static_cast<CObjText*>(t->Clone(nullptr, TRUE)));
  t->m_alignment = 1;
  std::vector<POINT> before;
  for (int i = 0; i < t->m_charCount; ++i) before.push_back(POINT{t->CharAt(i).x, t->CharAt(i).y});
  for (int i = 0; i < t->m_charCount; ++i) {
    RegenerateCharGlyph(old.get(), t.get(), i, &offset);
    EXPECT_EQ(offset.x, 0);
    EXPECT_EQ(offset.y, 0);
    EXPECT_EQ(t->CharAt(i).x, before[i].x);
  }

  // "b" made wider and the line gap raised: "c" moves on by b's change of advance; after the line
  // feed the offset along starts again and the lines move apart by the change of the line gap.
  t->m_alignment = 0;
  std::unique_ptr<CObjText> older(static_cast<CObjText*>(t->Clone(nullptr, TRUE)));
  t->CharAt(1).width = 9000;
  t->m_lineGap = 50;
  for (int i = 0; i < t->m_charCount; ++i) RegenerateCharGlyph(older.get(), t.get(), i, &offset);
  const LONG change = Advance(*t, 1) - Advance(*older, 1);
  EXPECT_GT(change, 0);
  EXPECT_EQ(t->CharAt(0).x, before[0].x);
  EXPECT_EQ(t->CharAt(2).x, before[2].x + change);
  EXPECT_EQ(t->CharAt(4).x, before[4].x);
  EXPECT_EQ(t->CharAt(4).y, before[4].y + 2500);  // 50 % of 5000
  EXPECT_EQ(t->CharAt(6).y, before[6].y + 2500);
}
