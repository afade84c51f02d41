// The 3-D and shadow dialog ("3D/影", template 312): a cast shadow or a 3-D extrusion of the
// selected object, its direction on a dial, and a live miniature of the result. Its settings are
// kept in "Extrude Section" (read on opening and brought into range, written on OK only).
//
// With the shadow kind the effect is the shadow's height and the end colour the shadow's; with
// 3-D the depth is the distance between two layers of the stack (0.1 to 20 mm, shown in the
// setup's unit), the steps its number of layers and the effect the size of the farthest one, its
// colours running from the start colour (nearest) to the end colour. The depth slider and spin
// count in tenths of a millimetre.
#pragma once

#include "platform/framework/dialog.h"
#include "platform/framework/spin_button_ctrl.h"
#include "shell/colour_picker.h"
#include "shell/unit_edit.h"

class CDC;
class CDrawDoc;
class CObjGroup;
class CObjPoly;

class CExtrudeDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 312;
  // Controls.
  static constexpr UINT IDC_SHADOW = 1861, IDC_3D = 1874;
  static constexpr UINT IDC_DEPTH = 1799, IDC_DEPTH_SPIN = 1800, IDC_DEPTH_SLIDER = 1801,
                        IDC_DEPTH_UNIT = 1002;
  static constexpr UINT IDC_EFFECT_SLIDER = 1802, IDC_EFFECT = 1803, IDC_EFFECT_SPIN = 1804;
  static constexpr UINT IDC_STEPS_SLIDER = 1805, IDC_STEPS = 1283, IDC_STEPS_SPIN = 1285;
  static constexpr UINT IDC_DIAL = 1806, IDC_DIRECTION = 1807, IDC_DIRECTION_SPIN = 1808;
  static constexpr UINT IDC_FACE_COLOUR = 1282, IDC_START_COLOUR = 1284, IDC_END_COLOUR = 1286;
  static constexpr UINT IDC_START_LABEL = 1461;
  static constexpr UINT IDC_PREVIEW = 1426;
  // "Narrow Index" when the profile has none: a depth of 1 mm (10 x the depth in 1/1000 mm).
  static constexpr int kFirstUseNarrow = 10000;

  CExtrudeDlg();
  ~CExtrudeDlg() override;

  // The effect group of the chosen kind and values made from the source path for the document
  // (the members put on its current page).
  CObjGroup* MakeEffectObject(CObjPoly* pSource, CDrawDoc* pDoc);

  // The preview: the source copied, fitted into 100 device units on its longer side and centred
  // in a W x H area from (0, 0) on white, drawn with its effect. Nothing but the white for a
  // source without width and height.
  void DrawPreview(CDC* pDC, int width, int height);
  // The dial: a grey disc with a green dot at the direction, in a W x H area from (0, 0).
  void DrawDial(CDC* pDC, int width, int height) const;
  // The direction (0 to 359) of a screen point seen from the centre of the dial window's
  // rectangle, counter-clockwise from its right edge's midpoint.
  int DirectionAt(POINT screenPoint) const;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  // Mouse messages addressed to the dial turn it while the left button is held.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- state, in the order of the dialog's definition
  CObjPoly* m_pPreviewSource = nullptr;  // a copy of the object, owned by the opener
  CUnitEdit m_editDepth;
  CSpinButtonCtrl m_spinDirection;
  CSpinButtonCtrl m_spinEffect;
  CSpinButtonCtrl m_spinDepth;
  CSpinButtonCtrl m_spinSteps;
  CColourPicker m_pickStart;
  CColourPicker m_pickEnd;
  CColourPicker m_pickFace;
  int m_nSteps = 1;       // 1..200, "Length Index"
  int m_nKind = 1;        // 0 shadow, 1 3-D, "Shadow Index"
  double m_dDepth = 0.1;  // display unit of the depth edit, "Narrow Index"
  int m_nEffect = 1;      // 1..100 percent, "Shape Index"
  int m_nDirection = 0;   // degrees 0..360, "Direction Index"
  BOOL m_bDialDragging = FALSE;
  // The drawing colour, which the opener sets from the object before the dialog runs (not kept).
  COLORREF m_faceColour = RGB(255, 255, 255);

 private:
  void OnKindClicked();
  void OnDepthChanged();
  void OnStepsChanged();
  void OnEffectChanged();
  void OnDirectionChanged();
  void OnStepsUpdate();
  void OnEffectUpdate();
  void OnDirectionUpdate();
  void OnDepthUpdate() {}
  void OnDepthSpin(NMHDR* pNotify, LRESULT* pResult);
  // The typed text of an edit is refused when it is not a whole number below the limit (nor,
  // with bNoLeadingZero, one that starts with "0"): the controls are set back from the members.
  void CheckTyping(UINT nID, int limit, bool bNoLeadingZero);
  // The edits read into the members without the checks of OK: a text that is no number leaves its
  // member as it was.
  void ReadControls();
  void WriteControls();
  void EnableKindControls();
  void RedrawPreview();
  void RedrawDial();
  // The depth slider and spin at the depth, in tenths of a millimetre.
  int DepthTenths() const;
  CWnd* Item(UINT nID) const { return GetDlgItem(static_cast<int>(nID)); }
  // Set while the dialog writes its own controls: their change notifications are its own.
  int m_nWriting = 0;
  bool m_bReady = false;
};
