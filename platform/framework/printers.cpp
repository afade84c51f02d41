#include "platform/framework/printers.h"

#include <QPageSize>
#include <QPrinterInfo>
#include <algorithm>
#include <cctype>

#include "platform/framework/wnd_impl.h"

namespace vel {

namespace {

struct Paper {
  const char* name;
  double w, h;  // millimetres, portrait
};
constexpr Paper kPapers[] = {{"A3", 297, 420},        {"A4", 210, 297},    {"A5", 148, 210},
                             {"B4", 257, 364},        {"B5", 182, 257},    {"Letter", 215.9, 279.4},
                             {"Legal", 215.9, 355.6}, {"Hagaki", 100, 148}};

bool SameName(const std::string& a, const char* b) {
  const std::string bs = b;
  return a.size() == bs.size() && std::equal(a.begin(), a.end(), bs.begin(), [](char x, char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

}  // namespace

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
  if (paper == nullptr || job.dpi < 72 || job.dpi > 2400 || job.marginMm < 0 ||
      2 * job.marginMm >= std::min(paper->w, paper->h))
    return FALSE;
  printer.paperWidthMm = job.landscape ? paper->h : paper->w;
  printer.paperHeightMm = job.landscape ? paper->w : paper->h;
  printer.marginLeftMm = printer.marginTopMm = printer.marginRightMm = printer.marginBottomMm = job.marginMm;
  printer.dpi = job.dpi;
  return TRUE;
}

int ClampCopies(int copies) { return std::clamp(copies, 1, 999); }

}  // namespace vel
