// The resample dialog (template 337): the new pixel size of the selected object's picture, typed
// or set with two sliders, the other side following with the picture's proportions while "keep
// aspect ratio" is on. The caller sets the caption and the view and, after OK, resizes.
#pragma once

#include <string>

#include "platform/framework/dialog.h"

class CDrawView;

class CResampleDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 337;
  static constexpr UINT IDC_WIDTH = 1000;
  static constexpr UINT IDC_HEIGHT = 1005;
  static constexpr UINT IDC_KEEP_ASPECT = 1007;
  static constexpr UINT IDC_WIDTH_SLIDER = 1553;
  static constexpr UINT IDC_HEIGHT_SLIDER = 1554;
  static constexpr int kSliderMax = 32767;

  explicit CResampleDlg(CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnWidthChange();
  void OnHeightChange();
  void OnKeepAspect();

  // The other side for a new width (or height) with the proportions of the starting size; the
  // side as it was when the starting size has no extent to take proportions from.
  static int FollowingSide(int startThis, int startOther, int value, int current);

  int m_nStartHeight = 0;
  int m_nStartWidth = 0;
  CDrawView* m_pView = nullptr;
  std::string m_strCaption;
  BOOL m_bKeepAspect = TRUE;
  int m_nHeight = 0;
  int m_nWidth = 0;

 private:
  void SetWidth(int width);
  void SetHeight(int height);
  void ShowValues();
  bool m_bShowing = false;  // the edits are being written: their change is ours
};
