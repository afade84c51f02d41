// The table dialog ("ﾃｰﾌﾞﾙ", template 247): how many columns and rows of boxes, how wide and high
// a box is and how far apart the columns and the rows stand. The lengths show in the display unit
// of the setup sheet; after OK the dialog holds them in document units (1/1000 mm). The values are
// kept in "AutoBox Section" of the profile, read when the dialog opens (brought into the edits'
// ranges) and written when it closes with OK.
#pragma once

#include "platform/framework/dialog.h"
#include "shell/unit_edit.h"

class CAutoBoxDlg : public CDialog {
 public:
  static constexpr UINT IDD = 247;
  // The edits, their spins (in the same order) and the unit names of the four lengths.
  static constexpr UINT IDC_COLUMNS = 1282;
  static constexpr UINT IDC_ROWS = 1283;
  static constexpr UINT IDC_WIDTH = 1284;
  static constexpr UINT IDC_HEIGHT = 1285;
  static constexpr UINT IDC_GAP_X = 1286;
  static constexpr UINT IDC_GAP_Y = 1287;
  static constexpr UINT IDC_SPIN_COLUMNS = 1315;
  static constexpr UINT IDC_SPIN_ROWS = 1316;
  static constexpr UINT IDC_SPIN_WIDTH = 1317;
  static constexpr UINT IDC_SPIN_HEIGHT = 1318;
  static constexpr UINT IDC_SPIN_GAP_X = 1319;
  static constexpr UINT IDC_SPIN_GAP_Y = 1320;
  static constexpr UINT IDC_UNIT_WIDTH = 1597;
  static constexpr UINT IDC_UNIT_HEIGHT = 1598;
  static constexpr UINT IDC_UNIT_GAP_X = 1599;
  static constexpr UINT IDC_UNIT_GAP_Y = 1601;

  // The edits' ranges: counts, and lengths in document units.
  static constexpr int kMaxCount = 100;
  static constexpr double kMinSize = 10.0, kMaxSize = 100000000.0;  // 0.01 mm to 100 m
  static constexpr double kMaxGap = 10000000.0;                     // 10 m

  explicit CAutoBoxDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  CUnitEdit m_editColumns, m_editRows, m_editWidth, m_editHeight, m_editGapX, m_editGapY;
  // The display unit while the dialog runs, document units after OK (whole numbers).
  double m_dGapX = 0.0, m_dWidth = 0.0, m_dGapY = 0.0, m_dHeight = 0.0;
  int m_nColumns = 0, m_nRows = 0;
};
