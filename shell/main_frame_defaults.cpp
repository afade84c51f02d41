// The frame-wide drawing defaults: the face, height, colours, line width and pen new objects take,
// the grid, snap and text-layout settings a new drawing window starts with, and the line-width
// commands.
#include "platform/base/codec.h"
#include "platform/base/path.h"
#include "platform/fonts/font_enum.h"
#include "platform/framework/cmd_ui.h"
#include "platform/system/profile.h"
#include "shell/main_frame.h"
#include "shell/paint_size_button.h"
#include "shell/user_line_width_dlg.h"
#include "text/text_char.h"
#include "view/draw_view.h"

namespace {
constexpr char kSetUpSection[] = "SetUp Setion";
constexpr char kCharInfoSection[] = "CharInfo Section";
}  // namespace

void CMainFrame::LoadSettings() {
  m_bViewGrid = ::GetProfileInt(kSetUpSection, "View Grid Check", 1) != 0;
  m_nGridSize = static_cast<int>(::GetProfileInt(kSetUpSection, "Gridsize", 5000));
  m_bSnapGrid = ::GetProfileInt(kSetUpSection, "OrderToGride", 1) != 0;
  m_nSnapGridGap = static_cast<int>(::GetProfileInt(kSetUpSection, "OrderToGridGap", 10));
  m_bSnapGuide = ::GetProfileInt(kSetUpSection, "OrderToGrideLine", 1) != 0;
  m_nSnapGuideGap = static_cast<int>(::GetProfileInt(kSetUpSection, "OrderToGrideLineGap", 10));
  m_nTextAlign = static_cast<int>(::GetProfileInt(kCharInfoSection, "Text Align", 0));
  m_nTextDirection = static_cast<int>(::GetProfileInt(kCharInfoSection, "Text GaroSero", 1));
}

void CMainFrame::CopyViewDefaults(CDrawView* pView) const {
  if (!pView) return;
  pView->m_bGrid = m_bViewGrid;
  pView->m_nGridGap = m_nGridSize;
  pView->m_bSnapToGrid = m_bSnapGrid;
  pView->m_nGridSnapGap = m_nSnapGridGap;
  pView->m_bSnapToGuides = m_bSnapGuide;
  pView->m_nGuideSnapGap = m_nSnapGuideGap;
  pView->m_nTextAlign = m_nTextAlign;
  pView->m_nTextDirection = m_nTextDirection;
}

void CMainFrame::SaveTextSettings() {
  ::WriteProfileInt(kCharInfoSection, "Text Align", m_nTextAlign);
  ::WriteProfileInt(kCharInfoSection, "Text GaroSero", m_nTextDirection);
}

void CMainFrame::SetSaveInside(BOOL bSaveInside) {
  m_bSaveInside = bSaveInside ? TRUE : FALSE;
  ::WriteProfileInt(kSetUpSection, "SaveInside", m_bSaveInside);
}

CSize* CMainFrame::GetFontSize(CSize* pSize) const {
  const int h = GetFontHeight();
  *pSize = CSize(h, h);
  return pSize;
}

void CMainFrame::GetFontFaceName(char* pFace) const {
  if (m_wndTextBar.m_faceName.empty()) return;
  CopyFaceName(pFace, Utf8ToCp932(m_wndTextBar.m_faceName));
}

int CMainFrame::GetEnglishFontIndex() const {
  return m_wndTextBar.m_wndFont.GetSafeHwnd() ? m_wndTextBar.m_wndFont.GetCurSel() : -1;
}

void CMainFrame::GetEnglishFontName(char* pName, int index) const {
  if (!pName) return;
  *pName = '\0';
  const FontEntry* entry =
      m_wndTextBar.m_wndFont.GetSafeHwnd() ? m_wndTextBar.m_wndFont.GetEntry(index) : nullptr;
  if (entry) CopyFaceName(pName, Utf8ToCp932(entry->face));
}

void CMainFrame::SelectFontFace(const std::string& face) {
  // The whole name, without regard to case, among the installed faces the bar offers; a face it does
  // not offer leaves the selection.
  if (face.empty()) return;
  if (m_wndTextBar.m_wndFont.GetSafeHwnd()) {
    m_wndTextBar.SelectFace(face);
    return;
  }
  LOGFONT filter{};
  filter.lfCharSet = DEFAULT_CHARSET;
  for (const FontFamilyInfo& family : EnumFontFamilies(filter))
    if (EqualsIgnoreCaseAscii(family.lf.lfFaceName, face)) {
      m_wndTextBar.m_faceName = family.lf.lfFaceName;
      return;
    }
}

void CMainFrame::SetCurrentColors(COLORREF fill, COLORREF line, int fillMode) {
  m_wndColorBar.SetCurrentColors(fill, line, static_cast<BYTE>(fillMode));
}

void CMainFrame::OnLineWidthPreset(UINT nID) {
  // The size picker's table gives the width and the pen of every entry, for the active drawing's
  // paint tool, whether a drawing window is open or not: one table, as the menu shows it.
  m_nLineWidthCommand = nID;
  CDrawView* pView = GetActiveDrawView();
  CPaintSizeButton picker;
  picker.OnSetSize(nID, pView ? static_cast<LPARAM>(pView->m_nPaintSubTool) : 0);
  m_currentLineWidth = picker.m_nValue;
  m_currentPenStyle = picker.m_nStyle;
  // The colour bar's size button shows the entry chosen, for the paint tool's sizes.
  if (m_wndColorBar.GetSafeHwnd())
    m_wndColorBar.SendMessage(WM_USER + 1, static_cast<WPARAM>(nID),
                              pView ? static_cast<LPARAM>(pView->m_nPaintSubTool) : 0);
  // With a drawing open, what is being worked on takes the width.
  if (pView) pView->ApplyLineWidth();
}

void CMainFrame::OnLineWidthCustom() {
  CUserLineWidthDlg dlg(this);
  dlg.m_dWidth = static_cast<double>(m_currentLineWidth);
  if (dlg.DoModal() != IDOK) return;
  if (CDrawView* pView = GetActiveDrawView()) pView->ApplyLineWidth();
  m_nLineWidthCommand = 28672;
  // The size button keeps the width as the user's own and shows it.
  if (m_wndColorBar.GetSafeHwnd()) {
    const LONG width = m_currentLineWidth;
    CDrawView* pView = GetActiveDrawView();
    m_wndColorBar.SendMessage(WM_USER + 2, static_cast<WPARAM>(width), 0);
    m_wndColorBar.SendMessage(WM_USER + 1, 28672, pView ? static_cast<LPARAM>(pView->m_nPaintSubTool) : 0);
  }
}

void CMainFrame::OnUpdateLineWidth(CCmdUI* pCmdUI) { pCmdUI->SetRadio(pCmdUI->m_nID == m_nLineWidthCommand); }
