// Speed of the calendars: the calendar maker's Next with a design previewed, to the new drawing
// with its month built and drawn; and a schedule calendar of twelve months (four blocks across,
// three down) built by the calendar dialog's builder onto a drawing and drawn.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/drawing_window.h"
#include "dialogs/calendar_dlg.h"
#include "model/obj_group.h"
#include "model/obj_list_geometry.h"
#include "platform/framework/command_line_info.h"
#include "platform/framework/window_seams.h"
#include "platform/system/profile.h"
#include "shell/draw_app.h"
#include "shell/form_view_calendar.h"
#include "shell/main_frame.h"
#include "view/draw_view.h"

namespace {

// Times two ways of making a calendar drawing. The first drives the running program: it writes a
// sample design, switches to the calendar maker, and measures from Next until the new drawing is
// presented. The second calls the dialog's builder directly, without showing the dialog, and
// measures building, adding and painting the group. Both undo their result with the timer paused,
// so each iteration starts from the same state.
void UseBenchFolders() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "veldraw-calendar-bench";
  for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
    const std::filesystem::path dir = root / var;
    std::filesystem::create_directories(dir);
    setenv(var, dir.c_str(), 1);
  }
  setenv("VELLORA_HOME", (root / "program").c_str(), 1);
}

// A design with a picture-like background of 400 paths, saved with its preview, and its layout.
void WriteDesign(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  auto doc = std::make_unique<CDrawDoc>();
  // The unique_ptr owns the document, so OnCloseDocument below must not delete it as well.
  doc->m_bAutoDelete = FALSE;
  doc->AddPage(-1);
  for (int i = 0; i < 400; ++i) {
    const COLORREF c = RGB(i % 256, 128, 255 - i % 256);
    // A grid of 20 by 20: i = 399 is column 19, row 19, at 199500, 282150, and its rectangle ends
    // at 209500, 296150.
    const int x = (i % 20) * 10500, y = (i / 20) * 14850;
    doc->Add(CreateRectPoly(x, y, x + 10000, y + 14000, &c));
  }
  doc->OnSaveDocument((folder / "bench.vrd").string().c_str());
  doc->OnCloseDocument();
  std::ofstream out(folder / "bench.vrc", std::ios::binary);
  out << "right\n20\n24\n190\n30\n10\n20\n30\ncenter\n40\n48\n105\n60\n200\n100\n50\n"
         "left\n12\n14\n20\n90\n0\n0\n255\n8\n8\n25\n120\n1\n2\n3\n230\n180\n";
}

void BM_CalendarMakerNextToDrawing(benchmark::State& state) {
  UseBenchFolders();
  CDrawApp app;
  vel::SetCommandLine({"veldraw"});
  if (!app.InitInstance()) {
    state.SkipWithError("no start");
    return;
  }
  // The sample folder is known only once the program has started, and the design must be there
  // before the loop opens the maker.
  WriteDesign(std::filesystem::path(app.m_sampleFolder) / "CALENDAR" / "PREVIEW");
  CMainFrame* pFrame = GetMainFrame();
  for (auto _ : state) {
    state.PauseTiming();
    pFrame->SwitchMode(2);
    vel::ProcessPendingMessages();
    auto* maker = dynamic_cast<CFormViewCalendar*>(pFrame->GetActiveFrame()->GetActiveView());
    // Filled in again on every pass, so each one builds the same month, April 2027.
    maker->GetDlgItem(CFormViewCalendar::IDC_YEAR)->SetWindowText("2027");
    maker->GetDlgItem(CFormViewCalendar::IDC_MONTH)->SetWindowText("4");
    state.ResumeTiming();
    maker->OnNext();
    // Looked up afresh, because Next has made the new drawing's view the active one.
    auto* view = dynamic_cast<CDrawView*>(pFrame->GetActiveFrame()->GetActiveView());
    vel::PresentNow(view);
    state.PauseTiming();
    // The drawing is closed and the start mode restored outside the timing, so open documents do
    // not pile up from pass to pass.
    view->GetDocument()->SetModifiedFlag(FALSE);
    view->GetDocument()->OnCloseDocument();
    pFrame->SwitchMode(0);
    vel::ProcessPendingMessages();
    state.ResumeTiming();
  }
  // With the modified flags cleared, closing the main window does not stop to ask about saving.
  for (CDocument* pDoc : app.m_pDrawTemplate->GetDocuments()) pDoc->SetModifiedFlag(FALSE);
  if (CWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_CLOSE);
  vel::ProcessPendingMessages();
  app.ExitInstance();
}
BENCHMARK(BM_CalendarMakerNextToDrawing)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ScheduleCalendarTwelveMonths(benchmark::State& state) {
  BenchDrawingWindow d("veldraw-calendar-bench-window");
  CCalendarDlg dlg;
  // Four across and three down give the twelve blocks, counted from January 2027 as set below.
  dlg.m_nFormX = 4;
  dlg.m_nFormY = 3;
  dlg.m_nMonthType = 1;
  dlg.m_nWeekTitle = 1;
  dlg.m_nXYRatio = 0;
  dlg.m_nYear = 2027;
  dlg.m_nMonth = 1;
  for (auto _ : state) {
    CObjGroup* pGroup = dlg.BuildCalendar(d.doc);
    d.doc->Add(pGroup);
    d.view->Invalidate(FALSE);
    vel::PresentNow(d.view);
    state.PauseTiming();
    // Emptying the page and painting it untimed leaves the next pass one calendar to draw, not a
    // growing pile.
    d.doc->GetCurrentPage()->DeleteAll();
    d.view->Invalidate(FALSE);
    vel::PresentNow(d.view);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ScheduleCalendarTwelveMonths)->Unit(benchmark::kMillisecond);

}  // namespace
