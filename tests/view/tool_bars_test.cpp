// The tools' own bars beside the tool box, the image tool with its paint sub-tools, and the line
// widths the paint tool keeps for each sub-tool apart from the drawing's ("LineWidth Setion").
#include <gtest/gtest.h>

#include "platform/framework/desktop_seams.h"
#include "platform/framework/menu.h"
#include "platform/framework/tool_bar.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/bitmap.h"
#include "platform/system/profile.h"
#include "res/resources.h"
#include "shell/main_frame.h"
#include "tests/view/view_fixture.h"

namespace vtest {
namespace {

constexpr char kSection[] = "LineWidth Setion";
constexpr UINT kEraser = 33285, kPen = 33286, kBrush = 33287, kSpray = 33288, kFill = 33289;

class ToolBars : public ViewTest {
 protected:
  void SetUp() override {
    WriteProfileString(kSection, nullptr, nullptr);
    ViewTest::SetUp();
    if (HasFatalFailure()) return;
    main = program->main;
    main->ShowMainBars(TRUE);
  }
  CControlBar* Bar(UINT nID) { return main->GetControlBar(nID); }
  bool Shown(UINT nID) { return Bar(nID) && Bar(nID)->IsVisible(); }
  CRect WindowOf(CWnd* pWnd) {
    CRect rc;
    pWnd->GetWindowRect(&rc);
    return rc;
  }
  int Stored(const char* key) { return static_cast<int>(GetProfileInt(kSection, key, -1)); }
  // The frame's drawing width as the colour bar leaves it for a width command.
  void SetDrawingWidth(UINT nCommand) {
    main->m_wndColorBar.SendMessage(WM_USER + 1, nCommand, 33290);
    main->m_nLineWidthCommand = nCommand;
  }
  CMainFrame* main = nullptr;
};

TEST_F(ToolBars, TheFiveBarsAreMadeHiddenWithTheirButtons) {
  struct Case {
    UINT bar;
    UINT firstButton;
    int buttons;
    const char* title;
  };
  const Case cases[] = {{4506, 33247, 10, "ﾎﾟﾘｺﾞﾝﾂｰﾙ"},
                        {4507, 33257, 12, "その他ﾎﾟﾘｺﾞﾝﾂｰﾙ"},
                        {4508, 33285, 6, "ｲﾒｰｼﾞﾂｰﾙ"},
                        {4509, 33174, 12, "ﾉｰﾄﾞ編集ﾂｰﾙ"},
                        {4510, 33339, 2, "その他ﾂｰﾙ"}};
  for (const Case& c : cases) {
    auto* bar = dynamic_cast<CToolBar*>(Bar(c.bar));
    ASSERT_NE(bar, nullptr) << c.bar;
    EXPECT_FALSE(bar->IsVisible()) << c.bar;
    EXPECT_EQ(bar->GetWindowText(), c.title);
    int buttons = 0;
    for (int i = 0; i < bar->GetCount(); ++i) buttons += bar->GetItemID(i) != ID_SEPARATOR;
    EXPECT_EQ(buttons, c.buttons) << c.bar;
    EXPECT_EQ(bar->GetItemID(0), c.firstButton) << c.bar;
    EXPECT_TRUE(bar->GetBarStyle() & CBRS_FLYBY) << c.bar;
    EXPECT_TRUE(bar->GetToolBarStyle() & TBSTYLE_FLAT) << c.bar;
    // Only the bars with images of their own have a gripper.
    EXPECT_EQ((bar->GetBarStyle() & CBRS_GRIPPER) != 0, c.bar != 4508 && c.bar != 4509) << c.bar;
  }
  // No bar carries the image tool's button; the sixth bar is never made.
  RECT rc;
  for (CColorToolBar& bar : main->m_wndToolBars) EXPECT_FALSE(GetToolBarButtonRect(&bar, 33134, &rc));
  EXPECT_EQ(main->m_wndToolBars[5].GetSafeHwnd(), nullptr);
  // A button's rectangle lies on the screen where the bar's window is, 6 pixels to the left.
  main->ShowToolBars(TRUE);
  EXPECT_TRUE(Shown(4506) && Shown(4507) && Shown(4509) && Shown(4510));
  EXPECT_FALSE(Shown(4508));
  CToolBar& shapes = main->m_wndToolBars[0];
  ASSERT_TRUE(GetToolBarButtonRect(&shapes, 33249, &rc));
  CRect item;
  shapes.GetItemRect(shapes.CommandToIndex(33249), &item);
  const CRect window = WindowOf(&shapes);
  EXPECT_EQ(CRect(rc), CRect(item.left + window.left - 6, item.top + window.top, item.right + window.left - 6,
                             item.bottom + window.top));
  main->ShowToolBars(FALSE);
  EXPECT_FALSE(Shown(4506) || Shown(4507) || Shown(4509) || Shown(4510));
}

TEST_F(ToolBars, ABarFloatsBesideItsToolsButtonAndGoesWithTheTool) {
  struct Case {
    UINT command;
    int mode;
    UINT bar;
    int dx;
  };
  const Case cases[] = {{32877, kToolBasicShape, 4506, 8},
                        {33107, kToolFigure, 4507, 41},
                        {32869, kToolNodeEdit, 4509, 8},
                        {33341, kToolHand, 4510, 8}};
  for (const Case& c : cases) {
    program->Command(c.command);
    ASSERT_EQ(view->m_toolMode, c.mode) << c.command;
    ASSERT_TRUE(Shown(c.bar)) << c.command;
    CRect button;
    ASSERT_TRUE(main->GetToolButtonRect(c.command, &button));
    EXPECT_TRUE(Bar(c.bar)->IsFloating());
    // The floating window's top left, frame included, is at the point the bar floats at.
    const CRect bar = vel::FloatingBarWindowRect(Bar(c.bar));
    EXPECT_EQ(bar.TopLeft(), CPoint(button.right + c.dx, button.top)) << c.command;
    EXPECT_GT(bar.Width(), bar.Height()) << c.command;  // in a row
    // Another tool takes the bar down; the tool chosen again does as well, back to selecting.
    program->Command(32876);
    EXPECT_FALSE(Shown(c.bar)) << c.command;
    program->Command(c.command);
    EXPECT_TRUE(Shown(c.bar)) << c.command;
    program->Command(c.command);
    EXPECT_EQ(view->m_toolMode, kToolSelect) << c.command;
    EXPECT_FALSE(Shown(c.bar)) << c.command;
  }
}

TEST_F(ToolBars, TheImageToolStandsInAColumnBesideTheToolBoxAndTwiceReturnsToSelecting) {
  EXPECT_TRUE(program->IsEnabled(33134));
  view->OnToolImage();
  ASSERT_EQ(view->m_toolMode, kToolPaint);
  EXPECT_EQ(view->m_nPaintSubTool, kPen);
  ASSERT_TRUE(Shown(4508));
  const CRect box = WindowOf(&main->m_wndToolBox);
  const CRect bar = vel::FloatingBarWindowRect(Bar(4508));
  EXPECT_EQ(bar.TopLeft(), CPoint(box.right + 10, box.top));
  EXPECT_LT(bar.Width(), bar.Height());
  EXPECT_EQ(program->RadioOf(kPen), 1);
  EXPECT_EQ(program->RadioOf(kBrush), 0);
  view->OnToolImage();
  EXPECT_EQ(view->m_toolMode, kToolSelect);
  EXPECT_FALSE(Shown(4508));
  EXPECT_EQ(view->m_nPaintSubTool, 33291u);
  // From another tool with a bar, the image tool takes that bar down.
  program->Command(32877);
  view->OnToolImage();
  EXPECT_FALSE(Shown(4506));
  EXPECT_TRUE(Shown(4508));
}

TEST_F(ToolBars, EachPaintSubToolKeepsItsWidthAndLeavingRestoresTheDrawingsWidth) {
  WriteProfileInt(kSection, "Image LineWidthID", 28676);
  WriteProfileInt(kSection, "Image BrushWidthID", 28675);
  WriteProfileInt(kSection, "Image EraserWidthID", 28999);  // names no width: the default one
  SetDrawingWidth(28680);
  const LONG drawingWidth = main->GetCurrentLineWidth();

  // Entering: the drawing's width is kept, the pen's taken, and the colour bar shows it.
  view->OnToolImage();
  EXPECT_EQ(Stored("Object LineWidthID"), 28680);
  EXPECT_EQ(Stored("Object LineWidth"), drawingWidth);
  EXPECT_EQ(Stored("Object"), 1);
  EXPECT_EQ(main->GetLineWidthCommand(), 28676u);
  EXPECT_EQ(main->m_wndColorBar.m_sizeButton.m_nItem, 28676);
  EXPECT_EQ(main->m_wndColorBar.m_sizeButton.m_nTool, static_cast<int>(kPen));

  // The first switch away from the pen stores nothing for the pen: it only ends that state.
  program->Command(kBrush);
  EXPECT_EQ(view->m_nPaintSubTool, kBrush);
  EXPECT_EQ(Stored("Image LineWidthID"), 28676);
  EXPECT_EQ(Stored("Image LineWidth"), -1);
  EXPECT_EQ(Stored("Object"), 0);
  EXPECT_EQ(main->GetLineWidthCommand(), 28675u);

  // The current sub-tool chosen again writes nothing.
  SetDrawingWidth(28678);
  view->OnPaintSubTool(kBrush);
  EXPECT_EQ(Stored("Image BrushWidthID"), 28675);
  EXPECT_EQ(main->GetLineWidthCommand(), 28678u);

  struct Step {
    UINT to;
    const char* widthKey;  // where the sub-tool left keeps its width
    const char* idKey;
    int stored;         // the width command stored there
    UINT takenCommand;  // the new sub-tool's
  };
  const Step steps[] = {
      {kEraser, "Image BrushWidth", "Image BrushWidthID", 28678, 28673},
      {kSpray, "Image EraserWidth", "Image EraserWidthID", 28673, 28673},
      {kPen, "Image SprayWidth", "Image SprayWidthID", 28673, 28676},
      {kFill, "Image LineWidth", "Image LineWidthID", 28676, 28680},  // the fill paints with the drawing's
      {kEraser, "Object LineWidth", "Object LineWidthID", 28680, 28673},
  };
  for (const Step& s : steps) {
    const LONG width = main->GetCurrentLineWidth();
    view->OnPaintSubTool(s.to);
    EXPECT_EQ(Stored(s.idKey), s.stored) << s.to;
    EXPECT_EQ(Stored(s.widthKey), width) << s.to;
    EXPECT_EQ(main->GetLineWidthCommand(), s.takenCommand) << s.to;
    EXPECT_EQ(main->m_wndColorBar.m_sizeButton.m_nTool, static_cast<int>(s.to));
  }

  // Leaving through another tool keeps the eraser's width and brings the drawing's back.
  SetDrawingWidth(28684);
  program->Command(32876);
  EXPECT_EQ(view->m_toolMode, kToolLine);
  EXPECT_EQ(Stored("Image EraserWidthID"), 28684);
  EXPECT_EQ(main->GetLineWidthCommand(), 28680u);
  EXPECT_EQ(main->GetCurrentLineWidth(), drawingWidth);
  EXPECT_EQ(view->m_nPaintSubTool, 33291u);
  EXPECT_FALSE(Shown(4508));
  // Leaving another tool swaps nothing.
  program->Command(32875);
  EXPECT_EQ(main->GetLineWidthCommand(), 28680u);
}

TEST_F(ToolBars, TheSubToolsOutliveToolChanges) {
  program->Command(32877);
  program->Command(33250);
  program->Command(33107);
  program->Command(33262);
  program->Command(32875);
  program->Command(32877);
  EXPECT_EQ(program->RadioOf(33250), 1);
  EXPECT_EQ(program->RadioOf(33247), 0);
  EXPECT_EQ(program->RadioOf(33262), 1);
}

TEST_F(ToolBars, MenuItemsAndStandardBarButtonsShowTheirPromptWhileOverThem) {
  auto pane = [&] { return main->m_wndStatusBar.GetPaneText(0); };
  // An item of the drawing window's menu, highlighted as a menu tells its frame, then closed.
  CMenu* menu = main->GetMenu();
  ASSERT_NE(menu, nullptr);
  CMenu* effects = nullptr;
  for (UINT i = 0; i < menu->GetMenuItemCount() && !effects; ++i)
    if (CMenu* sub = menu->GetSubMenu(static_cast<int>(i));
        sub && sub->GetMenuState(32850, MF_BYCOMMAND) != UINT(-1))
      effects = sub;
  ASSERT_NE(effects, nullptr);
  main->SendMessage(WM_MENUSELECT, MAKEWPARAM(32850, 0), reinterpret_cast<LPARAM>(effects->GetSafeHmenu()));
  EXPECT_EQ(pane(), "選択ｵﾌﾞｼﾞｪｸﾄをﾌﾚｰﾑに合わせます");
  main->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  EXPECT_EQ(pane(), "");

  // The standard bar's buttons, the effects among them, with the pointer resting on them.
  CColorToolBar& bar = main->m_wndStandardBar;
  ASSERT_TRUE(bar.IsVisible());
  struct Case {
    UINT command;
    const char* prompt;
  };
  const Case cases[] = {
      {32852, "選択ｵﾌﾞｼﾞｪｸﾄを結合します"},       {32853, "最初に選択したｵﾌﾞｼﾞｪｸﾄを他のｵﾌﾞｼﾞｪｸﾄでｶｯﾄします"},
      {32851, "選択ｵﾌﾞｼﾞｪｸﾄの輪郭を作成します"}, {32841, "選択ｵﾌﾞｼﾞｪｸﾄをｸﾞﾙｰﾌﾟにします"},
      {32842, "選択したｸﾞﾙｰﾌﾟを解除します"},     {57600, "新しい図面を作成します"}};
  for (const Case& c : cases) {
    const int index = bar.CommandToIndex(c.command);
    ASSERT_GE(index, 0) << c.command;
    CRect r;
    bar.GetItemRect(index, &r);
    vel::SimulateMouseMove(&bar, r.CenterPoint());
    EXPECT_EQ(pane(), c.prompt) << c.command;
  }
  vel::SimulateMouseLeave(&bar);
  EXPECT_EQ(pane(), "");
}

TEST(ToolBarPictures, EachBarsStripHoldsOnePictureForEachOfItsButtons) {
  RegisterProgramResources();
  struct Case {
    UINT bar;
    UINT normal, disabled;  // 0: the bar greys its own pictures
  };
  const Case cases[] = {{433, 497, 460}, {347, 436, 437}, {345, 438, 439},
                        {362, 362, 0},   {363, 440, 441}, {465, 469, 468}};
  for (const Case& c : cases) {
    const ToolBarResource* res = FindToolBarResource(c.bar);
    ASSERT_NE(res, nullptr) << c.bar;
    int buttons = 0;
    for (UINT id : res->ids) buttons += id != ID_SEPARATOR;
    for (UINT strip : {c.normal, c.disabled}) {
      if (strip == 0) continue;
      CBitmap bitmap;
      ASSERT_TRUE(bitmap.LoadBitmap(strip)) << strip;
      BITMAP bm{};
      bitmap.GetBitmap(&bm);
      EXPECT_EQ(bm.bmWidth, buttons * res->cxImage) << strip;
      EXPECT_EQ(bm.bmHeight, res->cyImage) << strip;
    }
  }
}

}  // namespace
}  // namespace vtest
