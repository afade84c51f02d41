/*
 * Edits the pattern, start, increment and zero padding of a serial number, and closes on OK only
 * for a pattern that ValidatePattern accepts. The edit fields travel through DoDataExchange, while
 * the check box is set in OnInitDialog and read back on each click.
 */
#include "labels/serial_number_dlg.h"

#include "platform/framework/button.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/message_box.h"
#include "shell/res_string.h"

namespace {

constexpr UINT IDS_SERIAL_ONE_RUN = 59601;
constexpr UINT IDS_SERIAL_BAD_FORMAT = 59602;
constexpr UINT IDS_SERIAL_ONLY_DIGITS = 59603;

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CSerialNumberDlg, CDialog)
VEL_ON_BN_CLICKED(CSerialNumberDlg::IDC_ZERO_PAD, OnZeroPad)
VEL_END_COMMAND_TABLE()

CSerialNumberDlg::CSerialNumberDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CSerialNumberDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, static_cast<int>(IDC_PATTERN), m_strPattern);
  DDX_Text(pDX, static_cast<int>(IDC_STEP), m_nStep);
  DDX_Text(pDX, static_cast<int>(IDC_START), m_nStart);
}

BOOL CSerialNumberDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckDlgButton(static_cast<int>(IDC_ZERO_PAD), m_bZeroPad ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CSerialNumberDlg::OnZeroPad() {
  m_bZeroPad = IsDlgButtonChecked(static_cast<int>(IDC_ZERO_PAD)) == BST_CHECKED;
}

void CSerialNumberDlg::OnOK() {
  if (!UpdateData(TRUE)) return;  // the framework has said which edit holds no integer
  if (ValidatePattern(m_strPattern)) EndDialog(IDOK);
}

BOOL CSerialNumberDlg::ValidatePattern(const std::string& pattern) {
  const size_t close = pattern.find("#'");
  const BOOL bResult = pattern.find("'#") != std::string::npos && close != std::string::npos && close > 0;

  // quotes is 1 only between the first two apostrophes, so other characters matter only there:
  // No.'#a#' sets otherInRun, No.'####' does not.
  int quotes = 0;
  bool otherInRun = false;
  for (char c : pattern) {
    if (c == '\'') {
      if (++quotes == 3) break;
    } else if (quotes == 1 && c != '#') {
      otherInRun = true;
    }
  }
  // The order decides which message is shown: No.'12 has wrong characters too, but is reported as
  // a bad format because its run is never closed.
  UINT message = 0;
  if (quotes >= 3)
    message = IDS_SERIAL_ONE_RUN;
  else if (pattern.empty() || quotes < 2)
    message = IDS_SERIAL_BAD_FORMAT;
  else if (otherInRun)
    message = IDS_SERIAL_ONLY_DIGITS;
  if (message != 0) {
    AfxMessageBox(LoadResString(message));
    return FALSE;
  }
  // Not always TRUE at this point: No.'' passes the tests above but contains no '# and gives
  // FALSE.
  return bResult;
}
