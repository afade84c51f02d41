// The Image menu's commands on picture objects that need no effect dialog: grey scale,
// resampling, the information dialog, clipping a picture by a shape, combining two pictures, and
// the context menu's alpha switches and reload.
//
// Only the clip commands are recorded for undo (code 76). Every other change of a picture is not
// recorded, so it marks the document modified: closing the window then asks to save it.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "dialogs/image_info_dlg.h"
#include "dialogs/resample_dlg.h"
#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/image_data.h"
#include "model/obj_poly.h"
#include "model/obj_poly_picture.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/cursor.h"
#include "platform/framework/message_box.h"
#include "platform/imaging/img_combine.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

constexpr UINT IDS_RESAMPLE_CAPTION = 59494;
constexpr UINT IDS_RESIZE_CAPTION = 59496;
constexpr UINT IDS_IMAGE_TOO_LARGE = 59978;
constexpr UINT IDS_IMAGE_UNREADABLE = 59979;
constexpr UINT ID_IMAGE_COMBINE_FIRST = 33209;
constexpr int kResizeResampled = 2;  // CImageBitmap::Resize's modes
constexpr int kResizePlain = 0;

// The combine operations of the sub-menu's entries, in menu order (ADD, AND, OR, XOR, SUBSRC,
// SUBDST, MUL, DIVSRC, DIVDST, AVG, MIN, MAX): each entry does the operation its text names.
constexpr int kCombineModes[] = {IMG_COMBINE_ADD,    IMG_COMBINE_AND,    IMG_COMBINE_OR,  IMG_COMBINE_XOR,
                                 IMG_COMBINE_SUBSRC, IMG_COMBINE_SUBDST, IMG_COMBINE_MUL, IMG_COMBINE_DIVSRC,
                                 IMG_COMBINE_DIVDST, IMG_COMBINE_AVG,    IMG_COMBINE_MIN, IMG_COMBINE_MAX};

CObjPoly* WithPicture(CDrawObj* pObj) {
  auto* pPoly = dynamic_cast<CObjPoly*>(pObj);
  return pPoly && pPoly->m_pPicture ? pPoly : nullptr;
}

// The holder's image when it has one loaded.
CImageBitmap* LoadedImage(CObjPoly* pPoly) {
  if (!pPoly || !pPoly->m_pPicture) return nullptr;
  CImageBitmap* pImage = pPoly->m_pPicture->GetBitmap();
  return pImage && pImage->IsLoaded() ? pImage : nullptr;
}

// The contour rule: two objects selected, one with a picture (the first when it has one), the
// other a closed path.
bool ContourPair(const CDrawView& view, CObjPoly** ppPicture, CObjPoly** ppShape) {
  if (view.m_selection.size() != 2) return false;
  CDrawObj* pFirst = view.m_selection.front();
  CDrawObj* pSecond = view.m_selection.back();
  CObjPoly* pPicture = WithPicture(pFirst);
  CDrawObj* pOther = pSecond;
  if (!pPicture) {
    pPicture = WithPicture(pSecond);
    pOther = pFirst;
  }
  auto* pShape = dynamic_cast<CObjPoly*>(pOther);
  if (!pPicture || !pShape || !pShape->IsClosed()) return false;
  if (ppPicture) *ppPicture = pPicture;
  if (ppShape) *ppShape = pShape;
  return true;
}

// Half up on both sides of 0: B may start left of or above A.
LONG RoundHalfUp(double v) { return static_cast<LONG>(std::floor(v + 0.5)); }

}  // namespace

// The picture's pixels changed without an undo step: the holder keeps them in the document from
// now on, and the document asks to be saved.
void CDrawView::PictureChanged(CObjPoly* pPoly) {
  if (pPoly && pPoly->m_pPicture) pPoly->m_pPicture->m_bSaveInside = TRUE;
  if (CDrawDoc* pDoc = GetDocument()) pDoc->SetModifiedFlag(TRUE);
  if (pPoly && GetSafeHwnd()) InvalObj(pPoly);
}

CObjPoly* CDrawView::SelectedPicturePath() const {
  return m_selection.size() == 1 ? WithPicture(m_selection.front()) : nullptr;
}

void CDrawView::OnUpdateImagePicture(CCmdUI* pCmdUI) { pCmdUI->Enable(SelectedPicturePath() != nullptr); }

// ---- grey scale ----------------------------------------------------------------------------------

void CDrawView::OnImageGrayscale() {
  CObjPoly* pPoly = SelectedPicturePath();
  if (!LoadedImage(pPoly) || !pPoly->m_pPicture->Unshare()) return;
  if (pPoly->m_pPicture->GetBitmap()->ToGrayscale()) PictureChanged(pPoly);
}

// A picture of two or three colours has nothing a grey scale would improve.
void CDrawView::OnUpdateImageGrayscale(CCmdUI* pCmdUI) {
  const CImageBitmap* pImage = LoadedImage(SelectedPicturePath());
  pCmdUI->Enable(pImage && pImage->CountUsedColors() >= 4);
}

// ---- resampling ----------------------------------------------------------------------------------

void CDrawView::OnImageResample() { ResizePicture(kResizeResampled, IDS_RESAMPLE_CAPTION); }

void CDrawView::OnImageResize() { ResizePicture(kResizePlain, IDS_RESIZE_CAPTION); }

void CDrawView::ResizePicture(int mode, UINT nCaption) {
  CObjPoly* pPoly = SelectedPicturePath();
  if (!LoadedImage(pPoly)) return;
  CResampleDlg dlg(this);
  dlg.m_strCaption = LoadResString(nCaption);
  dlg.m_pView = this;
  if (dlg.DoModal() != IDOK) return;
  // A side of no pixels would leave no picture: the picture stays as it is.
  if (dlg.m_nWidth <= 0 || dlg.m_nHeight <= 0) return;
  CWaitCursor wait;
  if (!pPoly->m_pPicture->Unshare()) return;
  if (!pPoly->m_pPicture->GetBitmap()->Resize(dlg.m_nWidth, dlg.m_nHeight, mode)) {
    // The size was refused before a pixel changed.
    AfxMessageBox(LoadResString(IDS_IMAGE_TOO_LARGE), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  PictureChanged(pPoly);
}

// ---- information ---------------------------------------------------------------------------------

void CDrawView::OnImageInfo() {
  CObjPoly* pPoly = SelectedPicturePath();
  if (!pPoly) return;
  CImageInfoDlg dlg(this);
  dlg.m_pImage = pPoly->m_pPicture.get();
  dlg.DoModal();
}

// ---- clipping by a shape (code 76) ---------------------------------------------------------------

void CDrawView::OnImageContourInside() {
  CObjPoly *pPicture = nullptr, *pShape = nullptr;
  if (!ContourPair(*this, &pPicture, &pShape)) return;
  CDrawDoc* pDoc = GetDocument();
  // The cut goes into a copy of the shape, so that undo shows the picture and the shape as they
  // were.
  auto* pClone = static_cast<CObjPoly*>(pShape->Clone(pDoc, TRUE));
  if (!pClone) return;
  if (!CropImageInside(this, pPicture, pClone)) {
    if (pDoc) pDoc->Remove(pClone);
    pClone->Delete();
    return;
  }
  CDrawObjList objects{pPicture, pShape, pClone};
  CDrawObjList added{pClone};
  RecordReplaceObjects(76, &objects, &added);
  m_selection = {pClone};
  if (GetSafeHwnd()) InvalObjList(objects);
}

void CDrawView::OnImageContourOutside() {
  CObjPoly *pPicture = nullptr, *pShape = nullptr;
  if (!ContourPair(*this, &pPicture, &pShape)) return;
  // The cut combines the picture object with the shape by the combine action, which hides both and
  // records a step of its own; that step becomes the clip's, which lists the picture object, the
  // shape and the combined path that carries the picture.
  const CDrawObjList before = m_selection;
  CObjPoly* pResult = CropImageOutside(this, pPicture, pShape);
  if (!pResult) {
    m_selection = before;
    return;
  }
  if (!m_undoList.empty() && m_undoList.back()->m_nCode == 12 && !m_undoList.back()->m_objects.empty() &&
      m_undoList.back()->m_objects.front() == pResult) {
    CUndoRecord& rec = *m_undoList.back();
    rec.m_nCode = 76;
    rec.m_objects = {pPicture, pShape, pResult};
  }
  m_selection = {pResult};
  if (GetSafeHwnd()) InvalObjList(CDrawObjList{pPicture, pShape, pResult});
}

void CDrawView::OnUpdateImageContour(CCmdUI* pCmdUI) { pCmdUI->Enable(ContourPair(*this, nullptr, nullptr)); }

// ---- combining two pictures ----------------------------------------------------------------------

// A (the head of the selection) takes B (the second) combined into the pixels that B covers of
// it. Nothing changes when B covers none of A's pixels.
void CDrawView::CombineImages(UINT nID) {
  if (nID < ID_IMAGE_COMBINE_FIRST || nID >= ID_IMAGE_COMBINE_FIRST + std::size(kCombineModes)) return;
  const int mode = kCombineModes[nID - ID_IMAGE_COMBINE_FIRST];
  if (m_selection.size() != 2) return;
  CObjPoly* pA = WithPicture(m_selection.front());
  CObjPoly* pB = WithPicture(m_selection.back());
  CImageBitmap* pImageA = LoadedImage(pA);
  if (!pImageA || !LoadedImage(pB)) return;

  // B's place in A's pixels, both positions taken with left above right and top above bottom.
  CRect A = pA->m_position, B = pB->m_position;
  A.NormalizeRect();
  B.NormalizeRect();
  if (A.Width() <= 0 || A.Height() <= 0) return;
  const double wA = pImageA->GetWidth(), hA = pImageA->GetHeight();
  const LONG x0 = RoundHalfUp(wA * (B.left - A.left) / A.Width());
  const LONG y0 = RoundHalfUp(hA * (B.top - A.top) / A.Height());
  const LONG x1 = RoundHalfUp(wA * (B.right - A.left) / A.Width());
  const LONG y1 = RoundHalfUp(hA * (B.bottom - A.top) / A.Height());
  CRect target(x0, y0, x1, y1);
  if (target.IsRectEmpty()) return;
  CRect part;
  if (!part.IntersectRect(target, CRect(0, 0, static_cast<int>(wA), static_cast<int>(hA)))) return;

  CWaitCursor wait;
  // Both pictures get their own bitmaps before a depth changes, so that no other object sharing
  // them changes with them.
  if (!pA->m_pPicture->Unshare() || !pB->m_pPicture->Unshare()) return;
  pImageA = pA->m_pPicture->GetBitmap();
  CImageBitmap* pImageB = pB->m_pPicture->GetBitmap();
  const int depthA = pImageA->GetBitsPerPixel(), depthB = pImageB->GetBitsPerPixel();
  if (depthA != depthB) {
    if (depthA < 24) pImageA->SetBitsPerPixel(24);
    if (depthA == 32) pImageB->SetBitsPerPixel(32);
    if (depthB < 24 || depthB == 32) pImageB->SetBitsPerPixel(24);
    PictureChanged(pB);
  }

  std::unique_ptr<CImageData> pSource = pB->m_pPicture->Clone();
  if (!pSource || !pSource->Unshare() ||
      !pSource->GetBitmap()->Resize(target.Width(), target.Height(), kResizeResampled))
    return;
  if (!pA->m_pPicture->Combine(part.left, part.top, part.Width(), part.Height(), pSource.get(),
                               part.left - target.left, part.top - target.top, mode))
    return;
  PictureChanged(pA);
  if (CDrawDoc* pDoc = GetDocument()) pDoc->UpdateAllViews(nullptr, kHintSelection);
}

void CDrawView::OnUpdateImageCombine(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_selection.size() == 2 && WithPicture(m_selection.front()) &&
                 WithPicture(m_selection.back()));
}

// ---- the alpha switches and reload ---------------------------------------------------------------

void CDrawView::OnImageAlphaOn() { SetPictureAlpha(TRUE); }

void CDrawView::OnImageAlphaOff() { SetPictureAlpha(FALSE); }

void CDrawView::SetPictureAlpha(BOOL bOn) {
  CObjPoly* pPoly = SelectedPicturePath();
  const CImageBitmap* pImage = LoadedImage(pPoly);
  if (!pImage || !pImage->HasAlpha() || (pPoly->m_pPicture->m_bAlphaEffect != FALSE) == (bOn != FALSE))
    return;
  pPoly->m_pPicture->m_bAlphaEffect = bOn;
  if (CDrawDoc* pDoc = GetDocument()) pDoc->SetModifiedFlag(TRUE);
  if (GetSafeHwnd()) InvalObj(pPoly);
}

void CDrawView::OnUpdateImageAlphaOn(CCmdUI* pCmdUI) {
  CObjPoly* pPoly = SelectedPicturePath();
  const CImageBitmap* pImage = LoadedImage(pPoly);
  pCmdUI->Enable(pImage && pImage->HasAlpha() && !pPoly->m_pPicture->m_bAlphaEffect);
}

void CDrawView::OnUpdateImageAlphaOff(CCmdUI* pCmdUI) {
  CObjPoly* pPoly = SelectedPicturePath();
  const CImageBitmap* pImage = LoadedImage(pPoly);
  pCmdUI->Enable(pImage && pImage->HasAlpha() && pPoly->m_pPicture->m_bAlphaEffect);
}

// The file is read into a new picture first: one that cannot be read leaves the picture as it was.
void CDrawView::OnImageReload() {
  CObjPoly* pPoly = SelectedPicturePath();
  if (!pPoly || pPoly->m_pPicture->m_strFileName.empty()) return;
  if (!pPoly->m_pPicture->Reload()) {
    const std::string name = pPoly->m_pPicture->m_strFileName;
    char text[1024];
    std::snprintf(text, sizeof text, LoadResString(IDS_IMAGE_UNREADABLE).c_str(), name.c_str());
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (CDrawDoc* pDoc = GetDocument()) pDoc->SetModifiedFlag(TRUE);
  pPoly->Invalidate();
}

void CDrawView::OnUpdateImageReload(CCmdUI* pCmdUI) {
  CObjPoly* pPoly = SelectedPicturePath();
  pCmdUI->Enable(pPoly && !pPoly->m_pPicture->m_strFileName.empty());
}
