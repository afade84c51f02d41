/*
 * Tests the registry calls and the file behind them: handles, access rights, enumeration,
 * persistence, and the store's text format under damage. Fixture tests go through the API on a
 * store in a temporary configuration folder, often by way of Set, Get and KeyExists, which open
 * and close their own handles. ResetRegistryStore drops what is in memory, so reads after it come
 * from the file. The later store tests work on CRegistryStore directly, turning text into a store
 * with FromText and back with ToText. WriteFileAtomically, which replaces a file whole, has a test
 * of its own.
 */
#include "platform/system/registry.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/system/atomic_file.h"
#include "platform/system/profile.h"
#include "platform/system/registry_store.h"
#include "tests/common/mutate.h"
#include "tests/common/test_env.h"

using vel::test::ReadFileBytes;
using vel::test::TempDir;
using vel::test::WriteFileBytes;

namespace {

// A value as raw bytes with its type. Strings include their NUL if one was stored, so comparing
// two of these also catches a lost or added terminator.
struct Stored {
  DWORD type;
  std::string data;
  bool operator==(const Stored&) const = default;
};

// Each test gets its own configuration folder and a store read afresh from it.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the reset, which makes the store start over from the folder the environment
    // names.
    setenv("XDG_CONFIG_HOME", config_.str().c_str(), 1);
    ResetRegistryStore();
  }
  void TearDown() override { ResetRegistryStore(); }

  std::filesystem::path StorePath() const { return config_ / "Korvanthel" / "Vellora30.reg"; }

  // Creates the key with its missing parents if needed, then stores the data byte for byte without
  // adding a NUL. The result is the code of the first call that failed, so a test may meet an
  // error from creating the key or from setting the value.
  static LONG Set(const std::string& key, const std::string& name, DWORD type, const std::string& data) {
    HKEY h = nullptr;
    LONG r = RegCreateKeyEx(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                            nullptr, &h, nullptr);
    if (r != ERROR_SUCCESS) return r;
    r = RegSetValueEx(h, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                      static_cast<DWORD>(data.size()));
    RegCloseKey(h);
    return r;
  }

  // Asks for the size first and fetches the data with a buffer of that size in a second call. A
  // missing key, a missing value and a failed read all give nullopt; opening for reading creates
  // nothing.
  static std::optional<Stored> Get(const std::string& key, const std::string& name) {
    HKEY h = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return std::nullopt;
    DWORD type = 0, size = 0;
    std::optional<Stored> out;
    if (RegQueryValueEx(h, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
      std::string data(size, '\0');
      if (RegQueryValueEx(h, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) ==
          ERROR_SUCCESS)
        out = Stored{type, data.substr(0, size)};
    }
    RegCloseKey(h);
    return out;
  }

  static bool KeyExists(const std::string& key) {
    HKEY h = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
  }

  TempDir config_;
};

// The bytes of a literal, NULs written into it included, without the literal's own terminator.
template <size_t N>
std::string Bytes(const char (&s)[N]) {
  // N counts the terminator: Bytes("a\0b\0") has N = 5 and yields 4 bytes, ending in the NUL that
  // was written out.
  return std::string(s, N - 1);
}

std::string AllBytes() {
  std::string s;
  for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
  return s;
}

// Lowest byte first whatever the host's order: 10 gives 0a 00 00 00, which the store file writes
// as 0a000000.
std::string Dword(uint32_t v) {
  return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
}

// Limits the size of files this process may write, so that a write fails even for root.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // By default SIGXFSZ ends the process when a write passes the limit; ignored, the write
    // returns an error instead.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Lowering just the soft limit leaves the hard one in place, so the destructor may raise it
    // again.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back before the handler, so no write can meet the low limit with the signal
    // active.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int);
};

}  // namespace

TEST_F(RegistryTest, StoreLivesInTheConfigFolderFromTheEnvironment) {
  EXPECT_EQ(RegistryStorePath(), StorePath().string());
  EXPECT_FALSE(std::filesystem::exists(StorePath()));  // nothing written until something changes
  ASSERT_EQ(Set("Software\\Test", "v", REG_DWORD, Dword(1)), ERROR_SUCCESS);
  EXPECT_TRUE(std::filesystem::exists(StorePath()));

  // Without XDG_CONFIG_HOME (or with a relative one) the folder is ~/.config.
  TempDir home;
  // Copied into a string because setenv may invalidate the pointer getenv returned.
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", home.str().c_str(), 1);
  for (const char* xdg : {static_cast<const char*>(nullptr), "relative/path", ""}) {
    if (xdg)
      setenv("XDG_CONFIG_HOME", xdg, 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    ResetRegistryStore();
    EXPECT_EQ(RegistryStorePath(), home.str() + "/.config/Korvanthel/Vellora30.reg") << (xdg ? xdg : "unset");
  }
  // The temporary home folder goes away with this test, so HOME must not keep pointing at it.
  setenv("HOME", oldHome.c_str(), 1);
}

TEST_F(RegistryTest, EveryTypeRoundTripsThroughTheFileWithAwkwardNamesAndData) {
  // The names and data hold characters the file format itself relies on, namely tab, line breaks,
  // percent and backslash, so an escape missed on saving or loading would split or change a line.
  // An empty key path is HKEY_CURRENT_USER itself, and an empty name is the key's default value.
  struct Case {
    std::string key, name;
    DWORD type;
    std::string data;
  } cases[] = {
      {"Software\\Korvanthel\\Vellora30\\veldraw\\SetUp Setion", "KnifeWidth (1/1000mm)", REG_DWORD,
       Dword(10)},
      {"Software\\Korvanthel\\Vellora30\\veldraw\\SetUp Setion", "Paper   Select", REG_DWORD,
       Dword(0xFFFFFFFF)},
      {"Software\\Korvanthel\\Vellora30\\veldraw\\SetUp Setion", "AutoSave Interval(Sec)", REG_DWORD,
       Dword(600)},
      {"Software\\Korvanthel\\Vellora30\\Label DB", "Label Database Path", REG_SZ,
       Bytes("C:\\Data\\VellAddr.mdb\0")},
      {"Software\\Korvanthel\\Vellora30\\Label DB", "", REG_SZ, Bytes("default value\0")},
      {"Software\\Names", "back\\slash and /slash", REG_SZ, Bytes("x\0")},
      {"Software\\Names", "line\nbreak\r\ttab", REG_EXPAND_SZ, Bytes("%PATH%\n=\"quoted\"\t%41\0")},
      {"Software\\Names", "equals=and \"quotes\" 'single'", REG_LINK, "no terminating NUL"},
      {"Software\\Names", "ヴェローラ ｳﾞｪﾛｰﾗ", REG_SZ, Bytes("全角　空白\0")},
      {"Software\\Names", "%25 percent %", REG_BINARY, AllBytes()},
      {"Software\\Names", "empty binary", REG_BINARY, ""},
      {"Software\\Names", "empty string", REG_SZ, Bytes("\0")},
      {"Software\\Names", "none", REG_NONE, "\x01\x02"},
      {"Software\\Names", "other type", 11, "\x01\x02\x03\x04\x05\x06\x07\x08"},
      {"Software\\Names", "string with inner NUL", REG_SZ, Bytes("a\0b\0")},
      {"Software\\日本語 キー\\tab\tin key/and slash", "v", REG_DWORD, Dword(7)},
      {"", "value at the root", REG_SZ, Bytes("root\0")},
  };
  for (const Case& c : cases) ASSERT_EQ(Set(c.key, c.name, c.type, c.data), ERROR_SUCCESS) << c.name;

  ResetRegistryStore();  // read everything back from the file
  for (const Case& c : cases) EXPECT_EQ(Get(c.key, c.name), (Stored{c.type, c.data})) << c.name;

  // The file has one line per value and no stray temporary files next to it.
  const std::string text = ReadFileBytes(StorePath());
  EXPECT_NE(text.find("KnifeWidth (1/1000mm)"), std::string::npos);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(StorePath().parent_path()), {}), 1);
}

TEST_F(RegistryTest, NamesCompareIgnoringCaseAndKeepTheirFirstSpelling) {
  ASSERT_EQ(Set("Software\\MixedCase\\Sub", "Value Name", REG_DWORD, Dword(1)), ERROR_SUCCESS);
  EXPECT_EQ(Get("SOFTWARE\\mixedcase\\SUB", "VALUE NAME"), (Stored{REG_DWORD, Dword(1)}));

  // Writing through other spellings changes the value, not the names.
  ASSERT_EQ(Set("software\\MIXEDCASE\\sub\\New", "value name", REG_DWORD, Dword(2)), ERROR_SUCCESS);
  ASSERT_EQ(Set("software\\MIXEDCASE\\sub", "VALUE name", REG_DWORD, Dword(3)), ERROR_SUCCESS);
  ResetRegistryStore();

  HKEY h = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\MixedCase\\Sub", 0, KEY_READ, &h), ERROR_SUCCESS);
  char name[64];
  DWORD length = sizeof name, type = 0;
  ASSERT_EQ(RegEnumValue(h, 0, name, &length, nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::string(name, length), "Value Name");
  length = sizeof name;
  // A second entry here would mean the other spelling had made a value of its own.
  EXPECT_EQ(RegEnumValue(h, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  length = sizeof name;
  ASSERT_EQ(RegEnumKeyEx(h, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::string(name, length), "New");
  RegCloseKey(h);
  EXPECT_EQ(Get("Software\\MixedCase\\Sub", "Value Name"), (Stored{REG_DWORD, Dword(3)}));

  // Only ASCII letters fold: other bytes must match exactly.
  ASSERT_EQ(Set("Software\\MixedCase", "Ａ", REG_DWORD, Dword(4)), ERROR_SUCCESS);
  EXPECT_FALSE(Get("Software\\MixedCase", "ａ"));
}

TEST_F(RegistryTest, OpeningOrReadingWhatIsMissingFailsAndCreatesNothing) {
  // A non-null start value shows that the failed open itself clears the handle.
  HKEY h = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Korvanthel\\Vellora30\\Label DB", 0, KEY_READ, &h),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(h, nullptr);
  EXPECT_FALSE(std::filesystem::exists(StorePath()));

  ASSERT_EQ(Set("Software\\A", "present", REG_DWORD, Dword(1)), ERROR_SUCCESS);
  const std::string before = ReadFileBytes(StorePath());
  EXPECT_FALSE(KeyExists("Software\\A\\B"));
  EXPECT_FALSE(Get("Software\\A", "absent"));
  EXPECT_FALSE(Get("Software\\A\\B", "present"));
  EXPECT_EQ(ReadFileBytes(StorePath()), before);
  EXPECT_FALSE(KeyExists("Software\\A\\B"));
}

TEST_F(RegistryTest, CreateMakesTheMissingParentsAndReportsWhatItDid) {
  HKEY h = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\One\\Two\\Three", 0, nullptr,
                           REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &h, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  RegCloseKey(h);
  ResetRegistryStore();  // a key without values persists too
  EXPECT_TRUE(KeyExists("Software\\One"));
  EXPECT_TRUE(KeyExists("Software\\One\\Two\\Three"));

  // Relative to an open key, and a second time: opened, not created.
  HKEY parent = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\One", 0, KEY_ALL_ACCESS, &parent), ERROR_SUCCESS);
  // The path is relative to the open key and spelled in another case, yet it finds the existing
  // keys.
  ASSERT_EQ(RegCreateKeyEx(parent, "two\\three", 0, nullptr, 0, KEY_READ, nullptr, &h, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(h);
  RegCloseKey(parent);
}

TEST_F(RegistryTest, QueryReportsSizesAndShortBuffers) {
  ASSERT_EQ(Set("Software\\Q", "s", REG_SZ, Bytes("Items\0")), ERROR_SUCCESS);
  HKEY h = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Q", 0, KEY_READ, &h), ERROR_SUCCESS);

  DWORD type = 0, size = 0;
  EXPECT_EQ(RegQueryValueEx(h, "s", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  // Six bytes: the five letters of Items and the NUL.
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(RegQueryValueEx(h, "S", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);  // existence only

  BYTE buffer[8] = {};
  size = 3;
  type = 0;
  // size went in as 3 and comes back as the 6 needed, and the type is filled in too, so a caller
  // can allocate and ask again.
  EXPECT_EQ(RegQueryValueEx(h, "s", nullptr, &type, buffer, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(type, REG_SZ);
  size = sizeof buffer;
  EXPECT_EQ(RegQueryValueEx(h, "s", nullptr, &type, buffer, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 6u);
  EXPECT_STREQ(reinterpret_cast<char*>(buffer), "Items");

  EXPECT_EQ(RegQueryValueEx(h, "s", nullptr, &type, buffer, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueEx(h, "missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(h);
}

TEST_F(RegistryTest, HandlesEnforceTheirAccessAndValidity) {
  ASSERT_EQ(Set("Software\\H\\Child", "v", REG_DWORD, Dword(1)), ERROR_SUCCESS);
  const DWORD one = 1;
  const BYTE* data = reinterpret_cast<const BYTE*>(&one);

  HKEY readOnly = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\H", 0, KEY_READ, &readOnly), ERROR_SUCCESS);
  // Rights are fixed when the handle is opened, so a KEY_READ handle is refused writing, deleting
  // values and creating sub-keys.
  EXPECT_EQ(RegSetValueEx(readOnly, "v", 0, REG_DWORD, data, 4), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValue(readOnly, "v"), ERROR_ACCESS_DENIED);
  HKEY h = nullptr;
  EXPECT_EQ(RegCreateKeyEx(readOnly, "New", 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_FALSE(KeyExists("Software\\H\\New"));

  HKEY writeOnly = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\H\\Child", 0, KEY_WRITE, &writeOnly), ERROR_SUCCESS);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueEx(writeOnly, "v", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);

  // A key with sub-keys stays; a leaf goes, and handles to it then report the deleted key.
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\H"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\H\\Missing"), ERROR_FILE_NOT_FOUND);
  // The delete works through a read-only handle: the access that guards values and new sub-keys is
  // not asked for here.
  EXPECT_EQ(RegDeleteKey(readOnly, "CHILD"), ERROR_SUCCESS);
  // The handle outlives its key. Writing through it reports the deletion and does not bring the
  // key back.
  EXPECT_EQ(RegSetValueEx(writeOnly, "v", 0, REG_DWORD, data, 4), ERROR_KEY_DELETED);
  EXPECT_FALSE(KeyExists("Software\\H\\Child"));
  EXPECT_TRUE(KeyExists("Software\\H"));

  EXPECT_EQ(RegCloseKey(writeOnly), ERROR_SUCCESS);
  // A closed handle is recognised as such, both on a second close and on later use.
  EXPECT_EQ(RegCloseKey(writeOnly), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegQueryValueEx(writeOnly, "v", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
  RegCloseKey(readOnly);
}

TEST_F(RegistryTest, MalformedPathsAndNamesAndAbsurdSizesAreRefused) {
  HKEY h = nullptr;
  // A leading, trailing or doubled backslash means an empty path component, which is refused for
  // opening as well as creating.
  for (const char* path : {"\\Software", "Software\\", "Software\\\\Two"}) {
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr),
              ERROR_INVALID_PARAMETER)
        << path;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &h), ERROR_INVALID_PARAMETER) << path;
  }
  // One component may have 255 characters; this pair of calls marks the boundary.
  EXPECT_EQ(Set("Software\\" + std::string(256, 'k'), "v", REG_DWORD, Dword(1)), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Set("Software\\" + std::string(255, 'k'), "v", REG_DWORD, Dword(1)), ERROR_SUCCESS);
  EXPECT_EQ(Set("Software\\S", std::string(16384, 'n'), REG_DWORD, Dword(1)), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Set("Software\\S", "big", REG_BINARY, std::string(CRegistryStore::kMaxDataBytes + 1, 'x')),
            ERROR_INVALID_PARAMETER);
  // An empty or null name would mean the key of the handle itself, which cannot be deleted this
  // way.
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, ""), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, EnumerationListsValuesInWritingOrderAndKeysByName) {
  for (const char* name : {"zeta", "alpha", "Mid"})
    ASSERT_EQ(Set("Software\\E", name, REG_SZ, "x"), ERROR_SUCCESS);
  for (const char* key : {"b", "C", "a", "_under"})
    ASSERT_EQ(Set(std::string("Software\\E\\") + key, "v", REG_SZ, "x"), 0);
  ASSERT_EQ(Set("Software\\E\\a\\deeper", "v", REG_SZ, "x"), ERROR_SUCCESS);

  HKEY h = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\E", 0, KEY_READ, &h), ERROR_SUCCESS);
  std::vector<std::string> values, keys;
  char name[32];
  DWORD length = sizeof name;
  // length is the buffer size going in and the name's length coming out, so it is restored after
  // each entry. Left at 4 from zeta, it would be too short for alpha.
  for (DWORD i = 0; RegEnumValue(h, i, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
       ++i)
    values.emplace_back(name, length), length = sizeof name;
  for (DWORD i = 0; RegEnumKeyEx(h, i, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
       ++i)
    keys.emplace_back(name, length), length = sizeof name;
  EXPECT_EQ(values, (std::vector<std::string>{"zeta", "alpha", "Mid"}));
  // The underscore (0x5F) lies after Z (0x5A) but before a (0x61), so it shows the folding:
  // compared in lower case it would come first.
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "C", "_under"}));  // sorted as upper case

  length = 4;  // "zeta" needs 5 with its NUL
  EXPECT_EQ(RegEnumValue(h, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  BYTE data[1];
  DWORD size = 0;
  length = sizeof name;
  // The name fits, but the one byte of data does not fit a size of 0, and size then reports the 1
  // needed.
  EXPECT_EQ(RegEnumValue(h, 0, name, &length, nullptr, nullptr, data, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 1u);
  RegCloseKey(h);
}

TEST_F(RegistryTest, ChangesByAnotherInstanceAreSeen) {
  ASSERT_EQ(Set("Software\\Shared", "mine", REG_DWORD, Dword(1)), ERROR_SUCCESS);
  // Another process rewrites the file: its values appear here, ours are read back from it.
  CRegistryStore other = CRegistryStore::FromText(ReadFileBytes(StorePath()));
  std::vector<std::string> names;
  ASSERT_TRUE(CRegistryStore::SplitPath("Software\\Shared", names));
  other.SetValue(names, "theirs", REG_DWORD, Dword(2));
  ASSERT_TRUE(WriteFileAtomically(StorePath().string(), other.ToText()));

  // No reset in between: the store has to notice the changed file by itself.
  EXPECT_EQ(Get("Software\\Shared", "theirs"), (Stored{REG_DWORD, Dword(2)}));
  // This write has to start from the file's present contents; saving an older copy from memory
  // would drop theirs.
  ASSERT_EQ(Set("Software\\Shared", "mine", REG_DWORD, Dword(3)), ERROR_SUCCESS);
  ResetRegistryStore();
  EXPECT_EQ(Get("Software\\Shared", "theirs"), (Stored{REG_DWORD, Dword(2)}));
  EXPECT_EQ(Get("Software\\Shared", "mine"), (Stored{REG_DWORD, Dword(3)}));
}

TEST_F(RegistryTest, AFailedRewriteKeepsTheOldFileAndTheOldValue) {
  ASSERT_EQ(Set("Software\\W", "v", REG_SZ, Bytes("old\0")), ERROR_SUCCESS);
  const std::string before = ReadFileBytes(StorePath());
  {
    // The new value has 101 bytes where the old had 4, well beyond the 4 bytes of room.
    FileSizeLimit limit(before.size() + 4);  // too small for the new file
    EXPECT_EQ(Set("Software\\W", "v", REG_SZ, std::string(100, 'n') + '\0'), ERROR_CANTWRITE);
  }
  EXPECT_EQ(ReadFileBytes(StorePath()), before);
  // The value in memory must not run ahead of the file, so after the failed write the old one has
  // to be readable here as well.
  EXPECT_EQ(Get("Software\\W", "v"), (Stored{REG_SZ, Bytes("old\0")}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(StorePath().parent_path()), {}), 1);

  if (geteuid() != 0) {  // permissions do not stop root
    // Without write permission on the folder no new file can be created in it.
    std::filesystem::permissions(StorePath().parent_path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(Set("Software\\W", "v", REG_SZ, "new"), ERROR_CANTWRITE);
    // Restored at once, as entries of a folder without write permission cannot be removed either.
    std::filesystem::permissions(StorePath().parent_path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadFileBytes(StorePath()), before);
  }
}

TEST(WriteFileAtomically, ReplacesContentsKeepsModeAndLeavesNoTemporaryFile) {
  TempDir dir;
  const std::string path = (dir / "file.ini").string();
  ASSERT_TRUE(WriteFileAtomically(path, "first"));
  // 0640 differs from the modes a new file commonly gets, so a replacement that did not carry the
  // mode over would show.
  chmod(path.c_str(), 0640);
  ASSERT_TRUE(WriteFileAtomically(path, Bytes("second\0with NUL")));
  EXPECT_EQ(ReadFileBytes(path), Bytes("second\0with NUL"));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

  EXPECT_FALSE(WriteFileAtomically((dir / "missing-folder" / "f").string(), "x"));
  std::filesystem::create_directory(dir / "folder");
  EXPECT_FALSE(WriteFileAtomically((dir / "folder").string(), "x"));  // never replaces a folder
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
}

// ---- The store file as outside bytes -------------------------------------------------------

namespace {

// Builds a store in memory, with no file or API involved. Its data include line break, percent,
// tab and NUL, which need escaping in text form, and one key has no values, so that keys standing
// alone are covered.
CRegistryStore SampleStore() {
  CRegistryStore s;
  const auto add = [&](const std::string& path, const std::string& name, DWORD type,
                       const std::string& data) {
    std::vector<std::string> names;
    CRegistryStore::SplitPath(path, names);
    s.CreateKey(names);
    s.SetValue(names, name, type, data);
  };
  add("Software\\Korvanthel\\Vellora30\\veldraw\\SetUp Setion", "Paper   Select", REG_DWORD, Dword(3));
  add("Software\\Korvanthel\\Vellora30\\veldraw\\SetUp Setion", "KnifeWidth (1/1000mm)", REG_DWORD,
      Dword(10));
  add("Software\\Korvanthel\\Vellora30\\veldraw\\File Path", "Export", REG_SZ, Bytes("/home/u\n%\t\0"));
  add("Software\\Korvanthel\\Vellora30\\Label DB", "Label Database Table", REG_SZ, Bytes("Items\0"));
  add("Software\\Bin", "b", REG_BINARY, AllBytes().substr(0, 40));
  std::vector<std::string> empty;
  CRegistryStore::SplitPath("Software\\Empty Key", empty);
  s.CreateKey(empty);
  return s;
}

// Every value of loaded is one of original's, unchanged, except possibly one cut short value.
void ExpectSubsetOf(const CRegistryStore& loaded, const CRegistryStore& original, int allowedDifferences) {
  std::vector<std::string> names;
  // The keys of SampleStore that hold values; a key added there needs adding here to be checked.
  for (const char* key : {"Software\\Korvanthel\\Vellora30\\veldraw\\SetUp Setion",
                          "Software\\Korvanthel\\Vellora30\\veldraw\\File Path",
                          "Software\\Korvanthel\\Vellora30\\Label DB", "Software\\Bin"}) {
    CRegistryStore::SplitPath(key, names);
    const auto* values = loaded.Values(names);
    if (!values) continue;
    for (const RegistryValue& v : *values) {
      const RegistryValue* o = original.FindValue(names, v.name);
      // Cutting inside the last line can leave a shorter but valid value, such as Items reduced to
      // Ite. With one difference allowed that brings the count to 0, and a second one takes it to
      // -1.
      if (!o || o->type != v.type || o->data != v.data) --allowedDifferences;
    }
  }
  EXPECT_GE(allowedDifferences, 0);
}

}  // namespace

TEST(RegistryStoreFile, DamagedLinesAreSkippedAndTheRestLoads) {
  // After the header, a line holds key, name, type and data, separated by tabs. Type 1 data is
  // text with %XX escapes, while types 3 and 4 are written as hex pairs. A key alone on its line
  // makes a key without values.
  const std::string text =
      "VelloraRegistry\t1\n"
      "Software\\Good\tdword\t4\t0a000000\n"
      "Software\\Good\tbad hex\t3\t0g\n"
      "Software\\Good\todd hex\t3\t123\n"
      "Software\\Good\tbad escape\t1\tab%4\n"
      "Software\\Good\tbad escape 2\t1\tab%zz\n"
      "Software\\Good\tbad type\tDWORD\t00\n"
      "Software\\Good\tnegative type\t-1\t00\n"
      "Software\\Good\thuge type\t99999999999\t00\n"
      "Software\\Good\ttoo\tmany\tfields\there\n"
      "Software\\Good\ttwo fields\n"
      "Software\\\\Empty component\tv\t4\t01000000\n"
      "Software\\Nul%00Key\tv\t4\t01000000\n"
      "Software\\Good\tnul%00name\t4\t01000000\n"
      "Software\\Good\tstring\t1\tok%00\r\n"
      "Software\\Good\tdword\t4\t0b000000\n"  // a repeated value: the first line holds
      "\n"
      "Software\\Only Key\n";
  CRegistryStore s = CRegistryStore::FromText(text);
  std::vector<std::string> good, onlyKey;
  CRegistryStore::SplitPath("Software\\Good", good);
  CRegistryStore::SplitPath("Software\\Only Key", onlyKey);
  ASSERT_NE(s.Values(good), nullptr);
  // Two values survive, dword and string. The carriage return ending the string line is not taken
  // into its data.
  ASSERT_EQ(s.Values(good)->size(), 2u);
  EXPECT_EQ(s.FindValue(good, "dword")->data, Dword(10));
  EXPECT_EQ(s.FindValue(good, "string")->data, Bytes("ok\0"));
  EXPECT_TRUE(s.KeyExists(onlyKey));
  // Lines refused for an empty component or a NUL in the key leave no partial key behind.
  EXPECT_EQ(s.SubKeyNames({"Software"}), (std::vector<std::string>{"Good", "Only Key"}));

  // Lines beyond the limits are refused.
  const std::string longData =
      "Software\\L\tv\t3\t" + std::string(2 * CRegistryStore::kMaxDataBytes + 2, 'a');
  // 2 * kMaxDataBytes + 2 hex digits make one byte more than allowed. Not even the parent key
  // Software is created.
  EXPECT_FALSE(CRegistryStore::FromText(longData).KeyExists({"Software"}));
  std::string deep = "Software";
  for (size_t i = 0; i < CRegistryStore::kMaxKeyDepth; ++i) deep += "\\k";
  EXPECT_FALSE(CRegistryStore::FromText(deep + "\n").KeyExists({"Software"}));
}

TEST(RegistryStoreFile, TruncationsAndRandomMutationsLoadWhatIsValid) {
  const CRegistryStore original = SampleStore();
  const std::string text = original.ToText();
  EXPECT_EQ(CRegistryStore::FromText(text), original);

  for (size_t cut = 0; cut <= text.size(); ++cut) {
    const CRegistryStore s = CRegistryStore::FromText(text.substr(0, cut));
    ExpectSubsetOf(s, original, 1);
    // Whatever was loaded must save and load again unchanged, so damage does not grow from one
    // save to the next.
    EXPECT_EQ(CRegistryStore::FromText(s.ToText()), s) << "cut at " << cut;
  }

  std::mt19937 rng(20240611);
  // The format's own separators, escape and digits, along with NUL and 0xff, aim the mutations at
  // what the parser has to tell apart.
  const std::string alphabet = Bytes("\t\n\r%\\0aF\x00\xff");
  for (int round = 0; round < 300; ++round) {
    const std::string m = vel::test::MutateBytes(text, rng, alphabet, 8);
    const CRegistryStore s = CRegistryStore::FromText(m);
    // A mutation can yield valid but different values, so no comparison with the original is made
    // here.
    EXPECT_EQ(CRegistryStore::FromText(s.ToText()), s) << "round " << round;
  }
}

TEST_F(RegistryTest, AnAbsurdlyLargeOrDamagedStoreFileIsNeverFatal) {
  std::filesystem::create_directories(StorePath().parent_path());
  // The first line is not the header, yet the good line after it is loaded.
  WriteFileBytes(StorePath(), "\xff\xfe garbage\nSoftware\\Kept\tv\t4\t05000000\n\x01\x02\t\t\t\n");
  EXPECT_EQ(Get("Software\\Kept", "v"), (Stored{REG_DWORD, Dword(5)}));

  // A file far beyond any store (made sparse, so the test stays cheap) is not read, and is not
  // replaced either: what it holds is unknown.
  ResetRegistryStore();
  ASSERT_EQ(truncate(StorePath().c_str(), CRegistryStore::kMaxFileBytes + 1), 0);
  // The valid line still stands at the start of the extended file, so its absence shows that the
  // file is refused whole.
  EXPECT_FALSE(Get("Software\\Kept", "v"));
  EXPECT_EQ(Set("Software\\Kept", "v", REG_DWORD, Dword(6)), ERROR_CANTWRITE);
  EXPECT_EQ(std::filesystem::file_size(StorePath()), CRegistryStore::kMaxFileBytes + 1);
}
