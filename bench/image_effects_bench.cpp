// The Image menu's effects on a 2000 x 2000 24-bit picture beside ImageMagick's own operation with
// matching arguments, run alternately in the same iterations so that both see the same machine
// (targets: at most 1.5 times ImageMagick's time, at most its time for median and oil paint); and
// the dialogs' preview of every effect on a 200 x 200 copy at the effect's strongest value, and at
// the value the preview of a 2000-pixel-wide picture uses (under 20 ms, no peer). Reported: ours_ms and
// peer_ms (medians over the iterations) and their ratio.
// <cassert> comes before Magick++, which includes it inside its own namespace otherwise.
#include <cassert>

#include <Magick++.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bench/photo_picture.h"
#include "dialogs/image_preview_copies.h"
#include "model/image_bitmap.h"
#include "model/image_data.h"

namespace {

constexpr int kSide = 2000;

struct Pictures {
  CImageBitmap photo;
  Magick::Image peer;
  Pictures() {
    Magick::InitializeMagick(nullptr);
    MakePhoto(&photo, kSide, kSide);
    std::vector<uint8_t> packed(static_cast<size_t>(kSide) * kSide * 3);
    const ImgBitmap& b = photo.GetBitmapHandle();
    for (int y = 0; y < kSide; ++y)
      std::copy_n(b.Row(y), kSide * 3, packed.begin() + static_cast<std::ptrdiff_t>(y) * kSide * 3);
    peer = Magick::Image(kSide, kSide, "BGR", Magick::CharPixel, packed.data());
  }
};

Pictures& Shared() {
  static Pictures pictures;
  return pictures;
}

struct Effect {
  const char* name;
  int kind, list, value;
  std::function<void(Magick::Image&)> peer;
};

// Our value and the peer's arguments for the same work: blur 10 is a Gaussian of sigma 5; median 5
// a 5 x 5 window; oil paint radius 3; emboss and sharpen 3 x 3; hue 30 degrees, saturation and
// brightness +50 % and +30 % as ImageMagick's modulate percentages.
const Effect kEffects[] = {
    {"blur", 0, 0, 10, [](Magick::Image& i) { i.gaussianBlur(0.0, 5.0); }},
    {"blur_beside_separable_blur", 0, 0, 10, [](Magick::Image& i) { i.blur(0.0, 5.0); }},
    {"median", 4, 0, 5, [](Magick::Image& i) { i.medianFilter(5.0); }},
    {"oil_paint", 6, 0, 3, [](Magick::Image& i) { i.oilPaint(3.0); }},
    {"emboss", 3, 2, 50, [](Magick::Image& i) { i.emboss(1.0, 1.0); }},
    {"sharpen", 7, 0, 50, [](Magick::Image& i) { i.sharpen(1.0, 1.0); }},
    {"posterize", 8, 0, 4, [](Magick::Image& i) { i.posterize(4); }},
    {"modulate_hue", 9, 0, 30,
     [](Magick::Image& i) { i.modulate(100.0, 100.0, 100.0 + 30.0 * 100.0 / 180.0); }},
    {"modulate_saturation", 10, 0, 5, [](Magick::Image& i) { i.modulate(100.0, 150.0, 100.0); }},
    {"modulate_brightness", 11, 0, 3, [](Magick::Image& i) { i.modulate(130.0, 100.0, 100.0); }},
    {"contrast", 12, 0, 5, [](Magick::Image& i) { i.contrast(1); }},
    {"negate", 13, 0, 0, [](Magick::Image& i) { i.negate(); }},
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ImageEffectBesideImageMagick(benchmark::State& state) {
  const Effect& e = kEffects[state.range(0)];
  state.SetLabel(e.name);
  Pictures& p = Shared();
  std::vector<double> ours, peer;
  for (auto _ : state) {
    CImageData picture;
    picture.AdoptBitmap("", p.photo.GetBitmapHandle());
    Magick::Image copy(p.peer);
    copy.modifyImage();  // the peer's private pixels, made before its clock starts
    const double t = Seconds([&] {
      if (!picture.ApplyEffect(e.kind, e.list, e.value)) state.SkipWithError("effect failed");
    });
    peer.push_back(Seconds([&] { e.peer(copy); }));
    ours.push_back(t);
    state.SetIterationTime(t);
  }
  const double o = Median(ours) * 1000.0, q = Median(peer) * 1000.0;
  state.counters["ours_ms"] = o;
  state.counters["peer_ms"] = q;
  state.counters["ratio"] = q > 0 ? o / q : 0.0;
}
BENCHMARK(BM_ImageEffectBesideImageMagick)
    ->DenseRange(0, static_cast<int>(std::size(kEffects)) - 1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One preview refresh: the preview copy restarted from the source and the effect applied, at the
// strongest value of the effect's dialog (a 200-pixel-wide picture keeps the full value).
void BM_EffectPreview200x200(benchmark::State& state) {
  struct Kind {
    const char* name;
    int kind, list, value;
  };
  static const Kind kinds[] = {
      {"blur", 0, 0, 50},   {"noise", 1, 0, 50},        {"emboss", 3, 0, 100},      {"median", 4, 0, 50},
      {"mosaic", 5, 0, 50}, {"oil_paint", 6, 0, 50},    {"sharpen", 7, 0, 100},     {"posterize", 8, 0, 2},
      {"hue", 9, 0, 180},   {"saturation", 10, 0, 100}, {"brightness", 11, 0, 100}, {"contrast", 12, 0, 100},
      {"invert", 13, 0, 0}, {"exposure", 14, 0, 255},   {"feather", 15, 0, 20}};
  const Kind& k = kinds[state.range(0)];
  // Second argument 1: the value the preview of a 2000-pixel-wide picture uses (a size in pixels
  // scaled by 200 / 2000).
  const bool scaled = state.range(1) != 0;
  const bool isSize = k.kind == 0 || k.kind == 4 || k.kind == 5 || k.kind == 6;
  const int value = scaled && isSize ? static_cast<int>(k.value * 0.1 + 0.5) : k.value;
  state.SetLabel(std::string(k.name) + (scaled ? " (as for a 2000-wide picture)" : ""));
  CImageData picture;
  CImageBitmap photo;
  MakePhoto(&photo, 200, 200);
  picture.AdoptBitmap("", photo.GetBitmapHandle());
  CImagePreviewCopies copies;
  if (!copies.Make(&picture, 200, 200)) state.SkipWithError("no copies");
  for (auto _ : state) {
    copies.Restart();
    copies.Preview()->ApplyEffect(k.kind, k.list, value);
  }
}
BENCHMARK(BM_EffectPreview200x200)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 14, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
