// A combo box: a drop-down list with an edit field (CBS_DROPDOWN) or without (CBS_DROPDOWNLIST),
// items with a value each. Indexes count from 0; CB_ERR for a failed call. A selection the user
// makes tells the parent CBN_SELCHANGE and then CBN_SELENDOK, typing in the field CBN_EDITCHANGE;
// the calls below do not (ChooseItem excepted).
//
// The window is as high as its field: the height given at creation (which, as on Windows,
// includes the dropped list) sets how far the list drops; a simple box (CBS_SIMPLE) takes the
// whole height, its list always shown under the field. Owner-drawn boxes (CBS_OWNERDRAWFIXED,
// CBS_OWNERDRAWVARIABLE) are drawn through the parent's WM_DRAWITEM (reflected to DrawItem): the
// list's rows, and the field (itemState ODS_COMBOBOXEDIT) over the box's own face. Their heights
// come from WM_MEASUREITEM (reflected to MeasureItem) when the box is created (the field with
// item id -1, the rows with 0; every row for the variable kind) and from SetItemHeight. A sorted
// box orders its items by their texts, case ignored; a sorted owner-drawn box without
// CBS_HASSTRINGS asks WM_COMPAREITEM (reflected to CompareItem) instead, with the new item as
// item 1 (id -1) and the listed one as item 2, and its AddString's pointer is the item's data.
#pragma once

#include <string>

#include "platform/framework/controls_const.h"
#include "platform/framework/owner_draw.h"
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
  // The selection in the edit field (characters; an end of -1 selects to the end).
  BOOL SetEditSel(int nStartChar, int nEndChar);
  DWORD GetEditSel() const;
  void ShowDropDown(BOOL bShowIt = TRUE);
  BOOL GetDroppedState() const;
  // Index -1: the field; otherwise the list's rows (every row unless the box is variable).
  int SetItemHeight(int nIndex, UINT cyItemHeight);
  int GetItemHeight(int nIndex) const;
  // Chooses the item as the user does (the parent is told CBN_SELCHANGE and CBN_SELENDOK).
  void ChooseItem(int nIndex);

  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  // The default orders the two items by their data values.
  virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  void TakeStateFrom(CWnd* pOld) override;
  void CreateNativeWindow(const CREATESTRUCT& cs) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PreSubclassWindow() override;

 private:
  int Find(int nStart, const char* s, bool exact) const;
  bool OwnerDrawn() const { return (m_dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
  bool HasStrings() const { return !OwnerDrawn() || (m_dwStyle & CBS_HASSTRINGS); }
  // Where a new item goes in a sorted box.
  int SortedPlace(const char* s) const;
  void MeasureItems();
  void PaintField();
  int m_nFieldHeight = 0;  // 0: the box's natural height
};
