// File > scanning > scan (32802): one page from the chosen scanner, kept in a picture file where the
// user says, then placed on the page as a picture object. The scan is not an editing step: it
// leaves the undo stack alone and marks the drawing changed.
#include <string>

#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/obj_list_geometry.h"
#include "model/obj_poly.h"
#include "platform/base/path.h"
#include "platform/framework/cursor.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/message_box.h"
#include "platform/system/profile.h"
#include "shell/res_string.h"
#include "view/draw_view.h"
#include "view/tool.h"

namespace {

constexpr char kFilePath[] = "File Path";
constexpr UINT IDS_SCAN_FILTER = 59445;
constexpr UINT IDS_SCAN_TITLE = 59446;
constexpr UINT IDS_IMAGE_NOT_READ = 59957;

}  // namespace

void CDrawView::OnFileScan() {
  if (m_toolMode == kToolNodeEdit) OnToolSelect();
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return;
  CImageBitmap scanned;
  if (!scanned.Acquire(this)) return;

  // The picture object reads its picture from a file, so the scan is saved first. The dialog comes
  // back until the picture is saved (a folder that cannot be written, a kind of file the toolkit
  // does not write) or the user gives up, which ends the scan with nothing made.
  const std::string filter = LoadResString(IDS_SCAN_FILTER);
  const std::string title = LoadResString(IDS_SCAN_TITLE);
  const std::string folder = GetProfileString(kFilePath, "OpenTraceBmp", "");
  CFileDialog dlg(FALSE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(), this);
  dlg.m_ofn.lpstrTitle = title.c_str();
  if (!folder.empty()) dlg.m_ofn.lpstrInitialDir = folder.c_str();
  std::string path;
  for (;;) {
    if (dlg.DoModal() != IDOK) return;
    path = dlg.GetPathName();
    CWaitCursor wait;
    if (scanned.SaveFile(path, -1, -1, 2)) break;
  }
  WriteProfileString(kFilePath, "OpenTraceBmp", PathFolderPart(path).c_str());

  CObjPoly* pObj = PlaceImageFile(path, nullptr, this);
  if (!pObj || !pObj->m_pPicture || !pObj->m_pPicture->HasLoadedImage()) {
    // The saved file does not read back as a picture: no empty rectangle stays for it.
    if (pObj) {
      HideSelectTracker();
      m_selection.clear();
      pDoc->Remove(pObj);
      delete pObj;
    }
    Invalidate();
    AfxMessageBox(LoadResString(IDS_IMAGE_NOT_READ) + "\n" + path, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  pDoc->SetModifiedFlag(TRUE);
  CalcSelectionBounds();
  Invalidate();
}
