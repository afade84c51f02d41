/*
 * Runs the dialog on members that double as its working state: the handlers set members first and
 * then push the shown ones out through DoDataExchange. OnInitDialog fills the field list over a
 * short-lived connection, while FieldType asks m_pRecordset, which therefore has to stay valid,
 * when set, as long as the dialog runs. m_nKind decides which controls are enabled and which
 * settings OnOK puts back to defaults. For an address book, list entry e stands for field row e +
 * 2, so the list must keep the order it was filled in.
 */
#include "labels/label_settings_dlg.h"

#include "labels/address_book.h"
#include "labels/field_print_dlg.h"
#include "labels/label_source.h"
#include "labels/label_text_box.h"
#include "labels/serial_number_dlg.h"
#include "platform/base/path.h"
#include "platform/dao/dao.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/message_box.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

constexpr UINT IDS_DB_SETTING_FAILED = 59643;
constexpr UINT IDS_NO_SUCH_FIELD = 59644;
constexpr UINT IDS_NO_FIELD_CHOSEN = 59645;
constexpr UINT IDS_TYPE_NUMBER = 59646;
constexpr UINT IDS_TYPE_CURRENCY = 59647;
constexpr UINT IDS_TYPE_STRING = 59648;
constexpr UINT IDS_FIXED_TITLE = 59638;
constexpr UINT IDS_SERIAL_TITLE = 59639;
constexpr char kBoolTypeText[] = "BOOL";

// The field types that have a print settings dialog.
bool HasPrintSettings(short type) {
  switch (type) {
    case dbBoolean:
    case dbInteger:
    case dbLong:
    case dbCurrency:
    case dbSingle:
    case dbDouble:
    case dbDate:
    case dbText:
    case dbMemo:
    case dbGUID:
      return true;
    default:
      return false;
  }
}

void Message(UINT id) { AfxMessageBox(LoadResString(id)); }

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CLabelSettingDlg, CDialog)
VEL_ON_BN_CLICKED(CLabelSettingDlg::IDC_KIND_FIELD, OnKindField)
VEL_ON_BN_CLICKED(CLabelSettingDlg::IDC_KIND_FIXED, OnKindFixed)
VEL_ON_BN_CLICKED(CLabelSettingDlg::IDC_KIND_SERIAL, OnKindSerial)
VEL_ON_CBN_SELCHANGE(CLabelSettingDlg::IDC_FIELD, OnFieldSelChange)
VEL_ON_BN_CLICKED(CLabelSettingDlg::IDC_FIELD_SETTINGS, OnFieldSettings)
VEL_ON_BN_CLICKED(CLabelSettingDlg::IDC_SERIAL_SETTINGS, OnSerialSettings)
VEL_END_COMMAND_TABLE()

CLabelSettingDlg::CLabelSettingDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CLabelSettingDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, static_cast<int>(IDC_FIELD), m_wndField);
  DDX_Text(pDX, static_cast<int>(IDC_TITLE), m_strTitle);
  DDX_Text(pDX, static_cast<int>(IDC_TABLE), m_strTable);
  // One integer carries the whole radio group, so only its first button is named. A value of -1
  // stands for none of the three kinds.
  DDX_Radio(pDX, static_cast<int>(IDC_KIND_FIELD), m_nKind);
  DDX_Text(pDX, static_cast<int>(IDC_DB_TITLE), m_strDBTitle);
}

bool CLabelSettingDlg::IsAddressBookSource() {
  const CDrawView* pView = GetActiveDrawView();
  return pView && pView->IsAddressBook();
}

// Asks the recordset by name on each call, so the answer follows m_strField as soon as it changes.
// A missing or closed recordset, an empty name and a DAO error all give 0, which callers treat as
// a type without settings.
short CLabelSettingDlg::FieldType() const {
  if (!m_pRecordset || !m_pRecordset->IsOpen() || m_strField.empty()) return 0;
  try {
    CDaoFieldInfo info;
    m_pRecordset->GetFieldInfo(m_strField, info);
    return info.m_nType;
  } catch (CDaoException&) {
    return 0;
  }
}

void CLabelSettingDlg::EnableControl(UINT nID, BOOL bEnable) {
  if (CWnd* pCtrl = GetDlgItem(static_cast<int>(nID))) pCtrl->EnableWindow(bEnable);
}

void CLabelSettingDlg::EnableFieldSettingsByType() {
  EnableControl(IDC_FIELD_SETTINGS, HasPrintSettings(FieldType()));
}

BOOL CLabelSettingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Kept before any button can change m_nKind, so that OnOK can fall back to it.
  m_nOpenedKind = m_nKind;
  const bool bAddressBook = IsAddressBookSource();
  try {
    CDaoDatabase db;
    OpenLabelDatabaseFile(db, m_strDBPath);
    CDaoRecordset rs(&db);
    rs.Open(AFX_DAO_USE_DEFAULT_TYPE, LabelTableSQL(m_strTable), dbReadOnly);
    m_wndField.ResetContent();
    const int nFields = rs.GetFieldCount();
    if (bAddressBook) {
      // Rows past the field table's last one are listed by the table's own field names.
      for (int row = 2; row < nFields; ++row) m_wndField.AddString(AddressBookDisplayName(row, &rs).c_str());
    } else {
      for (int i = 0; i < nFields; ++i) {
        CDaoFieldInfo info;
        rs.GetFieldInfo(i, info);
        m_wndField.AddString(info.m_strName.c_str());
      }
    }
    rs.Close();
    db.Close();
  } catch (CDaoException&) {
    Message(IDS_DB_SETTING_FAILED);
    // After a failed open or listing the dialog still comes up, but the rest of the setup is
    // skipped.
    return TRUE;
  }

  // Must precede UpdateData(FALSE), which copies it into its control. "C:\data\names.mdb" shows as
  // "names".
  m_strDBTitle = PathWithoutExtension(PathFilePart(m_strDBPath));
  UpdateData(FALSE);

  if (!m_strField.empty()) {
    // The label's own field, by its exact name: a name that only begins another one is not it.
    int entry = CB_ERR;
    if (bAddressBook) {
      // The list holds display names while m_strField holds a column name, so the search compares
      // column names row by row and turns the matching row back into an entry: row 5 is entry 3.
      for (int row = 2; row - 2 < m_wndField.GetCount(); ++row)
        if (EqualsIgnoreCase(AddressBookColumnName(row, m_pRecordset), m_strField)) {
          entry = row - 2;
          break;
        }
    } else {
      entry = m_wndField.FindStringExact(-1, m_strField.c_str());
    }
    if (entry == CB_ERR)
      Message(IDS_NO_SUCH_FIELD);
    else
      m_wndField.SetCurSel(entry);
  }

  UpdateControls(m_nKind);
  // Has to follow UpdateControls, which enables the settings button for every database field; this
  // narrows it to the types that have a dialog.
  if (m_nKind == kLabelDatabaseField) EnableFieldSettingsByType();
  return TRUE;
}

void CLabelSettingDlg::UpdateControls(int nKind) {
  // A kind outside the three, such as -1, leaves the controls as they are.
  if (nKind < kLabelDatabaseField || nKind > kLabelSerialNumber) return;
  const BOOL bField = nKind == kLabelDatabaseField;
  EnableControl(IDC_TITLE, nKind != kLabelSerialNumber);
  EnableControl(IDC_DB_TITLE, bField);
  EnableControl(IDC_TABLE, bField);
  EnableControl(IDC_FIELD, bField);
  EnableControl(IDC_FIELD_SETTINGS, bField);
  EnableControl(IDC_SERIAL_SETTINGS, nKind == kLabelSerialNumber);
}

// The title is replaced by the selected entry's text, or by the "no field chosen" text when
// nothing is selected. m_nKind is set before UpdateData(FALSE), since that call also writes the
// radio group and would otherwise show the former kind.
void CLabelSettingDlg::OnKindField() {
  UpdateControls(kLabelDatabaseField);
  m_nKind = kLabelDatabaseField;
  const int sel = m_wndField.GetCurSel();
  m_strTitle = sel >= 0 ? m_wndField.GetLBText(sel) : LoadResString(IDS_NO_FIELD_CHOSEN);
  UpdateData(FALSE);
}

void CLabelSettingDlg::OnKindFixed() {
  UpdateControls(kLabelFixedText);
  m_strTitle = LoadResString(IDS_FIXED_TITLE);
  m_nKind = kLabelFixedText;
  UpdateData(FALSE);
}

void CLabelSettingDlg::OnKindSerial() {
  UpdateControls(kLabelSerialNumber);
  m_strTitle = LoadResString(IDS_SERIAL_TITLE);
  m_nKind = kLabelSerialNumber;
  UpdateData(FALSE);
}

void CLabelSettingDlg::OnFieldSelChange() {
  // Reads the controls first, so that the later UpdateData(FALSE) does not overwrite the user's
  // current input with old member values.
  UpdateData(TRUE);
  const int entry = m_wndField.GetCurSel();
  if (entry < 0 || !GetActiveDrawView()) return;
  std::string shown;
  if (IsAddressBookSource()) {
    m_strField = AddressBookColumnName(entry + 2, m_pRecordset);
    shown = AddressBookDisplayName(entry + 2, m_pRecordset);
  } else {
    // For other sources the list text is the field name itself, and the title gets the table in
    // front: table "Orders" and field "City" give "Orders.City".
    m_strField = m_wndField.GetLBText(entry);
    shown = m_strTable + "." + m_strField;
  }
  // m_strField has already changed for any kind; the title and the settings button follow only
  // while the label shows a database field.
  if (m_nKind == kLabelDatabaseField && !m_strField.empty()) {
    m_strTitle = shown;
    UpdateData(FALSE);
    EnableFieldSettingsByType();
  }
}

void CLabelSettingDlg::ResetSerialOptions() {
  // The defaults come from a freshly constructed label, so they stay equal to those of a new one
  // without being repeated here.
  const CLabelTextBox fresh;
  m_strPattern = fresh.m_strPattern;
  m_nStep = fresh.m_nStep;
  m_nStart = fresh.m_nStart;
  m_bZeroPad = fresh.m_bZeroPad;
}

void CLabelSettingDlg::ResetFieldOptions() {
  const CLabelTextBox fresh;
  m_nCurrency = fresh.m_nCurrency;
  m_nDateKind = fresh.m_nDateKind;
  m_nDateFormat = fresh.m_nDateFormat;
  m_nTimeFormat = fresh.m_nTimeFormat;
  m_bGrouping = fresh.m_bGrouping;
  m_nStringKind = fresh.m_nStringKind;
  m_strTrue = fresh.m_strTrue;
  m_strFalse = fresh.m_strFalse;
}

// Settings that the chosen kind does not use are reset, so a label carries no leftovers from a
// kind tried earlier. A failed data exchange or a database label without a field returns before
// EndDialog and keeps the dialog open.
void CLabelSettingDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // A label that none of the three kinds describes (a field of a text file) keeps its kind.
  if (m_nKind < 0) m_nKind = m_nOpenedKind;
  switch (m_nKind) {
    case kLabelDatabaseField:
      if (m_strField.empty()) {
        Message(IDS_NO_FIELD_CHOSEN);
        return;
      }
      // The table, field and field options stay; only the serial options go back to defaults.
      ResetSerialOptions();
      break;
    case kLabelFixedText:
      ResetSerialOptions();
      m_strField.clear();
      m_strTable.clear();
      m_strDBTitle.clear();
      ResetFieldOptions();
      break;
    case kLabelSerialNumber:
      m_strField.clear();
      m_strDBTitle.clear();
      m_strTable.clear();
      // The pattern, start, step and zero padding are kept, being what this kind prints from.
      ResetFieldOptions();
      break;
    default:
      break;
  }
  EndDialog(IDOK);
}

// Each case hands copies to its dialog and takes them back only on IDOK, so cancelling the inner
// dialog leaves the members untouched. The changes reach the label only if this dialog is closed
// with OK too.
void CLabelSettingDlg::OnFieldSettings() {
  switch (FieldType()) {
    case dbBoolean: {
      CBoolFieldDlg dlg(this);
      dlg.m_strName = m_strField;
      dlg.m_strType = kBoolTypeText;
      dlg.m_strTrue = m_strTrue;
      dlg.m_strFalse = m_strFalse;
      if (dlg.DoModal() == IDOK) {
        m_strTrue = dlg.m_strTrue;
        m_strFalse = dlg.m_strFalse;
      }
      break;
    }
    case dbInteger:
    case dbLong:
    case dbSingle:
    case dbDouble:
    case dbGUID: {
      CNumberFieldDlg dlg(this);
      dlg.m_strName = m_strField;
      dlg.m_strType = LoadResString(IDS_TYPE_NUMBER);
      dlg.m_bGrouping = m_bGrouping;
      if (dlg.DoModal() == IDOK) m_bGrouping = dlg.m_bGrouping;
      break;
    }
    case dbCurrency: {
      CCurrencyFieldDlg dlg(this);
      dlg.m_strName = m_strField;
      dlg.m_strType = LoadResString(IDS_TYPE_CURRENCY);
      dlg.m_nCurrency = m_nCurrency;
      if (dlg.DoModal() == IDOK) m_nCurrency = dlg.m_nCurrency;
      break;
    }
    case dbDate: {
      CDateFieldDlg dlg(this);
      dlg.m_nDateKind = m_nDateKind;
      dlg.m_nDateFormat = m_nDateFormat;
      dlg.m_nTimeFormat = m_nTimeFormat;
      if (dlg.DoModal() == IDOK) {
        m_nDateKind = dlg.m_nDateKind;
        m_nDateFormat = dlg.m_nDateFormat;
        m_nTimeFormat = dlg.m_nTimeFormat;
      }
      break;
    }
    case dbText:
    case dbMemo: {
      CStringFieldDlg dlg(this);
      dlg.m_strName = m_strField;
      dlg.m_strType = LoadResString(IDS_TYPE_STRING);
      dlg.m_nStringKind = m_nStringKind;
      if (dlg.DoModal() == IDOK) m_nStringKind = dlg.m_nStringKind;
      break;
    }
    default:
      break;
  }
}

void CLabelSettingDlg::OnSerialSettings() {
  CSerialNumberDlg dlg(this);
  dlg.m_strPattern = m_strPattern;
  dlg.m_nStep = m_nStep;
  dlg.m_nStart = m_nStart;
  dlg.m_bZeroPad = m_bZeroPad;
  if (dlg.DoModal() != IDOK) return;
  m_strPattern = dlg.m_strPattern;
  m_nStep = dlg.m_nStep;
  m_nStart = dlg.m_nStart;
  m_bZeroPad = dlg.m_bZeroPad;
}
