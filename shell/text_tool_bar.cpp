/*
 * Holds the face, character height, gaps and pen values that new texts take, loading them from the
 * profile and writing them back when the bar is destroyed. The constructor reads them so that they
 * are usable before a window exists; OnCreate reads them again while it builds the two boxes, and
 * PositionCombos later lays those over the first two separators and shows them. A choice from a
 * list is applied straight to the text being typed, or else sent to the owning frame as a
 * notification. Heights are kept as text in the display unit and converted to 1/1000 mm when a
 * number is needed.
 */
#include "shell/text_tool_bar.h"

#include <cstdio>
#include <cstdlib>

#include "platform/fonts/font_alias.h"
#include "platform/fonts/font_catalog.h"
#include "platform/fonts/font_types.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_const.h"
#include "platform/gdi/gdi_object.h"
#include "platform/system/profile.h"
#include "shell/main_frame.h"
#include "view/draw_view.h"
#include "view/tool.h"

namespace {

constexpr char kSection[] = "CharInfo Section";
// The first two separators are the places of the font box and the height box. PositionCombos
// addresses them by index 0 and 1, so they must stay in front.
constexpr UINT kButtons[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, 32906, 32908, 32907, 33070};
constexpr int kFontComboWidth = 110;
constexpr int kHeightComboWidth = 60;
// The creation height of a combo box includes its dropped list, so this is far more than the bar's
// own height.
constexpr int kDroppedHeight = 385;

// Read from the profile at each call, so a changed unit counts from the next conversion on without
// the bar being told. A missing key gives 0, millimetres.
int FontUnit() { return static_cast<int>(GetProfileInt("SetUp Setion", "FontUnit", 0)); }

// A height text as 1/1000 mm in the unit: millimetres (0) or points (1 and 2).
int HeightOfText(const std::string& text, int unit) {
  // Text that does not begin with a number gives 0, and so a height of 0.
  const double value = std::atof(text.c_str());
  switch (unit) {
    case 0:
      return static_cast<int>(value * 1000);
    case 1:
    case 2:
      // A point is 1/72 inch, 25400 / 72 = 352.78 thousandths of a millimetre. The added half
      // rounds to the nearest: "8" gives 2822.2 + 0.5, cut to 2822.
      return static_cast<int>(value * 352.77777777777777 + 0.5);
    default:
      return 0;
  }
}

}  // namespace

// Moving through a list or typing a height only updates the stored face or text; a choice that is
// confirmed (SELENDOK) is what reaches the typed text or the owner.
VEL_BEGIN_COMMAND_TABLE(CTextToolBar, CToolBar)
VEL_ON_CBN_SELENDOK(CTextToolBar::kIdFontCombo, OnFontChosen)
VEL_ON_CBN_SELENDOK(CTextToolBar::kIdHeightCombo, OnHeightChosen)
VEL_ON_CBN_SELCHANGE(CTextToolBar::kIdFontCombo, OnFontSelChange)
VEL_ON_CBN_SELCHANGE(CTextToolBar::kIdHeightCombo, OnHeightEdited)
VEL_ON_CBN_EDITCHANGE(CTextToolBar::kIdHeightCombo, OnHeightEdited)
VEL_END_COMMAND_TABLE()

CTextToolBar::CTextToolBar() {
  // What new texts take before the bar is made (and in a frame that never makes it).
  m_faceName = GetProfileString(kSection, "English Font Index", "ＭＳ 明朝");
  m_heightText = GetProfileString(kSection, "Font Height", "8");
  m_nLineGap = static_cast<int>(GetProfileInt(kSection, "Text LineGap", 5));
  m_nCharGap = static_cast<int>(GetProfileInt(kSection, "Text CharGap", 5));
  m_nPenStyle = static_cast<int>(GetProfileInt(kSection, "PenStyle", 0));
  m_nPenWidth = static_cast<int>(GetProfileInt(kSection, "PenWidth", 1));
}

BOOL CTextToolBar::Create(CWnd* pParentWnd, UINT nID) {
  if (!CreateEx(pParentWnd, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | 0x4028B0, CRect(0, 0, 0, 0), nID))
    return FALSE;
  SetToolBarStyle(GetToolBarStyle() | TBSTYLE_FLAT);
  return TRUE;
}

// Returning -1 makes the window creation fail, which Create reports as FALSE.
int CTextToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CToolBar::OnCreate(lpCreateStruct) == -1) return -1;
  if (!SetButtons(kButtons, static_cast<int>(std::size(kButtons))) || !LoadBitmap(kBitmap)) return -1;

  // The font list's rows are 15 pixels high.
  CToolComboBox::s_nCreateHeight = 0;
  if (!m_wndFont.Create(0x40200353, CRect(0, 0, kFontComboWidth, kDroppedHeight), this, kIdFontCombo))
    return -1;
  m_wndFont.LimitText(32);
  SetFont(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
  m_wndFont.FillFonts(nullptr, FALSE);

  if (!m_wndHeight.Create(0x40200242, CRect(0, 0, kHeightComboWidth, kDroppedHeight), this, kIdHeightCombo))
    return -1;
  // The list has to be filled before the saved height is handled, because a saved "0" selects its
  // first row.
  FillHeightList();

  // The keys and defaults from here on repeat the constructor's, so a change to one belongs in
  // both.
  const std::string face = GetProfileString(kSection, "English Font Index", "ＭＳ 明朝");
  if (!SelectFaceByPrefix(face) && !SelectFaceByPrefix("Arial")) m_wndFont.SetCurSel(-1);
  // Read back from the list because a match on the beginning of a name does not set m_faceName.
  // With nothing selected it becomes empty.
  m_faceName = SelectedFace();

  m_heightText = GetProfileString(kSection, "Font Height", "8");
  // A saved "0" is replaced by the first height of the list: 3 in millimetres, 5 in points.
  if (m_heightText == "0") {
    m_wndHeight.SetCurSel(0);
    m_heightText = m_wndHeight.GetLBText(0);
  } else {
    m_wndHeight.SetWindowText(m_heightText);
  }

  m_nLineGap = static_cast<int>(GetProfileInt(kSection, "Text LineGap", 5));
  m_nCharGap = static_cast<int>(GetProfileInt(kSection, "Text CharGap", 5));
  m_nPenStyle = static_cast<int>(GetProfileInt(kSection, "PenStyle", 0));
  m_nPenWidth = static_cast<int>(GetProfileInt(kSection, "PenWidth", 1));
  m_nBarHeight = 34;
  return 0;
}

void CTextToolBar::OnDestroy() {
  WriteProfileString(kSection, "English Font Index", m_faceName.c_str());
  std::string height;
  // The box's text is written as it stands; without a box window the last stored text is written
  // instead.
  m_wndHeight.GetSafeHwnd() ? m_wndHeight.GetWindowText(height) : void(height = m_heightText);
  if (height.size() > 127) height.resize(127);
  WriteProfileString(kSection, "Font Height", height.c_str());
  WriteProfileInt(kSection, "Text LineGap", m_nLineGap);
  WriteProfileInt(kSection, "Text CharGap", m_nCharGap);
  WriteProfileInt(kSection, "PenStyle", m_nPenStyle);
  WriteProfileInt(kSection, "PenWidth", m_nPenWidth);
  CToolBar::OnDestroy();
}

void CTextToolBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {
  if (!IsFloating() && lpncsp != nullptr) {
    // On entry this is the proposed window rectangle. Both edges move by the same 5 pixels before
    // the base class works out the client area, so the width is kept: 0 to 200 becomes 5 to 205.
    RECT& r = lpncsp->rgrc[0];
    if (GetDockSide() & CBRS_ORIENT_HORZ) {
      r.left += 5;
      r.right += 5;
    } else {
      r.top += 5;
      r.bottom += 5;
    }
  }
  CToolBar::OnNcCalcSize(bCalcValidRects, lpncsp);
}

CSize CTextToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  CSize size = CToolBar::CalcFixedLayout(bStretch, bHorz);
  // Only a horizontal bar has the fixed height; a vertical one keeps the size the base class
  // worked out.
  if (bHorz) size.cy = m_nBarHeight;
  return size;
}

void CTextToolBar::PositionCombos() {
  CToolComboBox* const combos[] = {&m_wndFont, &m_wndHeight};
  const UINT ids[] = {kIdFontCombo, kIdHeightCombo};
  const int widths[] = {kFontComboWidth, kHeightComboWidth};
  for (int i = 0; i < 2; ++i) {
    if (!combos[i]->GetSafeHwnd()) continue;
    CRect window;
    combos[i]->GetWindowRect(&window);
    SetButtonInfo(i, ids[i], TBBS_SEPARATOR, window.Width());
    // This call decides the width that stays: 110 for the font box and 60 for the height box.
    SetButtonInfo(i, ids[i], TBBS_SEPARATOR, widths[i]);
  }
  SetBarStyle(GetBarStyle() | CBRS_ALIGN_TOP);
  // A second pass, because the place of the height box depends on the width the first separator
  // was given above.
  for (int i = 0; i < 2; ++i) {
    if (!combos[i]->GetSafeHwnd()) continue;
    CRect item, window;
    GetItemRect(i, &item);
    combos[i]->GetWindowRect(&window);
    // Centred in the separator's height.
    const int top = item.top + (item.Height() - window.Height()) / 2;
    // A box taller than its separator would start above the bar: item top 0, item height 22 and
    // box height 26 give -2, which is held at 0. The zero sizes are ignored because of SWP_NOSIZE.
    combos[i]->SetWindowPos(nullptr, item.left, std::max<int>(top, 0), 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    combos[i]->ShowWindow(SW_SHOW);
  }
}

// ---- values -------------------------------------------------------------------------------------

void CTextToolBar::GetLogPen(LOGPEN* pPen) const {
  pPen->lopnStyle = static_cast<UINT>(m_nPenStyle);
  // GDI uses only the x of a LOGPEN width.
  pPen->lopnWidth = POINT{m_nPenWidth, m_nPenWidth};
  pPen->lopnColor = 0;
}

// Works from the stored text and not from the box, so it also answers before the bar has a window.
int CTextToolBar::GetHeightValue() const { return HeightOfText(m_heightText, FontUnit()); }

void CTextToolBar::SetHeightValue(int h) {
  int shown = 0;
  switch (FontUnit()) {
    case 0:
      // The box shows whole units. Millimetres are cut, so 3900 shows 3; points are rounded, so
      // 2822 gives 7.999 + 0.5 and shows 8. An unknown unit shows 0.
      shown = h / 1000;
      break;
    case 1:
    case 2:
      shown = static_cast<int>(h * 0.0028346456692913383 + 0.5);
      break;
    default:
      break;
  }
  m_heightText = std::to_string(shown);
  if (m_wndHeight.GetSafeHwnd()) m_wndHeight.SelectText(m_heightText.c_str(), TRUE);
}

void CTextToolBar::FillHeightList() {
  if (!m_wndHeight.GetSafeHwnd()) return;
  std::string text;
  // Emptying a combo box also clears its edit field, so the text is kept here and put back once
  // the new list is in.
  m_wndHeight.GetWindowText(text);
  m_wndHeight.ResetContent();
  std::vector<int> heights;
  // Each unit other than 0 gets the point sizes, and OnHeightChosen converts on the same basis.
  if (FontUnit() == 0) {
    for (int h = 3; h <= 15; ++h) heights.push_back(h);
    for (int h = 20; h <= 50; h += 5) heights.push_back(h);
    for (int h = 60; h <= 90; h += 10) heights.push_back(h);
  } else {
    for (int h = 5; h <= 11; ++h) heights.push_back(h);
    for (int h = 14; h <= 28; h += 2) heights.push_back(h);
    for (int h : {36, 48, 72, 80, 96, 120, 128, 160, 256}) heights.push_back(h);
  }
  for (int h : heights) m_wndHeight.AddString(std::to_string(h).c_str());
  m_wndHeight.SetWindowText(text);
}

std::string CTextToolBar::SelectedFace() const {
  const FontEntry* entry = m_wndFont.GetEntry(m_wndFont.GetCurSel());
  return entry ? entry->face : std::string();
}

BOOL CTextToolBar::SelectFaceByPrefix(const std::string& face) {
  if (face.empty()) return FALSE;
  // The whole name first, so that a face listed under several sets comes with its own.
  if (SelectFace(face)) return TRUE;
  // The search runs from the top of the list and takes the first face that begins with the name.
  // It leaves m_faceName alone, so the caller reads the selection afterwards.
  if (m_wndFont.SelectString(-1, face.c_str()) != CB_ERR) return TRUE;
  // A face of another system (the profile's default among them) chooses the face installed in its
  // place.
  const std::string folded = FoldFaceName(face);
  // The targets are tried in the table's order; one that is not installed, or installed but not in
  // the list, is passed over.
  for (const char* target : FontAliasTargets(folded))
    if (const InstalledFace* installed = CFontCatalog::Instance().FindFamily(target, FW_NORMAL, false))
      if (SelectFace(installed->family)) return TRUE;
  return FALSE;
}

BOOL CTextToolBar::SelectFace(const std::string& face) {
  // A face listed under several character sets is chosen with its own: the Japanese one, else the
  // Western one, else the first listed.
  const std::string wanted = FoldFaceName(face);
  // Ranks run from 0 to 2, so starting at 3 lets the first match in, and the strict comparison
  // keeps the earlier of two equal ones. Entries of ranks 2, 1 and 0 end with the third.
  int best = -1, bestRank = 3;
  for (int i = 0; i < m_wndFont.GetCount(); ++i) {
    const FontEntry* entry = m_wndFont.GetEntry(i);
    if (!entry || FoldFaceName(entry->face) != wanted) continue;
    const int rank = entry->charSet == SHIFTJIS_CHARSET ? 0 : entry->charSet == ANSI_CHARSET ? 1 : 2;
    if (rank < bestRank) best = i, bestRank = rank;
  }
  if (best < 0) return FALSE;
  m_wndFont.SetCurSel(best);
  // Selecting by code sends no selection message, so the name is stored here, in the list's
  // spelling and not the caller's.
  m_faceName = m_wndFont.GetEntry(best)->face;
  return TRUE;
}

// ---- choices ------------------------------------------------------------------------------------

void CTextToolBar::NotifyOwner(UINT nCommand, int nValue) {
  TextBarNotify nm;
  nm.command = nCommand;
  nm.value = nValue;
  // Stands only when there is no main frame to ask for its current height.
  nm.currentHeight = nValue;
  if (CMainFrame* pMain = GetMainFrame()) {
    CSize size;
    nm.currentHeight = pMain->GetFontSize(&size)->cy;
  }
  // The owner is the frame the bar belongs to, docked or floating.
  nm.hdr.hwndFrom = m_hWnd;
  nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  nm.hdr.code = kNotifyCode;
  CWnd* pOwner = RouteFrame();
  if (!pOwner) pOwner = GetParent();
  // The receiver gets the address of the leading NMHDR, so hdr must stay the first member.
  // SendMessage returns only after the message is handled, so the structure may live on the stack.
  if (pOwner) pOwner->SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm.hdr));
}

void CTextToolBar::OnFontSelChange() { m_faceName = SelectedFace(); }

void CTextToolBar::OnHeightEdited() {
  // While the selection changes, the edit field still holds the old text, so the new one is
  // fetched from the list by index. With no selection the typed text is taken.
  const int sel = m_wndHeight.GetCurSel();
  if (sel != CB_ERR)
    m_heightText = m_wndHeight.GetLBText(sel);
  else
    m_wndHeight.GetWindowText(m_heightText);
}

namespace {

// The active drawing while its text tool types into a text object of its own (not a text box).
CDrawView* TypingView() {
  CDrawView* pView = GetActiveDrawView();
  return pView && pView->m_toolMode == kToolText && !pView->m_bTextBoxMode ? pView : nullptr;
}

}  // namespace

void CTextToolBar::OnFontChosen() {
  m_faceName = SelectedFace();
  const int index = m_wndFont.GetCurSel();
  if (CDrawView* pView = TypingView()) {
    // Typing goes on in the drawing, and the text being typed takes the face.
    if (pView->GetSafeHwnd()) pView->SetFocus();
    ApplyFaceToTypedText(pView);
    return;
  }
  // The owner hears of a face only when no text is being typed, whereas HeightEntered tells it in
  // both cases.
  NotifyOwner(kIdFontCombo, index);
  ReturnFocusToDrawing();
}

void CTextToolBar::HeightEntered(int nHeight) {
  if (CDrawView* pView = TypingView()) {
    CMainFrame* pMain = GetMainFrame();
    // Without a main frame the old height is given as the new one, so the two count as unchanged.
    ApplyHeightToTypedText(pView, pMain ? pMain->GetFontHeight() : nHeight, nHeight);
  }
  NotifyOwner(kIdHeightCombo, nHeight);
}

void CTextToolBar::OnHeightChosen() {
  CMainFrame* pMain = GetMainFrame();
  // Taken before the stored text is replaced below; afterwards GetHeightValue would already give
  // the new height.
  const int oldHeight = pMain ? pMain->GetFontHeight() : GetHeightValue();
  const int sel = m_wndHeight.GetCurSel();
  if (sel != CB_ERR) m_heightText = m_wndHeight.GetLBText(sel);
  const int unit = FontUnit();
  // Another unit than those the list is made for gives no height of its own: the points'.
  const int height = HeightOfText(m_heightText, unit == 0 ? 0 : 1);
  if (CDrawView* pView = TypingView()) {
    if (pView->GetSafeHwnd()) pView->SetFocus();
    ApplyHeightToTypedText(pView, oldHeight, height);
    return;
  }
  NotifyOwner(kIdHeightCombo, height);
  ReturnFocusToDrawing();
}

void CTextToolBar::ReturnFocusToDrawing() {
  // The choice is made: the keys go back to the drawing being worked on.
  CDrawView* pView = GetActiveDrawView();
  if (pView && pView->GetSafeHwnd()) pView->SetFocus();
}
