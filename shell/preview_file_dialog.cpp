#include "shell/preview_file_dialog.h"

#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "platform/archive/exception.h"
#include "platform/base/path.h"
#include "platform/framework/cursor.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/dialog_template.h"
#include "platform/system/folders.h"
#include "shell/doc_file_utils.h"
#include "shell/draw_app.h"
#include "shell/res_string.h"

namespace {
constexpr COLORREF kPaneGrey = RGB(128, 128, 128);
}

VEL_BEGIN_COMMAND_TABLE(CPreviewFileDialog, CFileDialog)
VEL_ON_BN_CLICKED(CPreviewFileDialog::IDC_PREVIEW, OnPreviewClicked)
VEL_END_COMMAND_TABLE()

CPreviewFileDialog::CPreviewFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName,
                                       DWORD dwFlags, const char* lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd),
      m_strTitle(LoadResString(59449)) {
  m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE | OFN_OVERWRITEPROMPT;
  m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD);
  m_ofn.lpstrTitle = m_strTitle.c_str();
}

CPreviewFileDialog::~CPreviewFileDialog() = default;

void CPreviewFileDialog::DoDataExchange(CDataExchange* pDX) {
  CFileDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_PREVIEW, m_bPreview);
}

void CPreviewFileDialog::InvalidatePane() {
  if (CWnd* pPane = GetDlgItem(IDC_PANE)) pPane->Invalidate();
}

void CPreviewFileDialog::OnPreviewClicked() {
  UpdateData(TRUE);
  InvalidatePane();
}

void CPreviewFileDialog::OnFileNameChange() {
  if (m_bPreview) InvalidatePane();
}

BOOL CPreviewFileDialog::OnFileNameOK() {
  // The check box's state goes to the caller with the path.
  UpdateData(TRUE);
  // An empty name, or a file that cannot be read, keeps the dialog open without a message.
  const std::string path = GetPathName();
  return path.empty() || !IsReadableFile(path);
}

void CPreviewFileDialog::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct) {
  const std::string path = GetPathName();
  if (nIDCtl == static_cast<int>(IDC_PANE) && lpDrawItemStruct && !path.empty()) {
    UpdateData(TRUE);
    if (m_bPreview) {
      CWaitCursor wait;
      const std::string ext = ToUpperAscii(PathExtension(path));
      if (ext == "VRD" || ext == "VRS") DrawDocumentPreview(lpDrawItemStruct, path);
    }
  }
  CFileDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void CPreviewFileDialog::DrawDocumentPreview(LPDRAWITEMSTRUCT lpDrawItemStruct, const std::string& path) {
  // The thumbnail stored in the file, when it can be read directly; else the document opened for
  // its preview.
  std::unique_ptr<CImageBitmap> pThumbnail;
  try {
    pThumbnail = ReadDocThumbnail(path.c_str());
  } catch (const CException&) {
    pThumbnail.reset();
  }
  if (pThumbnail) {
    DrawPreviewThumbnail(lpDrawItemStruct, pThumbnail.get(), kPaneGrey);
    return;
  }
  m_pPreviewDoc = OpenDocumentPreview(path.c_str());
  if (!m_pPreviewDoc) return;
  DrawDocThumbnail(lpDrawItemStruct, m_pPreviewDoc, kPaneGrey);
  CDrawDoc* pDoc = m_pPreviewDoc;
  m_pPreviewDoc = nullptr;
  pDoc->OnCloseDocument();
}

void CPreviewFileDialog::OnClose() {
  if (m_pPreviewDoc) {
    CDrawDoc* pDoc = m_pPreviewDoc;
    m_pPreviewDoc = nullptr;
    pDoc->OnCloseDocument();
  }
  CFileDialog::OnClose();
}
