// The calendar maker from the start page: today's year and month in the edits, the designs of the
// preview folder as thumbnails (a damaged design gets the empty frame), Next with a design taking
// it into a new drawing with the chosen month where the design's layout file puts it, the
// settings it writes; no designs give an empty list and a Next that does nothing; Back leads home.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/draw_doc.h"
#include "model/obj_group.h"
#include "model/obj_list_geometry.h"
#include "model/one_page.h"
#include "platform/framework/clock.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/list_box.h"
#include "platform/framework/list_ctrl.h"
#include "platform/framework/message_box.h"
#include "platform/framework/spin_button_ctrl.h"
#include "platform/framework/window_seams.h"
#include "platform/system/profile.h"
#include "shell/form_view_calendar.h"
#include "shell/main_frame.h"
#include "tests/common/running_app.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

namespace {

using stest::ProgramFolders;
using stest::RunningApp;

// An object that is not a text gives an empty string, so a caller needs no type check of its own
// before comparing.
std::string TextOf(const CDrawObj* pObj) {
  std::string s;
  if (auto* pText = dynamic_cast<const CObjText*>(pObj)) pText->GetText(s);
  return s;
}

// A design: a filled background on an A4 page, saved with its preview, and its layout file.
void WriteDesign(const std::filesystem::path& folder, const std::string& name, COLORREF colour) {
  auto doc = std::make_unique<CDrawDoc>();
  // The unique_ptr owns this document, so OnCloseDocument below must not delete it as well.
  doc->m_bAutoDelete = FALSE;
  doc->AddPage(-1);
  // Object coordinates are thousandths of a millimetre: 210000 by 100000 is the full width of the
  // page and 100 mm of its height.
  doc->Add(CreateRectPoly(0, 0, 210000, 100000, &colour));
  ASSERT_TRUE(doc->OnSaveDocument((folder / (name + ".vrd")).string().c_str()));
  doc->OnCloseDocument();
  std::ofstream out(folder / (name + ".vrc"), std::ios::binary);
  // The order of the values is fixed: keyword, width, height, x, y, red, green and blue for each
  // of the three single texts, then the day numbers without a keyword. The last two values are the
  // steps in tenths of a millimetre, so 230 puts the day columns 23 mm apart.
  out << "# year, top right\nright\n20\n24\n190\n30\n10\n20\n30\n"
         "# month number\ncenter\n40\n48\n105\n60\n200\n100\n50\n"
         "# month name\nleft\n12\n14\n20\n90\n0\n0\n255\n"
         "# days\n8\n8\n25\n120\n1\n2\n3\n230\n180\n";
}

// Members are constructed before SetUp runs, so the program folders exist when RunningApp starts
// in them. Tests write their designs between SetUp and Open, because the list of names is expected
// to be complete as soon as Open returns.
class CalendarMaker : public ::testing::Test {
 protected:
  void SetUp() override {
    now.wYear = 2026;
    now.wMonth = 12;
    now.wDay = 19;
    // The date is fixed before the application starts, so that the year and month the maker opens
    // with do not depend on the day the tests run.
    clock = std::make_unique<vel::FixedClock>(now);
    run = std::make_unique<RunningApp>();
    ASSERT_TRUE(run->started);
    // The sample folder is known once the application has started. Its preview folder is emptied
    // so that the lists hold just the designs a test writes itself.
    preview = std::filesystem::path(run->app.m_sampleFolder) / "CALENDAR" / "PREVIEW";
    std::filesystem::remove_all(preview);
    std::filesystem::create_directories(preview);
  }
  // The application ends here, while the clock and the folders, which are destroyed later with the
  // fixture, still exist.
  void TearDown() override { run.reset(); }
  // Mode 2 is the calendar maker. The result is null when the switch leaves another kind of view
  // active, so callers assert it before use.
  CFormViewCalendar* Open() {
    run->Frame()->SwitchMode(2);
    auto* maker = dynamic_cast<CFormViewCalendar*>(run->ActiveView());
    if (maker) vel::PresentNow(maker);
    return maker;
  }
  std::string Text(CFormViewCalendar* maker, UINT id) {
    return maker->GetDlgItem(static_cast<int>(id))->GetWindowText();
  }
  SYSTEMTIME now;
  std::unique_ptr<vel::FixedClock> clock;
  ProgramFolders folders;
  std::unique_ptr<RunningApp> run;
  std::filesystem::path preview;
};

TEST_F(CalendarMaker, OpensOnTodaysMonthWithEveryDesignAsAThumbnail) {
  WriteDesign(preview, "spring", RGB(0, 128, 0));
  WriteDesign(preview, "autumn", RGB(200, 80, 0));
  { std::ofstream(preview / "broken.vrd") << "not a document"; }
  CFormViewCalendar* maker = Open();
  ASSERT_NE(maker, nullptr);
  EXPECT_EQ(run->Frame()->m_nAppMode, 2);
  EXPECT_EQ(Text(maker, CFormViewCalendar::IDC_YEAR), "2026");
  EXPECT_EQ(Text(maker, CFormViewCalendar::IDC_MONTH), "12");
  int lo = 0, hi = 0;
  static_cast<CSpinButtonCtrl*>(maker->GetDlgItem(CFormViewCalendar::IDC_SPIN_YEAR))->GetRange(lo, hi);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 3000);
  static_cast<CSpinButtonCtrl*>(maker->GetDlgItem(CFormViewCalendar::IDC_SPIN_MONTH))->GetRange(lo, hi);
  EXPECT_EQ(hi, 12);
  // Sorted by name, descending; the first previewed.
  EXPECT_EQ(maker->m_names, (std::vector<std::string>{"spring", "broken", "autumn"}));
  EXPECT_EQ(maker->m_nCurrent, 0);
  ASSERT_NE(maker->m_pPreviewDoc, nullptr);
  // WriteDesign saved a document with a page in it, so a count of 0 shows that the pages were left
  // unread.
  EXPECT_EQ(maker->m_pPreviewDoc->GetPageCount(), 0);  // its preview only
  auto* list = static_cast<CListCtrl*>(maker->GetDlgItem(CFormViewCalendar::IDC_THUMBNAILS));
  // The damaged design keeps its place in the list, so thumbnail indexes and m_names stay in step.
  EXPECT_EQ(list->GetItemCount(), 3);
  POINT p{};
  // Index 2 is the third thumbnail, expected back at the left edge and 122 below the first row: y
  // = 22 + 122 = 144.
  list->GetItemPosition(2, &p);
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 22 + 122);
  EXPECT_FALSE(maker->GetDlgItem(CFormViewCalendar::IDC_FILES)->IsWindowVisible());
  std::string back, next;
  // Index 0 is Back and index 1 is Next; m_buttons and m_hover use 1 for Next as well.
  maker->m_tips[0].GetText(back, maker, CFormViewCalendar::IDD);
  maker->m_tips[1].GetText(next, maker, CFormViewCalendar::IDD);
  EXPECT_EQ(back, "前へ");
  EXPECT_EQ(next, "次へ");
}

TEST_F(CalendarMaker, NextTakesTheDesignIntoANewDrawingWithTheChosenMonth) {
  WriteDesign(preview, "spring", RGB(0, 128, 0));
  CFormViewCalendar* maker = Open();
  ASSERT_NE(maker, nullptr);
  // Both values differ from the fixed date, December 2026, so the results below can come only from
  // the edits.
  maker->GetDlgItem(CFormViewCalendar::IDC_YEAR)->SetWindowText("2027");
  maker->GetDlgItem(CFormViewCalendar::IDC_MONTH)->SetWindowText("4");
  maker->OnNext();
  EXPECT_EQ(run->Frame()->m_nAppMode, 3);
  EXPECT_EQ(GetProfileInt("Calendar Section", "Year", 0), 2027u);
  EXPECT_EQ(GetProfileInt("Calendar Section", "Month", 0), 4u);
  // The name is stored without an extension, since the drawing (.vrd) and its layout file (.vrc)
  // share it.
  EXPECT_EQ(GetProfileString("Calendar Section", "Filename", ""),
            run->app.m_sampleFolder + "\\CALENDAR\\PREVIEW\\spring");
  // The default of 9 tells a stored 0 from a setting that was never written.
  EXPECT_EQ(GetProfileInt("Sample Section", "CalendarFile", 9), 0u);
  auto* view = dynamic_cast<CDrawView*>(run->ActiveView());
  ASSERT_NE(view, nullptr);
  CDrawDoc* doc = view->GetDocument();
  EXPECT_TRUE(doc->GetPathName().empty());  // a new untitled drawing
  std::vector<std::string> singles;
  CObjGroup* days = nullptr;
  // Day numbers are texts in the page's object list too, marked by m_bGrouped. Skipping them
  // leaves the year, month number and month name, in page order.
  for (CDrawObj* pObj : doc->GetCurrentPage()->m_objects) {
    if (auto* g = dynamic_cast<CObjGroup*>(pObj)) days = g;
    if (!pObj->m_bGrouped && dynamic_cast<CObjText*>(pObj)) singles.push_back(TextOf(pObj));
  }
  EXPECT_EQ(singles, (std::vector<std::string>{"2027", "4", "APRIL"}));
  ASSERT_NE(days, nullptr);
  // This must be an ASSERT: front() below needs a group that is not empty.
  ASSERT_EQ(days->m_members.size(), 30u);
  // 1 April 2027 is a Thursday: the fifth column of cells 23 mm wide from 25 mm.
  const CRect first = days->m_members.front()->m_position;
  // With the 23 mm step of the layout file the fifth column runs from 25000 + 92000 = 117000 to
  // 25000 + 115000 = 140000.
  EXPECT_GE(first.left, 25000 + 4 * 23000);
  EXPECT_LT(first.right, 25000 + 5 * 23000);
  // The first object is still the design's background with its rectangle unchanged, so the
  // calendar was added behind it in the list.
  EXPECT_EQ(doc->GetCurrentPage()->m_objects.front()->m_position, CRect(0, 0, 210000, 100000));
  EXPECT_TRUE(run->app.m_pCalendarTemplate->GetDocuments().empty());
}

TEST_F(CalendarMaker, WithoutDesignsTheListIsEmptyAndNextDoesNothingAndBackLeadsHome) {
  // The folder itself goes, not just its contents, so the maker also has to open when there is
  // nothing to search.
  std::filesystem::remove_all(preview);
  CFormViewCalendar* maker = Open();
  ASSERT_NE(maker, nullptr);
  EXPECT_TRUE(maker->m_names.empty());
  EXPECT_EQ(maker->m_pPreviewDoc, nullptr);
  maker->OnNext();
  EXPECT_EQ(run->Frame()->m_nAppMode, 2);
  // The default of 0 comes back because Next stopped before writing any setting.
  EXPECT_EQ(GetProfileInt("Calendar Section", "Year", 0), 0u);
  maker->OnBack();
  EXPECT_EQ(run->Frame()->m_nAppMode, 0);
}

TEST_F(CalendarMaker, AYearTheEditRefusesKeepsTheMakerOpen) {
  WriteDesign(preview, "spring", RGB(0, 128, 0));
  CFormViewCalendar* maker = Open();
  ASSERT_NE(maker, nullptr);
  // One above the upper limit of 3000 that the year's spin button has.
  maker->GetDlgItem(CFormViewCalendar::IDC_YEAR)->SetWindowText("3001");
  // The script has to be in place before OnNext, which shows the message box that it answers with
  // OK.
  vel::MessageBoxScript boxes({IDOK});
  maker->OnNext();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "1 から 3000 までの整数を入力してください。");
  EXPECT_EQ(run->Frame()->m_nAppMode, 2);
  // The refused year is not stored: the edits are checked before the settings are written.
  EXPECT_EQ(GetProfileInt("Calendar Section", "Year", 0), 0u);
}

}  // namespace

namespace {

// Next lights up only with both pictures; a click on it needs neither.
TEST_F(CalendarMaker, NextLightsUpOnlyWithTheLitPicture) {
  WriteDesign(preview, "spring", RGB(0, 128, 0));
  const std::filesystem::path images(run->app.m_imageFolder);
  // First round: the _D picture is there and the _U picture is not, so the button must stay unlit
  // under the mouse.
  std::filesystem::copy_file(images / "vellora_dark.png", images / "vellora_6_D.png",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(images / "vellora_6_U.png");
  CFormViewCalendar* maker = Open();
  ASSERT_NE(maker, nullptr);
  const RECT& next = maker->m_buttons[1];
  // The centre is copied into a point of its own because it is used again after the maker has been
  // closed and reopened, when the reference next no longer counts.
  const CPoint over(maker->m_origin.x + (next.left + next.right) / 2,
                    maker->m_origin.y + (next.top + next.bottom) / 2);
  vel::SimulateMouseMove(maker, over);
  EXPECT_EQ(maker->m_hover[1], 0);
  maker->OnBack();
  // copy_file without an overwrite option fails if the target exists; it works here because the
  // file was removed above. The maker is opened again afterwards to meet both pictures.
  std::filesystem::copy_file(images / "vellora_org.png", images / "vellora_6_U.png");
  maker = Open();
  ASSERT_NE(maker, nullptr);
  vel::SimulateMouseMove(maker, over);
  EXPECT_EQ(maker->m_hover[1], 1);
  vel::SimulateMouseDown(maker, vel::MouseButton::Left, over);
  // Whatever the click left in the message queue has to run before the mode is read.
  vel::ProcessPendingMessages();
  EXPECT_EQ(run->Frame()->m_nAppMode, 3);
}

}  // namespace
