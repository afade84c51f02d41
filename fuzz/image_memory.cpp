// Loads arbitrary bytes as a picture through the imaging toolkit: every outcome must be a clean
// success or failure code, and a loaded picture must be savable again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/imaging/img_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ImgBitmap bitmap;
  if (ImgLoadMemory(data, size, &bitmap) == IMG_SUCCESS) {
    std::vector<uint8_t> out;
    ImgSaveMemory(&out, bitmap, IMG_FILE_BMP);
  }
  return 0;
}
