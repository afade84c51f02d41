// Speed of the text import: a file of 999 lines of 100 characters (Japanese and ASCII mixed, in
// CP932 as Windows writes it) made into its text object on an empty drawing and shown in the
// window. A text holds 32,767 characters, so the object is full.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/drawing_window.h"
#include "dialogs/exchange/text_import.h"
#include "platform/archive/file.h"
#include "platform/base/codec.h"
#include "platform/framework/window_seams.h"

namespace {

std::string ThousandLines() {
  std::string utf8;
  for (int i = 0; i < 999; ++i) {
    std::string line = "行" + std::to_string(i) + " ";
    while (line.size() < 200) line += (i % 2 ? "かな漢字ｶﾅ" : "ASCII text ");
    // 100 characters of the line, whatever their bytes.
    std::string cut;
    size_t n = 0;
    for (size_t k = 0; k < line.size() && n < 100; ++n) {
      char32_t ch = 0;
      const size_t len = DecodeUtf8(line, k, ch);
      cut.append(line, k, len);
      k += len;
    }
    utf8 += cut + "\r\n";
  }
  return Utf8ToCp932(utf8);
}

void BM_TextImportShown(benchmark::State& state) {
  BenchDrawingWindow w("veldraw-text-import-bench");
  const std::string path =
      (std::filesystem::temp_directory_path() / "veldraw-text-import-bench" / "in.txt").string();
  {
    const std::string bytes = ThousandLines();
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  }
  for (auto _ : state) {
    ImportTextFile(path, w.view);
    vel::PresentNow(w.view);
    state.PauseTiming();
    for (CDrawObj* pObj : std::vector<CDrawObj*>(w.doc->GetObjects()->begin(), w.doc->GetObjects()->end())) {
      w.view->m_selection.remove(pObj);
      w.doc->Remove(pObj);
      delete pObj;
    }
    vel::ProcessPendingMessages();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TextImportShown)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
