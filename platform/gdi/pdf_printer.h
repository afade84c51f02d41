// A printer that writes its pages into a PDF file: the sheet, the margins outside the printable area
// and the resolution of its device units. The printable area's top-left corner is the device origin,
// as on a printer. The file appears only when EndDoc completes a job that printed at least one page; it
// is written beside its final name first, so an aborted or failed job leaves an earlier file as it was.
#pragma once

#include <string>

#include "platform/gdi/device_caps.h"

struct PdfPrinterSettings {
  std::string path;
  double paperWidthMm = 210;  // A4 portrait
  double paperHeightMm = 297;
  double marginLeftMm = 0;
  double marginTopMm = 0;
  double marginRightMm = 0;
  double marginBottomMm = 0;
  int dpi = 600;

  // The metrics a printer context made from these settings reports.
  DeviceCaps Caps() const;
};
