// Dialog data exchange: DoDataExchange lists, per control, a DDX_ call that moves a value between
// the control and a member (into the control when loading, out of it when saving) and, after it,
// the DDV_ checks of that value. A value that cannot be read or fails its check shows the
// framework's message, puts the focus back on the control and stops the exchange, so that
// UpdateData returns FALSE and OK leaves the dialog open.
#pragma once

#include <string>

#include "platform/archive/exception.h"
#include "platform/base/types.h"

class CWnd;

// Thrown by CDataExchange::Fail (after the message was shown); UpdateData catches it.
class CUserException : public CException {
 public:
  std::string GetErrorMessage() const override { return "data exchange stopped"; }
};

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
      : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
  // The control of the id (null when the dialog has none); remembered for the checks that follow.
  CWnd* PrepareCtrl(int nIDC);
  CWnd* PrepareEditCtrl(int nIDC);
  // Puts the focus on the last control (selecting an edit's text) and stops the exchange.
  [[noreturn]] void Fail();

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  int m_idLastControl = 0;
  BOOL m_bEditLastControl = FALSE;
};

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
// A float shows with the digits a float carries (FLT_DIG); a number beyond its range is refused.
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
// A check box: 0, 1 or 2 (indeterminate).
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The radio buttons of the group that starts at nIDC: the index of the checked one, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// A drop-down's text, or a list's selected item (selected by prefix when loading).
void DDX_CBString(CDataExchange* pDX, int nIDC, std::string& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, std::string& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value);
// Makes rControl the object of the dialog's control (once).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
// At most nChars characters; when loading, the edit is limited to them.
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars);
