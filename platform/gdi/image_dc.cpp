/*
 * Binds a device context to a caller-owned QImage: the old state is dropped, the image checked,
 * then the implementation and both handles are set.
 */
#include "platform/gdi/image_dc.h"

#include "platform/gdi/dc_impl.h"

namespace vel::gdi {

bool AttachImage(CDC& dc, QImage* image, bool antialias, int dpiX, int dpiY) {
  // Runs before the checks, so a refused image still costs dc its former target.
  dc.DeleteDC();
  if (!image || image->isNull()) return false;
  const QImage::Format f = image->format();
  if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied) {
    return false;
  }
  DcImpl* d = dc.impl();
  d->kind = DcKind::Image;
  d->external = image;
  d->antialias = antialias;
  d->caps = DeviceCaps::ForImage(image->width(), image->height(), dpiX, dpiY);
  dc.m_hDC = dc.m_hAttribDC = reinterpret_cast<HDC>(d);
  return true;
}

}  // namespace vel::gdi
