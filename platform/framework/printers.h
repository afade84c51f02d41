// The printers the print dialog offers and the job settings it needs: the system's CUPS
// printers by name (with the default one and their papers), and the settings of a job (paper,
// orientation, copies) turned into the sheet the printer context lays the pages out on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/gdi/pdf_printer.h"

// The paper codes of a printer's job settings, and what the dimensions mean.
constexpr short DMPAPER_LETTER = 1;
constexpr short DMPAPER_LEGAL = 5;
constexpr short DMPAPER_A3 = 8;
constexpr short DMPAPER_A4 = 9;
constexpr short DMPAPER_A5 = 11;
constexpr short DMPAPER_B4 = 12;  // JIS
constexpr short DMPAPER_B5 = 13;  // JIS
constexpr short DMPAPER_JAPANESE_POSTCARD = 43;
constexpr short DMPAPER_USER = 256;  // dmPaperWidth x dmPaperLength
constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;
constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_PAPERSIZE = 0x00000002;
constexpr DWORD DM_PAPERLENGTH = 0x00000004;
constexpr DWORD DM_PAPERWIDTH = 0x00000008;
constexpr DWORD DM_COPIES = 0x00000100;
constexpr DWORD DM_PRINTQUALITY = 0x00000400;
constexpr DWORD DM_COLLATE = 0x00008000;

// A printer's job settings: the paper (its code, and its size in 0.1 mm, portrait: the width the
// shorter side), the orientation, copies and resolution, for the device named.
struct DEVMODE {
  std::string dmDeviceName;
  DWORD dmFields =
      DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES | DM_PRINTQUALITY;
  short dmOrientation = DMORIENT_PORTRAIT;
  short dmPaperSize = DMPAPER_A4;
  short dmPaperLength = 2970;
  short dmPaperWidth = 2100;
  short dmCopies = 1;
  short dmPrintQuality = 600;  // dots per inch
  short dmCollate = 0;
};
using LPDEVMODE = DEVMODE*;

// The printer's names: the device, its driver and where its output goes.
struct DEVNAMES {
  std::string device;
  std::string driver;
  std::string output;
};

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

// The printer that writes PDF files, which every machine has.
constexpr const char* kPdfPrinterName = "PDF file";

// The printers a print dialog offers: the system's, then the PDF file; and the default one (the
// system's default printer, else the PDF file).
std::vector<std::string> PrinterNames();
std::string DefaultPrinterName();
// The driver and output names of a printer ("PDF" and "FILE:" for the PDF file).
DEVNAMES PrinterDevNames(const std::string& device);
// A description of a printer's state and where it is, for the dialogs.
std::string PrinterStatusText(const std::string& device);
std::string PrinterLocationText(const std::string& device);

// A printer's job settings in this session: what was last chosen for it, else its own defaults
// (its default paper and portrait; A4 for the PDF file). RememberJobSettings keeps them for the
// device the settings name.
DEVMODE JobSettingsOf(const std::string& device);
void RememberJobSettings(const DEVMODE& dm);

// The size of a paper code in millimetres, portrait; FALSE for a code this layer does not know.
// Codes 1 to 41 are the sizes the framework's paper codes stand for, 43 the Japanese postcard.
BOOL PaperSizeOfCode(int code, double* widthMm, double* heightMm);
// The papers the dialogs offer, by code, with their names.
struct PaperChoice {
  short code;
  const char* name;
};
const std::vector<PaperChoice>& PaperChoices();
// Sets the paper of the settings by code (its size too); FALSE for an unknown code.
BOOL SetPaper(DEVMODE& dm, short code);
// The sheet the settings describe: the paper turned for landscape, at the resolution; FALSE when
// the paper's size is unusable.
BOOL SheetOfJobSettings(const DEVMODE& dm, PdfPrinterSettings& sheet);

// The printer new jobs start with: the print setup's choice (the default printer until then).
DEVMODE ApplicationPrinter();
void SetApplicationPrinter(const DEVMODE& dm);
// Forgets every printer's remembered settings and the application's choice (a new session; tests).
void ForgetPrinterSettings();

// The installed printers (none on a machine without CUPS printers); printing to a PDF file needs
// none of them.
std::vector<PrinterDescription> EnumPrinters();
// The sheet of the settings: the paper's size by its name (A3, A4, A5, B4, B5, Letter, Legal,
// postcard "Hagaki"), turned for landscape; FALSE for an unknown paper (the settings stay).
BOOL ApplyJobSettings(const PrintJobSettings& job, PdfPrinterSettings& printer);
// Copies kept between 1 and 999.
int ClampCopies(int copies);

}  // namespace vel
