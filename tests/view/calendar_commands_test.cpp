// The calendars the view puts on its page: Edit > Calendar asks its dialog and adds one selected
// group in one undo step (Cancel adds nothing); the calendar maker's month comes from the
// profile's year, month and design, its texts where the design's layout file puts them, with no
// undo step; without the layout file the message and no texts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "dialogs/calendar_dlg.h"
#include "model/obj_group.h"
#include "platform/framework/button.h"
#include "platform/framework/clock.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/message_box.h"
#include "platform/system/profile.h"
#include "tests/common/test_env.h"
#include "tests/view/view_fixture.h"
#include "text/obj_text.h"

namespace vtest {
namespace {

constexpr const char* kSection = "Calendar Section";

std::string TextOf(const CDrawObj* pObj) {
  std::string s;
  if (auto* pText = dynamic_cast<const CObjText*>(pObj)) pText->GetText(s);
  return s;
}

void Press(CWnd* dlg, UINT id) { static_cast<CButton*>(dlg->GetDlgItem(static_cast<int>(id)))->Click(); }

// A design's layout: the year right-aligned at (190, 30), the month number centred at (105, 60),
// the month name from (20, 90), the days of 8 mm from (25, 120) in steps of 23 and 18 mm.
void WriteLayout(const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  out << "# year\nright\n20\n24\n190\n30\n10\n20\n30\n"
         "# month\ncenter\n40\n48\n105\n60\n200\n100\n50\n"
         "# name\nleft\n12\n14\n20\n90\n0\n0\n255\n"
         "# days\n8\n8\n25\n120\n1\n2\n3\n230\n180\n";
}

class CalendarCommands : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    WriteProfileString(kSection, nullptr, nullptr);
  }
  size_t Objects() const { return doc->GetCurrentPage()->m_objects.size(); }
  vel::test::TempDir folder;
};

TEST_F(CalendarCommands, EditCalendarAddsOneSelectedGroupInOneStepAndCancelNothing) {
  EXPECT_TRUE(program->IsEnabled(33301));
  {
    vel::DialogHook cancel(CCalendarDlg::IDD, [](CWnd* d) { Press(d, IDCANCEL); });
    program->Command(33301);
  }
  EXPECT_EQ(Objects(), 0u);
  EXPECT_TRUE(view->GetUndoList().empty());
  EXPECT_EQ(GetProfileInt(kSection, "Form X", -1), static_cast<UINT>(-1));
  {
    vel::DialogHook ok(CCalendarDlg::IDD, [](CWnd* d) {
      d->GetDlgItem(CCalendarDlg::IDC_FORM_X)->SetWindowText("2");
      d->GetDlgItem(CCalendarDlg::IDC_YEAR)->SetWindowText("2026");
      d->GetDlgItem(CCalendarDlg::IDC_MONTH)->SetWindowText("11");
      Press(d, IDOK);
    });
    program->Command(33301);
  }
  ASSERT_EQ(view->m_selection.size(), 1u);
  auto* group = dynamic_cast<CObjGroup*>(view->m_selection.front());
  ASSERT_NE(group, nullptr);
  // November and December: two titles, fourteen weekday titles and 30 + 31 days.
  EXPECT_EQ(group->m_members.size(), 2u + 14u + 61u);
  EXPECT_EQ(Objects(), group->m_members.size() + 1);
  EXPECT_EQ(view->GetUndoList().size(), 1u);
  view->Undo();
  // Undo takes the calendar away as one created object.
  size_t visible = 0;
  for (CDrawObj* pObj : doc->GetCurrentPage()->m_objects)
    if (!pObj->m_bHidden) ++visible;
  EXPECT_EQ(visible, 0u);
}

TEST_F(CalendarCommands, TheMakersMonthStandsWhereTheLayoutPutsItWithoutAnUndoStep) {
  WriteLayout(folder / "spring.vrc");
  WriteProfileInt(kSection, "Year", 2027);
  WriteProfileInt(kSection, "Month", 4);
  WriteProfileString(kSection, "Filename", (folder / "spring").string().c_str());
  view->GenerateCalendar();
  const std::vector<CDrawObj*> objs(doc->GetCurrentPage()->m_objects.begin(),
                                    doc->GetCurrentPage()->m_objects.end());
  ASSERT_EQ(objs.size(), 4u + 30u);  // three texts, the days' group and its 30 numbers
  std::vector<CObjText*> singles;
  CObjGroup* days = nullptr;
  for (CDrawObj* pObj : objs) {
    if (auto* g = dynamic_cast<CObjGroup*>(pObj)) days = g;
    if (auto* t = dynamic_cast<CObjText*>(pObj); t && !t->m_bGrouped) singles.push_back(t);
  }
  ASSERT_EQ(singles.size(), 3u);
  EXPECT_EQ(TextOf(singles[0]), "2027");
  EXPECT_EQ(singles[0]->m_position.right, 190000);  // right-aligned on the position
  EXPECT_EQ(singles[0]->m_logbrush.lbColor, RGB(10, 20, 30));
  EXPECT_EQ(singles[0]->CharAt(0).width, 20000);
  EXPECT_EQ(TextOf(singles[1]), "4");
  EXPECT_LE(std::abs((singles[1]->m_position.left + singles[1]->m_position.right) / 2 - 105000), 1);
  EXPECT_EQ(singles[1]->m_charGap, 15);
  EXPECT_EQ(TextOf(singles[2]), "APRIL");
  EXPECT_EQ(singles[2]->m_position.left, 20000);
  ASSERT_NE(days, nullptr);
  ASSERT_EQ(days->m_members.size(), 30u);
  // 1 April 2027 is a Thursday: column 4 of the first row; the 4th the first Sunday, in red.
  auto* first = dynamic_cast<CObjText*>(days->m_members.front());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(TextOf(first), "1");
  EXPECT_GE(first->m_position.left, 25000 + 4 * 23000);
  EXPECT_LT(first->m_position.right, 25000 + 5 * 23000);
  EXPECT_EQ(first->m_logbrush.lbColor, RGB(1, 2, 3));
  auto* sunday = dynamic_cast<CObjText*>(*std::next(days->m_members.begin(), 3));
  EXPECT_EQ(TextOf(sunday), "4");
  EXPECT_GE(sunday->m_position.top, 120000 + 18000 - 1000);
  EXPECT_EQ(sunday->m_logbrush.lbColor, RGB(255, 0, 0));
  EXPECT_TRUE(view->GetUndoList().empty());
}

TEST_F(CalendarCommands, WithoutItsLayoutFileTheMakersMonthAddsNoTextsAfterTheMessage) {
  WriteProfileString(kSection, "Filename", (folder / "missing").string().c_str());
  vel::MessageBoxScript boxes({IDOK});
  view->GenerateCalendar();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "ﾌｧｲﾙが見つかりません。");
  EXPECT_EQ(Objects(), 0u);
}

TEST_F(CalendarCommands, WithoutSettingsTheMakersMonthIsTodaysFromTheDefaultLayout) {
  SYSTEMTIME now;
  now.wYear = 2026;
  now.wMonth = 12;
  now.wDay = 19;
  vel::FixedClock clock(now);
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  WriteLayout(folder / "default.vrc");
  view->GenerateCalendar();
  std::filesystem::current_path(here);
  std::vector<std::string> texts;
  for (CDrawObj* pObj : doc->GetCurrentPage()->m_objects)
    if (!pObj->m_bGrouped) texts.push_back(TextOf(pObj));
  EXPECT_EQ(texts, (std::vector<std::string>{"2026", "12", "DECEMBER", ""}));
}

}  // namespace
}  // namespace vtest
