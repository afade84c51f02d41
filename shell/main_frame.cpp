#include "shell/main_frame.h"

#include "platform/base/codec.h"
#include "platform/framework/win_app.h"
#include "text/text_char.h"

VEL_IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

namespace {
constexpr char kSetUpSection[] = "SetUp Setion";
constexpr char kSaveInsideKey[] = "SaveInside";
}  // namespace

CMainFrame::CMainFrame() {
  if (CWinApp* pApp = AfxGetApp()) m_bSaveInside = pApp->GetProfileInt(kSetUpSection, kSaveInsideKey, 0) != 0;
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
