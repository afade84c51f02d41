/*
 * Lets the user pick a scanner from a modal list and hands the pick to ImgScanSelectSource. The
 * scanners are listed once, before the dialog opens. SourceDialog works on its own copy of that
 * list, and its OnOK records the name of the selected row, which the caller reads through Chosen()
 * after DoModal.
 */
#include "platform/imaging/img_scan_dialog.h"

#include <string>
#include <vector>

#include "platform/framework/controls_const.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/list_box.h"
#include "platform/framework/message_box.h"
#include "platform/imaging/img_bitmap.h"
#include "platform/imaging/img_scan.h"

namespace {

DialogTemplate SourceTemplate() {
  return {"ｽｷｬﾅの選択",
          200,
          118,
          {
              {ControlKind::ListBox, IMG_IDC_SCAN_SOURCES, "", 6, 6, 188, 86, WS_TABSTOP},
              {ControlKind::DefPushButton, IDOK, "選択", 80, 98, 54, 14, WS_TABSTOP | WS_GROUP},
              {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 140, 98, 54, 14, WS_TABSTOP},
          }};
}

// A scanner as the list shows it: maker and model, then SANE's name for it.
std::string SourceText(const ImgScanSource& s) {
  std::string text = s.Vendor;
  if (!s.Model.empty()) text += (text.empty() ? "" : " ") + s.Model;
  // With Vendor empty, Model "Flatbed" and Name "test:0" the row reads "Flatbed (test:0)"; with
  // neither maker nor model it is the bare name.
  return text.empty() ? s.Name : text + " (" + s.Name + ")";
}

class SourceDialog : public CDialog {
 public:
  SourceDialog(const std::vector<ImgScanSource>& sources, CWnd* pOwner)
      : CDialog(IMG_IDD_SCAN_SOURCE, pOwner), m_sources(sources) {}

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(static_cast<int>(IMG_IDC_SCAN_SOURCES)));
    if (!list) return TRUE;
    const std::string current = ImgScanSelectedSource();
    // Row 0 stays selected when no choice was made or the chosen scanner is not in the list.
    int selected = 0;
    for (size_t i = 0; i < m_sources.size(); ++i) {
      list->AddString(SourceText(m_sources[i]).c_str());
      if (m_sources[i].Name == current) selected = static_cast<int>(i);
    }
    list->SetCurSel(selected);
    return TRUE;
  }

  void OnOK() override {
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(static_cast<int>(IMG_IDC_SCAN_SOURCES)))) {
      const int i = list->GetCurSel();
      // The row number is the index into m_sources, so rows must stay in the order OnInitDialog
      // added them. Without a valid row m_chosen stays empty.
      if (i >= 0 && i < static_cast<int>(m_sources.size())) m_chosen = m_sources[static_cast<size_t>(i)].Name;
    }
    CDialog::OnOK();
  }

  const std::string& Chosen() const { return m_chosen; }

 private:
  std::vector<ImgScanSource> m_sources;
  std::string m_chosen;
};

}  // namespace

int ImgScanSelectSourceDialog(CWnd* pOwner) {
  std::vector<ImgScanSource> sources;
  if (ImgScanListSources(&sources) != IMG_SUCCESS || sources.empty()) {
    vel::ShowMessageBox(pOwner, "ｽｷｬﾅが見つかりません。", "", MB_OK | MB_ICONEXCLAMATION);
    return IMG_ERR_NO_DEVICE;
  }
  if (!FindDialogTemplate(IMG_IDD_SCAN_SOURCE)) RegisterDialogTemplate(IMG_IDD_SCAN_SOURCE, SourceTemplate());
  SourceDialog dlg(sources, pOwner);
  // An empty name would send ImgScanSelectSource back to the first device, so OK without a
  // selected row ends here like a cancel.
  if (dlg.DoModal() != IDOK || dlg.Chosen().empty()) return IMG_ERR_FAILURE;
  return ImgScanSelectSource(dlg.Chosen());
}
