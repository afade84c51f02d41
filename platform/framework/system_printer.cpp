/*
 * Lets a device context print to a named system printer through a paged target built on QPrinter.
 * CreateSystemPrinterDC validates the name and sheet and attaches the target; a job then runs from
 * Begin through NewPage to Finish or Abort. printer_ is set only while a job is open, and the
 * other job methods read a null one as no job.
 */
#include "platform/framework/system_printer.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>
#include <memory>

#include "platform/framework/printers.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dc_impl.h"

namespace {

class SystemPrinterTarget final : public vel::gdi::PagedTarget {
 public:
  SystemPrinterTarget(std::string name, PdfPrinterSettings sheet, int copies)
      : name_(std::move(name)), sheet_(std::move(sheet)), copies_(copies) {}
  // A job still open when the target goes away is cancelled, not printed.
  ~SystemPrinterTarget() override { Abort(); }

  QPagedPaintDevice* Begin(const std::string& docName) override {
    Abort();
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPrinterName(QString::fromStdString(name_));
    if (!printer_->isValid()) {
      printer_.reset();
      return nullptr;
    }
    // Resolution, paper and margins come from the same sheet_ that Caps reports on, so the
    // caller's layout and the printed page agree.
    printer_->setResolution(sheet_.dpi);
    printer_->setPageLayout(QPageLayout(
        QPageSize(QSizeF(sheet_.paperWidthMm, sheet_.paperHeightMm), QPageSize::Millimeter),
        QPageLayout::Portrait,
        QMarginsF(sheet_.marginLeftMm, sheet_.marginTopMm, sheet_.marginRightMm, sheet_.marginBottomMm),
        QPageLayout::Millimeter));
    printer_->setCopyCount(copies_);
    printer_->setDocName(QString::fromStdString(docName));
    printer_->setCreator(QStringLiteral("veldraw"));
    // printer_ keeps ownership; the pointer is good until Finish, Abort or the next Begin.
    return printer_.get();
  }

  bool NewPage() override { return printer_ && printer_->newPage(); }

  // The job is handed to the spooler when its painter ends.
  bool Finish(int /*pages*/) override {
    // The state must be read before the reset destroys the printer. With no open job the result is
    // false.
    const bool ok = printer_ && printer_->printerState() != QPrinter::Error;
    printer_.reset();
    return ok;
  }

  void Abort() override {
    if (printer_) printer_->abort();
    printer_.reset();
  }

  DeviceCaps Caps() const override { return sheet_.Caps(); }

 private:
  std::string name_;
  PdfPrinterSettings sheet_;
  int copies_;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace

namespace vel {

BOOL CreateSystemPrinterDC(CDC& dc, const std::string& printerName, const PdfPrinterSettings& sheet,
                           int copies) {
  // This and the sheet checks run before dc is touched, so a refusal leaves the context as it was.
  if (printerName.empty() || QPrinterInfo::printerInfo(QString::fromStdString(printerName)).isNull())
    return FALSE;
  const DeviceCaps caps = sheet.Caps();
  if (sheet.dpi < 72 || sheet.dpi > 2400 || caps.horzRes <= 0 || caps.vertRes <= 0) return FALSE;
  gdi::AttachPrinter(dc, std::make_unique<SystemPrinterTarget>(printerName, sheet, ClampCopies(copies)));
  return dc.GetSafeHdc() != nullptr;
}

}  // namespace vel
