// The printers the print dialog offers and the job settings it needs: the system's CUPS
// printers by name (with the default one and their papers), and the settings of a job (paper,
// orientation, copies) turned into the sheet the printer context lays the pages out on.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/pdf_printer.h"

struct PrinterDescription {
  std::string name;
  bool isDefault = false;
  std::vector<std::string> papers;  // the papers it takes, by their names ("A4", "B5", ...)
};

struct PrintJobSettings {
  std::string paper = "A4";
  bool landscape = false;
  int copies = 1;
  int dpi = 600;
  double marginMm = 0;  // the unprintable edge on every side
};

namespace vel {

// The installed printers (none on a machine without CUPS printers); printing to a PDF file needs
// none of them.
std::vector<PrinterDescription> EnumPrinters();
// The sheet of the settings: the paper's size by its name (A3, A4, A5, B4, B5, Letter, Legal,
// postcard "Hagaki"), turned for landscape; FALSE for an unknown paper (the settings stay).
BOOL ApplyJobSettings(const PrintJobSettings& job, PdfPrinterSettings& printer);
// Copies kept between 1 and 999.
int ClampCopies(int copies);

}  // namespace vel
