// The panorama-copy dialog ("ﾊﾟﾉﾗﾏのｺﾋﾟｰ", template 444): copies of one object laid one after
// another along a path, either a number of them spread over the path or as many as fit at a
// spacing; above, on or below the path at a distance; turned along the path or not; the path kept
// or hidden. Two previews show the object and the path; "<->" exchanges their roles when the
// object can serve as the path (a path object of one subpath at most).
//
// Its values are kept in the profile section "PolyPanorama": read when it opens (brought into
// range), written on OK only. Lengths are edited in the display unit and handed to the caller in
// document units (1/1000 mm).
#pragma once

#include "model/draw_obj.h"
#include "platform/framework/dialog.h"
#include "platform/gdi/bitmap.h"
#include "shell/unit_edit.h"

class CDC;
class CObjPoly;

class CPanoramaCopyDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 444;
  static constexpr UINT IDC_BY_COUNT = 9629;  // the first of the copy-type radio buttons
  static constexpr UINT IDC_BY_SPACING = 9630;
  static constexpr UINT IDC_COUNT = 9631;
  static constexpr UINT IDC_SPACING = 9632;
  static constexpr UINT IDC_GAP = 9633;
  static constexpr UINT IDC_ROTATE = 9634;
  static constexpr UINT IDC_DELETE_PATH = 9635;
  static constexpr UINT IDC_SWAP = 9636;
  static constexpr UINT IDC_OBJECT_PREVIEW = 9637;
  static constexpr UINT IDC_PATH_PREVIEW = 9638;
  static constexpr UINT IDC_ALIGN_ABOVE = 9639;  // the first of the three align radio buttons
  static constexpr UINT IDC_ALIGN_ON = 9640;
  static constexpr UINT IDC_ALIGN_BELOW = 9641;
  static constexpr UINT IDC_GAP_UNIT = 9642;
  static constexpr UINT IDC_SPACING_UNIT = 9643;
  static constexpr UINT IDC_ALLOW_GAP = 9644;

  CPanoramaCopyDlg();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct) override;
  void OnSwap();
  void OnByCount();
  void OnBySpacing();
  void OnAlign();

  // Whether the object can take the path's place: a path object of one subpath at most.
  static bool CanGuide(const CDrawObj* pObj);
  // A preview of the object in the rectangle: white, and a copy of the object fitted into a box of
  // 120 device units at most on its longer side, centred. An object without extent shows nothing.
  static void DrawPreview(CDC* pDC, const RECT& rc, const CDrawObj* pObj);

  CObjPoly* m_pPath = nullptr;    // the copies follow it (set by the caller)
  CDrawObj* m_pObject = nullptr;  // what is copied (set by the caller)
  CUnitEdit m_editGap;            // 9633
  CUnitEdit m_editCount;          // 9631
  CUnitEdit m_editSpacing;        // 9632
  int m_nCopyCount = 5;           // 1..500
  int m_nAlign = 1;               // 0 above, 1 on, 2 below the path
  double m_dGap = 0.0;            // the display unit while the dialog runs, 1/1000 mm after OK
  int m_bRotate = 1;
  int m_bDeletePath = 0;
  int m_bAllowGap = 0;          // by spacing: spread evenly over the path instead
  double m_dCopySpacing = 0.0;  // the display unit while the dialog runs, 1/1000 mm after OK
  int m_nCopyType = 0;          // 0 by count, 1 by spacing
  CBitmap m_bmAbove;            // 420
  CBitmap m_bmBelow;            // 422
  CBitmap m_bmOn;               // 421

 private:
  void EnableForCopyType();
};
