// The two questions of an image export: the size, resolution, colour depth and range of the
// picture ("ﾌｧｲﾙのｴｸｽﾎﾟｰﾄ", template 333), and the quality of a JPEG file ("JPG 品質ｵﾌﾟｼｮﾝ",
// template 379). The export reads their members after OK.
#pragma once

#include "platform/framework/dialog.h"
#include "shell/unit_edit.h"

class CDrawView;

class CExportImageDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 333;
  static constexpr UINT IDC_WIDTH = 1473;
  static constexpr UINT IDC_RESOLUTION = 1474;
  static constexpr UINT IDC_HEIGHT = 1475;
  static constexpr UINT IDC_DEPTH = 1596;
  static constexpr UINT IDC_KEEP_RATIO = 1827;
  static constexpr UINT IDC_RANGE_PAPER = 1863;
  static constexpr UINT IDC_RANGE_OBJECTS = 1876;
  static constexpr UINT IDC_RANGE_SELECTION = 1890;
  static constexpr int kMaxSize = 1000000;
  // The colour depths of the list, as the image's save takes them.
  static constexpr int kDepth24Bits = 3;

  explicit CExportImageDlg(CDrawView* pView, CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnWidthChange();
  void OnHeightChange();
  void OnRangeChange();
  void OnKeepRatio();

  // The side that keeps the source's proportions for the other side's value; a source without
  // width or height counts as one unit of it. At least one pixel.
  static int FollowingSide(int value, LONG sourceThis, LONG sourceOther);

  int m_bPicture = 0;
  CDrawView* m_pView = nullptr;
  CRect m_source;  // document units: the area the range names
  int m_nResolution = 0;
  int m_nWidth = 1;
  int m_nDepth = -1;
  int m_nHeight = 1;
  int m_nRange = -1;
  int m_bKeepRatio = 0;
  // Set by the export when it opens the dialog again after a size it could not make: the values
  // just entered are shown rather than those of the profile.
  bool m_bAgain = false;

 private:
  void SetSource();
  void ShowValue(UINT id, int value);
  CUnitEdit m_editResolution;
  CUnitEdit m_editWidth;
  CUnitEdit m_editHeight;
  bool m_bShowing = false;  // an edit is being written: its change is ours
};

class CJpgQualityDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 379;
  static constexpr UINT IDC_QUALITY = 1613;
  static constexpr UINT IDC_SLIDER = 1614;

  explicit CJpgQualityDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

  BOOL OnInitDialog() override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnOK() override;
  void OnQualityChange();

  // The imaging toolkit's JPEG factor of a slider position 0 (worst) to 10 (best): a smaller
  // factor keeps more of the picture.
  static int QualityFactor(int position);

  // The slider position while the dialog is open; the toolkit's factor after OK.
  int m_nQuality = 10;

 private:
  CUnitEdit m_editQuality;
  bool m_bShowing = false;
};
