// The text bar in the running program: the font list from the faces installed here, the height box
// in millimetres and points, the defaults and the profile, and what the bar tells its owner when a
// face or a height is chosen or entered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "model/draw_doc.h"
#include "platform/base/codec.h"
#include "platform/fonts/font_catalog.h"
#include "platform/fonts/font_enum.h"
#include "platform/fonts/realized_font.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_object.h"
#include "platform/system/profile.h"
#include "res/resources.h"
#include "shell/line_styles.h"
#include "shell/line_width_combo_box.h"
#include "tests/common/running_app.h"
#include "tests/platform/gdi_test_util.h"
#include "text/obj_text.h"
#include "text/text_char.h"
#include "view/draw_view.h"
#include "view/tool.h"
#include "view/tool_text.h"

namespace {

using stest::ProgramFolders;
using stest::RunningApp;

constexpr char kSection[] = "CharInfo Section";

// The family name the machine lists a face under (its Japanese name where it has one).
std::string Listed(const char* family) {
  const InstalledFace* face = CFontCatalog::Instance().FindFamily(family, 400, false);
  return face ? face->family : std::string();
}

std::vector<std::string> Items(const CComboBox& box) {
  std::vector<std::string> items;
  for (int i = 0; i < box.GetCount(); ++i) items.push_back(box.GetLBText(i));
  return items;
}

bool Has(const std::vector<std::string>& items, const std::string& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

TEST(TextBar, TheFontListShowsEachFaceOncePerCharacterSetAndNamesTheSetOnlyWhenThereAreSeveral) {
  ProgramFolders folders;
  RunningApp app;
  const CFontComboBox& list = app.Frame()->m_wndTextBar.m_wndFont;
  const std::vector<std::string> items = Items(list);

  // The oracle: the faces of the machine by character set, the vertical faces left out.
  std::map<std::string, int> sets;
  int expected = 0;
  for (const FontFamilyInfo& info : EnumFontScripts())
    if (info.lf.lfFaceName[0] != '@') ++sets[info.lf.lfFaceName], ++expected;
  ASSERT_GT(expected, 0);
  EXPECT_EQ(list.GetCount(), expected);
  for (int i = 0; i < list.GetCount(); ++i) {
    const FontEntry* entry = list.GetEntry(i);
    ASSERT_NE(entry, nullptr);
    const std::string want = sets[entry->face] > 1 ? entry->face + " (" + entry->script + ")" : entry->face;
    EXPECT_EQ(items[static_cast<size_t>(i)], want);
    EXPECT_NE(entry->face[0], '@');
  }
  // The Japanese gothic covers Japanese and the Western languages: two items, each with its set.
  const std::string gothic = Listed("IPAGothic");
  ASSERT_FALSE(gothic.empty());
  EXPECT_TRUE(Has(items, gothic + " (日本語)"));
  EXPECT_TRUE(Has(items, gothic + " (欧文)"));
  EXPECT_FALSE(Has(items, gothic));
  // The list is in order, case ignored (the names here are ASCII or without case).
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  EXPECT_TRUE(std::is_sorted(items.begin(), items.end(), [&](const std::string& a, const std::string& b) {
    return lower(a) < lower(b);
  }));
}

// Whether the face the LOGFONT draws in has a glyph with contours for every character of the text
// but spaces.
bool Holds(const LOGFONT& lf, const std::string& text) {
  const auto font = CRealizedFont::Create(lf);
  if (!font) return false;
  for (size_t i = 0; i < text.size();) {
    char32_t ch = 0;
    const size_t n = DecodeUtf8(text, i, ch);
    if (n == 0) return false;
    i += n;
    if (ch == U' ') continue;
    const auto glyph = font->GetCharOutlinePoints(ch);
    if (!glyph || glyph->contourEnds.empty()) return false;  // a blank in the character's place
  }
  return true;
}

TEST(TextBar, EveryFaceNameIsWrittenInAFaceThatHoldsItsCharacters) {
  ProgramFolders folders;
  RunningApp app;
  CFontComboBox& list = app.Frame()->m_wndTextBar.m_wndFont;
  LOGFONT listFont{};
  CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)))->GetLogFont(&listFont);
  std::string hangul;  // an item the list's own font cannot show
  for (int i = 0; i < list.GetCount(); ++i) {
    const std::string text = list.GetLBText(i);
    LOGFONT lf = listFont;
    lf.lfFaceName = CFontComboBox::FaceShowing(listFont, text, list.GetEntry(i)->face);
    if (lf.lfFaceName != listFont.lfFaceName) lf.lfCharSet = DEFAULT_CHARSET;
    EXPECT_TRUE(Holds(lf, text)) << text << " in " << lf.lfFaceName;
    if (hangul.empty() && !Holds(listFont, text)) hangul = text;
  }
  if (hangul.empty()) GTEST_SKIP() << "every face name here is in the list's own font";

  // Drawn, such an item is not the list font's missing-glyph boxes.
  const int index = list.FindStringExact(-1, hangul.c_str());
  ASSERT_GE(index, 0);
  const auto draw = [&](bool asItem) {
    vel::test::MemCanvas canvas(160, 16);
    CFont font;
    font.CreateFontIndirect(&listFont);
    CFont* old = canvas.dc.SelectObject(&font);
    if (asItem) {
      DRAWITEMSTRUCT dis{};
      dis.CtlType = ODT_COMBOBOX;
      dis.itemID = static_cast<UINT>(index);
      dis.itemAction = ODA_DRAWENTIRE;
      dis.hDC = canvas.dc.GetSafeHdc();
      dis.rcItem = RECT{0, 0, 160, 16};
      list.DrawItem(&dis);
    } else {
      canvas.dc.SetBkMode(TRANSPARENT);
      canvas.dc.TextOut(0, 0, hangul);
    }
    canvas.dc.SelectObject(old);
    return canvas.Snapshot();
  };
  EXPECT_NE(draw(true), draw(false)) << hangul;
}

TEST(TextBar, AFirstStartTakesTheDefaultsAndTheBarHoldsItsBoxesInItsSeparators) {
  ProgramFolders folders;
  RunningApp app;
  CMainFrame* main = app.Frame();
  main->SendMessage(WM_COMMAND, 57600);  // a drawing: the main bars show
  vel::ProcessPendingMessages();
  CTextToolBar& bar = main->m_wndTextBar;
  // "ＭＳ 明朝" is not installed here: the face that stands in for it.
  EXPECT_EQ(bar.m_faceName, Listed("IPAMincho"));
  EXPECT_EQ(bar.m_wndFont.GetEntry(bar.m_wndFont.GetCurSel())->charSet, SHIFTJIS_CHARSET);  // its own set
  char face[32] = {};
  main->GetFontFaceName(face);
  EXPECT_STRNE(face, "");
  EXPECT_EQ(bar.m_wndHeight.GetWindowText(), "8");
  EXPECT_EQ(main->GetFontHeight(), 8000);
  EXPECT_EQ(bar.GetLineGap(), 5);
  EXPECT_EQ(bar.GetCharGap(), 5);
  LOGPEN pen;
  bar.GetLogPen(&pen);
  EXPECT_EQ(pen.lopnStyle, 0u);
  EXPECT_EQ(pen.lopnWidth.x, 1);
  EXPECT_EQ(bar.GetWindowText(), "ﾌｫﾝﾄﾊﾞｰ");
  EXPECT_EQ(bar.GetDockSide(), CBRS_ALIGN_TOP);
  EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE).cy, 34);

  const UINT ids[] = {32903, 32993};
  const int widths[] = {110, 60};
  CComboBox* boxes[] = {&bar.m_wndFont, &bar.m_wndHeight};
  for (int i = 0; i < 2; ++i) {
    UINT id = 0, style = 0;
    int width = 0;
    bar.GetButtonInfo(i, id, style, width);
    EXPECT_EQ(id, ids[i]);
    EXPECT_EQ(width, widths[i]);
    CRect item, box;
    bar.GetItemRect(i, &item);
    boxes[i]->GetWindowRect(&box);
    bar.ScreenToClient(&box);
    EXPECT_EQ(box.left, item.left);
    EXPECT_TRUE(boxes[i]->IsWindowVisible());
  }
  EXPECT_EQ(bar.GetItemID(3), 32906u);  // the alignment buttons follow
  EXPECT_EQ(bar.GetItemID(6), 33070u);
  // Millimetres: 3 to 15, 20 to 50 by 5, 60 to 90 by 10.
  EXPECT_EQ(bar.m_wndHeight.GetCount(), 13 + 7 + 4);
  EXPECT_EQ(bar.m_wndHeight.GetLBText(0), "3");
  EXPECT_EQ(bar.m_wndHeight.GetLBText(23), "90");
}

TEST(TextBar, AFaceNoLongerInstalledFallsBackAndAStoredZeroHeightTakesTheFirstSize) {
  ProgramFolders folders;
  WriteProfileString(kSection, "English Font Index", "No Such Face");
  WriteProfileString(kSection, "Font Height", "0");
  WriteProfileInt("SetUp Setion", "FontUnit", 1);
  RunningApp app;
  CTextToolBar& bar = app.Frame()->m_wndTextBar;
  EXPECT_EQ(bar.m_faceName, Listed("IPAPGothic"));  // "Arial" stands in, through its substitute
  // Points: 5 to 11, 14 to 28 by 2, then nine sizes up to 256; "0" chose the first.
  EXPECT_EQ(bar.m_wndHeight.GetCount(), 7 + 8 + 9);
  EXPECT_EQ(bar.m_wndHeight.GetCurSel(), 0);
  EXPECT_EQ(bar.m_wndHeight.GetLBText(0), "5");
  // The point conversions round half up, both ways.
  bar.SetHeightValue(3528);
  EXPECT_EQ(bar.m_wndHeight.GetWindowText(), "10");
  EXPECT_EQ(bar.m_wndHeight.GetLBText(bar.m_wndHeight.GetCurSel()), "10");
  EXPECT_EQ(bar.GetHeightValue(), 3528);
}

TEST(TextBar, MillimetreHeightsAreThousandthsAndShowTruncated) {
  ProgramFolders folders;
  RunningApp app;
  CTextToolBar& bar = app.Frame()->m_wndTextBar;
  bar.m_wndHeight.SetWindowText("3.5");
  bar.SendMessage(WM_COMMAND, MAKEWPARAM(32993, CBN_EDITCHANGE),
                  reinterpret_cast<LPARAM>(bar.m_wndHeight.GetSafeHwnd()));
  EXPECT_EQ(bar.GetHeightValue(), 3500);
  bar.SetHeightValue(3500);
  EXPECT_EQ(bar.m_wndHeight.GetWindowText(), "3");
  // A height the list does not have goes into the field.
  bar.SetHeightValue(17000);
  EXPECT_EQ(bar.m_wndHeight.GetCurSel(), CB_ERR);
  EXPECT_EQ(bar.m_wndHeight.GetWindowText(), "17");
}

// A frame that keeps what its text bar tells it.
class OwnerFrame : public CFrameWnd {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  void OnBar(NMHDR* pHdr, LRESULT*) { told.push_back(*reinterpret_cast<TextBarNotify*>(pHdr)); }
  std::vector<TextBarNotify> told;
};

VEL_BEGIN_COMMAND_TABLE(OwnerFrame, CFrameWnd)
VEL_ON_NOTIFY(CTextToolBar::kNotifyCode, 4500, OnBar)
VEL_END_COMMAND_TABLE()

class TextBarOwner : public ::testing::Test {
 protected:
  void SetUp() override {
    app = std::make_unique<RunningApp>();
    app->Frame()->SendMessage(WM_COMMAND, 57600);  // a drawing
    vel::ProcessPendingMessages();
    owner = new OwnerFrame;  // goes with its window
    ASSERT_TRUE(owner->LoadFrame(1));
    owner->ShowWindow(SW_SHOW);
    ASSERT_TRUE(bar.Create(owner, 4500));
    bar.PositionCombos();
    owner->EnableDocking(CBRS_ALIGN_ANY);
    bar.EnableDocking(CBRS_ALIGN_TOP);
    owner->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
  }
  void TearDown() override {
    if (CWnd::FromHandle(owner)) owner->DestroyWindow();
  }
  int IndexOf(CComboBox& box, const std::string& text) { return box.FindStringExact(-1, text.c_str()); }

  ProgramFolders folders;
  std::unique_ptr<RunningApp> app;
  OwnerFrame* owner = nullptr;
  CTextToolBar bar;
};

TEST_F(TextBarOwner, AChosenFaceOrHeightGoesToTheOwnerWithTheCurrentHeight) {
  const int gothic = IndexOf(bar.m_wndFont, Listed("IPAGothic") + " (日本語)");
  ASSERT_GE(gothic, 0);
  bar.m_wndFont.ChooseItem(gothic);
  ASSERT_EQ(owner->told.size(), 1u);
  EXPECT_EQ(owner->told[0].hdr.idFrom, 4500u);
  EXPECT_EQ(owner->told[0].command, 32903u);
  EXPECT_EQ(owner->told[0].value, gothic);
  EXPECT_EQ(owner->told[0].currentHeight, 8000);  // the main frame's height
  EXPECT_EQ(bar.m_faceName, Listed("IPAGothic"));

  bar.m_wndHeight.ChooseItem(IndexOf(bar.m_wndHeight, "12"));
  ASSERT_EQ(owner->told.size(), 2u);
  EXPECT_EQ(owner->told[1].command, 32993u);
  EXPECT_EQ(owner->told[1].value, 12000);
  EXPECT_EQ(bar.GetHeightValue(), 12000);

  // Floating, the bar still tells the frame it belongs to.
  owner->FloatControlBar(&bar, CPoint(300, 300));
  bar.m_wndHeight.ChooseItem(IndexOf(bar.m_wndHeight, "5"));
  ASSERT_EQ(owner->told.size(), 3u);
  EXPECT_EQ(owner->told[2].value, 5000);
}

TEST_F(TextBarOwner, EnterAppliesAHeightAndRefusesATextThatIsNone) {
  bar.m_wndHeight.SetFocus();
  bar.m_wndHeight.SetWindowText("abc");
  bar.SendMessage(WM_COMMAND, MAKEWPARAM(32993, CBN_EDITCHANGE),
                  reinterpret_cast<LPARAM>(bar.m_wndHeight.GetSafeHwnd()));
  vel::SimulateKeyDown(&bar.m_wndHeight, VK_RETURN, "\r");
  EXPECT_TRUE(owner->told.empty());
  EXPECT_EQ(bar.m_wndHeight.GetEditSel(), MAKELONG(0, 3));  // the whole text selected for retyping

  // Typed as the user types: the field's text replaces the selected "abc".
  vel::SimulateKeyDown(&bar.m_wndHeight, '7', "7");
  EXPECT_EQ(bar.m_wndHeight.GetWindowText(), "7");
  vel::SimulateKeyDown(&bar.m_wndHeight, VK_RETURN, "\r");
  ASSERT_EQ(owner->told.size(), 1u);
  EXPECT_EQ(owner->told[0].command, 32993u);
  EXPECT_EQ(owner->told[0].value, 7000);

  // Enter in the font list tells the selection and the focus stays.
  bar.m_wndFont.SetFocus();
  bar.m_wndFont.SetCurSel(2);
  vel::SimulateKeyDown(&bar.m_wndFont, VK_RETURN, "\r");
  ASSERT_EQ(owner->told.size(), 2u);
  EXPECT_EQ(owner->told[1].command, 32903u);
  EXPECT_EQ(owner->told[1].value, 2);
  EXPECT_EQ(CWnd::GetFocus(), &bar.m_wndFont);

  // The arrow keys open a closed list.
  EXPECT_FALSE(bar.m_wndHeight.GetDroppedState());
  bar.m_wndHeight.SetFocus();
  vel::SimulateKeyDown(&bar.m_wndHeight, VK_DOWN);
  EXPECT_TRUE(bar.m_wndHeight.GetDroppedState());
  bar.m_wndHeight.ShowDropDown(FALSE);
}

TEST_F(TextBarOwner, WhileTheTextToolTypesAChoiceStaysInTheDrawing) {
  auto* view = dynamic_cast<CDrawView*>(app->ActiveView());
  ASSERT_NE(view, nullptr);
  view->m_toolMode = kToolText;
  bar.m_wndFont.ChooseItem(1);
  bar.m_wndHeight.ChooseItem(0);
  EXPECT_TRUE(owner->told.empty());
  EXPECT_EQ(CWnd::GetFocus(), view);
  // The text-box tool edits in a box of its own: the owner is told.
  view->m_bTextBoxMode = TRUE;
  bar.m_wndFont.ChooseItem(1);
  EXPECT_EQ(owner->told.size(), 1u);
  view->m_toolMode = kToolSelect;
  view->m_bTextBoxMode = FALSE;
}

TEST_F(TextBarOwner, WhileTypingTheMarkedLettersTakeTheFaceInOneStepAndKanjiKeepTheirs) {
  auto* view = dynamic_cast<CDrawView*>(app->ActiveView());
  ASSERT_NE(view, nullptr);
  auto* tool = dynamic_cast<CToolText*>(view->GetToolForMode(kToolText));
  if (!tool) GTEST_SKIP() << "waits for the text tool";
  view->m_toolMode = kToolText;
  auto* text = new CObjText;  // the page owns it
  view->GetDocument()->Add(text);
  ASSERT_TRUE(text->SetText("Ab漢", view));
  const std::string kanjiFace(FaceNameOf(text->CharAt(2)));
  for (int i = 0; i < 3; ++i) text->CharAt(i).selected = 1;
  tool->m_pEditText = text;
  const int steps = view->GetUndoCount();
  CTextToolBar& mainBar = app->Frame()->m_wndTextBar;
  mainBar.m_wndFont.ChooseItem(IndexOf(mainBar.m_wndFont, Listed("IPAGothic") + " (欧文)"));
  const CObjText* now = tool->m_pEditText;
  EXPECT_EQ(FaceNameOf(now->CharAt(0)), Utf8ToCp932(Listed("IPAGothic")));
  EXPECT_EQ(FaceNameOf(now->CharAt(1)), Utf8ToCp932(Listed("IPAGothic")));
  EXPECT_EQ(FaceNameOf(now->CharAt(2)), kanjiFace);
  EXPECT_EQ(view->GetUndoCount(), steps + 1);
  // Nothing of that kind marked: no step.
  for (int i = 0; i < 2; ++i) tool->m_pEditText->CharAt(i).selected = 0;
  mainBar.m_wndFont.ChooseItem(0);
  EXPECT_EQ(view->GetUndoCount(), steps + 1);
  tool->m_pEditText = nullptr;
  view->m_toolMode = kToolSelect;
}

TEST(TextBarAlone, WithoutTheMainFrameTheCurrentHeightIsTheValueSent) {
  ProgramFolders folders;
  RegisterProgramResources();    // the bar's pictures, without the program
  auto* owner = new OwnerFrame;  // goes with its window
  ASSERT_TRUE(owner->LoadFrame(1));
  {
    CTextToolBar bar;
    ASSERT_TRUE(bar.Create(owner, 4500));
    bar.m_wndHeight.ChooseItem(bar.m_wndHeight.FindStringExact(-1, "12"));
    ASSERT_EQ(owner->told.size(), 1u);
    EXPECT_EQ(owner->told[0].value, 12000);
    EXPECT_EQ(owner->told[0].currentHeight, 12000);
  }
  owner->DestroyWindow();
}

TEST(TextBarProfile, TheBarWritesItsSettingsWhenTheProgramCloses) {
  ProgramFolders folders;
  {
    RunningApp app;
    CTextToolBar& bar = app.Frame()->m_wndTextBar;
    bar.m_wndHeight.ChooseItem(bar.m_wndHeight.FindStringExact(-1, "20"));
    bar.m_wndFont.ChooseItem(bar.m_wndFont.FindStringExact(-1, (Listed("IPAGothic") + " (欧文)").c_str()));
    bar.SetLineGap(12);
    bar.SetCharGap(30);
    bar.m_nPenWidth = 40;
    bar.m_nPenStyle = 2;
    app.Close();
  }
  EXPECT_EQ(GetProfileString(kSection, "English Font Index", ""), Listed("IPAGothic"));
  EXPECT_EQ(GetProfileString(kSection, "Font Height", ""), "20");
  EXPECT_EQ(GetProfileInt(kSection, "Text LineGap", 0), 12u);
  EXPECT_EQ(GetProfileInt(kSection, "Text CharGap", 0), 30u);
  EXPECT_EQ(GetProfileInt(kSection, "PenWidth", 0), 40u);
  EXPECT_EQ(GetProfileInt(kSection, "PenStyle", 0), 2u);
  RunningApp again;
  const CTextToolBar& bar = again.Frame()->m_wndTextBar;
  EXPECT_EQ(bar.m_faceName, Listed("IPAGothic"));
  EXPECT_EQ(bar.m_wndFont.GetLBText(bar.m_wndFont.GetCurSel()), Listed("IPAGothic") + " (日本語)");
  EXPECT_EQ(again.Frame()->GetFontHeight(), 20000);
}

TEST(LineEntries, PensAndListEntriesTranslateBothWays) {
  struct Case {
    int style, width, index;
    BOOL found;
  };
  const Case cases[] = {
      {PS_SOLID, 1, 1, TRUE},  {PS_SOLID, 5000, 10, TRUE},   {PS_NULL, 500, 3, TRUE},
      {PS_DOT, 999, 11, TRUE}, {PS_DASHDOTDOT, 1, 12, TRUE}, {PS_DASHDOT, 1, 13, TRUE},
      {PS_DASH, 1, 14, TRUE},  {PS_SOLID, 600, -7, FALSE},   {PS_INSIDEFRAME, 1000, -7, FALSE},
  };
  for (const Case& c : cases) {
    int index = -7;
    EXPECT_EQ(LineStyleToIndex(c.style, c.width, &index), c.found) << c.style << "/" << c.width;
    EXPECT_EQ(index, c.index) << c.style << "/" << c.width;
  }
  int style = 0, width = 0;
  EXPECT_TRUE(IndexToLineStyle(8, &style, &width));
  EXPECT_EQ(width, 3000);
  EXPECT_TRUE(IndexToLineSample(8, &style, &width));
  EXPECT_EQ(width, 9);
  EXPECT_TRUE(IndexToLineStyle(12, &style, &width));
  EXPECT_EQ(style, static_cast<int>(PS_DASHDOTDOT));
  EXPECT_FALSE(IndexToLineStyle(0, &style, &width));
  EXPECT_FALSE(IndexToLineSample(15, &style, &width));
  EXPECT_STREQ(LineEntryLabel(3), "0.5  ");
  EXPECT_STREQ(LineEntryLabel(5), " 1   ");
  EXPECT_STREQ(LineEntryLabel(0), "ﾕｰｻﾞ設定");
  EXPECT_EQ(LineEntryLabel(11), nullptr);
}

}  // namespace

namespace {

// Draws one item of the line-width list into a white canvas 120 x 18.
std::vector<BYTE> DrawLineEntry(vel::test::MemCanvas& canvas, int index, UINT action, UINT state) {
  CLineWidthComboBox box;
  DRAWITEMSTRUCT dis;
  dis.itemID = static_cast<UINT>(index);
  dis.itemAction = action;
  dis.itemState = state;
  dis.hDC = canvas.dc.GetSafeHdc();
  dis.rcItem = CRect(0, 0, canvas.width, canvas.height);
  canvas.dc.FillSolidRect(0, 0, canvas.width, canvas.height, RGB(200, 0, 0));
  box.DrawItem(&dis);
  return canvas.Snapshot();
}

TEST(LineEntries, EachEntryIsDrawnAsASampleOfItsPenWithItsLabel) {
  vel::test::MemCanvas canvas(120, 18);
  // 1 mm: a 5-pixel solid line from 5 to 48 at the middle, the label to the right.
  auto bits = DrawLineEntry(canvas, 5, ODA_DRAWENTIRE, 0);
  EXPECT_EQ(canvas.Colour(bits, 6, 9), RGB(0, 0, 0));
  EXPECT_EQ(canvas.Colour(bits, 46, 7), RGB(0, 0, 0));  // five pixels thick
  EXPECT_EQ(canvas.Colour(bits, 46, 11), RGB(0, 0, 0));
  EXPECT_EQ(canvas.Colour(bits, 52, 9), RGB(255, 255, 255));
  EXPECT_EQ(canvas.Colour(bits, 46, 2), RGB(255, 255, 255));  // the whole item is white behind it
  int labelInk = 0;
  for (int y = 0; y < 18; ++y)
    for (int x = 60; x < 120; ++x) labelInk += canvas.Colour(bits, x, y) == RGB(0, 0, 0);
  EXPECT_GT(labelInk, 0);
  // A dashed style reaches to 70 and has no label; its gaps show white.
  bits = DrawLineEntry(canvas, 14, ODA_DRAWENTIRE, 0);
  int ink = 0, gaps = 0;
  for (int x = 5; x < 70; ++x) (canvas.Colour(bits, x, 9) == RGB(0, 0, 0) ? ink : gaps) += 1;
  EXPECT_GT(ink, 20);
  EXPECT_GT(gaps, 5);
  EXPECT_EQ(canvas.Colour(bits, 90, 9), RGB(255, 255, 255));
  // An index below 0 draws nothing.
  bits = DrawLineEntry(canvas, -1, ODA_DRAWENTIRE, 0);
  EXPECT_EQ(canvas.Colour(bits, 6, 9), RGB(200, 0, 0));
}

}  // namespace

namespace {

// A height typed into the main bar's field as the user types it: the field's text selected, the
// digits, then Enter.
void TypeHeight(CTextToolBar& bar, const char* digits) {
  bar.m_wndHeight.SetFocus();
  bar.m_wndHeight.SetEditSel(0, -1);
  for (const char* d = digits; *d; ++d) vel::SimulateKeyDown(&bar.m_wndHeight, static_cast<UINT>(*d), {*d});
  vel::SimulateKeyDown(&bar.m_wndHeight, VK_RETURN, "\r");
  vel::ProcessPendingMessages();
}

TEST(TextBarTyped, AHeightTypedAfterAChoiceFromTheListReachesTheSelectionAndTheTextBeingTyped) {
  ProgramFolders folders;
  RunningApp app;
  app.Frame()->SendMessage(WM_COMMAND, 57600);  // a drawing
  vel::ProcessPendingMessages();
  auto* view = dynamic_cast<CDrawView*>(app.ActiveView());
  ASSERT_NE(view, nullptr);
  CTextToolBar& bar = app.Frame()->m_wndTextBar;
  auto* text = new CObjText;  // the page owns it
  view->GetDocument()->Add(text);
  ASSERT_TRUE(text->SetText("Ab", view));
  view->Select(text);

  // Chosen from the list, then typed over: the typed height is the one applied, in one step.
  bar.m_wndHeight.ChooseItem(bar.m_wndHeight.FindStringExact(-1, "12"));
  ASSERT_EQ(dynamic_cast<CObjText*>(view->m_selection.front())->CharAt(0).height, 12000);
  const int steps = view->GetUndoCount();
  TypeHeight(bar, "25");
  EXPECT_EQ(bar.m_wndHeight.GetCurSel(), CB_ERR);
  EXPECT_EQ(bar.m_wndHeight.GetWindowText(), "25");
  EXPECT_EQ(app.Frame()->GetFontHeight(), 25000);
  auto* now = dynamic_cast<CObjText*>(view->m_selection.front());
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->CharAt(0).height, 25000);
  EXPECT_EQ(now->CharAt(1).height, 25000);
  EXPECT_EQ(view->GetUndoCount(), steps + 1);

  // While the text tool types: the marked letters take the typed height as they take a chosen one.
  auto* tool = dynamic_cast<CToolText*>(view->GetToolForMode(kToolText));
  ASSERT_NE(tool, nullptr);
  view->m_selection.clear();
  view->m_toolMode = kToolText;
  now->CharAt(1).selected = 1;
  tool->m_pEditText = now;
  TypeHeight(bar, "9");
  EXPECT_EQ(tool->m_pEditText->CharAt(0).height, 25000);
  EXPECT_EQ(tool->m_pEditText->CharAt(1).height, 9000);
  EXPECT_EQ(app.Frame()->GetFontHeight(), 9000);
  tool->m_pEditText = nullptr;
  view->m_toolMode = kToolSelect;
}

}  // namespace
