#include "shell/web_link_static.h"

#include <cstdio>

#include "platform/framework/cursor.h"
#include "platform/framework/message_box.h"
#include "platform/framework/paint_dc.h"
#include "platform/framework/shell_execute.h"
#include "platform/framework/sys_metrics.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_object.h"
#include "res/hyperlink_errors.h"

VEL_BEGIN_COMMAND_TABLE(CWebLinkStatic, CStatic)
VEL_ON_CONTROL_REFLECT(STN_CLICKED, OnClick)
VEL_END_COMMAND_TABLE()

void CWebLinkStatic::PreSubclassWindow() {
  // Clicks are reported to the parent, and so come back to the link as its own notification.
  m_dwStyle |= SS_NOTIFY;
  std::string text = GetWindowText();
  if (m_strTarget.empty()) m_strTarget = text;
  if (text.empty()) SetWindowText(m_strTarget.c_str());
  if (m_bFitToText) FitToText();
  if (m_hCursor == nullptr) m_hCursor = LoadStandardCursor(IDC_ARROW);
  m_tip.Create(this);
  CRect client;
  GetClientRect(&client);
  m_tip.AddTool(this, m_strTarget.c_str(), &client, kTipId);
}

void CWebLinkStatic::SetTarget(const std::string& target) {
  m_strTarget = target;
  if (m_hWnd == nullptr) return;
  if (m_bFitToText) FitToText();
  if (m_tip.GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    m_tip.SetToolRect(this, kTipId, &client);
    m_tip.UpdateTipText(m_strTarget.c_str(), this, kTipId);
  }
}

void CWebLinkStatic::SetLinkColors(COLORREF link, COLORREF visited) {
  m_colorLink = link;
  m_colorVisited = visited;
  if (m_hWnd) Invalidate();
}

void CWebLinkStatic::MarkVisited(BOOL bVisited) {
  m_bWasVisited = bVisited;
  if (m_hWnd) Invalidate();
}

void CWebLinkStatic::SetUnderlined(BOOL bUnderlined) {
  m_bUnderlined = bUnderlined;
  if (m_hWnd) Invalidate();
}

// The text is measured in the font it is drawn in, so that the fitted window never cuts it off.
void CWebLinkStatic::FitToText() {
  CWnd* pParent = GetParent();
  if (pParent == nullptr) return;
  CRect rect;
  GetWindowRect(&rect);
  pParent->ScreenToClient(&rect);
  CClientDC dc(this);
  CFont* pOld = nullptr;
  if (CFont* pFont = GetFont()) pOld = dc.SelectObject(pFont);
  const CSize extent = dc.GetTextExtent(GetWindowText());
  if (pOld) dc.SelectObject(pOld);
  const DWORD style = GetStyle();
  if (style & SS_CENTERIMAGE) {
    const int d = (rect.Height() - extent.cy) / 2;
    rect.top += d;
    rect.bottom -= d;
  } else {
    rect.bottom = rect.top + extent.cy;
  }
  if ((style & 0x3) == SS_CENTER) {
    const int d = (rect.Width() - extent.cx) / 2;
    rect.left += d;
    rect.right -= d;
  } else if ((style & 0x3) == SS_RIGHT) {
    rect.left = rect.right - extent.cx;
  } else {
    rect.right = rect.left + extent.cx;
  }
  SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER);
}

BOOL CWebLinkStatic::PreTranslateMessage(MSG* pMsg) {
  if (m_tip.GetSafeHwnd()) m_tip.RelayEvent(pMsg);
  return CStatic::PreTranslateMessage(pMsg);
}

HBRUSH CWebLinkStatic::CtlColor(CDC* pDC, UINT) {
  pDC->SetTextColor(m_bWasVisited ? m_colorVisited : m_colorLink);
  if (m_bUnderlined) {
    if (m_fontUnderlined.GetSafeHandle() == nullptr) {
      LOGFONT lf{};
      if (CFont* pFont = GetFont()) {
        pFont->GetLogFont(&lf);
      } else if (CFont* pDefault = CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)))) {
        pDefault->GetLogFont(&lf);
      }
      lf.lfUnderline = TRUE;
      m_fontUnderlined.CreateFontIndirect(&lf);
    }
    pDC->SelectObject(&m_fontUnderlined);
  }
  pDC->SetBkMode(TRANSPARENT);
  return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
}

LRESULT CWebLinkStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETCURSOR) {
    ::SetCursor(m_hCursor);
    return TRUE;
  }
  return CStatic::WindowProc(message, wParam, lParam);
}

void CWebLinkStatic::OnClick() {
  // The opener is not waited for: when it ends in failure (no program for the address, or that
  // program could not open it), the link is not visited after all and says so, as a failure to
  // start would have, while the link is still there.
  const HWND hWnd = GetSafeHwnd();
  const auto failedLater = [this, hWnd]() {
    if (CWnd::FromHandle(hWnd) != this) return;
    MarkVisited(FALSE);
    MessageBeep(MB_ICONEXCLAMATION);
    ReportError(SE_ERR_NOASSOC);
  };
  const int result =
      static_cast<int>(ShellExecuteCode(ShellExecuteWatched(m_strTarget.c_str(), nullptr, failedLater)));
  m_bWasVisited = result > 32;
  if (m_bWasVisited) {
    Invalidate();
  } else {
    MessageBeep(MB_ICONEXCLAMATION);
    ReportError(result);
  }
}

// The target goes to the desktop's opener as one argument of its own, never through a command
// line that a shell or a registered command would read: an address with blanks or quotes in it
// cannot start anything else.
int CWebLinkStatic::OpenLink(const std::string& target, int nShowCmd) {
  return static_cast<int>(
      ShellExecuteCode(ShellExecute(nullptr, "open", target.c_str(), nullptr, nullptr, nShowCmd)));
}

std::string CWebLinkStatic::ErrorMessage(int nCode) {
  std::string text = kHyperlinkErrorPrefix;
  if (const char* own = HyperlinkErrorText(nCode)) {
    text += own;
  } else {
    char buf[64];
    std::snprintf(buf, sizeof buf, kHyperlinkUnknownError, nCode);
    text += buf;
  }
  return text;
}

void CWebLinkStatic::ReportError(int nCode) { AfxMessageBox(ErrorMessage(nCode), MB_ICONEXCLAMATION); }
