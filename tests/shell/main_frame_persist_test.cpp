// The main frame's placement and bar layout from one run of the program to the next, and what it
// does with stored records that are damaged or come from a build with other bars.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/framework/dock_state.h"
#include "platform/framework/sys_metrics.h"
#include "platform/framework/window_seams.h"
#include "platform/system/profile.h"
#include "tests/common/running_app.h"

namespace {

using stest::ProgramFolders;
using stest::RunningApp;

// Reads the rectangle the frame has when neither maximized nor minimized, so the value stays the
// same after the frame is maximized and can be compared between runs.
CRect FrameRect(CMainFrame* pFrame) {
  WINDOWPLACEMENT wp;
  pFrame->GetWindowPlacement(&wp);
  return CRect(wp.rcNormalPosition);
}

// The expected rectangle is worked out with integer arithmetic. A work area of 1000 x 800 at the
// origin gives a size of 800 x 640, placed at (100, 80) so that equal margins remain on both
// sides.
TEST(MainFramePersistence, TheFirstStartCentresTheFrameOnTheWorkAreaAtFourFifthsOfItsSize) {
  ProgramFolders folders;
  RunningApp run;
  ASSERT_TRUE(run.started);
  CRect work;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  CRect frame;
  run.Frame()->GetWindowRect(&frame);
  const CSize size(work.Width() * 4 / 5, work.Height() * 4 / 5);
  EXPECT_EQ(frame,
            CRect(CPoint(work.left + (work.Width() - size.cx) / 2, work.top + (work.Height() - size.cy) / 2),
                  size));
  EXPECT_EQ(FrameRect(run.Frame()), frame) << "the placement is the whole window's";
}

// Two runs share one ProgramFolders, which carries the profile from the first to the second. Each
// run has its own block, so the first is gone before the second starts.
TEST(MainFramePersistence, PlacementAndBarLayoutComeBackAtTheNextStart) {
  ProgramFolders folders;
  CRect placed;
  {
    RunningApp first;
    CMainFrame* pFrame = first.Frame();
    pFrame->SendMessage(WM_COMMAND, 57600);  // a drawing: the main bars show
    vel::ProcessPendingMessages();
    pFrame->MoveWindow(40, 50, 700, 520);
    pFrame->DockControlBar(&pFrame->m_wndStandardBar, AFX_IDW_DOCKBAR_BOTTOM);
    // Taken while the frame still exists, after the move and the docking, so it is the state that
    // closing has to store.
    placed = FrameRect(pFrame);
    first.Close();
  }
  char expected[96];
  // The record is ten numbers. The second is the show command, 1 for a normal window, and the last
  // four are edges, not a size: a left edge of 40 with a width of 700 is stored with a right edge
  // of 740.
  std::snprintf(expected, sizeof expected, "0,1,0,0,0,0,%d,%d,%d,%d", static_cast<int>(placed.left),
                static_cast<int>(placed.top), static_cast<int>(placed.right),
                static_cast<int>(placed.bottom));
  EXPECT_EQ(GetProfileString("Settings", "WindowPos", ""), expected);
  // The string above is built from the measured rectangle, so this separate check shows that the
  // move itself took effect.
  EXPECT_EQ(placed.Size(), CSize(700, 520));
  {
    RunningApp second;
    CMainFrame* pFrame = second.Frame();
    EXPECT_EQ(FrameRect(pFrame), placed);
    // The dock side is restored even for a hidden bar, so it can be checked on the start page.
    EXPECT_EQ(pFrame->m_wndStandardBar.GetDockSide(), CBRS_ALIGN_BOTTOM);
    // The start page hides the main bars whatever the layout said.
    EXPECT_FALSE(pFrame->m_wndStandardBar.IsVisible());
  }
}

TEST(MainFramePersistence, AMaximizedFrameIsStoredToComeBackMaximized) {
  ProgramFolders folders;
  CRect restored;
  {
    RunningApp first;
    first.Frame()->MoveWindow(30, 40, 600, 500);
    // Measured before maximizing, because this is the rectangle the record must keep beside the
    // maximized state.
    restored = FrameRect(first.Frame());
    first.Frame()->ShowWindow(SW_SHOWMAXIMIZED);
    vel::ProcessPendingMessages();
    first.Close();
  }
  const std::string stored = GetProfileString("Settings", "WindowPos", "");
  EXPECT_EQ(stored.substr(0, 4), "2,3,") << stored;  // restore to maximized, shown maximized
  char rect[64];
  // The leading comma anchors the first number: without it a left edge of 30 would also match the
  // end of 130.
  std::snprintf(rect, sizeof rect, ",%d,%d,%d,%d", static_cast<int>(restored.left),
                static_cast<int>(restored.top), static_cast<int>(restored.right),
                static_cast<int>(restored.bottom));
  EXPECT_NE(stored.find(rect), std::string::npos) << stored;  // the restored window's rectangle
  RunningApp second;
  // The stored show command reaches the program object at start, so it is checked there and not on
  // the window.
  EXPECT_EQ(second.app.m_nCmdShow, SW_SHOWMAXIMIZED);
}

TEST(MainFramePersistence, DamagedOrForeignRecordsAreIgnoredNeverFatal) {
  ProgramFolders folders;
  // The rectangle of a start without stored records is the yardstick for the cases. The lambda
  // ends that run before the loop starts others.
  const CRect defaultRect = [] {
    RunningApp run;
    return FrameRect(run.Frame());
  }();
  struct Case {
    const char* windowPos;
    const char* barState;
  };
  // Each row spoils the records in another way. In the last one the window record is empty, and
  // the bar list announces two records and has two, but text follows them.
  const Case cases[] = {
      {"0,1,0,0,0,0,40,50,740", "garbage"},                // nine numbers
      {"0,1,0,0,0,0,40,x,740,570", "VBS1;1;4501,1,8192"},  // a letter; a record cut short
      {"0,1,0,0,0,0,-9000,-9000,-8000,-8000",
       "VBS1;1;4711,1,8192,0,0,0"},  // off every screen; another build's bar
      {"", "VBS1;2;4501,1,8192,0,0,0;59393,1,32768,0,0,0;trailing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windowPos);
    // Both records have to be in the profile before the program starts, since the start is what
    // reads them.
    WriteProfileString("Settings", "WindowPos", c.windowPos);
    WriteProfileString("BarState", "BarState", c.barState);
    RunningApp run;
    ASSERT_TRUE(run.started);
    CMainFrame* pFrame = run.Frame();
    EXPECT_EQ(FrameRect(pFrame), defaultRect);
    EXPECT_EQ(pFrame->m_wndStandardBar.GetDockSide(), CBRS_ALIGN_TOP);
    // The argument is the profile section, and the text lies in its BarState entry.
    EXPECT_FALSE(pFrame->CheckBarState("BarState"));
  }
}

TEST(MainFramePersistence, ALayoutNamingOnlyTheFramesBarsPassesTheCheck) {
  ProgramFolders folders;
  RunningApp run;
  CMainFrame* pFrame = run.Frame();
  CDockState state;
  pFrame->GetDockState(state);
  // A section of its own keeps the probe apart from the layout the program loads at start.
  state.SaveState("Probe");
  EXPECT_TRUE(pFrame->CheckBarState("Probe"));
  WriteProfileString("Probe", "BarState", "VBS1;2;4501,1,4096,1,300,200;59393,1,32768,0,0,0");
  EXPECT_TRUE(pFrame->CheckBarState("Probe"));
  // A floating bar of another build fails through its window's record too.
  WriteProfileString("Probe", "BarState", "VBS1;1;4711,1,8192,1,100,200");
  EXPECT_FALSE(pFrame->CheckBarState("Probe"));
}

}  // namespace
