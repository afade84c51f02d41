// Filters on a recordset, evaluated by the engine's rules on the customers table: a table of
// conditions with the rows each selects (by the rows' formulas), the conditions that do not parse,
// and the date literals.
#include "platform/dao/dao_filter.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/dao/dao.h"
#include "tests/platform/dao_test_util.h"

namespace {

using vel::test::DaoErrorOf;
using vel::test::LabelData;
using vel::test::SelectAll;

// Rows 16, 33, 50, 67, 84, 101 and 118 of the 120 hold NULL in the nullable columns. A condition
// on such a column must leave them out, so most formulas below start with !NullRow(r).
bool NullRow(int r) { return (r + 1) % 17 == 0; }
// Runs from 2000 to 2024 and starts over: row 24 gives 2024 and row 25 gives 2000 again.
int Year(int r) { return 2000 + r % 25; }
// Runs from -50000 in row 0 to 69000 in row 119. The formula gives 0 at row 50, but that is a NULL
// row, so no row really holds 0 points.
int Points(int r) { return r * 1000 - 50000; }

struct Case {
  const char* filter;
  // States the expected rows independently of the filter text. The formulas must match the data in
  // the fixture, so a change to one needs the other. Row r has CustomerID r + 1.
  std::function<bool(int)> selects;  // by 0-based row
};

TEST(DaoFilter, SelectsTheRowsTheEngineWould) {
  // The patterns rest on how the columns are built. The family name changes with r % 5 and the
  // given name with r / 5 % 8; the postal code starts with 100 + r. So "1#0-*" selects 100, 110
  // and so on to 190, which are rows 0, 10 to 90, and "[12][!0-8]?-*" selects 190 to 199, which
  // are rows 90 to 99.
  const std::vector<Case> cases = {
      {"[Points] > 0", [](int r) { return !NullRow(r) && Points(r) > 0; }},
      {"Points >= 0", [](int r) { return !NullRow(r) && Points(r) >= 0; }},
      {"[customers].[points] < -49000", [](int r) { return !NullRow(r) && r == 0; }},
      {"[Points] <> 0", [](int r) { return !NullRow(r) && r != 50; }},
      // True is -1: a Boolean compared with 1 is never true.
      {"[Member] = True", [](int r) { return r % 2 == 0; }},
      {"[Member] = -1", [](int r) { return r % 2 == 0; }},
      {"[Member] = 1", [](int) { return false; }},
      {"[Member]", [](int r) { return r % 2 == 0; }},
      {"NOT [Member]", [](int r) { return r % 2 == 1; }},
      {"[Member] = No", [](int r) { return r % 2 == 1; }},
      // NULL is neither true nor false: NOT of an unknown comparison stays unknown.
      {"NOT ([Points] > 0)", [](int r) { return !NullRow(r) && Points(r) <= 0; }},
      {"[Points] > 0 OR [Kana] IS NULL", [](int r) { return NullRow(r) || Points(r) > 0; }},
      {"[Kana] IS NULL", [](int r) { return NullRow(r); }},
      {"[Kana] Is Not Null", [](int r) { return !NullRow(r); }},
      {"[Name] LIKE \"試験*\"", [](int r) { return r % 5 == 0; }},
      {"[Name] NOT LIKE '*郎'", [](int r) { return r / 5 % 8 == 3 || r / 5 % 8 == 4 || r / 5 % 8 == 7; }},
      {"[Name] LIKE \"?? 一郎\"", [](int r) { return r / 5 % 8 == 0; }},
      {"[ZipCode] LIKE \"1#0-*\"", [](int r) { return r % 10 == 0 && r < 100; }},
      {"[ZipCode] LIKE \"[12][!0-8]?-*\"", [](int r) { return (100 + r) / 10 % 10 == 9; }},
      {"[Address] like \"*区1?丁目\"", [](int r) { return !NullRow(r) && r + 1 >= 10 && r + 1 <= 19; }},
      {"[Notes] = \"備考 5\"", [](int r) { return r == 5; }},
      {"[Kana] = \"ｼｹﾝ ｲﾁﾛｳ\"", [](int r) { return !NullRow(r); }},
      // GUIDs and text compare ignoring case.
      {"[Token] = \"{6f9619ff-8b86-d011-b42d-00c04fc964ff}\"", [](int r) { return r % 3 == 0; }},
      {"[ZipCode] = '100-0000'", [](int r) { return r == 0; }},
      {"[Joined] < #1/1/2001#", [](int r) { return !NullRow(r) && Year(r) == 2000; }},
      {"[Joined] >= #2024-01-01#", [](int r) { return !NullRow(r) && Year(r) == 2024; }},
      {"[Joined] = #4/4/2003#", [](int r) { return r == 3; }},
      // The query dialog's date clause: "#c/b/a#" from a typed a-b-c; a first number that cannot
      // be a month is the day.
      {"( ( [Joined] <= #28/12/2001# ) AND ([Joined] >= #1/1/2001#) )",
       [](int r) { return !NullRow(r) && Year(r) == 2001; }},
      {"[Joined] > #12/31/99#", [](int r) { return !NullRow(r); }},
      {"[Balance] < 0", [](int r) { return !NullRow(r) && 123 * r < 5000; }},
      {"[Balance] >= 123.0077", [](int r) { return !NullRow(r) && 123 * r - 5000 >= 123; }},
      {"[Ratio] = 0.125", [](int r) { return r == 1; }},
      {"[Score] >= 10.5", [](int r) { return !NullRow(r) && r * 1.25 - 20 >= 10.5; }},
      {"[Visits] = \"-100\"", [](int r) { return r == 0; }},
      {"[Visits] = -(100)", [](int r) { return r == 0; }},
      {"[Rank] = 4 AND\n[Member]", [](int r) { return !NullRow(r) && r % 5 == 4 && r % 2 == 0; }},
      {"( [Points] >= 10000 ) AND\n( [Name] LIKE \"*花子*\" ) OR\n( [CustomerID] = 1 )",
       [](int r) { return r == 0 || (!NullRow(r) && Points(r) >= 10000 && r / 5 % 8 == 3); }},
      {"[CustomerID] = 1 OR [CustomerID] = 2 AND [Member]", [](int r) { return r == 0; }},
      {"  ", [](int) { return true; }},
  };

  CDaoDatabase db;
  db.Open(LabelData("customers-jet4.mdb"));
  CDaoRecordset rs(&db);
  rs.Open(AFX_DAO_USE_DEFAULT_TYPE, SelectAll("Customers"), dbReadOnly);
  for (const Case& c : cases) {
    rs.m_strFilter = c.filter;
    // Assigning m_strFilter alone selects nothing; Requery applies it. One recordset serves all
    // cases, so each filter must replace the one before it instead of narrowing its rows.
    rs.Requery();
    std::vector<long> got, want;
    for (int r = 0; r < 120; ++r)
      if (c.selects(r)) want.push_back(r + 1);
    // An empty result is at its end at once, so neither the move nor the loop runs and got stays
    // empty, as the case "[Member] = 1" expects.
    if (!rs.IsEOF()) rs.MoveFirst();
    for (; !rs.IsEOF(); rs.MoveNext()) got.push_back(rs.GetFieldValue("[CustomerID]").lVal);
    // The vectors are compared element by element, so the rows must also come in ascending
    // CustomerID order.
    EXPECT_EQ(got, want) << c.filter;
    EXPECT_EQ(rs.GetRecordCount(), static_cast<long>(want.size())) << c.filter;
  }
}

TEST(DaoFilter, AFilterThatFailsChangesNothing) {
  CDaoDatabase db;
  db.Open(LabelData("customers-ace.accdb"));
  CDaoRecordset rs(&db);
  rs.m_strFilter = "[Member]";  // a filter set before Open applies at once
  rs.Open(AFX_DAO_USE_DEFAULT_TYPE, SelectAll("Customers"), dbReadOnly);
  // Half of the 120 rows are members, the even ones.
  ASSERT_EQ(rs.GetRecordCount(), 60);
  // Leaves the first row so that a lost position would show. The member rows are 0, 2, 4 and so
  // on, so two steps on from row 0 is row 4, with CustomerID 5.
  rs.Move(2);
  // Text that does not parse gives a syntax error, and so do dates that do not exist and the
  // reversed range [z-a]. A well-formed condition fails differently: an unknown name counts as a
  // missing parameter, and text compared with a number is a type mismatch.
  const std::vector<std::pair<const char*, long>> bad = {
      {"[Points] >", DAO_SYNTAX_ERROR},
      {"[Points] = = 1", DAO_SYNTAX_ERROR},
      {"([Points] > 0", DAO_SYNTAX_ERROR},
      {"[Points] > 0)", DAO_SYNTAX_ERROR},
      {"[Points] > 0 [Visits]", DAO_SYNTAX_ERROR},
      {"[Name] LIKE \"[abc\"", DAO_SYNTAX_ERROR},
      {"[Name] LIKE \"[z-a]\"", DAO_SYNTAX_ERROR},
      {"[Name] = \"unclosed", DAO_SYNTAX_ERROR},
      {"[Joined] = #13/13/2000#", DAO_SYNTAX_ERROR},
      {"[Joined] = #2/30/2000#", DAO_SYNTAX_ERROR},
      {"[Joined] = #1/1/2000", DAO_SYNTAX_ERROR},
      {"[Points] BETWEEN 1 AND 2", DAO_SYNTAX_ERROR},
      {"Len([Name]) > 2", DAO_SYNTAX_ERROR},
      {"[Points] > 0; DROP TABLE [Customers]", DAO_SYNTAX_ERROR},
      {"AND", DAO_SYNTAX_ERROR},
      {"[Name", DAO_SYNTAX_ERROR},
      {"[Nobody] = 1", DAO_TOO_FEW_PARAMETERS},
      {"[Name] > 5", DAO_TYPE_MISMATCH},
  };
  for (const auto& [filter, code] : bad) {
    rs.m_strFilter = filter;
    // The error comes from Requery, not from the assignment. The count of 60 and CustomerID 5
    // below show that the rows of "[Member]" and the current position survive each failure,
    // although m_strFilter now holds the bad text.
    EXPECT_EQ(DaoErrorOf([&] { rs.Requery(); }), code) << filter;
    EXPECT_EQ(rs.GetRecordCount(), 60) << filter;
    EXPECT_EQ(rs.GetFieldValue("[CustomerID]"), COleVariant::FromLong(5)) << filter;
  }
  // Also at Open: the recordset stays closed.
  CDaoRecordset other(&db);
  other.m_strFilter = "[Points] >";
  EXPECT_EQ(DaoErrorOf([&] { other.Open(AFX_DAO_USE_DEFAULT_TYPE, SelectAll("Customers"), dbReadOnly); }),
            DAO_SYNTAX_ERROR);
  EXPECT_FALSE(other.IsOpen());
}

TEST(DaoFilter, DateLiteralsReadAsTheEngineReadsThem) {
  // m_dt counts days from 30 December 1899, with the time of day as the fraction. That is why
  // "12/30/1899" is 0.0 and "12:00" without a date is 0.5.
  auto date = [](int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return COleDateTime(y, m, d, h, mi, s).m_dt;
  };
  // The first number is the month if it can be one: "1/6/99" is 6 January, while "25/5/99" can
  // only be 25 May. A first number of four digits is the year. Two-digit years split between 29,
  // read as 2029, and 30, read as 1930.
  const std::vector<std::pair<const char*, double>> good = {
      {"3/11/2000", date(2000, 3, 11)},
      {"25/5/99", date(1999, 5, 25)},
      {"5/25/99", date(1999, 5, 25)},
      {"1/6/99", date(1999, 1, 6)},
      {"2000-03-11", date(2000, 3, 11)},
      {"2000/3/11", date(2000, 3, 11)},
      {"1/1/29", date(2029, 1, 1)},
      {"1/1/30", date(1930, 1, 1)},
      {"3/11/2000 14:40:34", date(2000, 3, 11, 14, 40, 34)},
      {"3/11/2000 2:40 PM", date(2000, 3, 11, 14, 40)},
      {"12/30/1899", 0.0},
      {"12:00", 0.5},
      {" 2/29/2000 ", date(2000, 2, 29)},
  };
  for (const auto& [text, want] : good) {
    // Starts at a value that no case expects, so a parser that returns true without storing a
    // result fails. Starting at 0 would hide this for "12/30/1899".
    double got = -1;
    EXPECT_TRUE(dao::ParseDateLiteral(text, got)) << text;
    EXPECT_DOUBLE_EQ(got, want) << text;
  }
  // 2001 is no leap year, unlike 2000 above. The other texts fail for a missing part, mixed
  // separators, an hour or month out of range, a month in words or trailing characters.
  for (const char* text : {"", "2/29/2001", "13/13/2000", "3/11", "3-11/2000", "3/11/2000 25:00",
                           "March 11, 2000", "3/11/2000x", "0/1/2000"}) {
    double got;
    EXPECT_FALSE(dao::ParseDateLiteral(text, got)) << text;
  }
}

}  // namespace
