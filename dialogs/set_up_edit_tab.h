// The edit and grid page ("編集/ｸﾞﾘｯﾄﾞ", template 248) of the settings sheet: the undo limit, the
// knife's cut width, the keyboard move step, the grid (shown, spacing, snapping and its reach),
// snapping to guide lines and its reach, auto-save and its interval, and whether pictures are saved
// inside documents. The lengths show in the unit chosen on the page settings page of the same
// sheet, stored or not. The page only stores: the view and the main frame take the values when
// the sheet's OK is applied. A page the user never opened writes nothing.
#pragma once

#include "platform/framework/property_page.h"
#include "platform/framework/spin_button_ctrl.h"
#include "shell/unit_edit.h"

class CSetUpEditTab : public CPropertyPage {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 248;
  static constexpr UINT IDC_GRID_GAP = 1282;  // grid capture distance, pixels
  static constexpr UINT IDC_GUIDE_GAP = 1283;
  static constexpr UINT IDC_KNIFE = 1284;
  static constexpr UINT IDC_MOVE = 1285;
  static constexpr UINT IDC_SNAP_GRID = 1316;
  static constexpr UINT IDC_GUIDE_GAP_SPIN = 1317;
  static constexpr UINT IDC_GRID_GAP_SPIN = 1319;
  static constexpr UINT IDC_GRID_SIZE = 1320;
  static constexpr UINT IDC_GRID_SIZE_SPIN = 1321;
  static constexpr UINT IDC_MINUTES = 1346;
  static constexpr UINT IDC_MINUTES_SPIN = 1347;
  static constexpr UINT IDC_AUTO_SAVE = 1367;
  static constexpr UINT IDC_KNIFE_UNIT = 1397;
  static constexpr UINT IDC_MOVE_UNIT = 1398;
  static constexpr UINT IDC_SAVE_INSIDE = 1460;
  static constexpr UINT IDC_GRID_UNIT = 1545;
  static constexpr UINT IDC_UNDO = 1580;
  static constexpr UINT IDC_UNDO_SPIN = 1613;
  static constexpr UINT IDC_SNAP_GUIDES = 1842;
  static constexpr UINT IDC_SHOW_GRID = 1853;

  CSetUpEditTab();

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The view's own switches, which the page opens with in place of the stored ones.
  void SetGridFlags(BOOL bSnapToGrid, BOOL bSnapToGuides, BOOL bShowGrid);

  // ---- fields, in the order of the page's definition
  CUnitEdit m_editKnife, m_editGridSize, m_editUndo, m_editMove;
  CSpinButtonCtrl m_spinUndo, m_spinMinutes, m_spinGridSize, m_spinGridGap, m_spinGuideGap;
  BOOL m_bShowGrid = FALSE;
  BOOL m_bSnapToGrid = FALSE;
  BOOL m_bSnapToGuides = FALSE;
  int m_nGridGap = 0;
  int m_nMinutes = 0;
  BOOL m_bAutoSave = FALSE;
  BOOL m_bSaveInside = FALSE;
  double m_dKnifeWidth = 0.0;
  int m_nGuideGap = 0;
  double m_dGridSize = 0.0;
  int m_nUndoCount = 0;
  double m_dMoveStep = 0.0;

 protected:
  void OnShowGrid();
  void OnSnapGrid();
  void OnSnapGuides();
  void OnAutoSave();

 private:
  void AskUnit();
  void SetRanges();
  void ShowUnitNames();
  void EnablePair(UINT nEdit, UINT nSpin, BOOL bEnable);
  bool m_bGridFlagsGiven = false;
  BOOL m_bGivenSnapToGrid = FALSE, m_bGivenSnapToGuides = FALSE, m_bGivenShowGrid = FALSE;
  bool m_bActivatedOnce = false;
};
