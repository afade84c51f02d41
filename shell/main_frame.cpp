#include "shell/main_frame.h"

#include "platform/base/codec.h"
#include "platform/framework/win_app.h"
#include "text/text_char.h"
#include "platform/system/profile.h"
#include "view/draw_view.h"

VEL_IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

namespace {
constexpr char kSetUpSection[] = "SetUp Setion";
constexpr char kSaveInsideKey[] = "SaveInside";
}  // namespace

CMainFrame::CMainFrame() {
  if (CWinApp* pApp = AfxGetApp()) m_bSaveInside = pApp->GetProfileInt(kSetUpSection, kSaveInsideKey, 0) != 0;
  LoadSettings();
}

void CMainFrame::LoadSettings() {
  m_bViewGrid = GetProfileInt(kSetUpSection, "View Grid Check", 1) != 0;
  m_nGridSize = static_cast<int>(GetProfileInt(kSetUpSection, "Gridsize", 5000));
  m_bSnapGrid = GetProfileInt(kSetUpSection, "OrderToGride", 1) != 0;
  m_nSnapGridGap = static_cast<int>(GetProfileInt(kSetUpSection, "OrderToGridGap", 10));
  m_bSnapGuide = GetProfileInt(kSetUpSection, "OrderToGrideLine", 1) != 0;
  m_nSnapGuideGap = static_cast<int>(GetProfileInt(kSetUpSection, "OrderToGrideLineGap", 10));
  m_nTextAlign = static_cast<int>(GetProfileInt("CharInfo Section", "Text Align", 0));
  m_nTextDirection = static_cast<int>(GetProfileInt("CharInfo Section", "Text GaroSero", 1));
  m_nKnifeWidth = static_cast<int>(GetProfileInt(kSetUpSection, "KnifeWidth (1/1000mm)", 10));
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

void CMainFrame::SetSaveInside(BOOL bSaveInside) {
  m_bSaveInside = bSaveInside ? TRUE : FALSE;
  if (CWinApp* pApp = AfxGetApp()) pApp->WriteProfileInt(kSetUpSection, kSaveInsideKey, m_bSaveInside);
}
CMainFrame::~CMainFrame() = default;

CSize* CMainFrame::GetFontSize(CSize* pSize) const {
  const int h = GetFontHeight();
  *pSize = CSize(h, h);
  return pSize;
}

void CMainFrame::GetFontFaceName(char* pFace) const {
  if (m_wndTextBar.m_faceName.empty()) return;
  CopyFaceName(pFace, Utf8ToCp932(m_wndTextBar.m_faceName));
}

void CMainFrame::SetCurrentColors(COLORREF fill, COLORREF line, int fillMode) {
  m_currentFillColor = fill;
  m_currentLineColor = line;
  if (fillMode == 0)
    m_bNoFill = TRUE;
  else if (fillMode == 1)
    m_bNoFill = FALSE;
}

CMainFrame* GetMainFrame() {
  CWnd* pWnd = AfxGetMainWnd();
  return pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CMainFrame)) ? static_cast<CMainFrame*>(pWnd) : nullptr;
}

LONG CurrentLineWidth() {
  CMainFrame* pFrame = GetMainFrame();
  return pFrame ? pFrame->GetCurrentLineWidth() : 0;
}
