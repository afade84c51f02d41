/*
 * Presets the five choices and lets the base class show them. The opener must set m_bText first;
 * the other flags are overwritten on opening.
 */
#include "dialogs/style_copy_dlg.h"

#include "platform/framework/data_exchange.h"

CStyleCopyDlg::CStyleCopyDlg() : CDialog(IDD) {}

BOOL CStyleCopyDlg::OnInitDialog() {
  m_bFill = m_bLineColor = m_bLineWidth = TRUE;
  m_bFont = m_bFontSize = m_bText ? TRUE : FALSE;
  // A disabled box still takes part in the exchange; it stays unticked and reads back as FALSE.
  for (UINT id : {IDC_FONT, IDC_FONT_SIZE})
    if (CWnd* pBox = GetDlgItem(static_cast<int>(id))) pBox->EnableWindow(m_bText);
  return CDialog::OnInitDialog();
}

void CStyleCopyDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, static_cast<int>(IDC_FONT), m_bFont);
  DDX_Check(pDX, static_cast<int>(IDC_FONT_SIZE), m_bFontSize);
  DDX_Check(pDX, static_cast<int>(IDC_FILL), m_bFill);
  DDX_Check(pDX, static_cast<int>(IDC_LINE_COLOR), m_bLineColor);
  DDX_Check(pDX, static_cast<int>(IDC_LINE_WIDTH), m_bLineWidth);
}
