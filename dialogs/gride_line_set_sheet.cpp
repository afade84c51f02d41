#include "dialogs/gride_line_set_sheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/framework/data_exchange.h"
#include "platform/framework/message_box.h"
#include "platform/system/profile.h"
#include "shell/child_frame.h"
#include "shell/main_frame.h"
#include "shell/res_string.h"
#include "shell/ruler_bar.h"

namespace {

constexpr const char* kSetUpSection = "SetUp Setion";
constexpr UINT kUnitInch = 1;
constexpr UINT kUnitPoint = 2;

// Item data of a listed line that was stored when the page opened: the flag above the position's
// 32 bits. Lines added now carry 0 and take their position from their text at OK.
constexpr DWORD_PTR kStoredFlag = DWORD_PTR{1} << 32;

DWORD_PTR StoredData(LONG position) { return kStoredFlag | static_cast<uint32_t>(position); }

// "%f" with its trailing zeros cut down to one decimal (12.000000 gives 12.0, 12.500000 12.5);
// written without the process's locale.
std::string SixDecimalsTrimmed(double value) {
  char buffer[400];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("0.000000");
  const size_t point = text.find('.');
  if (point == std::string::npos) return text + ".0";
  size_t last = text.find_last_not_of('0');
  if (last == point) ++last;
  text.erase(last + 1);
  return text;
}

// The number the text starts with, as a decimal reading stops at the first character that does
// not belong to it; 0 when it does not start with one or names no finite number.
double LeadingNumber(const std::string& text) {
  const char* begin = text.c_str();
  while (*begin == ' ' || *begin == '\t') ++begin;
  // Only decimal forms: "inf", "nan" and hexadecimal forms are not read as numbers.
  const char* digits = *begin == '+' || *begin == '-' ? begin + 1 : begin;
  if (!(*digits == '.' || (*digits >= '0' && *digits <= '9'))) return 0.0;
  if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return 0.0;
  const double value = std::strtod(begin, nullptr);
  return std::isfinite(value) ? value : 0.0;
}

// Toward zero, taking a product that lands a rounding error short of a whole number as that
// number: 1.005 mm is 1005, not the 1004.9999 the binary product gives.
LONG WholeTowardZero(double value) {
  const double nearest = std::round(value);
  const double whole = std::fabs(value - nearest) < 1e-6 ? nearest : std::trunc(value);
  constexpr double kLo = std::numeric_limits<LONG>::min(), kHi = std::numeric_limits<LONG>::max();
  return static_cast<LONG>(whole < kLo ? kLo : whole > kHi ? kHi : whole);
}

}  // namespace

VEL_BEGIN_COMMAND_TABLE(CGrideLinePage, CPropertyPage)
VEL_ON_LBN_SELCHANGE(CGrideLinePage::IDC_LIST, OnSelChange)
VEL_ON_BN_CLICKED(CGrideLinePage::IDC_ADD, OnAdd)
VEL_ON_BN_CLICKED(CGrideLinePage::IDC_DELETE, OnDelete)
VEL_ON_BN_CLICKED(CGrideLineHorzTab::IDC_DELETE_ALL, OnDeleteAll)
VEL_ON_BN_CLICKED(CGrideLineVertTab::IDC_DELETE_ALL, OnDeleteAll)
VEL_END_COMMAND_TABLE()

CGrideLinePage::CGrideLinePage(UINT nIDTemplate, BOOL bHorizontal)
    : CPropertyPage(nIDTemplate), m_bHorizontal(bHorizontal) {}

CGrideLineHorzTab::CGrideLineHorzTab() : CGrideLinePage(IDD, TRUE) {}
CGrideLineVertTab::CGrideLineVertTab() : CGrideLinePage(IDD, FALSE) {}

CGrideLineSetSheet::CGrideLineSetSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage) {
  AddPage(&m_horzTab);
  AddPage(&m_vertTab);
}

std::string CGrideLinePage::ConvertGuideUnit(LONG position, int unit) {
  const double p = position;
  double value = 0.0;
  if (unit == static_cast<int>(kUnitInch))
    value = std::floor(p * 0.03937007874015748 + 0.5) * 0.001;
  else if (unit == static_cast<int>(kUnitPoint))
    value = std::floor(p * 0.02834645669291339 + 0.5) * 0.1;
  else
    value = std::floor(p * 0.01 + 0.5) * 0.1;
  return SixDecimalsTrimmed(value);
}

LONG CGrideLinePage::ParseGuide(const std::string& text, int unit) {
  double value = LeadingNumber(text);
  if (unit == static_cast<int>(kUnitInch))
    value *= 25.4;
  else if (unit == static_cast<int>(kUnitPoint))
    value *= 0.35277777777777775;
  return WholeTowardZero(value * 1000.0);
}

std::string CGrideLinePage::EditValueText(const std::string& text) {
  return SixDecimalsTrimmed(WholeTowardZero(LeadingNumber(text) * 1000.0) * 0.001);
}

CRulerBar* CGrideLinePage::FindRuler() const {
  CMainFrame* pMain = GetMainFrame();
  auto* pFrame = pMain ? dynamic_cast<CChildFrame*>(pMain->MDIGetActive()) : nullptr;
  if (!pFrame) return nullptr;
  return m_bHorizontal ? &pFrame->m_wndRulerLeft : &pFrame->m_wndRulerTop;
}

BOOL CGrideLinePage::OnInitDialog() {
  CPropertyPage::OnInitDialog();  // the list becomes m_list
  m_list.ResetContent();
  m_nUnit = static_cast<int>(GetProfileInt(kSetUpSection, "Unit", 0));
  if (CRulerBar* pRuler = FindRuler()) {
    const int count = std::min(pRuler->m_nMarkers, static_cast<int>(CRulerBar::kMaxMarkers));
    for (int i = 0; i < count; ++i) {
      const LONG position = m_bHorizontal ? pRuler->m_markers[i].y : pRuler->m_markers[i].x;
      AddPosition(ConvertGuideUnit(position, m_nUnit), true, position);
    }
  }
  const char* unitName = m_nUnit == static_cast<int>(kUnitInch)    ? "inch"
                         : m_nUnit == static_cast<int>(kUnitPoint) ? "point"
                                                                   : "mm";
  SetDlgItemText(IDC_UNIT, unitName);
  m_list.SetCurSel(0);
  ShowSelection();
  return TRUE;
}

void CGrideLinePage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, static_cast<int>(IDC_LIST), m_list);
  DDX_Text(pDX, static_cast<int>(IDC_VALUE), m_fValue);
}

void CGrideLinePage::AddPosition(const std::string& text, bool bStored, LONG position) {
  // Every line that was stored is listed, even when it rounds to the text of another one: both
  // stay where they are. A typed text that repeats an entry adds nothing.
  if (!bStored && m_list.FindStringExact(-1, text.c_str()) != LB_ERR) return;
  const int index = m_list.AddString(text.c_str());
  if (index < 0) return;
  m_list.SetItemData(index, bStored ? StoredData(position) : 0);
}

void CGrideLinePage::ShowSelection() {
  UpdateData(TRUE);
  const int sel = m_list.GetCurSel();
  std::string text = "0";
  if (sel >= 0) m_list.GetText(sel, text);
  SetDlgItemText(IDC_VALUE, text);
}

void CGrideLinePage::OnSelChange() { ShowSelection(); }

void CGrideLinePage::OnAdd() {
  const std::string text = EditValueText(GetDlgItemText(IDC_VALUE));
  if (m_list.FindStringExact(-1, text.c_str()) == LB_ERR && m_list.GetCount() >= kMaxLines) {
    // A ruler holds no more lines than this.
    AfxMessageBox(LoadResString(IDS_TOO_MANY), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  AddPosition(text, false, 0);
  UpdateData(TRUE);
}

void CGrideLinePage::OnDelete() {
  const int sel = m_list.GetCurSel();
  if (sel < 0) return;
  m_list.DeleteString(static_cast<UINT>(sel));
  const int count = m_list.GetCount();
  m_list.SetCurSel(sel < count ? sel : count - 1);
  ShowSelection();
}

void CGrideLinePage::OnDeleteAll() {
  int sel = m_list.GetCurSel();
  if (sel < 0) return;
  while (m_list.GetCount() > 0) {
    m_list.DeleteString(static_cast<UINT>(sel));
    const int count = m_list.GetCount();
    if (sel >= count) sel = count - 1;
    if (sel < 0) break;
    m_list.SetCurSel(sel);
    UpdateData(TRUE);
  }
  m_list.SetCurSel(0);
  ShowSelection();
}

void CGrideLinePage::OnOK() {
  UpdateData(TRUE);
  CRulerBar* pRuler = FindRuler();
  if (!pRuler) return;
  const int count = std::min(m_list.GetCount(), kMaxLines);
  for (int i = 0; i < count; ++i) {
    const DWORD_PTR data = m_list.GetItemData(i);
    LONG position = 0;
    if (data & kStoredFlag) {
      position = static_cast<LONG>(static_cast<uint32_t>(data));
    } else {
      std::string text;
      m_list.GetText(i, text);
      position = ParseGuide(text, m_nUnit);
    }
    (m_bHorizontal ? pRuler->m_markers[i].y : pRuler->m_markers[i].x) = position;
  }
  pRuler->m_nMarkers = count;
}
