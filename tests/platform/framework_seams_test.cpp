// The test seams: scripted message boxes, dialog-open hooks, the replaceable clock and the
// seedable random numbers.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <ctime>

#include "platform/framework/clock.h"
#include "platform/framework/crt_rand.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/message_box.h"
#include "platform/framework/wnd.h"

namespace {

TEST(FrameworkSeams, ScriptedMessageBoxesAnswerInOrderAndRecordWhatWasShown) {
  // Answers are used from the front, whichever call opens the box: AfxMessageBox takes IDCANCEL
  // and the owner's MessageBox then takes IDYES.
  vel::MessageBoxScript script({IDCANCEL, IDYES});
  EXPECT_EQ(AfxMessageBox("保存しますか？", MB_OKCANCEL | MB_ICONHAND), IDCANCEL);
  CWnd owner;
  ASSERT_TRUE(owner.Create(nullptr, "o", WS_OVERLAPPEDWINDOW, CRect(0, 0, 10, 10), nullptr, 0));
  EXPECT_EQ(owner.MessageBox("続けますか？", "Draw", MB_YESNO), IDYES);
  ASSERT_EQ(script.Shown().size(), 2u);
  EXPECT_EQ(script.Shown()[0].text, "保存しますか？");
  EXPECT_EQ(script.Shown()[0].type, MB_OKCANCEL | MB_ICONHAND);
  EXPECT_EQ(script.Shown()[1].caption, "Draw");
  EXPECT_EQ(script.Remaining(), 0u);
}

TEST(FrameworkSeams, MessageBoxBeyondTheScriptOrWithoutOneFailsTheTest) {
  // The macro wants exactly one failure with this text, so the EXPECT_EQ inside must hold as well.
  // An unanswered box therefore still returns the declining choice, IDCANCEL here and IDNO for
  // MB_YESNO below.
  EXPECT_NONFATAL_FAILURE(
      {
        vel::MessageBoxScript script;
        EXPECT_EQ(AfxMessageBox("extra", MB_OKCANCEL), IDCANCEL);
      },
      "beyond the script");
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(AfxMessageBox("lost", MB_YESNO), IDNO), "unscripted message box: lost");
}

TEST(FrameworkSeams, DialogHookRunsForItsTemplateOnlyAndTheNewestWins) {
  int outer = 0;
  int inner = 0;
  vel::DialogHook a(147, [&](CWnd*) { ++outer; });
  EXPECT_FALSE(vel::RunDialogHook(148, nullptr));
  {
    // While b lives it hides a for template 147. Its destructor brings a back, so each counter
    // ends at 1.
    vel::DialogHook b(147, [&](CWnd*) { ++inner; });
    EXPECT_TRUE(vel::RunDialogHook(147, nullptr));
  }
  EXPECT_TRUE(vel::RunDialogHook(147, nullptr));
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(a.Calls(), 1);
  EXPECT_TRUE(vel::HasDialogHook(147));
  EXPECT_FALSE(vel::HasDialogHook(148));
}

TEST(FrameworkSeams, FixedClockGivesItsDateWithTheWeekday) {
  SYSTEMTIME t;
  t.wYear = 2024;
  t.wMonth = 2;
  t.wDay = 29;
  t.wHour = 23;
  t.wMinute = 59;
  {
    // The weekday is not filled in above, so the 4 expected below has to be worked out from the
    // date.
    vel::FixedClock clock(t);
    SYSTEMTIME now;
    GetLocalTime(&now);
    EXPECT_EQ(now.wYear, 2024);
    EXPECT_EQ(now.wDay, 29);
    EXPECT_EQ(now.wMinute, 59);
    EXPECT_EQ(now.wDayOfWeek, 4);  // a Thursday
  }
  // Afterwards the clock is the system's local time again: between two readings of it taken
  // before and after, to the second.
  const std::time_t before = std::time(nullptr);
  SYSTEMTIME real;
  GetLocalTime(&real);
  const std::time_t after = std::time(nullptr);
  std::tm local{};
  // A tm counts years from 1900 and months from 0, while SYSTEMTIME holds the plain year and
  // months from 1.
  local.tm_year = real.wYear - 1900;
  local.tm_mon = real.wMonth - 1;
  local.tm_mday = real.wDay;
  local.tm_hour = real.wHour;
  local.tm_min = real.wMinute;
  local.tm_sec = real.wSecond;
  // A negative value lets mktime decide whether daylight saving applies. A fixed 0 could put the
  // result an hour off in summer.
  local.tm_isdst = -1;
  // mktime also fills in tm_wday, which the weekday check below relies on.
  const std::time_t read = std::mktime(&local);
  EXPECT_GE(read, before);
  EXPECT_LE(read, after);
  EXPECT_EQ(real.wDayOfWeek, local.tm_wday);
  EXPECT_LT(real.wMilliseconds, 1000);
}

TEST(FrameworkSeams, RandStaysInRangeAndRepeatsForASeed) {
  vel::SeedRand(1);
  // The first values of the classic runtime generator for seed 1.
  EXPECT_EQ(vel::Rand(), 41);
  EXPECT_EQ(vel::Rand(), 18467);
  EXPECT_EQ(vel::Rand(), 6334);
  vel::SeedRand(77);
  std::vector<int> a;
  for (int i = 0; i < 1000; ++i) {
    a.push_back(vel::Rand());
    ASSERT_GE(a.back(), 0);
    ASSERT_LE(a.back(), VEL_RAND_MAX);
  }
  // Seeding again must restart the sequence, with nothing left over from the 1000 draws before.
  vel::SeedRand(77);
  for (int v : a) ASSERT_EQ(vel::Rand(), v);
}

}  // namespace
