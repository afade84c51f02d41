// Currency and date values as the label formatting turns them into text.
#include <gtest/gtest.h>

#include "platform/dao/dao.h"

namespace {

// Each case is an amount in ten-thousandths: 12345000 is 1234.5, with trailing zeros dropped and
// no grouping of thousands. LLONG_MIN has no positive counterpart in 64 bits, so its digits cannot
// be had by simply negating it.
TEST(DaoValues, CurrencyFormatsAsTheJapaneseLocaleDoes) {
  const std::vector<std::pair<long long, const char*>> cases = {
      {0, "0"},
      {10000, "1"},
      {12345000, "1234.5"},
      {-48770077, "-4877.0077"},
      {1, "0.0001"},
      {-1, "-0.0001"},
      {1234567890000, "123456789"},
      {-50000000, "-5000"},
      {LLONG_MIN, "-922337203685477.5808"},
  };
  for (const auto& [units, text] : cases)
    EXPECT_EQ(COleCurrency(CY{units}).Format(0, LANG_USER_DEFAULT), text);
  // The second argument counts ten-thousandths, so 3400 is .34.
  EXPECT_EQ(COleCurrency(12, 3400).Format(), "12.34");
  EXPECT_EQ(COleCurrency(COleVariant::Null()).Format(), "");
}

TEST(DaoValues, DatesSplitAndFormatInTheCLocale) {
  const COleDateTime sample(2000, 3, 11, 14, 40, 34);
  EXPECT_EQ(sample.GetYear(), 2000);
  EXPECT_EQ(sample.GetMonth(), 3);
  EXPECT_EQ(sample.GetDay(), 11);
  EXPECT_EQ(sample.GetHour(), 14);
  EXPECT_EQ(sample.GetMinute(), 40);
  EXPECT_EQ(sample.GetSecond(), 34);
  // Days of the week count from Sunday as 1.
  EXPECT_EQ(sample.GetDayOfWeek(), 7);  // a Saturday
  // 31 + 29 + 11, as 2000 is a leap year.
  EXPECT_EQ(sample.GetDayOfYear(), 71);
  // The # flag drops leading zeros.
  EXPECT_EQ(sample.Format("%B %#d, %#Y"), "March 11, 2000");
  EXPECT_EQ(sample.Format("%A, %B %d, %Y"), "Saturday, March 11, 2000");
  EXPECT_EQ(sample.Format("-%#m-%#d"), "-3-11");
  EXPECT_EQ(sample.Format("%#I:%M:%S %p"), "2:40:34 PM");
  EXPECT_EQ(sample.Format("%y%%%H"), "00%14");
  EXPECT_EQ(COleDateTime(2005, 1, 2, 3, 4, 5).Format("%#y %#H %#M %#S %#j"), "5 3 4 5 2");

  // The Japanese locale's own layout.
  EXPECT_EQ(sample.Format(0, LANG_USER_DEFAULT), "2000/03/11 14:40:34");
  // A time of midnight is left out of the text; on day 0, 30 December 1899, the date is left out
  // instead.
  EXPECT_EQ(COleDateTime(1999, 5, 25, 0, 0, 0).Format(), "1999/05/25");
  EXPECT_EQ(COleDateTime(0.5).Format(), "12:00:00");
  EXPECT_EQ(COleDateTime(1899, 12, 30, 9, 5, 3).Format(), "9:05:03");

  // Before 30 December 1899 the time still counts forward from the day.
  const COleDateTime early(-1.25);
  EXPECT_EQ(early.GetYear(), 1899);
  EXPECT_EQ(early.GetDay(), 29);
  EXPECT_EQ(early.GetHour(), 6);
  EXPECT_DOUBLE_EQ(COleDateTime(1899, 12, 29, 6, 0, 0).m_dt, -1.25);
  // A second short of midnight rounds to the next day.
  EXPECT_EQ(COleDateTime(36526.9999999).Format(), "2000/01/02");

  // 2001 has no 29 February. An invalid date raises nothing: the getter gives -1 and Format gives
  // empty text.
  const COleDateTime bad(2001, 2, 29, 0, 0, 0);
  EXPECT_EQ(bad.m_status, COleDateTime::invalid);
  EXPECT_EQ(bad.Format("%Y"), "");
  EXPECT_EQ(bad.GetYear(), -1);
  EXPECT_EQ(COleDateTime(1e9).Format(), "");
  EXPECT_EQ(COleDateTime(COleVariant::FromDate(36526)).Format(), "2000/01/01");
  EXPECT_EQ(COleDateTime(COleVariant::Null()).m_status, COleDateTime::null);
}

}  // namespace
