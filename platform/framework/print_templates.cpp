// The framework's own print dialogs: the print dialog, the print setup and the printer properties.
#include <vector>

#include "platform/framework/controls_const.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/print_dialog.h"

namespace vel {

namespace {

// Shared by frames and captions. Several controls of one template carry it, so it cannot single
// one out, and a control the dialog code must find needs an id of its own.
constexpr UINT kLabel = 0xFFFF;

// The printer's group, which both the print dialog and the print setup open with: the printer's
// list, its properties button, and its state and place.
DialogTemplate WithPrinterGroup(DialogTemplate tmpl, int groupHeight) {
  // The print dialog passes 66 and the print setup 54. The place row therefore starts at 34 + 12 =
  // 46 or 34 + 10 = 44, and the frame ends at 4 + 66 = 70 or 4 + 54 = 58, just above the callers'
  // next groups at 74 and 62.
  const int line = groupHeight > 60 ? 12 : 10;
  std::vector<DialogControlDef> group = {
      {ControlKind::GroupBox, kLabel, "プリンタ", 6, 4, 288, groupHeight},
      {ControlKind::Static, kLabel, "プリンタ名:", 12, 18, 50, 8},
      {ControlKind::ComboBox, IDC_PRINT_PRINTER, "", 64, 16, 150, 100, CBS_DROPDOWNLIST | WS_TABSTOP},
      {ControlKind::PushButton, IDC_PRINT_PROPERTIES, "プロパティ(&P)", 222, 15, 66, 14, WS_TABSTOP},
      {ControlKind::Static, kLabel, "状態:", 12, 34, 50, 8},
      {ControlKind::Static, IDC_PRINT_STATUS, "", 64, 34, 150, 8},
      {ControlKind::Static, kLabel, "場所:", 12, 34 + line, 50, 8},
      {ControlKind::Static, IDC_PRINT_WHERE, "", 64, 34 + line, 150, 8},
  };
  // The group goes in front of the caller's controls, so the printer list and its button precede
  // them in the template's order.
  tmpl.controls.insert(tmpl.controls.begin(), group.begin(), group.end());
  return tmpl;
}

// The three range buttons are listed together although the page edits lie between them on screen.
// WS_GROUP on the first button opens their group and WS_GROUP on the first edit ends it, so an
// edit moved between them would split the choice. The print to file box sits inside the printer
// frame, at the right of the place row.
DialogTemplate PrintDialogTemplate() {
  return WithPrinterGroup(
      {"印刷",
       300,
       178,
       {
           {ControlKind::CheckBox, IDC_PRINT_TO_FILE, "ファイルへ出力(&L)", 222, 52, 70, 10, WS_TABSTOP},
           {ControlKind::GroupBox, kLabel, "印刷範囲", 6, 74, 144, 76},
           {ControlKind::RadioButton, IDC_PRINT_ALL, "すべて(&A)", 12, 88, 80, 10, WS_GROUP | WS_TABSTOP},
           {ControlKind::RadioButton, IDC_PRINT_PAGES, "ページ指定(&G)", 12, 104, 60, 10},
           {ControlKind::RadioButton, IDC_PRINT_SELECTION, "選択した部分(&S)", 12, 134, 80, 10},
           {ControlKind::Edit, IDC_PRINT_FROM, "", 24, 118, 28, 12, ES_NUMBER | WS_TABSTOP | WS_GROUP},
           {ControlKind::Static, 1090, "から", 56, 120, 16, 8},
           {ControlKind::Edit, IDC_PRINT_TO, "", 74, 118, 28, 12, ES_NUMBER | WS_TABSTOP},
           {ControlKind::GroupBox, kLabel, "印刷部数", 156, 74, 138, 76},
           {ControlKind::Static, kLabel, "部数:", 162, 90, 40, 8},
           {ControlKind::Edit, IDC_PRINT_COPIES, "", 206, 88, 32, 12, ES_NUMBER | WS_TABSTOP},
           {ControlKind::CheckBox, IDC_PRINT_COLLATE, "部単位で印刷(&O)", 162, 110, 90, 10, WS_TABSTOP},
           {ControlKind::DefPushButton, IDOK, "OK", 180, 158, 54, 14, WS_TABSTOP},
           {ControlKind::PushButton, IDCANCEL, "キャンセル", 240, 158, 54, 14, WS_TABSTOP},
       }},
      66);
}

// The orientation buttons reuse the ids of the print range buttons, so code handling 1056 or 1057
// must know which template is open. WS_GROUP on OK closes the orientation group.
DialogTemplate PrintSetupTemplate() {
  return WithPrinterGroup(
      {"プリンタの設定",
       300,
       150,
       {
           {ControlKind::GroupBox, kLabel, "用紙", 6, 62, 170, 60},
           {ControlKind::Static, kLabel, "サイズ:", 12, 80, 40, 8},
           {ControlKind::ComboBox, IDC_PRINT_PAPER, "", 54, 78, 116, 100, CBS_DROPDOWNLIST | WS_TABSTOP},
           {ControlKind::GroupBox, kLabel, "印刷の向き", 182, 62, 112, 60},
           {ControlKind::RadioButton, IDC_PRINT_ALL, "縦(&O)", 192, 80, 60, 10, WS_GROUP | WS_TABSTOP},
           {ControlKind::RadioButton, IDC_PRINT_SELECTION, "横(&A)", 192, 98, 60, 10},
           {ControlKind::DefPushButton, IDOK, "OK", 180, 130, 54, 14, WS_TABSTOP | WS_GROUP},
           {ControlKind::PushButton, IDCANCEL, "キャンセル", 240, 130, 54, 14, WS_TABSTOP},
       }},
      54);
}

// Uses the same paper and orientation ids as the print setup, but has no printer list: the printer
// is already chosen when this dialog opens.
DialogTemplate PrinterPropertiesTemplate() {
  return {"プロパティ",
          240,
          96,
          {
              {ControlKind::GroupBox, kLabel, "用紙", 6, 4, 130, 64},
              {ControlKind::Static, kLabel, "サイズ:", 12, 22, 40, 8},
              {ControlKind::ComboBox, IDC_PRINT_PAPER, "", 12, 34, 116, 100, CBS_DROPDOWNLIST | WS_TABSTOP},
              {ControlKind::GroupBox, kLabel, "印刷の向き", 142, 4, 92, 64},
              {ControlKind::RadioButton, IDC_PRINT_ALL, "縦(&O)", 150, 22, 60, 10, WS_GROUP | WS_TABSTOP},
              {ControlKind::RadioButton, IDC_PRINT_SELECTION, "横(&A)", 150, 40, 60, 10},
              {ControlKind::DefPushButton, IDOK, "OK", 120, 76, 54, 14, WS_TABSTOP | WS_GROUP},
              {ControlKind::PushButton, IDCANCEL, "キャンセル", 180, 76, 54, 14, WS_TABSTOP},
          }};
}

}  // namespace

// Each id is checked on its own, so a program may replace one template and keep the others. Its
// template must be registered before the first call here, because afterwards the framework's is
// found. Repeated calls change nothing.
void EnsurePrintTemplates() {
  if (!FindDialogTemplate(IDD_PRINT_DIALOG)) RegisterDialogTemplate(IDD_PRINT_DIALOG, PrintDialogTemplate());
  if (!FindDialogTemplate(IDD_PRINT_SETUP)) RegisterDialogTemplate(IDD_PRINT_SETUP, PrintSetupTemplate());
  if (!FindDialogTemplate(IDD_PRINTER_PROPERTIES))
    RegisterDialogTemplate(IDD_PRINTER_PROPERTIES, PrinterPropertiesTemplate());
}

}  // namespace vel
