// File > Settings: the settings sheet's page settings page (the paper of the drawing from the
// standard sizes, a size of the user's or a template document of the template folder, the units,
// the default for new drawings) and its edit and grid page (undo, knife, move step, grid, guide
// lines, auto-save), what OK stores and applies, and that Cancel and a page never opened change
// nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/set_up_sheet.h"
#include "model/draw_doc.h"
#include "model/obj_poly.h"
#include "platform/framework/button.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/message_box.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/sys_color.h"
#include "platform/system/profile.h"
#include "shell/ruler_bar.h"
#include "tests/common/test_env.h"
#include "tests/view/view_fixture.h"

namespace vtest {
namespace {

using C = CSetUpCutSizeTab;
using E = CSetUpEditTab;
// The tests seed the stored settings and read them back under this string, so its spelling must
// stay exactly as it is. A changed letter would address another section.
constexpr const char* kSection = "SetUp Setion";

// A size matches a row only when both sides agree exactly, as they stand or swapped. Index 0 is
// the answer for every other size, and the orientation is then 0 too.
TEST(PaperTable, ASizeFindsItsRowInEitherOrientationAndAnyOtherIsTheUsersOwn) {
  struct Case {
    LONG w, h;
    int index, orientation;
  };
  // Sizes are in thousandths of a millimetre. 297000 x 210000 is row 1 turned, so its orientation
  // is 1. There is no tolerance: 594000 x 840000 is row 9, but one millimetre more in height gives
  // 0. The envelope of 4.25 x 9.5 inch is 107950 x 241300 upright, so 241300 x 107950 is row 11
  // with orientation 1.
  const Case cases[] = {{210000, 297000, 1, 0},  {297000, 210000, 1, 1},
                        {215900, 279400, 2, 0},  {594000, 840000, 9, 0},
                        {594000, 841000, 0, 0},  {241300, 107950, 11, 1},
                        {100000, 150000, 13, 0}, {2000000, 750000, 15, 1},
                        {200000, 200000, 0, 0},  {0, 0, 0, 0}};
  for (const Case& c : cases) {
    // Starts at a value no case expects, so a call that leaves the orientation unwritten fails
    // even where 0 is expected.
    int orientation = -1;
    EXPECT_EQ(C::FindPaperIndex(SIZE{c.w, c.h}, &orientation), c.index) << c.w << " x " << c.h;
    EXPECT_EQ(orientation, c.orientation) << c.w << " x " << c.h;
  }
  EXPECT_EQ(C::PaperLabel(0), "ﾕｰｻﾞ設定用紙ｻｲｽﾞ");
  EXPECT_EQ(C::PaperLabel(11), "封筒  4.25 x 9.5 inch");
  EXPECT_EQ(C::PaperLabel(13), "はがき  10 x 15 cm");
  EXPECT_EQ(C::PaperLabel(14), "Banner  420 x 1000  mm");
}

// Each test starts with an emptied settings section, an A4 portrait document without a template,
// and a template folder of its own. Run opens the real sheet by its menu command and hands it to
// the test's steps. The steps drive the controls through the small helpers, and the test then
// checks the document, the view and the stored settings.
class SetupSheet : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // A null key removes the whole section. The tests that expect the default back from a read, to
    // show that nothing was written, depend on this.
    WriteProfileString(kSection, nullptr, nullptr);
    program->app.m_templateFolder = templates.str();
    doc->m_workSize = CSize(210000, 297000);
    doc->m_templatePath.clear();
    // A template folder with nothing in it is reported each time the sheet opens (below).
    WriteTemplate("plain", CSize(210000, 297000), CRect(0, 0, 50000, 50000));
  }
  // A template document: its paper, and its first path the frame a page of it prints into.
  void WriteTemplate(const std::string& name, CSize paper, CRect frame) {
    CDrawDoc t;
    // The document lives on the stack, so closing it must not delete it.
    t.m_bAutoDelete = FALSE;
    t.OnNewDocument();
    t.m_workSize = paper;
    // The frame has to be added first, since the first path gives the printable size. The small
    // rectangle after it shows that later paths don't count: with the frame of "card", taking both
    // together would give 101000 x 65000 and not 91000 x 55000.
    t.Add(MakeRect(frame.left, frame.top, frame.right, frame.bottom));
    t.Add(MakeRect(0, 0, 1000, 1000));
    ASSERT_TRUE(t.OnSaveDocument((templates / (name + ".vrd")).string().c_str()));
    t.OnCloseDocument();
  }
  // Builds the path in the spelling that the sheet shows and that the document and the settings
  // keep, because the tests compare whole strings.
  std::string TemplatePath(const std::string& name) const { return templates.str() + "\\" + name + ".vrd"; }
  // Serves both the sheet's own OK and Cancel and the buttons of a page, so the caller must pass
  // the window that holds the button. The cast is unchecked: the id must belong to a button.
  static void Press(CWnd* w, UINT id) { static_cast<CButton*>(w->GetDlgItem(static_cast<int>(id)))->Click(); }
  static C* Paper(CPropertySheet* sheet) { return static_cast<C*>(sheet->GetPage(0)); }
  // Gives -1 when no entry is chosen, as for a document whose template is not in the list.
  static int Index(CPropertySheet* sheet) { return Paper(sheet)->m_paperList.GetCurSel(); }
  // Compares whole labels from the top of the list and gives -1 when there is none. Positions of
  // templates shift with the files in the folder, so the tests look them up by name.
  static int IndexOf(CPropertySheet* sheet, const std::string& label) {
    return Paper(sheet)->m_paperList.FindStringExact(-1, label.c_str());
  }
  // Acts as the user's choice does, so the page has already updated its info line, edits and
  // preview when the next step reads them.
  static void Choose(CPropertySheet* sheet, int index) { Paper(sheet)->m_paperList.ChooseItem(index); }
  // Runs File > Settings with the user's steps, which end with OK or Cancel; the sheet's result.
  CSetUpSheet* Run(const std::function<void(CPropertySheet*)>& steps) {
    int calls = 0;
    // The steps run inside this callback while the command is still busy with the open sheet.
    // Whatever they capture by reference is therefore filled in by the time Run returns.
    vel::DialogHook hook(CSetUpSheet::IDS_CAPTION, [&](CWnd* w) {
      ++calls;
      auto* sheet = static_cast<CPropertySheet*>(w);
      EXPECT_EQ(sheet->GetWindowText(), "環境設定");
      steps(sheet);
    });
    program->Command(33066);
    // Guards the checks inside the steps: if the sheet never opened, none of them would run and
    // the test would otherwise pass unnoticed.
    EXPECT_EQ(calls, 1);
    return nullptr;
  }
  vel::test::TempDir templates;
};

TEST_F(SetupSheet, TheDocumentsSizeOpensOnItsPaperAndOrientationOrOnTheUsersSize) {
  struct Case {
    CSize work;
    int index, orientation;
    const char* width;
    const char* info;
    bool editsOn, radiosOn;
  };
  // A size from the table disables the width edit, which shows 0, and leaves the orientation
  // buttons usable. 200 x 200 mm is in no row, so it opens as entry 0 with the edit enabled and
  // filled, and the orientation buttons disabled.
  const Case cases[] = {
      {CSize(297000, 210000), 1, 1, "0", "用紙ｻｲｽﾞ X : 297.0 mm  Y : 210.0 mm", false, true},
      // While the user's size is typed the line waits for the next transfer (a unit change).
      {CSize(200000, 200000), 0, 0, "200", "", true, false},
      {CSize(100000, 150000), 13, 0, "0", "用紙ｻｲｽﾞ X : 100.0 mm  Y : 150.0 mm", false, true},
  };
  WriteTemplate("shop", CSize(210000, 297000), CRect(0, 0, 91000, 55000));
  for (const Case& c : cases) {
    doc->m_workSize = c.work;
    Run([&](CPropertySheet* sheet) {
      C* page = Paper(sheet);
      EXPECT_EQ(Index(sheet), c.index);
      EXPECT_EQ(page->IsDlgButtonChecked(C::IDC_LANDSCAPE) != 0, c.orientation == 1);
      EXPECT_EQ(page->GetDlgItemText(C::IDC_WIDTH), c.width);
      EXPECT_EQ(page->GetDlgItemText(C::IDC_INFO), c.info);
      EXPECT_EQ(page->GetDlgItem(C::IDC_WIDTH)->IsWindowEnabled() != 0, c.editsOn);
      EXPECT_EQ(page->GetDlgItem(C::IDC_PORTRAIT)->IsWindowEnabled() != 0, c.radiosOn);
      // The list: 16 papers, the separator, the templates.
      EXPECT_EQ(page->m_paperList.GetLBText(16), std::string(41, '-'));
      EXPECT_GE(IndexOf(sheet, "shop"), C::kFirstTemplate);
      EXPECT_GE(IndexOf(sheet, "plain"), C::kFirstTemplate);
      // Papers take positions 0 to 15 and the separator 16. The templates "plain" from SetUp and
      // "shop" from this test make it 19.
      EXPECT_EQ(page->m_paperList.GetCount(), 19);
      Press(sheet, IDCANCEL);
    });
  }
}

// The entry is found by the file title alone, ignoring case and folder, and the whole title must
// match. OK on such a sheet must leave the document's path, sizes and page untouched, whether or
// not an entry was found.
TEST_F(SetupSheet, ADocumentOpensOnTheTemplateOfExactlyItsFileTitleAndAnUnlistedOneStaysAsItIs) {
  for (const char* name : {"A", "Banner", "Shop"})
    WriteTemplate(name, CSize(210000, 297000), CRect(0, 0, 91000, 55000));
  struct Case {
    const char* path;
    const char* entry;  // null: no entry chosen
  };
  // "Banner" also begins the label of paper 14, so a search by beginnings could stop at that paper
  // and not at the template. "Sho" is only the beginning of "Shop" and must find nothing.
  const Case cases[] = {{"C:\\Templates\\a.vrd", "A"},
                        {"C:\\Templates\\BANNER.VRD", "Banner"},
                        {"shop.vrd", "Shop"},
                        {"C:\\Templates\\Sho.vrd", nullptr},
                        {"C:\\Templates\\missing.vrd", nullptr}};
  // Gives the page something that scaling would change, so that the comparison of the page's bytes
  // means something.
  doc->Add(MakeRect(0, 0, 50000, 50000));
  for (const Case& c : cases) {
    doc->m_templatePath = c.path;
    doc->m_workSize = CSize(91000, 55000);
    doc->m_templateSize = CSize(210000, 297000);
    const std::string page = PageBytes(doc);
    vel::MessageBoxScript script;  // no question: nothing is to be scaled
    Run([&](CPropertySheet* sheet) {
      const int index = Index(sheet);
      if (c.entry) {
        EXPECT_EQ(index, IndexOf(sheet, c.entry)) << c.path;
        EXPECT_GE(index, C::kFirstTemplate) << c.path;
      } else {
        EXPECT_EQ(index, -1) << c.path;
      }
      Press(sheet, IDOK);
    });
    EXPECT_TRUE(script.Shown().empty()) << c.path;
    // The path keeps its own spelling and folder; the listed file's path doesn't replace it.
    EXPECT_EQ(doc->m_templatePath, c.path);
    EXPECT_EQ(doc->m_workSize, CSize(91000, 55000)) << c.path;
    EXPECT_EQ(doc->m_templateSize, CSize(210000, 297000)) << c.path;
    EXPECT_EQ(PageBytes(doc), page) << c.path;
  }
  // An unlisted template leaves the paper keys of new documents alone too.
  EXPECT_EQ(GetProfileString(kSection, "WorkXSize", "none"), "none");
}

TEST_F(SetupSheet, TheSeparatorPassesToTheSideTheUserCameFromAndTheUsersSizeStartsEmpty) {
  WriteTemplate("shop", CSize(210000, 297000), CRect(0, 0, 91000, 55000));
  WriteTemplate("zoo", CSize(210000, 297000), CRect(0, 0, 91000, 55000));
  std::vector<int> landed;
  std::string width, height;
  Run([&](CPropertySheet* sheet) {
    // With "plain", "shop" and "zoo" the templates stand at 17 to 19. Coming from row 1, the
    // choice moves on past the separator at 16 to 17; coming from 19, it moves back to 15.
    Choose(sheet, C::kSeparator);  // from A4: the first template
    landed.push_back(Index(sheet));
    Choose(sheet, 19);
    Choose(sheet, C::kSeparator);  // from the templates: the last paper
    landed.push_back(Index(sheet));
    Choose(sheet, 0);
    width = Paper(sheet)->GetDlgItemText(C::IDC_WIDTH);
    height = Paper(sheet)->GetDlgItemText(C::IDC_HEIGHT);
    EXPECT_TRUE(Paper(sheet)->GetDlgItem(C::IDC_WIDTH)->IsWindowEnabled());
    Press(sheet, IDCANCEL);
  });
  EXPECT_EQ(landed, (std::vector<int>{17, 15}));
  EXPECT_EQ(width, "0");
  EXPECT_EQ(height, "0");
}

TEST_F(SetupSheet, ATemplateChosenGivesTheDocumentItsPathItsPaperAndItsFirstFrame) {
  // The frame is set off from the page's corner, so its width and height, 91000 x 55000, differ
  // from its right and bottom edges. Though written after "plain", this template is listed before
  // it and takes position 17.
  WriteTemplate("card", CSize(210000, 297000), CRect(10000, 10000, 101000, 65000));
  // Covers half the page each way. Scaling by the ratio of the papers would give 45500 x 27500,
  // but the test expects the full 91000 x 55000: the drawing's bounds are fitted to the new paper,
  // each direction by its own factor.
  CDrawObj* obj = AddObject(doc, MakeRect(0, 0, 105000, 148500));
  std::string info;
  vel::MessageBoxScript script({IDOK});
  Run([&](CPropertySheet* sheet) {
    Choose(sheet, IndexOf(sheet, "card"));
    info = Paper(sheet)->GetDlgItemText(C::IDC_INFO);
    EXPECT_TRUE(Paper(sheet)->m_bTemplate);
    Press(sheet, IDOK);
  });
  EXPECT_EQ(info,
            "用紙ｻｲｽﾞ: 横= 210.0 mm  縦= 297.0 mm\n印刷可能ｻｲｽﾞ: 横l= 91.0 mm  縦= 55.0 mm\nﾃﾝﾌﾟﾚｰﾄﾌｧｲﾙ名: " +
                TemplatePath("card"));
  EXPECT_EQ(doc->m_templatePath, TemplatePath("card"));
  EXPECT_EQ(doc->m_templateSize, CSize(210000, 297000));
  EXPECT_EQ(doc->m_workSize, CSize(91000, 55000));
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, "用紙ｻｲｽﾞに会っていません\n用紙ｻｲｽﾞにﾃﾞｰﾀを合わせますか？");
  EXPECT_EQ(script.Shown()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_OKCANCEL));
  EXPECT_EQ(obj->m_position, CRect(0, 0, 91000, 55000));  // scaled onto the new paper
  EXPECT_TRUE(doc->IsModified());
  // New documents take the template too.
  EXPECT_EQ(GetProfileInt(kSection, "Paper   Select", -1), 17u);
  // The work size stored is the frame's, while the template size is that of the whole sheet of
  // paper, just as in the document.
  EXPECT_EQ(GetProfileString(kSection, "template file", ""), TemplatePath("card"));
  EXPECT_EQ(GetProfileInt(kSection, "WorkXSize", 0), 91000u);
  EXPECT_EQ(GetProfileInt(kSection, "template Y size", 0), 297000u);
}

TEST_F(SetupSheet, AChoiceWithoutASizeLeavesThePaperAsItWas) {
  // A template that does not open, one without a path to frame, and a user size of nothing.
  vel::test::WriteFileBytes(templates / "broken.vrd", "not a drawing");
  WriteTemplate("good", CSize(210000, 297000), CRect(0, 0, 91000, 55000));
  {
    CDrawDoc t;
    t.m_bAutoDelete = FALSE;
    t.OnNewDocument();
    // Differs from the document's 210000 x 297000, so the test would notice if the paper of a
    // template without a frame were taken over.
    t.m_workSize = CSize(100000, 100000);
    ASSERT_TRUE(t.OnSaveDocument((templates / "empty.vrd").string().c_str()));
    t.OnCloseDocument();
  }
  // With an object on the page a change of paper would bring up the question about scaling, so a
  // wrongly applied choice also shows as an unexpected message.
  AddObject(doc, MakeRect(0, 0, 1000, 1000));
  for (const char* choice : {"broken", "empty", "user"}) {
    // Cleared for each choice, so the flag read afterwards reflects this OK alone.
    doc->SetModifiedFlag(FALSE);
    std::string info;
    // The reader reports the damaged file; the preview stays empty.
    vel::MessageBoxScript script(std::string(choice) == "broken" ? std::vector<int>{IDOK}
                                                                 : std::vector<int>{});
    Run([&](CPropertySheet* sheet) {
      Choose(sheet, std::string(choice) == "user" ? 0 : IndexOf(sheet, choice));
      info = Paper(sheet)->GetDlgItemText(C::IDC_INFO);
      Press(sheet, IDOK);
    });
    EXPECT_EQ(doc->m_workSize, CSize(210000, 297000)) << choice;
    EXPECT_TRUE(doc->m_templatePath.empty()) << choice;
    EXPECT_FALSE(doc->IsModified()) << choice;
    if (std::string(choice) == "broken") {
      EXPECT_EQ(info, "用紙ｻｲｽﾞ X : 210.0 mm  Y : 297.0 mm");
    }
  }
  // A template that does not open keeps the values of the one shown before it.
  vel::MessageBoxScript script({IDOK});
  std::string info;
  Run([&](CPropertySheet* sheet) {
    Choose(sheet, IndexOf(sheet, "good"));
    Choose(sheet, IndexOf(sheet, "broken"));
    info = Paper(sheet)->GetDlgItemText(C::IDC_INFO);
    EXPECT_EQ(Paper(sheet)->m_strTemplatePath, TemplatePath("good"));
    Press(sheet, IDCANCEL);
  });
  EXPECT_NE(info.find("ﾃﾝﾌﾟﾚｰﾄﾌｧｲﾙ名: " + TemplatePath("good")), std::string::npos);
}

// The display unit belongs to the settings and not to the drawing: OK stores it and passes it to
// both rulers, yet the page's bytes and the modified flag stay as they were. The paper is stored
// for new documents without a press on the default button, as that choice is on when no setting
// exists.
TEST_F(SetupSheet, OkWithoutChangesStoresTheUnitsAndDefaultsButLeavesTheDocument) {
  WriteProfileInt(kSection, "FontUnit", 1);
  AddObject(doc, MakeRect(0, 0, 1000, 1000));
  doc->SetModifiedFlag(FALSE);
  const std::string page = PageBytes(doc);
  int fontUnitShown = -1;
  Run([&](CPropertySheet* sheet) {
    fontUnitShown = Paper(sheet)->m_nFontUnit;
    auto* units = static_cast<CComboBox*>(Paper(sheet)->GetDlgItem(C::IDC_UNIT));
    units->ChooseItem(1);  // inch
    Press(sheet, IDOK);
  });
  EXPECT_EQ(fontUnitShown, 1);  // a stored 1 opens on "point"
  EXPECT_EQ(PageBytes(doc), page);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(GetProfileInt(kSection, "FontUnit", -1), 2u);
  EXPECT_EQ(GetProfileInt(kSection, "Unit", -1), 1u);
  EXPECT_EQ(GetProfileInt(kSection, "SetDefault Size", -1), 1u);
  EXPECT_EQ(GetProfileInt(kSection, "Paper   Select", -1), 1u);
  EXPECT_EQ(GetProfileInt(kSection, "WorkYSize", 0), 297000u);
  EXPECT_EQ(view->GetChildFrame()->m_wndRulerTop.m_nUnit, 1);
  EXPECT_EQ(view->GetChildFrame()->m_wndRulerLeft.m_nUnit, 1);
}

// The page is empty, so the change to A3 asks nothing and no message script is needed.
TEST_F(SetupSheet, ANewPaperFreesThePrintTemplatesLabelCells) {
  // The table is filled in by hand; the count must agree with the length of the array.
  view->m_pLabelCells = std::make_unique<LabelCell[]>(2);
  view->m_nLabelCells = 2;
  // OK without a change keeps the table.
  Run([&](CPropertySheet* sheet) { Press(sheet, IDOK); });
  EXPECT_EQ(view->m_nLabelCells, 2);
  EXPECT_NE(view->m_pLabelCells, nullptr);
  // A standard paper names no template: no cells.
  Run([&](CPropertySheet* sheet) {
    Choose(sheet, 7);  // A3
    Press(sheet, IDOK);
  });
  EXPECT_EQ(view->m_nLabelCells, 0);
  EXPECT_EQ(view->m_pLabelCells, nullptr);
}

TEST_F(SetupSheet, TheSheetOpensWithTheSelectToolWhenTheNodeToolWasOn) {
  view->Select(AddObject(doc, MakeRect(0, 0, 1000, 1000)));
  program->Command(32869);  // the node tool
  // Checked below to prove that the node tool was really on. Without that, finding the select tool
  // while the sheet is open would show nothing.
  const int before = view->m_toolMode;
  int modeWhileOpen = -1;
  Run([&](CPropertySheet* sheet) {
    modeWhileOpen = view->m_toolMode;
    Press(sheet, IDCANCEL);
  });
  EXPECT_EQ(before, kToolNodeEdit);
  EXPECT_EQ(modeWhileOpen, kToolSelect);
}

TEST_F(SetupSheet, AnUnknownStoredUnitOpensAndStoresAsMillimetres) {
  WriteProfileInt(kSection, "Unit", 7);
  std::string unitName;
  Run([&](CPropertySheet* sheet) {
    unitName = Paper(sheet)->GetDlgItemText(C::IDC_WIDTH_UNIT);
    Press(sheet, IDOK);
  });
  EXPECT_EQ(unitName, "mm");
  // The default of 9 tells a stored 0 from a missing key.
  EXPECT_EQ(GetProfileInt(kSection, "Unit", 9), 0u);
}

TEST_F(SetupSheet, ANewPaperOnAnEmptyPageAppliesWithoutAQuestionAndCancelChangesNothing) {
  {
    vel::MessageBoxScript script;
    Run([&](CPropertySheet* sheet) {
      Choose(sheet, 7);  // A3
      // Row 7 upright is 297000 x 420000; landscape swaps the sides.
      Press(Paper(sheet), C::IDC_LANDSCAPE);
      Press(sheet, IDOK);
    });
    EXPECT_TRUE(script.Shown().empty());
  }
  EXPECT_EQ(doc->m_workSize, CSize(420000, 297000));
  CDrawObj* obj = AddObject(doc, MakeRect(0, 0, 1000, 1000));
  Run([&](CPropertySheet* sheet) {
    Choose(sheet, 4);
    static_cast<CComboBox*>(Paper(sheet)->GetDlgItem(C::IDC_UNIT))->ChooseItem(2);
    Press(Paper(sheet), C::IDC_SET_DEFAULT);
    Press(sheet, IDCANCEL);
  });
  EXPECT_EQ(doc->m_workSize, CSize(420000, 297000));
  EXPECT_EQ(obj->m_position, CRect(0, 0, 1000, 1000));
  EXPECT_EQ(GetProfileInt(kSection, "Unit", 0), 0u);
  // Still the 7 of the first OK, not the 4 chosen before Cancel.
  EXPECT_EQ(GetProfileInt(kSection, "Paper   Select", 0), 7u);
  // The user's own size; the objects stay as they are when the question is cancelled.
  vel::MessageBoxScript script({IDCANCEL});
  Run([&](CPropertySheet* sheet) {
    Choose(sheet, 0);
    // The edits take millimetres, since the other unit chosen above was cancelled: 123.5 becomes
    // 123500.
    Paper(sheet)->SetDlgItemText(C::IDC_WIDTH, "123.5");
    Paper(sheet)->SetDlgItemText(C::IDC_HEIGHT, "80");
    Press(sheet, IDOK);
  });
  EXPECT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(doc->m_workSize, CSize(123500, 80000));
  EXPECT_EQ(obj->m_position, CRect(0, 0, 1000, 1000));
}

TEST_F(SetupSheet, ThePreviewShowsThePapersProportionsOrTheTemplatesPage) {
  WriteTemplate("card", CSize(210000, 297000), CRect(10000, 10000, 200000, 287000));
  struct Seen {
    COLORREF centre, corner, left;
    bool red = false;
  };
  std::vector<Seen> seen;
  auto look = [&](CPropertySheet* sheet) {
    CWnd* button = Paper(sheet)->GetDlgItem(C::IDC_PREVIEW);
    // Paints the preview at once, so the pixels read next belong to the choice just made.
    vel::PresentNow(button);
    CRect rc;
    button->GetClientRect(&rc);
    // The sample 12 pixels from the left separates the orientations: landscape paper begins at 10
    // and covers it, while portrait paper leaves the button's face there.
    Seen s{vel::GetBackImagePixel(button, rc.CenterPoint().x, rc.CenterPoint().y),
           vel::GetBackImagePixel(button, 2, 2), vel::GetBackImagePixel(button, 12, rc.CenterPoint().y)};
    for (int x = 0; x < rc.Width(); x += 3)
      s.red = s.red || vel::GetBackImagePixel(button, x, rc.CenterPoint().y) == RGB(255, 0, 0);
    seen.push_back(s);
  };
  Run([&](CPropertySheet* sheet) {
    look(sheet);                            // A4 portrait: narrower than the button
    Press(Paper(sheet), C::IDC_LANDSCAPE);  // landscape: 10 pixels from the left edge
    look(sheet);
    Choose(sheet, 0);  // the user's size of nothing: the face alone
    look(sheet);
    Choose(sheet, IndexOf(sheet, "card"));  // the template's page
    look(sheet);
    Press(sheet, IDCANCEL);
  });
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // Must stop the test on a mismatch, because the lines below index the four samples.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].centre, RGB(255, 255, 255));
  EXPECT_EQ(seen[0].corner, face);
  EXPECT_EQ(seen[0].left, face);
  EXPECT_EQ(seen[1].centre, RGB(255, 255, 255));
  EXPECT_EQ(seen[1].left, RGB(255, 255, 255));
  EXPECT_EQ(seen[2].centre, face);
  EXPECT_TRUE(seen[3].red);
}

TEST_F(SetupSheet, AnEmptyTemplateFolderIsReportedAndTheStandardPapersStayUsable) {
  vel::test::TempDir empty;
  // Replaces the folder from SetUp, which holds "plain". Only the 16 papers and the separator
  // remain, hence the count of 17.
  program->app.m_templateFolder = empty.str();
  vel::MessageBoxScript script({IDOK});
  int count = 0, afterSeparator = 0;
  Run([&](CPropertySheet* sheet) {
    count = Paper(sheet)->m_paperList.GetCount();
    Choose(sheet, C::kSeparator);  // nothing beyond it: no choice
    afterSeparator = Index(sheet);
    // Leaves the state without a choice, so a following OK applies row 4 as usual.
    Choose(sheet, 4);
    Press(sheet, IDOK);
  });
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, "ﾃﾝﾌﾟﾚｰﾄﾌｧｲﾙが見つかりませんでした。");
  EXPECT_EQ(count, 17);
  EXPECT_EQ(afterSeparator, -1);
  EXPECT_EQ(doc->m_workSize, CSize(148000, 210000));
}

class SetupEditPage : public SetupSheet {
 protected:
  // Valid only while the edit page is the active one, as the cast is unchecked; show page 1 first.
  static E* Edit(CPropertySheet* sheet) { return static_cast<E*>(sheet->GetActivePage()); }
  // Opens the sheet, shows the edit page and runs the steps on it.
  void RunEdit(const std::function<void(CPropertySheet*, E*)>& steps) {
    Run([&](CPropertySheet* sheet) {
      EXPECT_TRUE(sheet->SetActivePage(1));
      steps(sheet, Edit(sheet));
    });
  }
};

// The stored value is compared with the main window's running count as well, so OK must both save
// the interval and put it into effect.
TEST_F(SetupEditPage, AutoSaveShowsWholeMinutesOfItsTicksAndStoresThemBack) {
  struct Case {
    int stored;
    const char* minutes;
    bool on;
    bool uncheck;
    int written;
  };
  // A minute is 120 ticks, and the page rounds to the nearest whole minute: 60 ticks show as 1 and
  // are written back as 120, while 59 show as 0, which means off. Unchecking the box stores 0
  // whatever the minutes say.
  const Case cases[] = {{600, "5", true, false, 600},
                        {60, "1", true, false, 120},
                        {59, "0", false, false, 0},
                        {600, "5", true, true, 0}};
  for (const Case& c : cases) {
    WriteProfileInt(kSection, "AutoSave Interval(Sec)", c.stored);
    RunEdit([&](CPropertySheet* sheet, E* page) {
      EXPECT_EQ(page->GetDlgItemText(E::IDC_MINUTES), c.minutes) << c.stored;
      EXPECT_EQ(page->IsDlgButtonChecked(E::IDC_AUTO_SAVE) != 0, c.on) << c.stored;
      EXPECT_EQ(page->GetDlgItem(E::IDC_MINUTES)->IsWindowEnabled() != 0, c.on) << c.stored;
      if (c.uncheck) {
        Press(page, E::IDC_AUTO_SAVE);
        EXPECT_FALSE(page->GetDlgItem(E::IDC_MINUTES)->IsWindowEnabled());
      }
      Press(sheet, IDOK);
    });
    EXPECT_EQ(GetProfileInt(kSection, "AutoSave Interval(Sec)", -1), static_cast<UINT>(c.written))
        << c.stored;
    EXPECT_EQ(program->main->m_nAutoSaveCount, c.written) << c.stored;
  }
}

TEST_F(SetupEditPage, LengthsShowInTheUnitChosenOnThePaperPageAndStoreAsTheyWere) {
  std::string grid, knifeUnit;
  double knifeMin = 0, knifeMax = 0;
  Run([&](CPropertySheet* sheet) {
    // The edit page takes the unit from the paper page as it stands in the open sheet, before
    // anything is stored.
    static_cast<CComboBox*>(Paper(sheet)->GetDlgItem(C::IDC_UNIT))->ChooseItem(1);  // inch, not stored
    ASSERT_TRUE(sheet->SetActivePage(1));
    E* page = Edit(sheet);
    grid = page->GetDlgItemText(E::IDC_GRID_SIZE);
    knifeUnit = page->GetDlgItemText(E::IDC_KNIFE_UNIT);
    knifeMin = page->m_editKnife.GetMinimum();
    knifeMax = page->m_editKnife.GetMaximum();
    // Hiding the grid disables its spacing but keeps it.
    Press(page, E::IDC_SHOW_GRID);
    EXPECT_FALSE(page->GetDlgItem(E::IDC_GRID_SIZE)->IsWindowEnabled());
    Press(sheet, IDOK);
  });
  // The grid of 5000 is 5 mm, or 0.19685 inch after rounding for display. Converted back, that
  // text gives 4999.99, so cutting off the fraction would shrink the grid by one on every OK.
  EXPECT_EQ(grid, "0.19685");
  EXPECT_EQ(knifeUnit, "inch");
  // The knife's limits of 0.01 mm and 100 mm in inches, rounded to six places. They must follow
  // the unit along with the text.
  EXPECT_DOUBLE_EQ(knifeMin, 0.000394);
  EXPECT_DOUBLE_EQ(knifeMax, 3.937008);
  EXPECT_EQ(GetProfileInt(kSection, "Gridsize", 0), 5000u);  // not 4999
  EXPECT_EQ(GetProfileInt(kSection, "KnifeWidth (1/1000mm)", 0), 10u);
  EXPECT_EQ(GetProfileInt(kSection, "View Grid Check", 9), 0u);
  EXPECT_FALSE(view->m_bGrid);
  // Back to the paper page and to millimetres: the edit page follows when shown again.
  Run([&](CPropertySheet* sheet) {
    ASSERT_TRUE(sheet->SetActivePage(1));
    // The first OK stored inch as the unit, so the sheet now opens with it.
    EXPECT_EQ(Edit(sheet)->GetDlgItemText(E::IDC_GRID_SIZE), "0.19685");
    ASSERT_TRUE(sheet->SetActivePage(0));
    static_cast<CComboBox*>(Paper(sheet)->GetDlgItem(C::IDC_UNIT))->ChooseItem(0);
    ASSERT_TRUE(sheet->SetActivePage(1));
    EXPECT_EQ(Edit(sheet)->GetDlgItemText(E::IDC_GRID_SIZE), "5");
    EXPECT_EQ(Edit(sheet)->GetDlgItemText(E::IDC_GRID_UNIT), "mm");
    Press(sheet, IDCANCEL);
  });
}

TEST_F(SetupEditPage, ThePageOpensWithTheViewsSwitchesAndALowerUndoLimitTakesEffectAfterOk) {
  // Set against the view's own switch on the next line: the page must show the view's state and
  // not the stored one, and OK then overwrites the stored 1 with 0.
  WriteProfileInt(kSection, "OrderToGrideLine", 1);
  view->m_bSnapToGuides = FALSE;
  view->m_bSnapToGrid = TRUE;
  // Five actions to undo, more than the limit of 2 typed below allows.
  for (int i = 0; i < 5; ++i) {
    view->Select(AddObject(doc, MakeRect(i * 2000, 0, i * 2000 + 1000, 1000)));
    ASSERT_TRUE(view->DoAction(0));
  }
  int limitWhileOpen = 0;
  RunEdit([&](CPropertySheet* sheet, E* page) {
    EXPECT_FALSE(page->IsDlgButtonChecked(E::IDC_SNAP_GUIDES));
    EXPECT_FALSE(page->GetDlgItem(E::IDC_GUIDE_GAP)->IsWindowEnabled());
    EXPECT_TRUE(page->IsDlgButtonChecked(E::IDC_SNAP_GRID));
    page->SetDlgItemText(E::IDC_UNDO, "2");
    page->SetDlgItemText(E::IDC_MOVE, "1.5");
    limitWhileOpen = view->m_nUndoLimit;
    Press(sheet, IDOK);
  });
  // Typing a lower limit must not drop any steps while the sheet can still be cancelled.
  EXPECT_EQ(limitWhileOpen, 5);
  EXPECT_EQ(view->m_nUndoLimit, 2);
  EXPECT_EQ(view->m_nMoveUnit, 1500);
  EXPECT_EQ(GetProfileInt(kSection, "OrderToGrideLine", 9), 0u);
  // Counts how many steps can really be undone, which shows that OK discarded the surplus and
  // didn't just change the number.
  int undone = 0;
  while (view->Undo()) ++undone;
  EXPECT_EQ(undone, 2);
}

// OK writes the edit page's settings only if that page was shown during this run of the sheet;
// showing it and then cancelling writes nothing either. The default "none" comes back only for a
// key that doesn't exist.
TEST_F(SetupEditPage, APageNeverShownWritesNothing) {
  Run([&](CPropertySheet* sheet) { Press(sheet, IDOK); });
  for (const char* key : {"UndoCount", "Gridsize", "AutoSave Interval(Sec)", "MoveUnit", "OrderToGridGap"})
    EXPECT_EQ(GetProfileString(kSection, key, "none"), "none") << key;
  RunEdit([&](CPropertySheet* sheet, E*) { Press(sheet, IDCANCEL); });
  EXPECT_EQ(GetProfileString(kSection, "UndoCount", "none"), "none");
}

}  // namespace
}  // namespace vtest
