/*
 * Checks path helpers of two sorts. Splitting, joining, extension tests and wildcard matching work
 * on text alone and run from tables of cases, while ResolvePath and AbsolutePath run against a
 * real folder tree made for each test. ResolvePath follows the path on disk one component at a
 * time, ignoring case, and gives back the real spelling with forward slashes; AbsolutePath only
 * puts the current folder before a relative path. The current folder belongs to the whole process,
 * so tests that change it must set it back.
 */
#include "platform/base/path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/common/test_env.h"

namespace fs = std::filesystem;

// The last separator of either kind divides folder from file and belongs to neither, so "/x" has
// an empty folder just as "plain" does. The extension comes without its dot, and the stem keeps
// the folder. A leading dot counts too: ".hidden" is all extension with an empty stem.
TEST(PathParts, SplitAtEitherSeparator) {
  struct Case {
    const char* path;
    const char* folder;
    const char* file;
    const char* ext;
    const char* stem;
  } cases[] = {
      {"C:\\Docs\\a.vrd", "C:\\Docs", "a.vrd", "vrd", "C:\\Docs\\a"},
      {"/home/u/b.VRD", "/home/u", "b.VRD", "VRD", "/home/u/b"},
      {"mixed\\dir/name.tar.gz", "mixed\\dir", "name.tar.gz", "gz", "mixed\\dir/name.tar"},
      {"/a.b/file", "/a.b", "file", "", "/a.b/file"},  // a dot in a folder name is no extension
      {"C:\\a.b\\file", "C:\\a.b", "file", "", "C:\\a.b\\file"},
      {"plain", "", "plain", "", "plain"},
      {"dir/", "dir", "", "", "dir/"},
      {"/x", "", "x", "", "/x"},
      {"file.", "", "file.", "", "file"},
      {".hidden", "", ".hidden", "hidden", ""},
      {"写真\\花.bmp", "写真", "花.bmp", "bmp", "写真\\花"},
      {"", "", "", "", ""},
  };
  for (const auto& k : cases) {
    // Four checks share each row, so the trace names the path that failed.
    SCOPED_TRACE(k.path);
    EXPECT_EQ(PathFolderPart(k.path), k.folder);
    EXPECT_EQ(PathFilePart(k.path), k.file);
    EXPECT_EQ(PathExtension(k.path), k.ext);
    EXPECT_EQ(PathWithoutExtension(k.path), k.stem);
  }
  // Counted from zero: the backslash is at 1 and the slash at 3, and the later one wins.
  EXPECT_EQ(LastPathSeparator("a\\b/c"), 3u);
  EXPECT_EQ(LastPathSeparator("abc"), std::string_view::npos);
}

TEST(PathParts, UpperCaseAndExtensionTest) {
  EXPECT_EQ(ToUpperAscii("c:\\docs\\写真ａ.vrd"), "C:\\DOCS\\写真ａ.VRD");  // only ASCII letters change
  // The wanted extension may start with a dot or not. An empty one matches "a.", which ends in a
  // dot, but not "a", which has none. Text after a dot that crosses a separator, as in "a.b\c", is
  // no extension.
  struct Case {
    const char* path;
    const char* ext;
    bool want;
  } cases[] = {
      {"a.vrd", "VRD", true},   {"A.VRD", "vrd", true},    {"a.vrd", ".VRD", true},
      {"a.vrdx", "VRD", false}, {"a.b/vrd", "VRD", false}, {"a.b\\c", "B\\C", false},
      {"vrd", "VRD", false},    {"a.", "", true},          {"a", "", false},
  };
  for (const auto& k : cases) EXPECT_EQ(HasExtension(k.path, k.ext), k.want) << k.path << " " << k.ext;
}

// Separators at the seam collapse into one, which follows the folder's own kind: "C:\Docs" is
// joined with a backslash, while "rel", which has none, gets a slash. An empty folder adds no
// separator, and the root "/" keeps its own.
TEST(PathParts, JoinUsesOneSeparator) {
  struct Case {
    const char* folder;
    const char* name;
    const char* want;
  } cases[] = {
      {"/a", "b", "/a/b"},
      {"/a/", "b", "/a/b"},
      {"/a//", "/b", "/a/b"},
      {"C:\\Docs", "x.vrd", "C:\\Docs\\x.vrd"},
      {"C:\\Docs\\", "\\x", "C:\\Docs\\x"},
      {"", "b", "b"},
      {"/", "b", "/b"},
      {"rel", "b/c", "rel/b/c"},
  };
  for (const auto& k : cases) EXPECT_EQ(JoinPath(k.folder, k.name), k.want) << k.folder << " + " << k.name;
}

// The pattern must cover the whole name. A star has to be able to take more after a false start:
// in "abcabd" against "*abd", "ab" fits at the front, "c" fails, and the star then grows over
// "abc". The long run of a's has no match and would be very slow if each star retried all its
// choices.
TEST(MatchPattern, WindowsWildcardRules) {
  struct Case {
    const char* name;
    const char* pattern;
    bool want;
  } cases[] = {
      {"A.VRD", "*.vrd", true},
      {"a.vrd", "*.VRD", true},
      {"a.vrd.bak", "*.vrd", false},
      {"avrd", "*.vrd", false},
      {"noext", "*.*", true},  // "*.*" takes names without a dot too
      {"a.b.c", "*.*", true},
      {".hidden", "*.*", true},
      {"readme", "readme.*", true},  // a trailing ".*" matches no extension
      {"readme.txt", "readme.*", true},
      {"readmex", "readme.*", false},
      {"ab", "a?", true},
      {"a", "a?", false},
      {"abc", "a?", false},
      {"a花", "a?", true},  // '?' is one whole UTF-8 character
      {"花火.VRD", "花?.vrd", true},
      {"ＡＢＣ.vrd", "ａｂｃ.VRD", true},  // full-width letters ignore case too
      {"Ärger.txt", "ärger.TXT", true},
      {"ΑΒΓ", "αβγ", true},
      {"Дом", "дом", true},
      {"x", "", false},
      {"abcabd", "*abd", true},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*c", false},
      {"file_1.vrd", "file_?.vrd", true},
      {"sample", "SAMPLE", true},
      {"\xff\xfe.bin", "*.BIN", true},  // bytes that are not UTF-8 still compare
  };
  for (const auto& k : cases)
    EXPECT_EQ(MatchPattern(k.name, k.pattern), k.want) << k.name << " ~ " << k.pattern;
}

class ResolvePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folders and files mix upper and lower case, so a lookup in another case succeeds only by
    // reading the real names from disk.
    fs::create_directories(dir_ / "Docs" / "Sub Folder");
    fs::create_directories(dir_ / "写真" / "ＡＢＣ");
    vel::test::WriteFileBytes(dir_ / "Docs" / "Sub Folder" / "Draw.VRD", "x");
    vel::test::WriteFileBytes(dir_ / "写真" / "ＡＢＣ" / "Ärger.png", "x");
  }
  std::string Root() const { return dir_.str(); }

  vel::test::TempDir dir_;
};

TEST_F(ResolvePathTest, FindsComponentsIgnoringCase) {
  const std::string want = Root() + "/Docs/Sub Folder/Draw.VRD";
  EXPECT_EQ(ResolvePath(want), want);
  EXPECT_EQ(ResolvePath(Root() + "/DOCS/sub folder/draw.vrd"), want);
  EXPECT_EQ(ResolvePath(Root() + "\\docs\\SUB FOLDER\\draw.Vrd"), want);
  EXPECT_EQ(ResolvePath(Root() + "/写真/ａｂｃ/ärger.PNG"), Root() + "/写真/ＡＢＣ/Ärger.png");
}

TEST_F(ResolvePathTest, KeepsTheRestFromTheFirstMissingComponent) {
  // A file to be made in an existing folder: the folder resolves, the new name stays as written.
  EXPECT_EQ(ResolvePath(Root() + "\\DOCS\\New.vrd"), Root() + "/Docs/New.vrd");
  // "Missing" doesn't exist, so all that follows it is kept as written, even "SUB FOLDER", which
  // would match under Docs.
  EXPECT_EQ(ResolvePath(Root() + "/docs/Missing/SUB FOLDER/x"), Root() + "/Docs/Missing/SUB FOLDER/x");
  // A file where a folder is expected ends the walk.
  EXPECT_EQ(ResolvePath(Root() + "/docs/sub folder/draw.vrd/x"), Root() + "/Docs/Sub Folder/Draw.VRD/x");
  EXPECT_EQ(ResolvePath(Root() + "/docs/"), Root() + "/Docs/");
}

TEST_F(ResolvePathTest, DriveLettersAndRelativePaths) {
  // No folder "C:" is found here, so the walk ends at once: only the separators change.
  EXPECT_EQ(ResolvePath("C:\\Docs\\a.vrd"), "C:/Docs/a.vrd");
  EXPECT_EQ(ResolvePath("d:"), "d:");
  EXPECT_EQ(ResolvePath(""), "");
  // The checks in between are EXPECTs, which don't leave the test when they fail, so the old
  // folder is still restored.
  const fs::path old = fs::current_path();
  ASSERT_EQ(chdir(Root().c_str()), 0);
  EXPECT_EQ(ResolvePath("docs\\sub folder\\DRAW.vrd"), "Docs/Sub Folder/Draw.VRD");
  // Dots stay in the result but are followed on disk: after ".." the walk is back in the root,
  // where "DOCS" is found as "Docs".
  EXPECT_EQ(ResolvePath("./docs/../DOCS"), "./Docs/../Docs");
  ASSERT_EQ(chdir(old.c_str()), 0);
}

TEST_F(ResolvePathTest, AbsolutePathsAreRelativeOnesSeenFromTheCurrentFolder) {
  std::error_code ec;
  // With an error code this doesn't throw if the current folder is gone; old is then empty and the
  // return at the end is skipped.
  const fs::path old = fs::current_path(ec);
  ASSERT_EQ(chdir(Root().c_str()), 0);
  // Read back from the system instead of using Root(), because the two can differ when the
  // temporary path goes through a symbolic link.
  const std::string here = fs::current_path().string();
  EXPECT_EQ(AbsolutePath("Docs/a.vrd"), here + "/Docs/a.vrd");
  EXPECT_EQ(AbsolutePath("./Docs/x/../a.vrd"), here + "/Docs/a.vrd");
  EXPECT_EQ(AbsolutePath("Docs\\a.vrd"), here + "/Docs\\a.vrd");  // resolved when the file is opened
  // Paths that start with either separator or a drive come back unchanged, "./" included, whereas
  // the relative path above loses its dots.
  EXPECT_EQ(AbsolutePath("/elsewhere/./a.vrd"), "/elsewhere/./a.vrd");
  EXPECT_EQ(AbsolutePath("\\elsewhere\\a.vrd"), "\\elsewhere\\a.vrd");
  EXPECT_EQ(AbsolutePath("C:\\Docs\\a.vrd"), "C:\\Docs\\a.vrd");
  EXPECT_EQ(AbsolutePath(""), "");
  if (!old.empty()) {
    EXPECT_EQ(chdir(old.c_str()), 0);
  }
}

TEST_F(ResolvePathTest, NamesDifferingOnlyInCasePreferTheExactOne) {
  // Both folders can exist together only on a file system that tells case apart.
  fs::create_directories(dir_ / "Twin" / "abc");
  fs::create_directories(dir_ / "Twin" / "ABC");
  EXPECT_EQ(ResolvePath(Root() + "/Twin/abc"), Root() + "/Twin/abc");
  EXPECT_EQ(ResolvePath(Root() + "/Twin/ABC"), Root() + "/Twin/ABC");
  // Neither spelling as written: the choice does not depend on the listing order.
  EXPECT_EQ(ResolvePath(Root() + "/twin/Abc/x"), Root() + "/Twin/ABC/x");
}
