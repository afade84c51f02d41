// The print preview's device context: it draws a printer's pages into an image that shows the whole
// sheet, while the program draws in the printer's device units and reads the printer's metrics
// (GetDeviceCaps, m_hAttribDC). IsPrinting() is true, as for the printer itself. The print jobs' calls
// succeed without effect: the preview owner shows one page image at a time.
#pragma once

#include "platform/gdi/dc.h"

class QImage;

class CPreviewDC : public CDC {
 public:
  // image (kept alive by the caller) shows the whole sheet of a printer with these metrics.
  CPreviewDC(QImage* image, const DeviceCaps& printer);
  ~CPreviewDC() override;
};
