/*
 * Finds the selected picture and keeps two reduced copies of it, one as the untouched source and
 * one to be altered for the preview. Make builds both, Restart copies the source's pixels back
 * into the preview, and Free drops them.
 */
#include "dialogs/image_preview_copies.h"

#include <algorithm>

#include "model/image_bitmap.h"
#include "model/obj_poly.h"
#include "platform/framework/wnd.h"
#include "view/draw_view.h"

CImageData* CImagePreviewCopies::SelectedPicture(CDrawView* pView) {
  CObjPoly* pPoly = pView ? pView->SelectedPicturePath() : nullptr;
  return pPoly ? pPoly->m_pPicture.get() : nullptr;
}

CSize CImagePreviewCopies::CoverSize(int W, int H, int bw, int bh) {
  // Missing dimensions give the button's own size, at least 1 x 1, and keep the divisions below
  // from dividing by zero.
  if (W <= 0 || H <= 0 || bw <= 0 || bh <= 0) return CSize(std::max(bw, 1), std::max(bh, 1));
  // Compared as H / bh < W / bw without dividing.
  if (static_cast<long long>(H) * bw < static_cast<long long>(W) * bh)
    return CSize(std::max(1, static_cast<int>(static_cast<long long>(W) * bh / H)), bh);
  // An 800 x 200 picture on a 100 x 100 button takes the branch above and becomes 400 x 100; a 200
  // x 800 one comes here and becomes 100 x 400.
  return CSize(bw, std::max(1, static_cast<int>(static_cast<long long>(H) * bw / W)));
}

bool CImagePreviewCopies::Make(const CImageData* pPicture, int bw, int bh, int raiseToBits) {
  // The old copies go first, so pPicture must not be one of them.
  Free();
  if (!pPicture || !pPicture->HasLoadedImage()) return false;
  const CImageBitmap* pImage = pPicture->GetBitmap();
  const int W = pImage->GetWidth(), H = pImage->GetHeight();
  const CSize size = CoverSize(W, H, bw, bh);
  // The source copy is made private before it is resized, so the shared bitmap keeps its size.
  std::unique_ptr<CImageData> pSource = pPicture->Clone();
  if (!pSource || !pSource->Unshare() || !pSource->GetBitmap()->Resize(size.cx, size.cy, 2)) return false;
  if (raiseToBits > 0 && pSource->GetBitmap()->GetBitsPerPixel() < raiseToBits &&
      !pSource->GetBitmap()->SetBitsPerPixel(raiseToBits))
    return false;
  std::unique_ptr<CImageData> pPreview = pSource->Clone();
  // Without its own bitmap the preview would share the source's, and combining into it would spoil
  // the pixels Restart relies on.
  if (!pPreview || !pPreview->Unshare()) return false;
  // The members are set only after every step has succeeded, so a failure leaves no copies at all.
  m_pSource = std::move(pSource);
  m_pPreview = std::move(pPreview);
  // A picture 1000 wide reduced to 250 gives 0.25.
  m_dWidthFactor = W > 0 ? static_cast<double>(m_pSource->GetBitmap()->GetWidth()) / W : 1.0;
  return true;
}

bool CImagePreviewCopies::MakeFor(const CImageData* pPicture, CWnd* pButton, int raiseToBits) {
  CRect rc(0, 0, 1, 1);
  if (pButton) pButton->GetClientRect(&rc);
  return Make(pPicture, rc.Width(), rc.Height(), raiseToBits);
}

bool CImagePreviewCopies::Restart() {
  if (!m_pSource || !m_pPreview) return false;
  return m_pPreview->GetBitmap()->CopyFrom(m_pSource->GetBitmap()->GetBitmapHandle());
}

void CImagePreviewCopies::Free() {
  m_pPreview.reset();
  m_pSource.reset();
  m_dWidthFactor = 1.0;
}
