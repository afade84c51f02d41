// The Hanja readings: the table covers the Hanja block of the Korean code reading by reading, and
// the grid finds a syllable's reading in it and counts its candidates on from the first Hanja.
#include "text/hanja_reading_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/codec.h"
#include "text/hanja_grid.h"

namespace {

// A code's place in the double-byte area, 94 codes to a first byte.
int Linear(BYTE first, BYTE second) { return (first - 0xA1) * 94 + (second - 0xA1); }

TEST(HanjaReadingTable, CoversTheHanjaBlockReadingByReadingInCodeOrder) {
  const BYTE first[5] = {0xB0, 0xA1, 29, 0xCA, 0xA1};
  const BYTE second[5] = {0xB0, 0xA2, 11, 0xCA, 0xBE};
  const BYTE last[5] = {0xC8, 0xFA, 1, 0xFD, 0xFE};
  EXPECT_TRUE(std::equal(first, first + 5, kHanjaReadings[0]));
  EXPECT_TRUE(std::equal(second, second + 5, kHanjaReadings[1]));
  EXPECT_TRUE(std::equal(last, last + 5, kHanjaReadings[kHanjaReadingCount - 1]));

  int total = 0;
  int expectedStart = Linear(0xCA, 0xA1);
  for (int i = 0; i < kHanjaReadingCount; ++i) {
    const BYTE* row = kHanjaReadings[i];
    SCOPED_TRACE(i);
    // Each reading is a Hangul syllable of the code, each later than the one before.
    const char32_t syllable = EucKrCodeToUnicode(row[0] * 256u + row[1]);
    EXPECT_GE(syllable, U'\uAC00');
    EXPECT_LE(syllable, U'\uD7A3');
    if (i > 0) {
      EXPECT_LT(kHanjaReadings[i - 1][0] * 256 + kHanjaReadings[i - 1][1], row[0] * 256 + row[1]);
    }
    // Its Hanja follow the previous reading's without a gap.
    EXPECT_GT(row[2], 0);
    EXPECT_EQ(Linear(row[3], row[4]), expectedStart);
    expectedStart += row[2];
    total += row[2];
  }
  EXPECT_EQ(total, 4888);
  EXPECT_EQ(expectedStart, Linear(0xFD, 0xFE) + 1);
}

TEST(HanjaReadingTable, FindReadingGivesTheCountAndKeepsTheFirstHanja) {
  struct Case {
    BYTE syllable[2];
    int count;
    BYTE firstHanja[2];
  } cases[] = {
      {{0xB0, 0xA1}, 29, {0xCA, 0xA1}},  // 가
      {{0xB0, 0xA2}, 11, {0xCA, 0xBE}},  // 각
      {{0xB1, 0xE2}, 64, {0xD0, 0xEA}},  // 기, the longest
      {{0xC8, 0xFA}, 1, {0xFD, 0xFE}},   // 힐, the last
      {{0xB0, 0xA4}, -1, {0, 0}},        // 갇: a syllable without Hanja
      {{0xAF, 0xFE}, -1, {0, 0}},        // first byte below the syllables
      {{0xA2, 0xD1}, -1, {0, 0}},        // a symbol
      {{0xB0, 0xA0}, -1, {0, 0}},        // second byte below the code's range
      {{'A', 0}, -1, {0, 0}},
  };
  for (const Case& c : cases) {
    CHanjaGrid grid;
    SCOPED_TRACE(c.syllable[0] * 256 + c.syllable[1]);
    EXPECT_EQ(grid.FindReading(c.syllable), c.count);
    EXPECT_EQ(grid.m_firstHanja[0], c.firstHanja[0]);
    EXPECT_EQ(grid.m_firstHanja[1], c.firstHanja[1]);
  }
}

TEST(HanjaReadingTable, CandidatesRunOnToTheNextFirstByte) {
  // 기 has 64 Hanja from 0xD0EA: the 21st is the last code of 0xD0, the 22nd the first of 0xD1.
  CHanjaGrid grid;
  const BYTE gi[2] = {0xB1, 0xE2};
  ASSERT_EQ(grid.FindReading(gi), 64);
  EXPECT_EQ(grid.CandidateCode(0), 0xD0EA);
  EXPECT_EQ(grid.CandidateCode(20), 0xD0FE);
  EXPECT_EQ(grid.CandidateCode(21), 0xD1A1);
  EXPECT_EQ(grid.CandidateCode(31), 0xD1AB);
  grid.m_nRowOffset = 4;  // the last four rows: candidates 32 to 63
  EXPECT_EQ(grid.CandidateCode(0), 0xD1AC);
  EXPECT_EQ(grid.CandidateCode(31), 0xD1CB);
  // The last of them is the one before the next reading's first Hanja.
  for (int i = 0; i < kHanjaReadingCount - 1; ++i) {
    if (kHanjaReadings[i][0] != 0xB1 || kHanjaReadings[i][1] != 0xE2) continue;
    EXPECT_EQ(Linear(kHanjaReadings[i + 1][3], kHanjaReadings[i + 1][4]), Linear(0xD1, 0xCB) + 1);
  }
  // Every candidate is a Hanja: a CJK ideograph of the code.
  for (int i = 0; i < CHanjaGrid::kCells; ++i) {
    const char32_t ch = EucKrCodeToUnicode(grid.CandidateCode(i));
    EXPECT_TRUE((ch >= U'\u4E00' && ch <= U'\u9FFF') || (ch >= U'\uF900' && ch <= U'\uFAFF')) << i;
  }
}

}  // namespace
