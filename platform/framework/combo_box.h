// A combo box: a drop-down list with an edit field (CBS_DROPDOWN) or without (CBS_DROPDOWNLIST),
// items with a value each. Indexes count from 0; CB_ERR for a failed call. A selection the user
// makes tells the parent CBN_SELCHANGE, typing in the field CBN_EDITCHANGE; the calls below do not.
#pragma once

#include <string>

#include "platform/framework/controls_const.h"
#include "platform/framework/wnd.h"

class CComboBox : public CWnd {
 public:
  CComboBox() = default;
  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int AddString(const char* lpszString);                 // sorted into place with CBS_SORT
  int InsertString(int nIndex, const char* lpszString);  // -1 appends
  int DeleteString(UINT nIndex);                         // the count left
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);  // -1 clears the selection; CB_ERR for an index out of range
  int GetLBText(int nIndex, std::string& rString) const;
  std::string GetLBText(int nIndex) const;
  int GetLBTextLen(int nIndex) const;
  // The first item after nStartAfter (-1: from the start, wrapping round) that begins with the
  // text, or equals it; case is ignored.
  int FindString(int nStartAfter, const char* lpszString) const;
  int FindStringExact(int nIndexStart, const char* lpszString) const;
  int SelectString(int nStartAfter, const char* lpszString);
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  DWORD_PTR GetItemData(int nIndex) const;
  BOOL LimitText(int nMaxChars);
  // Chooses the item as the user does (the parent is told CBN_SELCHANGE).
  void ChooseItem(int nIndex);

 protected:
  void CreateNativeWindow(const CREATESTRUCT& cs) override;

 private:
  int Find(int nStart, const char* s, bool exact) const;
};
