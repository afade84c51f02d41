// The edit-text dialog: the whole text of a text object, a text box, the text a path was made from
// or the text behind an effect group, edited as plain lines. The caller puts the text in and, after
// OK, takes the edited text out with its lines ended by CR LF.
#pragma once

#include <string>

#include "platform/framework/dialog.h"

class CDrawView;

class CTextEditDlg : public CDialog {
 public:
  static constexpr UINT IDD = 261;
  static constexpr UINT IDC_TEXT = 1286;

  CTextEditDlg();

  void DoDataExchange(CDataExchange* pDX) override;
  // The edited text becomes the initial text and shows in the edit.
  BOOL OnInitDialog() override;
  // The edit's text goes into the edited text, its line breaks as CR LF, each character the
  // drawing's code page cannot hold as "?".
  void OnOK() override;

  CDrawView* m_pView = nullptr;  // the caller's view; the dialog does not use it
  std::string m_strEdited;       // UTF-8, bound to the edit
  std::string m_strInitial;      // UTF-8, lines ended by CR LF (or LF)
};
