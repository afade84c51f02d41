// The tool palette in the running program: its buttons placed and tipped, choosing the tools of a
// drawing as one radio group (the tools not there yet disabled), and the two colour swatches with
// their tips and colour dialog.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/draw_doc.h"
#include "model/geometry/shape_makers.h"
#include "model/obj_poly.h"
#include "platform/framework/color_dialog.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/sys_color.h"
#include "platform/system/profile.h"
#include "tests/common/running_app.h"
#include "view/draw_view.h"
#include "view/tool.h"

namespace {

using stest::ProgramFolders;
using stest::RunningApp;

constexpr UINT kSelect = 32875, kNode = 32869, kLine = 32876, kRect = 32877, kStar = 33107, kZoom = 32005,
               kLabel = 33318, kOther = 33341;

class ToolBox : public ::testing::Test {
 protected:
  void SetUp() override {
    app = std::make_unique<RunningApp>();
    main = app->Frame();
    ASSERT_NE(main, nullptr);
    main->SendMessage(WM_COMMAND, 57600);  // a new drawing: the main bars show
    vel::ProcessPendingMessages();
    Idle();
  }
  void Idle() {
    if (CWinApp* pApp = AfxGetApp()) pApp->OnIdle(0);
  }
  CCustomIconButton* Button(UINT id) { return main->m_wndToolBox.GetToolButton(id); }
  void Click(UINT id) {
    CCustomIconButton* b = Button(id);
    vel::SimulateMouseDown(b, vel::MouseButton::Left, CPoint(14, 14));
    vel::SimulateMouseUp(b, vel::MouseButton::Left, CPoint(14, 14));
    Idle();
  }
  UINT Checked() {
    UINT checked = 0;
    for (const CToolBoxBar::Tool& tool : CToolBoxBar::kTools)
      if (Button(tool.command)->GetCheck() & 1) {
        EXPECT_EQ(checked, 0u) << "two checked buttons";
        checked = tool.command;
      }
    return checked;
  }
  CDrawView* View() { return dynamic_cast<CDrawView*>(app->ActiveView()); }
  std::string Tip(UINT_PTR idFrom, UINT flags) {
    NMTTDISPINFO info;
    info.hdr.code = TTN_NEEDTEXT;
    info.hdr.idFrom = idFrom;
    info.uFlags = flags;
    main->m_wndToolBox.SendMessage(WM_NOTIFY, idFrom, reinterpret_cast<LPARAM>(&info));
    return info.szText;
  }

  ProgramFolders folders;
  std::unique_ptr<RunningApp> app;
  CMainFrame* main = nullptr;
};

TEST_F(ToolBox, TheBarFloatsWithItsButtonsInTwoColumnsAndItsSwatchesBelow) {
  CToolBoxBar& bar = main->m_wndToolBox;
  EXPECT_TRUE(bar.IsFloating());
  EXPECT_TRUE(bar.IsVisible());
  CRect client;
  bar.GetClientRect(&client);
  EXPECT_EQ(client.Size(), CSize(72, 371));
  for (const CToolBoxBar::Tool& tool : CToolBoxBar::kTools) {
    CRect rc;
    Button(tool.command)->GetWindowRect(&rc);
    bar.ScreenToClient(&rc);
    EXPECT_EQ(rc, CRect(tool.x, tool.y, tool.x + 28, tool.y + 28)) << tool.command;
    // The tip names the tool and its key.
    EXPECT_FALSE(Tip(reinterpret_cast<UINT_PTR>(Button(tool.command)), TTF_IDISHWND).empty());
  }
  EXPECT_EQ(Tip(reinterpret_cast<UINT_PTR>(Button(kSelect)), TTF_IDISHWND), "選択(Ctrl+1)");
  EXPECT_EQ(Tip(reinterpret_cast<UINT_PTR>(Button(kLine)), TTF_IDISHWND), "直線(Ctrl+6)");
  CRect swatch;
  bar.m_wndFill.GetWindowRect(&swatch);
  bar.ScreenToClient(&swatch);
  EXPECT_EQ(swatch, CRect(40, 330, 65, 355));
  EXPECT_FALSE(bar.GetDlgItem(1655)->IsWindowVisible());  // the titles are drawn by the bar
  EXPECT_FALSE(bar.GetDlgItem(1915)->IsWindowVisible());
  // The frame finds the buttons for the tools' bars.
  RECT rect;
  ASSERT_TRUE(main->GetToolButtonRect(kRect, &rect));
  CRect onScreen;
  Button(kRect)->GetWindowRect(&onScreen);
  EXPECT_EQ(CRect(rect), onScreen);
  EXPECT_FALSE(main->GetToolButtonRect(4711, &rect));
}

TEST_F(ToolBox, TheButtonsChooseTheirTools) {
  for (UINT id : {kSelect, kNode, kLine, kRect, kStar, kZoom, kLabel, kOther})
    EXPECT_TRUE(Button(id)->IsWindowEnabled()) << id;

  Click(kLine);
  EXPECT_EQ(View()->m_toolMode, kToolLine);
  EXPECT_EQ(Checked(), kLine);
  Click(kRect);
  EXPECT_EQ(View()->m_toolMode, kToolBasicShape);
  EXPECT_EQ(Checked(), kRect);
  // The label button makes the drawing a label design on the shipped address book.
  Click(kLabel);
  EXPECT_EQ(Checked(), kLabel);
  EXPECT_EQ(View()->m_toolMode, kToolLabel);
  EXPECT_TRUE(View()->m_bLabelMode);
}

TEST_F(ToolBox, AToolChosenByMenuOrKeyMarksItsButton) {
  main->SendMessage(WM_COMMAND, kStar);
  EXPECT_EQ(View()->m_toolMode, kToolFigure);
  EXPECT_EQ(Checked(), kStar);
  // Chosen again, the figure tool gives way to the select tool, whose button is marked then.
  main->SendMessage(WM_COMMAND, kStar);
  EXPECT_EQ(View()->m_toolMode, kToolSelect);
  EXPECT_EQ(Checked(), kSelect);
  // Label creation sent as a command marks the label button; in label mode it gives way to the
  // select tool the second time.
  main->SendMessage(WM_COMMAND, kLabel);
  EXPECT_EQ(View()->m_toolMode, kToolLabel);
  EXPECT_EQ(Checked(), kLabel);
  main->SendMessage(WM_COMMAND, kLabel);
  EXPECT_EQ(View()->m_toolMode, kToolSelect);
  EXPECT_EQ(Checked(), kSelect);
}

TEST_F(ToolBox, TheSwatchTipsGiveTheColoursOneValueALineOrSayThereIsNone) {
  CToolBoxBar& bar = main->m_wndToolBox;
  bar.m_crLine = RGB(10, 20, 30);
  bar.m_crFill = RGB(200, 100, 0);
  EXPECT_EQ(Tip(CToolBoxBar::kLineSwatch, 0), "ﾗｲﾝ R:10 G:20 B:30");
  EXPECT_EQ(bar.m_toolTip.GetMaxTipWidth(), 10);
  EXPECT_EQ(Tip(CToolBoxBar::kFillSwatch, 0), "ﾍﾟｲﾝ R:200 G:100 B:0");
  bar.m_bNullFill = TRUE;
  EXPECT_EQ(Tip(CToolBoxBar::kFillSwatch, 0), "透過");
  EXPECT_EQ(bar.m_toolTip.GetMaxTipWidth(), 40);
}

TEST_F(ToolBox, TheMouseOverASwatchBringsUpItsTip) {
  CToolBoxBar& bar = main->m_wndToolBox;
  bar.m_crFill = RGB(1, 2, 3);
  vel::SimulateMouseMove(&bar.m_wndFill, CPoint(12, 12));
  ASSERT_TRUE(vel::HasTimer(&bar.m_toolTip, 1));
  vel::FireTimer(&bar.m_toolTip, 1);
  EXPECT_TRUE(bar.m_toolTip.IsWindowVisible());
  EXPECT_EQ(bar.m_toolTip.GetWindowText(), "ﾍﾟｲﾝ R:1 G:2 B:3");
}

TEST_F(ToolBox, DoubleClickingASwatchChoosesItsColourAndCancellingChangesNothing) {
  CToolBoxBar& bar = main->m_wndToolBox;
  bar.m_bNullFill = TRUE;
  std::optional<COLORREF> answer = RGB(0, 128, 255);
  int asked = 0;
  vel::ColorDialogChooser chooser([&](COLORREF, DWORD) {
    ++asked;
    return answer;
  });
  vel::SimulateDoubleClick(&bar.m_wndFill, vel::MouseButton::Left, CPoint(12, 12));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(bar.m_crFill, RGB(0, 128, 255));
  EXPECT_FALSE(bar.m_bNullFill);
  EXPECT_EQ(main->GetCurrentFillColor(), RGB(0, 128, 255));
  EXPECT_FALSE(main->GetNoFill());
  vel::PresentNow(&bar.m_wndFill);
  EXPECT_EQ(vel::GetBackImagePixel(&bar.m_wndFill, 12, 12), RGB(0, 128, 255));

  answer.reset();  // cancelled
  vel::SimulateDoubleClick(&bar.m_wndLine, vel::MouseButton::Left, CPoint(12, 12));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(bar.m_crLine, 0u);
  EXPECT_EQ(main->GetCurrentLineColor(), 0u);

  // Elsewhere on the bar a double click opens nothing.
  vel::SimulateDoubleClick(&bar, vel::MouseButton::Left, CPoint(36, 300 - 40));
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(bar.IsFloating());
}

TEST_F(ToolBox, AChosenColourReachesTheSelectionOfTheDrawingButALineColourNotThePaintTool) {
  CDrawView* view = View();
  ASSERT_NE(view, nullptr);
  PolyNode nodes[5];
  MakeRectPath(nodes, 1000, 1000, 9000, 9000);
  auto* rect = new CObjPoly(nodes, 5);  // the page owns it
  rect->m_bBrush = TRUE;
  rect->m_logbrush = {BS_SOLID, RGB(255, 0, 0), 0};
  rect->m_logpen = {PS_SOLID, {1, 0}, 0};
  view->GetDocument()->Add(rect);
  view->m_selection.push_back(rect);
  CToolBoxBar& bar = main->m_wndToolBox;
  vel::ColorDialogChooser chooser([](COLORREF, DWORD) { return std::optional<COLORREF>(RGB(0, 0, 200)); });
  vel::SimulateDoubleClick(&bar.m_wndFill, vel::MouseButton::Left, CPoint(12, 12));
  EXPECT_EQ(rect->m_logbrush.lbColor, RGB(0, 0, 200));
  vel::SimulateDoubleClick(&bar.m_wndLine, vel::MouseButton::Left, CPoint(12, 12));
  EXPECT_EQ(rect->m_logpen.lopnColor, RGB(0, 0, 200));
  // With the paint tool current the swatch and the frame take a line colour, the drawing not.
  view->m_toolMode = kToolPaint;
  vel::ColorDialogChooser green([](COLORREF, DWORD) { return std::optional<COLORREF>(RGB(0, 150, 0)); });
  vel::SimulateDoubleClick(&bar.m_wndLine, vel::MouseButton::Left, CPoint(12, 12));
  EXPECT_EQ(bar.m_crLine, RGB(0, 150, 0));
  EXPECT_EQ(main->GetCurrentLineColor(), RGB(0, 150, 0));
  EXPECT_EQ(rect->m_logpen.lopnColor, RGB(0, 0, 200));
  view->m_toolMode = kToolSelect;
  view->m_selection.clear();
}

// A line colour chosen on the swatch is a line again for the whole frame: the colour bar shows no
// cross for it and the profile keeps no "none".
TEST(ToolBoxColours, ALineColourChosenOnTheSwatchEndsTheFramesNoLine) {
  ProgramFolders folders;
  WriteProfileInt("User Color Section", "Null Line", 1);
  {
    RunningApp app;
    CMainFrame* main = app.Frame();
    main->SendMessage(WM_COMMAND, 57600);
    vel::ProcessPendingMessages();
    ASSERT_TRUE(main->m_bNoLine);
    CToolBoxBar& bar = main->m_wndToolBox;
    vel::ColorDialogChooser chooser([](COLORREF, DWORD) { return std::optional<COLORREF>(RGB(0, 0, 200)); });
    vel::SimulateDoubleClick(&bar.m_wndLine, vel::MouseButton::Left, CPoint(12, 12));
    EXPECT_FALSE(bar.m_bNullLine);
    EXPECT_FALSE(main->m_bNoLine);
    EXPECT_EQ(main->GetCurrentLineColor(), RGB(0, 0, 200));
    app.Close();
  }
  EXPECT_EQ(GetProfileInt("User Color Section", "Null Line", 1), 0u);
}

TEST(ToolBoxColours, ANoneLineFromTheProfileShowsItsColourCrossedOut) {
  ProgramFolders folders;
  WriteProfileInt("User Color Section", "Null Line", 1);
  WriteProfileInt("User Color Section", "Border Color", static_cast<int>(RGB(0, 0, 255)));
  RunningApp app;
  CMainFrame* main = app.Frame();
  main->SendMessage(WM_COMMAND, 57600);
  vel::ProcessPendingMessages();
  CToolBoxBar& bar = main->m_wndToolBox;
  EXPECT_TRUE(bar.m_bNullLine);
  bar.m_wndLine.Invalidate();
  vel::PresentNow(&bar.m_wndLine);
  // The swatch is 25 pixels; its border runs 3 pixels in, the cross through the middle.
  EXPECT_EQ(vel::GetBackImagePixel(&bar.m_wndLine, 3, 12), RGB(0, 0, 255));
  EXPECT_EQ(vel::GetBackImagePixel(&bar.m_wndLine, 12, 12), RGB(0, 0, 0));
  EXPECT_EQ(vel::GetBackImagePixel(&bar.m_wndLine, 8, 12), GetSysColor(COLOR_BTNFACE));
}

}  // namespace
