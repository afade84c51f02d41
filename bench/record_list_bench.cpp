// Speed of the record list over 100,000 records (the customers repeated in memory, as the label
// database benchmarks do, and opened as a drawing view's label source):
// - opening the list, from the dialog's construction to its first screen of rows painted;
// - one page of scrolling: the list moved down by a screen of rows, their cells fetched from the
//   recordset and painted;
// - what the open list takes in memory beyond the rows, with a few hundred and with 100,000
//   records listed (it must not grow with the records);
// - the query result of a five-row filter: from the query's OK (the filter set and the recordset
//   requeried) to the list of the matching records shown.
// No peer library does this work. Counters: medians in milliseconds, heap bytes in megabytes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "bench/drawing_window.h"
#include "labels/label_source.h"
#include "labels/record_list_dlg.h"
#include "platform/dao/dao.h"
#include "platform/dao/dao_internal.h"
#include "platform/framework/dialog_hook.h"

namespace {

const std::string kCustomers = std::string(VEL_BENCH_LABEL_DATA) + "/customers-jet4.mdb";
constexpr uint32_t kRows = 100000;
// Five query rows as the query dialogs write them, joined by the row joins.
const char* const kFiveRowFilter =
    "([Member] = -1 ) AND\n([Points] > 1000 ) AND\n([Name] LIKE \"*子*\") OR\n"
    "([Joined] < #1/1/2001#) AND\n([Kana] IS NOT NULL)";

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

size_t HeapBytes() { return mallinfo2().uordblks; }

// A drawing whose label source is the customers table with `rows` records, the dialog at a size
// that shows about forty rows.
struct RecordListWindow : BenchDrawingWindow {
  explicit RecordListWindow(uint32_t rows) : BenchDrawingWindow("veldraw-record-list-bench") {
    dao::ClearCache();
    auto file = dao::LoadDatabase(kCustomers);
    auto many = std::make_shared<dao::Table>(dao::RepeatRows(*dao::LoadTable(*file, "Customers"), rows));
    dao::CacheTable(*file, "Customers", many);
    view->m_nLabelSource = kLabelSourceDatabase;
    view->m_strLabelDBPath = kCustomers;
    view->m_strLabelTable = "Customers";
    view->m_strLabelSQL = LabelTableSQL("Customers");
    view->m_bLabelMode = view->OpenLabelDataSource();
    main->UpdateLabelBar(TRUE);
  }
  bool Ready(uint32_t rows) const {
    return view->m_bLabelMode && view->m_labelRS.GetRecordCount() == static_cast<long>(rows);
  }
  // Runs the show-only list, `act` called once it is on the screen (at the benchmark's size, or
  // at the dialog's own).
  void RunList(const std::function<void(CRecordListDlg*)>& act, bool bLarge = true) {
    vel::DialogHook hook(CRecordListDlg::IDD, [&](CWnd* w) {
      auto* d = static_cast<CRecordListDlg*>(w);
      Show(d, bLarge);
      act(d);
      d->EndDialog(IDOK);
    });
    CRecordListDlg dlg;
    dlg.ShowOnly(view);
    dlg.DoModal();
  }
  static void Show(CRecordListDlg* d, bool bLarge = true) {
    if (bLarge) d->MoveWindow(0, 0, 1280, 800);
    d->ShowWindow(SW_SHOW);
    vel::PresentNow(d);
    vel::PresentNow(&d->m_wndList);
  }
};

void BM_RecordListOpen100k(benchmark::State& state) {
  RecordListWindow window(kRows);
  if (!window.Ready(kRows)) {
    state.SkipWithError("the 100,000 records did not open");
    return;
  }
  std::vector<double> times;
  int listed = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    window.RunList([&](CRecordListDlg* d) {
      times.push_back(Ms(Clock::now() - t0));
      listed = d->m_wndList.GetItemCount();
    });
  }
  state.counters["open_ms"] = Median(times);
  state.counters["rows_listed"] = listed;
  if (listed != static_cast<int>(kRows)) state.SkipWithError("the list does not have every record");
}
BENCHMARK(BM_RecordListOpen100k)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_RecordListScrollPage100k(benchmark::State& state) {
  RecordListWindow window(kRows);
  if (!window.Ready(kRows)) {
    state.SkipWithError("the 100,000 records did not open");
    return;
  }
  std::vector<double> times;
  int page = 0;
  window.RunList([&](CRecordListDlg* d) {
    CRecordListCtrl& list = d->m_wndList;
    CRect client, row;
    list.GetClientRect(&client);
    list.GetItemRect(0, &row, LVIR_BOUNDS);
    page = std::max(1, client.Height() / std::max(1, row.Height()) - 1);
    int last = page;
    for (auto _ : state) {
      last += page;
      if (last >= list.GetItemCount()) last = 2 * page;
      const auto t0 = Clock::now();
      list.EnsureVisible(last, FALSE);
      vel::PresentNow(&list);
      times.push_back(Ms(Clock::now() - t0));
    }
  });
  state.counters["page_ms"] = Median(times);
  state.counters["rows_per_page"] = page;
}
BENCHMARK(BM_RecordListScrollPage100k)->Unit(benchmark::kMillisecond)->Iterations(200);

// The heap the open list takes beyond the rows the recordset holds, at the dialog's own size: with
// every one of the 100,000 records listed, and with the few hundred one customer has among them
// (the same recordset requeried); the difference is what the list's rows cost.
void BM_RecordListMemory(benchmark::State& state) {
  RecordListWindow window(kRows);
  if (!window.Ready(kRows)) {
    state.SkipWithError("the 100,000 records did not open");
    return;
  }
  CDaoRecordset& records = window.view->m_labelRS;
  auto overRows = [&](const char* filter, int& listed) {
    records.m_strFilter = filter;
    records.Requery();
    malloc_trim(0);
    const size_t before = HeapBytes();
    size_t over = 0;
    window.RunList(
        [&](CRecordListDlg* d) {
          const size_t now = HeapBytes();
          over = now > before ? now - before : 0;
          listed = d->m_wndList.GetItemCount();
        },
        false);
    return static_cast<double>(over) / (1 << 20);
  };
  double few = 0, all = 0;
  int fewRows = 0, allRows = 0;
  for (auto _ : state) {
    few = overRows("[CustomerID] = 1", fewRows);
    all = overRows("", allRows);
  }
  state.counters["MB_over_rows_few"] = few;
  state.counters["rows_few"] = fewRows;
  state.counters["MB_over_rows_100k"] = all;
  state.counters["MB_growth"] = all - few;
}
BENCHMARK(BM_RecordListMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QueryResultFiveRows100k(benchmark::State& state) {
  RecordListWindow window(kRows);
  if (!window.Ready(kRows)) {
    state.SkipWithError("the 100,000 records did not open");
    return;
  }
  std::vector<double> times;
  int listed = -1;
  for (auto _ : state) {
    vel::DialogHook hook(CRecordListDlg::IDD, [&](CWnd* w) {
      auto* d = static_cast<CRecordListDlg*>(w);
      RecordListWindow::Show(d);
      listed = d->m_wndList.GetItemCount();
      d->EndDialog(IDOK);
    });
    // Each run starts from the unfiltered records.
    window.view->m_labelRS.m_strFilter.clear();
    window.view->m_labelRS.Requery();
    const auto t0 = Clock::now();
    // The query's OK: the filter given to the recordset, which is requeried.
    window.view->m_labelRS.m_strFilter = kFiveRowFilter;
    try {
      window.view->m_labelRS.Requery();
    } catch (CDaoException&) {
      state.SkipWithError("the filter does not parse");
      return;
    }
    window.view->m_strLabelFilter = kFiveRowFilter;
    // The query result of the Label menu.
    window.main->m_wndLabelBar.OnQueryResult();
    times.push_back(Ms(Clock::now() - t0));
  }
  state.counters["ok_to_list_ms"] = Median(times);
  state.counters["rows_listed"] = listed;
  if (listed <= 0 || listed >= static_cast<int>(kRows))
    state.SkipWithError("the filter kept no or every record");
}
BENCHMARK(BM_QueryResultFiveRows100k)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
