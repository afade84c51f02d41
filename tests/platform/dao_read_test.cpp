// Reading the label databases: every field type and the NULL rows of the customers table in the
// Jet 4 and the ACE file, the address book, the catalog, and the errors the label code relies on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dao/dao.h"
#include "platform/dao/dao_reader_process.h"
#include "tests/common/test_env.h"
#include "tests/platform/dao_test_util.h"

namespace {

using vel::test::DaoErrorOf;
using vel::test::LabelData;
using vel::test::SelectAll;
// Runs f and gives back the code of the CDaoException it raises, or 0 when it returns normally. An
// expected code therefore also fails the check when no error comes at all, while any other
// exception type passes through and ends the test.
long ErrorOf(const std::function<void()>& f) { return DaoErrorOf(f); }
std::string Labels(const std::string& name) { return LabelData(name); }
std::string Select(const std::string& table) { return SelectAll(table); }

// Midnight of the given day as an OLE date, a count of days from 30 December 1899: OleDate(1960,
// 1, 1) is 21916.
double OleDate(int y, int m, int d) { return COleDateTime(y, m, d, 0, 0, 0).m_dt; }

// The parameter is the database's file name, which goes through Labels(). The same body runs once
// for each format, so both files must hold identical rows.
class CustomersTest : public ::testing::TestWithParam<const char*> {};

// The rows are made by formulas (tests/data/labels README of the fixtures, and the generator's
// plain patterns for the fields it does not list); every 17th customer has NULL in every
// nullable field but Photo and Token, which follow their own pattern.
TEST_P(CustomersTest, EveryFieldOfEveryRowHasItsTypeAndValue) {
  CDaoDatabase db;
  db.Open(Labels(GetParam()));
  CDaoRecordset rs(&db);
  rs.Open(AFX_DAO_USE_DEFAULT_TYPE, Select("Customers"), dbReadOnly);
  // The full count is expected straight after Open, without a MoveLast first. These two are
  // ASSERTs because the loops below index by 16 fields and step through 120 rows.
  ASSERT_EQ(rs.GetRecordCount(), 120);
  ASSERT_EQ(rs.GetFieldCount(), 16);

  // Fields are compared by position, so this list must keep the column order of the table.
  const std::vector<std::pair<std::string, short>> fields = {
      {"CustomerID", dbLong}, {"Name", dbText},        {"Kana", dbText},        {"ZipCode", dbText},
      {"Address", dbText},    {"Member", dbBoolean},   {"Rank", dbByte},        {"Visits", dbInteger},
      {"Points", dbLong},     {"Balance", dbCurrency}, {"Ratio", dbSingle},     {"Score", dbDouble},
      {"Joined", dbDate},     {"Notes", dbMemo},       {"Photo", dbLongBinary}, {"Token", dbGUID}};
  for (int i = 0; i < 16; ++i) {
    CDaoFieldInfo info;
    rs.GetFieldInfo(i, info);
    EXPECT_EQ(info.m_strName, fields[static_cast<size_t>(i)].first);
    EXPECT_EQ(info.m_nType, fields[static_cast<size_t>(i)].second) << info.m_strName;
  }

  const char* surnames[] = {"試験", "見本", "例題", "仮名", "検証"};
  const char* given[] = {"一郎", "二郎", "三郎", "花子", "桜子", "太郎", "次郎", "葉子"};
  const char* places[] = {"東京都千代田区", "大阪府大阪市北区", "愛知県名古屋市中区", "北海道札幌市中央区",
                          "福岡県福岡市博多区"};
  rs.MoveFirst();
  for (int r = 0; r < 120; ++r, rs.MoveNext()) {
    SCOPED_TRACE("row " + std::to_string(r));
    ASSERT_FALSE(rs.IsEOF());
    // r counts from 0, so the 17th customer is r = 16, then 33, 50 and so on up to 118: seven rows
    // of the 120.
    const bool nulls = (r + 1) % 17 == 0;
    // Reads from whatever row rs stands on, so a result is only valid until the next MoveNext.
    auto v = [&](const char* name) { return rs.GetFieldValue(std::string("[") + name + "]"); };

    EXPECT_EQ(v("CustomerID"), COleVariant::FromLong(r + 1));
    // The surname changes with every row and the given name after every five: r = 7 takes
    // surnames[2] and given[1]. The 40 pairs then repeat.
    EXPECT_EQ(v("Name"), COleVariant::FromString(std::string(surnames[r % 5]) + " " + given[r / 5 % 8]));
    char zip[16];
    // Row 5 gives "105-0185". The largest product, 119 * 37 = 4403, still fits the four digits.
    std::snprintf(zip, sizeof zip, "%d-%04d", 100 + r, r * 37);
    EXPECT_EQ(v("ZipCode"), COleVariant::FromString(zip));
    EXPECT_EQ(v("Member"), COleVariant::FromBool(r % 2 == 0));
    // Photo is checked before the NULL branch because it does not follow that pattern: row 50 is a
    // NULL row (customer 51) and still has its picture, since 50 % 10 is 0.
    EXPECT_EQ(v("Photo").vt, r % 10 == 0 ? VT_ARRAY | VT_UI1 : VT_NULL);
    if (r % 10 == 0) {
      EXPECT_EQ(v("Photo").bytes, (std::vector<BYTE>{0x89, 'P', 'N', 'G'}));
    }
    // A GUID is delivered as text, in braces and upper case. Row 33 is a NULL row that still has
    // its Token.
    EXPECT_EQ(v("Token"), r % 3 == 0 ? COleVariant::FromString("{6F9619FF-8B86-D011-B42D-00C04FC964FF}")
                                     : COleVariant::Null());
    if (nulls) {
      for (const char* name :
           {"Kana", "Address", "Rank", "Visits", "Points", "Balance", "Ratio", "Score", "Joined", "Notes"})
        EXPECT_EQ(v(name).vt, VT_NULL) << name;
      // continue still runs rs.MoveNext() in the loop header, so the cursor and r stay in step.
      continue;
    }
    EXPECT_EQ(v("Kana"), COleVariant::FromString("ｼｹﾝ ｲﾁﾛｳ"));
    EXPECT_EQ(v("Address"), COleVariant::FromString(places[r % 5] + std::to_string(r + 1) + "丁目"));
    EXPECT_EQ(v("Rank"), COleVariant::FromByte(static_cast<BYTE>(r % 5)));
    // Starts at -100 and turns positive at r = 34, so the sign of a 16-bit field is covered.
    // Points likewise runs from -50000 to 69000, beyond what 16 bits hold.
    EXPECT_EQ(v("Visits"), COleVariant::FromShort(static_cast<SHORT>(r * 3 - 100)));
    EXPECT_EQ(v("Points"), COleVariant::FromLong(r * 1000 - 50000));
    // Whole units 123 r - 5000, and r times 0.0077 away from zero.
    const long long units = 123LL * r - 5000;
    // CY counts ten-thousandths. Row 1 has units = -4877, so -48770000 - 77 = -48770077, that is
    // -4877.0077; row 41 has units = 43, so 430000 + 3157 = 433157, that is 43.3157. The fraction
    // must take the sign of the units, or negative amounts would move towards zero.
    EXPECT_EQ(v("Balance"), COleVariant::FromCurrency(CY{units * 10000 + (units < 0 ? -77LL : 77LL) * r}));
    // Eighths, like the multiples of 1.25 in Score, are exact in binary, so comparing for equality
    // needs no tolerance.
    EXPECT_EQ(v("Ratio"), COleVariant::FromFloat(static_cast<float>(r) / 8));
    EXPECT_EQ(v("Score"), COleVariant::FromDouble(r * 1.25 - 20));
    // The day never passes 28, which keeps every combination a real date: r = 27 gives 28 April
    // 2002.
    EXPECT_EQ(v("Joined"), COleVariant::FromDate(OleDate(2000 + r % 25, r % 12 + 1, r % 28 + 1)));
    EXPECT_EQ(v("Notes"), COleVariant::FromString("備考 " + std::to_string(r)));
  }
  // The last MoveNext of the loop moves past row 120 without an error. Only reading there, or
  // moving on once more, raises one.
  EXPECT_TRUE(rs.IsEOF());
  EXPECT_EQ(ErrorOf([&] { rs.GetFieldValue(0); }), DAO_NO_CURRENT_RECORD);
  EXPECT_EQ(ErrorOf([&] { rs.MoveNext(); }), DAO_NO_CURRENT_RECORD);
}

INSTANTIATE_TEST_SUITE_P(BothFormats, CustomersTest,
                         ::testing::Values("customers-jet4.mdb", "customers-ace.accdb"));

// Sorts the catalog by the dbSystemObject bit. The user tables must come in exactly this order,
// while the system tables are checked only by name prefix and a minimum number.
TEST(DaoCatalog, ListsTablesWithTheirAttributesAndKeepsSystemTablesMarked) {
  CDaoDatabase db;
  db.Open(Labels("customers-ace.accdb"));
  std::vector<std::string> user;
  int system = 0;
  for (int i = 0; i < db.GetTableDefCount(); ++i) {
    CDaoTableDefInfo info;
    db.GetTableDefInfo(i, info);
    if (info.m_lAttributes & dbSystemObject) {
      ++system;
      // rfind with position 0 can only match at the start, so each comparison is a "starts with"
      // test.
      EXPECT_EQ(info.m_strName.rfind("MSys", 0) == 0 || info.m_strName.rfind("f_", 0) == 0, true)
          << info.m_strName;
    } else {
      user.push_back(info.m_strName);
    }
  }
  EXPECT_EQ(user, (std::vector<std::string>{"Customers", "Shops", "Empty"}));
  EXPECT_GT(system, 4);
  EXPECT_EQ(db.GetQueryDefCount(), 0);
  // Indexes run from 0 to the count less one, so the count itself is the first index out of range.
  EXPECT_EQ(ErrorOf([&] {
              CDaoTableDefInfo info;
              db.GetTableDefInfo(db.GetTableDefCount(), info);
            }),
            DAO_ITEM_NOT_FOUND);
}

TEST(DaoAddressBook, ItemsHasTheTwentySevenFieldsAndTheGroups) {
  CDaoDatabase db;
  db.Open(Labels("addressbook-jet4.mdb"));
  CDaoRecordset items(&db);
  items.Open(AFX_DAO_USE_DEFAULT_TYPE, Select("Items"), dbReadOnly);
  const char* names[] = {"ID",
                         "Name",
                         "Relation",
                         "MobilePhone",
                         "Pager",
                         "EMail",
                         "PrivateHomepage",
                         "Homephone",
                         "HomeFax",
                         "HomeZipcode",
                         "HomeAddr1",
                         "HomeAddr2",
                         "Company",
                         "Division",
                         "Team",
                         "Position",
                         "CompanyHomepage",
                         "CompanyPhone",
                         "Exchange",
                         "CompanyFax",
                         "CompanyZipcode",
                         "CompanyAddr1",
                         "CompanyAddr2",
                         "Birthday",
                         "Lunar",
                         "Wedding",
                         "Memo"};
  // Stops the test here on a mismatch, since the loop below reads names[] and the fields by the
  // same 27 positions.
  ASSERT_EQ(items.GetFieldCount(), 27);
  for (int i = 0; i < 27; ++i) {
    CDaoFieldInfo info;
    items.GetFieldInfo(i, info);
    EXPECT_EQ(info.m_strName, names[i]);
    // By position: 0 is ID, 23 Birthday, 25 Wedding and 26 Memo. Lunar, at 24 between the two
    // dates, is text like the rest.
    short want = i == 0 ? dbLong : (i == 23 || i == 25) ? dbDate : i == 26 ? dbMemo : dbText;
    EXPECT_EQ(info.m_nType, want) << names[i];
  }
  EXPECT_EQ(items.GetRecordCount(), 24);
  items.MoveFirst();
  EXPECT_EQ(items.GetFieldValue("[Name]"), COleVariant::FromString("試験 一郎"));
  // A field name is accepted without brackets as well.
  EXPECT_EQ(items.GetFieldValue("Pager").vt, VT_NULL);
  EXPECT_EQ(items.GetFieldValue("[Birthday]"), COleVariant::FromDate(OleDate(1960, 1, 1)));
  EXPECT_EQ(items.GetFieldValue("[Memo]"), COleVariant::FromString("メモ 0\n二行目"));
  // Move is relative to the current row: three on from the first is the fourth, with ID 4. A step
  // of 100 overshoots the 24 rows and stops at EOF without raising an error.
  items.Move(3);
  EXPECT_EQ(items.GetFieldValue("[ID]"), COleVariant::FromLong(4));
  EXPECT_EQ(items.GetFieldValue("[Name]"), COleVariant::FromString("仮名 花子"));
  items.Move(100);
  EXPECT_TRUE(items.IsEOF());

  CDaoRecordset groups(&db);
  groups.Open(AFX_DAO_USE_DEFAULT_TYPE, Select("Groups"), dbReadOnly);
  std::vector<std::string> seen;
  // Column 1 is the second field, as indexes start at 0. MoveFirst is allowed here because the
  // table has rows; on an empty one it raises DAO_NO_CURRENT_RECORD.
  for (groups.MoveFirst(); !groups.IsEOF(); groups.MoveNext())
    seen.push_back(groups.GetFieldValue(1).bstrVal);
  EXPECT_EQ(seen, (std::vector<std::string>{"友人", "仕事", "家族"}));
}

TEST(DaoErrors, CarryTheEngineCodes) {
  vel::test::TempDir dir;
  vel::test::WriteFileBytes(dir / "notes.mdb", "not a database at all");
  vel::test::WriteFileBytes(dir / "empty.mdb", "");
  CDaoDatabase db;
  EXPECT_EQ(ErrorOf([&] { db.Open((dir / "notes.mdb").string()); }), DAO_UNRECOGNIZED_FORMAT);
  // A file of no bytes is reported like one with foreign contents, and not like a missing one.
  EXPECT_EQ(ErrorOf([&] { db.Open((dir / "empty.mdb").string()); }), DAO_UNRECOGNIZED_FORMAT);
  EXPECT_EQ(ErrorOf([&] { db.Open((dir / "missing.mdb").string()); }), DAO_FILE_NOT_FOUND);
  // A failed Open leaves the object closed but usable, and the same db opens a real file next.
  EXPECT_FALSE(db.IsOpen());

  db.Open(Labels("customers-jet4.mdb"));
  CDaoRecordset rs(&db);
  EXPECT_EQ(ErrorOf([&] { rs.Open(AFX_DAO_USE_DEFAULT_TYPE, Select("Nobody"), dbReadOnly); }),
            DAO_OBJECT_NOT_FOUND);
  // "]]" in the bracket stands for one "]": the name looked up is "Shops]", which is no table.
  EXPECT_EQ(ErrorOf([&] { rs.Open(AFX_DAO_USE_DEFAULT_TYPE, "SELECT * FROM [Shops]]]", dbReadOnly); }),
            DAO_OBJECT_NOT_FOUND);
  // The accepted statement is narrow: all columns, one bracketed table name and no further clause.
  // A column list, a bare name, a WHERE, another verb and an unclosed bracket each count as a
  // syntax error, even though the table exists.
  for (const char* sql : {"SELECT Name FROM [Shops]", "SELECT * FROM Shops", "SELECT * FROM [Shops] WHERE 1",
                          "DELETE * FROM [Shops]", "SELECT * FROM [Shops"})
    EXPECT_EQ(ErrorOf([&] { rs.Open(AFX_DAO_USE_DEFAULT_TYPE, sql, dbReadOnly); }), DAO_FROM_SYNTAX_ERROR)
        << sql;
  EXPECT_FALSE(rs.IsOpen());

  // Leading blanks, lower-case keywords and a closing semicolon are allowed, and the table name
  // matches "Empty" in any letter case.
  rs.Open(AFX_DAO_USE_DEFAULT_TYPE, "  select * from [empty];", dbReadOnly);
  EXPECT_EQ(rs.GetRecordCount(), 0);
  // With no rows the cursor is before the first and after the last at once, so every move to a row
  // and every value read fails for want of a current record.
  EXPECT_TRUE(rs.IsBOF());
  EXPECT_TRUE(rs.IsEOF());
  EXPECT_EQ(ErrorOf([&] { rs.MoveFirst(); }), DAO_NO_CURRENT_RECORD);
  EXPECT_EQ(ErrorOf([&] { rs.MoveLast(); }), DAO_NO_CURRENT_RECORD);
  EXPECT_EQ(ErrorOf([&] { rs.GetFieldValue("[X]"); }), DAO_NO_CURRENT_RECORD);

  // Open is called while rs still holds the empty table: a recordset may be opened again without
  // Close.
  rs.Open(AFX_DAO_USE_DEFAULT_TYPE, Select("Shops"), dbReadOnly);
  // There is a current row straight after this Open, so an unknown field is reported as a missing
  // item and not as a missing record.
  EXPECT_EQ(ErrorOf([&] { rs.GetFieldValue("[Nothing]"); }), DAO_ITEM_NOT_FOUND);
  std::vector<std::string> shops;
  for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) shops.push_back(rs.GetFieldValue("[shopname]").bstrVal);
  EXPECT_EQ(shops, (std::vector<std::string>{"本店", "支店 [東]", "O'Neil's"}));
  // After Close the error is that of a closed object, which tells this case from an open recordset
  // without rows.
  rs.Close();
  EXPECT_EQ(ErrorOf([&] { rs.MoveFirst(); }), DAO_OBJECT_CLOSED);
}

TEST(DaoPaths, AWindowsPathInAnotherCaseOpensTheFile) {
  vel::test::TempDir dir;
  std::filesystem::create_directory(dir / "Labels");
  vel::test::WriteFileBytes(dir / "Labels" / "VellAddr.mdb",
                            vel::test::ReadFileBytes(Labels("addressbook-jet4.mdb")));
  CDaoDatabase db;
  // Only the part below the temporary folder is respelled; on disk it is Labels/VellAddr.mdb.
  const std::string path = dir.str() + "\\LABELS\\VELLADDR.MDB";
  db.Open(path);
  // GetName gives back the path as the caller wrote it, not the spelling found on disk.
  EXPECT_EQ(db.GetName(), path);
  CDaoTableDefInfo info;
  // Lookup by name ignores case too, but the info carries the table's stored spelling.
  db.GetTableDefInfo("items", info);
  EXPECT_EQ(info.m_strName, "Items");
}

TEST(DaoCache, AFileIsReadOnceUntilItsTimeOrSizeChanges) {
  vel::test::TempDir dir;
  const auto path = dir / "book.mdb";
  vel::test::WriteFileBytes(path, vel::test::ReadFileBytes(Labels("customers-jet4.mdb")));
  // A helper that notes every request and hands it to the real one.
  const auto log = dir / "requests.log";
  const auto script = dir / "helper.sh";
  // The real program's path is written into the script before SetReaderProgram replaces it below;
  // the other way round, the script would run itself. It logs its second and third arguments, so a
  // catalog request, which has no third, leaves a trailing space in the log.
  vel::test::WriteFileBytes(script, "#!/bin/sh\necho \"$2 $3\" >> '" + log.string() + "'\nexec '" +
                                        dao::ReaderProgram() + "' \"$@\"\n");
  // The script is started as a program, so it needs the execute permission.
  chmod(script.c_str(), 0755);
  dao::SetReaderProgram(script.string());
  // Each round makes its own database and recordset, so whatever saves the second round a request
  // must live outside these objects.
  auto readTwice = [&] {
    for (int i = 0; i < 2; ++i) {
      CDaoDatabase db;
      db.Open(path.string());
      CDaoRecordset rs(&db);
      rs.Open(AFX_DAO_USE_DEFAULT_TYPE, Select("Shops"), dbReadOnly);
      EXPECT_EQ(rs.GetRecordCount(), 3);
    }
  };
  readTwice();
  EXPECT_EQ(vel::test::ReadFileBytes(log), "catalog \ntable Shops\n");
  // A step of two seconds still shows as a change where file times are kept only in whole seconds.
  const auto later = std::filesystem::last_write_time(path) + std::chrono::seconds(2);
  std::filesystem::last_write_time(path, later);
  readTwice();
  // The log is appended to, so the first two lines are the earlier ones. The new time makes both
  // the catalog and the table be requested again, once each for the two rounds.
  EXPECT_EQ(vel::test::ReadFileBytes(log), "catalog \ntable Shops\ncatalog \ntable Shops\n");
  // The reader program is a setting of the whole process. Left in place, it would send later tests
  // through this temporary script.
  dao::SetReaderProgram({});
}

TEST(DaoCache, AChangedFileIsReadAgain) {
  vel::test::TempDir dir;
  const auto path = dir / "book.mdb";
  vel::test::WriteFileBytes(path, vel::test::ReadFileBytes(Labels("customers-jet4.mdb")));
  CDaoDatabase db;
  db.Open(path.string());
  // The count takes in the system tables as well as the user ones.
  EXPECT_EQ(db.GetTableDefCount(), 8);
  // Same name, other contents (and size): the address book.
  vel::test::WriteFileBytes(path, vel::test::ReadFileBytes(Labels("addressbook-jet4.mdb")));
  // Open on a database that is already open must look at the file again and drop the old catalog,
  // so Items is found and Customers no longer is.
  db.Open(path.string());
  CDaoRecordset rs(&db);
  rs.Open(AFX_DAO_USE_DEFAULT_TYPE, Select("Items"), dbReadOnly);
  EXPECT_EQ(rs.GetRecordCount(), 24);
  EXPECT_EQ(ErrorOf([&] {
              CDaoRecordset old(&db);
              old.Open(AFX_DAO_USE_DEFAULT_TYPE, Select("Customers"), dbReadOnly);
            }),
            DAO_OBJECT_NOT_FOUND);
}

}  // namespace
