// The rounding dialog ("丸め", template 187): the ratio (0 to 50 %) by which the corners of the
// selected paths are rounded, with a preview of the first selected path rounded as the command
// will round it. It opens at 0 % every time and keeps nothing.
#pragma once

#include "platform/framework/dialog.h"
#include "shell/unit_edit.h"

class CDrawView;
class CObjPoly;

class CRoundDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 187;
  static constexpr UINT IDC_RATIO = 1282;
  static constexpr UINT IDC_PREVIEW = 1466;
  static constexpr UINT IDC_SLIDER = 1467;
  static constexpr UINT IDC_SPIN = 1469;

  explicit CRoundDlg(CDrawView* pView = nullptr, CWnd* pParent = nullptr);
  ~CRoundDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct) override;
  void OnRatioUpdate();

  // The copy drawn into a W x H area from (0, 0): white, the copy's longer side filling the area
  // less 5 pixels each side, centred along the other (at the screen's pixels per inch). Nothing
  // but white for a copy of no extent or no copy.
  static void DrawPreview(CDC* pDC, int width, int height, CObjPoly* pCopy);

  CUnitEdit m_editRatio;
  CDrawView* m_pView = nullptr;
  CObjPoly* m_pPreview = nullptr;  // owned; belongs to no document
  int m_nRatio = 0;
  int m_nPreviewWidth = 0, m_nPreviewHeight = 0;
  BOOL m_bInitialising = TRUE;

 private:
  void RebuildPreview();
  void FreePreview();
};

// Rounds every corner of the path between on-curve nodes by the factor (0 to 0.5 of the shorter
// side) and recomputes its bounds. FALSE, nothing changed, when the rounding gives no path.
BOOL RoundPathCorners(CObjPoly* pPath, double factor);
