// A list box: items with a value each, one selection or several (LBS_MULTIPLESEL,
// LBS_EXTENDEDSEL), sorted with LBS_SORT. A selection the user makes tells the parent
// LBN_SELCHANGE; the calls below do not. Points are in the client area, the rows' area.
//
// Owner-drawn boxes (LBS_OWNERDRAWFIXED, LBS_OWNERDRAWVARIABLE) draw every row through the parent's
// WM_DRAWITEM (reflected to DrawItem) into the list's back image at the row's place, which is then
// shown; their row height comes from WM_MEASUREITEM (reflected to MeasureItem) when the box is made
// (each row for the variable kind) and from SetItemHeight. A sorted box orders its items by text,
// case ignored; a sorted owner-drawn box without LBS_HASSTRINGS asks WM_COMPAREITEM (reflected to
// CompareItem, the new item as item 1 with id -1) and keeps AddString's pointer as the item data.
#pragma once

#include <string>

#include "platform/framework/controls_const.h"
#include "platform/framework/owner_draw.h"
#include "platform/framework/wnd.h"

class CListBox : public CWnd {
 public:
  CListBox() = default;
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
  int GetItemHeight(int nIndex) const;
  int SetItemHeight(int nIndex, UINT cyItemHeight);
  int GetItemRect(int nIndex, RECT* lpRect) const;
  int GetTopIndex() const;
  // The item nearest the point; bOutside is TRUE when the point lies on no item.
  UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;

  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  // The default orders the two items by their data values.
  virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  void CreateNativeWindow(const CREATESTRUCT& cs) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PreSubclassWindow() override;
  bool OwnerDrawn() const { return (m_dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
  // Makes the rows owner-drawn (a class that draws its rows itself calls it when it takes over).
  void UseOwnerDrawnRows();

 private:
  bool Multiple() const { return (m_dwStyle & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
  bool HasStrings() const { return !OwnerDrawn() || (m_dwStyle & LBS_HASSTRINGS); }
  int Find(int nStart, const char* s, bool exact) const;
  int SortedPlace(const char* s) const;
  int Insert(int at, const char* s);
  int m_nQuiet = 0;  // calls in progress that change the selection without telling the parent
};
