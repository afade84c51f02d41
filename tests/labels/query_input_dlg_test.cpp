// The query input dialogs, one table of cases each: what is typed and chosen, the clause and the
// shown text OK builds, or the message of a refusal with the dialog left open. Every clause built
// is then run as the filter of the customers table, and the records it selects are compared with
// the rows that the fixture's formulas say the condition holds for.
#include "labels/query_input_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/dao/dao.h"
#include "platform/framework/dialog_hook.h"
#include "platform/framework/message_box.h"
#include "tests/common/running_app.h"
#include "tests/common/test_env.h"

namespace {

constexpr int kCustomers = 120;
constexpr int kNone = -1;  // no entry chosen in a list

// The fixture's rows (its README and the reader's tests): row r is CustomerID r + 1; every 17th
// row holds NULL in its nullable fields.
bool NullRow(int r) { return (r + 1) % 17 == 0; }
int Points(int r) { return r * 1000 - 50000; }
int Visits(int r) { return r * 3 - 100; }
double Balance(int r) {
  const long long units = 123LL * r - 5000;
  return static_cast<double>(units * 10000 + (units < 0 ? -77LL : 77LL) * r) / 10000.0;
}
// Joined as yyyymmdd.
int Joined(int r) { return (2000 + r % 25) * 10000 + (r % 12 + 1) * 100 + r % 28 + 1; }
const char* const kSurnames[] = {"試験", "見本", "例題", "仮名", "検証"};
const char* const kGiven[] = {"一郎", "二郎", "三郎", "花子", "桜子", "太郎", "次郎", "葉子"};
std::string Name(int r) { return std::string(kSurnames[r % 5]) + " " + kGiven[r / 5 % 8]; }

std::vector<int> RowsWhere(const std::function<bool(int)>& holds) {
  std::vector<int> rows;
  for (int r = 0; r < kCustomers; ++r)
    if (holds(r)) rows.push_back(r);
  return rows;
}

// The rows of the table that the filter selects: customers by their ID, shops by the place of
// their names in the table.
std::vector<int> Selected(const std::string& table, const std::string& filter) {
  CDaoDatabase db;
  db.Open(vel::test::DataFile("labels/customers-jet4.mdb").string());
  const std::string sql = "SELECT * FROM [" + table + "]";
  CDaoRecordset rs(&db), whole(&db);
  rs.Open(AFX_DAO_USE_DEFAULT_TYPE, sql, dbReadOnly);
  rs.m_strFilter = filter;
  rs.Requery();
  std::vector<int> rows;
  if (table == "Customers") {
    for (; !rs.IsEOF(); rs.MoveNext())
      rows.push_back(static_cast<int>(rs.GetFieldValue("[CustomerID]").lVal) - 1);
    return rows;
  }
  whole.Open(AFX_DAO_USE_DEFAULT_TYPE, sql, dbReadOnly);
  std::vector<std::string> names;
  for (; !whole.IsEOF(); whole.MoveNext()) names.push_back(whole.GetFieldValue("[shopname]").bstrVal);
  for (; !rs.IsEOF(); rs.MoveNext())
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == rs.GetFieldValue("[shopname]").bstrVal) rows.push_back(static_cast<int>(i));
  return rows;
}

// One case of a dialog: its inputs, and either the refusal's message or what OK builds.
struct Case {
  const char* what = {};
  std::string field = {};
  std::string value1 = {};
  int condition1 = 0;
  int join = 0;  // "End"
  std::string value2 = {};
  int condition2 = 0;
  std::string message = {};  // the refusal; empty when OK closes the dialog
  std::string shown = {};
  std::string clause = {};  // checked when given
  std::vector<int> rows = {};
  std::string table = "Customers";
  short type = dbLong;  // the number dialog's field type
};

// A first value that the field's type does not take.
Case NotTaken(const char* what, const std::string& field, const std::string& value, short type) {
  Case c;
  c.what = what;
  c.field = field;
  c.value1 = value;
  c.message = "1 は有効ではありません。";
  c.type = type;
  return c;
}

struct Outcome {
  INT_PTR result = -1;
  std::vector<std::string> messages;
  std::string clause, shown;
  bool focusMoved = false;  // the focus was on the control the refusal names
};

// Runs the dialog; the hook types and chooses, presses OK, and cancels a dialog left open.
template <class D>
Outcome RunDialog(const std::function<void(D*)>& fill, const std::function<CWnd*(D*)>& focus = {},
                  short type = dbLong) {
  Outcome out;
  vel::MessageBoxScript boxes({IDOK});
  D dlg;
  if constexpr (std::is_same_v<D, CNumberQueryDlg>) dlg.m_nFieldType = type;
  vel::DialogHook hook(D::IDD, [&](CWnd* w) {
    D* d = static_cast<D*>(w);
    fill(d);
    d->OnOK();
    if (focus) out.focusMoved = CWnd::GetFocus() == focus(d);
    if (!d->IsEnded()) d->EndDialog(IDCANCEL);
  });
  dlg.m_strFieldName = "Field";
  out.result = dlg.DoModal();
  for (const auto& box : boxes.Shown()) out.messages.push_back(box.text);
  out.clause = dlg.m_strClause;
  out.shown = dlg.m_strShown;
  return out;
}

void Choose(CComboBox& list, int entry) {
  if (entry == kNone)
    list.SetCurSel(-1);
  else
    list.ChooseItem(entry);
}

// Checks the outcome against the case and runs the clause on the fixture.
void Expect(const Case& c, const Outcome& out) {
  SCOPED_TRACE(c.what);
  if (!c.message.empty()) {
    EXPECT_EQ(out.result, IDCANCEL);
    EXPECT_EQ(out.messages, std::vector<std::string>{c.message});
    return;
  }
  ASSERT_EQ(out.result, IDOK);
  EXPECT_TRUE(out.messages.empty());
  EXPECT_EQ(out.shown, c.shown);
  if (!c.clause.empty()) {
    EXPECT_EQ(out.clause, c.clause);
  }
  std::string clause = out.clause;
  // The clause was built for the field named "Field": run it on the case's field.
  for (size_t at; (at = clause.find("[Field]")) != std::string::npos;)
    clause.replace(at, 7, "[" + c.field + "]");
  EXPECT_EQ(Selected(c.table, clause), c.rows) << clause;
}

class QueryInput : public ::testing::Test {
 protected:
  stest::ProgramFolders folders;
};

TEST_F(QueryInput, BooleanConditionsMatchTheEnginesTrueAndFalse) {
  const Case cases[] = {
      {"is Yes", "Member", "", 0, 0, "", 0, "", "はい", " ( [Field] = -1  ) ",
       RowsWhere([](int r) { return r % 2 == 0; })},
      {"is No", "Member", "", 1, 0, "", 0, "", "いいえ", " ( [Field] = 0  ) ",
       RowsWhere([](int r) { return r % 2 == 1; })},
      {"no condition", "Member", "", kNone, 0, "", 0, "ｸｴﾘを選択して下さい。"},
  };
  ASSERT_EQ(cases[0].rows.size(), 60u);
  for (const Case& c : cases) {
    Expect(c, RunDialog<CBoolQueryDlg>([&](CBoolQueryDlg* d) {
             EXPECT_EQ(d->GetWindowText(), "Booleanﾀｲﾌﾟｸｴﾘ入力");
             EXPECT_EQ(d->GetDlgItemText(CBoolQueryDlg::IDC_FIELD_NAME), "Field");
             EXPECT_EQ(d->m_wndCondition.GetCurSel(), 0);
             Choose(d->m_wndCondition, c.condition1);
           }));
  }
}

TEST_F(QueryInput, NumberConditionsTheirJoinsAndEveryRefusal) {
  const std::string guid = "{6f9619ff-8b86-d011-b42d-00c04fc964ff}";
  const Case cases[] = {
      {"one condition", "Points", "5", 1, 0, "", 0, "", "5 larger than  ", " ( [Field] > 5 ) ",
       RowsWhere([](int r) { return !NullRow(r) && Points(r) > 5; })},
      {"between with And", "Visits", "5", 1, 1, "10", 2, "", "5 larger than  And 10 smaller than ",
       " (  ( [Field] > 5 ) AND ( [Field] < 10 ) ) ",
       RowsWhere([](int r) { return !NullRow(r) && Visits(r) > 5 && Visits(r) < 10; })},
      {"either with Or", "Points", "3", 2, 2, "7000", 0, "", "3 smaller than Or 7000同じ",
       " (  ( [Field] < 3 ) OR ( [Field] = 7000 ) ) ",
       RowsWhere([](int r) { return !NullRow(r) && (Points(r) < 3 || Points(r) == 7000); })},
      {"not less, not greater", "Points", "10000", 3, 1, "20000", 4, "",
       "10000 not smaller than And 20000 not larger than ", "",
       RowsWhere([](int r) { return !NullRow(r) && Points(r) >= 10000 && Points(r) <= 20000; })},
      {"equal values with Or", "Points", "0", 0, 2, "0", 1, "", "0同じOr 0 larger than  ", "",
       RowsWhere([](int r) { return !NullRow(r) && Points(r) >= 0; })},
      {"value 1 empty", "Points", "", 0, 0, "", 0, "1を入力して下さい。"},
      {"no condition 1", "Points", "5", kNone, 0, "", 0, "1ｸｴﾘを選択して下さい。"},
      {"a minus sign", "Points", "-5", 0, 0, "", 0, "1 は有効ではありません。"},
      {"a decimal point", "Points", "1.5", 0, 0, "", 0, "1 は有効ではありません。"},
      {"a blank inside", "Points", "1 5", 0, 0, "", 0, "1 は有効ではありません。"},
      {"no join", "Points", "5", 0, kNone, "", 0, "接続方式を選択"},
      {"value 2 empty", "Points", "5", 1, 1, "", 2, "2を入力して下さい。"},
      {"value 2 not digits", "Points", "5", 1, 1, "1e3", 2, "2 は有効ではありません。"},
      {"no condition 2", "Points", "5", 1, 1, "10", kNone, "2ｸｴﾘを選択して下さい。"},
      {"above then below, reversed", "Points", "10", 1, 1, "5", 2, "2つのｸｴﾘは結果を満たしていません。"},
      {"below then above, reversed", "Points", "5", 4, 1, "10", 3, "2つのｸｴﾘは結果を満たしていません。"},
      {"equal values with And", "Points", "7", 1, 1, "7", 2, "2つのｸｴﾘは結果を満たしていません。"},
      {"an equality with And", "Points", "7", 0, 1, "9", 2, "2つのｸｴﾘは結果を満たしていません。"},
      {"twice greater", "Points", "7", 1, 1, "9", 3, "2つのｸｴﾘは結果を満たしていません。"},
      {"twice less", "Points", "9", 2, 1, "7", 4, "2つのｸｴﾘは結果を満たしていません。"},
      // Currency takes signed decimals, written plainly.
      {"currency, signed decimal",
       "Balance",
       "-4877.0077",
       0,
       0,
       "",
       0,
       "",
       "-4877.0077同じ",
       " ( [Field] = -4877.0077 ) ",
       {1},
       "Customers",
       dbCurrency},
      {"currency, plus sign and zeros", "Balance", "+0100.50", 1, 0, "", 0, "", "+0100.50 larger than  ",
       " ( [Field] > 100.5 ) ", RowsWhere([](int r) { return !NullRow(r) && Balance(r) > 100.5; }),
       "Customers", dbCurrency},
      {"currency between", "Balance", "-.5", 1, 1, "2500", 2, "", "-.5 larger than  And 2500 smaller than ",
       "", RowsWhere([](int r) { return !NullRow(r) && Balance(r) > -0.5 && Balance(r) < 2500; }),
       "Customers", dbCurrency},
      NotTaken("currency, five decimals", "Balance", "1.00001", dbCurrency),
      NotTaken("currency, two points", "Balance", "1.2.3", dbCurrency),
      NotTaken("currency, sign alone", "Balance", "-", dbCurrency),
      // A GUID compares as text, ignoring case.
      {"guid", "Token", guid, 0, 0, "", 0, "", guid + "同じ", " ( [Field] = \"" + guid + "\" ) ",
       RowsWhere([](int r) { return r % 3 == 0; }), "Customers", dbGUID},
      NotTaken("guid without braces", "Token", guid.substr(1, 36), dbGUID),
      {"guid, the same twice",
       "Token",
       guid,
       0,
       1,
       "{6F9619FF-8B86-D011-B42D-00C04FC964FF}",
       0,
       "2つのｸｴﾘは結果を満たしていません。",
       "",
       "",
       {},
       "Customers",
       dbGUID},
  };
  for (const Case& c : cases) {
    Expect(c, RunDialog<CNumberQueryDlg>(
                  [&](CNumberQueryDlg* d) {
                    d->SetDlgItemText(CNumberQueryDlg::IDC_VALUE1, c.value1);
                    Choose(d->m_wndCondition1, c.condition1);
                    Choose(d->m_wndJoin, c.join);
                    d->SetDlgItemText(CNumberQueryDlg::IDC_VALUE2, c.value2);
                    Choose(d->m_wndCondition2, c.condition2);
                  },
                  {}, c.type));
  }
}

// Opens the dialog of two conditions: it opens with the first entries chosen and the second value
// and condition disabled; "And" and "Or" enable them, "End" disables them again.
template <class D>
void ExpectTheJoinEnablesTheSecondCondition(const char* caption, UINT nValue2) {
  vel::DialogHook hook(D::IDD, [&](CWnd* w) {
    auto* d = static_cast<D*>(w);
    EXPECT_EQ(d->GetWindowText(), caption);
    CWnd* pValue2 = d->GetDlgItem(static_cast<int>(nValue2));
    EXPECT_EQ(d->m_wndJoin.GetCurSel(), 0);
    EXPECT_EQ(d->m_wndCondition1.GetCurSel(), 0);
    EXPECT_EQ(d->m_wndCondition2.GetCurSel(), 0);
    EXPECT_FALSE(pValue2->IsWindowEnabled());
    EXPECT_FALSE(d->m_wndCondition2.IsWindowEnabled());
    for (int join : {1, 2}) {
      d->m_wndJoin.ChooseItem(join);
      EXPECT_TRUE(pValue2->IsWindowEnabled());
      EXPECT_TRUE(d->m_wndCondition2.IsWindowEnabled());
      d->m_wndJoin.ChooseItem(0);
      EXPECT_FALSE(pValue2->IsWindowEnabled());
      EXPECT_FALSE(d->m_wndCondition2.IsWindowEnabled());
    }
    d->EndDialog(IDCANCEL);
  });
  D dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(dlg.m_strClause.empty());
  EXPECT_EQ(hook.Calls(), 1);
}

TEST_F(QueryInput, NumberAndDateDialogsEnableTheSecondConditionWithTheJoin) {
  ExpectTheJoinEnablesTheSecondCondition<CNumberQueryDlg>("Numberﾀｲﾌﾟｸｴﾘ入力", CNumberQueryDlg::IDC_VALUE2);
  ExpectTheJoinEnablesTheSecondCondition<CDateQueryDlg>("Dateﾀｲﾌﾟｸｴﾘ入力", CDateQueryDlg::IDC_DATE2);
}

TEST_F(QueryInput, DatesBecomeUnambiguousLiteralsAndImpossibleDatesCountAsNotEntered) {
  const std::pair<const char*, const char*> dates[] = {
      {"99-5-25", "#1999-05-25#"},
      {"2001-12-3", "#2001-12-03#"},
      {"29-1-1", "#2029-01-01#"},
      {"30-1-1", "#1930-01-01#"},
      {"00-2-29", "#2000-02-29#"},
      {"-03--4-4-", "#2003-04-04#"},
      {"03-4-4-7", "#2003-04-04#"},
      {"99/5/25", ""},
      {"99-5", ""},
      {"01-2-29", ""},
      {"2001-13-1", ""},
      {"2001-4-31", ""},
      {"99-5-x", ""},
      {"", ""},
      {"12345-1-1", ""},
  };
  for (const auto& [typed, literal] : dates) EXPECT_EQ(CDateQueryDlg::DateToSql(typed), literal) << typed;

  const Case cases[] = {
      {"two dates with And",
       "Joined",
       "99-5-25",
       0,
       1,
       "99-6-1",
       1,
       "",
       "99-5-25始めにAnd 99-6-1後に",
       "( ( [Field] <= #1999-05-25# ) AND ([Field] >= #1999-06-01#) )",
       {}},
      {"after", "Joined", "2010-1-1", 1, 0, "", 0, "", "2010-1-1後に", "( [Field] >= #2010-01-01# )",
       RowsWhere([](int r) { return !NullRow(r) && Joined(r) >= 20100101; })},
      {"most of a year with two-digit years", "Joined", "01-3-1", 1, 1, "01-12-31", 0, "",
       "01-3-1後にAnd 01-12-31始めに", "",
       RowsWhere([](int r) { return !NullRow(r) && Joined(r) >= 20010301 && Joined(r) <= 20011231; })},
      {"equal, or before", "Joined", "2003-4-4", 2, 2, "2000-3-1", 0, "", "2003-4-4同じOr 2000-3-1始めに", "",
       RowsWhere([](int r) { return !NullRow(r) && (Joined(r) == 20030404 || Joined(r) <= 20000301); })},
      {"date 1 with slashes", "Joined", "99/5/25", 0, 0, "", 0, "1を入力して下さい。"},
      {"date 1 of two parts", "Joined", "99-5", 0, 0, "", 0, "1を入力して下さい。"},
      {"date 1 no real date", "Joined", "2001-2-30", 0, 0, "", 0, "1を入力して下さい。"},
      {"no condition 1", "Joined", "99-5-25", kNone, 0, "", 0, "1ｸｴﾘを選択して下さい。"},
      {"no join", "Joined", "99-5-25", 0, kNone, "", 0, "接続方式を選択"},
      {"date 2 missing", "Joined", "99-5-25", 0, 1, "", 0, "2を入力して下さい。"},
      {"date 2 no real date", "Joined", "99-5-25", 0, 2, "99-2-29", 0, "2を入力して下さい。"},
      {"no condition 2", "Joined", "99-5-25", 0, 1, "99-6-1", kNone, "2ｸｴﾘを選択して下さい。"},
  };
  ASSERT_FALSE(cases[2].rows.empty());
  for (const Case& c : cases) {
    Expect(c, RunDialog<CDateQueryDlg>([&](CDateQueryDlg* d) {
             d->SetDlgItemText(CDateQueryDlg::IDC_DATE1, c.value1);
             Choose(d->m_wndCondition1, c.condition1);
             Choose(d->m_wndJoin, c.join);
             d->SetDlgItemText(CDateQueryDlg::IDC_DATE2, c.value2);
             Choose(d->m_wndCondition2, c.condition2);
           }));
  }
}

TEST_F(QueryInput, TextConditionsQuoteTheValueAndWildcardsStandForThemselves) {
  auto given = [](std::initializer_list<int> ks) {
    return RowsWhere([ks](int r) {
      for (int k : ks)
        if (r / 5 % 8 == k) return true;
      return false;
    });
  };
  const Case cases[] = {
      {"include", "Name", "郎", 0, 0, "", 0, "", " \"郎\"範囲内の文字", " ( [Field] LIKE \"*郎*\" )",
       given({0, 1, 2, 5, 6})},
      {"start from", "Name", "試験", 1, 0, "", 0, "", " \"試験\"行の始まり", " ( [Field] LIKE \"試験*\" )",
       RowsWhere([](int r) { return r % 5 == 0; })},
      {"end to", "Name", "子", 2, 0, "", 0, "", " \"子\"行の終了", " ( [Field] LIKE \"*子\" ) ",
       given({3, 4, 7})},
      {"equal", "Name", "見本 花子", 3, 0, "", 0, "", " \"見本 花子\"同じ", " ( [Field] = \"見本 花子\" )",
       RowsWhere([](int r) { return Name(r) == "見本 花子"; })},
      {"equal on a memo", "Notes", "備考 5", 3, 0, "", 0, "", " \"備考 5\"同じ", "", {5}},
      {"empty", "Address", "", 4, 0, "", 0, "", "空白", " ( [Field] IS NULL  ) ", RowsWhere(NullRow)},
      {"not empty, the value ignored", "Address", "x", 5, 0, "", 0, "", "非空白",
       " ( [Field] IS NOT NULL  ) ", RowsWhere([](int r) { return !NullRow(r); })},
      {"an asterisk", "Name", "*", 0, 0, "", 0, "", " \"*\"範囲内の文字", " ( [Field] LIKE \"*[*]*\" )", {}},
      {"a question mark", "Name", "?", 1, 0, "", 0, "", " \"?\"行の始まり", " ( [Field] LIKE \"[?]*\" )", {}},
      {"a number sign",
       "ZipCode",
       "1#",
       1,
       0,
       "",
       0,
       "",
       " \"1#\"行の始まり",
       " ( [Field] LIKE \"1[#]*\" )",
       {}},
      {"a bracket",
       "shopname",
       "[東",
       0,
       0,
       "",
       0,
       "",
       " \"[東\"範囲内の文字",
       " ( [Field] LIKE \"*[[]東*\" )",
       {1},
       "Shops"},
      {"an apostrophe", "shopname", "O'Neil", 1, 0, "", 0, "", " \"O'Neil\"行の始まり", "", {2}, "Shops"},
      {"a double quote",
       "shopname",
       "a\"b",
       0,
       0,
       "",
       0,
       "",
       " \"a\"b\"範囲内の文字",
       " ( [Field] LIKE \"*a\"\"b*\" )",
       {},
       "Shops"},
      {"equal keeps wildcards",
       "shopname",
       "支店 [東]",
       3,
       0,
       "",
       0,
       "",
       " \"支店 [東]\"同じ",
       " ( [Field] = \"支店 [東]\" )",
       {1},
       "Shops"},
      {"value needed", "Name", "", 0, 0, "", 0, "値を入力して下さい。"},
      {"value needed to be equal", "Name", "", 3, 0, "", 0, "値を入力して下さい。"},
      {"no condition", "Name", "x", kNone, 0, "", 0, "ｸｴﾘ選択"},
  };
  for (const Case& c : cases) {
    Expect(c, RunDialog<CTextQueryDlg>([&](CTextQueryDlg* d) {
             EXPECT_EQ(d->GetWindowText(), "Textﾀｲﾌﾟｸｴﾘ入力");
             d->SetDlgItemText(CTextQueryDlg::IDC_VALUE, c.value1);
             Choose(d->m_wndCondition, c.condition1);
           }));
  }
}

TEST_F(QueryInput, TheTextValueIsDisabledForEmptyAndNotEmpty) {
  RunDialog<CTextQueryDlg>([](CTextQueryDlg* d) {
    CWnd* pValue = d->GetDlgItem(CTextQueryDlg::IDC_VALUE);
    EXPECT_EQ(d->m_wndCondition.GetCurSel(), 0);
    EXPECT_TRUE(pValue->IsWindowEnabled());
    d->m_wndCondition.ChooseItem(4);
    EXPECT_FALSE(pValue->IsWindowEnabled());
    d->m_wndCondition.ChooseItem(5);
    EXPECT_FALSE(pValue->IsWindowEnabled());
    d->m_wndCondition.ChooseItem(3);
    EXPECT_TRUE(pValue->IsWindowEnabled());
  });
}

TEST_F(QueryInput, ARefusalMovesTheFocusToTheControlItNames) {
  Outcome out = RunDialog<CNumberQueryDlg>(
      [](CNumberQueryDlg* d) { d->SetDlgItemText(CNumberQueryDlg::IDC_VALUE1, "x"); },
      [](CNumberQueryDlg* d) { return d->GetDlgItem(CNumberQueryDlg::IDC_VALUE1); });
  EXPECT_EQ(out.messages, std::vector<std::string>{"1 は有効ではありません。"});
  EXPECT_TRUE(out.focusMoved);
  out = RunDialog<CNumberQueryDlg>(
      [](CNumberQueryDlg* d) {
        d->SetDlgItemText(CNumberQueryDlg::IDC_VALUE1, "9");
        d->m_wndJoin.ChooseItem(1);
        d->SetDlgItemText(CNumberQueryDlg::IDC_VALUE2, "9");
      },
      [](CNumberQueryDlg* d) -> CWnd* { return &d->m_wndJoin; });
  EXPECT_EQ(out.messages, std::vector<std::string>{"2つのｸｴﾘは結果を満たしていません。"});
  EXPECT_TRUE(out.focusMoved);
  out = RunDialog<CTextQueryDlg>(
      [](CTextQueryDlg* d) {
        d->m_wndCondition.SetCurSel(-1);
        d->SetDlgItemText(CTextQueryDlg::IDC_VALUE, "v");
      },
      [](CTextQueryDlg* d) -> CWnd* { return &d->m_wndCondition; });
  EXPECT_EQ(out.messages, std::vector<std::string>{"ｸｴﾘ選択"});
  EXPECT_TRUE(out.focusMoved);
}

}  // namespace
