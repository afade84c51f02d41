// An edit control: one line or several (ES_MULTILINE), read-only, with a length limit and a
// selection. Every change of its text tells the parent EN_UPDATE and then EN_CHANGE; gaining and
// losing the focus tell it EN_SETFOCUS and EN_KILLFOCUS (the default processing of WM_SETFOCUS and
// WM_KILLFOCUS, so a class that takes the edit over decides by calling it). It takes WM_COPY,
// WM_CUT, WM_PASTE, WM_CLEAR, WM_UNDO and the EM_ messages of its calls. Positions are characters.
#pragma once

#include "platform/framework/controls_const.h"
#include "platform/framework/wnd.h"

class CEdit : public CWnd {
 public:
  CEdit() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // The most characters the user can type (0: no limit); texts the program sets may be longer.
  void LimitText(int nChars = 0);
  void SetLimitText(UINT nMax) { LimitText(static_cast<int>(nMax)); }
  UINT GetLimitText() const { return m_nLimit; }
  // The selection from nStartChar to before nEndChar; -1 as the end selects to the end of the text,
  // a start of -1 removes the selection.
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  void GetSel(int& nStartChar, int& nEndChar) const;
  DWORD GetSel() const;
  // Replaces the selection (or inserts at the caret).
  void ReplaceSel(const char* lpszNewText, BOOL bCanUndo = FALSE);
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  int GetLineCount() const;
  void Copy() { SendMessage(WM_COPY); }
  void Cut() { SendMessage(WM_CUT); }
  void Paste() { SendMessage(WM_PASTE); }
  void Clear() { SendMessage(WM_CLEAR); }
  BOOL Undo() { return static_cast<BOOL>(SendMessage(WM_UNDO)); }

 protected:
  void TakeStateFrom(CWnd* pOld) override;
  void CreateNativeWindow(const CREATESTRUCT& cs) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  UINT m_nLimit = 0;
};
