#include "platform/qpx/qpx_preview.h"

int GetQpxPreview(const std::string& /*path*/, ImgBitmap* /*bitmap*/) { return 0; }

int GetQpxAlpha(const std::string& /*path*/, ImgBitmap* /*alpha*/, void* /*image*/, int* /*percent*/) {
  return 0;
}

int DrawQpxPreviewDC(CDC* /*dc*/, const std::string& /*path*/, const RECT* /*rect*/, int /*flags*/) {
  return 0;
}
