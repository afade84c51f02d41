// The open-file dialog's preview of a photograph: a 4000 x 3000 JPEG loaded and fitted into the
// pane, as each change of the selection does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/photo_picture.h"
#include "platform/framework/owner_draw.h"
#include "platform/gdi/dc.h"
#include "shell/preview_file_dialog.h"

namespace {

void BM_PreviewJpegPhoto(benchmark::State& state) {
  const std::string path = (std::filesystem::temp_directory_path() / "vel_preview_bench_photo.jpg").string();
  {
    CImageBitmap photo;
    MakePhoto(&photo, 4000, 3000);
    if (!photo.SaveFile(path, CImageBitmap::kTypeJpg, -1, 0)) {
      state.SkipWithError("the photograph could not be written");
      return;
    }
  }
  // The pane of the dialog's template.
  constexpr int kWidth = 180, kHeight = 180;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
  CBitmap* old = dc.SelectObject(&bitmap);
  DRAWITEMSTRUCT item;
  item.CtlType = ODT_BUTTON;
  item.itemAction = ODA_DRAWENTIRE;
  item.hDC = dc.GetSafeHdc();
  item.rcItem = RECT{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    CPreviewFileDialog::DrawPicturePreview(&item, path);
    benchmark::ClobberMemory();
  }
  dc.SelectObject(old);
  std::filesystem::remove(path);
}
BENCHMARK(BM_PreviewJpegPhoto)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
