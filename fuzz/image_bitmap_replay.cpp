// A picture stored in a document: its embedded block and its stored frame come from the file. The
// first 64 bytes are the frame's four corners (doubles), the rest the picture's block; a block that
// does not load is replaced by a small picture so that every frame is replayed. Every outcome must be
// a clean success or failure, and the result must save again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/image_bitmap.h"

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
  if (!image.LoadFromMemory(data + 64, size - 64) || image.GetWidth() * image.GetHeight() > 512 * 512)
    image.Create(24, 16, 24, IMG_ORDER_BGR);
  image.SetStoredFrame(frame);
  image.ReplayFrame();
  std::vector<uint8_t> block;
  size_t n = 0;
  image.SaveToMemory(&block, &n);
  return 0;
}
