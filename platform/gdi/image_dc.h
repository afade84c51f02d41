// Platform-internal: device contexts that draw into an image another part of the platform owns (the
// framework's window back images). Only platform/ includes this.
#pragma once

#include "platform/gdi/dc.h"

class QImage;

namespace vel::gdi {

// Makes dc draw into image, which must stay alive (and stay a 32-bit RGB image) while dc uses it;
// smoothing as asked, and the given resolution. Fails for a null image or another pixel format.
bool AttachImage(CDC& dc, QImage* image, bool antialias, int dpiX = 96, int dpiY = 96);

}  // namespace vel::gdi

// An image context for the lifetime of the object.
class CImageDC : public CDC {
 public:
  explicit CImageDC(QImage* image, bool antialias = true) { vel::gdi::AttachImage(*this, image, antialias); }
};
