#include "platform/framework/file_dialog.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <algorithm>

#include "platform/base/path.h"
#include "platform/base/split.h"
#include "platform/framework/control_impl.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/message_box.h"
#include "platform/framework/wnd_impl.h"
#include "platform/gdi/image_dc.h"

namespace {

vel::FileDialogChooser* g_chooser = nullptr;

UINT TemplateNumber(const char* name) {
  const auto v = reinterpret_cast<uintptr_t>(name);
  return v != 0 && v <= 0xFFFF ? static_cast<UINT>(v) : 0;
}

// The standard controls of a file dialog: a dialog of its own, or placed into the window of the
// program's child template. Its OK and Cancel end the program's dialog, the name chosen having
// passed the program's check.
class StandardControls : public QFileDialog {
 public:
  StandardControls(CFileDialog* owner, QWidget* parent, bool embedded)
      : QFileDialog(parent, embedded ? Qt::Widget : Qt::Dialog), owner_(owner), embedded_(embedded) {
    // A dialog widget is a window of its own whatever flags it is made with; placed into the
    // template's window it must be an ordinary child, or the desktop shows two windows.
    if (embedded) setWindowFlags(Qt::Widget);
  }
  std::function<bool(const std::string&, int)> accepted;
  // OK and Cancel as their buttons press them.
  void PressOK() { accept(); }
  void PressCancel() { reject(); }

 protected:
  void done(int r) override {
    if (r == QDialog::Accepted) {
      // After Qt's own checks (an existing file, overwriting): the program's.
      const QStringList files = selectedFiles();
      const int index = static_cast<int>(nameFilters().indexOf(selectedNameFilter()));
      if (files.isEmpty() || !accepted || !accepted(files.front().toStdString(), index + 1)) return;
      if (embedded_)
        owner_->EndDialog(IDOK);
      else
        QFileDialog::done(r);
      return;
    }
    if (embedded_)
      owner_->EndDialog(IDCANCEL);
    else
      QFileDialog::done(r);
  }

 private:
  CFileDialog* owner_;
  bool embedded_;
};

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

struct CFileDialog::Widgets {
  QPointer<StandardControls> controls;
};

CFileDialog::~CFileDialog() {
  // The window and the standard controls in it go while this object is whole.
  if (m_hWnd != nullptr) DestroyWindow();
}

void CFileDialog::OnFileNameChange() {}

BOOL CFileDialog::OnFileNameOK() { return FALSE; }

void CFileDialog::SelectionChanged(const std::string& path) {
  m_strPath = path;
  OnFileNameChange();
}

bool CFileDialog::Accepted(const std::string& path, int filterIndex) {
  const std::string before = m_strPath;
  Accept(path);
  if (OnFileNameOK()) {
    m_strPath = before;
    return false;
  }
  if (filterIndex >= 1 && static_cast<size_t>(filterIndex) <= m_filters.size())
    m_ofn.nFilterIndex = static_cast<DWORD>(filterIndex);
  return true;
}

namespace {

// The standard controls set up from the dialog's request.
void Configure(StandardControls& dlg, const vel::FileDialogRequest& req,
               const std::vector<std::pair<std::string, std::vector<std::string>>>& filters) {
  dlg.setWindowTitle(QString::fromStdString(req.title));
  if (!req.initialDir.empty()) dlg.setDirectory(QString::fromStdString(req.initialDir));
  dlg.setAcceptMode(req.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dlg.setFileMode(req.open && (req.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                              : QFileDialog::AnyFile);
  if (!(req.flags & OFN_OVERWRITEPROMPT)) dlg.setOption(QFileDialog::DontConfirmOverwrite);
  QStringList names;
  for (const auto& [text, patterns] : filters) {
    QStringList pats;
    for (const std::string& p : patterns) pats << QString::fromStdString(p);
    // Qt keeps its filter names with the white space simplified; a name passed as written (the
    // filter strings pad with several spaces) would match none of them, and the dialog would
    // neither show the stored kind nor report the chosen one.
    names << (QString::fromStdString(text) + " (" + pats.join(' ') + ")").simplified();
  }
  if (!names.isEmpty()) {
    dlg.setNameFilters(names);
    dlg.selectNameFilter(names.at(static_cast<int>(req.filterIndex) - 1));
  }
  if (!req.fileName.empty()) dlg.selectFile(QString::fromStdString(req.fileName));
}

}  // namespace

vel::FileDialogRequest CFileDialog::Request() {
  vel::FileDialogRequest req;
  req.dialog = this;
  req.open = m_bOpen;
  req.title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : "";
  req.initialDir = m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : "";
  req.fileName = m_strFileName;
  req.filterIndex = m_ofn.nFilterIndex;
  req.flags = m_ofn.Flags;
  return req;
}

INT_PTR CFileDialog::DoModal() {
  if (m_ofn.nFilterIndex == 0 || m_ofn.nFilterIndex > m_filters.size()) m_ofn.nFilterIndex = 1;
  const vel::FileDialogRequest req = Request();
  if (g_chooser != nullptr) {
    ++g_chooser->calls_;
    const vel::FileDialogAnswer a = g_chooser->choose_(req);
    if (a.result != IDOK || a.path.empty()) return IDCANCEL;
    if (a.filterIndex >= 1 && a.filterIndex <= m_filters.size()) m_ofn.nFilterIndex = a.filterIndex;
    Accept(a.path);
    return IDOK;
  }
  // A child template: its window holds the standard controls.
  const UINT child = (m_ofn.Flags & OFN_ENABLETEMPLATE) ? TemplateNumber(m_ofn.lpTemplateName) : 0;
  if (child != 0 && FindDialogTemplate(child) != nullptr) {
    m_nIDTemplate = child;
    m_pWidgets = std::make_unique<Widgets>();
    const INT_PTR result = CDialog::DoModal();
    m_pWidgets.reset();
    return result == IDOK ? IDOK : IDCANCEL;
  }
  if (vel::ReportUnscriptedInteraction("unanswered file dialog " + req.title)) return IDCANCEL;

  vel::EnsureQtApplication();
  QWidget* parent = CWnd::FromHandle(m_pParentWnd) ? m_pParentWnd->Impl()->widget.data() : nullptr;
  StandardControls dlg(this, parent, false);
  Configure(dlg, req, m_filters);
  QObject::connect(&dlg, &QFileDialog::currentChanged, &dlg,
                   [this](const QString& path) { SelectionChanged(path.toStdString()); });
  dlg.accepted = [this](const std::string& path, int index) { return Accepted(path, index); };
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
  return dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

BOOL CFileDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_pWidgets == nullptr || m_pImpl->client == nullptr) return TRUE;
  const vel::FileDialogRequest req = Request();
  auto* controls = new StandardControls(this, m_pImpl->client, true);
  controls->setOption(QFileDialog::DontUseNativeDialog);
  Configure(*controls, req, m_filters);
  QObject::connect(controls, &QFileDialog::currentChanged, controls,
                   [this](const QString& path) { SelectionChanged(path.toStdString()); });
  controls->accepted = [this](const std::string& path, int index) { return Accepted(path, index); };
  m_pWidgets->controls = controls;
  if (!req.title.empty()) SetWindowText(req.title);

  // The standard controls take the static's place; what lies right of it and below it moves aside.
  const QSize want = controls->sizeHint().expandedTo(QSize(480, 320));
  CWnd* place = GetDlgItem(static_cast<int>(stc32));
  CRect spot(0, 0, 0, 0);
  if (place) {
    place->GetWindowRect(&spot);
    ScreenToClient(&spot);
    place->ShowWindow(SW_HIDE);
  }
  const int dx = place ? std::max(0, want.width() - spot.Width()) : 0;
  const int dy = std::max(0, want.height() - spot.Height());
  for (CWnd* c : vel::ChildrenInOrder(this)) {
    if (c == place) continue;
    CRect r;
    c->GetWindowRect(&r);
    ScreenToClient(&r);
    const int mx = (place && r.left >= spot.right) ? dx : 0;
    const int my = (!place || r.top >= spot.bottom) ? dy : 0;
    if (mx || my) c->MoveWindow(r.left + mx, r.top + my, r.Width(), r.Height());
  }
  controls->setGeometry(spot.left, spot.top, std::max(spot.Width(), want.width()),
                        std::max(spot.Height(), want.height()));
  controls->show();
  CRect win;
  GetClientRect(&win);
  const int width = place ? win.Width() + dx : std::max<int>(win.Width(), want.width());
  m_pImpl->widget->resize(width, win.Height() + dy);
  return TRUE;
}

void CFileDialog::OnOK() {
  if (m_pWidgets && m_pWidgets->controls) {
    m_pWidgets->controls->PressOK();
    return;
  }
  CDialog::OnOK();
}

namespace vel {

void SimulateFileSelection(CFileDialog* pDialog, const std::string& path) {
  if (pDialog == nullptr || pDialog->m_pWidgets == nullptr || !pDialog->m_pWidgets->controls) return;
  StandardControls* c = pDialog->m_pWidgets->controls;
  const QString p = QString::fromStdString(path);
  c->selectFile(p);
  emit c->currentChanged(p);
}

void SimulateFileDialogOK(CFileDialog* pDialog) {
  if (pDialog && pDialog->m_pWidgets && pDialog->m_pWidgets->controls)
    pDialog->m_pWidgets->controls->PressOK();
}

void SimulateFileDialogCancel(CFileDialog* pDialog) {
  if (pDialog && pDialog->m_pWidgets && pDialog->m_pWidgets->controls)
    pDialog->m_pWidgets->controls->PressCancel();
}

}  // namespace vel
