/*
 * Builds a calendar of consecutive months out of text and rectangle objects and returns them as
 * one group. The dialog part takes its layout from the profile and today's date, exchanges it with
 * the controls and stores the layout on OK. BuildCalendar then derives a block size from the page
 * width and calls one month builder per block; each object passes through AddMade onto the page
 * and into the list the group is made from. Weekday titles are loaded before the first block, as
 * both builders read m_weekTitles.
 */
#include "dialogs/calendar_dlg.h"

#include <algorithm>
#include <cstdint>

#include "dialogs/dialog_values.h"
#include "model/draw_doc.h"
#include "model/geometry/numeric.h"
#include "model/obj_group.h"
#include "model/obj_list_geometry.h"
#include "model/obj_poly.h"
#include "platform/base/codec.h"
#include "platform/framework/clock.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/spin_button_ctrl.h"
#include "platform/system/profile.h"
#include "shell/calendar_month.h"
#include "shell/res_string.h"
#include "text/obj_text.h"

namespace {

constexpr const char* kSection = "Calendar Section";
// The title style is added to this id, so the four strings need consecutive ids in the order of
// kWeekKinds.
constexpr UINT kWeekTitlesFirst = 59540;
constexpr int kWeekTitleKinds = 4;

// The month titles stand as the calendar has always printed them.
constexpr const char* kMonthTitles[13] = {
    "",       "1 January", "2 Feburary",  "3 March",    "4 April",     "5 May",      "6 June",
    "7 July", "8 August",  "9 September", "10 October", "11 November", "12 December"};

// The positions in these three arrays are the values kept in the profile and tested in
// BuildCalendar, such as 1 for the schedule type or 2 for the narrow ratio. Reordering the texts
// would change what a stored value means.
const char* const kMonthTypes[] = {"General Calendar", "Schedule Calendar"};
const char* const kWeekKinds[] = {"MON,TUE...", "月,火...", "M,T...", "月曜,火曜..."};
const char* const kRatios[] = {"Normal", "Wide", "Narrow"};

void FillCombo(CWnd* pDlg, UINT id, const char* const* items, int count) {
  if (auto* pCombo = dynamic_cast<CComboBox*>(pDlg->GetDlgItem(static_cast<int>(id)))) {
    pCombo->ResetContent();
    for (int i = 0; i < count; ++i) pCombo->AddString(items[i]);
  }
}

// A null object is dropped. Without a document the object still joins the list, so the group can
// be built with no page.
void AddMade(CDrawDoc* pDoc, CDrawObjList& made, CDrawObj* pObj) {
  if (!pObj) return;
  if (pDoc) pDoc->Add(pObj);
  made.push_back(pObj);
}

// Callers multiply in 64 bits first, so 75 percent of 210000 is 15750000 / 100 = 157500 with no
// overflow on the way. A zero divisor gives 0, and a quotient too large for a LONG is held at its
// limit.
LONG Div(int64_t a, int64_t b) { return ClampToInt(b == 0 ? 0 : a / b); }

}  // namespace

CObjText* NewBlockText(const BlockTextParams& params) {
  auto* pText = new CObjText;
  pText->m_charGap = params.charGap;
  pText->m_lineGap = params.lineGap;
  pText->m_bVertical = FALSE;
  pText->m_bPen = TRUE;
  pText->m_logpen.lopnColor = params.color;
  pText->m_bBrush = TRUE;
  pText->m_logbrush.lbColor = params.color;
  // The box starts with no width; MakeBlockText measures it once the characters are in.
  pText->m_position = CRect(params.x, params.y, params.x, params.y);
  pText->m_anchor = CPoint(params.x, params.y);
  return pText;
}

void AppendTextString(CObjText* pText, const std::string& text, LONG width, LONG height, COLORREF color) {
  if (!pText) return;
  const std::string bytes = Utf8ToCp932(text);
  for (size_t i = 0; i < bytes.size();) {
    const BYTE b = static_cast<BYTE>(bytes[i]);
    if (IsLeadByte(b)) {
      if (i + 1 >= bytes.size()) break;
      const BYTE trail = static_cast<BYTE>(bytes[i + 1]);
      if (!IsTrailByte(trail)) {
        // Only the lead byte is dropped, and the byte after it is looked at again as a character
        // of its own: 0x82 followed by "1" still gives the "1".
        ++i;
        continue;
      }
      const BYTE code[2] = {b, trail};
      pText->AppendCharSized(code, width, height, color, TRUE);
      i += 2;
      continue;
    }
    // Control characters such as line breaks fail both ranges and are skipped. A single-byte
    // character is passed with 0 as its second byte.
    if ((b >= 0x20 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF)) {
      const BYTE code[2] = {b, 0};
      pText->AppendCharSized(code, width, height, color, TRUE);
    }
    ++i;
  }
  // Glyphs are built once for the whole string, and also when a cut-off lead byte ended the loop
  // early.
  pText->RegenerateGlyphs(TextScreenMapper());
}

CObjText* MakeBlockText(const std::string& text, const BlockTextParams& params) {
  CObjText* pText = NewBlockText(params);
  AppendTextString(pText, text, params.width, params.height, params.color);
  if (params.centred == 1) {
    const CRect pos = pText->m_position;
    // Half of the free space goes to the left: a text 600 wide in a span of 1000 moves by 200. A
    // text wider than its span gets a negative shift and sticks out on both sides alike, 1200 in
    // 1000 moving by -100.
    const LONG shift = (params.span - pos.Width()) / 2;
    pText->SetRect(CRect(pos.left + shift, pos.top, pos.right + shift, pos.bottom));
  }
  return pText;
}

BOOL CCalendarDlg::OnInitDialog() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  // The clock's date is brought into the same limits as the edits, so the dialog opens with values
  // its own fields accept.
  m_nYear = std::clamp<int>(now.wYear, 1, kMaxYear);
  m_nMonth = std::clamp<int>(now.wMonth, 1, 12);
  // The spins stop where the edits do: a spin beyond its edit's range would show what the edit refuses.
  struct Field {
    CUnitEdit& edit;
    UINT id, spin;
    int lo, hi;
  };
  // Each row ties an edit member to its control, its spin and one range that serves both.
  const Field fields[] = {{m_editMonth, IDC_MONTH, IDC_SPIN_MONTH, 1, 12},
                          {m_editYear, IDC_YEAR, IDC_SPIN_YEAR, 1, kMaxYear},
                          {m_editFormX, IDC_FORM_X, IDC_SPIN_FORM_X, 1, kMaxBlocks},
                          {m_editFormY, IDC_FORM_Y, IDC_SPIN_FORM_Y, 1, kMaxBlocks}};
  for (const Field& f : fields) {
    f.edit.Attach(f.id, this, CUnitEdit::kDigits | CUnitEdit::kNoUnit);
    f.edit.SetRange(f.lo, f.hi);
    if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(static_cast<int>(f.spin)))) {
      pSpin->SetBuddy(&f.edit);
      pSpin->SetRange32(f.lo, f.hi);
    }
  }
  FillCombo(this, IDC_MONTH_TYPE, kMonthTypes, 2);
  FillCombo(this, IDC_WEEK_TITLE, kWeekKinds, kWeekTitleKinds);
  FillCombo(this, IDC_XY_RATIO, kRatios, 3);
  m_nFormX = ProfileIntInRange(kSection, "Form X", 1, 1, kMaxBlocks);
  m_nFormY = ProfileIntInRange(kSection, "Form Y", 1, 1, kMaxBlocks);
  m_nWeekTitle = ProfileIntInRange(kSection, "Week title", 0, 0, kWeekTitleKinds - 1);
  m_nMonthType = ProfileIntInRange(kSection, "Month type", 0, 0, 1);
  m_nXYRatio = ProfileIntInRange(kSection, "XY ratio", 0, 0, 2);
  // The base call comes last because its exchange shows the members: the values must be read and
  // the combos filled before an index can be selected.
  return CDialog::OnInitDialog();
}

void CCalendarDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, static_cast<int>(IDC_FORM_X), m_nFormX);
  DDX_Text(pDX, static_cast<int>(IDC_FORM_Y), m_nFormY);
  DDX_Text(pDX, static_cast<int>(IDC_MONTH), m_nMonth);
  DDX_Text(pDX, static_cast<int>(IDC_YEAR), m_nYear);
  DDX_CBIndex(pDX, static_cast<int>(IDC_WEEK_TITLE), m_nWeekTitle);
  DDX_CBIndex(pDX, static_cast<int>(IDC_MONTH_TYPE), m_nMonthType);
  DDX_CBIndex(pDX, static_cast<int>(IDC_XY_RATIO), m_nXYRatio);
}

void CCalendarDlg::OnOK() {
  // A failed exchange keeps the dialog open and leaves the profile as it was.
  if (!UpdateData(TRUE)) return;
  WriteProfileInt(kSection, "Form X", m_nFormX);
  WriteProfileInt(kSection, "Form Y", m_nFormY);
  WriteProfileInt(kSection, "Week title", m_nWeekTitle);
  WriteProfileInt(kSection, "Month type", m_nMonthType);
  WriteProfileInt(kSection, "XY ratio", m_nXYRatio);
  EndDialog(IDOK);
}

int CCalendarDlg::LoadWeekdayTitles() {
  m_weekTitles.clear();
  // The member starts at -1, so a calendar built without opening the dialog or setting a style has
  // no weekday titles.
  if (m_nWeekTitle < 0 || m_nWeekTitle >= kWeekTitleKinds) return 0;
  SplitResString(m_weekTitles, kWeekTitlesFirst + static_cast<UINT>(m_nWeekTitle), TRUE);
  return static_cast<int>(m_weekTitles.size());
}

CObjGroup* CCalendarDlg::BuildCalendar(CDrawDoc* pDoc) {
  CDrawObjList made;
  // Values set by hand outside the dialog's ranges build the nearest calendar the dialog allows.
  const int across = std::clamp(m_nFormX, 1, kMaxBlocks), down = std::clamp(m_nFormY, 1, kMaxBlocks);
  const LONG pageWidth = pDoc ? pDoc->m_workSize.cx : 0;
  // A page 210000 wide with 3 blocks across gives a base of 70000. The page height plays no part
  // in the layout.
  const LONG base = pageWidth / across;
  LONG w = base, h = base;
  // Wide cuts the height to three quarters and narrow cuts the width, so 70000 becomes 52500.
  // Narrow blocks stay side by side from the left and leave the last quarter of the page free.
  if (m_nXYRatio == 1) h = Div(int64_t{base} * 75, 100);
  if (m_nXYRatio == 2) w = Div(int64_t{base} * 75, 100);
  // The text measure comes from the uncut base, 66500 for a base of 70000, so characters keep
  // their size in all three ratios.
  const LONG t = Div(int64_t{base} * 95, 100);
  LoadWeekdayTitles();
  int year = std::clamp(m_nYear, 1, kMaxYear), month = std::clamp(m_nMonth, 1, 12);
  for (int r = 0; r < down; ++r)
    for (int c = 0; c < across; ++c) {
      const LONG x = ClampToInt(int64_t{c} * w), y = ClampToInt(int64_t{r} * h);
      // Any type other than 0 or 1, such as the initial -1, draws no month and leaves the group
      // empty.
      if (m_nMonthType == 0) BuildGeneralMonth(pDoc, made, year, month, x, y, w, h, t);
      if (m_nMonthType == 1) BuildScheduleMonth(pDoc, made, year, month, x, y, w, h, t);
      // The month runs on over the year's end: four blocks starting at month 11 show 11, 12, 1 and
      // 2, the last two in the next year.
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  // Every member is on the page already.
  return new CObjGroup(made, nullptr, nullptr);
}

void CCalendarDlg::BuildGeneralMonth(CDrawDoc* pDoc, CDrawObjList& made, int year, int month, LONG x, LONG y,
                                     LONG w, LONG h, LONG t) {
  // The block is cut into ninths: one column stays free on the left, seven hold the days and one
  // is left on the right. A width of 70000 gives columns of 7777; with t at 66500 the text unit is
  // 7388.
  const LONG cw = w / 9, ch = h / 9, u = t / 9, left = x + cw;
  BlockTextParams title;
  title.x = left + cw / 2;
  title.y = y + ch / 2 - cw / 10;
  title.width = title.height = u * 8 / 10;
  title.color = RGB(32, 32, 128);
  AddMade(pDoc, made, MakeBlockText(kMonthTitles[month], title));

  // The three-letter names of style 0 are set smaller than the others: 2955 against 3694 for a
  // text unit of 7388.
  const LONG weekSize = m_nWeekTitle == 0 ? u * 2 / 5 : u / 2;
  // Stops at whichever runs out first, so a short title string leaves the remaining columns
  // without a heading.
  for (int i = 0; i < CalendarMonth::kColumns && i < static_cast<int>(m_weekTitles.size()); ++i) {
    BlockTextParams p;
    p.x = left + i * cw;
    p.y = y + ch / 2 + ch;
    p.width = p.height = weekSize;
    p.color = RGB(255, 0, 255);
    p.centred = 1;
    p.span = cw;
    AddMade(pDoc, made, MakeBlockText(m_weekTitles[static_cast<size_t>(i)], p));
  }

  CalendarMonth grid;
  grid.CalendarInitMonthDays();
  grid.CalendarFillGrid(year, month);
  for (int k = 0; k < CalendarMonth::kRows; ++k)
    for (int j = 0; j < CalendarMonth::kColumns; ++j) {
      const int day = grid.CalendarDayAt(j, k);
      // 0 marks a cell that holds no day of this month.
      if (day == 0) continue;
      BlockTextParams p;
      p.x = left + j * cw;
      // Weeks start two and a half rows down, below the month title at about half a row and the
      // weekday titles at one and a half.
      p.y = y + ch / 2 + (2 + k) * ch;
      p.width = p.height = u / 2;
      p.color = j == 0 ? RGB(255, 0, 0) : RGB(0, 1, 0);
      p.centred = 1;
      p.span = cw;
      AddMade(pDoc, made, MakeBlockText(std::to_string(day), p));
    }
}

void CCalendarDlg::BuildScheduleMonth(CDrawDoc* pDoc, CDrawObjList& made, int year, int month, LONG x, LONG y,
                                      LONG w, LONG h, LONG t) {
  // Eighths here: half a column is free on each side of the seven. A width of 70000 gives columns
  // of 8750 and a left edge 4375 into the block.
  const LONG cw = w / 8, rh = h / 8, u = t / 9, left = x + cw / 2, top = y + rh / 2;
  BlockTextParams title;
  title.x = left;
  title.y = top;
  title.width = title.height = u * 5 / 10;
  title.color = RGB(32, 32, 128);
  AddMade(pDoc, made, MakeBlockText(kMonthTitles[month], title));

  // The title takes three quarters of a row and the coloured strip the last quarter. With rows of
  // 8000 the strip runs from 6000 to 8000 below the top, and the cells start right at its lower
  // edge.
  const LONG ht = top + 3 * rh / 4, hb = ht + rh / 4;
  for (int i = 0; i < CalendarMonth::kColumns; ++i) {
    const COLORREF fill = i == 0 ? RGB(255, 0, 0) : RGB(0, 0, 255);
    // Each bar stops cw / 25 short of the next, 350 for a column of 8750, which leaves a gap
    // between them. The bar is made before its title, so the white text comes later in the object
    // order, and it is made even when no title exists.
    AddMade(pDoc, made, CreateRectPoly(left + i * cw, ht, left + (i + 1) * cw - cw / 25, hb, &fill));
    if (i >= static_cast<int>(m_weekTitles.size())) continue;
    BlockTextParams p;
    p.x = left + i * cw;
    p.y = ht + rh / 50;
    p.width = p.height = rh / 5;
    p.color = RGB(255, 255, 255);
    p.centred = 1;
    p.span = cw;
    AddMade(pDoc, made, MakeBlockText(m_weekTitles[static_cast<size_t>(i)], p));
  }

  CalendarMonth grid;
  grid.CalendarInitMonthDays();
  grid.CalendarFillGrid(year, month);
  for (int k = 0; k < CalendarMonth::kRows; ++k) {
    // The bottom of one row is the top of the next, so neighbouring cells share their border
    // position.
    const LONG rk = hb + k * rh;
    for (int j = 0; j < CalendarMonth::kColumns; ++j) {
      // The cell comes before the test for a day, so cells without a day are ruled too and the
      // grid is complete. No fill colour is passed.
      AddMade(pDoc, made,
              CreateRectPoly(left + j * cw - cw / 50, rk, left + (j + 1) * cw - cw / 50, rk + rh, nullptr));
      const int day = grid.CalendarDayAt(j, k);
      if (day == 0) continue;
      BlockTextParams p;
      p.x = left + cw / 50 + j * cw;
      p.y = rk + rh / 50;
      // Day numbers take only a quarter of the text unit, half the size used in the general month,
      // and sit at the top of the cell, leaving the space below free.
      p.width = p.height = u / 4;
      p.color = j == 0 ? RGB(255, 0, 0) : RGB(0, 0, 0);
      p.centred = 1;
      p.span = cw;
      AddMade(pDoc, made, MakeBlockText(std::to_string(day), p));
    }
  }
}
