// The guide-line sheet ("ｶﾞｲﾄﾞﾗｲﾝ設定"): the guide lines of the active drawing window as numbers in
// the display unit, one page per direction ("水平" for the horizontal lines the left ruler holds,
// "垂直" for the vertical lines of the top ruler), where the user adds, deletes or clears them.
//
// A page the user never opened leaves its direction as it was, and Cancel changes nothing. OK
// stores the listed lines in list order into the ruler: a line that was there when the page
// opened keeps its exact stored position (the list only shows it rounded), a line added now takes
// the position its text says. A ruler holds at most 200 lines, so Add refuses the 201st.
#pragma once

#include <string>

#include "platform/framework/list_box.h"
#include "platform/framework/property_page.h"
#include "platform/framework/property_sheet.h"

class CRulerBar;

class CGrideLinePage : public CPropertyPage {
  VEL_DECLARE_COMMAND_TABLE()
 public:
  static constexpr UINT IDC_VALUE = 1014;
  static constexpr UINT IDC_LIST = 1350;
  static constexpr UINT IDC_ADD = 1347;
  static constexpr UINT IDC_DELETE = 1348;
  static constexpr UINT IDC_UNIT = 1583;
  static constexpr UINT IDS_TOO_MANY = 59950;
  static constexpr int kMaxLines = 200;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  // A stored position (1/1000 mm) as the list shows it in the unit: tenths of a millimetre,
  // thousandths of an inch or tenths of a point, with at least one decimal.
  static std::string ConvertGuideUnit(LONG position, int unit);
  // The position a listed text stands for in the unit (1/1000 mm, toward zero); a text that is
  // not a number stands for 0.
  static LONG ParseGuide(const std::string& text, int unit);
  // The text an edit's number is listed as: at most three decimals (cut, not rounded), at least one.
  static std::string EditValueText(const std::string& text);

  // ---- fields
  int m_nUnit = 0;
  CListBox m_list;
  float m_fValue = 0.0f;

 protected:
  CGrideLinePage(UINT nIDTemplate, BOOL bHorizontal);
  // The ruler of this page's direction in the active drawing window; null without one.
  CRulerBar* FindRuler() const;

  void OnSelChange();
  void OnAdd();
  void OnDelete();
  void OnDeleteAll();

 private:
  // Adds a text to the list (a typed one unless it is there already); a stored line remembers its
  // position.
  void AddPosition(const std::string& text, bool bStored, LONG position);
  void ShowSelection();
  BOOL m_bHorizontal;
};

// "水平": the horizontal guide lines (their y, on the left ruler), listed sorted as texts.
class CGrideLineHorzTab : public CGrideLinePage {
 public:
  static constexpr UINT IDD = 21702;
  static constexpr UINT IDC_DELETE_ALL = 1349;
  CGrideLineHorzTab();
};

// "垂直": the vertical guide lines (their x, on the top ruler), listed in the order added.
class CGrideLineVertTab : public CGrideLinePage {
 public:
  static constexpr UINT IDD = 21700;
  static constexpr UINT IDC_DELETE_ALL = 1004;
  CGrideLineVertTab();
};

class CGrideLineSetSheet : public CPropertySheet {
 public:
  static constexpr UINT IDS_CAPTION = 59472;
  explicit CGrideLineSetSheet(UINT nIDCaption = IDS_CAPTION, CWnd* pParentWnd = nullptr,
                              UINT iSelectPage = 0);

  CGrideLineHorzTab m_horzTab;
  CGrideLineVertTab m_vertTab;
};
