/*
 * Checks the per-program profile settings, which store sections as registry keys and entries as
 * values below a root chosen by SetRegistryKey. Tests write through the profile calls, or through
 * SetRaw for types and sizes those calls do not produce, and read back with GetProfileInt and
 * GetProfileString. The registry store is shared by the whole process and kept in a file, so
 * ResetRegistryStore between writing and reading makes a test prove what the file holds. The
 * environment has to point at the temporary folder before the reset in SetUp.
 */
#include "platform/system/profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/system/registry.h"
#include "tests/common/test_env.h"

using vel::test::ReadFileBytes;
using vel::test::TempDir;

namespace {

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", config_.str().c_str(), 1);
    ResetRegistryStore();
    SetRegistryKey("Korvanthel\\Vellora30", "veldraw");
  }
  void TearDown() override { ResetRegistryStore(); }

  // Stores bytes of a chosen type exactly as given: no NUL is added and the size is not matched to
  // the type, so malformed values can be planted. Returns the first registry error.
  static LONG SetRaw(const char* section, const char* entry, DWORD type, const std::string& data) {
    HKEY h = nullptr;
    const std::string path = GetProfileRoot() + "\\" + section;
    LONG r = RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr);
    if (r != ERROR_SUCCESS) return r;
    r = RegSetValueEx(h, entry, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                      static_cast<DWORD>(data.size()));
    RegCloseKey(h);
    return r;
  }

  TempDir config_;
};

}  // namespace

TEST_F(ProfileTest, EntriesLiveBelowTheProgramsProfileRootWithTheirNamesByteForByte) {
  EXPECT_EQ(GetProfileRoot(), "Software\\Korvanthel\\Vellora30\\veldraw");
  ASSERT_TRUE(WriteProfileInt("SetUp Setion", "Paper   Select", 3));
  ASSERT_TRUE(WriteProfileInt("SetUp Setion", "KnifeWidth (1/1000mm)", 10));
  ASSERT_TRUE(WriteProfileInt("User Color Section", "User Color16", static_cast<int>(0x00FF8040)));
  ASSERT_TRUE(WriteProfileInt("Panorama", "Negative", -1000000));
  ASSERT_TRUE(WriteProfileString("CharInfo Section", "CharInfoDlg Sample String", "ｳﾞｪﾛｰﾗ"));
  ASSERT_TRUE(WriteProfileString("Recent Database List", "DB List", "/a b/c.mdb;C:\\x\\y.mdb;"));
  ASSERT_TRUE(WriteProfileString("Panorama", "Gap", ""));

  ResetRegistryStore();
  EXPECT_EQ(GetProfileInt("SetUp Setion", "Paper   Select", 0), 3u);
  EXPECT_EQ(GetProfileInt("SetUp Setion", "Paper Select", 77), 77u);  // one blank is another name
  EXPECT_EQ(GetProfileInt("setup setion", "knifewidth (1/1000MM)", 0), 10u);
  // The default 17000000 differs from the stored 0x00FF8040, which is 16744512, so a lost value
  // cannot pass unseen.
  EXPECT_EQ(GetProfileInt("User Color Section", "User Color16", 17000000), 0x00FF8040u);
  EXPECT_EQ(static_cast<int>(GetProfileInt("Panorama", "Negative", 0)), -1000000);
  EXPECT_EQ(GetProfileString("CharInfo Section", "CharInfoDlg Sample String"), "ｳﾞｪﾛｰﾗ");
  EXPECT_EQ(GetProfileString("Recent Database List", "DB List"), "/a b/c.mdb;C:\\x\\y.mdb;");
  EXPECT_EQ(GetProfileString("Panorama", "Gap", "0"), "");  // an empty string is a value

  // Ints are DWORD values and strings string values with their NUL, at the documented path.
  HKEY h = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Korvanthel\\Vellora30\\veldraw\\SetUp Setion", 0,
                         KEY_READ, &h),
            ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  // A null data pointer asks for type and size without copying.
  ASSERT_EQ(RegQueryValueEx(h, "Paper   Select", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(size, 4u);
  RegCloseKey(h);
  ASSERT_EQ(
      RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Korvanthel\\Vellora30\\veldraw\\Panorama", 0, KEY_READ, &h),
      ERROR_SUCCESS);
  ASSERT_EQ(RegQueryValueEx(h, "Gap", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  // The empty string is stored as its NUL alone, one byte.
  EXPECT_EQ(size, 1u);
  RegCloseKey(h);
  // The name stands in the store file unescaped, its three blanks intact.
  EXPECT_NE(ReadFileBytes(config_ / "Korvanthel" / "Vellora30.reg").find("Paper   Select"),
            std::string::npos);
}

TEST_F(ProfileTest, MissingAndUnreadableValuesGiveTheCallersDefault) {
  EXPECT_EQ(GetProfileInt("Nowhere", "Nothing", 5000), 5000u);
  EXPECT_EQ(static_cast<int>(GetProfileInt("Nowhere", "Nothing", -7)), -7);
  EXPECT_EQ(GetProfileString("Nowhere", "Nothing", "(なし)"), "(なし)");
  EXPECT_EQ(GetProfileString("Nowhere", "Nothing"), "");
  EXPECT_EQ(GetProfileInt(nullptr, "Nothing", 4), 4u);
  EXPECT_EQ(GetProfileString("Nowhere", nullptr, "d"), "d");

  // Integers read from strings; anything that is not a whole number gives the default.
  struct Case {
    std::string data;
    UINT want;
  } cases[] = {
      {std::string("12\0", 3), 12u},
      {std::string(" -5 \0", 5), static_cast<UINT>(-5)},
      {"+42", 42u},  // without a NUL
      {std::string("4294967295\0", 11), 0xFFFFFFFFu},
      {std::string("-2147483648\0", 12), 0x80000000u},
      {std::string("7\0garbage", 9), 7u},  // the string ends at its NUL
      {std::string("abc\0", 4), 99u},
      {std::string("12abc\0", 6), 99u},
      {std::string("0x10\0", 5), 99u},
      {std::string("\0", 1), 99u},
      {std::string("4294967296\0", 11), 99u},
      {std::string("-2147483649\0", 12), 99u},
      {std::string("- 5\0", 4), 99u},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(SetRaw("S", "v", REG_SZ, c.data), ERROR_SUCCESS);
    EXPECT_EQ(GetProfileInt("S", "v", 99), c.want) << c.data;
  }

  // Values of other types or sizes.
  ASSERT_EQ(SetRaw("S", "short dword", REG_DWORD, "\x01\x02"), ERROR_SUCCESS);
  // Four bytes, the size of a DWORD, but the wrong type: the size alone does not make it an
  // integer.
  ASSERT_EQ(SetRaw("S", "binary", REG_BINARY, std::string("\x01\x00\x00\x00", 4)), ERROR_SUCCESS);
  ASSERT_TRUE(WriteProfileInt("S", "dword", 3));
  EXPECT_EQ(GetProfileInt("S", "short dword", 99), 99u);
  EXPECT_EQ(GetProfileInt("S", "binary", 99), 99u);
  // Conversion goes one way: an integer may be read from a string, but a DWORD is not turned into
  // text.
  EXPECT_EQ(GetProfileString("S", "dword", "def"), "def");
  ASSERT_EQ(SetRaw("S", "expand", REG_EXPAND_SZ, std::string("text\0", 5)), ERROR_SUCCESS);
  EXPECT_EQ(GetProfileString("S", "expand", "def"), "text");
}

TEST_F(ProfileTest, NullEntryRemovesTheSectionAndNullValueTheEntry) {
  ASSERT_TRUE(WriteProfileString("File Path", "Export", "/tmp/out"));
  ASSERT_TRUE(WriteProfileInt("File Path", "ExportKind", 2));
  ASSERT_TRUE(WriteProfileInt("Other", "Keep", 1));
  // A backslash in the section makes a key below it, which gives the later removal a subtree to
  // clear.
  ASSERT_EQ(SetRaw("File Path\\Nested", "deep", REG_DWORD, std::string("\x01\x00\x00\x00", 4)),
            ERROR_SUCCESS);

  ASSERT_TRUE(WriteProfileString("file path", "EXPORT", nullptr));
  EXPECT_EQ(GetProfileString("File Path", "Export", "gone"), "gone");
  EXPECT_EQ(GetProfileInt("File Path", "ExportKind", 0), 2u);
  EXPECT_TRUE(WriteProfileString("File Path", "Export", nullptr));  // already gone
  EXPECT_TRUE(WriteProfileString("No Such Section", "x", nullptr));

  // RegDeleteKey refuses a key that has sub-keys, so removing a section takes more than a single
  // call to it: the nested key has to go as well.
  ASSERT_TRUE(WriteProfileString("File Path", nullptr, nullptr));
  // Reading from the file again shows that the removal was saved, not just made in memory.
  ResetRegistryStore();
  EXPECT_EQ(GetProfileInt("File Path", "ExportKind", 0), 0u);
  EXPECT_EQ(GetProfileInt("File Path\\Nested", "deep", 0), 0u);
  HKEY h = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, (GetProfileRoot() + "\\File Path").c_str(), 0, KEY_READ, &h),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetProfileInt("Other", "Keep", 0), 1u);
  EXPECT_TRUE(WriteProfileString("No Such Section", nullptr, nullptr));
  // Without a section there is nowhere to store the value, so the call fails, whereas removing
  // what is missing succeeds.
  EXPECT_FALSE(WriteProfileString(nullptr, "x", "y"));
}

TEST_F(ProfileTest, TheRegistryKeyChoosesTheProfileRoot) {
  SetRegistryKey("Someone\\Else", "tool");
  ASSERT_TRUE(WriteProfileInt("Settings", "n", 4));
  EXPECT_EQ(GetProfileRoot(), "Software\\Someone\\Else\\tool");
  HKEY h = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Someone\\Else\\tool\\Settings", 0, KEY_READ, &h),
            ERROR_SUCCESS);
  RegCloseKey(h);
  SetRegistryKey("Korvanthel\\Vellora30", "veldraw");
  // The value stays below the other root, so the same section and entry are missing here.
  EXPECT_EQ(GetProfileInt("Settings", "n", 0), 0u);
}
