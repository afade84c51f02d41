// The hue dialog ("色相", template 344): hue, brightness and saturation on three sliders with their
// edits, and a live preview on a small private copy of the picture. The object's picture changes
// only when the caller applies the three adjustments after OK.
#pragma once

#include "dialogs/image_preview_copies.h"
#include "platform/framework/dialog.h"

class CDrawView;

class CHueDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 344;
  static constexpr UINT IDC_HUE = 1545;
  static constexpr UINT IDC_PREVIEW = 1548;
  static constexpr UINT IDC_HUE_SLIDER = 1549;
  static constexpr UINT IDC_BRIGHTNESS = 1554;
  static constexpr UINT IDC_BRIGHTNESS_SLIDER = 1555;
  static constexpr UINT IDC_SATURATION = 1556;
  static constexpr UINT IDC_SATURATION_SLIDER = 1557;
  static constexpr UINT IDC_SHOW_PREVIEW = 1822;

  explicit CHueDlg(CWnd* pParent = nullptr);
  ~CHueDlg() override;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct) override;
  void OnDestroy() override;
  void OnHueChange();
  void OnBrightnessChange();
  void OnSaturationChange();
  void OnPreviewCheck();

  // Hue (kind 9), saturation (10) and brightness (11), always all three and in this order: final,
  // on the selected object's picture; otherwise, with the preview on, on the preview copy
  // restarted from the source. False when a step was not applied.
  BOOL ApplyToImage(BOOL bFinal);

  int m_nListIndex = 0;
  int m_nHueMax = 180, m_nBrightnessMax = 100, m_nSaturationMax = 100;
  int m_nHueMin = -180, m_nBrightnessMin = -100, m_nSaturationMin = -100;
  int m_nLastKind = 9;
  CDrawView* m_pView = nullptr;
  CImagePreviewCopies m_copies;
  int m_nHue = 0;
  int m_nBrightness = 0;
  int m_nSaturation = 0;
  int m_bPreview = TRUE;

 private:
  void TakeEdit(UINT nEdit, UINT nSlider, int nMin, int nMax, int& value, int kind);
  void ShowValues();
  void Refresh();
  BOOL m_bInitialising = TRUE;
};
