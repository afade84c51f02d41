#include "dialogs/vectorize_ask_dlg.h"

#include "platform/framework/data_exchange.h"

VEL_BEGIN_COMMAND_TABLE(CVectorizeAskDlg, CDialog)
VEL_ON_BN_CLICKED(1378, OnHighQuality)
VEL_END_COMMAND_TABLE()

void CVectorizeAskDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_HIGH_QUALITY, m_bHighQuality);
}

// The box follows the member at once; OK reads the box again, so both agree.
void CVectorizeAskDlg::OnHighQuality() { m_bHighQuality = m_bHighQuality ? 0 : 1; }
