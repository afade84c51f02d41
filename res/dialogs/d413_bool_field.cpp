// Template 413: the Boolean field dialog: the field's information, the texts for true and false.
#include "labels/field_print_dlg.h"
#include "res/dialogs/field_print_layout.h"

namespace {

// Registered when the program starts, before the label settings dialog can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CBoolFieldDlg;
  constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_TABSTOP;
  RegisterDialogTemplate(D::IDD,
                         {"boolﾀｲﾌﾟ項目の設定", 200, 122,
                          vel::res::FieldPrintControls(
                              D::IDC_TYPE, D::IDC_NAME,
                              {
                                  {ControlKind::GroupBox, 0xFFFF, "印刷設定", 7, 52, 186, 44, 0},
                                  {ControlKind::Static, 0xFFFF, "&True :", 14, 65, 30, 8, SS_LEFT},
                                  {ControlKind::Edit, D::IDC_TRUE, "", 46, 63, 140, 13, kEdit | WS_GROUP},
                                  {ControlKind::Static, 0xFFFF, "&False :  ", 14, 81, 30, 8, SS_LEFT},
                                  {ControlKind::Edit, D::IDC_FALSE, "", 46, 79, 140, 13, kEdit},
                              },
                              102),
                          0});
  return true;
}();

}  // namespace
