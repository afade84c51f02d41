// A list box: items with a value each, one selection or several (LBS_MULTIPLESEL,
// LBS_EXTENDEDSEL), sorted with LBS_SORT. A selection the user makes tells the parent
// LBN_SELCHANGE; the calls below do not.
#pragma once

#include <string>

#include "platform/framework/controls_const.h"
#include "platform/framework/wnd.h"

class CListBox : public CWnd {
 public:
  CListBox() = default;
  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int AddString(const char* lpszItem);
  int InsertString(int nIndex, const char* lpszItem);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int GetCount() const;
  // Single selection: the selected item or LB_ERR. Multiple selection: the caret item.
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  int GetSel(int nIndex) const;                 // >0 when selected
  int SetSel(int nIndex, BOOL bSelect = TRUE);  // multiple selection; -1 for all items
  int GetSelCount() const;
  int GetText(int nIndex, std::string& rString) const;
  int FindString(int nStartAfter, const char* lpszItem) const;
  int FindStringExact(int nStartAfter, const char* lpszItem) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  DWORD_PTR GetItemData(int nIndex) const;
  // Selects the item as the user does (the parent is told LBN_SELCHANGE).
  void ChooseItem(int nIndex);

 protected:
  void CreateNativeWindow(const CREATESTRUCT& cs) override;

 private:
  bool Multiple() const { return (m_dwStyle & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
  int Find(int nStart, const char* s, bool exact) const;
  int m_nQuiet = 0;  // calls in progress that change the selection without telling the parent
};
