// View > Guide lines: the sheet that lists the drawing window's guide lines as numbers, one page
// per direction, how it writes positions in each unit and reads typed ones back, adding, deleting
// and clearing, the 200 lines a ruler holds, and what OK, Cancel and a page never opened leave in
// the rulers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/gride_line_set_sheet.h"
#include "platform/framework/button.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/message_box.h"
#include "platform/system/profile.h"
#include "shell/ruler_bar.h"
#include "tests/view/view_fixture.h"

namespace vtest {
namespace {

using G = CGrideLinePage;

// Positions are whole thousandths of a millimetre, so 25400 is one inch or 72 points. Showing
// rounds to what the unit lists, while reading a text cuts what lies beyond a thousandth, so a
// position shown and read back may differ from the one it came from.
TEST(GuideLineTexts, PositionsShowRoundedInTheUnitAndTextsReadBackTowardZero) {
  struct Shown {
    LONG position;
    int unit;
    const char* text;
  };
  // Worked for 12345: in inches 12345 / 25400 = 0.48602, listed with three decimals as "0.486"; in
  // points that times 72 is 34.99, listed with one decimal as "35.0". 12350 pins a half rounding
  // up to "12.4".
  const Shown shown[] = {
      {12345, 0, "12.3"}, {12350, 0, "12.4"}, {12000, 0, "12.0"},  {0, 0, "0.0"},
      {-4000, 0, "-4.0"}, {25400, 1, "1.0"},  {12345, 1, "0.486"}, {25400, 2, "72.0"},
      {12345, 2, "35.0"}, {12345, 7, "12.3"},  // an unknown unit acts as millimetres
  };
  for (const Shown& s : shown)
    EXPECT_EQ(G::ConvertGuideUnit(s.position, s.unit), s.text) << s.position << " in " << s.unit;

  struct Parsed {
    const char* text;
    int unit;
    LONG position;
  };
  // "1.005" guards the cut: in doubles 1.005 * 1000 comes out just below 1005, and a bare cast
  // would store 1004. "inf" and "0x10" must read as 0 although strtod accepts both, whereas "7mm"
  // gives the number it starts with.
  const Parsed parsed[] = {
      {"12.3", 0, 12300}, {"12.345", 0, 12345}, {"1.005", 0, 1005}, {"-2.5", 0, -2500},
      {"1.5", 1, 38100},  {"1.0", 1, 25400},    {"72.0", 2, 25400}, {"abc", 0, 0},
      {"7mm", 0, 7000},   {"inf", 0, 0},        {"0x10", 0, 0},
  };
  for (const Parsed& p : parsed) EXPECT_EQ(G::ParseGuide(p.text, p.unit), p.position) << p.text;

  // What the edit's number is listed as: three decimals at most, cut, and at least one.
  const std::pair<const char*, const char*> typed[] = {{"12.3456", "12.345"}, {"12", "12.0"},
                                                       {"12.5", "12.5"},      {"1.005", "1.005"},
                                                       {"abc", "0.0"},        {"-3", "-3.0"}};
  for (const auto& [text, listed] : typed) EXPECT_EQ(G::EditValueText(text), listed) << text;
}

class GuideLineSheet : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // Sets millimetres before the sheet opens. The inch test writes 1 over this in its own body,
    // which runs after SetUp.
    WriteProfileInt("SetUp Setion", "Unit", 0);
    frame = view->GetChildFrame();
    // A fatal failure in SetUp keeps the test body from running, so Left() and Top() cannot be
    // reached with a null frame.
    ASSERT_NE(frame, nullptr);
  }
  CRulerBar& Left() { return frame->m_wndRulerLeft; }  // the horizontal lines' y
  CRulerBar& Top() { return frame->m_wndRulerTop; }    // the vertical lines' x
  // Fills the ruler directly, without the sheet. 777 goes into the coordinate that the direction
  // does not use, so a test can tell whether a stored point was left alone. There is no bounds
  // check here: the positions must fit m_markers.
  static void SetLines(CRulerBar& ruler, const std::vector<LONG>& positions, bool horizontal) {
    ruler.m_nMarkers = static_cast<int>(positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
      ruler.m_markers[i] = horizontal ? POINT{777, positions[i]} : POINT{positions[i], 777};
  }
  // Reads the coordinate chosen by the direction, so pass the same flag as to SetLines. Entries
  // past m_nMarkers are leftovers and are not looked at.
  static std::vector<LONG> Lines(const CRulerBar& ruler, bool horizontal) {
    std::vector<LONG> v;
    for (int i = 0; i < ruler.m_nMarkers; ++i)
      v.push_back(horizontal ? ruler.m_markers[i].y : ruler.m_markers[i].x);
    return v;
  }
  // Takes the texts in the list box's own order, which is also the order OK writes to the ruler.
  static std::vector<std::string> Listed(G* page) {
    std::vector<std::string> v;
    for (int i = 0; i < page->m_list.GetCount(); ++i) {
      std::string t;
      page->m_list.GetText(i, t);
      v.push_back(t);
    }
    return v;
  }
  // Goes through the edit and the button, so the duplicate check, the limit and the number check
  // of the page take part.
  static void Add(G* page, const std::string& text) {
    page->SetDlgItemText(G::IDC_VALUE, text);
    Press(page, G::IDC_ADD);
  }
  // Serves the pages and the sheet itself. The cast is unchecked: id must belong to a button that
  // exists on w.
  static void Press(CWnd* w, UINT id) { static_cast<CButton*>(w->GetDlgItem(static_cast<int>(id)))->Click(); }
  // Runs View > Guide lines with the user's steps; the sheet's OK or Cancel ends it.
  int Run(const std::function<void(CPropertySheet*)>& steps) {
    // Counts how often the sheet came up. The hook has to be in place before the command is sent,
    // because the steps run while the command is still being carried out.
    int calls = 0;
    vel::DialogHook hook(CGrideLineSetSheet::IDS_CAPTION, [&](CWnd* w) {
      ++calls;
      auto* sheet = static_cast<CPropertySheet*>(w);
      EXPECT_EQ(sheet->GetWindowText(), "ｶﾞｲﾄﾞﾗｲﾝ設定");
      steps(sheet);
    });
    program->Command(33052);
    return calls;
  }
  CChildFrame* frame = nullptr;
};

TEST_F(GuideLineSheet, OkKeepsTheExactPositionOfEveryLineLeftAloneAndAddsTheTypedOnes) {
  // 12345 and 12340 both list as "12.3" and 9870 as "9.9", so the texts alone could not restore
  // these positions.
  SetLines(Left(), {12345, 9870, 12340}, true);
  std::vector<std::string> listedAtOpening, listedAfter;
  std::string editAtOpening, unitName;
  ASSERT_EQ(Run([&](CPropertySheet* sheet) {
              auto* page = static_cast<G*>(sheet->GetActivePage());
              EXPECT_EQ(page->GetTemplateID(), CGrideLineHorzTab::IDD);
              listedAtOpening = Listed(page);
              editAtOpening = page->GetDlgItemText(G::IDC_VALUE);
              unitName = page->GetDlgItemText(G::IDC_UNIT);
              // Cut to "12.345", this is the same position as the stored 12345, yet it is added:
              // that line is listed as "12.3", a different text.
              Add(page, "12.3456");
              Add(page, "12");
              Add(page, "12");  // listed already: nothing more
              listedAfter = Listed(page);
              Press(sheet, IDOK);
            }),
            1);
  // Two stored lines that round to one text both stay listed; the list sorts its texts.
  EXPECT_EQ(listedAtOpening, (std::vector<std::string>{"12.3", "12.3", "9.9"}));
  EXPECT_EQ(editAtOpening, "12.3");
  EXPECT_EQ(unitName, "mm");
  EXPECT_EQ(listedAfter, (std::vector<std::string>{"12.0", "12.3", "12.3", "12.345", "9.9"}));
  // In list order; the stored ones at their own positions, not at 12300 and 9900.
  EXPECT_EQ(Lines(Left(), true), (std::vector<LONG>{12000, 12345, 12340, 12345, 9870}));
}

TEST_F(GuideLineSheet, TheHorizontalListSortsAsTextsAndTheVerticalOneKeepsTheOrderAdded) {
  std::vector<std::string> horz, vert;
  Run([&](CPropertySheet* sheet) {
    auto* h = static_cast<G*>(sheet->GetActivePage());
    Add(h, "10");
    Add(h, "9");
    horz = Listed(h);
    // A failed ASSERT leaves the steps alone, not the test, which goes on with the checks after
    // Run.
    ASSERT_TRUE(sheet->SetActivePage(1));
    auto* v = static_cast<G*>(sheet->GetActivePage());
    EXPECT_EQ(v->GetTemplateID(), CGrideLineVertTab::IDD);
    Add(v, "10");
    Add(v, "9");
    vert = Listed(v);
    Press(sheet, IDOK);
  });
  // Texts compare character by character, so "10.0" stands before "9.0"; sorted as numbers they
  // would be the other way round.
  EXPECT_EQ(horz, (std::vector<std::string>{"10.0", "9.0"}));
  EXPECT_EQ(vert, (std::vector<std::string>{"10.0", "9.0"}));
  EXPECT_EQ(Lines(Left(), true), (std::vector<LONG>{10000, 9000}));
  EXPECT_EQ(Lines(Top(), false), (std::vector<LONG>{10000, 9000}));
}

TEST_F(GuideLineSheet, DeleteTakesTheSelectedLineAndDeleteAllEmptiesTheListOnlyWithASelection) {
  SetLines(Top(), {1000, 2000, 3000}, false);
  std::vector<std::vector<std::string>> seen;
  std::vector<std::string> edits;
  Run([&](CPropertySheet* sheet) {
    ASSERT_TRUE(sheet->SetActivePage(1));
    auto* page = static_cast<G*>(sheet->GetActivePage());
    // Choosing an item also puts its text in the edit, here "3.0".
    page->m_list.ChooseItem(2);
    edits.push_back(page->GetDlgItemText(G::IDC_VALUE));
    Press(page, G::IDC_DELETE);  // the last one: the new last is selected
    seen.push_back(Listed(page));
    edits.push_back(page->GetDlgItemText(G::IDC_VALUE));
    // -1 takes the selection away, so the next two presses must change nothing.
    page->m_list.SetCurSel(-1);
    Press(page, G::IDC_DELETE);  // nothing selected: nothing removed
    Press(page, CGrideLineVertTab::IDC_DELETE_ALL);
    seen.push_back(Listed(page));
    page->m_list.ChooseItem(1);
    Press(page, CGrideLineVertTab::IDC_DELETE_ALL);
    seen.push_back(Listed(page));
    edits.push_back(page->GetDlgItemText(G::IDC_VALUE));
    Press(sheet, IDOK);
  });
  // After the deletion the edit follows the new selection, "2.0"; after clearing it holds a bare
  // "0", not "0.0".
  EXPECT_EQ(edits, (std::vector<std::string>{"3.0", "2.0", "0"}));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], (std::vector<std::string>{"1.0", "2.0"}));
  EXPECT_EQ(seen[1], (std::vector<std::string>{"1.0", "2.0"}));
  EXPECT_TRUE(seen[2].empty());
  // An emptied list is written on OK too, so the ruler loses its three lines.
  EXPECT_EQ(Top().m_nMarkers, 0);
}

TEST_F(GuideLineSheet, ARulerHoldsTwoHundredLinesAndAddRefusesTheNextWithAMessage) {
  std::vector<LONG> full;
  // Gives 1000 to 199000, listed as "1.0" to "199.0": one line short of the limit and no text
  // twice.
  for (int i = 0; i < 199; ++i) full.push_back(1000 * (i + 1));
  SetLines(Left(), full, true);
  vel::MessageBoxScript script({IDOK});
  Run([&](CPropertySheet* sheet) {
    auto* page = static_cast<G*>(sheet->GetActivePage());
    Add(page, "0.5");  // the 200th
    EXPECT_TRUE(script.Shown().empty());
    // The list is already full here, so silence shows that the duplicate check comes before the
    // limit.
    Add(page, "1");  // listed already: ignored without a word
    EXPECT_TRUE(script.Shown().empty());
    Add(page, "0.25");  // the 201st
    EXPECT_EQ(page->m_list.GetCount(), 200);
    Press(sheet, IDOK);
  });
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, "ｶﾞｲﾄﾞﾗｲﾝは200本までです。");
  EXPECT_EQ(Left().m_nMarkers, 200);
  EXPECT_EQ(Lines(Left(), true)[0], 500);  // "0.5" sorts first
}

TEST_F(GuideLineSheet, CancelAndAPageNeverOpenedLeaveTheRulersAsTheyWere) {
  SetLines(Left(), {12345}, true);
  SetLines(Top(), {54321, 11111}, false);
  Run([&](CPropertySheet* sheet) {
    auto* page = static_cast<G*>(sheet->GetActivePage());
    // Changes stay in the page's list until OK, so neither this line nor the clearing may reach
    // the ruler.
    Add(page, "5");
    Press(page, CGrideLineHorzTab::IDC_DELETE_ALL);
    Press(sheet, IDCANCEL);
  });
  EXPECT_EQ(Lines(Left(), true), (std::vector<LONG>{12345}));
  EXPECT_EQ(Lines(Top(), false), (std::vector<LONG>{54321, 11111}));
  // OK from the horizontal page alone: the vertical lines keep their exact places.
  Run([&](CPropertySheet* sheet) {
    Add(static_cast<G*>(sheet->GetActivePage()), "5");
    Press(sheet, IDOK);
  });
  // "5.0" sorts after "12.3" as text, so the new line comes second.
  EXPECT_EQ(Lines(Left(), true), (std::vector<LONG>{12345, 5000}));
  EXPECT_EQ(Lines(Top(), false), (std::vector<LONG>{54321, 11111}));
  // The untouched 777 shows that the whole point was left alone, not just its x.
  EXPECT_EQ(Top().m_markers[0].y, 777);
}

TEST_F(GuideLineSheet, InchesListThousandthsAndTypedInchesStoreAsTheirLength) {
  WriteProfileInt("SetUp Setion", "Unit", 1);
  SetLines(Top(), {25400}, false);
  std::vector<std::string> listed;
  std::string unitName;
  Run([&](CPropertySheet* sheet) {
    ASSERT_TRUE(sheet->SetActivePage(1));
    auto* page = static_cast<G*>(sheet->GetActivePage());
    unitName = page->GetDlgItemText(G::IDC_UNIT);
    // 1.5 inches are 1.5 * 25400 = 38100.
    Add(page, "1.5");
    listed = Listed(page);
    Press(sheet, IDOK);
  });
  EXPECT_EQ(unitName, "inch");
  EXPECT_EQ(listed, (std::vector<std::string>{"1.0", "1.5"}));
  EXPECT_EQ(Lines(Top(), false), (std::vector<LONG>{25400, 38100}));
}

TEST_F(GuideLineSheet, AnEditThatHoldsNoNumberIsQueriedWhenTheSelectionShowsAndAddsZero) {
  SetLines(Left(), {1000}, true);
  // Two answers for two boxes: one when the selection changes over "abc", one when "x" is added.
  vel::MessageBoxScript script({IDOK, IDOK});
  std::vector<std::string> listed;
  Run([&](CPropertySheet* sheet) {
    auto* page = static_cast<G*>(sheet->GetActivePage());
    page->SetDlgItemText(G::IDC_VALUE, "abc");
    page->m_list.ChooseItem(0);
    EXPECT_EQ(script.Shown().size(), 1u);
    Add(page, "x");
    listed = Listed(page);
    // A number goes back into the edit before OK, so that the count of two boxes covers just the
    // steps above.
    page->SetDlgItemText(G::IDC_VALUE, "1");
    Press(sheet, IDOK);
  });
  ASSERT_EQ(script.Shown().size(), 2u);
  EXPECT_EQ(script.Shown()[0].text, "数値を入力してください。");
  EXPECT_EQ(listed, (std::vector<std::string>{"0.0", "1.0"}));
  // The unreadable "x" was added as a line at 0, and its "0.0" sorts before "1.0".
  EXPECT_EQ(Lines(Left(), true), (std::vector<LONG>{0, 1000}));
}

}  // namespace
}  // namespace vtest
