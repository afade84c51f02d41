// The tool palette: a dialog bar of fourteen tool buttons in two columns, which act as one radio
// group and send their tools' commands, and two swatches showing the current line and fill
// colours. A double click on a swatch chooses its colour in the colour dialog and applies it to
// the selection of the active drawing. The colour palette bar, the hand tool and the property
// pages write the four colour fields and repaint the bar.
#pragma once

#include "platform/framework/dialog_bar.h"
#include "platform/framework/static_ctrl.h"
#include "platform/framework/tool_tip_ctrl.h"
#include "shell/custom_icon_button.h"

struct NMHDR;

class CToolBoxBar : public CDialogBar {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 425;
  static constexpr UINT kLineSwatch = 1656;
  static constexpr UINT kFillSwatch = 1657;
  static constexpr int kToolCount = 14;
  // The tools in the bar's order: command, bitmap (normal and pressed face side by side), place in
  // the bar's client area and the string of its tip.
  struct Tool {
    UINT command;
    UINT bitmap;
    int x, y;
    UINT tip;
  };
  static const Tool kTools[kToolCount];

  CToolBoxBar();
  using CDialogBar::Create;

  // Creates the bar from template 425 and lays it out (OnInitDialog).
  BOOL Create(CWnd* pParentWnd, UINT nStyle, UINT nID);
  // Binds the buttons and swatches, gives the buttons their faces, places everything, and makes
  // the swatches' tips. FALSE when the controls cannot be taken over.
  BOOL OnInitDialog();
  // Draws both swatches from the colour fields.
  void DrawColorSwatches();
  // The tool button of a command, or null.
  CCustomIconButton* GetToolButton(UINT nCommand);

  BOOL m_bNullFill = FALSE;
  BOOL m_bNullLine = FALSE;
  COLORREF m_crLine = 0;
  COLORREF m_crFill = 0xFFFFFF;
  CToolTipCtrl m_toolTip;
  CCustomIconButton m_buttons[kToolCount];
  // The swatches paint themselves through the bar, so what DrawColorSwatches draws stays.
  class CSwatch : public CStatic {
   public:
    CToolBoxBar* m_pBar = nullptr;

   protected:
    void OnPaint() override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  };
  CSwatch m_wndLine;
  CSwatch m_wndFill;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  void OnUpdateOtherTools(CCmdUI* pCmdUI);
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  // 1000 for the line swatch, 1001 for the fill swatch, -1 for neither (bar client point).
  int HitTestSwatch(CPoint point);

 protected:
  void OnPaint() override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;

 private:
  void DrawSwatch(CSwatch& swatch, CDC* pDC);
};
