// Reads arbitrary bytes as a packed DIB and as a metafile carrying one.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/imaging/img_dib.h"
#include "platform/imaging/img_metafile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ImgBitmap bitmap;
  if (ImgFromPackedDIB(&bitmap, data, size) == IMG_SUCCESS) {
    std::vector<uint8_t> out;
    ImgToPackedDIB(bitmap, &out);
  }
  ImgReadMetafileBitmap(data, size, &bitmap);
  return 0;
}
