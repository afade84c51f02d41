// A window: a Qt widget with the handlers of the window messages as virtual functions.
//
// Every message, whether it comes from Qt input, from the framework itself or from SendMessage,
// goes through the virtual WindowProc. Its default decodes the standard messages into the
// handlers below (OnLButtonDown, OnChar, OnTimer, ...) and passes everything else, user messages
// included, to DefWindowProc; a class that handles user messages overrides WindowProc.
//
// Painting: each window keeps a persistent back image of its client area. Invalidated areas
// collect in the update region; the next present (or UpdateWindow) sends WM_PAINT, whose handler
// draws them into the back image through a paint DC, and the back image is then shown. Client DCs
// draw into the back image at once, so marks drawn between paints stay until drawn again. The
// caret is drawn over the presented image and never into the back image.
//
// Controls (edits, buttons, lists, ...) are Qt widgets of their own; control_bridge.h turns their
// widgets' events into the same messages, and their DefWindowProc is the widget's own handling, so
// a class of ours that takes a control over sees and decides its input as a window does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/cmd_target.h"
#include "platform/framework/frame_messages.h"
#include "platform/framework/messages.h"

class CFrameWnd;
class CScrollBar;
class CFont;
struct CCreateContext;
struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;
struct COMPAREITEMSTRUCT;
struct TOOLINFO;
using HBRUSH = struct GdiHandle__*;

namespace vel {
struct WndImpl;
}

// Removes the caret, whichever window owns it.
void DestroyCaret();

// Ends the mouse capture, whichever window holds it.
BOOL ReleaseCapture();

struct PAINTSTRUCT {
  BOOL fErase = FALSE;  // TRUE when the background still needs erasing (the erase did not do it)
  RECT rcPaint{0, 0, 0, 0};
};

using TIMERPROC = void (*)(HWND hWnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);

class CWnd : public CCmdTarget {
  VEL_DECLARE_DYNCREATE(CWnd)
 public:
  CWnd();
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // Creation and destruction.
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
  BOOL CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
  virtual BOOL DestroyWindow();
  // Called after the window is gone; classes that live on the heap for their window delete
  // themselves here.
  virtual void PostNcDestroy() {}

  HWND GetSafeHwnd() const { return m_hWnd; }
  // The live window of the handle, or null. A handle kept from before a class of ours took the
  // window over (SubclassWindow) gives the object that has it now.
  static CWnd* FromHandle(HWND hWnd);
  HWND m_hWnd = nullptr;

  // Messages.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Input passes here first, from the window up through its parents; TRUE consumes the message.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  const MSG* GetCurrentMessage() const;

  // Handlers.
  virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
  virtual void OnDestroy();
  virtual void OnSize(UINT nType, int cx, int cy);
  virtual void OnPaint();
  virtual BOOL OnEraseBkgnd(class CDC* pDC);
  virtual void OnLButtonDown(UINT nFlags, CPoint point);
  virtual void OnLButtonUp(UINT nFlags, CPoint point);
  virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
  virtual void OnRButtonDown(UINT nFlags, CPoint point);
  virtual void OnRButtonUp(UINT nFlags, CPoint point);
  virtual void OnRButtonDblClk(UINT nFlags, CPoint point);
  virtual void OnMButtonDown(UINT nFlags, CPoint point);
  virtual void OnMButtonUp(UINT nFlags, CPoint point);
  virtual void OnMButtonDblClk(UINT nFlags, CPoint point);
  virtual void OnMouseMove(UINT nFlags, CPoint point);
  // zDelta in multiples of WHEEL_DELTA, negative toward the user; pt in screen coordinates.
  virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  virtual void OnContextMenu(CWnd* pWnd, CPoint pos);
  virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  // A single-byte CP932 character (the byte itself).
  virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  // One character of committed input-method text, or a double-byte character typed directly:
  // wParam is its CP932 code (lead byte x 256 + trail byte, or the single byte). The default turns
  // it into WM_CHAR messages, one per byte.
  virtual LRESULT OnImeChar(WPARAM wParam, LPARAM lParam);
  virtual void OnSetFocus(CWnd* pOldWnd);
  virtual void OnKillFocus(CWnd* pNewWnd);
  virtual void OnTimer(UINT_PTR nIDEvent);
  virtual void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  virtual void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  virtual void OnClose();
  // Files dropped on a window that accepts them, in the order they were dropped.
  virtual void OnDropFiles(const std::vector<std::string>& paths);
  // Frame messages (wnd_frame.cpp). The size limits are asked for before a frame is sized; the
  // record arrives filled with the defaults. System commands (SC_*): the default closes (WM_CLOSE),
  // maximizes, minimizes or restores. The client area's rectangle: the default keeps the whole
  // window.
  virtual void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  virtual void OnSysCommand(UINT nID, LPARAM lParam);
  virtual void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  virtual void OnEnable(BOOL bEnable);

  // Notifications and owner drawing. A control's WM_COMMAND and WM_NOTIFY notifications are first
  // reflected to the control (OnChildNotify); what it does not take goes to OnCommand / OnNotify,
  // whose default runs the command tables (the command route for frames). WM_DRAWITEM,
  // WM_MEASUREITEM, WM_COMPAREITEM and WM_CTLCOLOR go to the parent's handler first; its default
  // reflects them to the control (DrawItem, MeasureItem, CompareItem, CtlColor).
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct);
  virtual void OnMeasureItem(int nIDCtl, MEASUREITEMSTRUCT* lpMeasureItemStruct);
  virtual int OnCompareItem(int nIDCtl, COMPAREITEMSTRUCT* lpCompareItemStruct);
  // The brush the control pWnd paints its background with (null: the control's own colours); the
  // context's text colour, background colour and mode and its selected font are the control's.
  virtual HBRUSH OnCtlColor(class CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  // A control's answer to its own reflected WM_CTLCOLOR; null leaves the request unanswered.
  virtual HBRUSH CtlColor(class CDC* pDC, UINT nCtlColor);
  // The keys the window takes itself in a dialog (DLGC_*); the default is the control kind's.
  virtual UINT OnGetDlgCode();

  // Automatic tips (tool_tip_ctrl.h): while they are on, the mouse messages of this window and of
  // its child controls pass the framework's tip, which asks OnToolHitTest for the tool under the
  // mouse and, after its delay, the tool's window for the text with TTN_NEEDTEXT. A bar with
  // CBRS_TOOLTIPS has them without asking. Returns the previous setting.
  BOOL EnableToolTips(BOOL bEnable = TRUE);
  // The tool at a client point: fills the record (the window asked for the text; the tool's id, or
  // its window's handle with TTF_IDISHWND; its rectangle; LPSTR_TEXTCALLBACK) and returns the id
  // whose string the frame's default takes the tip from, or -1 for none. The default finds the
  // visible child control under the point (a whole-window tool, its control id returned).
  virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const;

  // Focus, capture, timers.
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetCapture();
  static CWnd* GetCapture();
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
  BOOL KillTimer(UINT_PTR nIDEvent);

  // Caret (one for the whole program, owned by the window that created it last).
  void CreateSolidCaret(int nWidth, int nHeight);
  void CreateCaret(void* pBitmap, int nWidth, int nHeight);  // a null bitmap gives a solid caret
  void ShowCaret();
  void HideCaret();
  static void SetCaretPos(POINT point);
  static CPoint GetCaretPos();

  // Painting.
  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(const RECT* lpRect, BOOL bErase = TRUE);
  void InvalidateRect(const RECT& rect, BOOL bErase = TRUE) { InvalidateRect(&rect, bErase); }
  void InvalidateRgn(class CRgn* pRgn, BOOL bErase = TRUE);
  void ValidateRect(const RECT* lpRect);
  void ValidateRect(const RECT& rect) { ValidateRect(&rect); }
  BOOL GetUpdateRect(RECT* lpRect, BOOL bErase = FALSE);
  void UpdateWindow();
  BOOL RedrawWindow(const RECT* lpRectUpdate = nullptr, class CRgn* prgnUpdate = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  void ScrollWindow(int xAmount, int yAmount, const RECT* lpRect = nullptr, const RECT* lpClipRect = nullptr);
  // Starts painting the update region: the region becomes valid, the background is erased when
  // an invalidation asked for it, and drawing is clipped to the region until EndPaint, which
  // presents the painted part. Paint DCs call these.
  void BeginPaint(PAINTSTRUCT* lpPaint);
  void EndPaint(const PAINTSTRUCT* lpPaint);
  // Scroll bars of windows that have them (scroll views); 0 for windows without. SetScrollPos
  // moves the thumb (within the range) and returns the previous position.
  int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
  int GetScrollPos(int nBar) const;
  void GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const;
  int GetScrollLimit(int nBar) const;
  // Sets the colour the default erase fills with; windows without one are not erased.
  void SetBackgroundColor(COLORREF color);

  // Geometry (client coordinates are relative to the client area's top left).
  void GetClientRect(RECT* lpRect) const;
  void GetWindowRect(RECT* lpRect) const;
  void ClientToScreen(POINT* lpPoint) const;
  void ClientToScreen(RECT* lpRect) const;
  void ScreenToClient(POINT* lpPoint) const;
  void ScreenToClient(RECT* lpRect) const;
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(const RECT* lpRect, BOOL bRepaint = TRUE);
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
  BOOL ShowWindow(int nCmdShow);
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL IsWindowVisible() const;
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  CWnd* GetParent() const;
  CWnd* GetDlgItem(int nID) const;
  int GetDlgCtrlID() const { return static_cast<int>(m_nID); }
  void SetWindowText(const std::string& text);
  void GetWindowText(std::string& text) const;
  std::string GetWindowText() const;
  int GetWindowTextLength() const;
  // The texts, numbers and check states of child controls by id (the dialog item calls).
  int GetDlgItemText(int nID, std::string& rString) const;
  std::string GetDlgItemText(int nID) const;
  void SetDlgItemText(int nID, const std::string& text);
  // The item's text as a number; *lpTrans (when given) says whether it was one (0 when not).
  UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;
  // Checks nIDCheckButton and clears the other buttons whose ids lie in the range.
  void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
  int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
  // Makes this object (which has no window yet) the object of the parent's child window of the
  // id: the window, its state and its handle pass to it (the data exchange's DDX_Control). From
  // then on the window's messages, those of its Qt widget included, come to this object.
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  // The same for a window given by its handle. Attach is the same here: a window has one object.
  BOOL SubclassWindow(HWND hWnd);
  BOOL Attach(HWND hWnd) { return SubclassWindow(hWnd); }
  // Called when this object has just taken a window over.
  virtual void PreSubclassWindow() {}

 protected:
  // Takes over what the window's previous object kept about the window (a control class keeps
  // its state when a class derived from it takes its window over); called by SubclassWindow.
  virtual void TakeStateFrom(CWnd* pOld) { (void)pOld; }

 public:
  // Dialog navigation among this window's children, in creation order: the next (or previous)
  // visible, enabled control with WS_TABSTOP, wrapping round; the next (or previous) visible,
  // enabled control of pWndCtl's group (from a WS_GROUP control to before the next), wrapping
  // within the group. Null when there is none (pWndCtl null: from the start).
  CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
  CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
  LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // The font a control draws its text with (null: its default). The caller keeps the font alive.
  void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
  CFont* GetFont() const;
  DWORD GetStyle() const { return m_dwStyle; }
  DWORD GetExStyle() const { return m_dwExStyle; }
  void DragAcceptFiles(BOOL bAccept = TRUE);
  // The window of the whole screen (its rectangle is the primary screen's); a DC on it draws nowhere
  // visible, at 96 dpi, and measures fonts and glyph outlines as any other (desktop_wnd.cpp).
  static CWnd* GetDesktopWindow();
  // A client DC made on the heap; ReleaseDC gives it back (1, or 0 for a DC this window did not give).
  class CDC* GetDC();
  int ReleaseDC(class CDC* pDC);
  CFrameWnd* GetParentFrame() const;
  CWnd* GetTopLevelParent() const;

  // A message box owned by this window (see message_box.h); an empty caption gives the
  // application's title.
  int MessageBox(const std::string& text, const std::string& caption = std::string(), UINT nType = MB_OK);

  // The cursor shown while the mouse is over this window (see cursor.h).
  void SetWindowCursor(HCURSOR hCursor);

  vel::WndImpl* Impl() const { return m_pImpl.get(); }

 protected:
  // Creates the Qt side of the window; frames create a main window instead of a plain widget.
  virtual void CreateNativeWindow(const CREATESTRUCT& cs);
  // The default decoding of the standard messages into the handlers; FALSE when the message is
  // not one of them.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // The decoding and default handling of the frame messages (wnd_frame.cpp).
  BOOL OnFrameWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  LRESULT DefFrameWndProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Told when SetScrollPos moved a bar's thumb (scroll views keep their position in step).
  virtual void OnScrollPosChanged(int nBar, int nPos) { (void)nBar, (void)nPos; }
  friend struct vel::WndImpl;

  UINT m_nID = 0;
  DWORD m_dwStyle = 0;
  DWORD m_dwExStyle = 0;
  std::unique_ptr<vel::WndImpl> m_pImpl;
};
