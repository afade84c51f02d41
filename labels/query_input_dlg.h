// The query input dialogs: each builds one clause of a label query for one field of the label
// database, chosen by the field's type: a Boolean field (template 387), a number, currency or GUID
// field (389), a date field (391) and a text or memo field (393). OK leaves two texts: the clause,
// a complete parenthesised condition in the filter syntax that the database layer evaluates, and
// the shown text, a short readable form of it for the query row. A refused OK says why and keeps
// the dialog open; Cancel leaves both texts empty.
//
// The clause is built so that it means what the user chose: "is Yes" matches the engine's True
// (-1); dates become unambiguous #yyyy-mm-dd# literals (two-digit years 00-29 are 20xx, 30-99
// 19xx), and a date that does not exist counts as not entered; the wildcard characters * ? # [
// typed into a text value stand for themselves in LIKE patterns; a currency field takes signed
// decimals, and a GUID field its "{8-4-4-4-12}" text, compared as text ignoring case.
#pragma once

#include <string>

#include "platform/framework/combo_box.h"
#include "platform/framework/dialog.h"

// What the four dialogs share: the field name shown read-only, and the two results.
class CQueryInputDlg : public CDialog {
 public:
  CQueryInputDlg(UINT nIDTemplate, UINT nIDFieldName, CWnd* pParent);
  void DoDataExchange(CDataExchange* pDX) override;

  std::string m_strFieldName;  // in
  std::string m_strClause;     // out: the clause built by OK
  std::string m_strShown;      // out: the shown text built by OK

 protected:
  // The message of a refusal, the focus moved first to the control when one is given.
  void Refuse(UINT nIDString, CWnd* pFocus = nullptr);
  // The field name as the clause writes it: "[" + name + "]".
  std::string BracketedField() const { return "[" + m_strFieldName + "]"; }

 private:
  UINT m_nIDFieldName;
};

class CBoolQueryDlg : public CQueryInputDlg {
 public:
  static constexpr UINT IDD = 387;
  static constexpr UINT IDC_FIELD_NAME = 1651;
  static constexpr UINT IDC_CONDITION = 1638;

  explicit CBoolQueryDlg(CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  CComboBox m_wndCondition;
};

// The number and date dialogs: a first value and condition, the join list ("End", "And", "Or"),
// and a second value and condition used only with "And" or "Or".
class CTwoConditionQueryDlg : public CQueryInputDlg {
 public:
  struct Controls {
    UINT nFieldName, nValue1, nCondition1, nJoin, nValue2, nCondition2;
  };
  CTwoConditionQueryDlg(UINT nIDTemplate, const Controls& ids, const char* const* conditions, int nConditions,
                        CWnd* pParent);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // The join list changed: the second value and condition are enabled with "And" and "Or".
  void OnJoinSelChange();

  std::string m_strValue1;
  std::string m_strValue2;
  CComboBox m_wndCondition1;
  CComboBox m_wndJoin;
  CComboBox m_wndCondition2;

 protected:
  Controls m_ids;

 private:
  const char* const* m_conditions;
  int m_nConditions;
};

class CNumberQueryDlg : public CTwoConditionQueryDlg {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 389;
  static constexpr UINT IDC_FIELD_NAME = 1653;
  static constexpr UINT IDC_VALUE1 = 1640;
  static constexpr UINT IDC_CONDITION1 = 1641;
  static constexpr UINT IDC_JOIN = 1667;
  static constexpr UINT IDC_VALUE2 = 1642;
  static constexpr UINT IDC_CONDITION2 = 1901;

  explicit CNumberQueryDlg(CWnd* pParent = nullptr);
  void OnOK() override;

  // Whether the text is made of the digits 0 to 9 only (and is not empty).
  static bool IsDigits(const std::string& text);
  // A value typed for a field of the type as the clause writes it; empty when the type does not
  // take it: Integer and Long digits only, Currency a signed decimal ("-12.5", "+3", ".25"), GUID
  // the "{8-4-4-4-12}" hexadecimal form, written as text.
  static std::string ClauseValue(const std::string& text, short nFieldType);

  short m_nFieldType = 4;  // the field's DAO type (dbLong unless the caller says otherwise)

 private:
  // Whether "And" joins two conditions that no record, or every record of the first, satisfies.
  bool Contradicts(int nCondition1, int nCondition2) const;
};

class CDateQueryDlg : public CTwoConditionQueryDlg {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 391;
  static constexpr UINT IDC_FIELD_NAME = 1652;
  static constexpr UINT IDC_DATE1 = 1644;
  static constexpr UINT IDC_CONDITION1 = 1645;
  static constexpr UINT IDC_JOIN = 1647;
  static constexpr UINT IDC_DATE2 = 1646;
  static constexpr UINT IDC_CONDITION2 = 1648;

  explicit CDateQueryDlg(CWnd* pParent = nullptr);
  void OnOK() override;

  // A date typed as year-month-day ("99-5-25": a run of "-" is one, "-" at either end is ignored,
  // parts after the third are ignored) as a date literal "#1999-05-25#"; empty when the text has
  // no three parts of digits or they name no real date.
  static std::string DateToSql(const std::string& text);
};

class CTextQueryDlg : public CQueryInputDlg {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 393;
  static constexpr UINT IDC_FIELD_NAME = 1654;
  static constexpr UINT IDC_VALUE = 1649;
  static constexpr UINT IDC_CONDITION = 1815;

  explicit CTextQueryDlg(CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnConditionSelChange();

  std::string m_strValue;
  CComboBox m_wndCondition;
};
