// A combo box of a tool bar with the keys of one: Enter applies its value (the text bar tells its
// owner), Tab moves on to the bar's next control, and the arrow keys open the closed list.
#pragma once

#include <string>

#include "platform/framework/combo_box.h"

class CToolComboBox : public CComboBox {
 public:
  CToolComboBox() = default;

  // The selected item's text, or the field's text when nothing is selected.
  void GetText(std::string& text) const;
  // Selects the first item that equals the text (exact) or begins with it; when there is none,
  // selects nothing and puts the text into the field.
  void SelectText(const char* lpszText, BOOL bExact);
  // Limits the field's text; the limit is remembered when the box takes it.
  int LimitText(int nMaxChars);
  BOOL PreTranslateMessage(MSG* pMsg) override;

  int m_nLimitText = 0;
  // The height of the last tool combo box created, shared by all (the font list's rows).
  static int s_nCreateHeight;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  // The bar's next control takes the focus.
  void MoveFocusOn();
  // Enter tells the bar's owner: the height for the height box (FALSE and the field's text
  // selected when it holds no height), otherwise the selection. TRUE when it was told.
  BOOL NotifyBar();
};
