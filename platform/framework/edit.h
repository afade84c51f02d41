// An edit control: one line or several (ES_MULTILINE), read-only, with a length limit and a
// selection. Every change of its text tells the parent EN_CHANGE. Positions are characters.
#pragma once

#include "platform/framework/controls_const.h"
#include "platform/framework/wnd.h"

class CEdit : public CWnd {
 public:
  CEdit() = default;
  using CWnd::Create;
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

 protected:
  void CreateNativeWindow(const CREATESTRUCT& cs) override;

 private:
  UINT m_nLimit = 0;
};
