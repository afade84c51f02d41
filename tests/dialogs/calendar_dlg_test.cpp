// The calendar dialog and the calendar it builds: month blocks across an A4 page in the three
// proportions, months running on into the next year, the weekday titles of each kind, the
// schedule block's ruled cells, texts taken in the document code page, and the dialog's values
// (today's month, the kept layout brought into range, written on OK only).
#include "dialogs/calendar_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/draw_doc.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "platform/framework/button.h"
#include "platform/framework/clock.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/spin_button_ctrl.h"
#include "platform/system/profile.h"
#include "text/obj_text.h"

namespace {

// Builds calendars directly from CCalendarDlg's public fields, then runs the dialog itself in the
// last test. The fixture sets the layout, calls BuildCalendar on a document and keeps the group it
// returns. The tests pick texts and boxes out of that group by position, so they depend on the
// order in which the builder adds its members. Expected positions repeat the builder's integer
// arithmetic in thousandths of a millimetre, truncation included.
constexpr const char* kSection = "Calendar Section";

// Gives an empty string for an object that is not a text.
std::string TextOf(const CDrawObj* pObj) {
  std::string s;
  if (auto* pText = dynamic_cast<const CObjText*>(pObj)) pText->GetText(s);
  return s;
}

// Keeps the order of the members, and the tests index by it: in a one-month calendar 0 is the
// title, 1 to 7 are the weekday titles from Sunday on, and day n is at 7 + n.
std::vector<CObjText*> Texts(const CObjGroup& group) {
  std::vector<CObjText*> texts;
  for (CDrawObj* pObj : group.m_members)
    if (auto* pText = dynamic_cast<CObjText*>(pObj)) texts.push_back(pText);
  return texts;
}

std::vector<CObjPoly*> Boxes(const CObjGroup& group) {
  std::vector<CObjPoly*> boxes;
  for (CDrawObj* pObj : group.m_members)
    if (auto* pBox = dynamic_cast<CObjPoly*>(pObj)) boxes.push_back(pBox);
  return boxes;
}

// The month titles of the blocks in the order they were made.
std::vector<std::string> Titles(const CObjGroup& group) {
  std::vector<std::string> titles;
  for (CObjText* pText : Texts(group)) {
    const std::string s = TextOf(pText);
    // The space tells a month title such as "12 December" from weekday titles and day numbers,
    // which have none.
    if (s.find(' ') != std::string::npos) titles.push_back(s);
  }
  return titles;
}

class CalendarBuild : public ::testing::Test {
 protected:
  // A null key removes the whole section, so no layout kept by another test gets in.
  void SetUp() override { WriteProfileString(kSection, nullptr, nullptr); }
  // Sets the fields without opening the dialog, so BuildCalendar gets the values exactly as given,
  // even those out of range that the dialog would correct first. The previous group is deleted
  // only after the new one has been built.
  CObjGroup* Build(int across, int down, int type, int week, int ratio, int year, int month) {
    dlg.m_nFormX = across;
    dlg.m_nFormY = down;
    dlg.m_nMonthType = type;
    dlg.m_nWeekTitle = week;
    dlg.m_nXYRatio = ratio;
    dlg.m_nYear = year;
    dlg.m_nMonth = month;
    group.reset(dlg.BuildCalendar(doc.get()));
    return group.get();
  }
  // Lets the group go before the document it was built in, the same sequence the member
  // declarations give at teardown. The new document starts with an empty page.
  void Fresh() {
    group.reset();
    doc = std::make_unique<CDrawDoc>();
  }
  std::unique_ptr<CDrawDoc> doc = std::make_unique<CDrawDoc>();  // A4: 210 mm wide
  CCalendarDlg dlg;
  std::unique_ptr<CObjGroup> group;
};

TEST_F(CalendarBuild, AGeneralMonthOnA4HasItsTitleWeekdaysAndDaysInNinthsOfThePage) {
  Build(1, 1, 0, 0, 0, 2026, 12);
  const std::vector<CObjText*> texts = Texts(*group);
  // Title, seven weekday titles and the 31 days, every one on the page as well.
  ASSERT_EQ(texts.size(), 1u + 7u + 31u);
  EXPECT_EQ(group->m_members.size(), texts.size());
  // The objects are in the group and on the page alike; equal counts show that none is missing
  // from either.
  EXPECT_EQ(doc->GetCurrentPage()->m_objects.size(), texts.size());
  // A block is nine columns wide: a margin of one, seven for the weekdays and one left over. The
  // text unit u comes from 95 percent of the width, 199500 of 210000. The title is 8/10 of u
  // (17732), a day number half (11083) and an English weekday title 2/5 (8866).
  const LONG cw = 210000 / 9, u = 199500 / 9;
  ASSERT_EQ(cw, 23333);
  ASSERT_EQ(u, 22166);
  EXPECT_EQ(TextOf(texts[0]), "12 December");
  EXPECT_EQ(texts[0]->m_anchor, CPoint(cw + cw / 2, cw / 2 - cw / 10));
  EXPECT_EQ(texts[0]->CharAt(0).width, 17732);
  EXPECT_EQ(texts[0]->CharAt(0).height, 17732);
  EXPECT_EQ(texts[0]->m_logbrush.lbColor, RGB(32, 32, 128));
  EXPECT_EQ(TextOf(texts[1]), "SUN");
  EXPECT_EQ(TextOf(texts[7]), "SAT");
  EXPECT_EQ(texts[1]->CharAt(0).width, u * 2 / 5);
  EXPECT_EQ(texts[1]->m_logbrush.lbColor, RGB(255, 0, 255));
  // 1 December 2026 is a Tuesday; the days run on from there, Sundays red.
  CObjText* first = texts[8];
  EXPECT_EQ(TextOf(first), "1");
  EXPECT_EQ(first->CharAt(0).width, 11083);
  EXPECT_EQ(first->m_logbrush.lbColor, RGB(0, 1, 0));
  // The first week lies two rows below the middle of the title row, 11666 + 46666 = 58332, and
  // each further week one row lower.
  EXPECT_EQ(first->m_anchor.y, cw / 2 + 2 * cw);
  // Centred in the Tuesday column.
  const LONG mid = cw + 2 * cw + cw / 2;
  // One unit of tolerance, as halving the integers may truncate.
  EXPECT_LE(std::abs((first->m_position.left + first->m_position.right) / 2 - mid), 1);
  // Index 8 is the 1st, so 8 + 5 is the 6th: five days after a Tuesday, a Sunday, and thus the
  // first cell of the next row.
  CObjText* sunday = texts[8 + 5];
  EXPECT_EQ(TextOf(sunday), "6");
  EXPECT_EQ(sunday->m_logbrush.lbColor, RGB(255, 0, 0));
  EXPECT_EQ(sunday->m_anchor.y, cw / 2 + 3 * cw);
  EXPECT_EQ(TextOf(texts.back()), "31");
}

TEST_F(CalendarBuild, BlocksRunOnIntoTheNextYearInEachProportion) {
  struct Case {
    const char* name;
    int ratio;
    LONG w, h;
  };
  // Two blocks across give 105000 each. Wide cuts the height to 75 percent and Narrow the width,
  // 78750 in both cases.
  const LONG base = 210000 / 2;
  const Case cases[] = {
      {"Normal", 0, base, base}, {"Wide", 1, base, base * 75 / 100}, {"Narrow", 2, base * 75 / 100, base}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Build(2, 2, 0, 1, c.ratio, 2026, 11);
    EXPECT_EQ(Titles(*group),
              (std::vector<std::string>{"11 November", "12 December", "1 January", "2 Feburary"}));
    // 30 + 31 + 31 + 28 days (2027 is no leap year), a title and seven weekday titles each.
    EXPECT_EQ(Texts(*group).size(), 30u + 31u + 31u + 28u + 4u * 8u);
    std::vector<CObjText*> titles;
    for (CObjText* t : Texts(*group))
      if (TextOf(t).find(' ') != std::string::npos) titles.push_back(t);
    ASSERT_EQ(titles.size(), 4u);
    // Column and row are divided separately: for Narrow cw is 8750 and ch 11666.
    const LONG cw = c.w / 9, ch = c.h / 9;
    for (int i = 0; i < 4; ++i) {
      // Blocks fill a row from left to right before the next row starts, so November and December
      // lie above January and February.
      const LONG x = (i % 2) * c.w, y = (i / 2) * c.h;
      EXPECT_EQ(titles[static_cast<size_t>(i)]->m_anchor, CPoint(x + cw + cw / 2, y + ch / 2 - cw / 10));
      // The text unit follows the undivided block width.
      EXPECT_EQ(titles[static_cast<size_t>(i)]->CharAt(0).width, (base * 95 / 100) / 9 * 8 / 10);
    }
  }
}

// Kind 0, the three-letter English titles, is set at 2/5 of the text unit (8866); the other kinds
// take half of it (11083).
TEST_F(CalendarBuild, WeekdayTitlesOfEachKindAndTheSmallerEnglishOnes) {
  const LONG u = 199500 / 9;
  struct Case {
    int kind;
    const char* sunday;
    const char* saturday;
    LONG size;
  };
  const Case cases[] = {
      {0, "SUN", "SAT", u * 2 / 5}, {1, "日", "土", u / 2}, {2, "S", "S", u / 2}, {3, "日曜", "土曜", u / 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Fresh();
    Build(1, 1, 0, c.kind, 0, 2026, 1);
    const std::vector<CObjText*> texts = Texts(*group);
    EXPECT_EQ(TextOf(texts[1]), c.sunday);
    EXPECT_EQ(TextOf(texts[7]), c.saturday);
    EXPECT_EQ(texts[1]->CharAt(0).width, c.size);
  }
}

// The block is eight columns wide, seven for the days and half of one at each side, so cw is 26250
// and left 13125. The header row starts at 13125 + 19687 = 32812, and the day cells begin at
// 39374, a quarter row lower.
TEST_F(CalendarBuild, AScheduleMonthRulesItsHeaderAndDayCells) {
  Build(1, 1, 1, 1, 0, 2027, 2);
  const LONG w = 210000, cw = w / 8, rh = w / 8, left = cw / 2, top = rh / 2;
  const LONG ht = top + 3 * rh / 4, hb = ht + rh / 4;
  const std::vector<CObjPoly*> boxes = Boxes(*group);
  // Seven header boxes and six weeks of seven cells. All 42 are ruled, although February 2027 has
  // only 28 days.
  ASSERT_EQ(boxes.size(), 7u + 42u);
  // A header box is cw / 25 = 1050 narrower than its column. The day cells below are shifted left
  // by cw / 50 = 525, which leaves the box 525 clear of the cell at either side.
  EXPECT_EQ(boxes[0]->m_position, CRect(left, ht, left + cw - cw / 25, hb));
  EXPECT_TRUE(boxes[0]->m_bBrush);
  EXPECT_EQ(boxes[0]->m_logbrush.lbColor, RGB(255, 0, 0));
  EXPECT_EQ(boxes[1]->m_logbrush.lbColor, RGB(0, 0, 255));
  // The last day cell, row 5 column 6.
  EXPECT_EQ(boxes.back()->m_position,
            CRect(left + 6 * cw - cw / 50, hb + 5 * rh, left + 7 * cw - cw / 50, hb + 6 * rh));
  EXPECT_FALSE(boxes.back()->m_bBrush);
  // Title, then each header box before its title.
  EXPECT_EQ(TextOf(group->m_members.front()), "2 Feburary");
  auto it = std::next(group->m_members.begin());
  EXPECT_EQ(*it, boxes[0]);
  EXPECT_EQ(TextOf(*std::next(it)), "日");
  EXPECT_EQ(Texts(*group).size(), 1u + 7u + 28u);
  // 28 February 2027 is a Sunday, the 27th a Saturday.
  const std::vector<CObjText*> texts = Texts(*group);
  EXPECT_EQ(TextOf(texts.back()), "28");
  EXPECT_EQ(texts.back()->m_logbrush.lbColor, RGB(255, 0, 0));
  EXPECT_EQ(texts[texts.size() - 2]->m_logbrush.lbColor, RGB(0, 0, 0));
}

// Calls the builder with values the dialog itself would not pass on. An unknown style still
// returns a group, only an empty one.
TEST_F(CalendarBuild, AnUnknownStyleBuildsAnEmptyGroupAndOutOfRangeCountsBuildTheNearest) {
  Build(1, 1, 5, 0, 0, 2026, 1);
  EXPECT_TRUE(group->m_members.empty());
  Fresh();
  // No blocks across would divide by nothing; a month of 13 is December.
  Build(0, 0, 0, 0, 0, 2026, 13);
  // A single title shows both corrections: 0 by 0 was built as one block, and month 13 as
  // December.
  EXPECT_EQ(Titles(*group), std::vector<std::string>{"12 December"});
}

TEST(CalendarTexts, HalfWidthKatakanaAreSingleCharactersAndBrokenBytesAreDropped) {
  CObjText text;
  AppendTextString(&text, "ｶﾚﾝﾀﾞｰ", 1000, 1000, 0);
  // The voicing mark after ﾀ counts as a character of its own, which makes six.
  EXPECT_EQ(text.m_charCount, 6);
  CObjText mixed;
  // B is joined on as a separate string because in "\x7FB" it would be read as a further hex
  // digit. The control codes 0x01 and 0x7F are what has to disappear.
  AppendTextString(&mixed,
                   std::string("A\x01"
                               "月\x7F") +
                       "B",
                   1000, 1000, 0);
  std::string s;
  mixed.GetText(s);
  EXPECT_EQ(s, "A月B");
}

void Press(CWnd* dlg, UINT id) { static_cast<CButton*>(dlg->GetDlgItem(static_cast<int>(id)))->Click(); }
std::string Text(CWnd* dlg, UINT id) { return dlg->GetDlgItem(static_cast<int>(id))->GetWindowText(); }

// Stored 0, 40 and 7 lie outside the ranges and show as 1, 12 and the last of the two styles; the
// week title 2 fits and stays. The first run cancels and the second accepts, so the second starts
// from the same stored values.
TEST_F(CalendarBuild, TheDialogOpensOnTodayWithTheKeptLayoutInRangeAndWritesItOnOkOnly) {
  SYSTEMTIME now;
  now.wYear = 2026;
  now.wMonth = 12;
  now.wDay = 19;
  // Pins today to December 2026; the year and month the dialog opens with come from the clock, not
  // from the profile.
  vel::FixedClock clock(now);
  WriteProfileInt(kSection, "Form X", 0);
  WriteProfileInt(kSection, "Form Y", 40);
  WriteProfileInt(kSection, "Month type", 7);
  WriteProfileInt(kSection, "Week title", 2);
  {
    CCalendarDlg d;
    vel::DialogHook hook(CCalendarDlg::IDD, [](CWnd* w) {
      EXPECT_EQ(w->GetWindowText(), "ｶﾚﾝﾀﾞｰ");
      EXPECT_EQ(Text(w, CCalendarDlg::IDC_YEAR), "2026");
      EXPECT_EQ(Text(w, CCalendarDlg::IDC_MONTH), "12");
      EXPECT_EQ(Text(w, CCalendarDlg::IDC_FORM_X), "1");
      EXPECT_EQ(Text(w, CCalendarDlg::IDC_FORM_Y), "12");
      auto* type = static_cast<CComboBox*>(w->GetDlgItem(CCalendarDlg::IDC_MONTH_TYPE));
      EXPECT_EQ(type->GetCount(), 2);
      EXPECT_EQ(type->GetCurSel(), 1);  // the nearest style
      EXPECT_EQ(static_cast<CComboBox*>(w->GetDlgItem(CCalendarDlg::IDC_WEEK_TITLE))->GetCurSel(), 2);
      int lo = 0, hi = 0;
      static_cast<CSpinButtonCtrl*>(w->GetDlgItem(CCalendarDlg::IDC_SPIN_YEAR))->GetRange(lo, hi);
      EXPECT_EQ(lo, 1);
      EXPECT_EQ(hi, 5000);
      Press(w, IDCANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
  }
  // Still the stored 0, not the 1 that was shown: the correction stays inside the dialog until OK.
  EXPECT_EQ(GetProfileInt(kSection, "Form X", -1), 0u);  // Cancel writes nothing
  {
    CCalendarDlg d;
    vel::DialogHook hook(CCalendarDlg::IDD, [](CWnd* w) {
      w->GetDlgItem(CCalendarDlg::IDC_FORM_X)->SetWindowText("3");
      static_cast<CComboBox*>(w->GetDlgItem(CCalendarDlg::IDC_XY_RATIO))->SetCurSel(2);
      w->GetDlgItem(CCalendarDlg::IDC_MONTH)->SetWindowText("4");
      Press(w, IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.m_nFormX, 3);
    EXPECT_EQ(d.m_nMonth, 4);
    EXPECT_EQ(d.m_nYear, 2026);
    EXPECT_EQ(d.m_nXYRatio, 2);
  }
  EXPECT_EQ(GetProfileInt(kSection, "Form X", -1), 3u);
  // Nobody typed this 12: OK writes the corrected layout as a whole, not only the fields that were
  // changed.
  EXPECT_EQ(GetProfileInt(kSection, "Form Y", -1), 12u);
  EXPECT_EQ(GetProfileInt(kSection, "Month type", -1), 1u);
  EXPECT_EQ(GetProfileInt(kSection, "Week title", -1), 2u);
  EXPECT_EQ(GetProfileInt(kSection, "XY ratio", -1), 2u);
  // The default of 0 comes back, so no year was stored although the dialog ended with 2026.
  EXPECT_EQ(GetProfileInt(kSection, "Year", 0), 0u);  // not kept
}

}  // namespace
