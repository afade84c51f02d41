// The style-copy dialog ("ﾌﾟﾛﾊﾟﾃｨｺﾋﾟｰ", template 313): which properties the style tool copies from
// the object clicked next. Fill, line colour and line width open ticked; the font and the font size
// are offered, and open ticked, only when the opener says the selection holds text before any path.
// Nothing is kept between openings.
#pragma once

#include "platform/framework/dialog.h"

class CStyleCopyDlg : public CDialog {
 public:
  static constexpr UINT IDD = 313;
  static constexpr UINT IDC_FONT = 1018;
  static constexpr UINT IDC_FONT_SIZE = 1019;
  static constexpr UINT IDC_FILL = 1406;
  static constexpr UINT IDC_LINE_COLOR = 1016;
  static constexpr UINT IDC_LINE_WIDTH = 1282;

  CStyleCopyDlg();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // The five choices, in the order the style tool takes them, then the opener's text flag.
  BOOL m_bFont = FALSE;
  BOOL m_bFontSize = FALSE;
  BOOL m_bFill = FALSE;
  BOOL m_bLineColor = FALSE;
  BOOL m_bLineWidth = FALSE;
  BOOL m_bText = FALSE;
};
