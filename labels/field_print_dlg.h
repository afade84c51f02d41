// The field print settings dialogs: how a database field label prints the value of its field, one
// small dialog per kind of field type (the texts for true and false, the digit grouping of numbers,
// the grouping and symbol of an amount, the date and time layout, and whether a text holds the path
// of an image file). The label settings dialog fills in the field's name, a type text and the
// label's options, and after OK takes the options back; the dialogs change nothing themselves.
#pragma once

#include <string>

#include "platform/framework/combo_box.h"
#include "platform/framework/dialog.h"

// Boolean fields: the texts printed for true and false, handed back exactly as typed.
class CBoolFieldDlg : public CDialog {
 public:
  static constexpr UINT IDD = 413;
  static constexpr UINT IDC_TYPE = 1717;
  static constexpr UINT IDC_NAME = 1718;
  static constexpr UINT IDC_TRUE = 1729;
  static constexpr UINT IDC_FALSE = 1730;

  explicit CBoolFieldDlg(CWnd* pParent = nullptr);
  void DoDataExchange(CDataExchange* pDX) override;

  std::string m_strName;  // read-only: the field
  std::string m_strType;  // read-only: the type text
  std::string m_strFalse;
  std::string m_strTrue;
};

// Integer, floating-point and GUID fields: digit grouping.
class CNumberFieldDlg : public CDialog {
 public:
  static constexpr UINT IDD = 419;
  static constexpr UINT IDC_TYPE = 1727;
  static constexpr UINT IDC_NAME = 1728;
  static constexpr UINT IDC_GROUPING = 1835;

  explicit CNumberFieldDlg(CWnd* pParent = nullptr);
  void DoDataExchange(CDataExchange* pDX) override;

  std::string m_strName;
  std::string m_strType;
  BOOL m_bGrouping = FALSE;
};

// Text and memo fields: plain text, or the path of an image file printed as the image.
class CStringFieldDlg : public CDialog {
 public:
  static constexpr UINT IDD = 410;
  static constexpr UINT IDC_TYPE = 1714;
  static constexpr UINT IDC_NAME = 1715;
  static constexpr UINT IDC_PLAIN = 1411;  // the first of the two kinds
  static constexpr UINT IDC_IMAGE_PATH = 1412;

  explicit CStringFieldDlg(CWnd* pParent = nullptr);
  void DoDataExchange(CDataExchange* pDX) override;

  std::string m_strType;
  std::string m_strName;
  int m_nStringKind = 0;  // 0 plain text, 1 image file path
};

// Currency fields: the currency option, shown as digit grouping, a symbol or none, and the symbol
// being the locale's own (the domain symbol) or one of the list.
class CCurrencyFieldDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 415;
  static constexpr UINT IDC_SYMBOL_LIST = 1721;
  static constexpr UINT IDC_TYPE = 1719;
  static constexpr UINT IDC_NAME = 1720;
  static constexpr UINT IDC_PREVIEW = 1722;
  static constexpr UINT IDC_GROUP_DIGITS = 1836;
  static constexpr UINT IDC_SYMBOL = 1848;
  static constexpr UINT IDC_DOMAIN_SYMBOL = 1868;
  static constexpr UINT IDC_LIST_SYMBOL = 1885;

  explicit CCurrencyFieldDlg(CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  // The static shows the amount as the option prints it; an option outside the table leaves it.
  void UpdatePreview(int nOption);
  // The settings of an option of the table (others leave them), and the option of the settings.
  void SetOption(int nOption);
  int GetOption() const;

  void OnGroupDigits();
  void OnSymbol();
  void OnListSymbol();
  void OnDomainSymbol();
  void OnSymbolSelChange();

  CComboBox m_wndSymbol;  // 1721: won, dollar, yen, pound
  std::string m_strType;
  std::string m_strName;
  std::string m_strPreview;
  // The settings of option 0 until an option sets them.
  BOOL m_bGroupDigits = TRUE;
  BOOL m_bSymbol = TRUE;
  BOOL m_bDomainSymbol = TRUE;
  int m_nSymbol = -1;  // entry of the list, -1 none
  int m_nCurrency = 0;

 private:
  BOOL IsChecked(UINT nID) const;
  void EnableControl(UINT nID, BOOL bEnable);
  void ShowPreview() { UpdatePreview(GetOption()); }
};

// Date fields: the combination of date and time (the kind) and their formats, in three lists;
// the formats are simple combo boxes, their lists always shown. The preview shows a sample for
// each format, of 11 March 2000 at 14:40:34.
class CDateFieldDlg : public CDialog {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDD = 412;
  static constexpr UINT IDC_KIND = 1726;
  static constexpr UINT IDC_TIME_FORMAT = 1724;
  static constexpr UINT IDC_DATE_FORMAT = 1723;
  static constexpr UINT IDC_PREVIEW = 1725;
  static constexpr int kDateFormats = 14;
  static constexpr int kTimeFormats = 10;

  explicit CDateFieldDlg(CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void UpdatePreview();

  void OnKindSelChange();
  void OnDateFormatSelChange();
  void OnTimeFormatSelChange();

  CComboBox m_wndKind;
  CComboBox m_wndTimeFormat;
  CComboBox m_wndDateFormat;
  std::string m_strPreview;
  int m_nDateKind = 0;    // 0 date time, 1 time date, 2 date, 3 time
  int m_nDateFormat = 1;  // entry of 1723
  int m_nTimeFormat = 1;  // entry of 1724

 private:
  // A format list follows a system default chosen in the other list, and lets go of one when
  // the other chooses a format of its own.
  static void FollowOtherList(int chosen, CComboBox& other);
};
