/*
 * Sets up a context that draws in printer units onto an image of the whole sheet. The constructor
 * checks the image, stores the printer's metrics in both the drawing and the attribute context,
 * then derives the mapping; an unsuitable image ends it before any of this is set.
 */
#include "platform/gdi/preview_dc.h"

#include "platform/gdi/dc_impl.h"

using namespace vel::gdi;

CPreviewDC::CPreviewDC(QImage* image, const DeviceCaps& printer) {
  if (!image || image->isNull() || image->format() != QImage::Format_RGB32) return;
  DcImpl* d = impl();
  d->kind = DcKind::Preview;
  d->external = image;
  d->antialias = true;
  d->caps = printer;
  // The attribute context answers the metric queries with the printer's values.
  d->attribute = std::make_unique<CDC>();
  d->attribute->impl()->kind = DcKind::Info;
  d->attribute->impl()->caps = printer;
  d->attribute->m_hDC = d->attribute->m_hAttribDC = reinterpret_cast<HDC>(d->attribute->impl());
  const int paperW = printer.physicalWidth > 0 ? printer.physicalWidth : printer.horzRes;
  const int paperH = printer.physicalHeight > 0 ? printer.physicalHeight : printer.vertRes;
  const double sx = paperW > 0 ? double(image->width()) / paperW : 1.0;
  const double sy = paperH > 0 ? double(image->height()) / paperH : 1.0;
  // Scales, then shifts by the unprintable edge: 620 pixels for 4960 units give 0.125, so with an
  // offset of 80 the origin lands on pixel 10.
  d->toSurface = QTransform(sx, 0, 0, sy, printer.physicalOffsetX * sx, printer.physicalOffsetY * sy);
  d->identity = d->toSurface.isIdentity();
  m_hDC = reinterpret_cast<HDC>(d);
  m_hAttribDC = d->attribute->m_hDC;
}

CPreviewDC::~CPreviewDC() = default;
