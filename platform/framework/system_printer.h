// Printer contexts on the system's CUPS printers.
#pragma once

#include <string>

#include "platform/gdi/pdf_printer.h"

class CDC;

namespace vel {

// Makes dc a printer context whose jobs go to the named system printer, laid out on the sheet of
// settings (paper, margins, resolution; the file path is not used). FALSE when the system has no
// printer of that name or the settings are unusable.
BOOL CreateSystemPrinterDC(CDC& dc, const std::string& printerName, const PdfPrinterSettings& sheet,
                           int copies = 1);

}  // namespace vel
