// Values under an explicit key, written and read back through the program's registry store file.
#include "shell/registry_key.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/system/registry.h"
#include "shell/registry_value.h"
#include "tests/common/test_env.h"

namespace {

// Relative to HKEY_CURRENT_USER, the root the tests give to CRegistryKey.
constexpr const char* kLabelKey = "Software\\Korvanthel\\Vellora30\\Label DB";

// Each test has a store of its own in a fresh configuration folder; the folder the process had
// comes back afterwards.
class RegistryKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
    // The variable is set before the store is reset, so the next access looks in the new folder
    // and no values loaded earlier remain.
    setenv("XDG_CONFIG_HOME", config_.str().c_str(), 1);
    ResetRegistryStore();
  }
  void TearDown() override {
    setenv("XDG_CONFIG_HOME", saved_.c_str(), 1);
    // Drops the test's values from memory, so the code that runs next does not see them.
    ResetRegistryStore();
  }
  // Forgets everything in memory, so that the next call reads the store file again.
  static void Reload() { ResetRegistryStore(); }
  std::filesystem::path StoreFile() const { return config_ / "Korvanthel" / "Vellora30.reg"; }
  // Opening for reading does not create a key, so asking leaves the store as it was. The handle is
  // closed again on success.
  static bool KeyExists(const char* path) {
    HKEY h = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
  }

  vel::test::TempDir config_;
  std::string saved_;
};

TEST_F(RegistryKeyTest, StringsSurviveTheStoreFileUnderTheirExactNames) {
  CRegistryKey key(HKEY_CURRENT_USER);
  ASSERT_TRUE(key.SetString(kLabelKey, "Label Database Path", "/home/利用者/住所録.mdb"));
  ASSERT_TRUE(key.SetString(kLabelKey, "Label Database Table", "Items"));
  // A '/' in a value name is part of the name.
  ASSERT_TRUE(key.SetString(kLabelKey, "KnifeWidth (1/1000mm)", "10"));
  // The file is there right after the writes, without any closing call.
  ASSERT_TRUE(std::filesystem::exists(StoreFile()));

  // Without this the queries could be answered from memory and would say nothing about the file.
  Reload();
  std::string path, table, knife;
  EXPECT_TRUE(key.QueryString(kLabelKey, "Label Database Path", path));
  EXPECT_TRUE(key.QueryString(kLabelKey, "label database table", table));  // names ignore case
  EXPECT_TRUE(key.QueryString(kLabelKey, "KnifeWidth (1/1000mm)", knife));
  EXPECT_EQ(path, "/home/利用者/住所録.mdb");
  EXPECT_EQ(table, "Items");
  EXPECT_EQ(knife, "10");

  // Writing again replaces the value.
  ASSERT_TRUE(key.SetString(kLabelKey, "Label Database Table", "Customers"));
  Reload();
  EXPECT_TRUE(key.QueryString(kLabelKey, "Label Database Table", table));
  EXPECT_EQ(table, "Customers");
}

TEST_F(RegistryKeyTest, MissingValuesAndKeysFailWithoutCreatingAnything) {
  CRegistryKey key(HKEY_CURRENT_USER);
  // The text serves as a marker: a failed query must leave the caller's string alone.
  std::string text = "unchanged";
  EXPECT_FALSE(key.QueryString("Software\\Nobody\\Here", "Anything", text));
  EXPECT_EQ(text, "unchanged");
  // Even the first missing key of the path must not appear because of a query.
  EXPECT_FALSE(KeyExists("Software\\Nobody"));

  ASSERT_TRUE(key.SetString(kLabelKey, "Label Database Path", "a.mdb"));
  CRegistryValue value;
  // This is the second kind of miss, where the key exists but the value does not. The result
  // object stays without data.
  EXPECT_FALSE(key.QueryValue(kLabelKey, "Label Database Table", value));
  EXPECT_EQ(value.GetData(), nullptr);
  EXPECT_EQ(value.GetSize(), 0u);
  EXPECT_FALSE(key.QueryString(kLabelKey, "Label Database Table", text));
  EXPECT_EQ(text, "unchanged");
}

TEST_F(RegistryKeyTest, WritingCreatesEveryMissingKeyOfThePath) {
  CRegistryKey key(HKEY_CURRENT_USER);
  // Makes sure the upper keys are missing at first, otherwise the test would not show that the
  // write creates them.
  ASSERT_FALSE(KeyExists("Software\\Korvanthel"));
  ASSERT_TRUE(key.SetString("Software\\Korvanthel\\Vellora30\\Label DB\\Deeper", "x", "y"));
  Reload();
  EXPECT_TRUE(KeyExists("Software\\Korvanthel"));
  EXPECT_TRUE(KeyExists("Software\\Korvanthel\\Vellora30\\Label DB"));
  std::string text;
  // Path and value name are both given in another case than they were written, and still match.
  EXPECT_TRUE(key.QueryString("software\\korvanthel\\vellora30\\label db\\deeper", "X", text));
  EXPECT_EQ(text, "y");
}

TEST_F(RegistryKeyTest, ValuesKeepTheirTypeAndOnlyStringTypesReadAsStrings) {
  CRegistryKey key(HKEY_CURRENT_USER);
  CRegistryValue number;
  const DWORD seven = 7;
  *reinterpret_cast<DWORD*>(number.Allocate(sizeof seven)) = seven;
  // Allocate supplies just the bytes, so the type has to be set separately before the value is
  // stored.
  number.SetType(REG_DWORD);
  ASSERT_TRUE(key.SetValue(kLabelKey, "Count", number));

  CRegistryValue expand;
  // The second argument selects REG_EXPAND_SZ in place of REG_SZ.
  expand.SetString("%HOME%/labels", TRUE);
  ASSERT_TRUE(key.SetValue(kLabelKey, "Folder", expand));

  Reload();
  CRegistryValue read;
  ASSERT_TRUE(key.QueryValue(kLabelKey, "Count", read));
  EXPECT_EQ(read.GetType(), REG_DWORD);
  // The size is asserted before the bytes are read as a DWORD, so a short value ends the test and
  // is not read past its end.
  ASSERT_EQ(read.GetSize(), 4u);
  EXPECT_EQ(*reinterpret_cast<const DWORD*>(read.GetData()), 7u);
  std::string text = "unchanged";
  EXPECT_FALSE(key.QueryString(kLabelKey, "Count", text));
  EXPECT_EQ(text, "unchanged");

  ASSERT_TRUE(key.QueryValue(kLabelKey, "Folder", read));
  EXPECT_EQ(read.GetType(), REG_EXPAND_SZ);
  EXPECT_TRUE(key.QueryString(kLabelKey, "Folder", text));
  // The variable comes back as written. Expanding it is left to the caller.
  EXPECT_EQ(text, "%HOME%/labels");
}

TEST_F(RegistryKeyTest, AnEmptyStringIsOneNulByteAndReadsBackEmpty) {
  CRegistryKey key(HKEY_CURRENT_USER);
  ASSERT_TRUE(key.SetString(kLabelKey, "Label Database Table", ""));
  Reload();
  CRegistryValue read;
  ASSERT_TRUE(key.QueryValue(kLabelKey, "Label Database Table", read));
  EXPECT_EQ(read.GetType(), REG_SZ);
  // The stored size includes the closing NUL, so an empty string has one byte. That keeps it apart
  // from a missing value: the query below succeeds and replaces the marker.
  ASSERT_EQ(read.GetSize(), 1u);
  EXPECT_EQ(read.GetData()[0], 0);
  std::string text = "unchanged";
  EXPECT_TRUE(key.QueryString(kLabelKey, "Label Database Table", text));
  EXPECT_EQ(text, "");
}

TEST(RegistryValue, StringsCarryTheirNulAndReadUpToTheFirstOne) {
  CRegistryValue empty;
  EXPECT_EQ(empty.GetType(), 0u);
  EXPECT_EQ(empty.GetData(), nullptr);

  // A null pointer is accepted and treated as an empty string, which gives type REG_SZ and the
  // single NUL.
  const CRegistryValue none(nullptr);
  EXPECT_EQ(none.GetType(), REG_SZ);
  EXPECT_EQ(none.GetSize(), 1u);

  CRegistryValue value("abc");
  // Three letters and the NUL make 4 bytes.
  EXPECT_EQ(value.GetSize(), 4u);
  std::string text;
  EXPECT_TRUE(value.GetString(text));
  EXPECT_EQ(text, "abc");

  // Data with a NUL inside reads up to it; data without one reads whole.
  BYTE* p = value.Allocate(5);
  // All 5 bytes are copied, including the NUL in the middle, so the reader has to stop by itself
  // after ab.
  std::copy_n("ab\0cd", 5, p);
  // REG_LINK counts as a string type as well, so GetString accepts it.
  value.SetType(REG_LINK);
  EXPECT_TRUE(value.GetString(text));
  EXPECT_EQ(text, "ab");
  // The new buffer takes the place of the old one, so the pointer has to be fetched again. These 2
  // bytes have no NUL, and the reader must stop at the stored size.
  p = value.Allocate(2);
  p[0] = 'x', p[1] = 'y';
  EXPECT_TRUE(value.GetString(text));
  EXPECT_EQ(text, "xy");

  // The bytes stay the same and only the type changes, so the refusal depends on the type alone.
  value.SetType(REG_BINARY);
  text = "unchanged";
  EXPECT_FALSE(value.GetString(text));
  EXPECT_EQ(text, "unchanged");
  value.Free();
  EXPECT_EQ(value.GetData(), nullptr);
  EXPECT_EQ(value.GetSize(), 0u);
}

}  // namespace
