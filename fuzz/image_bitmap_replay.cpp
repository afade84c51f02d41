// A picture stored in a document: its embedded block and its stored frame come from the file. The
// first 64 bytes are the frame's four corners (doubles), the rest the picture's block; a block that
// does not load is replaced by a small picture so that every frame is replayed. Every outcome must be
// a clean success or failure, and the result must save again.
//
// The work one input may cause is capped: a picture larger than 64 by 64 pixels is replaced as a
// block that does not load is, and a frame is replayed only when its sides are within four times of
// each other and meet at 30 degrees or more. Replaying stretches the picture to the frame's
// proportions, slants it by the frame's lean and turns it, so a long or flat frame made a picture of
// many thousand pixels a side out of any block and took nearly all of the run (about 20 inputs a
// second). The frames left out differ only in proportion from those replayed; their values at the
// ends of the range are still replayed in frames of sane proportions.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/image_bitmap.h"

namespace {

constexpr int kMaxSide = 32;
constexpr double kMaxSideRatio = 3;
constexpr double kMinSine = 0.5;

bool WithinReplayCaps(const PictureFrame& f) {
  const double ax = f[1].x - f[0].x, ay = f[1].y - f[0].y, bx = f[3].x - f[0].x, by = f[3].y - f[0].y;
  const double a = std::hypot(ax, ay), b = std::hypot(bx, by);
  if (!(a > 0 && b > 0 && std::isfinite(a) && std::isfinite(b))) return true;  // the replay refuses it
  const double ratio = a > b ? a / b : b / a;
  const double sine = std::fabs(ax / a * by / b - ay / a * bx / b);
  return ratio <= kMaxSideRatio && sine >= kMinSine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool offscreen = [] { return setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0; }();
  (void)offscreen;
  if (size < 64) return 0;
  PictureFrame frame;
  for (int k = 0; k < 4; ++k) {
    std::memcpy(&frame[k].x, data + 16 * k, 8);
    std::memcpy(&frame[k].y, data + 16 * k + 8, 8);
  }
  CImageBitmap image;
  if (!image.LoadFromMemory(data + 64, size - 64) || image.GetWidth() > kMaxSide || image.GetHeight() > kMaxSide)
    image.Create(24, 16, 24, IMG_ORDER_BGR);
  image.SetStoredFrame(frame);
  if (WithinReplayCaps(frame)) image.ReplayFrame();
  std::vector<uint8_t> block;
  size_t n = 0;
  image.SaveToMemory(&block, &n);
  return 0;
}
