// A list box with a check box at the start of every row. It is an owner-drawn list box
// (LBS_OWNERDRAWFIXED or LBS_OWNERDRAWVARIABLE, usually with LBS_HASSTRINGS): the box draws each
// row's check box itself and hands the rest of the row to DrawItem, whose rcItem begins right of
// the check box (the default writes the row's text). A click on a row's check box, or the space
// bar on the selected row, changes its check (BS_AUTOCHECKBOX: on and off; BS_AUTO3STATE: through
// the third state) and tells the parent CLBN_CHKCHANGE.
#pragma once

#include "platform/framework/list_box.h"

constexpr UINT CLBN_CHKCHANGE = 40;

class CCheckListBox : public CListBox {
 public:
  CCheckListBox() = default;
  using CListBox::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  void SetCheckStyle(UINT nStyle);
  UINT GetCheckStyle() const { return m_nStyle; }
  void SetCheck(int nIndex, int nCheck);
  int GetCheck(int nIndex) const;
  // A disabled row keeps its check when clicked.
  void Enable(int nIndex, BOOL bEnabled = TRUE);
  BOOL IsEnabled(int nIndex) const;
  // The width of the check box column at the start of each row.
  static int CheckBoxWidth();

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  void TakeStateFrom(CWnd* pOld) override;
  void CreateNativeWindow(const CREATESTRUCT& cs) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PreSubclassWindow() override;

 private:
  void Toggle(int nIndex);
  UINT m_nStyle = 0x3;  // BS_AUTOCHECKBOX
};
