// The panorama dialog ("ﾊﾟﾉﾗﾏ", template 147): which edge of a shape a text follows (top, left,
// right, bottom), whether it runs the other way round, whether it is stretched over the edge's
// length, how it lies against the edge (above, centred on or below it) and its distance from the
// edge. A picture shows the chosen edge and sense.
//
// Its values are kept in the profile section "Panorama": read when it opens (brought into range),
// written on OK only. The distance is edited in the display unit and handed to the caller in
// document units (1/1000 mm).
#pragma once

#include <string>

#include "platform/framework/bitmap_button.h"
#include "platform/framework/dialog.h"
#include "platform/gdi/bitmap.h"
#include "shell/unit_edit.h"

class CPanoramaDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 147;
  static constexpr UINT IDC_PICTURE = 1288;
  static constexpr UINT IDC_TOP = 1072;
  static constexpr UINT IDC_LEFT = 1073;
  static constexpr UINT IDC_RIGHT = 1074;
  static constexpr UINT IDC_BOTTOM = 1075;
  static constexpr UINT IDC_REVERSE = 1286;
  static constexpr UINT IDC_FIT_LENGTH = 1290;
  static constexpr UINT IDC_ALIGN_ABOVE = 9639;  // the first of the three align radio buttons
  static constexpr UINT IDC_ALIGN_ON = 9640;
  static constexpr UINT IDC_ALIGN_BELOW = 9641;
  static constexpr UINT IDC_GAP = 9633;
  static constexpr UINT IDC_GAP_UNIT = 9642;

  explicit CPanoramaDlg(CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnTop() { SetDirection(1); }
  void OnLeft() { SetDirection(2); }
  void OnRight() { SetDirection(3); }
  void OnBottom() { SetDirection(4); }
  void OnReverse();
  void OnFitLength();
  void OnAlign();

  // The picture of an edge (1 top, 2 left, 3 right, 4 bottom) run in the chosen sense.
  static std::string PictureName(int direction, BOOL bReverse);
  const std::string& GetPictureName() const { return m_strPicture; }

  CBitmapButton m_picture;
  int m_nDirection = 1;  // 1 top, 2 left, 3 right, 4 bottom
  CUnitEdit m_editGap;
  int m_bReverse = 0;
  int m_bFitLength = 0;
  int m_nAlign = 0;     // 0 above, 1 on, 2 below the edge
  double m_dGap = 0.0;  // the display unit while the dialog runs, 1/1000 mm after OK
  CBitmap m_bmBelow;    // 422
  CBitmap m_bmOn;       // 421
  CBitmap m_bmAbove;    // 420

 private:
  void SetDirection(int direction);
  void ShowPicture();
  std::string m_strPicture;
};

// The distance between the pieces laid along a path and the path ("Gap"), shared by the panorama
// dialogs: kept as "%f" text in the display unit, with the unit it was written in ("Gap Unit"),
// so that a change of the display unit converts it. A value written without its unit is taken as
// being in the display unit. The value comes back in the edit's unit, within its range.
double ReadPanoramaGap(const char* lpszSection, const char* lpszDefault, const CUnitEdit& edit);
void WritePanoramaGap(const char* lpszSection, double dGap, const CUnitEdit& edit);
// An align choice (0 above, 1 on, 2 below) and the distance edit: a text centred on the path has
// no distance.
void EnableGapForAlign(CWnd* pDialog, UINT nGapID, int nAlign);
// The align radios of both panorama dialogs (9639-9641) show their pictures (420 above, 421 on,
// 422 below), and the distance edit (9633) takes up to 100 mm in decimals with its unit's name
// beside it (9642).
void SetUpAlignPicturesAndGap(CDialog* pDialog, CBitmap& above, CBitmap& on, CBitmap& below, CUnitEdit& gap);
