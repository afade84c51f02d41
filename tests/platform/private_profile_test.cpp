/*
 * Exercises reading and writing of ini files through the Windows-style private profile calls, and
 * the CIniText parser directly. The fixture tests write a file into a temporary folder, call the
 * API on its path, and compare the value read back or the file's exact bytes. One text, kRules,
 * feeds the reading, writing and mutation tests, so a change to it shifts expectations in all
 * three. The last test works on strings in memory and needs no folder.
 */
#include "platform/system/private_profile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "platform/system/ini_text.h"
#include "tests/common/mutate.h"
#include "tests/common/test_env.h"

using vel::test::ReadFileBytes;
using vel::test::TempDir;
using vel::test::WriteFileBytes;

namespace {

// Packs the parsing edge cases into one text: a byte order mark, an entry ahead of the first
// section, a duplicate key, MARGIN appearing twice, a header without its bracket, and a last line
// without a break. The first break is CRLF although [Last] ends in LF, which lets the writing test
// see which style new lines copy.
const char kRules[] =
    "\xEF\xBB\xBF; a comment line\r\n"
    "orphan=before any section\r\n"
    "[MARGIN]\r\n"
    "PDF PrinterX=-4233\r\n"
    "  PDF PrinterY  =   1500   \r\n"
    "pdf printerx=999\r\n"
    "; Commented=1\r\n"
    "no equals sign here\r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "Mismatched=\"x'\r\n"
    "Lone=\"\r\n"
    "Empty=\r\n"
    "Inline=5 ; not a comment\r\n"
    "Equals=a=b\r\n"
    "\t[ Spaced Section ]  \r\n"
    "Key=spaced\r\n"
    "[margin]\r\n"
    "Second=from the repeated section\r\n"
    "PDF PrinterY=ignored, the first holds\r\n"
    "[Unclosed\r\n"
    "U=1\r\n"
    "[Last]\n"
    "NoBreak=end";

class PrivateProfileTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name = "Printer.ini") const { return (dir_ / name).string(); }
  // The default is a text found nowhere in the files, so a missing key can be told from a key that
  // is present with an empty value.
  std::string Read(const char* section, const char* key, const char* def = "<default>") const {
    return GetPrivateProfileString(section, key, def, Path().c_str());
  }
  TempDir dir_;
};

}  // namespace

// Where a key occurs twice the first entry counts: PDF PrinterX gives -4233, not 999. A repeated
// section still adds keys the first one lacks, which is how Second is found.
TEST_F(PrivateProfileTest, ReadsWithWindowsRules) {
  WriteFileBytes(Path(), kRules);
  struct Case {
    const char* section;
    const char* key;
    const char* want;
  } cases[] = {
      {"MARGIN", "PDF PrinterX", "-4233"},
      {"margin", "pdf printery", "1500"},        // case and blanks around names and values
      {"  MARGIN ", " PDF PrinterY\t", "1500"},  // blanks around the caller's names too
      {"MARGIN", "Commented", "<default>"},      // comment
      {"MARGIN", "no equals sign here", "<default>"},
      {"MARGIN", "Quoted", "  spaced  "},  // quotes stripped, inner blanks kept
      {"MARGIN", "Single", "x"},
      {"MARGIN", "Mismatched", "\"x'"},
      {"MARGIN", "Lone", "\""},
      {"MARGIN", "Empty", ""},  // present but empty: not the default
      {"MARGIN", "Inline", "5 ; not a comment"},
      {"MARGIN", "Equals", "a=b"},
      {"MARGIN", "Second", "from the repeated section"},
      {"Spaced Section", "key", "spaced"},
      {"Unclosed", "U", "1"},
      {"Last", "NoBreak", "end"},
      {"", "orphan", "<default>"},  // entries before any section belong to none
      {"Missing", "PDF PrinterX", "<default>"},
      {"MARGIN", "Missing", "<default>"},
      {nullptr, "PDF PrinterX", "<default>"},
      {"MARGIN", nullptr, "<default>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Read(c.section, c.key), c.want)
        << (c.section ? c.section : "null") << " / " << (c.key ? c.key : "null");

  EXPECT_EQ(Read("MARGIN", "Missing", "def  \t"), "def");  // the default loses its trailing blanks
  EXPECT_EQ(Read("MARGIN", "Missing", nullptr), "");
  EXPECT_EQ(GetPrivateProfileString("MARGIN", "PDF PrinterX", "d", Path("absent.ini").c_str()), "d");
  EXPECT_EQ(GetPrivateProfileString("MARGIN", "PDF PrinterX", "d", dir_.str().c_str()), "d");  // a folder
}

// Values convert by their leading part: 55zz gives 55, and abc or an empty value gives 0 because
// the key exists. A sign must touch its digits, so "- 5" is 0. Results wrap at 32 bits: 4294967296
// is 2^32 and becomes 0, while -4233 comes back as 4294963063 and needs a cast to int.
TEST_F(PrivateProfileTest, IntegersAreTheLeadingNumberAndTheDefaultOnlyForAMissingKey) {
  WriteFileBytes(
      Path(),
      "[N]\nplain=1234\nneg=  -4233\nplus=+7\nsuffix=55zz\nword=abc\nempty=\nquoted=\"42\"\n"
      "hex=0x1F\nhexupper=0XfF\nhexnone=0xg\nsign=-\nspace=- 5\nbig=4294967295\nwrap=4294967296\n");
  struct Case {
    const char* key;
    UINT want;
  } cases[] = {
      {"plain", 1234u},     {"neg", static_cast<UINT>(-4233)},
      {"plus", 7u},         {"suffix", 55u},
      {"word", 0u},         {"empty", 0u},
      {"quoted", 42u},      {"hex", 31u},
      {"hexupper", 255u},   {"hexnone", 0u},
      {"sign", 0u},         {"space", 0u},
      {"big", 0xFFFFFFFFu}, {"wrap", 0u},
      {"missing", 77u},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetPrivateProfileInt("N", c.key, 77, Path().c_str()), c.want) << c.key;
  EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("N", "missing", -3, Path().c_str())), -3);
  EXPECT_EQ(GetPrivateProfileInt("N", "plain", 9, Path("absent.ini").c_str()), 9u);
}

TEST_F(PrivateProfileTest, WritingChangesOnlyTheLinesConcerned) {
  WriteFileBytes(Path(), kRules);
  ASSERT_TRUE(
      WritePrivateProfileString("margin", "pdf printery", "-20", Path().c_str()));  // replaced in place
  ASSERT_TRUE(
      WritePrivateProfileString("MARGIN", "New PrinterX", "300", Path().c_str()));  // added to the section
  ASSERT_TRUE(
      WritePrivateProfileString("Last", "After", "1", Path().c_str()));  // after a last line without break
  ASSERT_TRUE(WritePrivateProfileString("Fresh", "K", "v", Path().c_str()));  // a new section at the end

  std::string want = kRules;
  // The 27 characters are the old line with its outer blanks. Indent and key spelling stay as the
  // file had them, while the blanks around the equals sign and after the value go. The second
  // PrinterY entry, in the repeated [margin], is left alone.
  want.replace(want.find("  PDF PrinterY  =   1500   "), 27, "  PDF PrinterY=-20");
  // The new key goes to the end of the first MARGIN section, not of the repeated one.
  want.insert(want.find("\t[ Spaced Section ]"), "New PrinterX=300\r\n");
  // NoBreak=end had no line break, so one is added first or After=1 would run on in the same line.
  // A blank line sets off the new section.
  want += "\r\nAfter=1\r\n\r\n[Fresh]\r\nK=v\r\n";  // new lines take the file's first break
  EXPECT_EQ(ReadFileBytes(Path()), want);
  EXPECT_EQ(Read("MARGIN", "PDF PrinterY"), "-20");
  EXPECT_EQ(Read("MARGIN", "New PrinterX"), "300");

  // Removing a key takes every entry of it; removing a section takes all its lines.
  ASSERT_TRUE(WritePrivateProfileString("MARGIN", "PDF PrinterX", nullptr, Path().c_str()));
  // Had only the first entry been removed, 999 from the duplicate would now show up here.
  EXPECT_EQ(Read("MARGIN", "PDF PrinterX"), "<default>");
  EXPECT_EQ(ReadFileBytes(Path()).find("pdf printerx=999"), std::string::npos);
  // A null key removes the section, and its repeated [margin] part with it: Second, which only
  // that part holds, is gone too.
  ASSERT_TRUE(WritePrivateProfileString("margin", nullptr, nullptr, Path().c_str()));
  EXPECT_EQ(Read("MARGIN", "Second"), "<default>");
  EXPECT_EQ(Read("MARGIN", "Quoted"), "<default>");
  EXPECT_EQ(Read("Spaced Section", "Key"), "spaced");
  const std::string after = ReadFileBytes(Path());
  EXPECT_TRUE(
      after.starts_with("\xEF\xBB\xBF; a comment line\r\norphan=before any section\r\n\t[ Spaced Section ]"));
  // Removal stops at the next header even when that header lacks its closing bracket.
  EXPECT_NE(after.find("[Unclosed\r\nU=1\r\n"), std::string::npos);
}

TEST_F(PrivateProfileTest, CreatesTheFileAndRemovesNothingThatIsNotThere) {
  ASSERT_TRUE(WritePrivateProfileString("MARGIN", "Missing", nullptr, Path().c_str()));
  ASSERT_TRUE(WritePrivateProfileString("MARGIN", nullptr, nullptr, Path().c_str()));
  EXPECT_FALSE(std::filesystem::exists(Path()));

  ASSERT_TRUE(WritePrivateProfileString("MARGIN", "Dev X", "-4233", Path().c_str()));
  ASSERT_TRUE(WritePrivateProfileString("MARGIN", "Dev Y", "0", Path().c_str()));
  // With no break in the file to copy, new lines get CRLF, and the first section has no blank line
  // before it.
  EXPECT_EQ(ReadFileBytes(Path()), "[MARGIN]\r\nDev X=-4233\r\nDev Y=0\r\n");
  EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("MARGIN", "Dev X", 0, Path().c_str())), -4233);

  // A file with Unix line breaks keeps them.
  WriteFileBytes(Path("unix.ini"), "[A]\nx=1\n");
  ASSERT_TRUE(WritePrivateProfileString("B", "y", "2", Path("unix.ini").c_str()));
  EXPECT_EQ(ReadFileBytes(Path("unix.ini")), "[A]\nx=1\n\n[B]\ny=2\n");
}

TEST_F(PrivateProfileTest, RefusesWhatTheFileCouldNotHoldAndKeepsTheOldFileOnFailure) {
  WriteFileBytes(Path(), "[MARGIN]\r\nDevX=1\r\n");
  const std::string before = ReadFileBytes(Path());
  // Apart from the null section, these inputs would read back as something else: a break starts a
  // new line, an equals sign in the key moves the split, a leading [ or ; turns the entry into a
  // header or comment, a ] ends the section name early, and a blank key trims to nothing.
  struct Case {
    const char *section, *key, *value;
  } refused[] = {
      {"MARGIN", "DevX", "1\r\n[Injected]\r\nk=v"},
      {"MARGIN", "Dev\nX", "1"},
      {"MARGIN", "Dev=X", "1"},
      {"MARGIN", "[Dev", "1"},
      {"MARGIN", ";Dev", "1"},
      {"MARGIN", "  ", "1"},
      {"MAR]GIN", "DevX", "1"},
      {"MAR\rGIN", "DevX", "1"},
      {nullptr, "DevX", "1"},
  };
  for (const Case& c : refused)
    EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, Path().c_str()))
        << (c.key ? c.key : "");
  EXPECT_EQ(ReadFileBytes(Path()), before);

  // A write that fails part way (the file size limit stops even root) leaves the old file.
  {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Writing past the limit raises SIGXFSZ, whose default action ends the process. Ignored, it
    // lets the write fail with an error that the code under test can report.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // The old file is 18 bytes and the new entry alone needs 15 more, so the rewrite cannot fit.
    // Lowering just the soft limit keeps it possible to raise it again without privileges.
    small.rlim_cur = before.size();
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_FALSE(WritePrivateProfileString("MARGIN", "Another", "12345", Path().c_str()));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
  }
  EXPECT_EQ(ReadFileBytes(Path()), before);
  // One entry in the folder means the failed write left no temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);

  // A path that cannot be read as a file is not replaced.
  std::filesystem::create_directory(dir_ / "folder.ini");
  EXPECT_FALSE(WritePrivateProfileString("A", "b", "c", Path("folder.ini").c_str()));
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "folder.ini"));
  EXPECT_FALSE(WritePrivateProfileString("A", "b", "c", Path("no-such-folder/x.ini").c_str()));
}

TEST(IniText, TruncationsAndRandomMutationsNeverBreakReadingOrWriting) {
  const std::string text = kRules;
  std::mt19937 rng(5101);
  const std::string alphabet("[]=;\"'\r\n\t \0x", 13);
  // Whatever the text, setting a key makes it read back, the other keys of other sections keep
  // their values, and removing it makes it missing.
  const auto check = [](const std::string& bytes, const std::string& what) {
    CIniText ini(bytes);
    // May be empty, since a cut or mutation can destroy the other section; the value is then
    // expected to stay missing.
    const std::optional<std::string> other = ini.Get("Other Section", "k");
    ASSERT_TRUE(ini.Set("MARGIN", "Probe", "v1")) << what;
    CIniText reread(ini.Bytes());
    EXPECT_EQ(reread.Get("margin", "probe"), "v1") << what;
    EXPECT_EQ(reread.Get("Other Section", "k"), other) << what;
    EXPECT_TRUE(reread.DeleteKey("MARGIN", "Probe"));
    EXPECT_EQ(CIniText(reread.Bytes()).Get("MARGIN", "Probe"), std::nullopt) << what;
    CIniText gone(bytes);
    gone.DeleteSection("MARGIN");
    EXPECT_EQ(CIniText(gone.Bytes()).Get("MARGIN", "PDF PrinterX"), std::nullopt) << what;
  };
  // kRules ends without a break, so the leading newline keeps the new header off the NoBreak line.
  const std::string withOther = text + "\n[Other Section]\nk=kept\n";
  for (size_t cut = 0; cut <= withOther.size(); ++cut)
    check(withOther.substr(0, cut), "cut " + std::to_string(cut));
  for (int round = 0; round < 300; ++round) {
    const std::string m = vel::test::MutateBytes(withOther, rng, alphabet, 8);
    check(m, "round " + std::to_string(round));
  }
}
