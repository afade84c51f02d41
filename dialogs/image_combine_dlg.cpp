/*
 * Lets the user pick a combine operation and a filter image, shows the result on the small copies
 * held by m_copies, and applies it to the selected picture on OK. OnInitDialog fills both lists,
 * makes the copies, loads the first filter and draws the first preview. After that, each file
 * change runs LoadFilter and then Refresh, while accepting an operation runs Refresh alone.
 * m_filter is shared by preview and OK, so OK combines the filter that was loaded last. m_pView
 * has to be set before the dialog opens, because the picture is found through it.
 */
#include "dialogs/image_combine_dlg.h"

#include <string>

#include "model/draw_doc.h"
#include "model/obj_poly.h"
#include "platform/framework/button.h"
#include "platform/framework/cursor.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/owner_draw.h"
#include "shell/doc_file_utils.h"
#include "shell/draw_app.h"
#include "view/draw_view.h"

namespace {

const char* const kOperations[] = {"ADD", "AND",    "OR",     "XOR", "SUBSRC", "SUBDST",
                                   "MUL", "DIVSRC", "DIVDST", "AVG", "MIN",    "MAX"};
// Paired with kOperations by position, so both arrays must be changed together: "SUBSRC" at index
// 4 gives 1024. The list must also keep the order in which the names are added.
constexpr int kOperationCodes[] = {768, 0, 256, 512, 1024, 1280, 1536, 1792, 2048, 2304, 2560, 2816};

std::string CombineFolder() {
  CDrawApp* pApp = GetDrawApp();
  return pApp ? pApp->m_combineFolder : std::string();
}

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CImageCombineDlg, CDialog)
VEL_ON_LBN_SELCHANGE(1555, OnFileChange)
VEL_ON_CBN_SELCHANGE(1554, OnOperationChange)
VEL_ON_CBN_SELENDOK(1554, OnOperationChosen)
VEL_ON_BN_CLICKED(1823, OnPreviewCheck)
VEL_END_COMMAND_TABLE()

CImageCombineDlg::CImageCombineDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CImageCombineDlg::~CImageCombineDlg() = default;

int CImageCombineDlg::OperationCode(int index) {
  // GetCurSel gives -1 when nothing is selected, and that ends up here as ADD's code.
  if (index < 0 || index >= static_cast<int>(std::size(kOperationCodes))) return 768;
  return kOperationCodes[index];
}

void CImageCombineDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_OPERATION, m_listOperation);
  DDX_Control(pDX, IDC_FILES, m_listFiles);
  DDX_Check(pDX, IDC_SHOW_PREVIEW, m_bPreview);
}

BOOL CImageCombineDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_listOperation.ResetContent();
  for (const char* text : kOperations) m_listOperation.AddString(text);
  m_listFiles.ResetContent();
  // The && makes an empty folder count as no files even when the fill itself succeeds.
  m_bHasFiles = FillListWithFiles((CombineFolder() + "\\*.*").c_str(), &m_listFiles, FALSE) &&
                m_listFiles.GetCount() > 0;
  m_listOperation.SetCurSel(0);
  m_listFiles.SetCurSel(0);
  if (!m_pView) return TRUE;
  if (!m_bHasFiles) {
    if (CWnd* pOk = GetDlgItem(IDOK)) pOk->EnableWindow(FALSE);
    return TRUE;
  }
  // Only the copies are raised to 24 bits here; the object's picture waits for OK.
  m_copies.MakeFor(CImagePreviewCopies::SelectedPicture(m_pView), GetDlgItem(IDC_PREVIEW), 24);
  // SetCurSel sends no selection change notice, so the first filter and preview are requested
  // directly.
  LoadFilter();
  Refresh();
  return TRUE;
}

void CImageCombineDlg::LoadFilter() {
  const int index = m_listFiles.GetCurSel();
  std::string name;
  // With nothing selected, the filter loaded before stays in place.
  if (index < 0 || m_listFiles.GetText(index, name) < 0) return;
  m_filter.LoadFile(CombineFolder() + "\\" + name);
  if (!m_filter.HasLoadedImage()) return;
  const CImageData* pPicture = CImagePreviewCopies::SelectedPicture(m_pView);
  const int pictureBits =
      pPicture && pPicture->HasLoadedImage() ? pPicture->GetBitmap()->GetBitsPerPixel() : 24;
  // The filter takes the depth the picture will have when combined. An 8-bit picture is raised to
  // 24, so its filter becomes 24; a 32-bit picture is not lowered, so its filter becomes 32.
  const int bits = pictureBits == 32 ? 32 : 24;
  if (m_filter.GetBitmap()->GetBitsPerPixel() != bits && m_filter.Unshare())
    m_filter.GetBitmap()->SetBitsPerPixel(bits);
}

void CImageCombineDlg::Refresh() {
  // Restart puts the plain pixels back first; otherwise each refresh would combine on top of the
  // previous result. It also runs with the preview off, which leaves an uncombined copy behind.
  if (m_copies.Restart() && m_bPreview && m_filter.HasLoadedImage()) {
    const CRect whole(0, 0, 0, 0);
    m_copies.Preview()->CombineInRect(&m_filter, OperationCode(m_listOperation.GetCurSel()), TRUE, whole,
                                      whole);
  }
  RedrawPreview();
}

void CImageCombineDlg::RedrawPreview() {
  if (CWnd* pButton = GetDlgItem(IDC_PREVIEW)) pButton->Invalidate(FALSE);
}

void CImageCombineDlg::OnFileChange() {
  LoadFilter();
  Refresh();
}

// Moving through the open list only repaints what is already there; the combining waits until the
// choice is accepted.
void CImageCombineDlg::OnOperationChange() { RedrawPreview(); }

void CImageCombineDlg::OnOperationChosen() { Refresh(); }

void CImageCombineDlg::OnPreviewCheck() {
  if (auto* pCheck = static_cast<CButton*>(GetDlgItem(IDC_SHOW_PREVIEW)))
    m_bPreview = pCheck->GetCheck() == 1;
  // Refreshes made while the preview was off skipped the combining, so switching it on has to do
  // it now. Switching it off only needs a repaint, as OnDrawItem then draws no picture.
  if (m_bPreview)
    Refresh();
  else
    RedrawPreview();
}

void CImageCombineDlg::OnOK() {
  if (!m_bHasFiles) return;
  const int code = OperationCode(m_listOperation.GetCurSel());
  CImageData* pPicture = CImagePreviewCopies::SelectedPicture(m_pView);
  // SelectedPicture returns null for a null view, so m_pView can be used without a test inside
  // this block.
  if (pPicture && pPicture->HasLoadedImage() && m_filter.HasLoadedImage()) {
    CWaitCursor wait;
    // The picture is made private before its depth changes, so that the objects sharing its bitmap
    // keep theirs.
    if (pPicture->Unshare()) {
      CImageBitmap* pImage = pPicture->GetBitmap();
      // The depth is raised only when it is below 24, and a failed raise skips the combining, the
      // modified flag and the redraw.
      if (pImage->GetBitsPerPixel() >= 24 || pImage->SetBitsPerPixel(24)) {
        const CRect whole(0, 0, 0, 0);
        pPicture->CombineInRect(&m_filter, code, TRUE, whole, whole);
        if (CDrawDoc* pDoc = m_pView->GetDocument()) pDoc->SetModifiedFlag(TRUE);
        for (CDrawObj* pObj : m_pView->m_selection) m_pView->InvalObj(pObj);
      }
    }
  }
  CDialog::OnOK();
}

void CImageCombineDlg::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDIS) {
  if (nIDCtl != static_cast<int>(IDC_PREVIEW) || !lpDIS) {
    CDialog::OnDrawItem(nIDCtl, lpDIS);
    return;
  }
  if (m_bPreview) DrawImageThumbnail(lpDIS, m_copies.Preview());
}

void CImageCombineDlg::OnDestroy() {
  m_copies.Free();
  CDialog::OnDestroy();
}
