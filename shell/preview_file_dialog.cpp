#include "shell/preview_file_dialog.h"

#include "dialogs/exchange/import_eps_file.h"
#include "dialogs/exchange/metafile_reader.h"
#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/obj_list_geometry.h"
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
// The preview runs on every change of the selection: a drawing larger than this is not read for it,
// so that browsing a folder never waits on a huge file.
constexpr int64_t kMaxPreviewDrawingBytes = int64_t{64} << 20;

bool IsPreviewedPicture(const std::string& ext) {
  static const char* const kKinds[] = {"BMP", "JPG", "PCX", "PNG", "PSD", "TGA", "TIF", "GIF", "PCD", "QPX"};
  for (const char* kind : kKinds)
    if (ext == kind) return true;
  return false;
}

bool IsSmallEnoughToPreview(const std::string& path) {
  const int64_t length = GetFileLength(path);
  return length >= 0 && length <= kMaxPreviewDrawingBytes;
}
}  // namespace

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
      if (ext == "VRD" || ext == "VRS")
        DrawDocumentPreview(lpDrawItemStruct, path);
      else if (ext == "EPS" || ext == "AI" || ext == "WMF")
        DrawDrawingPreview(lpDrawItemStruct, path, ext);
      else if (IsPreviewedPicture(ext))
        DrawPicturePreview(lpDrawItemStruct, path);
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

void CPreviewFileDialog::DrawDrawingPreview(LPDRAWITEMSTRUCT lpDrawItemStruct, const std::string& path,
                                            const std::string& ext) {
  if (!IsSmallEnoughToPreview(path)) return;
  CDrawObjList objects;
  if (ext == "WMF") {
    // The metafile reader gives loose objects: the list owns them all.
    if (ImportMetafile(path, nullptr, &objects) && !objects.empty())
      DrawObjectListThumbnail(lpDrawItemStruct, &objects);
    DeleteObjectList(objects);
    return;
  }
  // The EPS reader puts its group last, after the members it holds without owning them: each
  // object is freed once.
  // A file read without a single object (no drawing in it) draws nothing either.
  if (ImportEpsFile(path, ext, nullptr, &objects) && !objects.empty())
    DrawObjectListThumbnail(lpDrawItemStruct, &objects);
  for (CDrawObj* pObj : objects) delete pObj;
}

void CPreviewFileDialog::DrawPicturePreview(LPDRAWITEMSTRUCT lpDrawItemStruct, const std::string& path) {
  CImageBitmap picture;
  if (picture.LoadFile(path)) DrawPreviewThumbnail(lpDrawItemStruct, &picture, kPaneGrey);
}

void CPreviewFileDialog::OnClose() {
  if (m_pPreviewDoc) {
    CDrawDoc* pDoc = m_pPreviewDoc;
    m_pPreviewDoc = nullptr;
    pDoc->OnCloseDocument();
  }
  CFileDialog::OnClose();
}
