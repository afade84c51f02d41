/*
 * Paints one picture centred in the main frame and treats ten rectangles of it as buttons. Each
 * paint works out m_origin, which the mouse handlers subtract to turn a client point into a point
 * of the picture. Mouse moves light and dim buttons and record that in m_hover, and a click
 * prefers the lit button to a fresh hit test. The click hands the button's number to the main
 * frame before it changes the mode, because the browser views read that number in their
 * constructors.
 */
#include "shell/form_view_first.h"

#include "model/image_bitmap.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/cursor.h"
#include "platform/framework/messages.h"
#include "platform/framework/paint_dc.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/system/sound.h"
#include "res/cursors.h"
#include "shell/draw_app.h"
#include "shell/main_frame.h"

VEL_IMPLEMENT_DYNCREATE(CFormViewFirst, CFormView)

namespace {
constexpr UINT ID_HOME = 33167;
}

VEL_BEGIN_COMMAND_TABLE(CFormViewFirst, CFormView)
VEL_ON_COMMAND(ID_HOME, OnHome)
VEL_ON_UPDATE_COMMAND_UI(ID_HOME, OnUpdateHome)
VEL_END_COMMAND_TABLE()

const RECT StartButtonRects[10] = {
    {217, 73, 340, 109},   // a new drawing
    {217, 138, 340, 173},  // the user's own documents
    {217, 204, 340, 240},  // letters
    {217, 269, 340, 309},  // cards
    {217, 333, 340, 370},  // labels
    {358, 73, 476, 109},   // posters
    {358, 138, 476, 173},  // the calendar maker
    {358, 204, 476, 240},  // name cards
    {358, 269, 476, 309},  // banners
    {358, 333, 476, 370},  // other designs
};

CFormViewFirst::CFormViewFirst() : CFormView(IDD) {
  CMainFrame* pFrame = GetMainFrame();
  // The start page saves nothing automatically.
  if (pFrame) pFrame->m_nAutoSaveCount = 0;
  for (int i = 0; i < kButtons; ++i) m_rects[i] = StartButtonRects[i];
  const CDrawApp* pApp = GetDrawApp();
  const std::string folder = pApp ? pApp->m_imageFolder : std::string();
  m_pDimmed = std::make_unique<CImageBitmap>();
  // Without this picture the page paints plain white and ignores the mouse; the lit picture is
  // then not loaded either, and the frame's minimum size stays as it was.
  if (!m_pDimmed->LoadFile(folder + "\\vellora_dark.png")) {
    m_pDimmed.reset();
    return;
  }
  m_pLit = std::make_unique<CImageBitmap>();
  // A failure here keeps the dimmed picture, so the page still paints and takes clicks.
  if (!m_pLit->LoadFile(folder + "\\vellora_org.png")) {
    m_pLit.reset();
    return;
  }
  if (pFrame) {
    pFrame->m_cxFormMin = m_pLit->GetWidth();
    pFrame->m_cyFormMin = m_pLit->GetHeight();
  }
}

CFormViewFirst::~CFormViewFirst() = default;

// Right and bottom edges are exclusive: x = 339 at y = 80 is button 0, x = 340 is in the gap
// before button 5.
int CFormViewFirst::HitButton(CPoint p) const {
  for (int i = 0; i < kButtons; ++i)
    if (p.x >= m_rects[i].left && p.x < m_rects[i].right && p.y >= m_rects[i].top && p.y < m_rects[i].bottom)
      return i;
  return -1;
}

void CFormViewFirst::OnDraw(CDC* pDC) {
  CRect client;
  if (CMainFrame* pFrame = GetMainFrame())
    pFrame->GetClientRect(&client);
  else
    GetClientRect(&client);
  CBrush white(RGB(255, 255, 255));
  pDC->FillRect(&client, &white);
  if (!m_pDimmed) return;
  const int w = m_pDimmed->GetWidth(), h = m_pDimmed->GetHeight();
  // Clamping to 0 keeps the top left corner in view when the frame is smaller than the picture.
  // The picture sits 15 pixels above the middle: a client height of 600 and a picture height of
  // 400 give 100 - 15 = 85.
  m_origin.x = std::max(0, static_cast<int>(client.Width() - w) / 2);
  m_origin.y = std::max(0, static_cast<int>(client.Height() - h) / 2 - 15);
  m_pDimmed->Paint(pDC, CRect(m_origin, CSize(w, h)), nullptr);
}

void CFormViewFirst::PaintButton(int button, CImageBitmap* pPicture) {
  if (!pPicture || !GetSafeHwnd()) return;
  CRect source(m_rects[button]);
  CRect dest = source;
  // Source and destination differ only by m_origin, so the piece lands exactly on its own place in
  // the shown picture.
  dest.OffsetRect(m_origin);
  CClientDC dc(this);
  pPicture->PaintThumbnail(&dc, dest, source);
}

void CFormViewFirst::PaintWhole() {
  if (!m_pDimmed || !GetSafeHwnd()) return;
  CClientDC dc(this);
  m_pDimmed->Paint(&dc, CRect(m_origin, CSize(m_pDimmed->GetWidth(), m_pDimmed->GetHeight())), nullptr);
}

void CFormViewFirst::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_pDimmed) return;
  const int k = HitButton(CPoint(point.x - m_origin.x, point.y - m_origin.y));
  if (k >= 0) {
    // The old button is dimmed before the new one is lit, which keeps at most one flag set even
    // when the mouse jumps from button to button.
    for (int i = 0; i < kButtons; ++i)
      if (i != k && m_hover[i] == 1) {
        PaintButton(i, m_pDimmed.get());
        m_hover[i] = 0;
      }
    // Without the lit picture no button lights up.
    if (m_hover[k] != 1 && m_pLit) {
      PaintButton(k, m_pLit.get());
      m_hover[k] = 1;
    }
    SetCursor(LoadCursorResource(IDC_HAND_POINT));
  } else {
    bool any = false;
    for (int& flag : m_hover) {
      any = any || flag != 0;
      flag = 0;
    }
    // Repainting only when something was lit spares a full paint on each move over the background.
    if (any) PaintWhole();
  }
  CFormView::OnMouseMove(nFlags, point);
}

void CFormViewFirst::OnLButtonDown(UINT, CPoint point) {
  if (!m_pDimmed) return;
  int choice = -1;
  for (int i = 0; i < kButtons && choice < 0; ++i)
    if (m_hover[i] == 1) {
      choice = i;
      m_hover[i] = 0;
    }
  // Nothing is lit when the lit picture is missing or no mouse move came before the click, so the
  // position decides.
  if (choice < 0) choice = HitButton(CPoint(point.x - m_origin.x, point.y - m_origin.y));
  if (choice < 0) return;
  CMainFrame* pFrame = GetMainFrame();
  if (pFrame) pFrame->SetStartPageChoice(choice);
  CDrawApp* pApp = GetDrawApp();
  // SND_ASYNC returns at once, so the mode change does not wait for the sound; SND_NODEFAULT keeps
  // a missing file silent.
  if (pApp) sndPlaySound((pApp->m_programFolder + "click.wav").c_str(), SND_ASYNC | SND_NODEFAULT);
  switch (choice) {
    case 0:
      if (pApp) {
        pApp->m_bHidePageTabs = FALSE;
        pApp->OnFileNew();
      }
      break;
    case 1:
      SwitchTo(4);
      break;
    case 6:
      SwitchTo(2);
      break;
    // Seven buttons share mode 1 and differ only in the stored choice: button 3 makes the browser
    // list "CARD".
    default:
      SwitchTo(1);
      break;
  }
}

void CFormViewFirst::SwitchTo(int mode) {
  ShowWindow(SW_HIDE);
  // The mode change can close this view, so callers touch no member after SwitchTo.
  if (CMainFrame* pFrame = GetMainFrame()) pFrame->SwitchMode(mode);
}

BOOL CFormViewFirst::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
    SwitchTo(5);
    return TRUE;
  }
  return CFormView::PreTranslateMessage(pMsg);
}

void CFormViewFirst::OnUpdateHome(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
