// Template 415: the currency field dialog: the field's information; the digit grouping, the
// symbol switch with the domain symbol or the symbol list, and the preview of an amount.
#include "labels/field_print_dlg.h"
#include "res/dialogs/field_print_layout.h"

namespace {

// Registered when the program starts, before the label settings dialog can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CCurrencyFieldDlg;
  RegisterDialogTemplate(
      D::IDD,
      {"currencyﾀｲﾌﾟ項目の設定", 200, 162,
       vel::res::FieldPrintControls(
           D::IDC_TYPE, D::IDC_NAME,
           {
               {ControlKind::GroupBox, 0xFFFF, "印刷ｵﾌﾟｼｮﾝ", 7, 52, 186, 84, 0},
               {ControlKind::CheckBox, D::IDC_GROUP_DIGITS, "ｶﾝﾏ( , )編集する", 14, 64, 120, 10,
                WS_TABSTOP | WS_GROUP},
               {ControlKind::CheckBox, D::IDC_SYMBOL, "通貨記号", 14, 78, 120, 10, WS_TABSTOP | WS_GROUP},
               {ControlKind::RadioButton, D::IDC_DOMAIN_SYMBOL, "ﾄﾞﾒｲﾝ記号(&D)", 26, 92, 80, 10,
                WS_TABSTOP | WS_GROUP},
               {ControlKind::RadioButton, D::IDC_LIST_SYMBOL, "通貨記号(&S)", 26, 106, 70, 10, 0},
               {ControlKind::ComboBox, D::IDC_SYMBOL_LIST, "", 100, 104, 40, 70,
                CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP},
               {ControlKind::Static, D::IDC_PREVIEW, "", 14, 121, 172, 10, SS_LEFT},
           },
           142),
       0});
  return true;
}();

}  // namespace
