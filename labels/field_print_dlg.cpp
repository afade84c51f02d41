/*
 * Moves field print settings between dialog members and controls. Three of the dialogs do this by
 * data exchange alone, while the currency dialog also translates one option number into separate
 * settings and back. There, SetOption unpacks the number before the controls are filled, each
 * click handler updates the settings, and GetOption packs them again for the preview and for OK.
 * The option table and the arithmetic in GetOption describe the same numbering, so they must
 * change together.
 */
#include "labels/field_print_dlg.h"

#include "labels/label_text_box.h"
#include "platform/framework/button.h"
#include "platform/framework/data_exchange.h"

namespace {

// What the currency preview shows an amount of.
constexpr char kPreviewAmount[] = "123456778.56";

// The currency symbols of list 1721: won, dollar, yen and pound, the full-width signs.
constexpr const char* kCurrencySymbols[] = {"\xEF\xBF\xA6", "\xEF\xBC\x84", "\xEF\xBF\xA5", "\xEF\xBF\xA1"};
// Must equal the length of kCurrencySymbols, as GetOption uses it to bound the list entry.
constexpr int kCurrencySymbolCount = 4;

// The options of the table, each with its settings.
struct CurrencyRow {
  int option;
  bool grouping, symbol, domain;
  int entry;
};
// List symbols take options 2 to 9 in pairs, the even one with grouping. An entry of -1 marks a
// row that uses no list symbol.
constexpr CurrencyRow kCurrencyRows[] = {
    {0, true, true, true, -1},  {1, false, true, true, -1},   {2, true, true, false, 0},
    {3, false, true, false, 0}, {4, true, true, false, 1},    {5, false, true, false, 1},
    {6, true, true, false, 2},  {7, false, true, false, 2},   {8, true, true, false, 3},
    {9, false, true, false, 3}, {10, true, false, false, -1}, {20, false, false, false, -1},
};

// Returns a pointer into the constant table, or null for a number without a row, such as 11.
const CurrencyRow* FindCurrencyRow(int option) {
  for (const CurrencyRow& row : kCurrencyRows)
    if (row.option == option) return &row;
  return nullptr;
}

}  // namespace

// ---- Boolean, number and text fields: nothing but their data ------------------------------------

CBoolFieldDlg::CBoolFieldDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CBoolFieldDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, static_cast<int>(IDC_NAME), m_strName);
  DDX_Text(pDX, static_cast<int>(IDC_TYPE), m_strType);
  DDX_Text(pDX, static_cast<int>(IDC_FALSE), m_strFalse);
  DDX_Text(pDX, static_cast<int>(IDC_TRUE), m_strTrue);
}

CNumberFieldDlg::CNumberFieldDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CNumberFieldDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, static_cast<int>(IDC_NAME), m_strName);
  DDX_Text(pDX, static_cast<int>(IDC_TYPE), m_strType);
  DDX_Check(pDX, static_cast<int>(IDC_GROUPING), m_bGrouping);
}

CStringFieldDlg::CStringFieldDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CStringFieldDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, static_cast<int>(IDC_TYPE), m_strType);
  DDX_Text(pDX, static_cast<int>(IDC_NAME), m_strName);
  // DDX_Radio starts at the first button of the group and stores the index of the checked one, so
  // the plain button must stay first for 0 to mean plain text.
  DDX_Radio(pDX, static_cast<int>(IDC_PLAIN), m_nStringKind);
}

// ---- currency fields ----------------------------------------------------------------------------

VEL_BEGIN_COMMAND_TABLE(CCurrencyFieldDlg, CDialog)
VEL_ON_BN_CLICKED(CCurrencyFieldDlg::IDC_GROUP_DIGITS, OnGroupDigits)
VEL_ON_BN_CLICKED(CCurrencyFieldDlg::IDC_SYMBOL, OnSymbol)
VEL_ON_BN_CLICKED(CCurrencyFieldDlg::IDC_DOMAIN_SYMBOL, OnDomainSymbol)
VEL_ON_BN_CLICKED(CCurrencyFieldDlg::IDC_LIST_SYMBOL, OnListSymbol)
VEL_ON_CBN_SELCHANGE(CCurrencyFieldDlg::IDC_SYMBOL_LIST, OnSymbolSelChange)
VEL_END_COMMAND_TABLE()

CCurrencyFieldDlg::CCurrencyFieldDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CCurrencyFieldDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, static_cast<int>(IDC_SYMBOL_LIST), m_wndSymbol);
  DDX_Text(pDX, static_cast<int>(IDC_TYPE), m_strType);
  DDX_Text(pDX, static_cast<int>(IDC_NAME), m_strName);
  DDX_Text(pDX, static_cast<int>(IDC_PREVIEW), m_strPreview);
  // These two boxes are filled from the settings, but the domain and list buttons are not
  // exchanged and are set in OnInitDialog.
  DDX_Check(pDX, static_cast<int>(IDC_GROUP_DIGITS), m_bGroupDigits);
  DDX_Check(pDX, static_cast<int>(IDC_SYMBOL), m_bSymbol);
}

BOOL CCurrencyFieldDlg::IsChecked(UINT nID) const {
  return IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED;
}

void CCurrencyFieldDlg::EnableControl(UINT nID, BOOL bEnable) {
  if (CWnd* pCtrl = GetDlgItem(static_cast<int>(nID))) pCtrl->EnableWindow(bEnable);
}

void CCurrencyFieldDlg::SetOption(int nOption) {
  const CurrencyRow* row = FindCurrencyRow(nOption);
  if (!row) return;
  m_bGroupDigits = row->grouping;
  m_bSymbol = row->symbol;
  m_bDomainSymbol = row->domain;
  m_nSymbol = row->entry;
}

// The inverse of SetOption. The symbol flag is tested first, then the domain flag, so m_nSymbol
// counts only when a list symbol is in use. Yen is entry 2: 2 + 2 * 2 = 6 with grouping, 3 + 4 = 7
// without. A list symbol with no valid entry gives 0.
int CCurrencyFieldDlg::GetOption() const {
  if (!m_bSymbol) return m_bGroupDigits ? 10 : 20;
  if (m_bDomainSymbol) return m_bGroupDigits ? 0 : 1;
  if (m_nSymbol >= 0 && m_nSymbol < kCurrencySymbolCount) return (m_bGroupDigits ? 2 : 3) + 2 * m_nSymbol;
  return 0;
}

void CCurrencyFieldDlg::UpdatePreview(int nOption) {
  if (!FindCurrencyRow(nOption)) return;
  // The amount as a label of this option prints it.
  CLabelTextBox sample;
  // The label is a temporary that only lends its formatter, so no real label is touched.
  // FormatCurrency rewrites the text in place.
  sample.m_nCurrency = nOption;
  std::string text = kPreviewAmount;
  sample.FormatCurrency(text);
  m_strPreview = text;
  SetDlgItemText(static_cast<int>(IDC_PREVIEW), m_strPreview);
}

BOOL CCurrencyFieldDlg::OnInitDialog() {
  // Must precede the base call, whose data exchange copies m_bGroupDigits and m_bSymbol into the
  // check boxes.
  SetOption(m_nCurrency);
  CDialog::OnInitDialog();
  for (const char* symbol : kCurrencySymbols) m_wndSymbol.AddString(symbol);
  UpdatePreview(m_nCurrency);
  if (m_bSymbol) {
    CheckDlgButton(static_cast<int>(IDC_DOMAIN_SYMBOL), m_bDomainSymbol ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(static_cast<int>(IDC_LIST_SYMBOL), m_bDomainSymbol ? BST_UNCHECKED : BST_CHECKED);
    EnableControl(IDC_SYMBOL_LIST, !m_bDomainSymbol);
    if (!m_bDomainSymbol) m_wndSymbol.SetCurSel(m_nSymbol);
  } else {
    // The domain button is checked even though it is disabled, so that OnSymbol finds a choice
    // when the symbol is switched on: option 20 then becomes 1, and option 10 becomes 0.
    CheckDlgButton(static_cast<int>(IDC_DOMAIN_SYMBOL), BST_CHECKED);
    CheckDlgButton(static_cast<int>(IDC_LIST_SYMBOL), BST_UNCHECKED);
    EnableControl(IDC_DOMAIN_SYMBOL, FALSE);
    EnableControl(IDC_LIST_SYMBOL, FALSE);
    EnableControl(IDC_SYMBOL_LIST, FALSE);
  }
  return TRUE;
}

void CCurrencyFieldDlg::OnGroupDigits() {
  m_bGroupDigits = IsChecked(IDC_GROUP_DIGITS);
  ShowPreview();
}

void CCurrencyFieldDlg::OnSymbol() {
  m_bSymbol = IsChecked(IDC_SYMBOL);
  EnableControl(IDC_DOMAIN_SYMBOL, m_bSymbol);
  EnableControl(IDC_LIST_SYMBOL, m_bSymbol);
  EnableControl(IDC_SYMBOL_LIST, m_bSymbol);
  // Only the settings are reset; the buttons and the list keep their state. Grouped dollar, option
  // 4, becomes 10 when the symbol is switched off, and switching it on reads entry 1 back and
  // gives 4 again.
  if (!m_bSymbol) {
    m_bDomainSymbol = FALSE;
    m_nSymbol = -1;
  } else {
    m_bDomainSymbol = IsChecked(IDC_DOMAIN_SYMBOL);
    if (m_bDomainSymbol) {
      m_nSymbol = -1;
      m_wndSymbol.SetCurSel(-1);
    } else {
      m_nSymbol = m_wndSymbol.GetCurSel();
    }
  }
  ShowPreview();
}

void CCurrencyFieldDlg::OnListSymbol() {
  m_bDomainSymbol = FALSE;
  EnableControl(IDC_SYMBOL_LIST, TRUE);
  m_nSymbol = m_wndSymbol.GetCurSel();
  // Without an entry GetOption would fall back to 0, the domain symbol, so the first one is taken:
  // from option 0 this leads to option 2. m_nSymbol is set by hand because SetCurSel sends no
  // notification.
  if (m_nSymbol < 0) {
    m_wndSymbol.SetCurSel(0);
    m_nSymbol = 0;
  }
  ShowPreview();
}

// The list keeps its selection, so OnListSymbol can pick it up again: grouped yen goes from 6 to 0
// and back to 6.
void CCurrencyFieldDlg::OnDomainSymbol() {
  m_bDomainSymbol = IsChecked(IDC_DOMAIN_SYMBOL);
  // With the domain symbol the list's choice does not count.
  EnableControl(IDC_SYMBOL_LIST, !m_bDomainSymbol);
  ShowPreview();
}

void CCurrencyFieldDlg::OnSymbolSelChange() {
  m_nSymbol = m_wndSymbol.GetCurSel();
  ShowPreview();
}

void CCurrencyFieldDlg::OnOK() {
  // The handlers have kept the settings current, so no data exchange is needed. m_nCurrency
  // changes only here, and cancelling leaves it as the caller set it.
  m_nCurrency = GetOption();
  EndDialog(IDOK);
}
