// Speed of the page transitions at 1920 x 1080: every transition played onto a window, frame by frame
// as its timer brings them (the clock stepped 16 ms a frame), each frame composed into the window's back
// image and shown; and the same frames composed by pixman from the same two pictures, in turn with ours
// in every iteration so that both see the same load of the shared machine. "fps" is our frames a second
// onto the window (composed, shown, and the window's paint event run); "ratio" our composing of the same
// frames from the same pictures over pixman's (the same work); "window_ratio" our time a frame onto the
// window over pixman's composing alone.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/framework/paint_dc.h"
#include "platform/framework/window_seams.h"
#include "platform/framework/wnd.h"
#include "platform/imaging/img_paint.h"
#include "platform/imaging/img_transition.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
const int kEffects[] = {2001, 2000, 2003, 2002, 3001, 3000, 11001, 11000, 6000, 6001,
                        6002, 6003, 7001, 7000, 7003, 7002, 5000,  5001,  5002, 5003};
constexpr int kGrain = 10, kDelay = 100;  // what a page that stores 0 plays with: 500 ms, 32 frames

// A picture of flat colour blocks (seed changes the colours).
ImgBitmap MakePicture(int seed) {
  ImgBitmap b;
  ImgCreateBitmap(&b, kWidth, kHeight, 24);
  for (int y = 0; y < kHeight; ++y) {
    uint8_t* row = b.Row(y);
    for (int x = 0; x < kWidth; ++x) {
      const int block = (x / 240) + 8 * (y / 270) + seed;
      row[3 * x] = static_cast<uint8_t>(block * 37);
      row[3 * x + 1] = static_cast<uint8_t>(block * 91 + seed);
      row[3 * x + 2] = static_cast<uint8_t>(block * 53);
    }
  }
  return b;
}

// The same pictures as pixman sees them (x8r8g8b8, as the window's back image holds them).
std::vector<uint32_t> Pixels(const ImgBitmap& b) {
  std::vector<uint32_t> out(static_cast<size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    const uint8_t* row = b.Row(y);
    for (int x = 0; x < kWidth; ++x)
      out[static_cast<size_t>(y) * kWidth + x] =
          0xFF000000u | (uint32_t{row[3 * x + 2]} << 16) | (uint32_t{row[3 * x + 1]} << 8) | row[3 * x];
  }
  return out;
}

int Share(int extent, int64_t num, int64_t den) { return static_cast<int>(extent * num / den); }

void Copy(pixman_image_t* src, pixman_image_t* dst, int sx, int sy, int dx, int dy, int w, int h) {
  if (w <= 0 || h <= 0) return;
  pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, sx, sy, 0, 0, dx, dy, w, h);
}

// A picture squeezed into w x h at (dx, dy), nearest pixels.
void Squeeze(pixman_image_t* src, pixman_image_t* dst, int dx, int dy, int w, int h) {
  if (w <= 0 || h <= 0) return;
  pixman_transform_t t;
  pixman_transform_init_scale(&t, pixman_double_to_fixed(static_cast<double>(kWidth) / w),
                              pixman_double_to_fixed(static_cast<double>(kHeight) / h));
  pixman_image_set_transform(src, &t);
  pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
  pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, dx, dy, w, h);
  pixman_image_set_transform(src, nullptr);
}

// pixman's frame at num / den of the effect, by the same rule as ours.
void PixmanFrame(int effect, int64_t num, int64_t den, pixman_image_t* o, pixman_image_t* n,
                 pixman_image_t* d) {
  const int W = kWidth, H = kHeight, sw = Share(W, num, den), sh = Share(H, num, den);
  switch (effect) {
    case 2001:
      Copy(n, d, 0, 0, 0, 0, sw, H), Copy(o, d, sw, 0, sw, 0, W - sw, H);
      break;
    case 2000:
      Copy(o, d, 0, 0, 0, 0, W - sw, H), Copy(n, d, W - sw, 0, W - sw, 0, sw, H);
      break;
    case 2003:
      Copy(n, d, 0, 0, 0, 0, W, sh), Copy(o, d, 0, sh, 0, sh, W, H - sh);
      break;
    case 2002:
      Copy(o, d, 0, 0, 0, 0, W, H - sh), Copy(n, d, 0, H - sh, 0, H - sh, W, sh);
      break;
    case 3000:
    case 3001: {
      const bool expand = effect == 3000;
      const int rw = expand ? sw : W - sw, rh = expand ? sh : H - sh, x0 = (W - rw) / 2, y0 = (H - rh) / 2;
      pixman_image_t* in = expand ? n : o;
      pixman_image_t* out = expand ? o : n;
      Copy(out, d, 0, 0, 0, 0, W, y0);
      Copy(out, d, 0, y0 + rh, 0, y0 + rh, W, H - y0 - rh);
      Copy(out, d, 0, y0, 0, y0, x0, rh);
      Copy(out, d, x0 + rw, y0, x0 + rw, y0, W - x0 - rw, rh);
      Copy(in, d, x0, y0, x0, y0, rw, rh);
      break;
    }
    case 11001:
    case 11000:
      for (int i = 0; i < kGrain; ++i) {
        const bool across = effect == 11001;
        const int extent = across ? W : H;
        const int b0 = i * extent / kGrain, b1 = (i + 1) * extent / kGrain,
                  split = b0 + Share(b1 - b0, num, den);
        if (across) {
          Copy(n, d, b0, 0, b0, 0, split - b0, H), Copy(o, d, split, 0, split, 0, b1 - split, H);
        } else {
          Copy(n, d, 0, b0, 0, b0, W, split - b0), Copy(o, d, 0, split, 0, split, W, b1 - split);
        }
      }
      break;
    case 6000:
    case 5000:
      Copy(n, d, W - sw, 0, 0, 0, sw, H), Copy(o, d, effect == 5000 ? 0 : sw, 0, sw, 0, W - sw, H);
      break;
    case 6001:
    case 5001:
      Copy(o, d, effect == 5001 ? sw : 0, 0, 0, 0, W - sw, H), Copy(n, d, 0, 0, W - sw, 0, sw, H);
      break;
    case 6002:
    case 5002:
      Copy(n, d, 0, H - sh, 0, 0, W, sh), Copy(o, d, 0, effect == 5002 ? 0 : sh, 0, sh, W, H - sh);
      break;
    case 6003:
    case 5003:
      Copy(o, d, 0, effect == 5003 ? sh : 0, 0, 0, W, H - sh), Copy(n, d, 0, 0, 0, H - sh, W, sh);
      break;
    case 7001:
      Squeeze(n, d, 0, 0, sw, H), Squeeze(o, d, sw, 0, W - sw, H);
      break;
    case 7000:
      Squeeze(o, d, 0, 0, W - sw, H), Squeeze(n, d, W - sw, 0, sw, H);
      break;
    case 7003:
      Squeeze(n, d, 0, 0, W, sh), Squeeze(o, d, 0, sh, W, H - sh);
      break;
    case 7002:
      Squeeze(o, d, 0, 0, W, H - sh), Squeeze(n, d, 0, H - sh, W, sh);
      break;
    default:
      Copy(n, d, 0, 0, 0, 0, W, H);
      break;
  }
}

// Argument: the index of the effect in the list.
void BM_TransitionOntoWindowBesidePixman(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const int effect = kEffects[state.range(0)];
  static const ImgBitmap first = MakePicture(0), second = MakePicture(5);
  static std::vector<uint32_t> oldPixels = Pixels(first), newPixels = Pixels(second);
  std::vector<uint32_t> dest(oldPixels.size());

  CWnd window;
  window.Create(nullptr, "transition", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, kWidth, kHeight),
                nullptr, 0);
  vel::ProcessPendingMessages();
  const RECT rect{0, 0, kWidth, kHeight};
  int64_t now = 0;
  ImgSetTransitionClock([&now] { return now; });

  pixman_image_t* po =
      pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, oldPixels.data(), kWidth * 4);
  pixman_image_t* pn =
      pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, newPixels.data(), kWidth * 4);
  pixman_image_t* pd = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, dest.data(), kWidth * 4);

  const int64_t duration = 5 * kDelay;
  const int frames = static_cast<int>((duration + 15) / 16) + 1;  // frame 0 to the one at the end
  double ours = 0, theirs = 0, composeOnly = 0;
  int64_t ourFrames = 0;
  for (auto _ : state) {
    {
      CClientDC dc(&window);
      ImgPaintDC(&dc, first, nullptr, &rect, nullptr, SRCCOPY);
    }
    vel::ProcessPendingMessages();
    const auto t0 = std::chrono::steady_clock::now();
    {
      CClientDC dc(&window);
      ImgTransition t;
      t.effect = effect;
      t.grain = kGrain;
      t.delay = kDelay;
      ImgPaintTransition(&window, &dc, second, rect, t);
    }
    vel::ProcessPendingMessages();
    ++ourFrames;
    while (ImgTransitionRunning(&window)) {
      now += 16;
      vel::FireTimer(&window, IMG_TRANSITION_TIMER);
      vel::ProcessPendingMessages();  // the window shows the frame
      ++ourFrames;
    }
    const auto t1 = std::chrono::steady_clock::now();
    for (int k = 0; k < frames; ++k)
      PixmanFrame(effect, std::min<int64_t>(duration, 16 * k), duration, po, pn, pd);
    benchmark::DoNotOptimize(dest.data());
    const auto t2 = std::chrono::steady_clock::now();
    const RECT part{0, 0, kWidth, kHeight};
    for (int k = 0; k < frames; ++k)
      ImgComposeTransitionFrame(effect, kGrain, std::min<int64_t>(duration, 16 * k), duration,
                                oldPixels.data(), newPixels.data(), kWidth, kHeight, kWidth, part,
                                dest.data(), kWidth);
    benchmark::DoNotOptimize(dest.data());
    const auto t3 = std::chrono::steady_clock::now();
    ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
    theirs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    composeOnly += std::chrono::duration<double, std::milli>(t3 - t2).count();
  }
  pixman_image_unref(po);
  pixman_image_unref(pn);
  pixman_image_unref(pd);
  ImgSetTransitionClock(nullptr);
  window.DestroyWindow();
  vel::ProcessPendingMessages();

  const double pixmanFrames = static_cast<double>(frames) * static_cast<double>(state.iterations());
  const double oursPerFrame = ours / static_cast<double>(ourFrames);
  const double pixmanPerFrame = theirs / pixmanFrames;
  state.counters["effect"] = effect;
  state.counters["fps"] = 1000.0 / oursPerFrame;
  state.counters["ours_ms_frame"] = oursPerFrame;
  state.counters["pixman_ms_frame"] = pixmanPerFrame;
  state.counters["ratio"] = composeOnly / theirs;
  state.counters["window_ratio"] = oursPerFrame / pixmanPerFrame;
}
BENCHMARK(BM_TransitionOntoWindowBesidePixman)->DenseRange(0, 19)->Unit(benchmark::kMillisecond);

}  // namespace
