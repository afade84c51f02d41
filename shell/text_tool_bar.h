// The main frame's text tool bar: the font list, the character-height box, the alignment buttons
// and the display-method button; and the gaps, pen style and pen width that new texts take
// (profile section "CharInfo Section", read at creation and written when the bar goes). A face or
// height chosen here goes to the bar's owner (the frame, which carries it to the active drawing).
#pragma once

#include <string>

#include "platform/framework/notify.h"
#include "platform/framework/tool_bar.h"
#include "shell/font_combo_box.h"
#include "shell/tool_combo_box.h"

class CDrawView;

// What the bar tells its owner: a face (the font list's selection index) or a height (1/1000 mm)
// chosen, with the main frame's current character height.
struct TextBarNotify {
  NMHDR hdr;
  UINT command = 0;
  int value = 0;
  int currentHeight = 0;
};

class CTextToolBar : public CToolBar {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT kIdFontCombo = 32903;
  static constexpr UINT kIdHeightCombo = 32993;
  static constexpr UINT kNotifyCode = 0x1000;
  static constexpr UINT kBitmap = 307;

  CTextToolBar();
  using CWnd::Create;

  // Creates the bar (style 0x4028B0, flat buttons); FALSE when that fails.
  BOOL Create(CWnd* pParentWnd, UINT nID);
  // Puts the two boxes into the first two separators and shows them.
  void PositionCombos();

  // Style = pen style, both widths = pen width, colour 0.
  void GetLogPen(LOGPEN* pPen) const;
  // The height box's text as 1/1000 mm by the display unit ("FontUnit": 0 millimetres, 1 and 2
  // points; 0 for any other unit).
  int GetHeightValue() const;
  // Shows a height given in 1/1000 mm in the height box.
  void SetHeightValue(int h);
  int GetLineGap() const { return m_nLineGap; }
  void SetLineGap(int gap) { m_nLineGap = gap; }
  int GetCharGap() const { return m_nCharGap; }
  void SetCharGap(int gap) { m_nCharGap = gap; }
  // Fills the height list for the display unit (the view refills it when the unit changes).
  void FillHeightList();
  // Selects the listed face of that name (whole name, case ignored); FALSE when none is listed.
  BOOL SelectFace(const std::string& face);
  // Tells the owner (the parent when the bar has none) with a TextBarNotify.
  void NotifyOwner(UINT nCommand, int nValue);
  // A height entered in the height box (Enter): the text being typed takes it as it takes a
  // height chosen from the list, and the owner is told.
  void HeightEntered(int nHeight);

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  // A docked bar keeps 5 pixels for its gripper: its client area moves along the side it is docked
  // at (right at the top or bottom, down at the left or right); a floating bar has no gripper.
  void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) override;
  // While the text tool types into a text (text_tool_bar_typing.cpp): the marked single-byte
  // characters take the chosen face; the marked characters, or an empty text or line, the height.
  void ApplyFaceToTypedText(CDrawView* pView);
  void ApplyHeightToTypedText(CDrawView* pView, int oldHeight, int newHeight);

  CFontComboBox m_wndFont;
  CToolComboBox m_wndHeight;
  // The selected face (UTF-8), empty while none is selected, and the height box's text: kept with
  // the boxes, and what the frame hands to new characters.
  std::string m_faceName;
  std::string m_heightText;
  int m_nPenWidth = 1;
  int m_nPenStyle = 0;
  int m_nLineGap = 5;
  int m_nCharGap = 5;
  int m_nBarHeight = 34;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;

 private:
  void OnFontChosen();
  void OnHeightChosen();
  // After a choice from either list: the active drawing view takes the keyboard again.
  void ReturnFocusToDrawing();
  void OnFontSelChange();
  void OnHeightEdited();
  // The face of the font list's selection, or empty.
  std::string SelectedFace() const;
  // Selects a face by the beginning of its name, else the face the alias table puts in its place.
  BOOL SelectFaceByPrefix(const std::string& face);
};
