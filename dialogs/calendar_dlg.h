// The calendar dialog ("ｶﾚﾝﾀﾞｰ", template 319) and the calendar it builds: consecutive months laid
// in blocks across the page, row by row from the page's top-left corner, each block a general
// month (title, weekday titles, day numbers) or a schedule month (the same in ruled cells).
//
// The layout values are kept in "Calendar Section" of the profile ("Form X", "Form Y", "Week
// title", "Month type", "XY ratio"), read when the dialog opens (brought into their ranges, so
// that a hand-written profile never gives no blocks or an unknown style) and written on OK. The
// year and month start as today's and are not kept.
#pragma once

#include <string>
#include <vector>

#include "model/draw_obj.h"
#include "platform/framework/dialog.h"
#include "shell/unit_edit.h"

class CDrawDoc;
class CObjGroup;
class CObjText;

// One text of a block: where it starts (document units), its character size (1/1000 mm), colour,
// gaps, and whether it is centred in the span that starts at x.
struct BlockTextParams {
  LONG x = 0, y = 0;
  LONG width = 0, height = 0;
  COLORREF color = 0;
  int charGap = 10;
  int lineGap = 5;
  int centred = 0;
  LONG span = 0;
};

// A horizontal text of the params' colour and gaps collapsed to its starting point; added nowhere.
CObjText* NewBlockText(const BlockTextParams& params);
// Appends the characters of a UTF-8 string, each of the size (1/1000 mm) and colour, and builds
// their glyphs. The string is taken in the document code page: printable ASCII and half-width
// katakana are single-byte characters, a lead byte with its trail one double-byte character; any
// other byte is dropped, and a lead byte without its trail ends the string.
void AppendTextString(CObjText* pText, const std::string& text, LONG width, LONG height, COLORREF color);
// NewBlockText and AppendTextString; a centred text moved into the middle of its span.
CObjText* MakeBlockText(const std::string& text, const BlockTextParams& params);

class CCalendarDlg : public CDialog {
 public:
  static constexpr UINT IDD = 319;
  static constexpr UINT IDC_MONTH_TYPE = 1597;
  static constexpr UINT IDC_WEEK_TITLE = 1598;
  static constexpr UINT IDC_XY_RATIO = 1599;
  static constexpr UINT IDC_FORM_X = 1600;
  static constexpr UINT IDC_SPIN_FORM_X = 1602;
  static constexpr UINT IDC_FORM_Y = 1603;
  static constexpr UINT IDC_SPIN_FORM_Y = 1604;
  static constexpr UINT IDC_YEAR = 1605;
  static constexpr UINT IDC_SPIN_YEAR = 1606;
  static constexpr UINT IDC_MONTH = 1607;
  static constexpr UINT IDC_SPIN_MONTH = 1608;

  static constexpr int kMaxBlocks = 12;
  static constexpr int kMaxYear = 5000;

  CCalendarDlg() : CDialog(IDD, nullptr) {}

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // The calendar of the dialog's values for the document's work width: a new group of every
  // object made, each of them also put on the document's current page as it is made.
  CObjGroup* BuildCalendar(CDrawDoc* pDoc);
  int LoadWeekdayTitles();

  CUnitEdit m_editFormX, m_editFormY, m_editYear, m_editMonth;
  int m_nFormX = 0, m_nFormY = 0, m_nMonth = 0, m_nYear = 0;
  int m_nWeekTitle = -1, m_nMonthType = -1, m_nXYRatio = -1;
  std::vector<std::string> m_weekTitles;

 private:
  void BuildGeneralMonth(CDrawDoc* pDoc, CDrawObjList& made, int year, int month, LONG x, LONG y, LONG w,
                         LONG h, LONG t);
  void BuildScheduleMonth(CDrawDoc* pDoc, CDrawObjList& made, int year, int month, LONG x, LONG y, LONG w,
                          LONG h, LONG t);
};
