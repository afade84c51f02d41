#include "platform/framework/file_dialog.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

#include "platform/base/path.h"
#include "platform/base/split.h"
#include "platform/framework/message_box.h"
#include "platform/framework/wnd_impl.h"
#include "platform/gdi/image_dc.h"

namespace {

vel::FileDialogChooser* g_chooser = nullptr;

size_t NameStart(const std::string& path) {
  const size_t sep = path.find_last_of("/\\");
  return sep == std::string::npos ? 0 : sep + 1;
}

}  // namespace

namespace vel {

FileDialogChooser::FileDialogChooser(std::function<FileDialogAnswer(const FileDialogRequest&)> choose)
    : choose_(std::move(choose)) {
  g_chooser = this;
}

FileDialogChooser::~FileDialogChooser() {
  if (g_chooser == this) g_chooser = nullptr;
}

}  // namespace vel

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName,
                         DWORD dwFlags, const char* lpszFilter, CWnd* pParentWnd)
    : m_bOpen(bOpenFileDialog), m_pParentWnd(pParentWnd) {
  m_ofn.Flags = dwFlags;
  if (lpszDefExt) m_strDefExt = lpszDefExt;
  if (lpszFileName) m_strFileName = lpszFileName;
  // "text|patterns|text|patterns||": pairs up to the empty text; a text without patterns is dropped.
  if (lpszFilter != nullptr) {
    const std::vector<std::string> parts = SplitAt(lpszFilter, '|');
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
      if (parts[i].empty()) break;
      std::vector<std::string> patterns;
      for (const std::string& p : SplitAt(parts[i + 1], ';'))
        if (!p.empty()) patterns.push_back(p);
      if (!patterns.empty()) m_filters.emplace_back(parts[i], std::move(patterns));
    }
  }
}

std::string CFileDialog::GetFileName() const { return m_strPath.substr(NameStart(m_strPath)); }

std::string CFileDialog::GetFileExt() const {
  const std::string name = GetFileName();
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string CFileDialog::GetFileTitle() const {
  const std::string name = GetFileName();
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

void CFileDialog::OnPreview(CDC*, const RECT&, const std::string&) {}

void CFileDialog::Accept(std::string path) {
  // A name typed without an extension gets the default one.
  const std::string defExt = m_ofn.lpstrDefExt ? m_ofn.lpstrDefExt : m_strDefExt;
  const std::string name = path.substr(NameStart(path));
  if (!path.empty() && !defExt.empty() && name.find('.') == std::string::npos) path += "." + defExt;
  m_strPath = std::move(path);
}

INT_PTR CFileDialog::DoModal() {
  if (m_ofn.nFilterIndex == 0 || m_ofn.nFilterIndex > m_filters.size()) m_ofn.nFilterIndex = 1;
  vel::FileDialogRequest req;
  req.dialog = this;
  req.open = m_bOpen;
  req.title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : "";
  req.initialDir = m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : "";
  req.fileName = m_strFileName;
  req.filterIndex = m_ofn.nFilterIndex;
  req.flags = m_ofn.Flags;
  if (g_chooser != nullptr) {
    ++g_chooser->calls_;
    const vel::FileDialogAnswer a = g_chooser->choose_(req);
    if (a.result != IDOK || a.path.empty()) return IDCANCEL;
    if (a.filterIndex >= 1 && a.filterIndex <= m_filters.size()) m_ofn.nFilterIndex = a.filterIndex;
    Accept(a.path);
    return IDOK;
  }
  if (vel::ReportUnscriptedInteraction("unanswered file dialog " + req.title)) return IDCANCEL;

  vel::EnsureQtApplication();
  QWidget* parent = CWnd::FromHandle(m_pParentWnd) ? m_pParentWnd->Impl()->widget.data() : nullptr;
  QFileDialog dlg(parent, QString::fromStdString(req.title), QString::fromStdString(req.initialDir));
  dlg.setAcceptMode(m_bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dlg.setFileMode(m_bOpen && (m_ofn.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                               : QFileDialog::AnyFile);
  if (!(m_ofn.Flags & OFN_OVERWRITEPROMPT)) dlg.setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters;
  for (const auto& [text, patterns] : m_filters) {
    QStringList pats;
    for (const std::string& p : patterns) pats << QString::fromStdString(p);
    filters << QString::fromStdString(text) + " (" + pats.join(' ') + ")";
  }
  if (!filters.isEmpty()) {
    dlg.setNameFilters(filters);
    dlg.selectNameFilter(filters.at(static_cast<int>(m_ofn.nFilterIndex) - 1));
  }
  if (!m_strFileName.empty()) dlg.selectFile(QString::fromStdString(m_strFileName));
  if (m_sizePreview.cx > 0 && m_sizePreview.cy > 0) {
    // The preview pane needs the dialog's own widgets, not the desktop's.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    auto* label = new QLabel(&dlg);
    label->setFixedSize(m_sizePreview.cx, m_sizePreview.cy);
    if (auto* grid = qobject_cast<QGridLayout*>(dlg.layout()))
      grid->addWidget(label, 0, grid->columnCount(), -1, 1);
    QObject::connect(&dlg, &QFileDialog::currentChanged, label, [this, label](const QString& path) {
      QImage image(m_sizePreview.cx, m_sizePreview.cy, QImage::Format_RGB32);
      image.fill(Qt::white);
      {
        CImageDC dc(&image);
        OnPreview(&dc, CRect(0, 0, m_sizePreview.cx, m_sizePreview.cy), path.toStdString());
      }
      label->setPixmap(QPixmap::fromImage(image));
    });
  }
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return IDCANCEL;
  const int index = static_cast<int>(filters.indexOf(dlg.selectedNameFilter()));
  if (index >= 0) m_ofn.nFilterIndex = static_cast<DWORD>(index + 1);
  Accept(dlg.selectedFiles().front().toStdString());
  return IDOK;
}
