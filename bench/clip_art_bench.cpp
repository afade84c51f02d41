// Speed of the clip-art dialog: a drawing of the list chosen to its preview painted in the preview
// button (the previewed drawing closed, the new one's stored preview read, the button drawn). The
// kind holds 12 drawings of 400 paths each, which only the stored preview stands for here.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/drawing_window.h"
#include "bench/polygon20.h"
#include "dialogs/clip_art_dlg.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/list_box.h"
#include "platform/framework/messages.h"

namespace {

constexpr int kDrawings = 12;

std::string ClipArtSample() {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / "veldraw-clipart-bench" / "Sample";
  const std::filesystem::path kind = root / "ClipArt" / "記号";
  std::filesystem::create_directories(kind);
  for (int n = 0; n < kDrawings; ++n) {
    const std::filesystem::path path = kind / ("clip" + std::to_string(10 + n) + ".vrd");
    if (std::filesystem::exists(path)) continue;
    auto doc = std::make_unique<CDrawDoc>();
    doc->OnNewDocument();
    for (int i = 0; i < 400; ++i)
      doc->Add(Polygon20((i % 20) * 9000, (i / 20) * 13000, 8000 + n * 100, RGB(10 * n, 200 - i % 200, 90)));
    doc->OnSaveDocument(path.string().c_str());
  }
  return root.string();
}

void BM_ClipArtChosenToPreviewPainted(benchmark::State& state) {
  BenchDrawingWindow window("veldraw-clipart-bench");
  window.app.m_sampleFolder = ClipArtSample();
  vel::DialogHook hook(CClipArtDlg::IDD, [&](CWnd* w) {
    auto* d = static_cast<CClipArtDlg*>(w);
    CWnd* preview = d->GetDlgItem(CClipArtDlg::IDC_PREVIEW);
    int next = 0;
    for (auto _ : state) {
      d->m_listFiles.ChooseItem(next);
      preview->UpdateWindow();
      benchmark::DoNotOptimize(d->PreviewDocument());
      next = (next + 1) % kDrawings;
    }
    if (d->m_listFiles.GetCount() != kDrawings) state.SkipWithError("the kind's drawings are not listed");
    d->EndDialog(IDCANCEL);
  });
  CClipArtDlg dlg;
  dlg.DoModal();
}
BENCHMARK(BM_ClipArtChosenToPreviewPainted)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
