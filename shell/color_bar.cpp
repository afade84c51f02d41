/*
 * Paints a scrolling strip of colour cells and turns mouse clicks on it into the main frame's
 * current drawing colours. Each paint of the strip works out how many cells fit; the hit test and
 * the tips rely on that count and find no cell before the first paint. A click goes through the
 * hit test to a palette index, from there into the frame's state, and on to the indicator, the
 * tool box and the active view if there is one. The slider and the spin button share one start
 * index, which is saved with the current colours when the bar is destroyed, while edited palette
 * colours are stored at once.
 */
#include "shell/color_bar.h"

#include <cstdio>

#include "platform/framework/color_dialog.h"
#include "platform/framework/message_box.h"
#include "platform/framework/owner_draw.h"
#include "platform/framework/win_app.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "platform/system/profile.h"
#include "shell/line_menu.h"
#include "shell/main_frame.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

// One profile section holds both the palette entries and the state of the last session, so the two
// kinds of key must not collide.
constexpr char kSection[] = "User Color Section";
constexpr UINT kBarStyle = 0x3C;  // CBRS_SIZE_DYNAMIC | CBRS_HIDE_INPLACE | CBRS_TOOLTIPS | CBRS_FLYBY
constexpr UINT IDS_RESET_QUESTION = 59464;
constexpr UINT IDS_RESET_CAPTION = 59465;
constexpr UINT IDS_BAR_TITLE = 59700;
constexpr UINT IDS_CELL_TIP = 59701;
constexpr UINT IDS_NO_COLOR_TIP = 59702;
constexpr UINT IDS_BOTH_TIP = 59703;     // fill and line
constexpr UINT IDS_NO_FILL_TIP = 59704;  // only the line
constexpr UINT IDS_NO_LINE_TIP = 59705;  // only the fill
constexpr UINT IDS_NONE_TIP = 59706;
constexpr UINT kToolBoxBar = 425;

// The shipped palette: the sixteen fixed colours, then 22 ramps of one or two components.
std::array<COLORREF, CColorBar::kColorCount> FactoryPalette() {
  std::array<COLORREF, CColorBar::kColorCount> c{};
  const COLORREF fixed[16] = {RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 255),     RGB(0, 255, 0),
                              RGB(0, 255, 255),   RGB(255, 0, 0),     RGB(255, 0, 255),   RGB(255, 255, 0),
                              RGB(96, 96, 96),    RGB(128, 128, 128), RGB(160, 160, 160), RGB(192, 192, 192),
                              RGB(208, 208, 208), RGB(224, 224, 224), RGB(240, 240, 240), RGB(255, 255, 255)};
  for (int i = 0; i < 16; ++i) c[static_cast<size_t>(i)] = fixed[i];
  // Each ramp as (red, green, blue) with -1 standing for the ramp's value v.
  struct Ramp {
    int r, g, b;
  };
  // The order of the ramps fixes the palette indexes, and user colours are stored by index, so a
  // ramp moved here would pair stored colours with other defaults. Ramp 15, {128, -1, 255}, fills
  // entries 109 to 115, from RGB(128, 32, 255) to RGB(128, 224, 255).
  const Ramp ramps[22] = {{0, 0, -1},     {-1, -1, 255},  {0, -1, 0},    {-1, 255, -1}, {0, -1, -1},
                          {-1, 255, 255}, {-1, 0, 0},     {255, -1, -1}, {-1, 0, -1},   {255, -1, 255},
                          {-1, -1, 0},    {255, 255, -1}, {-1, 0, 255},  {-1, 255, 0},  {255, -1, 0},
                          {128, -1, 255}, {-1, -1, 128},  {-1, 128, -1}, {128, -1, -1}, {-1, 128, 128},
                          {128, -1, 128}, {128, 128, -1}};
  // The ramps follow the 16 fixed colours and must fill the array exactly: 16 + 12 * 6 + 10 * 7 =
  // 158, which is kColorCount. One ramp more would write past the end.
  size_t at = 16;
  for (int k = 0; k < 22; ++k) {
    // Both kinds of ramp end at 224: six steps from 64 (64 + 32 * 5) or seven from 32 (32 + 32 *
    // 6). The value therefore stays within a byte.
    const int entries = k < 12 ? 6 : 7;
    const int first = k < 12 ? 64 : 32;
    for (int e = 0; e < entries; ++e) {
      const int v = first + 32 * e;
      auto pick = [v](int x) { return static_cast<BYTE>(x < 0 ? v : x); };
      c[at++] = RGB(pick(ramps[k].r), pick(ramps[k].g), pick(ramps[k].b));
    }
  }
  return c;
}

}  // namespace

// Index 5 gives "User Color05" and index 157 gives "User Color157". The keys are used for reading
// and writing alike, so a changed format would lose the colours already stored.
std::string CColorBar::UserColorKey(int index) {
  char key[32];
  std::snprintf(key, sizeof key, "%s%02d", "User Color", index);
  return key;
}

// All 158 entries are read here, the first sixteen included, whereas LoadUserColors reads only
// from entry 16 on. The shipped palette is kept beside the working one as the source for the reset
// in OnLButtonDown.
CColorBar::CColorBar(CMainFrame* pFrame) : m_pFrame(pFrame) {
  m_factoryColors = FactoryPalette();
  for (int i = 0; i < kColorCount; ++i)
    m_colors[static_cast<size_t>(i)] = static_cast<COLORREF>(::GetProfileInt(
        kSection, UserColorKey(i).c_str(), static_cast<int>(m_factoryColors[static_cast<size_t>(i)])));
  m_nStretchCtrlId = IDC_STRIP;
}

CColorBar::~CColorBar() = default;

// Answers from a table built once on the first call, so the user's changes do not show here;
// PaletteColor gives the bar's working colours.
COLORREF CColorBar::GetColor(int index) {
  static const std::array<COLORREF, kColorCount> factory = FactoryPalette();
  return index >= 0 && index < kColorCount ? factory[static_cast<size_t>(index)] : 0xFFFFFF;
}

// Duplicates resolve to the lowest index. In the shipped palette white is both entry 0 and entry
// 15, so white gives 0, the index of the no-colour cell; the none flags, not this index, tell
// whether a colour is switched off.
int CColorBar::FindColor(COLORREF color) const {
  for (int i = 0; i < kColorCount; ++i)
    if (m_colors[static_cast<size_t>(i)] == color) return i;
  return -1;
}

// A key missing from the profile leaves its entry as it is now, since the present colour is the
// default; it does not bring back the shipped colour.
void CColorBar::LoadUserColors() {
  for (int i = kFirstUserColor; i < kColorCount; ++i)
    m_colors[static_cast<size_t>(i)] = static_cast<COLORREF>(::GetProfileInt(
        kSection, UserColorKey(i).c_str(), static_cast<int>(m_colors[static_cast<size_t>(i)])));
  if (GetSafeHwnd()) Invalidate(FALSE);
  if (CWnd* pStrip = GetSafeHwnd() ? GetDlgItem(IDC_STRIP) : nullptr) pStrip->Invalidate(FALSE);
}

// The colours need not be in the palette: the index is then -1 and the frame still takes the
// colour itself. The no-line flag is not touched, and only the indicator is repainted; the tool
// box follows through ShowNewColors.
void CColorBar::SetCurrentColors(COLORREF fill, COLORREF line, BYTE mode) {
  m_nFillIndex = FindColor(fill);
  m_nLineIndex = FindColor(line);
  if (CMainFrame* pFrame = Frame()) {
    pFrame->m_currentFillColor = fill;
    pFrame->m_currentLineColor = line;
    if (mode == 0)
      pFrame->m_bNoFill = TRUE;
    else if (mode == 1)
      pFrame->m_bNoFill = FALSE;
  }
  DrawCurrentColors();
}

BOOL CColorBar::Create(CWnd* pParentWnd, UINT nID) {
  if (!CDialogBar::Create(pParentWnd, IDD, kBarStyle, nID)) return FALSE;
  SetWindowText(LoadResString(IDS_BAR_TITLE));
  CWnd* pStrip = GetDlgItem(IDC_STRIP);
  CWnd* pIndicator = GetDlgItem(IDC_INDICATOR);
  CWnd* pSpin = GetDlgItem(IDC_SPIN);
  CWnd* pSlider = GetDlgItem(IDC_SLIDER);
  // The widths are worked out from the positions the dialog template gave, so all four controls
  // must exist. Spin button and slider each grow to 2 pixels before their right neighbour: with
  // left edges at 20 (slider), 120 (spin) and 160 (strip) the slider becomes 98 wide and the spin
  // button 38.
  if (pStrip && pIndicator && pSpin && pSlider) {
    CRect strip, spin, slider;
    pStrip->GetWindowRect(&strip);
    pSpin->GetWindowRect(&spin);
    pSlider->GetWindowRect(&slider);
    // SWP_NOMOVE makes the zero coordinates in the calls below meaningless: only the sizes change,
    // and the left edges measured above stay valid.
    const UINT keep = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    pIndicator->SetWindowPos(nullptr, 0, 0, 16, 17, keep);
    pSpin->SetWindowPos(nullptr, 0, 0, strip.left - spin.left - 2, 17, keep);
    pSlider->SetWindowPos(nullptr, 0, 0, spin.left - slider.left - 2, 17, keep);
  }
  // The colours of the last session; the current state is the main frame's.
  if (CMainFrame* pFrame = Frame()) {
    pFrame->m_currentFillColor = 0xFFFFFF;
    pFrame->m_currentLineColor = 0;
    pFrame->m_bNoFill = FALSE;
    pFrame->m_bNoLine = FALSE;
    m_nStartIndex = static_cast<int>(::GetProfileInt(kSection, "Start INDEX", 0));
    // The stored value is used as a palette offset by the paint, the hit test and the tips, so one
    // outside 0 to 157 falls back to the start of the strip.
    if (m_nStartIndex < 0 || m_nStartIndex >= kColorCount) m_nStartIndex = 0;
    pFrame->m_currentLineColor = static_cast<COLORREF>(::GetProfileInt(kSection, "Border Color", 0));
    pFrame->m_currentFillColor = static_cast<COLORREF>(::GetProfileInt(kSection, "Fill Color", 0xFFFFFF));
    pFrame->m_bNoLine = ::GetProfileInt(kSection, "Null Line", 0) != 0;
    pFrame->m_bNoFill = ::GetProfileInt(kSection, "Null Fill", 0) != 0;
    // The indexes are not stored but looked up again from the colours, so they match the palette
    // as loaded; a colour no longer in it gives -1.
    m_nFillIndex = FindColor(pFrame->m_currentFillColor);
    m_nLineIndex = FindColor(pFrame->m_currentLineColor);
  }
  // The controls exist only once the base class has created the dialog. Attaching the members also
  // lets IsCommandControl recognise the size button by its address.
  m_slider.SubclassDlgItem(IDC_SLIDER, this);
  m_spin.SubclassDlgItem(IDC_SPIN, this);
  m_sizeButton.SubclassDlgItem(IDC_SIZE_BUTTON, this);
  // How many cells fit is not known until the strip is painted, so the whole palette is the range
  // for now; DrawStrip narrows it.
  m_spin.SetRange32(0, kColorCount);
  m_slider.SetRange(0, kColorCount, TRUE);
  m_spin.SetPos(m_nStartIndex);
  m_slider.SetPos(m_nStartIndex);
  // Both tip windows start without tools; these are added on mouse moves, when the cells and
  // colours are known.
  m_stripTips.Create(this);
  m_indicatorTips.Create(this);
  return TRUE;
}

// The frame must still exist at this point, as its colours and flags are what is saved. The
// palette is left out because the reset and the colour dialog store their changes themselves.
void CColorBar::OnDestroy() {
  CMyDlgBar::OnDestroy();
  if (CMainFrame* pFrame = Frame()) {
    ::WriteProfileInt(kSection, "Start INDEX", m_nStartIndex);
    ::WriteProfileInt(kSection, "Border Color", static_cast<int>(pFrame->m_currentLineColor));
    ::WriteProfileInt(kSection, "Fill Color", static_cast<int>(pFrame->m_currentFillColor));
    ::WriteProfileInt(kSection, "Null Line", pFrame->m_bNoLine ? 1 : 0);
    ::WriteProfileInt(kSection, "Null Fill", pFrame->m_bNoFill ? 1 : 0);
  }
}

// ---- painting ------------------------------------------------------------------------------------

void CColorBar::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct) {
  // FromHandle only wraps the handle, so the drawing code must neither delete the DC nor keep the
  // pointer after the call.
  CDC* pDC = lpDrawItemStruct ? CDC::FromHandle(lpDrawItemStruct->hDC) : nullptr;
  if (!pDC) return;
  const CRect client(lpDrawItemStruct->rcItem);
  if (nIDCtl == static_cast<int>(IDC_STRIP))
    DrawStrip(pDC, client);
  else if (nIDCtl == static_cast<int>(IDC_INDICATOR))
    DrawIndicator(pDC, client);
  else
    CMyDlgBar::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void CColorBar::DrawStrip(CDC* pDC, const CRect& client) {
  // The strip's own black frame, then the cells inside it.
  CBrush black(RGB(0, 0, 0));
  pDC->FrameRect(&client, &black);
  CRect inner = client;
  // One pixel for the frame and one of space; HitTest and UpdateStripTips use the same 2-pixel
  // offset and must change with it.
  inner.DeflateRect(2, 2);
  // Only whole cells count. A strip 300 pixels wide holds (300 - 2) / 14 = 21 cells, the last one
  // from 282 to 295; the narrowest strip with a cell is 16 wide.
  m_nVisibleCells = ((client.Width() - 2) / kCellPitch) % kColorCount;
  if (m_spin.GetSafeHwnd()) m_spin.SetRange32(0, kColorCount - 1 - m_nVisibleCells);
  if (m_slider.GetSafeHwnd()) m_slider.SetRange(0, kColorCount - m_nVisibleCells, TRUE);
  // The second condition stops at the last palette entry when the strip has been scrolled so far
  // that fewer entries remain than cells fit.
  for (int k = 0; k < m_nVisibleCells && m_nStartIndex + k < kColorCount; ++k) {
    CRect cell(inner.left + kCellPitch * k, inner.top, inner.left + kCellPitch * k + kCellSize,
               inner.top + kCellSize);
    pDC->FrameRect(&cell, &black);
    CRect fill = cell;
    fill.DeflateRect(1, 1);
    // The first cell stays entry 0 however far the strip is scrolled, so it hides the entry at the
    // start index itself. With a start index of 20 the cells show entries 0, 21, 22 and so on;
    // HitTest and UpdateStripTips repeat this mapping.
    pDC->FillSolidRect(&fill, m_colors[static_cast<size_t>(k == 0 ? 0 : m_nStartIndex + k)]);
    if (k == 0) {
      // The no-colour cell is crossed out.
      CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
      CPen* pOld = pDC->SelectObject(&pen);
      pDC->MoveTo(fill.left, fill.top);
      pDC->LineTo(fill.right, fill.bottom);
      // LineTo leaves out its end point, so the second diagonal aims one pixel past the lower left
      // corner to reach it.
      pDC->MoveTo(fill.right - 1, fill.top);
      pDC->LineTo(fill.left - 1, fill.bottom);
      // The old pen goes back before the local pen is destroyed, since a pen must not be deleted
      // while it is selected into a DC.
      pDC->SelectObject(pOld);
    }
  }
}

void CColorBar::DrawIndicator(CDC* pDC, const CRect& client) {
  const CMainFrame* pFrame = Frame();
  if (!pFrame) return;
  CBrush black(RGB(0, 0, 0));
  pDC->FrameRect(&client, &black);
  CRect rc = client;
  rc.DeflateRect(2, 2);
  // The line colour is painted over the whole inside and the fill colour over its middle, which
  // leaves the line colour as a border 2 pixels wide. The order matters.
  pDC->FillSolidRect(&rc, pFrame->m_currentLineColor);
  rc.DeflateRect(2, 2);
  pDC->FillSolidRect(&rc, pFrame->m_currentFillColor);
  if (pFrame->m_bNoFill) {
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(rc.left + 1, rc.top + 1);
    pDC->LineTo(rc.right - 1, rc.bottom - 1);
    pDC->MoveTo(rc.right - 2, rc.top + 1);
    pDC->LineTo(rc.left, rc.bottom - 1);
    pDC->SelectObject(pOld);
  }
}

void CColorBar::DrawCurrentColors() {
  // Nothing is drawn here: the indicator reads the frame's state when it is next painted, so the
  // frame has to be changed first or soon after.
  if (CWnd* pIndicator = GetSafeHwnd() ? GetDlgItem(IDC_INDICATOR) : nullptr) pIndicator->Invalidate(FALSE);
}

// ---- hit test and the mouse ----------------------------------------------------------------------

BOOL CColorBar::HitTest(int x, int y, int* pIndex) {
  CWnd* pStrip = GetSafeHwnd() ? GetDlgItem(IDC_STRIP) : nullptr;
  if (!pStrip) return FALSE;
  CPoint pt(x, y);
  // The point is compared in screen coordinates because that is how GetWindowRect reports the
  // strip.
  ClientToScreen(&pt);
  CRect strip;
  pStrip->GetWindowRect(&strip);
  if (pt.x < strip.left || pt.x >= strip.right || pt.y < strip.top || pt.y >= strip.bottom) return FALSE;
  // The pixel between two cells counts as part of the cell on its left. A point 30 pixels into the
  // strip gives (30 - 2) / 14 = 2, which is palette entry start index + 2.
  int k = ((pt.x - strip.left - 2) / kCellPitch) % kColorCount;
  if (k < 0) k = 0;
  if (k >= m_nVisibleCells || m_nStartIndex + k >= kColorCount) return FALSE;
  if (pIndex) *pIndex = k == 0 ? 0 : m_nStartIndex + k;
  return TRUE;
}

void CColorBar::ShowNewColors() {
  if (CMainFrame* pFrame = Frame()) {
    // The tool box's swatches show the frame's colours and their none flags.
    CToolBoxBar& toolBox = pFrame->m_wndToolBox;
    // The tool box holds copies, so the frame's state must be complete before this call, and every
    // later change needs another call.
    toolBox.m_crFill = pFrame->m_currentFillColor;
    toolBox.m_crLine = pFrame->m_currentLineColor;
    toolBox.m_bNullFill = pFrame->m_bNoFill;
    toolBox.m_bNullLine = pFrame->m_bNoLine;
    if (CControlBar* pToolBox = pFrame->GetControlBar(kToolBoxBar)) pToolBox->Invalidate(FALSE);
  }
  DrawCurrentColors();
}

void CColorBar::OnLButtonDown(UINT nFlags, CPoint point) {
  CRect button;
  // The button is tested first and ends the handling, so a click on it changes no colour.
  if (m_sizeButton.GetSafeHwnd()) {
    m_sizeButton.GetWindowRect(&button);
    ScreenToClient(&button);
    if (button.PtInRect(point)) {
      ShowLineMenu();
      CMyDlgBar::OnLButtonDown(nFlags, point);
      return;
    }
  }
  CMainFrame* pFrame = Frame();
  CWnd* pIndicator = GetDlgItem(IDC_INDICATOR);
  CPoint screen = point;
  ClientToScreen(&screen);
  CRect indicator;
  if (pIndicator) pIndicator->GetWindowRect(&indicator);
  int index = 0;
  // The indicator's outermost pixels are excluded, so a click on its frame does not ask for the
  // reset.
  if (pIndicator && screen.x > indicator.left && screen.x < indicator.right - 1 && screen.y > indicator.top &&
      screen.y < indicator.bottom - 1) {
    // The user colours back to the shipped ones, after asking.
    if (MessageBox(LoadResString(IDS_RESET_QUESTION), LoadResString(IDS_RESET_CAPTION),
                   MB_OKCANCEL | MB_ICONINFORMATION) == IDOK) {
      for (int i = kFirstUserColor; i < kColorCount; ++i) {
        m_colors[static_cast<size_t>(i)] = m_factoryColors[static_cast<size_t>(i)];
        ::WriteProfileInt(kSection, UserColorKey(i).c_str(),
                          static_cast<int>(m_colors[static_cast<size_t>(i)]));
      }
      Invalidate(FALSE);
      if (CWnd* pStrip = GetDlgItem(IDC_STRIP)) pStrip->Invalidate(FALSE);
    }
  } else if (pFrame && HitTest(point.x, point.y, &index)) {
    m_nFillIndex = index;
    const COLORREF color = m_colors[static_cast<size_t>(index)];
    pFrame->m_currentFillColor = color;
    pFrame->m_currentLineColor = color;
    // The first cell still hands its palette colour to the frame; the two flags are what mark fill
    // and line as absent.
    pFrame->m_bNoFill = pFrame->m_bNoLine = index == 0;
    ShowNewColors();
    // Without an active view only the frame's state changes, which new objects then take up.
    if (CDrawView* pView = m_pView) {
      if (pFrame->m_bNoFill) {
        pView->ApplyNoFill();
        pView->ApplyNoLine();
      } else {
        pView->ApplyLineColor(pFrame->m_currentLineColor);
        pView->ApplyFillColor(pFrame->m_currentFillColor);
      }
    }
  }
  CMyDlgBar::OnLButtonDown(nFlags, point);
}

void CColorBar::OnRButtonDown(UINT nFlags, CPoint point) {
  CMainFrame* pFrame = Frame();
  int index = 0;
  if (pFrame && HitTest(point.x, point.y, &index)) {
    m_nLineIndex = index;
    pFrame->m_currentLineColor = m_colors[static_cast<size_t>(index)];
    pFrame->m_bNoLine = index == 0;
    CDrawView* pView = m_pView;
    // With a drawing tool other than paint, only the line changes and the fill keeps both its
    // colour and its flag.
    if (pView && pView->m_toolMode != kToolPaint) {
      if (pFrame->m_bNoLine)
        pView->ApplyNoLine();
      else
        pView->ApplyLineColor(pFrame->m_currentLineColor);
    } else {
      // Without a drawing, or for the paint tool, the colour is the fill as well.
      pFrame->m_currentFillColor = pFrame->m_currentLineColor;
      pFrame->m_bNoFill = pFrame->m_bNoLine;
    }
    ShowNewColors();
  }
  CMyDlgBar::OnRButtonDown(nFlags, point);
}

void CColorBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
  int index = 0;
  // The first sixteen colours are fixed.
  if (HitTest(point.x, point.y, &index) && index >= kFirstUserColor) {
    CColorDialog dlg(0, 0);
    if (dlg.DoModal() == IDOK) {
      m_colors[static_cast<size_t>(index)] = dlg.GetColor();
      ::WriteProfileInt(kSection, UserColorKey(index).c_str(), static_cast<int>(dlg.GetColor()));
      Invalidate(FALSE);
      if (CWnd* pStrip = GetDlgItem(IDC_STRIP)) pStrip->Invalidate(FALSE);
    }
  }
  CMyDlgBar::OnLButtonDblClk(nFlags, point);
}

// ---- scrolling -----------------------------------------------------------------------------------

void CColorBar::ScrollStripTo(int start) {
  m_nStartIndex = start;
  // The tips name palette entries by number and colour, so they are out of date as soon as the
  // start index moves.
  UpdateStripTips();
  if (CWnd* pStrip = GetDlgItem(IDC_STRIP)) pStrip->Invalidate(FALSE);
}

void CColorBar::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // The framework hands over any scrolling control as a CScrollBar pointer. The address is
  // compared first, then the window handle, because the object passed may be another wrapper of
  // the same window.
  if (reinterpret_cast<CWnd*>(pScrollBar) != &m_slider &&
      (!pScrollBar || reinterpret_cast<CWnd*>(pScrollBar)->GetSafeHwnd() != m_slider.GetSafeHwnd())) {
    CMyDlgBar::OnHScroll(nSBCode, nPos, pScrollBar);
    return;
  }
  m_spin.SetPos(m_slider.GetPos());
  ScrollStripTo(m_slider.GetPos());
}

BOOL CColorBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
  if (pHdr && pHdr->idFrom == IDC_SPIN && pHdr->code == UDN_DELTAPOS) {
    const auto* pUpDown = reinterpret_cast<NMUPDOWN*>(lParam);
    // The notification comes before the spin button moves, so the new position is the current one
    // plus the proposed step. With 21 cells the limit is 158 - 21 = 137, where the last cell (k =
    // 20) shows entry 157.
    int start = pUpDown->iPos + pUpDown->iDelta;
    if (start > kColorCount - m_nVisibleCells) start = kColorCount - m_nVisibleCells;
    if (start < 0) start = 0;
    m_slider.SetPos(start);
    ScrollStripTo(start);
    // Zero lets the spin button carry out its step.
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CMyDlgBar::OnNotify(wParam, lParam, pResult);
}

// ---- tips ----------------------------------------------------------------------------------------

void CColorBar::UpdateStripTips() {
  CWnd* pStrip = GetDlgItem(IDC_STRIP);
  if (!pStrip || !m_stripTips.GetSafeHwnd()) return;
  // One tool per cell, numbered from the strip's id (a tip knows its tools by window and number).
  for (int k = 0; k < kColorCount; ++k) m_stripTips.DelTool(this, IDC_STRIP + static_cast<UINT>(k));
  CRect strip;
  pStrip->GetWindowRect(&strip);
  // The tools belong to the bar, not to the strip, so their rectangles must be in the bar's client
  // coordinates.
  ScreenToClient(&strip);
  for (int k = 0; k < m_nVisibleCells && m_nStartIndex + k < kColorCount; ++k) {
    const int index = k == 0 ? 0 : m_nStartIndex + k;
    CRect cell(strip.left + 2 + kCellPitch * k, strip.top + 2, strip.left + 2 + kCellPitch * k + kCellSize,
               strip.top + 2 + kCellSize);
    std::string text;
    if (index == 0) {
      text = LoadResString(IDS_NO_COLOR_TIP);
    } else {
      const COLORREF c = m_colors[static_cast<size_t>(index)];
      char buf[64];
      // The format comes from the string resource and has to take four integers in this order:
      // index, red, green, blue. Text beyond 63 bytes is cut.
      std::snprintf(buf, sizeof buf, LoadResString(IDS_CELL_TIP).c_str(), index, GetRValue(c), GetGValue(c),
                    GetBValue(c));
      text = buf;
    }
    m_stripTips.AddTool(this, text.c_str(), &cell, IDC_STRIP + static_cast<UINT>(k));
  }
  m_stripTips.Activate(TRUE);
}

void CColorBar::UpdateIndicatorTip() {
  const CMainFrame* pFrame = Frame();
  CWnd* pIndicator = GetDlgItem(IDC_INDICATOR);
  if (!pFrame || !pIndicator || !m_indicatorTips.GetSafeHwnd()) return;
  const COLORREF f = pFrame->m_currentFillColor, l = pFrame->m_currentLineColor;
  char buf[160];
  // Each case has its own resource format, and the arguments must match it in number and order: a
  // colour that is switched off gives only its index, one in use its index and three components.
  // An index of -1 means the colour is not in the palette.
  if (!pFrame->m_bNoFill && !pFrame->m_bNoLine)
    std::snprintf(buf, sizeof buf, LoadResString(IDS_BOTH_TIP).c_str(), m_nFillIndex, GetRValue(f),
                  GetGValue(f), GetBValue(f), m_nLineIndex, GetRValue(l), GetGValue(l), GetBValue(l));
  else if (pFrame->m_bNoFill && !pFrame->m_bNoLine)
    std::snprintf(buf, sizeof buf, LoadResString(IDS_NO_FILL_TIP).c_str(), m_nFillIndex, m_nLineIndex,
                  GetRValue(l), GetGValue(l), GetBValue(l));
  else if (!pFrame->m_bNoFill)
    std::snprintf(buf, sizeof buf, LoadResString(IDS_NO_LINE_TIP).c_str(), m_nFillIndex, GetRValue(f),
                  GetGValue(f), GetBValue(f), m_nLineIndex);
  else
    std::snprintf(buf, sizeof buf, LoadResString(IDS_NONE_TIP).c_str(), m_nFillIndex, m_nLineIndex);
  CRect rc;
  pIndicator->GetWindowRect(&rc);
  ScreenToClient(&rc);
  // The old tool is removed first, so that one tool remains with the present text and rectangle.
  m_indicatorTips.DelTool(this, IDC_INDICATOR);
  m_indicatorTips.AddTool(this, buf, &rc, IDC_INDICATOR);
}

LRESULT CColorBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE) {
    // The tips are rebuilt on each mouse move, before the event is relayed, so colours changed
    // elsewhere and a resized strip are picked up without a notice of their own.
    UpdateStripTips();
    UpdateIndicatorTip();
    MSG msg{GetSafeHwnd(), message, wParam, lParam};
    if (m_stripTips.GetSafeHwnd()) m_stripTips.RelayEvent(&msg);
    if (m_indicatorTips.GetSafeHwnd()) m_indicatorTips.RelayEvent(&msg);
  } else if (message == WM_USER + 2) {
    // The main frame's width, in document units, for the size button to show.
    m_sizeButton.m_nValue = static_cast<int>(wParam);
    if (m_sizeButton.GetSafeHwnd()) m_sizeButton.Invalidate(FALSE);
    return 0;
  } else if (message == WM_USER + 1) {
    // A width command and the paint tool's sub-tool: the button works out the width and the pen.
    m_sizeButton.OnSetSize(wParam, lParam);
    // OnSetSize has to run first: the sample size, width and pen style copied here and into the
    // frame are its results.
    m_nSizeValue = m_sizeButton.m_nSampleSize;
    if (CMainFrame* pFrame = Frame()) {
      pFrame->m_currentLineWidth = m_sizeButton.m_nValue;
      pFrame->m_currentPenStyle = m_sizeButton.m_nStyle;
    }
    if (m_sizeButton.GetSafeHwnd()) m_sizeButton.Invalidate(FALSE);
    return 0;
  }
  return CMyDlgBar::WindowProc(message, wParam, lParam);
}

// ---- the line-width menu -------------------------------------------------------------------------

void CColorBar::ShowLineMenu() {
  CMainFrame* pFrame = Frame();
  CLineMenu menu;
  if (!menu.CreatePopupMenu()) return;
  CDrawView* pView = m_pView;
  UINT subTool = 33290;  // no paint tool: line widths
  // This is the highest index, not a count, and the loop below includes it: 14 gives 15 items, 10
  // gives 11 and 4 gives 5. Paint sub-tools not listed in the switch keep 14.
  m_nMenuItems = 14;
  if (pView && pView->m_toolMode == kToolPaint) {
    subTool = pView->m_nPaintSubTool;
    switch (subTool) {
      case CPaintSizeButton::kEraser:
      case CPaintSizeButton::kBrush:
      case CPaintSizeButton::kSpray:
        m_nMenuItems = 4;
        break;
      case CPaintSizeButton::kPen:
        m_nMenuItems = 10;
        break;
      default:
        break;
    }
  }
  m_sizeButton.m_nTool = static_cast<int>(subTool);
  if (pView) menu.m_nSubTool = pView->m_nPaintSubTool;
  m_nSizeValue = m_sizeButton.m_nSampleSize;
  if (pFrame) m_sizeButton.m_nItem = static_cast<int>(pFrame->m_nLineWidthCommand);
  for (int i = 0; i <= m_nMenuItems; ++i)
    menu.AppendItem(static_cast<UINT>(CPaintSizeButton::kFirstItem + i), RGB(0xC0, 0xC0, 0xC0));
  // The width chosen last is the one checked.
  const int checked =
      pFrame ? static_cast<int>(pFrame->m_nLineWidthCommand) - CPaintSizeButton::kFirstItem : 1;
  // Items are appended in command order, so an item's position is its command minus kFirstItem. A
  // width outside this menu falls back to position 1: the command kFirstItem + 12 fits the 15-item
  // menu, but in the 5-item one position 1 is checked.
  menu.CheckMenuItem(static_cast<UINT>(checked >= 0 && checked <= m_nMenuItems ? checked : 1),
                     MF_BYPOSITION | MF_CHECKED);
  CRect button(0, 0, 0, 0);
  if (m_sizeButton.GetSafeHwnd()) m_sizeButton.GetWindowRect(&button);
  // The main window is the menu's owner and gets the chosen command, so the bar learns of a new
  // width only through the WM_USER messages in WindowProc.
  menu.TrackPopupMenu(TPM_RIGHTBUTTON, button.right, button.top, AfxGetMainWnd());
}

// The size button has no command of its own: it stays enabled and opens the line-width menu.
BOOL CColorBar::IsCommandControl(CWnd* pControl) const {
  return pControl != &m_sizeButton && CMyDlgBar::IsCommandControl(pControl);
}

BOOL CColorBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A click handled by the button itself arrives here as a command; one that lands on the bar
  // within the button's rectangle is caught in OnLButtonDown. Both open the same menu.
  if (LOWORD(wParam) == IDC_SIZE_BUTTON) {
    ShowLineMenu();
    return TRUE;
  }
  return CMyDlgBar::OnCommand(wParam, lParam);
}
