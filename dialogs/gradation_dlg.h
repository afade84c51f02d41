// The gradation dialog ("ｸﾞﾗﾃﾞｰｼｮﾝ", template 270): edits one gradient record. Eight picture
// buttons choose the kind and its angle, a colour-stop bar beside a strip edits the stops, the
// options panel (folded away on opening, unfolded by "ｵﾌﾟｼｮﾝ(&O)>>") holds the steps ("ﾚﾍﾞﾙ"), the
// angle, the centre, the current stop's position and the named styles kept in "GradStyle.cfg".
//
// The caller may fill m_gradient before DoModal: a record with more than one stop is shown as it
// is, any other starts from white to black. After IDOK the caller reads m_gradient.
#pragma once

#include <string>

#include "model/gradation.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/dialog.h"
#include "platform/framework/spin_button_ctrl.h"
#include "shell/color_button.h"
#include "shell/radio_bitmap_button.h"
#include "shell/unit_edit.h"

class CGradationDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 270;
  static constexpr UINT IDC_OPTIONS = 3;           // "ｵﾌﾟｼｮﾝ(&O)>>"
  static constexpr UINT IDC_LEVEL = 1282;          // number of colour steps, 10 .. 256
  static constexpr UINT IDC_CENTRE_X = 1283;       // percent
  static constexpr UINT IDC_CENTRE_Y = 1284;
  static constexpr UINT IDC_ANGLE = 1285;          // degrees, -360 .. 360
  static constexpr UINT IDC_POSITION = 1288;       // the current stop's position, percent
  static constexpr UINT IDC_LEVEL_SPIN = 1326;
  static constexpr UINT IDC_ANGLE_SPIN = 1327;
  static constexpr UINT IDC_STYLE = 1328;          // the named styles
  static constexpr UINT IDC_SAVE_STYLE = 1332;
  static constexpr UINT IDC_DELETE_STYLE = 1338;
  static constexpr UINT IDC_PANEL_EDGE = 1340;     // left edge of the options panel
  static constexpr UINT IDC_STRIP = 1341;          // the stops from one end to the other
  static constexpr UINT IDC_STOP_BAR = 1342;
  static constexpr UINT IDC_PREVIEW = 1343;
  static constexpr UINT IDC_APPLY_OPTIONS = 1353;  // "ｵﾌﾟｼｮﾝ確定(&A)"
  static constexpr int kKinds = 8;
  // The kind buttons 1 to 8, in the order of their bitmaps "GRAD1" to "GRAD8".
  static constexpr UINT kKindIds[kKinds] = {1331, 1333, 1334, 1335, 1336, 1344, 1339, 1337};

  explicit CGradationDlg(CWnd* pParent = nullptr);
  ~CGradationDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct) override;

  void OnKind1();
  void OnKind2();
  void OnKind3();
  void OnKind4();
  void OnKind5();
  void OnKind6();
  void OnKind7();
  void OnKind8();
  void OnSaveStyle();
  void OnDeleteStyle();
  void OnStopBarClicked();
  void OnStopBarDoubleClicked();
  void OnApplyOptions();
  void OnOptions();
  void OnStyleSelected();

  // The options panel's controls follow the flag, the angle and centre also the pressed kind.
  void EnableOptions(BOOL bEnable);
  // The edit values, the pressed kind button and the bar from the record.
  void ShowGradient();
  void InvalidatePreviews();
  // The kind button pressed (1 to 8), or 0 for none.
  int PressedKind() const;

  // ---- members, in the order of the dialog's definition
  CColorButton m_stopBar;
  BOOL m_bUnfolded = FALSE;
  int m_nFoldedWidth = 0, m_nFullWidth = 0, m_nFullHeight = 0;  // screen pixels
  GradationRecord m_gradient;  // all zero after construction
  CUnitEdit m_editCentreX, m_editCentreY, m_editAngle, m_editLevel, m_editPosition;
  CSpinButtonCtrl m_spinLevel, m_spinAngle;
  CComboBox m_comboStyle;
  int m_nCentreX = 50, m_nCentreY = 50, m_nAngle = 0, m_nLevel = 30, m_nPosition = 0;
  CRadioBitmapButton m_kind[kKinds];

 private:
  void OnKind(int kind);
  // Fills the style list from the file, "[標準ｽﾀｲﾙ]" first and selected.
  void FillStyles();
  std::string StyleName() const;
};
