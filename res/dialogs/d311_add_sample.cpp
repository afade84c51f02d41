// Template 311: the add-sample dialog. The categories and their sub-categories at the left with
// the new sub-category's name under them, what to store, the file name and the path it makes at
// the right.
#include "dialogs/add_sample_dlg.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

// Registered when the program starts, before the add-sample command can open it.
[[maybe_unused]] const bool kRegistered = [] {
  using D = CAddSampleDlg;
  RegisterDialogTemplate(
      D::IDD,
      {"ｸﾘｯﾌﾟｱｰﾄ/ｻﾝﾌﾟﾙの追加",
       330,
       176,
       {
           {ControlKind::Static, 0xFFFF, "大分類(&K)", 7, 7, 70, 9, 0},
           {ControlKind::ListBox, D::IDC_CATEGORIES, "", 7, 17, 70, 104,
            LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP | WS_GROUP},
           {ControlKind::Static, 0xFFFF, "小分類(&S)", 83, 7, 80, 9, 0},
           {ControlKind::ListBox, D::IDC_SUB_CATEGORIES, "", 83, 17, 80, 104,
            LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP},
           {ControlKind::Static, 0xFFFF, "分類名(&N)", 7, 128, 50, 9, 0},
           {ControlKind::Edit, D::IDC_NAME, "", 7, 138, 80, 13, ES_AUTOHSCROLL | WS_TABSTOP},
           {ControlKind::PushButton, D::IDC_ADD_CATEGORY, "<<  分類名の追加(&K)", 91, 138, 72, 14,
            WS_TABSTOP},
           {ControlKind::RadioButton, D::IDC_STORE_SELECTION, "選択されたﾌｧｲﾙを追加(&V)", 173, 17, 150, 10,
            WS_TABSTOP | WS_GROUP},
           {ControlKind::RadioButton, D::IDC_STORE_ALL, "全てを保存(&L)", 173, 31, 150, 10, 0},
           {ControlKind::Static, 0xFFFF, "ﾌｧｲﾙ名(&F)", 173, 50, 60, 9, 0},
           {ControlKind::Edit, D::IDC_FILE_NAME, "", 173, 60, 150, 13,
            ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP},
           {ControlKind::Static, 0xFFFF, "ﾌｧｲﾙ名:", 173, 80, 40, 9, 0},
           {ControlKind::Static, D::IDC_TARGET, "", 173, 90, 150, 30, SS_LEFT},
           {ControlKind::PushButton, D::IDC_ADD_FILE, "ﾌｧｲﾙの追加(&D) >>", 173, 138, 80, 14, WS_TABSTOP},
           {ControlKind::DefPushButton, IDOK, "閉じる", 273, 155, 50, 14, WS_TABSTOP},
       },
       0});
  return true;
}();

}  // namespace
