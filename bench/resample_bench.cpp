// Resampling a 2000 x 2000 24-bit picture (the resample command's work) beside ImageMagick's
// resize with the triangle filter to the same size, both timed in turn in every iteration so that
// they meet the same load; "ratio" is our time over ImageMagick's.
// <cassert> comes before Magick++, which includes it inside its own namespace otherwise.
#include <cassert>

#include <Magick++.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/imaging/img_bitmap.h"
#include "platform/imaging/img_geometry.h"

namespace {

constexpr int kSide = 2000;

// Channel values that change from pixel to pixel, so that no filter meets flat runs only.
std::vector<uint8_t> Pattern() {
  std::vector<uint8_t> bgr(static_cast<size_t>(kSide) * kSide * 3);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      uint8_t* p = &bgr[(static_cast<size_t>(y) * kSide + x) * 3];
      p[0] = static_cast<uint8_t>(x * 7 + y * 3);
      p[1] = static_cast<uint8_t>((x ^ y) * 5);
      p[2] = static_cast<uint8_t>(x * y / 97);
    }
  return bgr;
}

void BM_Resample2000BesideMagickTriangle(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  static const bool kStarted = [] {
    Magick::InitializeMagick(nullptr);
    return true;
  }();
  (void)kStarted;
  const std::vector<uint8_t> bgr = Pattern();
  ImgBitmap source;
  ImgInitBitmap(&source);
  ImgCreateBitmap(&source, kSide, kSide, 24);
  ImgAccessBitmap(&source);
  for (int y = 0; y < kSide; ++y)
    ImgPutBitmapRow(&source, &bgr[static_cast<size_t>(y) * kSide * 3], y, kSide * 3);
  ImgReleaseBitmap(&source);
  const Magick::Image theirSource(kSide, kSide, "BGR", Magick::CharPixel, bgr.data());
  Magick::Geometry size(side, side);
  size.aspect(true);  // exactly side x side, as ours

  double ours = 0, magick = 0;
  bool ok = true;
  for (auto _ : state) {
    state.PauseTiming();
    ImgBitmap mine;
    ImgInitBitmap(&mine);
    ImgCopyBitmap(&mine, source);
    Magick::Image theirs(theirSource);
    theirs.modifyImage();  // its own pixels, so the copy is not part of its time
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    ok = ImgResizeBitmap(&mine, side, side, IMG_RESIZE_RESAMPLE) == IMG_SUCCESS && ok;
    benchmark::DoNotOptimize(mine.Width);
    const auto t1 = std::chrono::steady_clock::now();
    theirs.filterType(Magick::TriangleFilter);
    theirs.resize(size);
    benchmark::DoNotOptimize(theirs.columns());
    const auto t2 = std::chrono::steady_clock::now();
    ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
    magick += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours / runs;
  state.counters["magick_ms"] = magick / runs;
  if (ok && magick > 0)
    state.counters["ratio"] = ours / magick;
  else
    state.SetLabel("no ratio: the resample failed");
}

}  // namespace

BENCHMARK(BM_Resample2000BesideMagickTriangle)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
