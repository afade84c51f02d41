// Calendar layout files as people write them: comments between the values, CR LF or LF, UTF-8 or
// the Windows code page, short files, blank lines, keywords that are not quite right, colours
// above 255 and sizes that no page can hold; and a file that is not there.
#include "shell/calendar_layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/framework/message_box.h"
#include "tests/common/mutate.h"
#include "tests/common/test_env.h"

namespace {

using vel::test::TempDir;

// The 33 values of a complete layout, one per line.
const std::vector<std::string> kValues = {
    "right",  "20",  "24", "190", "30", "10",  "20",  "30",   // year
    "center", "40",  "48", "105", "60", "200", "100", "50",   // month number
    "left",   "12",  "14", "20",  "90", "0",   "0",   "255",  // month name
    "8",      "9",   "25", "120", "1",  "2",   "3",           // day numbers
    "230",    "180",                                          // steps
};

std::string Join(const std::vector<std::string>& values, const std::string& between, const std::string& eol) {
  std::string text;
  for (const std::string& v : values) text += between + v + eol;
  return text;
}

void ExpectComplete(const CalendarLayout& l) {
  EXPECT_EQ(l.yearAlign, 1);
  EXPECT_EQ(l.yearSize.cx, 20);
  EXPECT_EQ(l.yearSize.cy, 24);
  EXPECT_EQ(l.yearPos.x, 190);
  EXPECT_EQ(l.yearPos.y, 30);
  EXPECT_EQ(l.yearColor, RGB(10, 20, 30));
  EXPECT_EQ(l.monthAlign, 2);
  EXPECT_EQ(l.monthSize.cx, 40);
  EXPECT_EQ(l.monthSize.cy, 48);
  EXPECT_EQ(l.monthPos.x, 105);
  EXPECT_EQ(l.monthPos.y, 60);
  EXPECT_EQ(l.monthColor, RGB(200, 100, 50));
  EXPECT_EQ(l.nameAlign, 0);
  EXPECT_EQ(l.nameSize.cx, 12);
  EXPECT_EQ(l.nameSize.cy, 14);
  EXPECT_EQ(l.namePos.x, 20);
  EXPECT_EQ(l.namePos.y, 90);
  EXPECT_EQ(l.nameColor, RGB(0, 0, 255));
  EXPECT_EQ(l.daySize.cx, 8);
  EXPECT_EQ(l.daySize.cy, 9);
  EXPECT_EQ(l.dayOrigin.x, 25);
  EXPECT_EQ(l.dayOrigin.y, 120);
  EXPECT_EQ(l.dayColor, RGB(1, 2, 3));
  EXPECT_EQ(l.dayStep.cx, 230);
  EXPECT_EQ(l.dayStep.cy, 180);
}

TEST(CalendarLayoutFile, CommentsMayStandBeforeEveryValueInAnyEncodingAndLineEnd) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"plain", Join(kValues, "", "\n")},
      {"comments, LF", Join(kValues, "# the next value\n#\n", "\n")},
      {"comments, CR LF", Join(kValues, "# the next value\r\n", "\r\n")},
      {"UTF-8 comments with a byte-order mark", "\xEF\xBB\xBF" + Join(kValues, "# 次の値です\n", "\n")},
      // "年" and the half-width "ﾃｽﾄ" in the Windows code page.
      {"code-page comments", Join(kValues, "# \x94\x4E \xC3\xBD\xC4\n", "\n")},
      {"no line end after the last value",
       Join(kValues, "#\n", "\n").substr(0, Join(kValues, "#\n", "\n").size() - 1)},
      {"values after the last are not read", Join(kValues, "", "\n") + "left\n999\n"},
      {"blank lines before the keywords", "\n\n" + Join({kValues.begin(), kValues.begin() + 8}, "", "\n") +
                                              "\r\n\n" +
                                              Join({kValues.begin() + 8, kValues.end()}, "", "\n")},
      {"blanks and signs before numbers",
       Join(kValues, "", "\n").replace(Join(kValues, "", "\n").find("\n20\n"), 4, "\n  +20mm\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectComplete(ParseCalendarLayout(c.text));
  }
}

TEST(CalendarLayoutFile, ShortAndEmptyFilesGiveLeftAndTheSmallestValues) {
  // An empty file, and one that ends within the month-number record.
  const CalendarLayout empty = ParseCalendarLayout("");
  EXPECT_EQ(empty.yearAlign, 0);
  EXPECT_EQ(empty.monthAlign, 0);
  EXPECT_EQ(empty.nameAlign, 0);
  const CalendarLayout shortFile =
      ParseCalendarLayout(Join({kValues.begin(), kValues.begin() + 11}, "#c\n", "\n"));
  EXPECT_EQ(shortFile.yearAlign, 1);
  EXPECT_EQ(shortFile.yearColor, RGB(10, 20, 30));
  EXPECT_EQ(shortFile.monthAlign, 2);
  EXPECT_EQ(shortFile.monthSize.cx, 40);
  EXPECT_EQ(shortFile.monthSize.cy, 48);
  for (const CalendarLayout* l : {&empty, &shortFile}) {
    // Missing numbers are 0, held to what a text can be: sizes and steps at least 1 mm / 0.1 mm.
    EXPECT_EQ(l->monthPos.x, 0);
    EXPECT_EQ(l->nameSize.cx, 1);
    EXPECT_EQ(l->nameSize.cy, 1);
    EXPECT_EQ(l->nameColor, 0u);
    EXPECT_EQ(l->daySize.cy, 1);
    EXPECT_EQ(l->dayOrigin.y, 0);
    EXPECT_EQ(l->dayStep.cx, 1);
    EXPECT_EQ(l->dayStep.cy, 1);
    EXPECT_EQ(l->nameAlign, 0);
  }
}

TEST(CalendarLayoutFile, AnEmptyLineWhereANumberIsDueIsZero) {
  std::vector<std::string> values = kValues;
  values[3] = "";   // year x
  values[12] = "";  // month y
  values[22] = "";  // name green
  const CalendarLayout l = ParseCalendarLayout(Join(values, "", "\n"));
  EXPECT_EQ(l.yearPos.x, 0);
  EXPECT_EQ(l.yearPos.y, 30);
  EXPECT_EQ(l.monthPos.y, 0);
  EXPECT_EQ(l.nameColor, RGB(0, 0, 255));
  EXPECT_EQ(l.dayStep.cy, 180);
}

TEST(CalendarLayoutFile, OnlyTheExactLowerCaseKeywordsAlign) {
  struct Case {
    const char* keyword;
    int align;
  };
  const Case cases[] = {{"left", 0},   {"right", 1},  {"center", 2}, {"Right", 0},   {"CENTER", 0},
                        {" right", 0}, {"right ", 0}, {"centre", 0}, {"right\t", 0}, {"r", 0}};
  for (const Case& c : cases) {
    std::vector<std::string> values = kValues;
    values[0] = c.keyword;
    const CalendarLayout l = ParseCalendarLayout(Join(values, "", "\r\n"));
    EXPECT_EQ(l.yearAlign, c.align) << "'" << c.keyword << "'";
  }
  // A line of one letter is a keyword that is not one (only an empty line is passed over): it is
  // taken as left, and the keyword after it is read as the first number, 0, held to 1 mm.
  std::vector<std::string> values = kValues;
  values[0] = "x";
  values.insert(values.begin() + 1, "right");
  const CalendarLayout slipped = ParseCalendarLayout(Join(values, "", "\n"));
  EXPECT_EQ(slipped.yearAlign, 0);
  EXPECT_EQ(slipped.yearSize.cx, 1);
  EXPECT_EQ(slipped.yearSize.cy, 20);
}

TEST(CalendarLayoutFile, ColoursKeepTheirLowestEightBitsAndSizesAndPlacesStayOnThePage) {
  std::vector<std::string> values = kValues;
  values[5] = "266";                   // year red: 256 + 10
  values[6] = "-1";                    // year green: 255
  values[7] = "65536";                 // year blue: 0
  values[1] = "0";                     // year width
  values[2] = "2147483648";            // year height, beyond the integer range
  values[3] = "-50";                   // year x
  values[4] = "99999999999999999999";  // year y
  values[24] = "-2147483649";          // day width
  values[31] = "0";                    // column step
  values[32] = "1000000";              // row step
  const CalendarLayout l = ParseCalendarLayout(Join(values, "#\n", "\n"));
  EXPECT_EQ(l.yearColor, RGB(10, 255, 0));
  EXPECT_EQ(l.yearSize.cx, 1);
  EXPECT_EQ(l.yearSize.cy, kCalendarLayoutMaxMm);
  EXPECT_EQ(l.yearPos.x, 0);
  EXPECT_EQ(l.yearPos.y, kCalendarLayoutMaxMm);
  EXPECT_EQ(l.daySize.cx, 1);
  EXPECT_EQ(l.dayStep.cx, 1);
  EXPECT_EQ(l.dayStep.cy, kCalendarLayoutMaxMm * 10);
  // What follows is read as before.
  EXPECT_EQ(l.monthAlign, 2);
  EXPECT_EQ(l.dayColor, RGB(1, 2, 3));
}

TEST(CalendarLayoutFile, ALineLongerThan99CharactersIsReadAsSeveralLines) {
  // A comment of 120 characters: its last 21 characters are a line of their own, which is not a
  // comment and is read as the year keyword (left). The values then follow one line late.
  std::vector<std::string> values(kValues.begin() + 1, kValues.end());
  const std::string longComment = "#" + std::string(98, 'x') + "right" + std::string(16, 'y');
  const CalendarLayout l = ParseCalendarLayout(longComment + "\n" + Join(values, "", "\n"));
  EXPECT_EQ(l.yearAlign, 0);
  EXPECT_EQ(l.yearSize.cx, 20);
  // The same comment in Japanese counts characters, not bytes: 99 of them stay one line.
  std::string japanese = "#";
  for (int i = 0; i < 98; ++i) japanese += "あ";
  ExpectComplete(ParseCalendarLayout(japanese + "\n" + Join(kValues, "", "\n")));
}

TEST(CalendarLayoutFile, AFileThatCannotBeOpenedSaysSoAndLeavesTheValuesAlone) {
  TempDir dir;
  for (const std::string& path : {(dir / "missing.vrc").string(), dir.str()}) {
    SIZE size{7, 7};
    POINT pos{8, 8};
    COLORREF colour = 9;
    int align = 5;
    vel::MessageBoxScript script({IDOK});
    EXPECT_FALSE(ReadCalendarLayout(path, &size, &pos, &colour, &size, &pos, &colour, &size, &pos, &colour,
                                    &size, &pos, &colour, &size, &align, &align, &align));
    ASSERT_EQ(script.Shown().size(), 1u) << path;
    EXPECT_EQ(script.Shown()[0].text, "ﾌｧｲﾙが見つかりません。");
    EXPECT_EQ(script.Shown()[0].type & 0xF, static_cast<UINT>(MB_OK));
    EXPECT_EQ(size.cx, 7);
    EXPECT_EQ(pos.y, 8);
    EXPECT_EQ(colour, 9u);
    EXPECT_EQ(align, 5);
  }
}

TEST(CalendarLayoutFile, AFileIsFoundIgnoringCaseAndReadIntoEveryOutParameter) {
  TempDir dir;
  std::ofstream(dir / "Design.VRC", std::ios::binary) << Join(kValues, "# c\r\n", "\r\n");
  CalendarLayout l;
  vel::MessageBoxScript script;
  ASSERT_TRUE(ReadCalendarLayout((dir / "design.vrc").string(), &l.yearSize, &l.yearPos, &l.yearColor,
                                 &l.monthSize, &l.monthPos, &l.monthColor, &l.nameSize, &l.namePos,
                                 &l.nameColor, &l.daySize, &l.dayOrigin, &l.dayColor, &l.dayStep,
                                 &l.yearAlign, &l.monthAlign, &l.nameAlign));
  ExpectComplete(l);
  EXPECT_TRUE(script.Shown().empty());
}

// Truncations at every byte and seeded mutations of a commented file: every value stays in range.
TEST(CalendarLayoutFile, DamagedFilesGiveValuesInRange) {
  const std::string good = Join(kValues, "# コメント\r\n", "\r\n");
  std::vector<std::string> inputs;
  for (size_t n = 0; n <= good.size(); ++n) inputs.push_back(good.substr(0, n));
  std::mt19937 rng(4108);
  for (int i = 0; i < 3000; ++i)
    inputs.push_back(vel::test::MutateBytes(good, rng, "#\r\n-+0123456789 leftrigh\x81\xA1", 8));
  inputs.push_back(std::string(200000, '\n'));
  inputs.push_back(std::string(200000, '9'));
  for (const std::string& in : inputs) {
    const CalendarLayout l = ParseCalendarLayout(in);
    for (const SIZE& s : {l.yearSize, l.monthSize, l.nameSize, l.daySize}) {
      ASSERT_GE(s.cx, 1);
      ASSERT_GE(s.cy, 1);
      ASSERT_LE(s.cx, kCalendarLayoutMaxMm);
      ASSERT_LE(s.cy, kCalendarLayoutMaxMm);
    }
    for (const POINT& p : {l.yearPos, l.monthPos, l.namePos, l.dayOrigin}) {
      ASSERT_GE(p.x, 0);
      ASSERT_GE(p.y, 0);
      ASSERT_LE(p.x, kCalendarLayoutMaxMm);
      ASSERT_LE(p.y, kCalendarLayoutMaxMm);
    }
    for (COLORREF c : {l.yearColor, l.monthColor, l.nameColor, l.dayColor}) ASSERT_LE(c, 0xFFFFFFu);
    for (int a : {l.yearAlign, l.monthAlign, l.nameAlign}) ASSERT_TRUE(a >= 0 && a <= 2);
    ASSERT_GE(l.dayStep.cx, 1);
    ASSERT_GE(l.dayStep.cy, 1);
    ASSERT_LE(l.dayStep.cx, kCalendarLayoutMaxMm * 10);
  }
}

}  // namespace
