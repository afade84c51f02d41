// The polygon dialog ("ﾎﾟﾘｺﾞﾝ設定", template 298): the corners (3 to 36) and the depth (0 to 100 %)
// of the shape tool's own polygon, with a preview; a depth other than 0 makes a star. Kept in
// "Stardlg Section" between openings; OK writes it, Cancel leaves it. OK is unavailable while the
// corner count is out of its range.
#pragma once

#include "platform/framework/dialog.h"
#include "shell/unit_edit.h"

class CStarDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 298;
  static constexpr UINT IDC_CORNERS = 1282;
  static constexpr UINT IDC_DEPTH = 1283;
  static constexpr UINT IDC_SPIN = 1377;
  static constexpr UINT IDC_SLIDER = 1454;
  static constexpr UINT IDC_PREVIEW = 1455;
  static constexpr int kMinCorners = 3, kMaxCorners = 36;

  explicit CStarDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct) override;
  void OnCornersChange();
  void OnDepthChange();

  // The polygon drawn into a W x H area from (0, 0), 10 pixels in from each side, on white; only
  // white for a corner count out of range.
  static void DrawPreview(CDC* pDC, int width, int height, int corners, int depth);

  BOOL m_bStar = FALSE;  // for the caller
  BOOL m_bInitialising = TRUE;
  CUnitEdit m_editCorners;
  CUnitEdit m_editDepth;
  int m_nCorners = 0;
  int m_nDepth = 0;

 private:
  void RedrawPreview();
};
