// A tool tip control: a small window that shows a tool's text while the mouse rests on it. A tool
// is a rectangle in the client area of a window (AddTool with an id), or a whole window (AddTool
// with id 0: the tool is pWnd itself and its parent is asked for the text). The owner relays its
// mouse messages (RelayEvent or TTM_RELAYEVENT): moving onto a tool starts the initial delay
// (timer 1 of the tip window), after which the tip shows below the mouse until the automatic pop
// delay (timer 2) or any button or move off the tool hides it.
//
// A tool whose text is LPSTR_TEXTCALLBACK is asked for it each time with TTN_NEEDTEXT: a
// WM_NOTIFY sent to the tool's window (the parent of a whole-window tool) with an NMTTDISPINFO
// whose idFrom is the tool id, or for a whole-window tool the tool window's handle with
// TTF_IDISHWND in uFlags; the handler points lpszText at the text, copies it into szText, or
// gives a string resource's id as MAKEINTRESOURCE(id). An empty text shows nothing. Texts are
// UTF-8. The tip's lines are broken at spaces (and between full-width characters) to keep within
// the maximum tip width; a word wider than that stands on a line of its own. The tip window's text
// is the text it shows.
//
// Automatic tips (CWnd::EnableToolTips, bars with CBRS_TOOLTIPS) use one tip of the framework's
// (FrameworkToolTip): the mouse messages of such a window and its children bring it the tool that
// the window's OnToolHitTest finds under the mouse, and leaving the window hides it.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/notify.h"
#include "platform/framework/wnd.h"

constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;

constexpr UINT TTF_IDISHWND = 0x0001;

inline char* const LPSTR_TEXTCALLBACK = reinterpret_cast<char*>(static_cast<intptr_t>(-1));

constexpr UINT TTN_NEEDTEXT = static_cast<UINT>(-520);

constexpr DWORD TTDT_AUTOMATIC = 0;
constexpr DWORD TTDT_RESHOW = 1;
constexpr DWORD TTDT_AUTOPOP = 2;
constexpr DWORD TTDT_INITIAL = 3;

constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
constexpr UINT TTM_GETMAXTIPWIDTH = WM_USER + 25;
constexpr UINT TTM_POP = WM_USER + 28;

// A tool as a record: the window asked for the text (in whose client area rect is), the tool's id or
// with TTF_IDISHWND the tool window's handle, and the text (LPSTR_TEXTCALLBACK: asked for).
struct TOOLINFO {
  UINT cbSize = sizeof(TOOLINFO);
  UINT uFlags = 0;
  HWND hwnd = nullptr;
  UINT_PTR uId = 0;
  RECT rect{0, 0, 0, 0};
  HINSTANCE hinst = nullptr;
  char* lpszText = nullptr;
  LPARAM lParam = 0;
};

struct NMTTDISPINFO {
  NMHDR hdr;
  char* lpszText = nullptr;
  char szText[80] = {};
  HINSTANCE hinst = nullptr;
  UINT uFlags = 0;
  LPARAM lParam = 0;
};
using TOOLTIPTEXT = NMTTDISPINFO;
using LPNMTTDISPINFO = NMTTDISPINFO*;

class CToolTipCtrl : public CWnd {
 public:
  CToolTipCtrl();
  using CWnd::Create;
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
  BOOL AddTool(CWnd* pWnd, const char* lpszText = LPSTR_TEXTCALLBACK, const RECT* lpRectTool = nullptr,
               UINT_PTR nIDTool = 0);
  // The tool the record describes; its window answers TTN_NEEDTEXT whatever the tool is.
  BOOL AddTool(const TOOLINFO* pToolInfo);
  void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
  int GetToolCount() const { return static_cast<int>(m_tools.size()); }
  void UpdateTipText(const char* lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  // The tool's own text (empty for a text asked for on demand).
  void GetText(std::string& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
  void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, const RECT* lpRect);
  // An inactive tip shows nothing.
  void Activate(BOOL bActivate);
  void RelayEvent(MSG* pMsg);
  // TTDT_AUTOMATIC sets the initial delay, the pop delay ten times it and the reshow delay a fifth.
  void SetDelayTime(DWORD dwDuration, int iTime);
  void SetDelayTime(UINT nDelay) { SetDelayTime(TTDT_AUTOMATIC, static_cast<int>(nDelay)); }
  int GetDelayTime(DWORD dwDuration) const;
  // The widest a line may be in pixels (-1: no limit); returns the previous width.
  int SetMaxTipWidth(int iWidth);
  int GetMaxTipWidth() const { return m_nMaxWidth; }
  // Hides the tip.
  void Pop();
  // The mouse left the window (the window of a tool or one of its parents): the tip of that tool
  // hides, and a later move onto a tool waits the initial delay again.
  void MouseLeft(CWnd* pWnd);
  ~CToolTipCtrl() override;

 protected:
  void CreateNativeWindow(const CREATESTRUCT& cs) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnTimer(UINT_PTR nIDEvent) override;

 private:
  struct Tool {
    CWnd* pWnd;    // the window whose client area the rectangle is in, asked for the text
    UINT_PTR uId;  // the id, or for a whole-window tool the tool window
    UINT uFlags;   // TTF_IDISHWND
    RECT rect;
    bool callback;
    std::string text;
  };
  Tool* FindTool(CWnd* pWnd, UINT_PTR nIDTool);
  const Tool* FindTool(CWnd* pWnd, UINT_PTR nIDTool) const;
  // The tool under a point in screen coordinates, or -1.
  int ToolAt(POINT screen) const;
  void Show();
  std::vector<Tool> m_tools;
  int m_nCurrent = -1;
  bool m_bShown = false;
  bool m_bReshow = false;  // the shown tool was deleted: the next tool shows after the reshow delay
  bool m_bActive = true;
  POINT m_ptLast{0, 0};  // screen
  int m_nInitial = 500, m_nAutoPop = 5000, m_nReshow = 100;
  int m_nMaxWidth = -1;
};

namespace vel {
// The tip of the windows with automatic tips, made when first needed (null until then).
CToolTipCtrl* FrameworkToolTip();
// Gives the framework's tip a mouse message of pOwner (a window with automatic tips) or of one of
// its children.
void FilterToolTipMessage(CWnd* pOwner, const MSG* pMsg);
// The mouse left the window: the framework's tip forgets a tool of the window or of its parents,
// and every tip control showing a tool of it hides (TipsMouseLeft does the latter alone).
void ToolTipsMouseLeft(CWnd* pWnd);
void TipsMouseLeft(CWnd* pWnd);
// The frame's answer to TTN_NEEDTEXT when no handler on the way gave a text: the part of the
// string of the tool's id (a whole-window tool's control id) after its first line break, the
// prompt before it being the status bar's, or the whole string when it has none. FALSE when a
// text was given already or the string has no tip.
bool SetTipFromCommandString(NMTTDISPINFO* pInfo);
}  // namespace vel
