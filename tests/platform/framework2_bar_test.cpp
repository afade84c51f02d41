// Bars: tool bars from resources with their layout, button info and the idle update; clicks that
// run commands; status panes by index and id with texts, widths and owner drawing; docking,
// floating and hiding; and the bar-state record that round-trips or is refused whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "platform/framework/button.h"
#include "platform/framework/desktop_seams.h"
#include "platform/framework/dialog_bar.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/status_bar.h"
#include "platform/framework/tool_bar.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/system/profile.h"
#include "tests/platform/framework_fixture.h"

namespace {

using namespace fwtest;

// Real bars are attached to a frame window with a document and then driven as a user or the idle
// loop would drive them. The fixture builds the frame, a tool bar from a registered resource and a
// status bar with three panes, and clears the command log last. Tests then run the idle update,
// simulate mouse clicks or move the bars, and read the outcome from button styles, rectangles,
// pixels and the log. Bar states pass through the profile, where a damaged record must leave the
// bars as they were.
constexpr UINT IDR_TOOLS = 7601;
// Serves as the id of the dialog bar, and in the damaged records as a bar that the frame does not
// have.
constexpr UINT IDW_TOOLS2 = 0xE810;

// Paints its pane in one flat colour and keeps the pane's index, so a test can check both that
// drawing was asked for and where it landed. -1 means that it never was.
class OwnerPaneBar : public CStatusBar {
 public:
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    CBrush brush(RGB(200, 0, 0));
    CDC::FromHandle(dis->hDC)->FillRect(&dis->rcItem, &brush);
    drawnPane = static_cast<int>(dis->itemID);
  }
  int drawnPane = -1;
};

class FrameworkBars : public ::testing::Test {
 protected:
  // The order matters: the resource must be registered before LoadToolBar looks it up, and both
  // bars need the frame as their parent. The checks are ASSERTs because a null frame or document
  // would be used further on.
  void SetUp() override {
    RegisterToolBarResource(IDR_TOOLS, {0,
                                        16,
                                        15,
                                        {ID_VIEW_AND_DOC, ID_SEPARATOR, ID_CHECKED, ID_DISABLED_BY_DOC,
                                         ID_NOBODY, ID_TOOL_FIRST + 1, ID_TOOL_FIRST + 2}});
    ASSERT_NE(program.main, nullptr);
    doc = program.NewDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(tools.Create(program.main));
    ASSERT_TRUE(tools.LoadToolBar(IDR_TOOLS));
    ASSERT_TRUE(status.Create(program.main));
    // The first pane carries the separator id and becomes the stretching message pane; the other
    // two are tied to commands.
    const UINT panes[] = {ID_SEPARATOR, ID_CHECKED, ID_UNTOUCHED};
    ASSERT_TRUE(status.SetIndicators(panes, 3));
    program.main->MoveWindow(0, 0, 640, 480);
    // Creating the document and the windows may already have logged something, and the tests
    // compare the whole log.
    Log().clear();
  }
  // Members are destroyed in reverse order, so both bars go before the program that owns their
  // frame.
  Program program;
  TestDoc* doc = nullptr;
  CToolBar tools;
  OwnerPaneBar status;
};

TEST_F(FrameworkBars, ToolBarButtonsComeFromTheResourceWithTheirLayout) {
  ASSERT_EQ(tools.GetCount(), 7);
  // Positions count separators too: the resource lists the view command, a separator and then this
  // one, so its index is 2.
  EXPECT_EQ(tools.CommandToIndex(ID_CHECKED), 2);
  EXPECT_EQ(tools.CommandToIndex(ID_APP_EXIT), -1);
  EXPECT_EQ(tools.GetItemID(1), ID_SEPARATOR);
  UINT id = 0, style = 0;
  int image = -1;
  tools.GetButtonInfo(2, id, style, image);
  EXPECT_EQ(id, ID_CHECKED);
  EXPECT_EQ(style, TBBS_BUTTON);
  EXPECT_EQ(image, 1);  // separators take no image
  tools.GetButtonInfo(1, id, style, image);
  EXPECT_EQ(style, TBBS_SEPARATOR);
  // 16 x 15 images in 23 x 22 buttons; an 8-pixel separator.
  CRect r0, r1, r2;
  tools.GetItemRect(0, &r0);
  tools.GetItemRect(1, &r1);
  tools.GetItemRect(2, &r2);
  EXPECT_EQ(r0.Size(), CSize(23, 22));
  EXPECT_EQ(r1.left, r0.right);
  EXPECT_EQ(r1.Width(), 8);
  EXPECT_EQ(r2.left, r1.right);
  // For a separator the last argument is a width in pixels and not an image index.
  tools.SetButtonInfo(1, ID_SEPARATOR, TBBS_SEPARATOR, 30);  // a wider separator moves the rest
  tools.GetItemRect(2, &r2);
  EXPECT_EQ(r2.left, r0.right + 30);
  tools.SetButtonStyle(5, TBBS_CHECKGROUP);
  EXPECT_EQ(tools.GetButtonStyle(5), TBBS_CHECKGROUP);
  CRect none;
  // An index out of range gives a null rectangle, not the one of a neighbouring button.
  tools.GetItemRect(99, &none);
  EXPECT_TRUE(none.IsRectNull());
  EXPECT_FALSE(tools.LoadToolBar(9999));
}

TEST_F(FrameworkBars, IdleUpdateSetsButtonsAndPanesAndClicksRunEnabledCommands) {
  // The disabled and checked states come from the update handlers, so nothing below holds before
  // this call.
  program.app.RunIdle();
  EXPECT_FALSE(tools.GetButtonStyle(0) & TBBS_DISABLED);
  EXPECT_TRUE(tools.GetButtonStyle(2) & TBBS_CHECKED);
  EXPECT_TRUE(tools.GetButtonStyle(3) & TBBS_DISABLED);
  EXPECT_TRUE(tools.GetButtonStyle(4) & TBBS_DISABLED);  // nobody handles it
  EXPECT_FALSE(tools.GetButtonStyle(5) & TBBS_CHECKED);
  EXPECT_TRUE(tools.GetButtonStyle(6) & TBBS_CHECKED);  // the radio of the tools
  EXPECT_EQ(status.GetPaneText(1), "checked");          // the update handler's text

  // Takes the rectangle anew on each call and presses and releases at its centre, both on the same
  // button.
  auto click = [&](int index) {
    CRect r;
    tools.GetItemRect(index, &r);
    vel::SimulateMouseDown(&tools, vel::MouseButton::Left, r.CenterPoint());
    vel::SimulateMouseUp(&tools, vel::MouseButton::Left, r.CenterPoint());
  };
  click(0);
  click(3);  // disabled: nothing runs
  click(6);
  // Comparing the whole log also shows that the disabled button between the two clicks added
  // nothing.
  EXPECT_EQ(Log(), (std::vector<std::string>{"view", "view:tool " + std::to_string(ID_TOOL_FIRST + 2)}));
  // A press that leaves the button before the release is no click.
  CRect r;
  tools.GetItemRect(0, &r);
  vel::SimulateMouseDown(&tools, vel::MouseButton::Left, r.CenterPoint());
  // The release is 40 pixels to the right of the pressed button, and the log must stay at its two
  // entries.
  vel::SimulateMouseUp(&tools, vel::MouseButton::Left, CPoint(r.right + 40, r.top + 2));
  EXPECT_EQ(Log().size(), 2u);
}

TEST_F(FrameworkBars, StatusPanesByIndexAndIdWithWidthsAndOwnerDrawing) {
  ASSERT_EQ(status.GetCount(), 3);
  EXPECT_EQ(status.CommandToIndex(ID_UNTOUCHED), 2);
  EXPECT_EQ(status.GetItemID(1), ID_CHECKED);
  EXPECT_TRUE(status.GetPaneStyle(0) & SBPS_STRETCH);
  // Fixed widths for the last two panes leave the remainder of the bar to pane 0.
  status.SetPaneInfo(1, ID_CHECKED, SBPS_NORMAL, 60);
  status.SetPaneInfo(2, ID_UNTOUCHED, SBPS_OWNERDRAW, 40);
  UINT id = 0, style = 0;
  int width = 0;
  status.GetPaneInfo(1, id, style, width);
  EXPECT_EQ(width, 60);
  EXPECT_TRUE(status.SetPaneText(0, "準備完了"));
  EXPECT_EQ(status.GetPaneText(0), "準備完了");
  // There are three panes, so index 5 is refused.
  EXPECT_FALSE(status.SetPaneText(5, "x"));
  CRect client, p0, p1, p2;
  status.GetClientRect(&client);
  status.GetItemRect(0, &p0);
  status.GetItemRect(1, &p1);
  status.GetItemRect(2, &p2);
  // The fixed panes sit at the right; the message pane takes the rest.
  EXPECT_LE(p2.right, client.right);
  // A few pixels are allowed for the border at the right end of the bar.
  EXPECT_GE(p2.right, client.right - 4);
  EXPECT_LT(p0.right, p1.left);
  EXPECT_GT(p0.Width(), client.Width() / 2);
  // Painting is forced at once, because DrawItem has to have run before its record and the pixel
  // are read.
  vel::PresentNow(&status);
  EXPECT_EQ(status.drawnPane, 2);
  EXPECT_EQ(vel::GetBackImagePixel(&status, p2.CenterPoint().x, p2.CenterPoint().y), RGB(200, 0, 0));
}

TEST_F(FrameworkBars, BarsDockAtTheSidesFloatAndHide) {
  // Docking needs the consent of both: the frame allows each side, the bar only left and top.
  program.main->EnableDocking(CBRS_ALIGN_ANY);
  tools.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP);
  // Allowing other sides does not move the bar, which is still at the top.
  EXPECT_EQ(tools.GetDockSide(), CBRS_ALIGN_TOP);
  program.main->DockControlBar(&tools, AFX_IDW_DOCKBAR_LEFT);
  EXPECT_EQ(tools.GetDockSide(), CBRS_ALIGN_LEFT);
  CRect r0, r2;
  tools.GetItemRect(0, &r0);
  tools.GetItemRect(2, &r2);
  EXPECT_EQ(r2.left, r0.left);  // stacked downwards
  EXPECT_GT(r2.top, r0.bottom);
  program.main->DockControlBar(&tools, AFX_IDW_DOCKBAR_BOTTOM);  // not allowed for this bar
  // A refused side leaves the bar where it was, neither floating nor back at the top.
  EXPECT_EQ(tools.GetDockSide(), CBRS_ALIGN_LEFT);
  program.main->FloatControlBar(&tools, CPoint(300, 200), CBRS_ALIGN_TOP);
  EXPECT_TRUE(tools.IsFloating());
  // A floating bar belongs to no side, so the value is zero, whatever alignment it was floated
  // with.
  EXPECT_EQ(tools.GetDockSide(), 0u);
  // The floating window's top left, frame included, is at the point.
  EXPECT_EQ(vel::FloatingBarWindowRect(&tools).TopLeft(), CPoint(300, 200));
  tools.GetItemRect(0, &r0);
  tools.GetItemRect(2, &r2);
  EXPECT_EQ(r2.top, r0.top);  // floated along the top: in a row
  // Floated with the left alignment: in a column, in a window as narrow as a button, which bears
  // the bar's title.
  tools.SetWindowText("道具");
  // The bar is floating already; the second call moves it and turns its row into a column.
  program.main->FloatControlBar(&tools, CPoint(320, 210), CBRS_ALIGN_LEFT);
  const QWidgetList windows = QApplication::topLevelWidgets();
  // The title is looked for among all top-level windows, as the floating frame is not one that the
  // test holds.
  EXPECT_TRUE(std::any_of(windows.begin(), windows.end(),
                          [](QWidget* w) { return w->windowTitle() == QString::fromUtf8("道具"); }));
  tools.GetItemRect(0, &r0);
  tools.GetItemRect(2, &r2);
  EXPECT_EQ(r2.left, r0.left);
  EXPECT_GT(r2.top, r0.bottom);
  EXPECT_EQ(vel::FloatingBarWindowRect(&tools).TopLeft(), CPoint(320, 210));
  CRect win;
  tools.GetWindowRect(&win);
  EXPECT_LT(win.Width(), win.Height());
  program.main->DockControlBar(&tools);  // the first side both allow
  EXPECT_EQ(tools.GetDockSide(), CBRS_ALIGN_TOP);
  EXPECT_TRUE(tools.IsVisible());
  // The second argument hides the bar and the third asks for it to happen at once, so the next
  // line can check it.
  program.main->ShowControlBar(&tools, FALSE, FALSE);
  EXPECT_FALSE(tools.IsVisible());
  EXPECT_FALSE(tools.IsWindowVisible());
  EXPECT_EQ(program.main->GetControlBar(AFX_IDW_STATUS_BAR), &status);
}

TEST_F(FrameworkBars, BarStateRoundTripsThroughTheProfile) {
  program.main->EnableDocking(CBRS_ALIGN_ANY);
  tools.EnableDocking(CBRS_ALIGN_ANY);
  program.main->DockControlBar(&tools, AFX_IDW_DOCKBAR_RIGHT);
  program.main->ShowControlBar(&status, FALSE, FALSE);
  program.main->SaveBarState("Bars");
  // Both bars are moved away from the saved state first, as otherwise a load that did nothing
  // would pass.
  program.main->DockControlBar(&tools, AFX_IDW_DOCKBAR_TOP);
  program.main->ShowControlBar(&status, TRUE, FALSE);
  ASSERT_TRUE(program.main->LoadBarState("Bars"));
  EXPECT_EQ(tools.GetDockSide(), CBRS_ALIGN_RIGHT);
  EXPECT_FALSE(status.IsVisible());

  program.main->FloatControlBar(&tools, CPoint(120, 90), CBRS_ALIGN_LEFT);
  // The second save replaces the first in the same section, so the load after it must bring back
  // the floating bar and not the docked one.
  program.main->SaveBarState("Bars");
  program.main->DockControlBar(&tools, AFX_IDW_DOCKBAR_TOP);
  ASSERT_TRUE(program.main->LoadBarState("Bars"));
  EXPECT_TRUE(tools.IsFloating());
  EXPECT_EQ(vel::FloatingBarWindowRect(&tools).TopLeft(), CPoint(120, 90));
  // A section that was never saved is reported as a failure.
  EXPECT_FALSE(program.main->LoadBarState("NoSuchSection"));
}

TEST_F(FrameworkBars, DamagedOrMismatchedBarStateIsRefusedWhole) {
  program.main->EnableDocking(CBRS_ALIGN_ANY);
  tools.EnableDocking(CBRS_ALIGN_ANY);
  const std::string t = std::to_string(AFX_IDW_TOOLBAR), s = std::to_string(AFX_IDW_STATUS_BAR);
  // Each record would hide the status bar first, so a half-applied record shows.
  const std::string goodStatus = s + ",0," + std::to_string(CBRS_ALIGN_BOTTOM) + ",0,0,0";
  // A record is the format mark, the number of bars and then one group per bar, split by
  // semicolons. Each row breaks a single rule, so a missing check shows up by its own text. The
  // side 12288 is 8192 + 4096, two bits, where 16384 is one.
  const std::string records[] = {
      "VBS2;2;" + goodStatus + ";" + t + ",1,16384,0,0,0",                           // another format
      "VBS1;3;" + goodStatus + ";" + t + ",1,16384,0,0,0",                           // count does not match
      "VBS1;2;" + goodStatus + ";" + std::to_string(IDW_TOOLS2) + ",1,16384,0,0,0",  // a bar this frame lacks
      "VBS1;2;" + goodStatus + ";" + t + ",1,12288,0,0,0",                           // two sides at once
      "VBS1;2;" + goodStatus + ";" + s + ",1,16384,0,0,0",                           // the same bar twice
      "VBS1;2;" + goodStatus + ";" + t + ",1,16384,0,0",                             // a field short
      "VBS1;2;" + goodStatus + ";" + t + ",1,16384,0,x,0",                           // not a number
      "VBS1;2;" + goodStatus + ";" + t + ",1,16384,1,99999999,0",                    // absurd position
      "VBS1;2;" + goodStatus + ";" + t + ",2,16384,0,0,0",                           // visibility not 0/1
      "VBS1;99999999999999;" + goodStatus,
      "",
  };
  for (const std::string& record : records) {
    // The text goes straight into the profile entry that LoadBarState reads, as SaveBarState would
    // not write such records.
    WriteProfileString("Bars", "BarState", record.c_str());
    EXPECT_FALSE(program.main->LoadBarState("Bars")) << record;
    // The good status group comes first, so a loader that applied groups as it read them would
    // have hidden this bar. Since nothing may change, each record also starts from the same state
    // as the one before.
    EXPECT_TRUE(status.IsVisible()) << record;
    EXPECT_EQ(tools.GetDockSide(), CBRS_ALIGN_TOP) << record;
  }
}

TEST_F(FrameworkBars, DialogBarControlsReachTheViewAndFollowTheIdleUpdate) {
  constexpr UINT IDD_BAR = 7602;
  // Positions and sizes are in dialog units, so the size check below has to convert them to
  // pixels.
  RegisterDialogTemplate(IDD_BAR, {"",
                                   200,
                                   16,
                                   {{ControlKind::PushButton, ID_VIEW_AND_DOC, "表示", 2, 2, 40, 12, 0},
                                    {ControlKind::PushButton, ID_DISABLED_BY_DOC, "無効", 45, 2, 40, 12, 0},
                                    {ControlKind::CheckBox, ID_CHECKED, "印", 90, 2, 40, 12, 0},
                                    {ControlKind::PushButton, ID_NOBODY, "誰も", 135, 2, 40, 12, 0}},
                                   0});
  CDialogBar bar;
  ASSERT_TRUE(bar.Create(program.main, IDD_BAR, CBRS_TOP, IDW_TOOLS2));
  // An unknown template fails and leaves the bar already created usable, as the lines below go on
  // with it.
  EXPECT_FALSE(bar.Create(program.main, 9999, CBRS_TOP, IDW_TOOLS2));
  EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE), vel::DialogUnitsToPixels(CRect(0, 0, 200, 16)).Size());
  program.app.RunIdle();
  EXPECT_TRUE(bar.GetDlgItem(ID_VIEW_AND_DOC)->IsWindowEnabled());
  EXPECT_FALSE(bar.GetDlgItem(ID_DISABLED_BY_DOC)->IsWindowEnabled());
  EXPECT_FALSE(bar.GetDlgItem(ID_NOBODY)->IsWindowEnabled());
  EXPECT_EQ(bar.IsDlgButtonChecked(ID_CHECKED), 1u);
  // The check box starts with another caption; the update handler sets this text along with the
  // check mark.
  EXPECT_EQ(bar.GetDlgItemText(ID_CHECKED), "checked");
  static_cast<CButton*>(bar.GetDlgItem(ID_VIEW_AND_DOC))->Click();
  static_cast<CButton*>(bar.GetDlgItem(ID_DISABLED_BY_DOC))->Click();  // disabled: no click
  // One entry only: the disabled button must ignore a click made from code as well, and it is
  // disabled just because the idle update ran first.
  EXPECT_EQ(Log(), (std::vector<std::string>{"view"}));
}

}  // namespace
