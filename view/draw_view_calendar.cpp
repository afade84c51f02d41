// The calendars the view puts on a page: the calendar dialog's months (33301), recorded as one
// created group, and the calendar maker's month, built on the new drawing of a calendar design
// from the design's layout file and not recorded (it is part of the design the drawing starts
// from).
#include <algorithm>
#include <string>

#include "dialogs/calendar_dlg.h"
#include "model/draw_doc.h"
#include "model/obj_group.h"
#include "platform/framework/clock.h"
#include "platform/framework/cursor.h"
#include "platform/system/profile.h"
#include "shell/calendar_layout.h"
#include "shell/calendar_month.h"
#include "shell/calendar_text.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

namespace {

constexpr const char* kSection = "Calendar Section";
constexpr const char* kMonthNames[13] = {"",        "JANUARY",  "FEBRUARY", "MARCH",  "APRIL",
                                         "MAY",     "JUNE",     "JULY",     "AUGUST", "SEPTEMBER",
                                         "OCTOBER", "NOVEMBER", "DECEMBER"};

}  // namespace

void CDrawView::OnEditCalendar() {
  CCalendarDlg dlg;
  if (dlg.DoModal() != IDOK) return;
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return;
  CWaitCursor wait;
  CObjGroup* pGroup = dlg.BuildCalendar(pDoc);
  pDoc->Add(pGroup);
  Select(pGroup, FALSE);
  DoAction(0);
  pGroup->Invalidate();
}

void CDrawView::GenerateCalendar() {
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return;
  SYSTEMTIME now;
  GetLocalTime(&now);
  // A year or month the profile holds out of range (written by hand) is brought to the nearest one
  // the calendar maker offers.
  const int year = std::clamp(static_cast<int>(GetProfileInt(kSection, "Year", now.wYear)), 1, 3000);
  const int month = std::clamp(static_cast<int>(GetProfileInt(kSection, "Month", now.wMonth)), 1, 12);
  const std::string file = GetProfileString(kSection, "Filename", "default");
  CalendarLayout layout;
  if (!ReadCalendarLayout(file + ".vrc", &layout)) return;

  auto add = [&](CDrawObj* pObj) {
    pDoc->Add(pObj);
    pObj->Invalidate();
  };
  add(MakeCalendarText(std::to_string(year), layout.yearAlign, layout.yearSize, layout.yearPos,
                       layout.yearColor, 10, this));
  add(MakeCalendarText(std::to_string(month), layout.monthAlign, layout.monthSize, layout.monthPos,
                       layout.monthColor, 15, this));
  add(MakeCalendarText(kMonthNames[month], layout.nameAlign, layout.nameSize, layout.namePos,
                       layout.nameColor, 10, this));
  CalendarMonth grid;
  grid.CalendarInitMonthDays();
  grid.CalendarFillGrid(year, month);
  add(grid.BuildCalendarDays(layout.daySize, layout.dayOrigin, layout.dayStep, layout.dayColor, 10, this));
}
