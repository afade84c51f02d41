// The dialog item calls of windows: texts, numbers and check states of child controls by id.
#include <cerrno>
#include <cstdlib>

#include "platform/framework/button.h"
#include "platform/framework/wnd.h"

int CWnd::GetDlgItemText(int nID, std::string& rString) const {
  CWnd* item = GetDlgItem(nID);
  rString = item ? item->GetWindowText() : std::string();
  return static_cast<int>(rString.size());
}

std::string CWnd::GetDlgItemText(int nID) const {
  std::string s;
  GetDlgItemText(nID, s);
  return s;
}

void CWnd::SetDlgItemText(int nID, const std::string& text) {
  if (CWnd* item = GetDlgItem(nID)) item->SetWindowText(text);
}

// Reads the whole text as one decimal number, with blanks allowed around it. Failure returns 0, so
// only lpTrans tells it from a real 0.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  if (lpTrans) *lpTrans = FALSE;
  CWnd* item = GetDlgItem(nID);
  if (item == nullptr) return 0;
  const std::string text = item->GetWindowText();
  const char* p = text.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  // Without the sign test, an unsigned read would accept "-0".
  if (*p == '\0' || (!bSigned && *p == '-')) return 0;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(p, &end, 10);
  while (*end == ' ' || *end == '\t') ++end;
  // "12 " passes, while "12a" stops at the letter and fails.
  if (*end != '\0' || errno == ERANGE) return 0;
  // Tested in 64 bits before narrowing: 4294967295 passes unsigned but fails signed.
  if (bSigned ? (v < INT32_MIN || v > INT32_MAX) : (v < 0 || v > UINT32_MAX)) return 0;
  if (lpTrans) *lpTrans = TRUE;
  // A signed -1 comes back as 4294967295; the caller casts it to int.
  return static_cast<UINT>(v);
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
  SetDlgItemText(nID, bSigned ? std::to_string(static_cast<int>(nValue)) : std::to_string(nValue));
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
  if (auto* b = dynamic_cast<CButton*>(GetDlgItem(nIDButton))) b->SetCheck(static_cast<int>(nCheck));
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
  auto* b = dynamic_cast<CButton*>(GetDlgItem(nIDButton));
  return b ? static_cast<UINT>(b->GetCheck()) : 0;
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  // Ids without a button are skipped. A check id outside the range clears the whole group.
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    if (auto* b = dynamic_cast<CButton*>(GetDlgItem(id)))
      b->SetCheck(id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const {
  // The lowest checked id wins; an indeterminate button does not count, and 0 means none.
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    if (IsDlgButtonChecked(id) == BST_CHECKED) return id;
  return 0;
}
