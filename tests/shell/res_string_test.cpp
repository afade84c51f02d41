/*
 * Checks loading of resource strings by number and splitting of one into a list, where the result
 * is the list's size or -1.
 */
#include "shell/res_string.h"

#include <gtest/gtest.h>

TEST(ResString, LoadsTextsAndGivesEmptyForMissingIds) {
  EXPECT_EQ(LoadResString(59449), "開く");
  EXPECT_EQ(LoadResString(103), "");
  EXPECT_EQ(LoadResString(0), "");
}

TEST(ResString, SplitAppendsUnlessClearedAndReportsMissing) {
  std::vector<std::string> list;
  EXPECT_EQ(SplitResString(list, 59540, TRUE), 7);
  EXPECT_EQ(list.front(), "SUN");
  EXPECT_EQ(list.back(), "SAT");
  // FALSE keeps the seven items already there, so the result is 7 + 7 = 14.
  EXPECT_EQ(SplitResString(list, 59540, FALSE), 14);
  EXPECT_EQ(SplitResString(list, 59543, TRUE), 7);
  EXPECT_EQ(list[3], "水曜");
  EXPECT_EQ(SplitResString(list, 103, FALSE), -1);
  EXPECT_EQ(list.size(), 7u);  // untouched by the failed call
  EXPECT_EQ(SplitResString(list, 103, TRUE), -1);
  EXPECT_TRUE(list.empty());  // the clear happens before the load
}
