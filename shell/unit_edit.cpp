#include "shell/unit_edit.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/framework/scroll_view.h"
#include "platform/framework/sys_metrics.h"
#include "platform/system/profile.h"

namespace {

constexpr double kFactorInch = 0.03937007874015748;
constexpr double kFactorPoint = 2.834645669291339;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kMillimetresPerPoint = 0.35277777777777775;
constexpr size_t kMaxNumberText = 63;

// Set while a unit edit puts the focus back to itself after correcting its text: the window that
// was about to get the focus loses it again at once, and must not correct itself in turn, or two
// edits that both hold values out of range would pass the focus between each other for ever.
bool g_bRefocusing = false;

// The number at the start of the text, as the standard conversion of a decimal string reads it:
// blanks, an optional sign, digits with an optional point, an optional exponent. Anything after it
// is ignored; a text that does not start with a number reads as 0. Numbers beyond the range of a
// double read as the largest one of their sign.
double ReadLeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t start = i;
  size_t digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  }
  if (digits == 0) return 0.0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      i = j;
    }
  }
  double value = 0.0;
  const auto [end, ec] = std::from_chars(text.data() + start, text.data() + i, value);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    // Too large, or too small to tell from 0: the exponent's sign says which.
    const std::string_view number = text.substr(start, i - start);
    const size_t e = number.find_first_of("eE");
    const bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::max();
  } else if (ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

// A value with six decimals, as "%f" writes it (independent of the process's locale).
std::string SixDecimals(double value) {
  char buffer[400];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0.000000");
}

bool IsLetter(UINT c) {
  // ASCII letters and the half-width katakana of the code page.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xA6 && c <= 0xDF);
}

}  // namespace

CUnitEdit::CUnitEdit() { m_nUnit = static_cast<int>(GetProfileInt("SetUp Setion", "Unit", kMillimetre)); }

BOOL CUnitEdit::Attach(UINT nID, CWnd* pParent, UINT nFlags, int* pUnit) {
  if (pUnit) m_nUnit = *pUnit;
  m_nFlags = static_cast<WORD>(nFlags);
  // A property page finds its controls among its own child windows, as a dialog does.
  return SubclassDlgItem(nID, pParent);
}

void CUnitEdit::SetRange(double dMin, double dMax) {
  const double lo = ToDisplay(dMin), hi = ToDisplay(dMax);
  if (!(lo < hi)) return;
  m_nFlags |= kDigits | kRange;
  if (lo < 0.0) m_nFlags |= kMinus;
  m_dMin = lo;
  m_dMax = hi;
}

double CUnitEdit::ToDisplay(double value) {
  if (m_nFlags & kNoUnit) return value;
  double factor = 1.0;
  if (m_nUnit == kInch) factor = kFactorInch;
  if (m_nUnit == kPoint) factor = kFactorPoint;
  const double shown = RoundForUnit(value * factor * 0.001);
  UpdateUnitName();
  return shown;
}

double CUnitEdit::FromDisplay(double value) const {
  if (m_nFlags & kNoUnit) return value;
  if (m_nUnit == kInch) return value * kMillimetresPerInch * 1000.0;
  if (m_nUnit == kPoint) return value * kMillimetresPerPoint * 1000.0;
  return value * 1000.0;
}

double CUnitEdit::RoundForUnit(double value) const {
  switch (m_nUnit) {
    case kMillimetre:
    case kPoint:
      return std::floor(value * 1000.0 + 0.5) * 0.001;
    case kInch:
      return std::floor(value * 1000000.0 + 0.5) * 0.000001;
    default:
      return std::floor(value * 10.0 + 0.5) * 0.1;
  }
}

void CUnitEdit::UpdateUnitName() {
  m_strUnitName = m_nUnit == kInch ? "inch" : m_nUnit == kPoint ? "point" : "mm";
}

void CUnitEdit::ShowUnitName(UINT nStaticID) {
  CWnd* pParent = GetParent();
  if (!pParent) return;
  if (CWnd* pLabel = pParent->GetDlgItem(static_cast<int>(nStaticID))) pLabel->SetWindowText(m_strUnitName);
}

void CUnitEdit::SetUnit(int nUnit, double& rValue) {
  const double units = FromDisplay(rValue);
  m_nUnit = nUnit;
  rValue = ToDisplay(units);
}

void CUnitEdit::TrimZeros(std::string& rText) const {
  const size_t dot = rText.find('.');
  if (dot == std::string::npos) return;
  if (!(m_nFlags & kDecimal)) {
    rText.erase(dot);
    return;
  }
  size_t end = rText.size();
  while (end > dot + 2 && rText[end - 1] == '0') --end;
  rText.erase(end);
}

BOOL CUnitEdit::LimitDecimals() {
  std::string text = GetWindowText();
  const size_t dot = text.find('.');
  if (dot == std::string::npos) return TRUE;
  const size_t keep = static_cast<size_t>(MaxDecimals());
  if (text.size() - dot - 1 <= keep) return TRUE;
  text.erase(dot + 1 + keep);
  SetWindowText(text);
  return FALSE;
}

BOOL CUnitEdit::Validate() {
  const std::string text = GetWindowText();
  const double value = ReadValue();
  double replacement = 0.0;
  if (text.empty() || value < m_dMin)
    replacement = m_dMin;
  else if (value > m_dMax)
    replacement = m_dMax;
  else
    return FALSE;
  if (m_nFlags & kOutToZero) replacement = 0.0;
  if ((m_nFlags & (kRange | kDecimal)) == (kRange | kDecimal)) replacement = RoundForUnit(replacement);
  WriteValue(replacement);
  return TRUE;
}

void CUnitEdit::OnBadInput() {
  CWnd* pParent = GetParent();
  if (pParent && pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), static_cast<int>(kBadInput)),
                                      reinterpret_cast<LPARAM>(m_hWnd)) == -1)
    return;
  MessageBeep(MB_SIMPLEBEEP);
}

void CUnitEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  bool accepted = false;
  if (nChar < 0x20)
    accepted = m_nFlags != 0;
  else if (nChar >= '0' && nChar <= '9')
    accepted = (m_nFlags & (kDigits | kDecimal)) != 0;
  else if (IsLetter(nChar))
    accepted = (m_nFlags & kLetters) != 0;
  else if (nChar == '-')
    accepted = (m_nFlags & kMinus) != 0;
  else if (nChar == '.')
    accepted = (m_nFlags & kDecimal) != 0;
  else
    accepted = (m_nFlags & kOthers) != 0;
  if (!accepted) {
    OnBadInput();
    return;
  }
  CEdit::OnChar(nChar, nRepCnt, nFlags);
  if (!CWnd::FromHandle(m_hWnd)) return;
  LimitDecimals();
  if ((m_nFlags & (kRange | kDecimal)) != (kRange | kDecimal)) return;
  // While typing only a bound that no further digit can undo is enforced: a value below a
  // non-negative minimum may still grow into the range and is left for Validate.
  const double value = ReadValue();
  if ((m_nFlags & kMinus) && value < m_dMin)
    WriteValue(RoundForUnit(m_dMin));
  else if (value > m_dMax)
    WriteValue(RoundForUnit(m_dMax));
}

void CUnitEdit::OnVScroll(UINT nSBCode, UINT, CScrollBar*) {
  int step = 0;
  if (nSBCode == SB_LINEUP) step = 1;
  if (nSBCode == SB_LINEDOWN) step = -1;
  if (step == 0) return;
  SetFocus();
  CWnd* pParent = GetParent();
  if (!pParent) return;
  const int nID = GetDlgCtrlID();
  BOOL bNumber = FALSE;
  const int value = static_cast<int>(pParent->GetDlgItemInt(nID, &bNumber, TRUE));
  const long long next = static_cast<long long>(value) + step;
  if (bNumber && next >= 0 && next <= 32767)
    pParent->SetDlgItemInt(nID, static_cast<UINT>(next), TRUE);
  else
    OnBadInput();
  if (CWnd::FromHandle(m_hWnd)) SetSel(0, -1);
}

void CUnitEdit::OnKillFocus(CWnd* pNewWnd) {
  if (!g_bRefocusing && pNewWnd && pNewWnd->GetDlgCtrlID() != IDCANCEL && Validate()) {
    g_bRefocusing = true;
    SetFocus();
    g_bRefocusing = false;
    return;
  }
  CEdit::OnKillFocus(pNewWnd);
}

double CUnitEdit::ReadValue() const {
  const std::string text = GetWindowText();
  return ReadLeadingNumber(std::string_view(text).substr(0, kMaxNumberText));
}

void CUnitEdit::WriteValue(double value) {
  std::string text = SixDecimals(value);
  TrimZeros(text);
  SetWindowText(text);
}
