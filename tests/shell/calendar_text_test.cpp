// The texts of a calendar in a drawing of the running program: the year, month and name texts with
// their alignments, the characters they take from a text, and the day numbers of a month grid.
#include "shell/calendar_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/draw_doc.h"
#include "model/obj_group.h"
#include "model/one_page.h"
#include "platform/base/codec.h"
#include "shell/calendar_month.h"
#include "tests/common/running_app.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

namespace {

using stest::ProgramFolders;
using stest::RunningApp;

class CalendarTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto path = folders.Root() / "design.vrd";
    stest::WriteDrawing(path, 1);
    run = std::make_unique<RunningApp>(std::vector<std::string>{path.string()});
    ASSERT_TRUE(run->started);
    view = dynamic_cast<CDrawView*>(run->ActiveView());
    ASSERT_NE(view, nullptr);
    doc = view->GetDocument();
  }
  void TearDown() override { run.reset(); }

  std::unique_ptr<CObjText> Make(const std::string& text, int alignment) {
    return std::unique_ptr<CObjText>(
        MakeCalendarText(text, alignment, SIZE{20, 24}, POINT{100, 30}, RGB(10, 20, 30), 10, view));
  }

  static std::string Codes(const CObjText& t) {
    std::string codes;
    for (int i = 0; i < t.m_charCount; ++i) {
      codes += static_cast<char>(t.CharAt(i).code[0]);
      if (t.CharAt(i).code[1]) codes += static_cast<char>(t.CharAt(i).code[1]);
      codes += '|';
    }
    return codes;
  }

  ProgramFolders folders;
  std::unique_ptr<RunningApp> run;
  CDrawView* view = nullptr;
  CDrawDoc* doc = nullptr;
};

TEST_F(CalendarTexts, ATextIsHorizontalInOneColourAndStartsEndsOrCentresOnItsPosition) {
  const auto left = Make("2027", kCalendarAlignLeft);
  const auto right = Make("2027", kCalendarAlignRight);
  const auto centre = Make("2027", kCalendarAlignCentre);
  for (const CObjText* t : {left.get(), right.get(), centre.get()}) {
    ASSERT_EQ(t->m_charCount, 4);
    EXPECT_FALSE(t->m_bVertical);
    EXPECT_EQ(t->m_charGap, 10);
    EXPECT_EQ(t->m_lineGap, 0);
    EXPECT_TRUE(t->m_bPen);
    EXPECT_TRUE(t->m_bBrush);
    EXPECT_EQ(t->m_logpen.lopnColor, RGB(10, 20, 30));
    EXPECT_EQ(t->m_logbrush.lbColor, RGB(10, 20, 30));
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(t->CharAt(i).width, 20000);
      EXPECT_EQ(t->CharAt(i).height, 24000);
      EXPECT_EQ(t->CharAt(i).fillColor, RGB(10, 20, 30));
    }
  }
  // The left text's bounds are brought up to date by its next drawing, as the others' were for
  // their move.
  left->RegenerateGlyphs(&view->m_screenMapper);
  const LONG w = left->m_position.Width();
  EXPECT_EQ(left->m_anchor.x, 100000);
  EXPECT_EQ(left->m_anchor.y, 30000);
  EXPECT_NEAR(left->m_position.left, 100000, 2000);
  EXPECT_EQ(right->m_anchor.x, 100000 - w);
  EXPECT_EQ(right->m_position.Width(), w);
  EXPECT_EQ(right->m_position.left, left->m_position.left - w);
  EXPECT_EQ(right->m_position.top, left->m_position.top);
  EXPECT_EQ(centre->m_position.left, left->m_position.left - w / 2);
  EXPECT_EQ(centre->m_anchor.x, left->m_anchor.x - w / 2);
}

TEST_F(CalendarTexts, CharactersAreTakenByTheDocumentCodePage) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string codes;
  };
  const Case cases[] = {
      // Half-width katakana are single characters; a trail byte below 0xA1 still pairs.
      {"katakana", Utf8ToCp932("ﾌｧｲﾙ"), "\xCC|\xA7|\xB2|\xD9|"},
      {"kanji and digits", Utf8ToCp932("年12月"), "\x94\x4E|1|2|\x8C\x8E|"},
      {"a trail byte that is a backslash", "\x95\x5C", "\x95\x5C|"},
      {"control bytes and unassigned bytes are left out",
       "\x01"
       "A\t\x7F\x80\xA0\xFD"
       "B",
       "A|B|"},
      {"a lead byte without a trail byte is left out",
       "\x81\x10"
       "C",
       "C|"},
      {"a lead byte at the end ends the text", "D\x88", "D|"},
  };
  for (const Case& c : cases) {
    CObjText t;
    AddCalendarCharBytes(&t, c.bytes, 5, 6, RGB(1, 2, 3));
    EXPECT_EQ(Codes(t), c.codes) << c.what;
    for (int i = 0; i < t.m_charCount; ++i) {
      EXPECT_EQ(t.CharAt(i).width, 5000);
      EXPECT_EQ(t.CharAt(i).height, 6000);
    }
  }
  CObjText fromUtf8;
  AddCalendarChars(&fromUtf8, "ﾌｧｲﾙ年", 5, 6, 0);
  EXPECT_EQ(Codes(fromUtf8), "\xCC|\xA7|\xB2|\xD9|\x94\x4E|");
}

TEST_F(CalendarTexts, DayNumbersFollowTheGridWithRedSundaysRightAlignedInTheirCells) {
  CalendarMonth cal;
  cal.CalendarFillGrid(2026, 2);  // Sunday the 1st, four full weeks
  const size_t before = doc->GetObjects()->size();
  std::unique_ptr<CObjGroup> group(
      cal.BuildCalendarDays(SIZE{8, 9}, POINT{25, 120}, SIZE{230, 180}, RGB(0, 0, 200), 10, view));
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->m_members.size(), 28u);
  // The numbers are on the page; the group is the caller's to add.
  EXPECT_EQ(doc->GetObjects()->size(), before + 28);
  int day = 1;
  for (CDrawObj* obj : group->m_members) {
    auto* t = dynamic_cast<CObjText*>(obj);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->m_bGrouped);
    std::string text;
    t->GetText(text);
    EXPECT_EQ(text, std::to_string(day));
    const int c = (day - 1) % 7, r = (day - 1) / 7;
    EXPECT_EQ(t->CharAt(0).fillColor, c == 0 ? RGB(255, 0, 0) : RGB(0, 0, 200)) << day;
    EXPECT_EQ(t->m_logbrush.lbColor, c == 0 ? RGB(255, 0, 0) : RGB(0, 0, 200)) << day;
    EXPECT_EQ(t->CharAt(0).height, 9000);
    EXPECT_EQ(t->m_charGap, 10);
    // Moved right from the cell's corner by the room left of two character heights, less a tenth.
    const LONG w = t->m_position.Width();
    const LONG e = 2 * 9000 - w;
    const LONG cornerX = 25000 + c * 23000;
    EXPECT_EQ(t->m_anchor.x, cornerX + e - e / 10) << day;
    EXPECT_EQ(t->m_anchor.y, 120000 + r * 18000) << day;
    ++day;
  }
}

}  // namespace
