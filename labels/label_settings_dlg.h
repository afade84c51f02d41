// The label settings dialog ("ﾗﾍﾞﾙ設定", template 384): everything that makes one label field a
// label: its title (the display text), whether it shows a database field, a fixed text or a serial
// number, which field, and the print options of the field's type or of the serial number. The
// view's label settings command fills it from the label and the view's source and copies the
// members back into the label after OK; Cancel changes nothing.
//
// Only the listing of the fields opens a connection of the dialog's own; the field types come from
// the view's open recordset.
#pragma once

#include <string>

#include "platform/framework/combo_box.h"
#include "platform/framework/dialog.h"

class CDaoRecordset;

class CLabelSettingDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 384;
  static constexpr UINT IDC_DB_TITLE = 1629;
  static constexpr UINT IDC_TABLE = 1630;
  static constexpr UINT IDC_TITLE = 1631;
  static constexpr UINT IDC_FIELD = 1632;
  static constexpr UINT IDC_SERIAL_SETTINGS = 1633;
  static constexpr UINT IDC_KIND_FIELD = 1891;  // the first of the three kinds
  static constexpr UINT IDC_KIND_FIXED = 1870;
  static constexpr UINT IDC_KIND_SERIAL = 1880;
  static constexpr UINT IDC_FIELD_SETTINGS = 1905;

  explicit CLabelSettingDlg(CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  // Enables the controls that a label of the kind uses.
  void UpdateControls(int nKind);
  void OnKindField();
  void OnKindFixed();
  void OnKindSerial();
  void OnFieldSelChange();
  // The print settings dialog of the field's type; its options come back after OK.
  void OnFieldSettings();
  void OnSerialSettings();

  // ---- in the order of the dialog's definition
  CComboBox m_wndField;      // 1632: the fields of the data source
  std::string m_strTitle;    // 1631: the label's display text
  std::string m_strTable;    // 1630: the view's table
  int m_nKind = -1;          // radio group from 1891: 0 database field, 1 fixed text, 2 serial number
  std::string m_strDBTitle;  // 1629: the database file's name without folder and extension
  CDaoRecordset* m_pRecordset = nullptr;  // the view's open recordset
  std::string m_strDBPath;
  // The label's settings, as the label names them.
  std::string m_strField;
  std::string m_strPattern;
  int m_nStart = 0;
  int m_nStep = 1;
  int m_nCurrency = 0;
  BOOL m_bZeroPad = TRUE;
  int m_nDateKind = 0;
  int m_nDateFormat = 1;
  int m_nTimeFormat = 1;
  BOOL m_bGrouping = FALSE;
  int m_nStringKind = 0;
  std::string m_strTrue;
  std::string m_strFalse;

 private:
  // Whether the view's source is the built-in address book, whose list shows display names.
  static bool IsAddressBookSource();
  // The DAO type of m_strField in the view's recordset; 0 when the recordset has no such field.
  short FieldType() const;
  // Button 1905 is for the field types that have a print settings dialog.
  void EnableFieldSettingsByType();
  // The field options and the serial options as a new label has them.
  void ResetFieldOptions();
  void ResetSerialOptions();
  void EnableControl(UINT nID, BOOL bEnable);
  int m_nOpenedKind = -1;  // the kind the dialog opened with
};
