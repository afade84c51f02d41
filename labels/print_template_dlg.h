// The print template dialog ("印刷ﾃﾝﾌﾟﾚｰﾄ設定", template 428): the current page of the
// document's label sheet template in a small picture, one cell per object of that page. A click on
// a cell switches it between printed (yellow) and not printed (white); the numbering order, down
// the columns ("縦") or across the rows ("横"), decides which record of a merge goes into which
// printed cell, and "ﾌﾟﾚﾋﾞｭｰ" shows the numbers in the cells. The label bar's template command
// runs it and copies the cells into the view's label-cell table after OK.
//
// The picture's cells and the view's table are paired by index, up to the shorter of the two: a
// template that has gained objects since the table was built shows its new cells not printed.
#pragma once

#include <memory>
#include <string>

#include "model/coord_mapper.h"
#include "model/draw_obj.h"
#include "platform/framework/button.h"
#include "platform/framework/dialog.h"

class CDrawDoc;
class CDrawView;

// One cell of the picture, one per object of the template page, in list order.
struct PreviewCell {
  DWORD m_nOrder = 0;  // 0: not numbered
  CRect m_rect;        // in the picture's pixels
  DWORD m_bPrint = 0;
};

// The picture (control 1731): an owner-drawn button that paints the template page itself.
class CTemplatePreviewButton : public CButton {
 public:
  CTemplatePreviewButton() = default;
  ~CTemplatePreviewButton() override;
  CTemplatePreviewButton(const CTemplatePreviewButton&) = delete;
  CTemplatePreviewButton& operator=(const CTemplatePreviewButton&) = delete;

  // Opens the template without a window and lays its page into the client rectangle, the cells
  // taking the view's order numbers and print flags. Nothing when the template does not open: the
  // opening has said why, and is not tried again while the dialog runs (every paint would say it
  // once more).
  void CalcLayout(CDC* pDC);
  void NumberDownColumns();
  void NumberAcrossRows();
  // Numbers the cells in m_nOrder.
  void Renumber();
  // The cells and the legend's numbers drawn over the page.
  void DrawCellNumbers(CDC* pDC);

  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void DrawItem(LPDRAWITEMSTRUCT) override {}

  // ---- state, in the order of the button's definition
  CDrawView* m_pView = nullptr;
  int m_nOrder = 0;  // 0 down the columns, 1 across the rows
  BOOL m_bShowNumbers = FALSE;
  int m_nCells = 0;
  std::unique_ptr<PreviewCell[]> m_pCells;
  CRect m_rcPage;    // the page in the client area
  CRect m_rcClient;  // the client area
  CCoordMapper m_mapper;
  CDrawDoc* m_pTemplateDoc = nullptr;
  CDrawObjList* m_pPageObjects = nullptr;
  std::string m_strTemplatePath;

 private:
  void Number(int order);
  bool m_bOpenFailed = false;
};

class CPrintTemplateDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 428;
  static constexpr UINT IDC_SHEET = 1731;
  static constexpr UINT IDC_TEMPLATE_NAME = 1733;
  static constexpr UINT IDC_VERTICAL = 1869;  // the first of the two order radio buttons
  static constexpr UINT IDC_HORIZONTAL = 1886;
  static constexpr UINT IDC_SHOW_ORDER = 1834;

  explicit CPrintTemplateDlg(CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnOrderVertical();
  void OnOrderHorizontal();
  void OnShowOrder();

  // ---- state, in the order of the dialog's definition
  CTemplatePreviewButton m_wndSheet;
  std::string m_strTemplateName;
  int m_nOrder = 0;
  int m_bShowOrder = FALSE;
  std::string m_strTemplatePath;  // set by the caller
  CDrawView* m_pView = nullptr;   // set by the caller
};

// The cells of the objects of a template page laid out by the mapper: each object's position in
// pixels, grown by one pixel at the right and the bottom, moved to the page's corner.
void LayoutTemplateCells(const CDrawObjList& objects, const CCoordMapper& mapper, CPoint pageCorner,
                         PreviewCell* pCells);
