// Compound files: writing and reading a document's 100 MB "Contents" stream.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/compound_file.h"

namespace {

// Times a compound file's save and load with one 100 MiB stream (104,857,600 bytes). Both
// benchmarks take their bytes and path from the same two helpers, prepare them outside the timed
// loop, and delete the folder when done.
constexpr size_t kContentsSize = size_t{100} << 20;

std::vector<uint8_t> Contents() {
  std::vector<uint8_t> bytes(kContentsSize);
  uint32_t x = 1;
  // The fixed seed gives every run the same bytes: the first x is 0x41C67EA6, whose bits 16 to 23
  // give 0xC6.
  for (auto& b : bytes) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 16);
  return bytes;
}

std::string BenchFile() {
  // The process id keeps runs at the same time apart, so remove_all on the folder deletes only
  // this process's file.
  const auto dir = std::filesystem::temp_directory_path() / ("veldraw-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return (dir / "contents.vrd").string();
}

// A new document file with the stream, saved (through the temporary file, synced, renamed).
void BM_CompoundFileWriteContents(benchmark::State& state) {
  const std::vector<uint8_t> bytes = Contents();
  const std::string path = BenchFile();
  for (auto _ : state) {
    auto file = CCompoundFile::Create();
    file->Root().WriteStream(CCompoundFile::kContentsStream, bytes);
    // From the second round on, this replaces the file saved before.
    file->SaveAs(path);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kContentsSize));
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
// Wall time counts the waits for the disk, which CPU time would miss.
BENCHMARK(BM_CompoundFileWriteContents)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening the file (with its structure checks) and reading the whole stream.
void BM_CompoundFileReadContents(benchmark::State& state) {
  const std::string path = BenchFile();
  {
    // The block frees the written file object and its bytes before timing starts.
    auto file = CCompoundFile::Create();
    file->Root().WriteStream(CCompoundFile::kContentsStream, Contents());
    file->SaveAs(path);
  }
  for (auto _ : state) {
    auto file = CCompoundFile::Open(path);
    std::vector<uint8_t> bytes = file->Root().ReadStream(CCompoundFile::kContentsStream);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kContentsSize));
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_CompoundFileReadContents)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
