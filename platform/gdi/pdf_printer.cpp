/*
 * Backs a printer context with a QPdfWriter. CreatePdfPrinterDC checks the settings and attaches a
 * PdfTarget, whose calls follow a job: Begin opens a temporary beside the target and hands out the
 * writer, NewPage adds sheets, and Finish moves the result into place or Abort discards it. The
 * writer draws into the temporary, so it is destroyed first. Layout serves both the writer and
 * Caps, which keeps the reported metrics in line with the pages.
 */
#include "platform/gdi/pdf_printer.h"

#include <sys/stat.h>

#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <cmath>
#include <filesystem>

#include "platform/gdi/dc_impl.h"
#include "platform/system/temp_file.h"

namespace {

bool SettingsValid(const PdfPrinterSettings& s) {
  auto ok = [](double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; };
  if (s.path.empty() || s.dpi < 72 || s.dpi > 2400) return false;
  if (!ok(s.paperWidthMm, 10, 5000) || !ok(s.paperHeightMm, 10, 5000)) return false;
  for (double m : {s.marginLeftMm, s.marginTopMm, s.marginRightMm, s.marginBottomMm}) {
    if (!ok(m, 0, 1000)) return false;
  }
  // Strictly less, so some printable area remains: on a sheet 210 mm wide, margins of 105 and 105
  // are refused.
  return s.marginLeftMm + s.marginRightMm < s.paperWidthMm &&
         s.marginTopMm + s.marginBottomMm < s.paperHeightMm;
}

QPageLayout Layout(const PdfPrinterSettings& s) {
  // Portrait keeps width and height as given; a landscape sheet is asked for with the larger
  // width.
  return QPageLayout(
      QPageSize(QSizeF(s.paperWidthMm, s.paperHeightMm), QPageSize::Millimeter), QPageLayout::Portrait,
      QMarginsF(s.marginLeftMm, s.marginTopMm, s.marginRightMm, s.marginBottomMm), QPageLayout::Millimeter);
}

class PdfTarget final : public vel::gdi::PagedTarget {
 public:
  explicit PdfTarget(PdfPrinterSettings s) : s_(std::move(s)) {}
  ~PdfTarget() override { Abort(); }

  QPagedPaintDevice* Begin(const std::string& docName) override {
    Abort();
    // A temporary of the pattern every writer here uses beside its target, so that one a killed
    // job left is removed by a later job for the same file.
    const std::string target = QFileInfo(QString::fromStdString(s_.path)).absoluteFilePath().toStdString();
    RemoveStaleTempsBeside(target);
    file_ = std::make_unique<QTemporaryFile>(QString::fromStdString(TempBesidePrefix(target) + "XXXXXX.tmp"));
    // Until Finish clears this, destroying file_ also deletes the temporary, which is how failed
    // and aborted jobs clean up.
    file_->setAutoRemove(true);
    if (!file_->open()) {
      file_.reset();
      return nullptr;
    }
    writer_ = std::make_unique<QPdfWriter>(file_.get());
    writer_->setResolution(s_.dpi);
    writer_->setPageLayout(Layout(s_));
    writer_->setTitle(QString::fromStdString(docName));
    writer_->setCreator(QStringLiteral("veldraw"));
    return writer_.get();
  }

  bool NewPage() override { return writer_ && writer_->newPage(); }

  bool Finish(int pages) override {
    if (!writer_ || !file_) return false;
    // Destroying the writer completes the PDF, so this has to precede the flush, the mode change
    // and the rename.
    writer_.reset();
    if (pages == 0) {  // a job without pages prints nothing
      file_.reset();
      return true;
    }
    if (!file_->flush()) {
      file_.reset();
      return false;
    }
    // The temporary was made for this process alone; the printed file gets the bits of the file
    // it replaces, or those of a new file.
    const std::string target = QFileInfo(QString::fromStdString(s_.path)).absoluteFilePath().toStdString();
    if (fchmod(file_->handle(), ModeForFileReplacing(target)) != 0) {
      file_.reset();
      return false;
    }
    // The file must outlive its QTemporaryFile from here on; a failed rename below therefore
    // removes it by hand.
    file_->setAutoRemove(false);
    const std::string temp = file_->fileName().toStdString();
    file_->close();
    file_.reset();
    std::error_code ec;
    std::filesystem::rename(temp, s_.path, ec);
    if (ec) {
      std::filesystem::remove(temp, ec);
      return false;
    }
    return true;
  }

  void Abort() override {
    writer_.reset();
    file_.reset();
  }

  DeviceCaps Caps() const override { return s_.Caps(); }

 private:
  PdfPrinterSettings s_;
  std::unique_ptr<QTemporaryFile> file_;
  std::unique_ptr<QPdfWriter> writer_;
};

}  // namespace

DeviceCaps PdfPrinterSettings::Caps() const {
  DeviceCaps c;
  c.technology = DT_RASPRINTER;
  c.logPixelsX = c.logPixelsY = dpi;
  c.bitsPixel = 24;
  const QPageLayout layout = Layout(*this);
  const QRect paint = layout.paintRectPixels(dpi);
  const QRect full = layout.fullRectPixels(dpi);
  c.horzRes = paint.width();
  c.vertRes = paint.height();
  c.physicalWidth = full.width();
  c.physicalHeight = full.height();
  c.physicalOffsetX = paint.x();
  c.physicalOffsetY = paint.y();
  // The printable size, not the sheet: 210 mm wide with margins of 5 and 5 gives 200.
  c.horzSizeMm = static_cast<int>(std::lround(paperWidthMm - marginLeftMm - marginRightMm));
  c.vertSizeMm = static_cast<int>(std::lround(paperHeightMm - marginTopMm - marginBottomMm));
  return c;
}

BOOL CDC::CreatePdfPrinterDC(const PdfPrinterSettings& settings) {
  // Checked first, so refused settings leave the context as it was.
  if (!SettingsValid(settings)) return FALSE;
  vel::gdi::AttachPrinter(*this, std::make_unique<PdfTarget>(settings));
  return m_hDC != nullptr;
}
