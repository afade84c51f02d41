/*
 * Turns what the user picks and types for one database field into a filter clause and a short
 * readable text. Each dialog fills its condition lists at the start; OnOK then reads the controls
 * through UpdateData, uses the list positions as indexes into parallel tables of comparisons and
 * shown pieces, and converts the typed values to the filter's form. A value or choice that fails a
 * check goes to Refuse, which leaves the dialog open. The clause and the shown text are assigned
 * together just before EndDialog(IDOK), so a refused attempt changes neither of them.
 */
#include "labels/query_input_dlg.h"

#include <cstdlib>
#include <iterator>
#include <vector>

#include "platform/dao/dao.h"
#include "platform/dao/dao_filter.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/message_box.h"
#include "shell/res_string.h"

namespace {

constexpr UINT IDS_CHOOSE_QUERY = 59608;  // "ｸｴﾘを選択して下さい。"
constexpr UINT IDS_YES = 59609;
constexpr UINT IDS_NO = 59610;
constexpr UINT IDS_ENTER_1 = 59611;
constexpr UINT IDS_CHOOSE_QUERY_1 = 59612;
constexpr UINT IDS_CHOOSE_JOIN = 59616;
constexpr UINT IDS_ENTER_2 = 59617;
constexpr UINT IDS_CHOOSE_QUERY_2 = 59618;
constexpr UINT IDS_AND = 59619;  // "And "
constexpr UINT IDS_OR = 59620;   // "Or "
constexpr UINT IDS_INVALID_1 = 59625;
constexpr UINT IDS_INVALID_2 = 59626;
constexpr UINT IDS_CONTRADICTION = 59628;
constexpr UINT IDS_ENTER_VALUE = 59629;
constexpr UINT IDS_CHOOSE_CONDITION = 59630;

// The entries of the lists, as the dialog resources give them.
const char* const kBoolConditions[] = {"is Yes", "is No"};
// The order is that of the Join enum, whose values are compared with the list's selection.
const char* const kJoins[] = {"End", "And", "Or"};
// A position in this list is also the index into kNumberCompare and kNumberShown and the value of
// NumberCondition, so the order has to change in all four together. Entry 3, "not less than", is
// written as >= and shown with string 59623.
const char* const kNumberConditions[] = {"equal to", "greater than", "less than", "not less than",
                                         "not greater than"};
// The positions index kDateCompare and kDateShown. "before" and "after" are written as <= and >=,
// so a record holding exactly the typed date matches both.
const char* const kDateConditions[] = {"before", "after", "equal to"};
// The positions are the case numbers in CTextQueryDlg::OnOK and the indexes into kTextShown. The
// two entries without a value have to stay last, because OnOK tests for them with condition >=
// kTextEmpty.
const char* const kTextConditions[] = {"include", "start from", "end to", "equal", "empty", "not empty"};

// The number conditions: comparison and shown piece.
const char* const kNumberCompare[] = {" = ", " > ", " < ", " >= ", " <= "};
constexpr UINT kNumberShown[] = {59615, 59621, 59622, 59623, 59624};
enum NumberCondition { kEqual, kGreater, kLess, kNotLess, kNotGreater };
// The date conditions.
const char* const kDateCompare[] = {" <= ", " >= ", " = "};
constexpr UINT kDateShown[] = {59613, 59614, 59615};
// The text conditions' shown pieces; "empty" and "not empty" take no value.
constexpr UINT kTextShown[] = {59631, 59632, 59633, 59615, 59634, 59635};
constexpr int kTextEmpty = 4;
constexpr int kTextNotEmpty = 5;

enum Join { kJoinEnd, kJoinAnd, kJoinOr };

// The array is taken by reference so that its length N comes from the type. The selected position
// is later used as a table index, so the entries must stay in the order in which they are added.
template <size_t N>
void FillList(CComboBox& list, const char* const (&entries)[N]) {
  list.ResetContent();
  for (const char* text : entries) list.AddString(text);
}

// Plain range tests do not depend on the locale, and a negative char from a multibyte text is
// simply no digit, where isdigit would be undefined for it.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// A signed decimal in the plain form the filter reads ("-12.5"); empty when the text is none. The
// currency type holds at most 15 whole digits and 4 decimals.
std::string SignedDecimal(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  // One sign at most is taken: a second one reaches the loop below, is neither digit nor point,
  // and makes the text invalid.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string whole, fraction;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c))
      (point ? fraction : whole) += c;
    else if (c == '.' && !point)
      point = true;
    else
      return {};
  }
  // A sign alone or a lone point has no digits and is no number, while ".25" passes here and gets
  // its whole part "0" below.
  if (whole.empty() && fraction.empty()) return {};
  // Without a digit other than 0, find_first_not_of gives npos and the whole string is erased,
  // which the next line turns back into "0". "007" becomes "7".
  whole.erase(0, whole.find_first_not_of('0'));
  if (whole.empty()) whole = "0";
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  // The limits are checked after the needless zeros are gone, so "0001.230000" counts as one whole
  // digit and two decimals and is accepted as "1.23".
  if (whole.size() > 15 || fraction.size() > 4) return {};
  std::string value = whole + (fraction.empty() ? "" : "." + fraction);
  // Zero loses its sign: "-0.00" gives "0", while "-007.50" gives "-7.5".
  return negative && value != "0" ? "-" + value : value;
}

// A GUID as the database gives its text: "{" 8-4-4-4-12 hexadecimal digits "}".
bool IsGuidText(const std::string& text) {
  // 38 characters are 32 hexadecimal digits, 4 dashes and the 2 braces. The length is tested
  // first, so front, back and the fixed indexes below exist.
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return false;
  for (size_t i = 1; i < 37; ++i) {
    // With the opening brace at index 0, the first group fills 1 to 8 and its dash stands at 9;
    // the groups of four put the others at 14, 19 and 24.
    const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
    if (dash ? text[i] != '-' : !IsHex(text[i])) return false;
  }
  return true;
}

std::string UpperText(const std::string& text) {
  std::string upper = text;
  for (char& c : upper) c = Upper(c);
  return upper;
}

// The value of a text condition between the double quotes: each quote doubled and, in a LIKE
// pattern, the engine's wildcard characters as one-character lists, so that they match themselves.
std::string QuotedValue(const std::string& text, bool bPattern) {
  std::string value;
  for (char c : text) {
    if (c == '"') {
      value += "\"\"";
    } else if (bPattern && (c == '*' || c == '?' || c == '#' || c == '[')) {
      // For the typed text 5*" a pattern gets 5[*]"" and a plain comparison gets 5*"". In a plain
      // comparison the brackets would be taken as part of the value.
      value += '[';
      value += c;
      value += ']';
    } else {
      value += c;
    }
  }
  return value;
}

// A part of a typed date, digits only, as a number; false when it is no such part.
bool DatePart(const std::string& part, int& value) {
  // Four digits at most keep the number within 9999, which can neither overflow the int nor
  // outgrow the literal's year field.
  if (part.empty() || part.size() > 4) return false;
  value = 0;
  for (char c : part) {
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

// ---- shared -------------------------------------------------------------------------------------

CQueryInputDlg::CQueryInputDlg(UINT nIDTemplate, UINT nIDFieldName, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_nIDFieldName(nIDFieldName) {}

void CQueryInputDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, static_cast<int>(m_nIDFieldName), m_strFieldName);
}

// Returns void so that an OnOK can leave with "return Refuse(...)". It does not end the dialog, so
// the user can correct the entry and press OK again.
void CQueryInputDlg::Refuse(UINT nIDString, CWnd* pFocus) {
  if (pFocus) GotoDlgCtrl(pFocus);
  AfxMessageBox(LoadResString(nIDString));
}

// ---- Boolean --------------------------------------------------------------------------------------

CBoolQueryDlg::CBoolQueryDlg(CWnd* pParent) : CQueryInputDlg(IDD, IDC_FIELD_NAME, pParent) {}

void CBoolQueryDlg::DoDataExchange(CDataExchange* pDX) {
  CQueryInputDlg::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CONDITION, m_wndCondition);
}

// The base call has to come first: FillList works on the list control that the data exchange
// attaches.
BOOL CBoolQueryDlg::OnInitDialog() {
  CQueryInputDlg::OnInitDialog();
  FillList(m_wndCondition, kBoolConditions);
  m_wndCondition.SetCurSel(0);
  return TRUE;
}

void CBoolQueryDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  const int condition = m_wndCondition.GetCurSel();
  // GetCurSel gives a negative value when nothing is selected; without this test it would be taken
  // for "is No".
  if (condition < 0) return Refuse(IDS_CHOOSE_QUERY, &m_wndCondition);
  // The engine stores True as -1.
  const bool bYes = condition == 0;
  m_strShown = LoadResString(bYes ? IDS_YES : IDS_NO);
  // For a field Member, "is No" gives " ( [Member] = 0  ) ". The blanks matter once the clause is
  // stored, because CQuerySettingDlg::RecoverJoins compares it with the filter character by
  // character.
  m_strClause = " ( " + BracketedField() + " = " + (bYes ? "-1 " : "0 ") + " ) ";
  EndDialog(IDOK);
}

// ---- two conditions ------------------------------------------------------------------------------

CTwoConditionQueryDlg::CTwoConditionQueryDlg(UINT nIDTemplate, const Controls& ids,
                                             const char* const* conditions, int nConditions, CWnd* pParent)
    : CQueryInputDlg(nIDTemplate, ids.nFieldName, pParent),
      m_ids(ids),
      m_conditions(conditions),
      m_nConditions(nConditions) {}

// The control numbers come from m_ids, so the number and date dialogs share this exchange although
// their templates number the controls differently.
void CTwoConditionQueryDlg::DoDataExchange(CDataExchange* pDX) {
  CQueryInputDlg::DoDataExchange(pDX);
  DDX_Text(pDX, static_cast<int>(m_ids.nValue1), m_strValue1);
  DDX_Control(pDX, static_cast<int>(m_ids.nCondition1), m_wndCondition1);
  DDX_Control(pDX, static_cast<int>(m_ids.nJoin), m_wndJoin);
  DDX_Text(pDX, static_cast<int>(m_ids.nValue2), m_strValue2);
  DDX_Control(pDX, static_cast<int>(m_ids.nCondition2), m_wndCondition2);
}

BOOL CTwoConditionQueryDlg::OnInitDialog() {
  CQueryInputDlg::OnInitDialog();
  // Both condition lists get the same entries, so one set of tables serves the first and the
  // second condition.
  for (CComboBox* pList : {&m_wndCondition1, &m_wndCondition2}) {
    pList->ResetContent();
    for (int i = 0; i < m_nConditions; ++i) pList->AddString(m_conditions[i]);
    pList->SetCurSel(0);
  }
  FillList(m_wndJoin, kJoins);
  m_wndJoin.SetCurSel(kJoinEnd);
  // Selecting an entry from the program sends no change notification, so the handler is called
  // directly to disable the second value and condition for "End".
  OnJoinSelChange();
  return TRUE;
}

// Only the enabling changes: text already typed in the second value stays there, and OnOK ignores
// it while the join is "End".
void CTwoConditionQueryDlg::OnJoinSelChange() {
  const int join = m_wndJoin.GetCurSel();
  const BOOL bSecond = join == kJoinAnd || join == kJoinOr;
  GetDlgItem(static_cast<int>(m_ids.nValue2))->EnableWindow(bSecond);
  m_wndCondition2.EnableWindow(bSecond);
}

// ---- numbers --------------------------------------------------------------------------------------

VEL_BEGIN_COMMAND_TABLE(CNumberQueryDlg, CTwoConditionQueryDlg)
VEL_ON_CBN_SELCHANGE(CNumberQueryDlg::IDC_JOIN, OnJoinSelChange)
VEL_END_COMMAND_TABLE()

CNumberQueryDlg::CNumberQueryDlg(CWnd* pParent)
    : CTwoConditionQueryDlg(
          IDD, {IDC_FIELD_NAME, IDC_VALUE1, IDC_CONDITION1, IDC_JOIN, IDC_VALUE2, IDC_CONDITION2},
          kNumberConditions, static_cast<int>(std::size(kNumberConditions)), pParent) {}

bool CNumberQueryDlg::IsDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!IsDigit(c)) return false;
  return true;
}

// An empty result means that the value is refused, so the callers need no separate error flag.
// Types other than currency and GUID take the digits exactly as typed.
std::string CNumberQueryDlg::ClauseValue(const std::string& text, short nFieldType) {
  switch (nFieldType) {
    case dbCurrency:
      return SignedDecimal(text);
    case dbGUID:
      return IsGuidText(text) ? "\"" + text + "\"" : std::string();
    default:
      return IsDigits(text) ? text : std::string();
  }
}

// Meant for two conditions joined by "And", with both values already accepted by ClauseValue. The
// order of the two values is found first, then the directions of the two conditions are compared
// with it.
bool CNumberQueryDlg::Contradicts(int c1, int c2) const {
  // A GUID's values compare as text ignoring case, the others as numbers.
  int order;
  if (m_nFieldType == dbGUID) {
    // The hexadecimal digits a to f may be typed in either case, so both texts are raised to upper
    // case before they are compared.
    const std::string a = UpperText(m_strValue1), b = UpperText(m_strValue2);
    order = a < b ? -1 : a > b ? 1 : 0;
  } else {
    // ClauseValue gives the plain decimal form, so strtod reads the same number that the clause
    // will contain.
    const double a = std::strtod(ClauseValue(m_strValue1, m_nFieldType).c_str(), nullptr);
    const double b = std::strtod(ClauseValue(m_strValue2, m_nFieldType).c_str(), nullptr);
    order = a < b ? -1 : a > b ? 1 : 0;
  }
  // "equal to" is neither above nor below, so the two range tests below never apply to it and it
  // is handled on its own.
  const bool above1 = c1 == kGreater || c1 == kNotLess, below1 = c1 == kLess || c1 == kNotGreater;
  const bool above2 = c2 == kGreater || c2 == kNotLess, below2 = c2 == kLess || c2 == kNotGreater;
  if (order == 0) return true;
  // The ranges point away from each other: "greater than 10" And "less than 5" gives order 1,
  // above1 and below2, and no number fits. The next line is the mirrored case, "less than 5" And
  // "greater than 10".
  if (order > 0 && above1 && below2) return true;
  if (order < 0 && below1 && above2) return true;
  // The values differ here. "equal to 5" And "greater than 3" says no more than the first
  // condition, and "equal to 5" And "less than 3" matches nothing.
  if (c1 == kEqual || c2 == kEqual) return true;
  // Both conditions bound the same side, so one covers the other: "greater than 5" And "greater
  // than 3" is just "greater than 5". The next line does the same for upper bounds.
  if (c1 == kGreater && above2) return true;
  if (c1 == kLess && below2) return true;
  return false;
}

// The checks follow the controls from the first value to the second condition, and the first
// failure ends the attempt. The text is built in local strings along the way: a field Age with
// "greater than" 10 and "End" gives " ( [Age] > 10 ) ".
void CNumberQueryDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  CWnd* pValue1 = GetDlgItem(IDC_VALUE1);
  CWnd* pValue2 = GetDlgItem(IDC_VALUE2);
  if (m_strValue1.empty()) return Refuse(IDS_ENTER_1, pValue1);
  std::string clause = " ( " + BracketedField();
  const int c1 = m_wndCondition1.GetCurSel();
  if (c1 < 0 || c1 >= static_cast<int>(std::size(kNumberCompare)))
    return Refuse(IDS_CHOOSE_QUERY_1, &m_wndCondition1);
  clause += kNumberCompare[c1];
  // The shown text keeps the value as the user typed it; only the clause gets the converted form.
  std::string shown = m_strValue1 + LoadResString(kNumberShown[c1]);
  const std::string value1 = ClauseValue(m_strValue1, m_nFieldType);
  if (value1.empty()) return Refuse(IDS_INVALID_1, pValue1);
  clause += value1;

  const int join = m_wndJoin.GetCurSel();
  if (join < 0) return Refuse(IDS_CHOOSE_JOIN, &m_wndJoin);
  // With "End" the second value and condition are not looked at, so whatever they hold cannot
  // cause a refusal.
  if (join == kJoinEnd) {
    m_strClause = clause + " ) ";
    m_strShown = shown;
    EndDialog(IDOK);
    return;
  }
  // The added outer pair keeps both conditions together when the query settings dialog joins this
  // clause to other rows. Age above 10 And below 20 becomes " (  ( [Age] > 10 ) AND ( [Age] < 20 )
  // ) ".
  clause = " ( " + clause + (join == kJoinAnd ? " ) AND ( " : " ) OR ( ");
  shown += LoadResString(join == kJoinAnd ? IDS_AND : IDS_OR);
  if (m_strValue2.empty()) return Refuse(IDS_ENTER_2, pValue2);
  clause += BracketedField();
  const std::string value2 = ClauseValue(m_strValue2, m_nFieldType);
  if (value2.empty()) return Refuse(IDS_INVALID_2, pValue2);
  // The list can lose its choice only through the program; it is asked for like the first one.
  const int c2 = m_wndCondition2.GetCurSel();
  if (c2 < 0 || c2 >= static_cast<int>(std::size(kNumberCompare)))
    return Refuse(IDS_CHOOSE_QUERY_2, &m_wndCondition2);
  shown += m_strValue2 + LoadResString(kNumberShown[c2]);
  clause += kNumberCompare[c2] + value2 + " ) ) ";
  // Only "And" is tested: with "Or" two ranges that exclude each other still select records, such
  // as those below 5 or above 10.
  if (join == kJoinAnd && Contradicts(c1, c2)) return Refuse(IDS_CONTRADICTION, &m_wndJoin);
  m_strClause = clause;
  m_strShown = shown;
  EndDialog(IDOK);
}

// ---- dates ----------------------------------------------------------------------------------------

VEL_BEGIN_COMMAND_TABLE(CDateQueryDlg, CTwoConditionQueryDlg)
VEL_ON_CBN_SELCHANGE(CDateQueryDlg::IDC_JOIN, OnJoinSelChange)
VEL_END_COMMAND_TABLE()

CDateQueryDlg::CDateQueryDlg(CWnd* pParent)
    : CTwoConditionQueryDlg(IDD,
                            {IDC_FIELD_NAME, IDC_DATE1, IDC_CONDITION1, IDC_JOIN, IDC_DATE2, IDC_CONDITION2},
                            kDateConditions, static_cast<int>(std::size(kDateConditions)), pParent) {}

std::string CDateQueryDlg::DateToSql(const std::string& text) {
  std::vector<std::string> parts;
  size_t i = 0;
  // Each round skips one dash or takes the text up to the next dash, so empty parts never arise:
  // "99--5-25" gives "99", "5" and "25". Other separators do not split, so "1999/5/25" stays one
  // part and is rejected below.
  while (i < text.size()) {
    if (text[i] == '-') {
      ++i;
      continue;
    }
    const size_t end = text.find('-', i);
    parts.push_back(text.substr(i, end == std::string::npos ? std::string::npos : end - i));
    i = end == std::string::npos ? text.size() : end;
  }
  int year, month, day;
  if (parts.size() < 3 || !DatePart(parts[0], year) || !DatePart(parts[1], month) || !DatePart(parts[2], day))
    return {};
  // Two-digit years: 00 to 29 are this century's, 30 to 99 the last one's.
  if (parts[0].size() <= 2) year += year < 30 ? 2000 : 1900;
  // The call serves only to find out whether the day exists; the value it calculates is not used.
  // Month 13 or 30 February ends here with an empty result.
  double date = 0;
  if (!dao::MakeOleDate(year, month, day, 0, 0, 0, date)) return {};
  // Four digits and two padded pairs between # signs make 12 characters, which fit with the ending
  // null.
  char literal[24];
  std::snprintf(literal, sizeof literal, "#%04d-%02d-%02d#", year, month, day);
  return literal;
}

// Both dates pass through DateToSql before they enter the clause, so an empty text and an
// impossible date lead to the same refusal. A single condition gives "( [Born] >= #1999-05-25# )".
void CDateQueryDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  const std::string date1 = DateToSql(m_strValue1);
  if (date1.empty()) return Refuse(IDS_ENTER_1);
  std::string clause = "( " + BracketedField();
  const int c1 = m_wndCondition1.GetCurSel();
  if (c1 < 0 || c1 >= static_cast<int>(std::size(kDateCompare)))
    return Refuse(IDS_CHOOSE_QUERY_1, &m_wndCondition1);
  clause += kDateCompare[c1] + date1;
  std::string shown = m_strValue1 + LoadResString(kDateShown[c1]);

  const int join = m_wndJoin.GetCurSel();
  if (join < 0) return Refuse(IDS_CHOOSE_JOIN, &m_wndJoin);
  if (join == kJoinEnd) {
    m_strClause = clause + " )";
    m_strShown = shown;
    EndDialog(IDOK);
    return;
  }
  // As with numbers, an outer pair encloses both conditions. The bracket opened here is closed by
  // the ") )" added after the second date.
  clause = "( " + clause + (join == kJoinAnd ? " ) AND (" : " ) OR (");
  shown += LoadResString(join == kJoinAnd ? IDS_AND : IDS_OR);
  const std::string date2 = DateToSql(m_strValue2);
  if (date2.empty()) return Refuse(IDS_ENTER_2);
  clause += BracketedField();
  const int c2 = m_wndCondition2.GetCurSel();
  if (c2 < 0 || c2 >= static_cast<int>(std::size(kDateCompare)))
    return Refuse(IDS_CHOOSE_QUERY_2, &m_wndCondition2);
  clause += kDateCompare[c2] + date2 + ") )";
  shown += m_strValue2 + LoadResString(kDateShown[c2]);
  m_strClause = clause;
  m_strShown = shown;
  EndDialog(IDOK);
}

// ---- texts ----------------------------------------------------------------------------------------

VEL_BEGIN_COMMAND_TABLE(CTextQueryDlg, CQueryInputDlg)
VEL_ON_CBN_SELCHANGE(CTextQueryDlg::IDC_CONDITION, OnConditionSelChange)
VEL_END_COMMAND_TABLE()

CTextQueryDlg::CTextQueryDlg(CWnd* pParent) : CQueryInputDlg(IDD, IDC_FIELD_NAME, pParent) {}

void CTextQueryDlg::DoDataExchange(CDataExchange* pDX) {
  CQueryInputDlg::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_VALUE, m_strValue);
  DDX_Control(pDX, IDC_CONDITION, m_wndCondition);
}

BOOL CTextQueryDlg::OnInitDialog() {
  CQueryInputDlg::OnInitDialog();
  FillList(m_wndCondition, kTextConditions);
  m_wndCondition.SetCurSel(0);
  return TRUE;
}

// With no selection the value stays enabled, since only the two conditions without a value switch
// it off.
void CTextQueryDlg::OnConditionSelChange() {
  const int condition = m_wndCondition.GetCurSel();
  GetDlgItem(IDC_VALUE)->EnableWindow(condition != kTextEmpty && condition != kTextNotEmpty);
}

void CTextQueryDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  const int condition = m_wndCondition.GetCurSel();
  // "empty" and "not empty" are let through without a value, and text left in the disabled control
  // does not enter their clause.
  if (m_strValue.empty() && condition != kTextEmpty && condition != kTextNotEmpty)
    return Refuse(IDS_ENTER_VALUE, GetDlgItem(IDC_VALUE));
  std::string clause = " ( " + BracketedField();
  // This range test protects the index into kTextShown below and keeps a missing selection from
  // reaching the default case, which stands for "not empty".
  if (condition < 0 || condition >= static_cast<int>(std::size(kTextShown)))
    return Refuse(IDS_CHOOSE_CONDITION, &m_wndCondition);
  // The LIKE cases need wildcards neutralised, the "=" case must keep them as typed, so both forms
  // are prepared.
  const std::string pattern = QuotedValue(m_strValue, true), equal = QuotedValue(m_strValue, false);
  switch (condition) {
    case 0:
      // The stars added here are the only active wildcards: "include" with a*b gives LIKE
      // "*a[*]b*". The next two cases leave out the leading or the trailing star.
      clause += " LIKE \"*" + pattern + "*\" )";
      break;
    case 1:
      clause += " LIKE \"" + pattern + "*\" )";
      break;
    case 2:
      clause += " LIKE \"*" + pattern + "\" ) ";
      break;
    case 3:
      clause += " = \"" + equal + "\" )";
      break;
    case kTextEmpty:
      clause += " IS NULL  ) ";
      break;
    default:
      clause += " IS NOT NULL  ) ";
      break;
  }
  const std::string piece = LoadResString(kTextShown[condition]);
  // The shown text quotes the value as typed, without the doubled quotes and bracket lists of the
  // clause.
  m_strShown = condition >= kTextEmpty ? piece : " \"" + m_strValue + "\"" + piece;
  m_strClause = clause;
  EndDialog(IDOK);
}
