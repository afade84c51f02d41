// A picture stored in a document: its embedded block and its stored frame come from the file. The
// first 64 bytes are the frame's four corners (doubles), the rest the picture's block; a block that
// does not load is replaced by a small picture so that every frame is replayed. Every outcome must be
// a clean success or failure, and the result must save again.
//
// The work one input may cause is capped: a picture larger than 32 by 32 pixels is replaced as a
// block that does not load is, and a frame is replayed only when it is close to the parallelogram
// of its first three corners, with sides within three times of each other that meet at 30 degrees
// or more. Replaying stretches the picture to the frame's proportions, slants it by the frame's
// lean and turns it, so a long, flat or collapsed frame made a picture of many thousand pixels a
// side out of any block and took nearly all of the run (about 20 inputs a second). The frames left
// out differ only in shape from those replayed; their values at the ends of the range are still
// replayed in frames of sane shape.
#include <algorithm>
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
  for (const FramePoint& p : f)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return true;  // the replay refuses it at once
  // The sides from the first corner, whose lean the picture is slanted by and whose proportions it
  // is stretched to, and the far corner, which a frame made by turning, slanting and stretching a
  // picture puts where the two sides meet.
  const double ax = f[1].x - f[0].x, ay = f[1].y - f[0].y, bx = f[3].x - f[0].x, by = f[3].y - f[0].y;
  const double sa = std::hypot(ax, ay), sb = std::hypot(bx, by);
  if (!(sa > 0 && sb > 0) || sa > kMaxSideRatio * sb || sb > kMaxSideRatio * sa) return false;
  const double sine = std::fabs(ax / sa * by / sb - ay / sa * bx / sb);
  const double off = std::hypot(f[2].x - (f[1].x + bx), f[2].y - (f[1].y + by));
  return sine >= kMinSine && off <= 0.25 * std::min(sa, sb);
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
  if (!image.LoadFromMemory(data + 64, size - 64) || image.GetWidth() > kMaxSide ||
      image.GetHeight() > kMaxSide)
    image.Create(24, 16, 24, IMG_ORDER_BGR);
  image.SetStoredFrame(frame);
  if (WithinReplayCaps(frame)) image.ReplayFrame();
  std::vector<uint8_t> block;
  size_t n = 0;
  image.SaveToMemory(&block, &n);
  return 0;
}
