// Template 1511: the drawing editor's print dialog. The standard print dialog's controls keep their
// ids; left of frame 1582 lies the dialog as it opens, right of it the preview that opens with
// "ﾌﾟﾚﾋﾞｭｰ(&V) >>".
#include "dialogs/exchange/file_print_preview.h"
#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/messages.h"

namespace {

// Hands the print dialog's layout, as one table of controls, to the dialog template registry under
// the dialog's own id, while the program's globals are being initialised. The table mixes the
// standard print dialog ids with ids taken from the dialog class, so both sets must stay in step
// with the code that looks the controls up. Captions and group boxes share the one id below, so
// they cannot be told apart by id; a text that needs changing at run time gets its own, as the
// margin units do.
constexpr UINT kLabel = 0xFFFF;
using P = CFilePrintPreview;

// Nothing reads this constant: its initialiser is run for the registration it performs. The order
// of such initialisers across source files is unspecified, so the lambda must not rely on another
// file's dynamically initialised globals.
[[maybe_unused]] const bool kRegistered = [] {
  // Order in the list matters as well as position. A radio group runs from a WS_GROUP button to
  // the next control with WS_GROUP, so the page range choice ends at the "from" edit, and a
  // label's mnemonic moves to the control after it, as "&X:" does to its margin edit. The left
  // part ends at x = 189 + 90 = 279, short of the frame at 285; the preview spans 291 to 493 of
  // the 500 width. Rows without a last value take the default style.
  RegisterDialogTemplate(
      P::IDD,
      {"印刷",
       500,
       222,
       {
           {ControlKind::GroupBox, kLabel, "ﾌﾟﾘﾝﾀ", 7, 4, 272, 68},
           {ControlKind::Static, kLabel, "ﾌﾟﾘﾝﾀ名:", 14, 18, 50, 9},
           {ControlKind::ComboBox, IDC_PRINT_PRINTER, "", 66, 16, 148, 120, CBS_DROPDOWNLIST | WS_TABSTOP},
           {ControlKind::PushButton, IDC_PRINT_PROPERTIES, "ﾌﾟﾛﾊﾟﾃｨ", 220, 15, 52, 14, WS_TABSTOP},
           {ControlKind::Static, kLabel, "状態:", 14, 34, 50, 9},
           {ControlKind::Static, IDC_PRINT_STATUS, "", 66, 34, 206, 9},
           {ControlKind::Static, kLabel, "場所:", 14, 45, 50, 9},
           {ControlKind::Static, IDC_PRINT_WHERE, "", 66, 45, 206, 9},
           {ControlKind::CheckBox, IDC_PRINT_TO_FILE, "ﾌｧｲﾙへ出力(&F)", 66, 57, 100, 10, WS_TABSTOP},
           {ControlKind::GroupBox, kLabel, "印刷の向き", 7, 76, 82, 44},
           {ControlKind::RadioButton, P::IDC_PORTRAIT, "縦(&P)", 14, 89, 66, 10, WS_GROUP | WS_TABSTOP},
           {ControlKind::RadioButton, P::IDC_LANDSCAPE, "横(&L)", 14, 103, 66, 10},
           {ControlKind::GroupBox, kLabel, "印刷方法", 94, 76, 90, 44},
           {ControlKind::RadioButton, P::IDC_FIT_TO_PAPER, "用紙ｻｲｽﾞ(&F)", 100, 89, 80, 10,
            WS_GROUP | WS_TABSTOP},
           {ControlKind::RadioButton, P::IDC_ACTUAL_SIZE, "ｲﾒｰｼﾞのｻｲｽﾞ", 100, 103, 80, 10},
           {ControlKind::GroupBox, kLabel, "余白(&M)", 189, 76, 90, 44},
           {ControlKind::Static, kLabel, "&X:", 195, 89, 12, 9},
           {ControlKind::Edit, P::IDC_MARGIN_X, "", 208, 87, 44, 12, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP},
           {ControlKind::Static, P::IDC_MARGIN_X_UNIT, "", 255, 89, 22, 9},
           {ControlKind::Static, kLabel, "&Y:", 195, 104, 12, 9},
           {ControlKind::Edit, P::IDC_MARGIN_Y, "", 208, 102, 44, 12, ES_AUTOHSCROLL | WS_TABSTOP},
           {ControlKind::Static, P::IDC_MARGIN_Y_UNIT, "", 255, 104, 22, 9},
           {ControlKind::GroupBox, kLabel, "印刷範囲", 7, 124, 177, 64},
           {ControlKind::RadioButton, IDC_PRINT_ALL, "全てのﾍﾟｰｼﾞ(&E)", 14, 137, 80, 10,
            WS_GROUP | WS_TABSTOP},
           {ControlKind::RadioButton, IDC_PRINT_PAGES, "ﾍﾟｰｼﾞ指定(&P)", 14, 153, 66, 10},
           {ControlKind::RadioButton, P::IDC_CURRENT_PAGE, "現在のﾍﾟｰｼﾞ&C)", 14, 169, 80, 10},
           {ControlKind::Edit, IDC_PRINT_FROM, "", 84, 152, 30, 12, ES_NUMBER | WS_TABSTOP | WS_GROUP},
           {ControlKind::Static, 1090, "から", 118, 154, 18, 9},
           {ControlKind::Edit, IDC_PRINT_TO, "", 138, 152, 30, 12, ES_NUMBER | WS_TABSTOP},
           {ControlKind::GroupBox, kLabel, "部数", 189, 124, 90, 28},
           {ControlKind::Edit, IDC_PRINT_COPIES, "", 197, 135, 40, 12, ES_NUMBER | WS_TABSTOP},
           {ControlKind::Static, kLabel, "部", 241, 137, 14, 9},
           {ControlKind::GroupBox, kLabel, "ｵﾌﾟｼｮﾝ", 189, 154, 90, 34},
           {ControlKind::CheckBox, P::IDC_PAGE_NUMBERS, "ﾍﾟｰｼﾞ番号を印刷", 195, 165, 82, 10, WS_TABSTOP},
           {ControlKind::CheckBox, P::IDC_GUIDE_LINES, "ｶﾞｲﾄﾞﾗｲﾝを印刷", 195, 176, 82, 10, WS_TABSTOP},
           {ControlKind::PushButton, P::IDC_PREVIEW_BUTTON, "ﾌﾟﾚﾋﾞｭｰ(&V) >>", 7, 198, 80, 16, WS_TABSTOP},
           {ControlKind::DefPushButton, IDOK, "印刷(&P)", 164, 198, 55, 16, WS_TABSTOP},
           {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 224, 198, 55, 16, WS_TABSTOP},
           {ControlKind::Static, P::IDC_COLLAPSE_FRAME, "", 285, 4, 1, 212, SS_ETCHEDHORZ},
           {ControlKind::OwnerDrawButton, P::IDC_PREVIEW_PANE, "", 291, 6, 202, 208, 0},
       },
       0});
  // The value only gives the constant something to hold; it does not report whether the
  // registration succeeded.
  return true;
}();

}  // namespace
