// The drawing view in the presentation: the current page as a picture of the whole window, painted
// with the page's transition after a page change, the page commands of the presentation's menu
// and the auto-scroll timer.
#include <algorithm>

#include "model/draw_doc.h"
#include "model/gradation.h"
#include "model/image_bitmap.h"
#include "model/one_page.h"
#include "platform/framework/cmd_ui.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/rgn.h"
#include "platform/imaging/img_paint.h"
#include "platform/imaging/img_transition.h"
#include "shell/main_frame.h"
#include "view/draw_view.h"

namespace {

constexpr UINT kPresentationCommand = 33166;
// The page takes 1/1.2 of the window along its longer side.
constexpr double kPageShare = 1.2;
// The settings block of a page: the transition, its grain and delay, the background gradient.
constexpr int kWordEffect = 0;
constexpr int kWordGrain = 1;
constexpr int kWordDelay = 2;
constexpr int kWordBackground = 9;

void FillSolid(CDC* pDC, const CRect& rc, COLORREF colour) {
  CBrush brush(colour);
  pDC->FillRect(&rc, &brush);
}

}  // namespace

void CDrawView::ShowPresentationPage(CWnd* pWnd, int) {
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return;
  CWnd* pTarget = pWnd ? pWnd : this;
  if (m_bPresentationAutoScroll && IsPresenting()) {
    KillTimer(kPresentationTimer);
    // A "Timer" below one half second would turn the pages as fast as the timer runs.
    SetTimer(kPresentationTimer, static_cast<UINT>(std::max(m_nPresentationTimer, 1)) * 500u);
  }
  FreePresentationPage();
  CRect client;
  pTarget->GetClientRect(&client);
  m_presentationClient = client.Size();
  const LONG W = pDoc->m_workSize.cx, H = pDoc->m_workSize.cy;
  COnePage* pPage = pDoc->GetCurrentPage();
  // A page without size has no picture: the background alone shows.
  if (!pPage || W <= 0 || H <= 0 || client.Width() < 1 || client.Height() < 1) return;

  CCoordMapper mapper = m_screenMapper;
  mapper.m_originX = mapper.m_originY = 0;
  mapper.m_bWindowOrigin = mapper.m_bDeviceOrigin = mapper.m_bClip = FALSE;
  if (H < W)
    mapper.m_zoom = client.Width() / mapper.m_pixelsPerUnitX / (W * kPageShare);
  else
    mapper.m_zoom = client.Height() / mapper.m_pixelsPerUnitY / (H * kPageShare);
  CSize size(W, H);
  mapper.DocToDeviceSize(size);
  if (size.cx < 1 || size.cy < 1 || !ImgSizeAllowed(size.cx, size.cy)) return;

  auto pPicture = std::make_unique<CImageBitmap>();
  if (!pPicture->Create(size.cx, size.cy, 24, IMG_ORDER_BGR)) return;
  CDC* pDC = nullptr;
  if (ImgCreateBitmapDC(&pPicture->GetBitmapHandle(), &pDC) != IMG_SUCCESS || !pDC) return;
  // A picture for people to look at: drawn smoothed.
  pDC->SetAntialiasing(true);
  const CRect whole(CPoint(0, 0), size);
  FillSolid(pDC, whole, pDoc->m_paperColor);
  pDoc->DrawClipped(&pPage->m_objects, pDC, &mapper, whole);
  const bool ok = ImgDeleteBitmapDC(pDC) == IMG_SUCCESS;
  pPicture->UpdateInfo();
  if (!ok) return;
  m_pPresentationPage = std::move(pPicture);
  // Centred in the window.
  m_rcPresentationPage = CRect(CPoint((client.Width() - size.cx) / 2, (client.Height() - size.cy) / 2), size);
}

void CDrawView::DrawPresentationBackground(CDC* pDC) {
  CDrawDoc* pDoc = GetDocument();
  COnePage* pPage = pDoc ? pDoc->GetCurrentPage() : nullptr;
  CRect client;
  GetClientRect(&client);
  FillSolid(pDC, client, pDoc ? pDoc->m_paperColor : RGB(255, 255, 255));
  if (m_bPresentationGradient && pPage) {
    GradationRecord rec;
    static_assert(sizeof(GradationRecord) == 38 * sizeof(int32_t));
    std::copy_n(pPage->GetSettings() + kWordBackground, 38, reinterpret_cast<int32_t*>(&rec));
    FillGradation(pDC, rec, client.left, client.top, client.right, client.bottom, &m_screenMapper);
  }
}

void CDrawView::DrawPresentationPage(CDC* pDC) {
  CDrawDoc* pDoc = GetDocument();
  CRect client;
  GetClientRect(&client);
  // A window that changed its size since the picture was made gets one for its size.
  if (m_pPresentationPage && m_presentationClient != client.Size()) {
    ShowPresentationPage(nullptr, 0);
    m_bKeepPresentationBackground = FALSE;
  }
  COnePage* pPage = pDoc ? pDoc->GetCurrentPage() : nullptr;
  // The background around the page (the page's own area is left to the picture, whose transition
  // starts from what the window shows there).
  if (!(m_bPageEffect && m_bKeepPresentationBackground && m_pPresentationPage)) {
    const int saved = pDC->SaveDC();
    if (m_pPresentationPage) pDC->ExcludeClipRect(&m_rcPresentationPage);
    DrawPresentationBackground(pDC);
    pDC->RestoreDC(saved);
  }
  m_bKeepPresentationBackground = FALSE;
  if (!m_pPresentationPage || !pPage) {
    m_bPageEffect = FALSE;
    return;
  }
  std::unique_ptr<CPalette> pPalette = m_pPresentationPage->CreatePaintPalette(pDC);
  CPalette* pOldPalette = pPalette ? pDC->SelectPalette(pPalette.get(), FALSE) : nullptr;
  if (pPalette) pDC->RealizePalette();
  // The painter is given the page's values; the page's settings block is only read.
  const int32_t* words = pPage->GetSettings();
  ImgTransition transition;
  transition.effect = m_bPageEffect ? words[kWordEffect] : IMG_TRANSITION_NONE;
  transition.grain = words[kWordGrain];
  transition.delay = words[kWordDelay];
  transition.background = pDoc->m_paperColor;
  transition.opacity = 255;
  transition.rop = SRCCOPY;
  ImgPaintTransition(this, pDC, m_pPresentationPage->GetBitmapHandle(), m_rcPresentationPage, transition);
  m_bPageEffect = FALSE;
  if (pPalette) pDC->SelectPalette(pOldPalette, FALSE);
}

void CDrawView::FreePresentationPage() {
  // A transition in progress stops where it is: the next picture starts from what it shows.
  if (GetSafeHwnd()) ImgStopTransition(this);
  m_pPresentationPage.reset();
  m_rcPresentationPage.SetRectEmpty();
}

// ---- page commands ---------------------------------------------------------------------------

void CDrawView::OnPresentationFirstPage() {
  CDrawDoc* pDoc = GetDocument();
  if (pDoc && pDoc->m_nCurrentPage != 0 && pDoc->GetPageCount() > 0) SendMessage(kMsgGoToPage, 0);
}

void CDrawView::OnPresentationLastPage() {
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc) return;
  const int last = pDoc->GetPageCount() - 1;
  if (last >= 0 && pDoc->m_nCurrentPage != last) SendMessage(kMsgGoToPage, static_cast<WPARAM>(last));
}

void CDrawView::OnPresentationNextPage() { GoNextPage(); }

void CDrawView::OnPresentationPrevPage() { GoPrevPage(); }

void CDrawView::OnPresentationEnd() {
  if (!IsPresenting()) return;
  if (CMainFrame* pMain = GetMainFrame()) pMain->SendMessage(WM_COMMAND, kPresentationCommand, 0);
}

void CDrawView::OnUpdatePresentationForward(CCmdUI* pCmdUI) {
  const CDrawDoc* pDoc = GetDocument();
  pCmdUI->Enable(pDoc && pDoc->m_nCurrentPage < pDoc->GetPageCount() - 1);
}

void CDrawView::OnUpdatePresentationBack(CCmdUI* pCmdUI) {
  const CDrawDoc* pDoc = GetDocument();
  pCmdUI->Enable(pDoc && pDoc->m_nCurrentPage > 0);
}

void CDrawView::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kPresentationTimer) {
    CScrollView::OnTimer(nIDEvent);
    return;
  }
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc || !IsPresenting()) {
    KillTimer(kPresentationTimer);
    return;
  }
  // The show goes round: after the last page the first.
  if (pDoc->m_nCurrentPage >= pDoc->GetPageCount() - 1)
    OnPresentationFirstPage();
  else
    GoNextPage();
}
