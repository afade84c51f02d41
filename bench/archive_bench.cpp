// Archive throughput: scalar fields and object references, through a memory file and through a
// file on disk, each on 50 MB or more of archive bytes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/archive/archive.h"
#include "platform/archive/file.h"
#include "platform/archive/mem_file.h"

namespace {

// Measures archive storing and loading with two workloads, plain scalars and serialized objects,
// each against a memory file and a disk file. The store and load functions know only the archive;
// the Bench templates supply the file, run the timed loop and turn bytes and items into rates. The
// load benchmarks first produce their input with the matching store function, so each pair must
// agree on field order and count.
constexpr size_t kTargetBytes = 50u << 20;

// A record of the shape of a drawing object's fields: 24 bytes of scalars.
constexpr size_t kRecordBytes = 4 + 4 + 2 + 2 + 4 + 8;
// The division rounds down, so one more record takes the total past the target: 52,428,800 / 24
// gives 2,184,533, and 2,184,534 records make 52,428,816 bytes.
constexpr size_t kRecords = kTargetBytes / kRecordBytes + 1;

class CBenchObj : public CObject {
  VEL_DECLARE_SERIAL(CBenchObj)
 public:
  int m_x = 0, m_y = 0, m_w = 0, m_h = 0;
  // Both branches must name the fields in the same order, because the values are read back by
  // position.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << m_x << m_y << m_w << m_h;
    else
      ar >> m_x >> m_y >> m_w >> m_h;
  }
};
VEL_IMPLEMENT_SERIAL(CBenchObj, CObject, 0)

// Objects of 16 bytes of fields behind a 2-byte class tag (18 bytes each).
constexpr size_t kObjects = kTargetBytes / 18 + 1;

void StoreScalars(CArchive& ar) {
  for (size_t i = 0; i < kRecords; ++i) {
    const int v = static_cast<int>(i);
    // The narrow fields keep just the low 16 bits: at i = 70000 the WORD is 4464 and the short is
    // -4464. LoadScalars must read the same six types in this order.
    ar << v << static_cast<DWORD>(v * 3) << static_cast<WORD>(v) << static_cast<short>(-v) << v << 0.5 * v;
  }
}

void LoadScalars(CArchive& ar) {
  int a, e;
  DWORD b;
  WORD c;
  short d;
  double f;
  for (size_t i = 0; i < kRecords; ++i) {
    ar >> a >> b >> c >> d >> e >> f;
    // Using all six values in one result keeps the compiler from dropping any of the reads as
    // unused.
    benchmark::DoNotOptimize(a + b + c + d + e + f);
  }
}

// Builds the objects once, on the first call, and keeps them until the program ends, so later
// stores do not pay for the allocations. Only m_x differs from object to object.
const std::vector<std::unique_ptr<CBenchObj>>& Objects() {
  static const auto objects = [] {
    std::vector<std::unique_ptr<CBenchObj>> v;
    v.reserve(kObjects);
    for (size_t i = 0; i < kObjects; ++i) {
      v.push_back(std::make_unique<CBenchObj>());
      v.back()->m_x = static_cast<int>(i);
    }
    return v;
  }();
  return objects;
}

void StoreObjects(CArchive& ar) {
  for (const auto& p : Objects()) ar << p.get();
}

void LoadObjects(CArchive& ar) {
  // Owns the objects that are read and frees them on return, so a load's time includes allocating
  // and deleting every object.
  std::vector<std::unique_ptr<CObject>> read;
  read.reserve(kObjects);
  for (size_t i = 0; i < kObjects; ++i) read.emplace_back(ar.ReadObject(RUNTIME_CLASS(CBenchObj)));
  benchmark::DoNotOptimize(read.data());
}

template <class F>
std::vector<BYTE> StoreToMemory(F&& store) {
  CMemFile file(4096);
  CArchive ar(&file, CArchive::store, 4096);
  store(ar);
  // Closing hands the archive's buffered bytes to the file, so it has to come before Detach takes
  // the contents.
  ar.Close();
  return file.Detach();
}

std::string TempPath(const char* name) {
  // The process id keeps two runs at the same time from writing to each other's file.
  return (std::filesystem::temp_directory_path() /
          (std::string("vel_bench_") + std::to_string(getpid()) + name))
      .string();
}

template <class F>
void BenchStoreMemory(benchmark::State& state, F store, size_t items) {
  size_t bytes = 0;
  for (auto _ : state) bytes = StoreToMemory(store).size();
  // The library expects totals over all iterations, so the size of one pass, the same each time,
  // is multiplied by their number.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * items));
}

template <class FS, class FL>
void BenchLoadMemory(benchmark::State& state, FS store, FL load, size_t items) {
  // Stored before the loop, so it is not timed; the vector must outlive the view made of it.
  const std::vector<BYTE> bytes = StoreToMemory(store);
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  CMemFile file(view);
  for (auto _ : state) {
    // The previous pass left the position at the end of the data; a new archive then reads from
    // the start again.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, 4096);
    load(ar);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * items));
}

template <class F>
void BenchStoreFile(benchmark::State& state, F store, size_t items) {
  const std::string path = TempPath("_store");
  ULONGLONG bytes = 0;
  for (auto _ : state) {
    // The file is created anew in each iteration, so opening and closing it are part of the
    // measured time.
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store, 4096);
    store(ar);
    // Closed before the length is taken, so that the archive's last partial buffer is counted.
    ar.Close();
    bytes = file.GetLength();
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * items));
}

template <class FS, class FL>
void BenchLoadFile(benchmark::State& state, FS store, FL load, size_t items) {
  const std::string path = TempPath("_load");
  {
    // The inner scope closes the written file before the loop opens it for reading.
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store, 4096);
    store(ar);
    ar.Close();
  }
  ULONGLONG bytes = 0;
  for (auto _ : state) {
    CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
    CArchive ar(&file, CArchive::load, 4096);
    load(ar);
    bytes = file.GetLength();
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * items));
}

// The factor 6 is the number of fields in a record, so the scalar benchmarks report fields per
// second and the object benchmarks report objects per second.
void BM_StoreScalars_MemFile(benchmark::State& s) { BenchStoreMemory(s, StoreScalars, kRecords * 6); }
void BM_LoadScalars_MemFile(benchmark::State& s) {
  BenchLoadMemory(s, StoreScalars, LoadScalars, kRecords * 6);
}
void BM_StoreScalars_File(benchmark::State& s) { BenchStoreFile(s, StoreScalars, kRecords * 6); }
void BM_LoadScalars_File(benchmark::State& s) { BenchLoadFile(s, StoreScalars, LoadScalars, kRecords * 6); }
void BM_StoreObjects_MemFile(benchmark::State& s) { BenchStoreMemory(s, StoreObjects, kObjects); }
void BM_LoadObjects_MemFile(benchmark::State& s) { BenchLoadMemory(s, StoreObjects, LoadObjects, kObjects); }
void BM_StoreObjects_File(benchmark::State& s) { BenchStoreFile(s, StoreObjects, kObjects); }
void BM_LoadObjects_File(benchmark::State& s) { BenchLoadFile(s, StoreObjects, LoadObjects, kObjects); }

BENCHMARK(BM_StoreScalars_MemFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadScalars_MemFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreScalars_File)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadScalars_File)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreObjects_MemFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadObjects_MemFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreObjects_File)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadObjects_File)->Unit(benchmark::kMillisecond);

}  // namespace
