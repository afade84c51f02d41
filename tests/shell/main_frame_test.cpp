/*
 * Checks the colours, fill state, line width and pen style a CMainFrame holds when built without a
 * running program. SetCurrentColors stores both colours on each call, while its third argument
 * decides whether the fill state changes.
 */
#include "shell/main_frame.h"

#include <gtest/gtest.h>

TEST(MainFrame, DrawingStateStartsPlainAndColoursSetTheFillState) {
  CMainFrame frame;
  EXPECT_EQ(frame.GetCurrentFillColor(), 0xFFFFFFu);
  EXPECT_EQ(frame.GetCurrentLineColor(), 0u);
  EXPECT_FALSE(frame.GetNoFill());
  EXPECT_EQ(frame.GetCurrentLineWidth(), 1);
  EXPECT_EQ(frame.GetCurrentPenStyle(), 0);  // solid

  frame.SetCurrentColors(0x112233, 0x445566, 0);  // 0: no fill
  EXPECT_EQ(frame.GetCurrentFillColor(), 0x112233u);
  EXPECT_EQ(frame.GetCurrentLineColor(), 0x445566u);
  EXPECT_TRUE(frame.GetNoFill());
  // Follows a no-fill call on purpose, so the kept state differs from the starting one.
  frame.SetCurrentColors(0x0000FF, 0, 2);  // any other mode leaves the fill state
  EXPECT_TRUE(frame.GetNoFill());
  EXPECT_EQ(frame.GetCurrentFillColor(), 0x0000FFu);
  frame.SetCurrentColors(0x0000FF, 0, 1);  // 1: filled
  EXPECT_FALSE(frame.GetNoFill());
}
