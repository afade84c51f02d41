// The line page of the object property sheet ("ﾗｲﾝ&ﾍﾟｲﾝ", template 260), present when exactly one
// path is selected: its pen from the fifteen entries of the line list (a width of the user's own
// first), and its fill and line colours from two colour pickers.
//
// The page only collects the answer; the view applies it at OK, in one undoable step with the
// position page's change, so that Cancel leaves the path as it was, colours included.
#pragma once

#include "platform/framework/property_page.h"
#include "shell/colour_picker.h"
#include "shell/line_width_combo_box.h"
#include "shell/unit_edit.h"

class CDrawView;
class CObjPoly;

class CObjectPropertyLine : public CPropertyPage {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 260;
  static constexpr UINT IDC_LINE_LIST = 1282;
  static constexpr UINT IDC_USER_WIDTH = 1593, IDC_USER_LABEL = 1594, IDC_USER_UNIT = 1595;
  static constexpr UINT IDC_FILL_COLOUR = 1650, IDC_LINE_COLOUR = 1813;
  static constexpr UINT IDC_LINE_GROUP = 1669;
  // The line group's size in pixels without and with the user's own width.
  static constexpr int kGroupWidth = 228, kGroupShort = 94, kGroupTall = 123;

  // What a colour picker's choice asks of the path.
  enum ColourChoice { kUnchanged, kTransparent, kColour };

  explicit CObjectPropertyLine(CDrawView* pView = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The pen of a list entry (-1 none chosen) and a width of the user's own in mm: entries 1 to 14
  // from the preset table, 0 a solid pen of that width (at least 1/1000 mm), none a solid pen of
  // width 1.
  static void PenOfEntry(int index, double userWidth, int* pStyle, LONG* pWidth);

  // ---- fields, in the order of the page's definition
  CLineWidthComboBox m_lineList;
  CUnitEdit m_editUserWidth;  // always in mm
  CColourPicker m_pickFill, m_pickLine;
  double m_dUserWidth = 0.0;  // mm

  // The answer, set by OK.
  BOOL m_bConfirmed = FALSE;
  int m_nPenStyle = 0;
  LONG m_nPenWidth = 1;
  ColourChoice m_fillChoice = kUnchanged, m_lineChoice = kUnchanged;
  COLORREF m_crFill = 0xFFFFFF, m_crLine = 0;
  CDrawView* m_pView;

 private:
  CObjPoly* Path() const;
  void OnLineListChanged();
  // The user's width controls shown (bShow) or hidden, the line group sized to suit.
  void ShowUserWidth(BOOL bShow);
  // Chosen in the pickers since the page opened; taken over at OK.
  ColourChoice m_pendingFill = kUnchanged, m_pendingLine = kUnchanged;
  COLORREF m_crPendingFill = 0xFFFFFF, m_crPendingLine = 0;
};
