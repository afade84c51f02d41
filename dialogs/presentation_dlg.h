// The presentation settings dialog ("ﾌﾟﾚｾﾞﾝﾃｰｼｮﾝ設定", template 403): the transition between pages with
// a live preview, automatic advance and its interval, and the pages' gradient background, each for the
// current page or every page. Its values live in "Presentation" of the profile; the view writes most
// of them after OK.
//
// The preview plays the chosen transition on the preview button through the toolkit's transition
// painter, frame by frame on the button's timer: the dialog keeps answering meanwhile (OK and Cancel
// included), a newer choice stops the running transition and plays its own, and a repaint without a
// new choice shows the page at once.
#pragma once

#include <cstdint>
#include <string>

#include "model/gradation.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/dialog.h"
#include "platform/framework/list_box.h"
#include "platform/framework/spin_button_ctrl.h"
#include "platform/imaging/img_bitmap.h"

class CDrawView;

class CPresentationDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 403;
  static constexpr UINT IDC_PREVIEW = 1613;         // the owner-drawn preview button
  static constexpr UINT IDC_EFFECTS = 1614;         // the transition list
  static constexpr UINT IDC_EFFECT_RANGE = 1616;    // the transition for the current page or all
  static constexpr UINT IDC_GRADIENT_RANGE = 1617;  // the gradient for the current page or all
  static constexpr UINT IDC_GRADATION = 1624;       // ">>>": the gradation dialog
  static constexpr UINT IDC_AUTO = 1626;            // "自動(&A)"
  static constexpr UINT IDC_INTERVAL = 1637;        // x 0.5 s
  static constexpr UINT IDC_SPIN = 1639;
  static constexpr UINT IDC_PREVIEW_CHECK = 1828;   // "ﾌﾟﾚﾋﾞｭｰ(&V)"
  static constexpr UINT IDC_GRADIENT_CHECK = 1846;  // "ｸﾞﾗﾃﾞｰｼｮﾝ(&G)"

  // The transitions of the list, in its order: the effect code of each item (its text is the item
  // of the same index in the string table's list).
  static constexpr int kEffectCount = 21;
  static constexpr int kEffectCodes[kEffectCount] = {1000,  2001,  2000, 2003, 2002, 3001, 3000,
                                                     11001, 11000, 6000, 6001, 6002, 6003, 7001,
                                                     7000,  7003,  7002, 5000, 5001, 5002, 5003};
  static constexpr int kNoEffect = 1000;
  // Words of the settings block (laid out as a page's).
  static constexpr int kWordEffect = 0, kWordGradientFlag = 8, kWordGradient = 9, kWordAutoAdvance = 47;
  static constexpr int kSettingsWords = 48;

  explicit CPresentationDlg(CWnd* pParent = nullptr);
  ~CPresentationDlg() override;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  // Stops the preview's transition and frees the preview picture before the window goes.
  BOOL DestroyWindow() override;
  void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct) override;

  void OnEffectSelected();
  void OnPreviewClicked();
  void OnGradientClicked();
  void OnAutoClicked();
  void OnGradationClicked();
  void OnEffectRangeChosen();
  void OnGradientRangeChosen();

  // The gradient of words 9 to 46, and writing one there.
  GradationRecord Gradient() const;
  void SetGradient(const GradationRecord& rec);
  // The item whose text equals the name (ASCII case ignored), searched from item 1 round to item 0;
  // -1 for none.
  int FindEffect(const std::string& name) const;
  // Renders the view's current page into the preview picture (empty without a view window).
  void BuildPreviewPicture();
  // Where the preview picture goes in the preview button: centred in a w x h area.
  RECT PreviewRect(int w, int h) const;

  // ---- members, in the order of the dialog's definition
  ImgBitmap m_preview;  // the current page rendered for the preview
  CDrawView* m_pView = nullptr;
  int32_t m_settings[kSettingsWords]{};
  BOOL m_bEffectChosen = FALSE;  // a transition was picked since the last preview paint
  BOOL m_bGradient = TRUE;
  BOOL m_bPaper = FALSE;
  BOOL m_bPreview = TRUE;
  int m_nItemCount = 0;
  int m_nEffectRange = 1;  // 0 the current page, 1 every page
  int m_nGradientRange = 1;
  int m_nEffectIndex = -1;
  std::string m_strEffectName;
  CSpinButtonCtrl m_spin;
  CComboBox m_comboEffectRange, m_comboGradientRange;
  CListBox m_listEffects;
  int m_nInterval = 1;    // half seconds
  BOOL m_bAbort = FALSE;  // a newer choice asks the running transition to stop

 private:
  CWnd* PreviewButton() const { return GetDlgItem(static_cast<int>(IDC_PREVIEW)); }
  void RedrawPreview();
};
