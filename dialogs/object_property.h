// The position page of the object property sheet ("位置/ｻｲｽﾞ", template 253): where the selection's
// bounds stand and how large they are, in the setup sheet's display unit, whether their width and
// height keep to each other, and whether the selection is locked. A single text may also be
// spread over the new rectangle instead of being scaled.
//
// The page only works out the new rectangle at OK; the view applies it (as one undoable step with
// what the line page changes).
#pragma once

#include "platform/framework/property_page.h"
#include "shell/unit_edit.h"

class CDrawView;

class CObjectProperty : public CPropertyPage {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 253;
  static constexpr UINT IDC_X = 1282, IDC_Y = 1283, IDC_WIDTH = 1284, IDC_HEIGHT = 1288;
  static constexpr UINT IDC_RESIZE = 1365, IDC_SPACING = 1366;
  static constexpr UINT IDC_KEEP_RATIO = 1306, IDC_LOCK = 1307;
  // The unit names beside X, Y, width and height.
  static constexpr UINT IDC_UNIT_X = 1558, IDC_UNIT_Y = 1559, IDC_UNIT_WIDTH = 1560, IDC_UNIT_HEIGHT = 1561;
  static constexpr double kMaxCoordinate = 700000000.0;  // document units

  explicit CObjectProperty(CDrawView* pView = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  // The other side for a width (bWidth) or a height typed with the ratio kept, in the display
  // unit and rounded for it; FALSE (nothing to follow) when the selection started without width
  // or height.
  BOOL FollowingSide(BOOL bWidth, double value, double* pOther) const;

  // ---- fields, in the order of the page's definition
  double m_dStartWidth = 0.0, m_dStartHeight = 0.0;  // document units
  double m_dWidth = 0.0;
  double m_dX = 0.0;
  double m_dY = 0.0;
  double m_dHeight = 0.0;
  int m_nResizeMode = 0;  // 0 scales the selection, 1 spreads a single text's characters
  int m_bKeepRatio = TRUE;
  int m_bLock = FALSE;  // the opener sets it before the sheet opens
  CRect m_rcStart;      // the selection's bounds at opening, document units
  CRect m_rcNew;        // the bounds the OK asks for
  BOOL m_bSingleText = FALSE;
  CUnitEdit m_editY, m_editX, m_editWidth, m_editHeight;

  // Set by OK: the page was shown and confirmed, m_rcNew holds the answer.
  BOOL m_bConfirmed = FALSE;
  CDrawView* m_pView;

 private:
  void OnKeepRatioClicked();
  void OnWidthChanged();
  void OnHeightChanged();
  void OnLockClicked();
  // The other side follows the one typed (bWidth: the width was typed).
  void FollowSide(BOOL bWidth, BOOL bWhileTyping);
  // One edit's text as a number; FALSE when it holds none.
  BOOL ReadEdit(UINT nID, double* pValue) const;
  void WriteEdit(UINT nID, double value);
  // The display values as first shown: a value left as it was keeps the exact starting length.
  double m_dShownX = 0.0, m_dShownY = 0.0, m_dShownWidth = 0.0, m_dShownHeight = 0.0;
  int m_nWriting = 0;
  bool m_bReady = false;
};
