// The effect strength dialog ("ﾌｨﾙﾀ構成", template 335) of the Image menu's effects: a value on a
// slider and in an edit, for emboss a direction and for noise a channel, and a live preview of the
// effect on a small private copy of the picture. The object's picture changes only when the
// caller applies the effect after OK.
#pragma once

#include <string>

#include "dialogs/image_preview_copies.h"
#include "platform/framework/dialog.h"

class CDrawView;

class CFilterConfigDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 335;
  static constexpr UINT IDC_VALUE = 1545;
  static constexpr UINT IDC_PREVIEW = 1548;
  static constexpr UINT IDC_SLIDER = 1549;
  static constexpr UINT IDC_LIST = 1551;
  static constexpr UINT IDC_SHOW_PREVIEW = 1822;

  explicit CFilterConfigDlg(CWnd* pParent = nullptr);
  ~CFilterConfigDlg() override;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct) override;
  void OnDestroy() override;
  void OnValueChange();
  void OnListChange();
  void OnPreviewCheck();

  // The effect of the kind with the list choice and the value: final, on the selected object's
  // picture; otherwise, with the preview on, on the preview copy (restarted from the source) with
  // the value scaled by the preview factor. False when nothing was applied.
  BOOL ApplyFilter(int kind, BOOL bFinal);
  // The preview copies made again for the preview button as it is now, and refreshed.
  void MakePreviewCopies();

  // ---- set by the caller before DoModal
  int m_nListIndex = 0;
  BOOL m_bShowDirections = FALSE;
  BOOL m_bShowChannels = FALSE;
  int m_nMax = 50;
  int m_nMin = 0;
  int m_nKind = 0;
  CDrawView* m_pView = nullptr;
  std::string m_strCaption;
  int m_nValue = 0;

  // ---- the dialog's own state
  double m_dPreviewFactor = 1.0;
  int m_bPreview = TRUE;
  CImagePreviewCopies m_copies;

 private:
  void Refresh();
  void ShowValue();
  BOOL m_bInitialising = TRUE;
};
