/*
 * Moves values between dialog controls and variables, in the direction given by
 * m_bSaveAndValidate: true reads and checks the controls, false fills them. Each DDX function
 * looks up its control through PrepareCtrl or PrepareEditCtrl, which also records the id as the
 * last control. The DDV checks and Fail work on that recorded id, so a DDV call belongs directly
 * after the DDX call for the same control. Bad input shows a message and then throws
 * CUserException, which ends the exchange; variables handled before that point keep their new
 * values.
 */
#include "platform/framework/data_exchange.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/framework/button.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/control_impl.h"
#include "platform/framework/edit.h"
#include "platform/framework/list_box.h"
#include "platform/framework/message_box.h"
#include "platform/framework/slider_ctrl.h"

namespace {

// The framework's own messages.
constexpr const char* kNeedInteger = "整数を入力してください。";
constexpr const char* kNeedNumber = "数値を入力してください。";
constexpr const char* kNeedUnsigned = "0 以上の整数を入力してください。";

// Strips spaces and tabs only. For " 12 " the first kept index is 1 and the last is 2, so two
// characters are copied.
std::string Trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return std::string();
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Accepts the text only if strtoll used all of it: "12a" stops at the 'a' and is refused. errno is
// cleared first because strtoll sets it on overflow but does not reset it on success. On failure
// out is left alone.
bool ParseInteger(const std::string& text, long long lo, long long hi, long long& out) {
  const std::string t = Trimmed(text);
  if (t.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(t.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE || v < lo || v > hi) return false;
  out = v;
  return true;
}

// A finite decimal number and nothing else (no "inf", "nan" or hexadecimal forms).
bool ParseDecimal(const std::string& text, double& out) {
  const std::string t = Trimmed(text);
  // strtod would accept "inf", "nan" and "0x1F", and these letters rule them out. An 'e' is
  // allowed, so "1e3" reads as 1000.
  if (t.empty() || t.find_first_of("xXnNiI") != std::string::npos) return false;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(t.c_str(), &end);
  if (*end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Does not return, because Fail throws. Callers rely on this: the assignment after a failed parse
// is not reached, so the variable keeps its old value.
[[noreturn]] void FailWith(CDataExchange* pDX, const std::string& message) {
  AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
  pDX->Fail();
}

// The caller passes limits that fit T, so the cast after the range check loses nothing.
template <typename T>
void TextInteger(CDataExchange* pDX, int nIDC, T& value, long long lo, long long hi, const char* message) {
  CWnd* ctrl = pDX->PrepareEditCtrl(nIDC);
  if (ctrl == nullptr) return;
  if (pDX->m_bSaveAndValidate) {
    long long v = 0;
    if (!ParseInteger(ctrl->GetWindowText(), lo, hi, v)) FailWith(pDX, message);
    value = static_cast<T>(v);
  } else {
    ctrl->SetWindowText(std::to_string(value));
  }
}

// Fifteen significant digits hide binary rounding: 0.1 shows as 0.1, not 0.10000000000000001.
// Large values come out as "1e+20", which ParseDecimal reads back.
std::string FormatDouble(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "数値", six bytes long,
// counts as 2.
size_t CharCount(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The radio buttons of the group that starts at the control.
std::vector<CButton*> RadioGroup(CWnd* dlg, CWnd* first) {
  std::vector<CButton*> group;
  const std::vector<CWnd*> children = vel::ChildrenInOrder(dlg);
  bool in = false;
  for (CWnd* c : children) {
    // The first control is matched by address before the style test, since it normally carries
    // WS_GROUP itself and would otherwise end its own group. The next control with WS_GROUP ends
    // it.
    if (c == first)
      in = true;
    else if (in && (c->GetStyle() & WS_GROUP))
      break;
    if (!in) continue;
    // Other controls between the radio buttons are skipped and take no index: radio, label, radio
    // gives indexes 0 and 1.
    auto* b = dynamic_cast<CButton*>(c);
    if (b && (b->GetButtonStyle() == BS_RADIOBUTTON || b->GetButtonStyle() == BS_AUTORADIOBUTTON))
      group.push_back(b);
  }
  return group;
}

}  // namespace

CWnd* CDataExchange::PrepareCtrl(int nIDC) {
  m_idLastControl = nIDC;
  m_bEditLastControl = FALSE;
  return m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
}

CWnd* CDataExchange::PrepareEditCtrl(int nIDC) {
  CWnd* c = PrepareCtrl(nIDC);
  // Set after PrepareCtrl, which clears it.
  m_bEditLastControl = TRUE;
  return c;
}

// Returns the user to the control that failed, with an edit's whole text selected so that typing
// replaces it. The focus moves only when saving, but the exception is thrown in both directions.
void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_pDlgWnd)
    if (CWnd* c = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
      c->SetFocus();
      if (auto* e = dynamic_cast<CEdit*>(c)) e->SetSel(0, -1);
    }
  throw CUserException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value) {
  CWnd* ctrl = pDX->PrepareEditCtrl(nIDC);
  if (ctrl == nullptr) return;
  if (pDX->m_bSaveAndValidate)
    value = ctrl->GetWindowText();
  else
    ctrl->SetWindowText(value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  TextInteger(pDX, nIDC, value, INT32_MIN, INT32_MAX, kNeedInteger);
}

// Parsing as a signed 64-bit number lets "-1" fail the lower limit instead of wrapping to a large
// unsigned value.
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  TextInteger(pDX, nIDC, value, 0, UINT32_MAX, kNeedUnsigned);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
  // long keeps the 32-bit range the dialogs' values have.
  TextInteger(pDX, nIDC, value, INT32_MIN, INT32_MAX, kNeedInteger);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  CWnd* ctrl = pDX->PrepareEditCtrl(nIDC);
  if (ctrl == nullptr) return;
  if (pDX->m_bSaveAndValidate) {
    double v = 0.0;
    if (!ParseDecimal(ctrl->GetWindowText(), v)) FailWith(pDX, kNeedNumber);
    value = v;
  } else {
    ctrl->SetWindowText(FormatDouble(value));
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
  CWnd* ctrl = pDX->PrepareEditCtrl(nIDC);
  if (ctrl == nullptr) return;
  if (pDX->m_bSaveAndValidate) {
    double v = 0.0;
    // A number a float cannot hold is refused as no number at all, not turned into infinity.
    if (!ParseDecimal(ctrl->GetWindowText(), v) || std::fabs(v) > FLT_MAX) FailWith(pDX, kNeedNumber);
    value = static_cast<float>(v);
  } else {
    // The digits a float carries, so that 12.345 shows as typed and not as 12.3450002670288.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", FLT_DIG, static_cast<double>(value));
    ctrl->SetWindowText(buf);
  }
}

// When loading, a value outside 0 to 2 shows as unchecked; 2 is the indeterminate state.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  auto* b = dynamic_cast<CButton*>(pDX->PrepareCtrl(nIDC));
  if (b == nullptr) return;
  if (pDX->m_bSaveAndValidate)
    value = b->GetCheck();
  else
    b->SetCheck(value < 0 || value > 2 ? BST_UNCHECKED : value);
}

// The index counts radio buttons from the group's first control, nIDC. Saving gives -1 when none
// is checked, and loading -1, or an index past the end, unchecks them all.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& index) {
  CWnd* first = pDX->PrepareCtrl(nIDC);
  if (first == nullptr) return;
  const std::vector<CButton*> group = RadioGroup(pDX->m_pDlgWnd, first);
  if (pDX->m_bSaveAndValidate) {
    index = -1;
    for (size_t i = 0; i < group.size(); ++i)
      if (group[i]->GetCheck() == BST_CHECKED) {
        index = static_cast<int>(i);
        break;
      }
  } else {
    for (size_t i = 0; i < group.size(); ++i)
      group[i]->SetCheck(static_cast<int>(i) == index ? BST_CHECKED : BST_UNCHECKED);
  }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  auto* c = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
  if (c == nullptr) return;
  if (pDX->m_bSaveAndValidate)
    index = c->GetCurSel();
  else
    c->SetCurSel(index);
}

static void CBString(CDataExchange* pDX, int nIDC, std::string& value, bool exact) {
  auto* c = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
  if (c == nullptr) return;
  // The low two bits are the combo box's kind; only the drop-down list (3) has no text of its own
  // to edit, so its value has to come from the selected item.
  const bool editable = (c->GetStyle() & 0x3) != CBS_DROPDOWNLIST;
  if (pDX->m_bSaveAndValidate) {
    value = editable ? c->GetWindowText() : c->GetLBText(c->GetCurSel());
    return;
  }
  // The selection is made before the text is set below. If the item found differs from value, an
  // editable box still ends up showing value.
  const int i = exact ? c->FindStringExact(-1, value.c_str()) : c->FindString(-1, value.c_str());
  if (i != CB_ERR) {
    c->SetCurSel(i);
  } else {
    // Clears the earlier selection, which would otherwise remain and be read back on saving.
    c->SetCurSel(-1);
  }
  // A drop-down shows the value itself even when no item has it.
  if (editable) c->SetWindowText(value);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, std::string& value) { CBString(pDX, nIDC, value, false); }
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, std::string& value) { CBString(pDX, nIDC, value, true); }

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  auto* l = dynamic_cast<CListBox*>(pDX->PrepareCtrl(nIDC));
  if (l == nullptr) return;
  if (pDX->m_bSaveAndValidate)
    index = l->GetCurSel();
  else
    l->SetCurSel(index);
}

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value) {
  auto* s = dynamic_cast<CSliderCtrl*>(pDX->PrepareCtrl(nIDC));
  if (s == nullptr) return;
  if (pDX->m_bSaveAndValidate)
    value = s->GetPos();
  else
    s->SetPos(value);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // Attaches only once: the exchange runs again on later loads and saves, when the object already
  // has its window.
  if (rControl.GetSafeHwnd() == nullptr) rControl.SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd);
  pDX->PrepareCtrl(nIDC);
}

// Both limits are allowed values: with 0 and 100, 100 passes and 101 fails. Nothing is checked
// when loading, so a variable that starts out of range can still be shown.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  FailWith(pDX,
           std::to_string(minVal) + " から " + std::to_string(maxVal) + " までの整数を入力してください。");
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  FailWith(pDX,
           std::to_string(minVal) + " から " + std::to_string(maxVal) + " までの整数を入力してください。");
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  FailWith(pDX,
           std::to_string(minVal) + " から " + std::to_string(maxVal) + " までの整数を入力してください。");
}

// A NaN fails both comparisons and is therefore refused like a value out of range.
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  FailWith(pDX, FormatDouble(minVal) + " から " + FormatDouble(maxVal) + " までの数値を入力してください。");
}

// Works in both directions: loading limits what can be typed into the last control if it is an
// edit, and saving counts the characters, not the bytes. A negative nChars counts as 0 when
// saving, so only an empty text passes.
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars) {
  if (!pDX->m_bSaveAndValidate) {
    if (pDX->m_pDlgWnd)
      if (auto* e = dynamic_cast<CEdit*>(pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl)))
        e->LimitText(nChars);
    return;
  }
  if (CharCount(value) <= static_cast<size_t>(std::max(nChars, 0))) return;
  FailWith(pDX, std::to_string(nChars) + " 文字以内で入力してください。");
}
