// The raster picture's speed as the document uses it: loading a 4000 x 3000 JPEG (target under
// 250 ms), rotating a 2000 x 2000 picture by 30 degrees, trimmed back to its frame (under 200 ms), and
// painting it stretched into a 1920 x 1080 context as the screen paints (under 50 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "bench/photo_picture.h"
#include "model/image_bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/imaging/img_file.h"

namespace {

// The JPEG written once for the run into a private temporary folder, removed at the end.
struct PhotoFile {
  std::filesystem::path dir, path;
  PhotoFile() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "veldraw-raster-XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir = tmpl;
    path = dir / "photo.jpg";
    CImageBitmap photo;
    MakePhoto(&photo, 4000, 3000);
    photo.SaveFile(path.string(), -1, -1, 20);
  }
  ~PhotoFile() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

const PhotoFile& Photo() {
  static PhotoFile file;
  return file;
}

void BM_ImageBitmapLoadJpeg4000x3000(benchmark::State& state) {
  const std::string path = Photo().path.string();
  for (auto _ : state) {
    CImageBitmap image;
    if (!image.LoadFile(path)) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(image.GetWidth());
  }
}
BENCHMARK(BM_ImageBitmapLoadJpeg4000x3000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageBitmapRotate2000x2000By30Degrees(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);  // the wait cursor needs the application, not a display
  CImageBitmap source;
  MakePhoto(&source, 2000, 2000);
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CImageBitmap> image = source.Clone();
    state.ResumeTiming();
    if (!image || !image->Rotate(30, 0)) state.SkipWithError("rotate failed");
    state.PauseTiming();
    image.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ImageBitmapRotate2000x2000By30Degrees)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageBitmapPaintRotatedStretchedIntoFullHd(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  CImageBitmap image;
  MakePhoto(&image, 2000, 2000);
  image.Rotate(30, 0);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap target;
  target.CreateBitmap(1920, 1080, 1, 32, nullptr);
  CBitmap* old = dc.SelectObject(&target);
  for (auto _ : state)
    if (!image.Paint(&dc, CRect(0, 0, 1920, 1080), nullptr)) state.SkipWithError("paint failed");
  dc.SelectObject(old);
}
BENCHMARK(BM_ImageBitmapPaintRotatedStretchedIntoFullHd)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
