// Speed of the label databases, each beside a yardstick measured in the same iterations,
// alternating, so that the shared machine's noise falls on both:
// - opening a database (the helper's catalog) beside libmdb opening it in process;
// - reading the customers table (catalog, rows, every value fetched) beside libmdb reading it in
//   process with every column bound;
// - a three-clause filter over 100,000 rows (the customers repeated in memory) beside SQLite
//   running the same condition over the same rows in an in-memory table;
// and what 100,000 rows take in memory. Counters: medians in milliseconds, and ours / peer.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/dao/dao.h"
#include "platform/dao/dao_filter.h"
#include "platform/dao/dao_internal.h"
#include "platform/dao/reader/mdb_peer.h"

namespace {

// VEL_BENCH_LABEL_DATA is a macro that has to expand to a string holding the sample folder,
// without a trailing slash.
const std::string kCustomers = std::string(VEL_BENCH_LABEL_DATA) + "/customers-jet4.mdb";

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Takes its samples by value, so sorting leaves the caller's list in order. With an even count it
// returns the upper of the two middle values: for 40 samples that is index 20, the 21st smallest.
// An empty list gives 0.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The ratio is our median over the peer's, so 3 ms against 2 ms shows 1.5 and anything above 1
// means ours is slower. A peer median of 0 reports 0 instead of dividing by it.
void Report(benchmark::State& state, const std::vector<double>& ours, const std::vector<double>& peer) {
  const double o = Median(ours), p = Median(peer);
  state.counters["ours_ms"] = o;
  state.counters["peer_ms"] = p;
  state.counters["ratio"] = p > 0 ? o / p : 0;
}

void BM_LabelDatabaseOpen(benchmark::State& state) {
  std::vector<double> ours, peer;
  for (auto _ : state) {
    // Done before t0 is taken, so clearing falls into neither side's time.
    dao::ClearCache();
    auto t0 = Clock::now();
    CDaoDatabase db;
    db.Open(kCustomers);
    benchmark::DoNotOptimize(db.GetTableDefCount());
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(dao_peer::OpenCatalog(kCustomers.c_str()));
    auto t2 = Clock::now();
    ours.push_back(Ms(t1 - t0));
    peer.push_back(Ms(t2 - t1));
  }
  Report(state, ours, peer);
}
// The benchmark's own time column covers both sides and the cache clearing together; the counters
// are what tells them apart. The fixed count gives each median 40 samples.
BENCHMARK(BM_LabelDatabaseOpen)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_LabelCustomersRead(benchmark::State& state) {
  std::vector<double> ours, peer;
  for (auto _ : state) {
    dao::ClearCache();
    auto t0 = Clock::now();
    CDaoDatabase db;
    db.Open(kCustomers);
    CDaoRecordset rs(&db);
    rs.Open(AFX_DAO_USE_DEFAULT_TYPE, "SELECT * FROM [Customers]", dbReadOnly);
    // Counting the values that are not null makes the loop fetch each field of each row, and
    // handing on the count keeps that work from being optimised away.
    size_t values = 0;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
      for (short f = 0; f < rs.GetFieldCount(); ++f) values += rs.GetFieldValue(f).vt != VT_NULL;
    benchmark::DoNotOptimize(values);
    auto t1 = Clock::now();
    size_t bytes = 0;
    benchmark::DoNotOptimize(dao_peer::ReadTable(kCustomers.c_str(), "Customers", &bytes));
    auto t2 = Clock::now();
    ours.push_back(Ms(t1 - t0));
    peer.push_back(Ms(t2 - t1));
  }
  Report(state, ours, peer);
}
BENCHMARK(BM_LabelCustomersRead)->Unit(benchmark::kMillisecond)->Iterations(40);

constexpr uint32_t kRows = 100000;
// The two conditions must be changed together, because the benchmark compares their row counts.
// SQLite binds AND tighter than OR, so a row passes with points and a matching name, or with an
// early date alone. The wildcard * becomes %, and the date literal becomes parameter 1.
const char* const kFilter = "[Points] > 0 AND\n[Name] LIKE \"*花子*\" OR\n[Joined] < #1/1/2005#";
const char* const kSql = "SELECT rowid FROM c WHERE points > 0 AND name LIKE '%花子%' OR joined < ?1";

std::shared_ptr<const dao::Table> Customers() {
  auto file = dao::LoadDatabase(kCustomers);
  return dao::LoadTable(*file, "Customers");
}

// The same rows in SQLite: the three columns the filter reads, NULLs kept.
sqlite3* SqliteRows(const dao::Table& t) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, "CREATE TABLE c(points INTEGER, name TEXT, joined REAL)", nullptr, nullptr, nullptr);
  // One transaction holds all the inserts; otherwise SQLite would commit each row by itself.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* ins = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO c VALUES(?1, ?2, ?3)", -1, &ins, nullptr);
  // Zero-based column positions in the customers table, which must follow its column order. The
  // SQLite parameters count from 1.
  const size_t points = 8, name = 1, joined = 12;
  for (uint32_t r = 0; r < t.RowCount(); ++r) {
    if (t.IsNull(points, r))
      sqlite3_bind_null(ins, 1);
    else
      sqlite3_bind_int64(ins, 1, t.Int(points, r));
    std::string_view n = t.Str(name, r);
    // The length is passed because a string_view need not end in a zero, and SQLITE_TRANSIENT has
    // SQLite copy the text before the call returns.
    sqlite3_bind_text(ins, 2, n.data(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
    if (t.IsNull(joined, r))
      sqlite3_bind_null(ins, 3);
    else
      sqlite3_bind_double(ins, 3, t.Real(joined, r));
    sqlite3_step(ins);
    // A stepped statement must be reset before it can be bound again. Reset keeps the old
    // bindings, which is why a null is bound explicitly and not just skipped.
    sqlite3_reset(ins);
  }
  sqlite3_finalize(ins);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  return db;
}

void BM_LabelFilter100k(benchmark::State& state) {
  const dao::Table rows = dao::RepeatRows(*Customers(), kRows);
  // The candidate rows handed to Select: every row number from 0 up, so the filter considers the
  // whole table.
  std::vector<uint32_t> all(rows.RowCount());
  for (uint32_t r = 0; r < rows.RowCount(); ++r) all[r] = r;
  sqlite3* db = SqliteRows(rows);
  // The date as a day count from 30 December 1899, here 38353, which SQLite compares as a number
  // with its REAL column.
  const double jan2005 = COleDateTime(2005, 1, 1, 0, 0, 0).m_dt;
  std::vector<double> ours, peer;
  size_t oursCount = 0, peerCount = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    // Parsing is timed with the selection, just as preparing the statement is timed on SQLite's
    // side.
    dao::Filter filter = dao::Filter::Parse(kFilter, rows.columns);
    std::vector<uint32_t> selected = filter.Select(rows, all);
    auto t1 = Clock::now();
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, kSql, -1, &q, nullptr);
    sqlite3_bind_double(q, 1, jan2005);
    std::vector<int64_t> ids;
    while (sqlite3_step(q) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(q, 0));
    sqlite3_finalize(q);
    auto t2 = Clock::now();
    oursCount = selected.size();
    peerCount = ids.size();
    ours.push_back(Ms(t1 - t0));
    peer.push_back(Ms(t2 - t1));
  }
  sqlite3_close(db);
  Report(state, ours, peer);
  state.counters["rows_selected"] = static_cast<double>(oursCount);
  // The counts of the last iteration must agree, or the run is reported as an error and its times
  // don't count.
  if (oursCount != peerCount) state.SkipWithError("ours and SQLite selected different rows");
}
BENCHMARK(BM_LabelFilter100k)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LabelRowsMemory(benchmark::State& state) {
  auto source = Customers();
  size_t bytes = 0;
  for (auto _ : state) {
    const dao::Table rows = dao::RepeatRows(*source, kRows);
    bytes = rows.MemoryBytes();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["rows"] = kRows;
  // A megabyte here is 1,048,576 bytes, so 52,428,800 bytes show as 50.
  state.counters["MB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(BM_LabelRowsMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
