/*
 * Answers which printers exist, what state they are in and which paper, orientation and resolution
 * a job uses, combining Qt's printer information with a built-in PDF printer. Settings travel as
 * DEVMODE values: JobSettingsOf supplies them for a device, SetPaper changes the sheet, and
 * SheetOfJobSettings turns them into the millimetre sheet that drawing uses. Two process-wide
 * stores back this, the settings remembered per device and the application's current printer; both
 * last until ForgetPrinterSettings. ApplyJobSettings is a separate route that finds its paper by
 * name instead of by code.
 */
#include "platform/framework/printers.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "platform/framework/wnd_impl.h"

namespace vel {

namespace {

// A paper that ApplyJobSettings can find by name. Width is the shorter side, which its landscape
// swap relies on.
struct Paper {
  const char* name;
  double w, h;  // millimetres, portrait
};
constexpr Paper kPapers[] = {{"A3", 297, 420},        {"A4", 210, 297},    {"A5", 148, 210},
                             {"B4", 257, 364},        {"B5", 182, 257},    {"Letter", 215.9, 279.4},
                             {"Legal", 215.9, 355.6}, {"Hagaki", 100, 148}};

bool SameName(const std::string& a, const char* b) {
  const std::string bs = b;
  // The lengths are compared first because this form of std::equal reads as many characters of the
  // second string as the first one has. Case is ignored, so "a4" matches "A4".
  return a.size() == bs.size() && std::equal(a.begin(), a.end(), bs.begin(), [](char x, char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

constexpr double kInch = 25.4;

// Some codes are defined wider than high, such as 4 (17 by 11 inches) and 35 (176 by 125 mm), so
// code that needs a portrait sheet has to sort the two sides itself.
struct CodedPaper {
  int code;
  double w, h;  // millimetres, as the code defines them
};
// The sizes the framework's paper codes stand for.
constexpr CodedPaper kCodedPapers[] = {
    {1, 8.5 * kInch, 11 * kInch},
    {2, 8.5 * kInch, 11 * kInch},
    {3, 11 * kInch, 17 * kInch},
    {4, 17 * kInch, 11 * kInch},
    {5, 8.5 * kInch, 14 * kInch},
    {6, 5.5 * kInch, 8.5 * kInch},
    {7, 7.25 * kInch, 10.5 * kInch},
    {8, 297, 420},
    {9, 210, 297},
    {10, 210, 297},
    {11, 148, 210},
    {12, 257, 364},
    {13, 182, 257},
    {14, 8.5 * kInch, 13 * kInch},
    {15, 215, 275},
    {16, 10 * kInch, 14 * kInch},
    {17, 11 * kInch, 17 * kInch},
    {18, 8.5 * kInch, 11 * kInch},
    {19, 3.875 * kInch, 8.875 * kInch},
    {20, 4.125 * kInch, 9.5 * kInch},
    {21, 4.5 * kInch, 10.375 * kInch},
    {22, 4.75 * kInch, 11 * kInch},
    {23, 5 * kInch, 11.5 * kInch},
    {24, 17 * kInch, 22 * kInch},
    {25, 22 * kInch, 34 * kInch},
    {26, 34 * kInch, 44 * kInch},
    {27, 110, 220},
    {28, 162, 229},
    {29, 324, 458},
    {30, 229, 324},
    {31, 114, 162},
    {32, 114, 229},
    {33, 250, 353},
    {34, 176, 250},
    {35, 176, 125},
    {36, 110, 230},
    {37, 3.875 * kInch, 7.5 * kInch},
    {38, 3.625 * kInch, 6.5 * kInch},
    {39, 14.875 * kInch, 11 * kInch},
    {40, 8.5 * kInch, 12 * kInch},
    {41, 8.5 * kInch, 13 * kInch},
    {43, 100, 148},
};

// DEVMODE keeps lengths in tenths of a millimetre: 8.5 inches is 215.9 mm and is stored as 2159. A
// short holds up to 3276.7 mm, well above the longest side in the table, 44 inches or 1117.6 mm.
short Tenths(double mm) { return static_cast<short>(std::lround(mm * 10)); }

// The code of one of Qt's page sizes, or DMPAPER_USER.
short CodeOfPageSize(const QPageSize& size) {
  // The B sizes matched here are the JIS ones. Qt's ISO B4 and B5 differ in size and fall to the
  // default, where the caller stores the measurements instead of a code.
  switch (size.id()) {
    case QPageSize::Letter:
      return DMPAPER_LETTER;
    case QPageSize::Legal:
      return DMPAPER_LEGAL;
    case QPageSize::A3:
      return DMPAPER_A3;
    case QPageSize::A4:
      return DMPAPER_A4;
    case QPageSize::A5:
      return DMPAPER_A5;
    case QPageSize::JisB4:
      return DMPAPER_B4;
    case QPageSize::JisB5:
      return DMPAPER_B5;
    case QPageSize::Postcard:
      return DMPAPER_JAPANESE_POSTCARD;
    default:
      return DMPAPER_USER;
  }
}

// Keyed by device name, so each printer gets its last settings back when it is chosen again.
std::map<std::string, DEVMODE>& Remembered() {
  static std::map<std::string, DEVMODE> m;
  return m;
}

// Empty until the application's printer is first asked for or set.
std::optional<DEVMODE>& AppPrinter() {
  static std::optional<DEVMODE> dm;
  return dm;
}

bool IsPdfPrinter(const std::string& device) { return device == kPdfPrinterName; }

}  // namespace

std::vector<std::string> PrinterNames() {
  std::vector<std::string> names;
  for (const PrinterDescription& p : EnumPrinters()) names.push_back(p.name);
  // The PDF printer comes last and is always present, so the list is never empty.
  names.push_back(kPdfPrinterName);
  return names;
}

std::string DefaultPrinterName() {
  EnsureQtApplication();
  const QString def = QPrinterInfo::defaultPrinterName();
  // The system may name a default printer that can no longer be looked up; the PDF printer then
  // stands in.
  if (!def.isEmpty() && !QPrinterInfo::printerInfo(def).isNull()) return def.toStdString();
  return kPdfPrinterName;
}

DEVNAMES PrinterDevNames(const std::string& device) {
  if (IsPdfPrinter(device)) return DEVNAMES{device, "PDF", "FILE:"};
  return DEVNAMES{device, "CUPS", device};
}

std::string PrinterStatusText(const std::string& device) {
  // The PDF printer is answered before Qt is touched, so it needs neither an application object
  // nor a system printer.
  if (IsPdfPrinter(device)) return "準備完了";
  EnsureQtApplication();
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(device));
  if (info.isNull()) return "使用できません";
  switch (info.state()) {
    case QPrinter::Idle:
      return "準備完了";
    case QPrinter::Active:
      return "印刷中";
    case QPrinter::Aborted:
      return "中断";
    default:
      return "エラー";
  }
}

std::string PrinterLocationText(const std::string& device) {
  if (IsPdfPrinter(device)) return "PDF ファイル";
  EnsureQtApplication();
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(device));
  return info.isNull() ? std::string() : info.location().toStdString();
}

// Remembered settings win. Otherwise the result is built from the printer's default page but not
// stored, so a later call asks the printer again until RememberJobSettings is called.
DEVMODE JobSettingsOf(const std::string& device) {
  auto it = Remembered().find(device);
  if (it != Remembered().end()) return it->second;
  DEVMODE dm;
  dm.dmDeviceName = device;
  // A4 is set first, so the settings have a usable sheet even when the printer is unknown or
  // reports no valid page size.
  SetPaper(dm, DMPAPER_A4);
  if (!IsPdfPrinter(device)) {
    EnsureQtApplication();
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(device));
    if (!info.isNull() && info.defaultPageSize().isValid()) {
      const QPageSize size = info.defaultPageSize();
      const short code = CodeOfPageSize(size);
      if (code != DMPAPER_USER) {
        SetPaper(dm, code);
      } else {
        const QSizeF mm = size.size(QPageSize::Millimeter);
        // Only the size is replaced. The field flags were already set by the A4 call above.
        dm.dmPaperSize = DMPAPER_USER;
        dm.dmPaperWidth = Tenths(std::min(mm.width(), mm.height()));
        dm.dmPaperLength = Tenths(std::max(mm.width(), mm.height()));
      }
    }
  }
  return dm;
}

void RememberJobSettings(const DEVMODE& dm) {
  // Settings without a device name have no key and are ignored.
  if (!dm.dmDeviceName.empty()) Remembered()[dm.dmDeviceName] = dm;
}

// Either output may be null. For an unknown code, such as 42, the outputs keep their values, which
// SheetOfJobSettings relies on.
BOOL PaperSizeOfCode(int code, double* widthMm, double* heightMm) {
  for (const CodedPaper& p : kCodedPapers)
    if (p.code == code) {
      if (widthMm) *widthMm = p.w;
      if (heightMm) *heightMm = p.h;
      return TRUE;
    }
  return FALSE;
}

const std::vector<PaperChoice>& PaperChoices() {
  static const std::vector<PaperChoice> choices = {
      {DMPAPER_A3, "A3"},          {DMPAPER_A4, "A4"},
      {DMPAPER_A5, "A5"},          {DMPAPER_B4, "B4 (JIS)"},
      {DMPAPER_B5, "B5 (JIS)"},    {DMPAPER_LETTER, "レター"},
      {DMPAPER_LEGAL, "リーガル"}, {DMPAPER_JAPANESE_POSTCARD, "はがき"},
  };
  return choices;
}

// Stores the shorter side as the width whatever the code's own layout, since orientation is a
// separate field: code 4 gives width 2794 and length 4318. An unknown code leaves dm unchanged.
BOOL SetPaper(DEVMODE& dm, short code) {
  double w = 0, h = 0;
  if (!PaperSizeOfCode(code, &w, &h)) return FALSE;
  dm.dmPaperSize = code;
  dm.dmPaperWidth = Tenths(std::min(w, h));
  dm.dmPaperLength = Tenths(std::max(w, h));
  dm.dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
  return TRUE;
}

BOOL SheetOfJobSettings(const DEVMODE& dm, PdfPrinterSettings& sheet) {
  double w = dm.dmPaperWidth / 10.0, h = dm.dmPaperLength / 10.0;
  // A known code overrides the stored width and length. A user size or an unknown code keeps the
  // stored values, in the order they were given.
  if (dm.dmPaperSize != DMPAPER_USER && PaperSizeOfCode(dm.dmPaperSize, &w, &h)) {
    const double shorter = std::min(w, h), longer = std::max(w, h);
    w = shorter;
    h = longer;
  }
  // Sides outside 10 to 5000 mm are refused before sheet is written, so a failed call leaves the
  // caller's sheet as it was.
  if (!(w >= 10 && h >= 10 && w <= 5000 && h <= 5000)) return FALSE;
  const bool landscape = dm.dmOrientation == DMORIENT_LANDSCAPE;
  sheet.paperWidthMm = landscape ? h : w;
  sheet.paperHeightMm = landscape ? w : h;
  // The print quality counts as dpi only from 72 to 2400. Other values, including the negative
  // ones DEVMODE uses for draft to high quality, become 600.
  sheet.dpi = (dm.dmPrintQuality >= 72 && dm.dmPrintQuality <= 2400) ? dm.dmPrintQuality : 600;
  sheet.marginLeftMm = sheet.marginTopMm = sheet.marginRightMm = sheet.marginBottomMm = 0;
  if (!IsPdfPrinter(dm.dmDeviceName)) {
    // A system printer cannot print up to the paper's edge: its own least margins.
    EnsureQtApplication();
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(dm.dmDeviceName));
    if (!info.isNull()) {
      QPrinter printer(info);
      // The least margins depend on the page size, so it is set before they are read.
      printer.setPageSize(QPageSize(QSizeF(w, h), QPageSize::Millimeter));
      const QMarginsF m = printer.pageLayout().minimumMargins();
      // Margins in points are converted to millimetres: 18 points are 18 * 25.4 / 72 = 6.35 mm.
      const double toMm = printer.pageLayout().units() == QPageLayout::Millimeter ? 1.0 : kInch / 72.0;
      // Margins that would use up the sheet's width or height are ignored, and the zero margins
      // set above stay.
      if (m.left() * toMm * 2 < sheet.paperWidthMm && m.top() * toMm * 2 < sheet.paperHeightMm) {
        sheet.marginLeftMm = m.left() * toMm;
        sheet.marginTopMm = m.top() * toMm;
        sheet.marginRightMm = m.right() * toMm;
        sheet.marginBottomMm = m.bottom() * toMm;
      }
    }
  }
  return TRUE;
}

DEVMODE ApplicationPrinter() {
  // The system's default is taken once and then kept, so a later change of that default does not
  // move the application to another printer. Callers get a copy and must use SetApplicationPrinter
  // to change it.
  if (!AppPrinter()) AppPrinter() = JobSettingsOf(DefaultPrinterName());
  return *AppPrinter();
}

void SetApplicationPrinter(const DEVMODE& dm) {
  AppPrinter() = dm;
  // Also remembered under the device name, so JobSettingsOf returns the same settings for this
  // printer.
  RememberJobSettings(dm);
}

void ForgetPrinterSettings() {
  Remembered().clear();
  AppPrinter().reset();
}

// Lists system printers only. PrinterNames adds the PDF printer.
std::vector<PrinterDescription> EnumPrinters() {
  EnsureQtApplication();
  std::vector<PrinterDescription> out;
  const QString def = QPrinterInfo::defaultPrinterName();
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
    PrinterDescription d;
    d.name = info.printerName().toStdString();
    d.isDefault = info.printerName() == def;
    for (const QPageSize& size : info.supportedPageSizes()) d.papers.push_back(size.name().toStdString());
    out.push_back(std::move(d));
  }
  return out;
}

BOOL ApplyJobSettings(const PrintJobSettings& job, PdfPrinterSettings& printer) {
  const Paper* paper = nullptr;
  for (const Paper& p : kPapers)
    if (SameName(job.paper, p.name)) paper = &p;
  // Every check comes before the first write, so a refused job leaves printer unchanged. The
  // margin is tested against the shorter side, which covers both orientations: on A5, 148 mm wide,
  // a margin of 74 is refused because 2 * 74 reaches 148.
  if (paper == nullptr || job.dpi < 72 || job.dpi > 2400 || job.marginMm < 0 ||
      2 * job.marginMm >= std::min(paper->w, paper->h))
    return FALSE;
  printer.paperWidthMm = job.landscape ? paper->h : paper->w;
  printer.paperHeightMm = job.landscape ? paper->w : paper->h;
  printer.marginLeftMm = printer.marginTopMm = printer.marginRightMm = printer.marginBottomMm = job.marginMm;
  printer.dpi = job.dpi;
  return TRUE;
}

// Zero and negative counts become 1, and 1000 becomes 999.
int ClampCopies(int copies) { return std::clamp(copies, 1, 999); }

}  // namespace vel
