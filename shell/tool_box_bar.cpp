/*
 * Runs a palette of drawing tool buttons with a line and a fill colour swatch below them. Creation
 * attaches the dialog template's controls to the members, places them and registers the swatches'
 * tips. The two colours and their no-colour flags are what painting and tips read; a double-click
 * on a swatch opens the colour dialog and passes the result to the main frame, the active drawing
 * and the palette bar. The swatches hold a pointer back to the bar, which draws them and handles
 * their double-clicks.
 */
#include "shell/tool_box_bar.h"

#include <cstdio>
#include <string>

#include "model/geometry/gdi_utils.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/color_dialog.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/paint_dc.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/sys_color.h"
#include "platform/system/profile.h"
#include "shell/main_frame.h"
#include "shell/res_string.h"
#include "view/draw_view.h"
#include "view/tool.h"

namespace {

constexpr UINT kToolsTitle = 1655;
constexpr UINT kColorsTitle = 1915;
constexpr UINT kOtherTools = 33341;
constexpr UINT kLineIcon = 457;
constexpr UINT kFillIcon = 458;
constexpr int kButtonSize = 28;
constexpr int kSwatchSize = 25;
constexpr COLORREF kFrameGrey = RGB(130, 130, 130);
constexpr char kColorSection[] = "User Color Section";

}  // namespace

// Each row gives the command, which is also the button's control id, then the bitmap, the x and y
// position and the tip string. Row i belongs to m_buttons[i]. The columns start at 5 and 38 and
// the rows are 34 apart, which leaves gaps of 5 and 6 pixels between buttons of 28.
const CToolBoxBar::Tool CToolBoxBar::kTools[kToolCount] = {
    {32875, 499, 5, 24, 59781},    // select
    {32869, 445, 38, 24, 59782},   // node edit
    {32872, 447, 5, 58, 59783},    // text
    {33128, 448, 38, 58, 59784},   // text box
    {32878, 450, 5, 92, 59786},    // polygon
    {32876, 449, 38, 92, 59785},   // straight line
    {32871, 452, 5, 126, 59788},   // Bezier curve
    {33108, 451, 38, 126, 59787},  // freehand curve
    {33107, 454, 5, 160, 59790},   // other polygons
    {32877, 453, 38, 160, 59789},  // rectangles
    {32005, 446, 5, 194, 59791},   // zoom
    {33132, 455, 38, 194, 59792},  // cutter
    {33318, 456, 5, 228, 59793},   // label
    {33341, 464, 38, 228, 59794},  // hand and the other tools
};

VEL_BEGIN_COMMAND_TABLE(CToolBoxBar, CDialogBar)
VEL_ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, OnToolTipText)
VEL_ON_UPDATE_COMMAND_UI(kOtherTools, OnUpdateOtherTools)
VEL_END_COMMAND_TABLE()

CToolBoxBar::CToolBoxBar() {
  // The colour palette bar writes these keys when it goes; the tool box only reads them.
  m_crLine = ::GetProfileInt(kColorSection, "Border Color", static_cast<int>(m_crLine));
  // The member's present value is the default, so a missing key leaves it unchanged.
  m_crFill = ::GetProfileInt(kColorSection, "Fill Color", static_cast<int>(m_crFill));
  m_bNullFill = ::GetProfileInt(kColorSection, "Null Fill", m_bNullFill) != 0;
  m_bNullLine = ::GetProfileInt(kColorSection, "Null Line", m_bNullLine) != 0;
  // Set before the swatches have windows, since their painting and double-clicks go through this
  // pointer.
  m_wndLine.m_pBar = this;
  m_wndFill.m_pBar = this;
}

BOOL CToolBoxBar::Create(CWnd* pParentWnd, UINT nStyle, UINT nID) {
  if (!CDialogBar::Create(pParentWnd, IDD, nStyle, nID)) return FALSE;
  if (!OnInitDialog()) {
    // The window already exists when the set-up fails, so it is taken down and the caller sees
    // only FALSE.
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

BOOL CToolBoxBar::OnInitDialog() {
  // The buttons are found by their command ids; one that the template does not have makes the
  // whole creation fail.
  for (int i = 0; i < kToolCount; ++i)
    if (!m_buttons[i].SubclassDlgItem(kTools[i].command, this)) return FALSE;
  if (!m_wndLine.SubclassDlgItem(kLineSwatch, this) || !m_wndFill.SubclassDlgItem(kFillSwatch, this))
    return FALSE;

  for (int i = 0; i < kToolCount; ++i) {
    m_buttons[i].SetImage(kTools[i].bitmap, kButtonSize, kButtonSize);
    m_buttons[i].SetWindowPos(nullptr, kTools[i].x, kTools[i].y, kButtonSize, kButtonSize,
                              SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The two titles are the bar's own drawing; their controls only stand in the template, hidden.
  for (UINT id : {kToolsTitle, kColorsTitle})
    if (CWnd* pTitle = GetDlgItem(static_cast<int>(id))) pTitle->ShowWindow(SW_HIDE);
  if (CWnd* pTitle = GetDlgItem(static_cast<int>(kColorsTitle)))
    pTitle->SetWindowPos(nullptr, 13, 269, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // These positions go with the icons that OnPaint draws at x 7 and the same heights, 296 and 330,
  // so they have to move together.
  m_wndLine.SetWindowPos(nullptr, 40, 296, kSwatchSize, kSwatchSize, SWP_NOZORDER | SWP_NOACTIVATE);
  m_wndFill.SetWindowPos(nullptr, 40, 330, kSwatchSize, kSwatchSize, SWP_NOZORDER | SWP_NOACTIVATE);
  // The window and the default size must agree, and be high enough for the lower swatch, which
  // ends at 330 + 25 = 355.
  m_sizeDefault = CSize(72, 371);
  SetWindowPos(nullptr, 0, 0, 72, 371, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  // The swatches' tips say the colours; they are asked for each time, as the colours change.
  m_toolTip.Create(this, TTS_ALWAYSTIP);
  for (CSwatch* pSwatch : {&m_wndLine, &m_wndFill}) {
    CRect rc;
    pSwatch->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The rectangle is in the bar's client coordinates, as the tool belongs to the bar. The
    // swatch's control id becomes the tool id, by which OnToolTipText tells line from fill.
    m_toolTip.AddTool(this, LPSTR_TEXTCALLBACK, &rc, static_cast<UINT_PTR>(pSwatch->GetDlgCtrlID()));
  }
  m_toolTip.SetMaxTipWidth(10);
  // The bar has just taken its size, so the frame has to arrange its contents around it.
  if (CFrameWnd* pFrame = GetDockingFrame()) pFrame->RecalcLayout();
  return TRUE;
}

CCustomIconButton* CToolBoxBar::GetToolButton(UINT nCommand) {
  // A button without a window gives null just as an unknown command does, so callers need a single
  // check.
  for (int i = 0; i < kToolCount; ++i)
    if (kTools[i].command == nCommand) return m_buttons[i].GetSafeHwnd() ? &m_buttons[i] : nullptr;
  return nullptr;
}

// ---- painting -----------------------------------------------------------------------------------

void CToolBoxBar::DrawSwatch(CSwatch& swatch, CDC* pDC) {
  CRect rc;
  swatch.GetClientRect(&rc);
  // Stays clear of the black frame that the swatch's OnPaint draws: a client area of 25 by 25
  // leaves 19 by 19.
  rc.DeflateRect(3, 3);
  // The swatch is told apart by its address, so this must be given one of the bar's two members,
  // not a copy.
  const bool bLine = &swatch == &m_wndLine;
  if (bLine) {
    CPen pen(PS_SOLID, 2, m_crLine);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(rc.left, rc.top);
    pDC->LineTo(rc.right, rc.top);
    pDC->LineTo(rc.right, rc.bottom);
    pDC->LineTo(rc.left, rc.bottom);
    pDC->LineTo(rc.left, rc.top);
    // The old pen goes back before the local one is destroyed, since a pen still selected in a
    // device context cannot be deleted.
    pDC->SelectObject(pOld);
  } else {
    pDC->FillSolidRect(&rc, m_crFill);
  }
  // No colour: a black cross over the swatch.
  if (bLine ? m_bNullLine : m_bNullFill) {
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(rc.left + 1, rc.top + 1);
    pDC->LineTo(rc.right - 1, rc.bottom - 1);
    pDC->MoveTo(rc.right - 2, rc.top + 1);
    pDC->LineTo(rc.left, rc.bottom - 1);
    pDC->SelectObject(pOld);
  }
}

void CToolBoxBar::DrawColorSwatches() {
  for (CSwatch* pSwatch : {&m_wndFill, &m_wndLine}) {
    // A swatch that has no window yet is passed over. The others are drawn at once, without
    // waiting for a paint message.
    if (!pSwatch->GetSafeHwnd()) continue;
    CClientDC dc(pSwatch);
    DrawSwatch(*pSwatch, &dc);
  }
}

void CToolBoxBar::CSwatch::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  // The ground is filled first because the line swatch draws only an outline and leaves its middle
  // as it was.
  dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  CBrush black(RGB(0, 0, 0));
  dc.FrameRect(&rc, &black);
  if (m_pBar) m_pBar->DrawSwatch(*this, &dc);
}

void CToolBoxBar::CSwatch::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // A swatch takes no mouse input of its own: the bar under it does.
  if (!m_pBar) return;
  // The bar's hit test works in the bar's coordinates, so the point goes there by way of the
  // screen: 5, 5 in a line swatch placed at 40, 296 becomes 45, 301.
  ClientToScreen(&point);
  m_pBar->ScreenToClient(&point);
  m_pBar->OnLButtonDblClk(nFlags, point);
}

void CToolBoxBar::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  DrawColorSwatches();
  CRect r = client;
  r.DeflateRect(2, 2);

  CPen frame(PS_INSIDEFRAME, 4, kFrameGrey);
  CPen* pOldPen = dc.SelectObject(&frame);
  dc.MoveTo(r.left, r.top);
  dc.LineTo(r.left, r.bottom);
  dc.LineTo(r.right, r.bottom);
  dc.LineTo(r.right, r.top);
  dc.LineTo(r.left, r.top);

  CFont font;
  font.CreatePointFont(90, "MS Sans Serif", &dc);
  CFont* pOldFont = dc.SelectObject(&font);
  CPen rule(PS_INSIDEFRAME, 2, kFrameGrey);
  // The pen this call returns is the local frame pen and need not be kept. pOldPen still holds the
  // original, and selecting it at the end frees both local pens for deletion.
  dc.SelectObject(&rule);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  dc.MoveTo(r.left, r.top + 20);
  dc.LineTo(r.right, r.top + 20);
  CRect title(r.left, r.top + 3, r.right, r.top + 22);
  dc.DrawText("TOOLS", &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The lines at 269 and 289 enclose the second title. They are fixed to suit the layout above and
  // below: the last button row ends at 228 + 28 = 256 and the swatches start at 296.
  dc.MoveTo(r.left, 269);
  dc.LineTo(r.right, 269);
  dc.MoveTo(r.left, 289);
  dc.LineTo(r.right, 289);
  CRect colors(r.left, 269, r.right, 289);
  dc.DrawText("COLORS", &colors, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc.SetBkMode(oldMode);
  dc.SelectObject(pOldFont);
  dc.SelectObject(pOldPen);

  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  CBitmap line, fill;
  // An icon that cannot be loaded is left out, and the rest of the bar is still drawn.
  if (line.LoadBitmap(kLineIcon)) DrawTransparentBitmap(7, 296, &dc, &line, face);
  if (fill.LoadBitmap(kFillIcon)) DrawTransparentBitmap(7, 330, &dc, &fill, face);
}

// ---- tips ---------------------------------------------------------------------------------------

BOOL CToolBoxBar::PreTranslateMessage(MSG* pMsg) {
  // The tip gets the mouse messages before they are dispatched to the controls. Relaying does not
  // use them up; they go on to the base class below.
  if (pMsg->message >= WM_MOUSEMOVE && pMsg->message <= 0x209 && m_toolTip.GetSafeHwnd())
    m_toolTip.RelayEvent(pMsg);
  return CDialogBar::PreTranslateMessage(pMsg);
}

BOOL CToolBoxBar::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT*) {
  auto* info = reinterpret_cast<NMTTDISPINFO*>(pNMHDR);
  // With this flag idFrom stands for the control's window; without it, it is the id the tool was
  // added with.
  if (info->uFlags & TTF_IDISHWND) {
    // A tool button: its own text; the notification goes on to the others.
    const auto* pButton = reinterpret_cast<CWnd*>(pNMHDR->idFrom);
    // Without a control the id is 0, which matches no row of the table, so the text is left
    // untouched.
    const UINT id = pButton ? static_cast<UINT>(pButton->GetDlgCtrlID()) : 0;
    for (const Tool& tool : kTools)
      if (tool.command == id)
        std::snprintf(info->szText, sizeof info->szText, "%s", LoadResString(tool.tip).c_str());
    return FALSE;
  }
  const UINT id = static_cast<UINT>(pNMHDR->idFrom);
  if (id != kLineSwatch && id != kFillSwatch) return FALSE;
  const bool bLine = id == kLineSwatch;
  const COLORREF color = bLine ? m_crLine : m_crFill;
  // The RGB text breaks at every blank in a tip 10 pixels wide: one value a line.
  if (bLine ? m_bNullLine : m_bNullFill) {
    // The width is set at each request because the two kinds of text need different ones, and the
    // last setting would otherwise remain.
    m_toolTip.SetMaxTipWidth(40);
    std::snprintf(info->szText, sizeof info->szText, "%s", LoadResString(59780).c_str());
  } else {
    m_toolTip.SetMaxTipWidth(10);
    // The string resource is used as the format, so it must take exactly three integers, in the
    // order red, green, blue. Text too long for szText is cut.
    std::snprintf(info->szText, sizeof info->szText, LoadResString(bLine ? 59779 : 59796).c_str(),
                  GetRValue(color), GetGValue(color), GetBValue(color));
  }
  return TRUE;
}

// ---- commands -----------------------------------------------------------------------------------

void CToolBoxBar::OnUpdateOtherTools(CCmdUI* pCmdUI) {
  // The hand and the other tools are there once a drawing runs their command; until then the button
  // stays disabled.
  CWnd* pFrame = RouteFrame();
  // Passing a probe asks whether a handler exists without running the command.
  CmdHandlerProbe probe;
  pCmdUI->Enable(pFrame && pFrame->OnCmdMsg(pCmdUI->m_nID, CN_COMMAND, nullptr, &probe));
}

void CToolBoxBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  // The base class goes first; its result for this button is then corrected below.
  CDialogBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
  // The bar's own entry for the other-tools button has the last word.
  CCustomIconButton* pButton = GetToolButton(kOtherTools);
  if (!pButton) return;
  CCmdUI ui;
  ui.m_nID = kOtherTools;
  ui.m_pOther = pButton;
  OnCmdMsg(kOtherTools, CN_UPDATE_COMMAND_UI, &ui, nullptr);
  // Nothing is done when the handler gave no answer or the button is already in that state, so
  // repeated updates leave the window alone.
  if (ui.m_enabled && (pButton->IsWindowEnabled() != FALSE) != *ui.m_enabled)
    pButton->EnableWindow(*ui.m_enabled);
}

// ---- colours ------------------------------------------------------------------------------------

int CToolBoxBar::HitTestSwatch(CPoint point) {
  // The codes 1000 for line and 1001 for fill are what OnLButtonDblClk tests; -1 means neither.
  // The right and bottom edges do not count, so a line swatch at 40, 296 is hit from 40 to 64
  // across and from 296 to 320 down.
  const std::pair<CSwatch*, int> swatches[] = {{&m_wndLine, 1000}, {&m_wndFill, 1001}};
  for (const auto& [pSwatch, code] : swatches) {
    if (!pSwatch->GetSafeHwnd()) continue;
    CRect rc;
    pSwatch->GetWindowRect(&rc);
    ScreenToClient(&rc);
    if (rc.PtInRect(point)) return code;
  }
  return -1;
}

void CToolBoxBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // Comes here for double-clicks on the bar itself and for those a swatch passes on, in both cases
  // in the bar's coordinates.
  const int hit = HitTestSwatch(point);
  if (hit != -1) {
    CColorDialog dlg(0, 0);
    // Cancelling the dialog changes nothing, neither here nor in the frame or the drawing.
    if (dlg.DoModal() == IDOK) {
      const COLORREF color = dlg.GetColor();
      CMainFrame* pMain = GetMainFrame();
      if (hit == 1000) {
        m_crLine = color;
        // Choosing a colour ends the no-colour state. The bar and the main frame each hold the
        // colour and the flag, so both are set together.
        m_bNullLine = FALSE;
        if (pMain) {
          pMain->m_currentLineColor = color;
          pMain->m_bNoLine = FALSE;
        }
      } else {
        m_crFill = color;
        m_bNullFill = FALSE;
        if (pMain) {
          pMain->m_currentFillColor = color;
          pMain->m_bNoFill = FALSE;
        }
      }
      // The active drawing takes the colour: a line colour not while the paint tool is current.
      if (CDrawView* pView = pMain ? GetActiveDrawView() : nullptr) {
        if (hit == 1001)
          pView->ApplyFillColor(color);
        else if (pView->m_toolMode != kToolPaint)
          pView->ApplyLineColor(color);
      }
      // The palette bar repaints at its next paint message, while this bar's swatches are drawn at
      // once.
      if (pMain)
        if (CControlBar* pPalette = pMain->GetControlBar(CMainFrame::kIdColorBar)) pPalette->Invalidate();
      DrawColorSwatches();
    }
  }
  CDialogBar::OnLButtonDblClk(nFlags, point);
}
