// The imaging toolkit's speed on photographs: loading a 4000 x 3000 JPEG and painting it stretched into a
// full-HD context (target: under 300 ms together), and rotating a 2000 x 2000 picture by 30 degrees
// (under 200 ms) and painting the result stretched into a full-HD context (under 50 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QImage>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/image_dc.h"
#include "platform/imaging/img_bitmap.h"
#include "bench/photo_picture.h"
#include "platform/imaging/img_display.h"
#include "platform/imaging/img_file.h"
#include "platform/imaging/img_geometry.h"
#include "platform/imaging/img_paint.h"

namespace {

// A photograph-like picture: smooth gradients with fine texture, so that JPEG has real work to do.
ImgBitmap Photo(int w, int h) {
  ImgBitmap b;
  ImgCreateBitmap(&b, w, h, 24);
  FillPhotoPixels(b, w, h);
  return b;
}

// The JPEG made once for the whole run, in a private temporary folder removed at the end.
struct JpegFile {
  std::filesystem::path dir, path;
  JpegFile() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "veldraw-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir = tmpl;
    path = dir / "photo.jpg";
    ImgSaveFile(path.string(), Photo(4000, 3000), IMG_FILE_JPEG, 0, 20);
  }
  ~JpegFile() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

const JpegFile& Jpeg() {
  static JpegFile file;
  return file;
}

// A full-HD window image with its device context.
struct Screen {
  QImage image{1920, 1080, QImage::Format_RGB32};
  CImageDC dc{&image, true};
  RECT all{0, 0, 1920, 1080};
};

// Painting as the screen paints pictures: resampled.
void ScreenMode(bool smooth) { ImgSetDisplayMode(IMG_DISPLAY_RESAMPLE, smooth ? IMG_DISPLAY_RESAMPLE : 0); }

void BM_LoadJpeg4000x3000(benchmark::State& state) {
  const std::string path = Jpeg().path.string();
  for (auto _ : state) {
    ImgBitmap b;
    if (ImgLoadFile(path, &b) != IMG_SUCCESS) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(b.Bits.data());
  }
}
BENCHMARK(BM_LoadJpeg4000x3000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadJpegAndPaintStretchedIntoFullHd(benchmark::State& state) {
  const std::string path = Jpeg().path.string();
  Screen screen;
  ScreenMode(state.range(0) != 0);
  for (auto _ : state) {
    ImgBitmap b;
    if (ImgLoadFile(path, &b) != IMG_SUCCESS ||
        ImgPaintDC(&screen.dc, b, nullptr, &screen.all, nullptr, SRCCOPY) != IMG_SUCCESS)
      state.SkipWithError("load or paint failed");
  }
  state.SetLabel(state.range(0) ? "resampled" : "nearest pixels");
}
BENCHMARK(BM_LoadJpegAndPaintStretchedIntoFullHd)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PaintPhotoStretchedIntoFullHd(benchmark::State& state) {
  ImgBitmap b;
  ImgLoadFile(Jpeg().path.string(), &b);
  Screen screen;
  ScreenMode(state.range(0) != 0);
  for (auto _ : state) ImgPaintDC(&screen.dc, b, nullptr, &screen.all, nullptr, SRCCOPY);
  state.SetLabel(state.range(0) ? "resampled" : "nearest pixels");
}
BENCHMARK(BM_PaintPhotoStretchedIntoFullHd)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Rotate2000x2000By30Degrees(benchmark::State& state) {
  const ImgBitmap source = Photo(2000, 2000);
  for (auto _ : state) {
    state.PauseTiming();
    ImgBitmap b;
    ImgCopyBitmap(&b, source);
    state.ResumeTiming();
    if (ImgRotateBitmap(&b, 3000, IMG_ROTATE_RESIZE | IMG_ROTATE_RESAMPLE, RGB(255, 255, 255)) != IMG_SUCCESS)
      state.SkipWithError("rotate failed");
  }
}
BENCHMARK(BM_Rotate2000x2000By30Degrees)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintRotatedPictureIntoFullHd(benchmark::State& state) {
  ImgBitmap b = Photo(2000, 2000);
  ImgRotateBitmap(&b, 3000, IMG_ROTATE_RESIZE | IMG_ROTATE_RESAMPLE, RGB(255, 255, 255));
  Screen screen;
  ScreenMode(state.range(0) != 0);
  for (auto _ : state) ImgPaintDC(&screen.dc, b, nullptr, &screen.all, nullptr, SRCCOPY);
  state.SetLabel(state.range(0) ? "resampled" : "nearest pixels");
}
BENCHMARK(BM_PaintRotatedPictureIntoFullHd)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
