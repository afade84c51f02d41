// The align dialog ("ｵﾌﾞｼﾞｪｸﾄの変更", template 249): how the selected objects are lined up,
// horizontally (left edges, centres, right edges, equal gaps, no change) and vertically (top
// edges, middles, bottom edges, equal gaps, no change), with a sample of three shapes that shows
// the combination. Both choices open as "no change"; nothing is kept between openings.
#pragma once

#include "model/draw_obj.h"
#include "platform/framework/dialog.h"

class CAlignObjectsDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 249;
  // The first radio button of each group (its choice 0) and the sample button.
  static constexpr UINT IDC_HORIZONTAL = 1300;
  static constexpr UINT IDC_VERTICAL = 1322;
  static constexpr UINT IDC_SAMPLE = 1325;
  // The choices of both groups.
  enum Choice : int { kFirstEdge = 0, kCentre = 1, kLastEdge = 2, kEqualGaps = 3, kNoChange = 4 };

  CAlignObjectsDlg();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct) override;
  // Any radio button: the choices are read and the sample drawn again.
  void OnChoiceClicked();

  // The sample of the two choices in a W x H area from (0, 0).
  static void DrawSample(CDC* pDC, int width, int height, int horizontal, int vertical);

  int m_nVertical = -1;    // radio group 1322
  int m_nHorizontal = -1;  // radio group 1300
};

// The equal gaps that lay the objects edge to edge across the union of their positions: the
// union's width less the sum of the objects' widths, shared by the n - 1 gaps and rounded (and the
// same with heights). FALSE, nothing written, for fewer than two objects.
BOOL ComputeEqualGap(const CDrawObjList& objects, POINT* pGap);
