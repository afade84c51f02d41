// Robustness of the preview picture read straight from a document file: any bytes, as a flat
// file or inside a compound file, give a picture, none, or an exception; nothing else.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/image_bitmap.h"
#include "platform/archive/exception.h"
#include "shell/doc_file_utils.h"

namespace {
std::string g_path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  char name[] = "/tmp/vel-fuzz-thumbnail-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) std::abort();
  close(fd);
  g_path = name;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* f = std::fopen(g_path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  try {
    std::unique_ptr<CImageBitmap> picture = ReadDocThumbnail(g_path.c_str());
    if (picture) (void)picture->GetWidth();
  } catch (const CException&) {
  }
  return 0;
}
