/*
 * Ties one whole number to an edit and its spin button.
 */
#include "dialogs/shape_prop_page.h"

#include "platform/framework/data_exchange.h"
#include "platform/framework/spin_button_ctrl.h"

CShapePropPage::CShapePropPage() : CPropertyPage(IDD) {}

BOOL CShapePropPage::OnInitDialog() {
  if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_LINE_WIDTH_SPIN)))
    pSpin->SetRange32(0, kMaxLineWidth);
  return CPropertyPage::OnInitDialog();
}

void CShapePropPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_LINE_WIDTH, m_nLineWidth);
  // Must follow DDX_Text: it checks the number just read and fails the exchange outside 0 to 100.
  DDV_MinMaxInt(pDX, m_nLineWidth, 0, kMaxLineWidth);
}
