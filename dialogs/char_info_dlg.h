// The text information dialog ("ﾃｷｽﾄ情報", template 153): the face, the character size, the
// writing direction, the character and line gaps and the alignment of a text, with a preview of a
// sample string in the chosen face. It shows one text object, text box or label field given by the
// opener, or with none the defaults that new text takes from the text tool bar. After OK the opener
// hands the dialog a copy of each object it changes (ApplyToText, ApplyToTextBox,
// ApplyToLabelTextBox); OK itself copies the face, size and gaps into the text tool bar and keeps
// the sample string in the profile ("CharInfo Section" / "CharInfoDlg Sample String"). Cancel
// changes nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/dialog.h"
#include "platform/framework/spin_button_ctrl.h"
#include "shell/font_combo_box.h"
#include "shell/unit_edit.h"

class CDrawView;
class CLabelTextBox;
class CObjText;
class CTextBox;

class CCharInfoDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 153;
  static constexpr UINT IDC_JAPANESE_LABEL = 1002;  // hidden: the face list below takes its place
  static constexpr UINT IDC_JAPANESE_FACE = 1182;
  static constexpr UINT IDC_FACE_LABEL = 1011;
  static constexpr UINT IDC_FACE = 1181;
  static constexpr UINT IDC_HORIZONTAL = 1185;  // radio group: 0 horizontal, 1 vertical (1186)
  static constexpr UINT IDC_VERTICAL = 1186;
  static constexpr UINT IDC_SIZE = 1178;
  static constexpr UINT IDC_CHAR_GAP = 1179;
  static constexpr UINT IDC_LINE_GAP = 1180;
  static constexpr UINT IDC_SIZE_SPIN = 1233;
  static constexpr UINT IDC_CHAR_GAP_SPIN = 1234;
  static constexpr UINT IDC_LINE_GAP_SPIN = 1235;
  static constexpr UINT IDC_UNIT = 1584;
  static constexpr UINT IDC_LEFT = 1191;  // radio group: 0 left, 1 centre, 2 right, 3 justified
  static constexpr UINT IDC_CENTRE = 1192;
  static constexpr UINT IDC_RIGHT = 1193;
  static constexpr UINT IDC_JUSTIFY = 1281;
  static constexpr UINT IDC_SAMPLE = 1213;
  static constexpr UINT IDC_PREVIEW = 1204;
  // The face field of a character holds 31 bytes of the code page and its terminating zero.
  static constexpr size_t kMaxFaceBytes = 31;
  // The face shown when the list has no entry beginning with the object's face.
  static constexpr const char* kFallbackFace = "Arial";

  CCharInfoDlg() : CDialog(IDD, nullptr) {}

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct) override;
  // Typing in the sample or choosing another face draws the preview again.
  void OnSampleInputChanged();

  // Writes the dialog's values into a text object (the copy the opener made); always TRUE. With
  // the node-edit tool current only the characters selected in it change face and size.
  BOOL ApplyToText(CObjText* pText);
  // Writes the alignment, the gaps, the face and the height into a text box; FALSE without one.
  BOOL ApplyToTextBox(CTextBox* pBox);
  // Writes the direction, the alignment, the gaps, the face and the size into a label field (the
  // copy the opener made of pSource): every character becomes square at the size and is rebuilt
  // against the same character of the source. Always TRUE.
  BOOL ApplyToLabelTextBox(CLabelTextBox* pLabel, CLabelTextBox* pSource);

  // A face name cut to what a character's face field holds: at most 31 bytes of the code page,
  // never inside a double-byte character (UTF-8 in and out).
  static std::string LimitFaceName(const std::string& face);

  // The object shown (at most one; not owned) and the view that opened the dialog.
  CObjText* m_pText = nullptr;
  CTextBox* m_pTextBox = nullptr;
  CLabelTextBox* m_pLabelTextBox = nullptr;
  CDrawView* m_pView = nullptr;

  int m_nAlignment = -1;
  int m_nDirection = -1;
  std::string m_strSample;
  std::string m_strCharGap;  // percent, a whole number
  std::string m_strLineGap;
  std::string m_strSize;  // the character height in the font display unit
  std::string m_strFace;  // UTF-8

  CSpinButtonCtrl m_spinSize;
  CSpinButtonCtrl m_spinCharGap;
  CSpinButtonCtrl m_spinLineGap;
  CFontComboBox m_wndFont;
  CUnitEdit m_editSize;
  CUnitEdit m_editCharGap;
  CUnitEdit m_editLineGap;

 private:
  // The size in document units the size text gives (FromDisplay, truncated).
  double SizeInDocUnits() const;
  // The characters whose face and size the opening shows: those selected in the node-edit tool
  // (in their selection order) while it is current, else all.
  std::vector<int> ShownChars() const;
  // Selects the first entry beginning with the face; a face no entry begins with is taken as
  // "Arial", whose stand-in the alias table names when it is not installed. The face becomes
  // what was selected.
  void SelectFaceEntry();
};
