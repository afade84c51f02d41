// The frame's message pane: the prompts of highlighted menu items and of the buttons of fly-by bars.
#include <string>

#include "platform/framework/control_bar.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/menu.h"
#include "platform/framework/resource_strings.h"
#include "platform/framework/status_bar.h"

namespace {

// The status bar that shows a frame's messages: its own, else that of the frame it lies in (a
// child frame of a main window has none of its own).
CStatusBar* MessageBar(const CFrameWnd* pFrame) {
  for (const CFrameWnd* f = pFrame; f != nullptr; f = f->GetParentFrame()) {
    if (CWnd::FromHandle(const_cast<CFrameWnd*>(f)) == nullptr) return nullptr;
    if (auto* bar = dynamic_cast<CStatusBar*>(f->GetControlBar(AFX_IDW_STATUS_BAR))) return bar;
  }
  return nullptr;
}

}  // namespace

void CFrameWnd::SetMessageText(const char* lpszText) {
  CStatusBar* bar = MessageBar(this);
  if (bar == nullptr || bar->GetSafeHwnd() == nullptr) return;
  const char* text = lpszText ? lpszText : "";
  if (bar->GetPaneText(0) != text) bar->SetPaneText(0, text);
}

void CFrameWnd::SetMessageText(UINT nID) {
  std::string prompt;
  GetMessageString(nID, prompt);
  SetMessageText(prompt.c_str());
}

void CFrameWnd::GetMessageString(UINT nID, std::string& rMessage) const {
  rMessage = nID == 0 ? std::string() : vel::LoadFrameworkString(nID);
  if (const size_t nl = rMessage.find('\n'); nl != std::string::npos) rMessage.erase(nl);
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) {
  if ((nFlags == 0xFFFF && hSysMenu == nullptr) || (nFlags & (MF_POPUP | MF_SEPARATOR)) != 0) {
    SetMessageText("");
    return;
  }
  SetMessageText(nItemID);
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MENUSELECT) {
    OnMenuSelect(LOWORD(static_cast<DWORD>(wParam)), HIWORD(static_cast<DWORD>(wParam)),
                 reinterpret_cast<HMENU>(lParam));
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
