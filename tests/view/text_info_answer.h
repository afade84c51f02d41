// The text information dialog answered through the dialog seam: what it showed when it opened,
// and the values typed and chosen before OK or Cancel.
#pragma once

#include <optional>
#include <string>

#include "dialogs/char_info_dlg.h"
#include "platform/framework/button.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/dialog_hook.h"
#include "shell/font_combo_box.h"

namespace vtest {

// Acts as the user of the dialog: called with the open window, it first reads what the fields
// show, then writes the values that were given, and last clicks OK or Cancel, which ends the modal
// loop. Reading must come first, or the typed values would be recorded as the shown ones.
struct TextInfoAnswer {
  // Shown at the opening.
  std::string size, charGap, lineGap, face, sample, unitName;
  // -2 means the dialog has not opened, as against -1 for a group with no button checked.
  int alignment = -2, direction = -2;
  // Typed or chosen; what is not given stays as shown.
  std::optional<std::string> newSize, newCharGap, newLineGap, newFace, newSample;
  std::optional<int> newAlignment, newDirection;
  bool ok = true;
  int calls = 0;

  // Returns the position in the list, not the control id: right among left, centre, right and
  // justify gives 2.
  static int CheckedOf(CWnd* w, std::initializer_list<UINT> ids) {
    int index = 0;
    for (UINT id : ids) {
      if (static_cast<CButton*>(w->GetDlgItem(static_cast<int>(id)))->GetCheck() == BST_CHECKED) return index;
      ++index;
    }
    return -1;
  }
  // Sets each button of the group, since checking one this way does not clear the others.
  static void Check(CWnd* w, std::initializer_list<UINT> ids, int which) {
    int index = 0;
    for (UINT id : ids)
      static_cast<CButton*>(w->GetDlgItem(static_cast<int>(id)))
          ->SetCheck(index++ == which ? BST_CHECKED : 0);
  }

  void operator()(CWnd* w) {
    using D = CCharInfoDlg;
    ++calls;
    const std::initializer_list<UINT> aligns{D::IDC_LEFT, D::IDC_CENTRE, D::IDC_RIGHT, D::IDC_JUSTIFY};
    const std::initializer_list<UINT> directions{D::IDC_HORIZONTAL, D::IDC_VERTICAL};
    size = w->GetDlgItem(D::IDC_SIZE)->GetWindowText();
    charGap = w->GetDlgItem(D::IDC_CHAR_GAP)->GetWindowText();
    lineGap = w->GetDlgItem(D::IDC_LINE_GAP)->GetWindowText();
    sample = w->GetDlgItem(D::IDC_SAMPLE)->GetWindowText();
    unitName = w->GetDlgItem(D::IDC_UNIT)->GetWindowText();
    auto* list = static_cast<CFontComboBox*>(w->GetDlgItem(D::IDC_FACE));
    const FontEntry* entry = list->GetEntry(list->GetCurSel());
    face = entry ? entry->face : std::string();
    alignment = CheckedOf(w, aligns);
    direction = CheckedOf(w, directions);
    if (newSize) w->GetDlgItem(D::IDC_SIZE)->SetWindowText(*newSize);
    if (newCharGap) w->GetDlgItem(D::IDC_CHAR_GAP)->SetWindowText(*newCharGap);
    if (newLineGap) w->GetDlgItem(D::IDC_LINE_GAP)->SetWindowText(*newLineGap);
    if (newSample) w->GetDlgItem(D::IDC_SAMPLE)->SetWindowText(*newSample);
    // List entries begin with the face and " (", so the added bracket stops a longer name from
    // matching. An unknown face gives -1, which clears the selection.
    if (newFace) list->SetCurSel(list->FindString(-1, (*newFace + " (").c_str()));
    if (newAlignment) Check(w, aligns, *newAlignment);
    if (newDirection) Check(w, directions, *newDirection);
    static_cast<CButton*>(w->GetDlgItem(ok ? IDOK : IDCANCEL))->Click();
  }
};

}  // namespace vtest
