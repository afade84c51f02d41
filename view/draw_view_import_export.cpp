// The File menu's exchange commands of the drawing view: import of path, metafile, text, picture
// and drawing files into the current page (32800), export of the page (33183), and tracing a
// bitmap into path objects (33182).
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "dialogs/exchange/export_image.h"
#include "dialogs/exchange/import_eps_file.h"
#include "dialogs/exchange/metafile_reader.h"
#include "dialogs/exchange/text_import.h"
#include "dialogs/vectorize_ask_dlg.h"
#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/obj_list_geometry.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "model/vectorize.h"
#include "platform/base/path.h"
#include "platform/framework/cursor.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/message_box.h"
#include "platform/system/profile.h"
#include "shell/draw_app.h"
#include "shell/preview_file_dialog.h"
#include "shell/res_string.h"
#include "view/draw_view.h"
#include "view/tool.h"

namespace {

constexpr char kFilePath[] = "File Path";
constexpr UINT IDS_IMPORT_FILTER = 59473;
constexpr UINT IDS_IMPORT_TITLE = 59474;
constexpr UINT IDS_EXPORT_TITLE = 59483;
constexpr UINT IDS_IMAGE_NOT_READ = 59957;
constexpr UINT IDS_DOCUMENT_NOT_COPIED = 60007;
constexpr UINT IDS_TRACE_TITLE = 59470;
constexpr char kExportFilter[] =
    "HTML Files (*.HTM)|*.HTM|BMP Files  (*.BMP)|*.BMP|JPEG Files (*.JPG)|*.JPG|PCX Files  (*.PCX)|*.PCX|"
    "PNG Files  (*.PNG)|*.PNG|PhotoShop 3.0 Files (*.PSD)|*.PSD|TARGA Files  (*.TGA)|*.TGA|"
    "TIFF Files (*.TIF)|*.TIF||";

size_t PageObjectCount(CDrawDoc* pDoc) {
  COnePage* pPage = pDoc ? pDoc->GetCurrentPage() : nullptr;
  return pPage ? pPage->m_objects.size() : 0;
}

}  // namespace

void CDrawView::OnFileImport() {
  if (m_toolMode == kToolNodeEdit) OnToolSelect();
  const std::string filter = LoadResString(IDS_IMPORT_FILTER);
  CPreviewFileDialog dlg(TRUE, "JPG", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(), this);
  const std::string title = LoadResString(IDS_IMPORT_TITLE);
  dlg.m_ofn.lpstrTitle = title.c_str();
  const std::string folder = GetProfileString(kFilePath, "Import", "");
  if (!folder.empty()) dlg.m_ofn.lpstrInitialDir = folder.c_str();
  dlg.m_ofn.nFilterIndex = GetProfileInt(kFilePath, "ImportKind", 0);
  dlg.m_bPreview = GetProfileInt(kFilePath, "ImportPreview", 0) == 1;
  // A cancelled dialog leaves the drawing as it was, its modified flag included.
  if (dlg.DoModal() != IDOK) return;
  const std::string path = dlg.GetPathName();
  bool bAdded = false;
  {
    CWaitCursor wait;
    bAdded = ImportFile(path.c_str(), ToUpperAscii(PathExtension(path)).c_str());
  }
  WriteProfileString(kFilePath, "Import", PathFolderPart(path).c_str());
  WriteProfileInt(kFilePath, "ImportKind", static_cast<int>(dlg.m_ofn.nFilterIndex));
  WriteProfileInt(kFilePath, "ImportPreview", dlg.m_bPreview ? 1 : 0);
  if (!bAdded) return;
  if (CDrawDoc* pDoc = GetDocument()) pDoc->SetModifiedFlag(TRUE);
  Invalidate();
}

BOOL CDrawView::ImportFile(const char* lpszPath, const char* lpszExtension, BOOL bRecord) {
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc || !lpszPath || !lpszExtension) return FALSE;
  const std::string path = lpszPath;
  const std::string ext = lpszExtension;
  const size_t before = PageObjectCount(pDoc);
  if (ext == "EPS" || ext == "AI" || ext == "WMF" || ext == "TXT" || ext == "VRD" || ext == "VRS") {
    if (ext == "WMF")
      ImportMetafile(path, this, nullptr);
    else if (ext == "TXT")
      ImportTextFile(path, this);
    else if (ext == "VRD" || ext == "VRS")
      InsertDocumentFile(path.c_str());
    else
      ImportEpsFile(path, ext, this, nullptr);
    // Only what the file added is recorded: a file that gave nothing leaves the undo stack alone.
    if (PageObjectCount(pDoc) == before || m_selection.empty()) return FALSE;
    if (bRecord) DoAction(m_selection.size() > 1 ? 1 : 0);
    CalcSelectionBounds();
    return TRUE;
  }

  // A picture. Recorded, the one selected path takes it as its fill, as a replacement of the path
  // by a filled copy of it. Unrecorded (a dropped file) nothing already on the page may change
  // behind the undo stack's back: the picture always comes as a new object, fitted into the
  // selection's bounds.
  int width = 0, height = 0;
  UINT colors = 0;
  if (!CImageBitmap::ReadFileInfo(path, &width, &height, &colors) || width <= 0 || height <= 0) {
    AfxMessageBox(LoadResString(IDS_IMAGE_NOT_READ) + "\n" + path, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  CObjPoly* pTarget =
      bRecord && m_selection.size() == 1 ? dynamic_cast<CObjPoly*>(m_selection.front()) : nullptr;
  CObjPoly* pCopy = pTarget ? static_cast<CObjPoly*>(pTarget->Clone(pDoc, TRUE)) : nullptr;
  const CDrawObjList selectedBefore = m_selection;
  CObjPoly* pObj = PlaceImageFile(path, pCopy, this);
  if (!pObj || !pObj->m_pPicture || !pObj->m_pPicture->HasLoadedImage()) {
    // The file looked like a picture but its pixels could not be read: nothing of it stays.
    CDrawObj* pMade = pObj ? pObj : pCopy;
    if (pMade) {
      HideSelectTracker();
      m_selection.clear();
      pDoc->Remove(pMade);
      delete pMade;
    }
    m_selection = selectedBefore;
    CalcSelectionBounds();
    AfxMessageBox(LoadResString(IDS_IMAGE_NOT_READ) + "\n" + path, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  if (pTarget)
    RecordReplaceObject(14, pTarget, pObj);
  else if (bRecord)
    DoAction(0);
  CalcSelectionBounds();
  return TRUE;
}

void CDrawView::InsertDocumentFile(const char* lpszPath) {
  CDrawDoc* pOther = lpszPath ? OpenDocumentHidden(lpszPath) : nullptr;
  if (!pOther) return;
  if (pOther->GetPageCount() < 2) {
    MergeDocument(pOther);
    return;
  }
  // A drawing of several pages opens in a window of its own, as a copy beside the file, so that
  // the file itself is not taken over by this editor.
  pOther->OnCloseDocument();
  const std::string path = lpszPath;
  const std::string stem = PathWithoutExtension(path);
  const std::filesystem::path source = ResolvePath(path);
  for (int n = 0;; ++n) {
    const std::string target = stem + "_" + std::to_string(n) + ".vrd";
    std::error_code error;
    if (std::filesystem::copy_file(source, ResolvePath(target), std::filesystem::copy_options::none, error)) {
      if (CWinApp* pApp = AfxGetApp()) pApp->OpenDocumentFile(target.c_str());
      return;
    }
    // Only a name already taken moves on to the next number; any other failure would come back
    // with every number.
    if (error != std::errc::file_exists) {
      AfxMessageBox(LoadResString(IDS_DOCUMENT_NOT_COPIED) + "\n" + target, MB_OK | MB_ICONEXCLAMATION);
      return;
    }
  }
}

void CDrawView::OnFileExport() {
  CFileDialog dlg(FALSE, "HTM", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kExportFilter, this);
  const std::string title = LoadResString(IDS_EXPORT_TITLE);
  dlg.m_ofn.lpstrTitle = title.c_str();
  const std::string folder = GetProfileString(kFilePath, "Export", "");
  if (!folder.empty()) dlg.m_ofn.lpstrInitialDir = folder.c_str();
  dlg.m_ofn.nFilterIndex = GetProfileInt(kFilePath, "ExportKind", 0);
  if (dlg.DoModal() != IDOK) return;
  const std::string path = dlg.GetPathName();
  ExportFile(path, ToUpperAscii(PathExtension(path)), this);
  WriteProfileString(kFilePath, "Export", PathFolderPart(path).c_str());
  WriteProfileInt(kFilePath, "ExportKind", static_cast<int>(dlg.m_ofn.nFilterIndex));
}

// ---- tracing a bitmap (33182) ---------------------------------------------------------------------

void CDrawView::OnTraceBitmap() {
  if (m_toolMode == kToolNodeEdit) OnToolSelect();
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return;
  auto hasPicture = [](CDrawObj* p) {
    auto* pPoly = dynamic_cast<CObjPoly*>(p);
    return pPoly && pPoly->m_pPicture && pPoly->m_pPicture->HasLoadedImage() ? pPoly : nullptr;
  };
  CObjPoly* pObj = m_selection.size() == 1 ? hasPicture(m_selection.front()) : nullptr;
  if (!pObj) {
    OnViewWholePage();
    CFileDialog dlg(TRUE, "bmp", "*.bmp", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "Bitmap Files (*.bmp) | *.bmp | All Files (*.*) | *.* ||", this);
    const std::string title = LoadResString(IDS_TRACE_TITLE);
    dlg.m_ofn.lpstrTitle = title.c_str();
    const std::string folder = GetProfileString(kFilePath, "OpenTraceBmp", "");
    if (!folder.empty()) dlg.m_ofn.lpstrInitialDir = folder.c_str();
    if (dlg.DoModal() != IDOK) return;
    const std::string path = dlg.GetPathName();
    WriteProfileString(kFilePath, "OpenTraceBmp", PathFolderPart(path).c_str());
    CObjPoly* pMade = PlaceImageFile(path, nullptr, this);
    pObj = hasPicture(pMade);
    Invalidate();
    if (!pObj) {
      // A file that cannot be read says so rather than ending without a word; a rectangle made
      // for pixels that did not load goes again.
      if (pMade) {
        HideSelectTracker();
        m_selection.clear();
        pDoc->Remove(pMade);
        delete pMade;
      }
      AfxMessageBox(LoadResString(IDS_IMAGE_NOT_READ) + "\n" + path, MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    pDoc->SetModifiedFlag(TRUE);
  }
  CVectorizeAskDlg ask(this);
  if (ask.DoModal() != IDOK) return;
  if (!pObj->m_pPicture->HasLoadedImage()) return;
  CWaitCursor wait;
  CDrawObjList traced;
  VectorizeColorImage(traced, pObj->m_pPicture->GetBitmap(), this, ask.m_bHighQuality, TRUE);
  if (traced.empty()) return;
  // The pale copy under the outlines is this object's alone: copies sharing the picture keep it.
  pObj->m_pPicture->Unshare();
  CImageBitmap* pBitmap = pObj->m_pPicture->GetBitmap();
  if (pBitmap->GetBitsPerPixel() == 1)
    pBitmap->LightenMonochrome();
  else
    pBitmap->FilterForTrace(400);
  // The outlines are in client pixels of the picture's size; a picture or an object without width
  // or height counts as one unit wide or high, so that the fitting divides by no zero.
  const LONG w = std::max<LONG>(ClientToDocLength(pBitmap->GetWidth()), 1);
  const LONG h = std::max<LONG>(ClientToDocLength(pBitmap->GetHeight()), 1);
  HideSelectTracker();
  m_selection.assign(1, pObj);
  for (CDrawObj* p : traced) {
    pDoc->Add(p);
    m_selection.push_back(p);
  }
  const LONG W = pDoc->m_workSize.cx, H = pDoc->m_workSize.cy;
  const LONG pw = std::max<LONG>(pObj->m_position.Width(), 1);
  const LONG ph = std::max<LONG>(pObj->m_position.Height(), 1);
  const CRect target = pw <= ph ? CRect(0, 0, static_cast<LONG>(static_cast<double>(H) / ph * pw + 0.5), H)
                                : CRect(0, 0, W, static_cast<LONG>(static_cast<double>(W) / pw * ph + 0.5));
  const CRect own(0, 0, pw, ph);
  pObj->SetRect(own);
  pObj->Transform(own, target);
  for (CDrawObj* p : traced) p->Transform(CRect(0, 0, w, h), target);
  pObj->m_bBrush = FALSE;
  pDoc->SetModifiedFlag(TRUE);
  CalcSelectionBounds();
  Invalidate();
}
