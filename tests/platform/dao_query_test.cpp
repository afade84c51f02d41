// Saved queries, as the reading helper reports them in the catalog: the evaluator runs a
// selection from one table with plain fields and a condition, and refuses every other query with
// error 3061 as the engine refuses a query it lacks parameters for. The fixtures hold no saved
// queries, so a helper of the test's own reports a catalog with some and hands every other
// request to the real helper.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/dao/dao.h"
#include "platform/dao/dao_reader_process.h"
#include "platform/dao/dao_stream.h"
#include "tests/platform/dao_test_util.h"

namespace {

using vel::test::DaoErrorOf;
using vel::test::LabelData;
using vel::test::SelectAll;

// One saved query as the catalog stream carries it. The flags decide the type that is reported: 0
// comes back as dbQSelect and 64 as dbQAppend.
struct Query {
  std::string name;
  uint32_t flags;
  std::vector<dao::QueryPart> parts;
};

// Writes a complete catalog reply. The stream is read in order and carries no field names, so
// every value must keep its place and width, and each count must match the entries after it.
std::string CatalogStream(const std::vector<Query>& queries) {
  dao::StreamWriter out;
  out.Raw(dao::kStreamMagic.data(), dao::kStreamMagic.size());
  out.U8(0);  // ok
  out.U8(1);  // Jet 4
  // Number of tables. It must agree with the name and number pairs that follow, here MSysObjects
  // and Customers.
  out.U32(2);
  out.Bytes("MSysObjects");
  out.U32(0x80000000);
  out.Bytes("Customers");
  out.U32(0);
  out.U32(static_cast<uint32_t>(queries.size()));
  for (const Query& q : queries) {
    out.Bytes(q.name);
    out.U32(q.flags);
    out.U32(static_cast<uint32_t>(q.parts.size()));
    for (const dao::QueryPart& p : q.parts) {
      out.U8(p.attribute);
      out.I32(p.flag);
      out.Bytes(p.expression);
      out.Bytes(p.name1);
      out.Bytes(p.name2);
    }
  }
  out.U8(dao::kEndMark);
  return out.Buffer();
}

// The expression comes before the name, so a part that has only a name passes {} first, as the
// Customers source does. name2 stays empty.
dao::QueryPart Part(uint8_t attribute, int32_t flag, std::string expression = {}, std::string name1 = {}) {
  return dao::QueryPart{attribute, flag, std::move(expression), std::move(name1), {}};
}

class DaoQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The attribute tells what a part holds. In the queries below, 5 names a source in name1, 6 is
    // an output field with an optional new name in name1, and 8 is the condition in its
    // expression.
    const dao::QueryPart select = Part(0, 1), all = Part(3, 1), from = Part(5, 0, {}, "Customers");
    // The first three queries can run, and OfMembers reads from the query Members instead of a
    // table. Each of the other eight has one feature that the evaluator refuses.
    const std::vector<Query> queries = {
        {"Members", 0, {select, all, from, Part(8, 0, "[Customers].[Member] = True AND [Points] > 0")}},
        {"Names",
         0,
         {select, from, Part(6, 0, "[Customers].[Name]", "氏名"), Part(6, 0, "Points"),
          Part(8, 0, "[Kana] IS NULL")}},
        {"OfMembers", 0, {select, all, Part(5, 0, {}, "Members"), Part(8, 0, "[Points] < 10000")}},
        {"Ask", 0, {select, all, from, Part(2, 10, {}, "[Which?]"), Part(8, 0, "[Points] > [Which?]")}},
        {"Unknown", 0, {select, all, from, Part(8, 0, "[Nothing] = 1")}},
        {"Two", 0, {select, all, from, Part(5, 0, {}, "Shops"), Part(7, 1, "[CustomerID] = [ShopID]")}},
        {"Sorted", 0, {select, all, from, Part(11, 0, "[Name]")}},
        {"Distinct", 0, {select, Part(3, 3), from}},
        {"Computed", 0, {select, from, Part(6, 0, "[Points] * 2", "Twice")}},
        {"Gone", 0, {select, all, Part(5, 0, {}, "Deleted")}},
        {"Append", 64, {Part(0, 3), all, from}},
    };
    const auto catalog = dir_ / "catalog.bin";
    vel::test::WriteFileBytes(catalog, CatalogStream(queries));
    const auto script = dir_ / "helper.sh";
    // The second argument names the request: "catalog" prints the prepared file, and all else goes
    // to the real helper with its arguments unchanged. ReaderProgram() must be read before
    // SetReaderProgram below, or the script would start itself again and again.
    vel::test::WriteFileBytes(script, "#!/bin/sh\nif [ \"$2\" = catalog ]; then exec cat '" +
                                          catalog.string() + "'; fi\nexec '" + dao::ReaderProgram() +
                                          "' \"$@\"\n");
    chmod(script.c_str(), 0755);
    dao::SetReaderProgram(script.string());
    // Opened only after the script is in place, so that the database gets the prepared catalog.
    db_.Open(LabelData("customers-jet4.mdb"));
  }
  void TearDown() override { dao::SetReaderProgram({}); }

  vel::test::TempDir dir_;
  CDaoDatabase db_;
};

TEST_F(DaoQueryTest, TheCatalogListsQueriesWithTheirTypes) {
  // Must equal the number of entries in SetUp, so a query added there changes this count.
  ASSERT_EQ(db_.GetQueryDefCount(), 11);
  CDaoQueryDefInfo info;
  db_.GetQueryDefInfo(0, info);
  EXPECT_EQ(info.m_strName, "Members");
  EXPECT_EQ(info.m_nType, dbQSelect);
  // The lookup by name ignores case: "append" finds "Append".
  db_.GetQueryDefInfo("append", info);
  EXPECT_EQ(info.m_nType, dbQAppend);
}

TEST_F(DaoQueryTest, ASelectionFromOneTableRunsWithItsConditionAndFields) {
  CDaoRecordset rs(&db_);
  rs.Open(AFX_DAO_USE_DEFAULT_TYPE, SelectAll("Members"), dbReadOnly);
  // Even rows with Points = 1000 r - 50000 above zero, the NULL rows left out.
  long want = 0;
  // Row 51 is the first with Points above zero, at 1000. The even rows from 52 to 118 are 34, and
  // 84 and 118 are NULL rows, which leaves 32.
  for (int r = 51; r < 120; ++r)
    if (r % 2 == 0 && (r + 1) % 17 != 0) ++want;
  EXPECT_EQ(rs.GetRecordCount(), want);
  EXPECT_EQ(rs.GetFieldCount(), 16);
  rs.MoveFirst();
  // The first match is row 52, with CustomerID 53.
  EXPECT_EQ(rs.GetFieldValue("[CustomerID]"), COleVariant::FromLong(53));

  // A filter on a query's recordset narrows the query's rows.
  rs.m_strFilter = "[Points] <= 10000";
  rs.Requery();
  EXPECT_EQ(rs.GetRecordCount(), 5);  // rows 52, 54, 56, 58, 60

  CDaoRecordset nested(&db_);
  nested.Open(AFX_DAO_USE_DEFAULT_TYPE, SelectAll("OfMembers"), dbReadOnly);
  // One row fewer than the filter above gives: row 60 has exactly 10000 points, which "<= 10000"
  // keeps and "< 10000" drops. The condition of Members still applies underneath.
  EXPECT_EQ(nested.GetRecordCount(), 4);

  CDaoRecordset names(&db_);
  names.Open(AFX_DAO_USE_DEFAULT_TYPE, SelectAll("Names"), dbReadOnly);
  ASSERT_EQ(names.GetFieldCount(), 2);
  CDaoFieldInfo info;
  names.GetFieldInfo(0, info);
  EXPECT_EQ(info.m_strName, "氏名");
  EXPECT_EQ(info.m_nType, dbText);
  // The seven NULL rows. The condition uses Kana although the query does not output that field.
  EXPECT_EQ(names.GetRecordCount(), 7);
  names.MoveFirst();
  // The first NULL row is 16: 16 % 5 is 1 and 16 / 5 % 8 is 3, which select the two parts of this
  // name. Its Points are NULL as well.
  EXPECT_EQ(names.GetFieldValue("[氏名]"), COleVariant::FromString("見本 花子"));
  EXPECT_EQ(names.GetFieldValue("[Points]").vt, VT_NULL);
  // A renamed field is reachable only by its new name.
  EXPECT_EQ(DaoErrorOf([&] { names.GetFieldValue("[Name]"); }), DAO_ITEM_NOT_FOUND);
}

TEST_F(DaoQueryTest, QueriesTheEvaluatorCannotRunFailWithTooFewParameters) {
  // In order: a declared parameter, an unknown field, a second table, a sort order, distinct rows,
  // a computed field, a source that the catalog does not list, and a query that is no selection.
  // The catalog still lists all of them, and the error comes only when a recordset is opened on
  // one.
  for (const char* name : {"Ask", "Unknown", "Two", "Sorted", "Distinct", "Computed", "Gone", "Append"}) {
    CDaoRecordset rs(&db_);
    EXPECT_EQ(DaoErrorOf([&] { rs.Open(AFX_DAO_USE_DEFAULT_TYPE, SelectAll(name), dbReadOnly); }),
              DAO_TOO_FEW_PARAMETERS)
        << name;
    EXPECT_FALSE(rs.IsOpen());
  }
}

}  // namespace
