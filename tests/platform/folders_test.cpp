/*
 * Checks folder listing, the program, shared and configuration folders, and the copy, query and
 * create operations on files. Listings are compared with a plain readdir of the same folder, which
 * fixes both the names and their order. The program folder tests steer the code through
 * environment variables held by ScopedEnv, pointing it at a small shipped folder that the fixture
 * builds. A theme throughout is that names match whatever their letter case, as on Windows, though
 * the file system below may tell them apart.
 */
#include "platform/system/folders.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/file_find.h"
#include "tests/common/test_env.h"

namespace fs = std::filesystem;
using vel::test::ReadFileBytes;
using vel::test::ScopedEnv;
using vel::test::TempDir;
using vel::test::WriteFileBytes;

namespace {

// The raw order of the folder, less the two dot entries. A folder that cannot be opened gives an
// empty list.
std::vector<std::string> ReaddirNames(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  return names;
}

std::vector<std::string> Names(const std::vector<FolderEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  return names;
}

}  // namespace

// Builds Samples with 44 entries: two folders, 40 documents and two other files. As 17 and 40
// share no factor, (i * 17) % 40 gives each number once: i = 3 makes doc11.VRD with 3 bytes. Every
// third document has the upper-case ending.
class FolderListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "Samples" / "Poster");
    fs::create_directories(dir_ / "Samples" / "Card.old");
    // Enough names that the file system's order is unlikely to be the sorted or the creation order.
    for (int i = 0; i < 40; ++i)
      WriteFileBytes(dir_ / "Samples" / ("doc" + std::to_string((i * 17) % 40) + (i % 3 ? ".vrd" : ".VRD")),
                     std::string(static_cast<size_t>(i), 'x'));
    WriteFileBytes(dir_ / "Samples" / "notes.txt", "hello");
    WriteFileBytes(dir_ / "Samples" / "README", "r");
  }
  std::string Samples() const { return (dir_ / "Samples").string(); }

  TempDir dir_;
};

TEST_F(FolderListingTest, ListsInFileSystemOrderWithoutDots) {
  // The pattern *.* takes in names without a dot as well, such as README.
  const auto entries = ListFolderEntries(Samples() + "/*.*");
  EXPECT_EQ(Names(entries), ReaddirNames(Samples()));
  EXPECT_EQ(entries.size(), 44u);
  for (const auto& e : entries) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.path, Samples() + "/" + e.name);
    // Card.old looks like a file by its name, so the flag has to come from the file system.
    // Folders report size 0.
    const bool dir = e.name == "Poster" || e.name == "Card.old";
    EXPECT_EQ(e.isDirectory, dir);
    EXPECT_EQ(e.size, dir ? 0u : fs::file_size(e.path));
  }
}

TEST_F(FolderListingTest, FiltersByPatternIgnoringCaseAndSeparators) {
  // A Windows-style pattern with another spelling of the folder.
  const std::string windowsPattern = dir_.str() + "\\SAMPLES\\*.vrd";
  std::vector<std::string> want;
  for (const auto& name : ReaddirNames(Samples()))
    if (name.size() > 4 && (name.ends_with(".vrd") || name.ends_with(".VRD"))) want.push_back(name);
  EXPECT_EQ(Names(ListFolderEntries(windowsPattern)), want);
  EXPECT_EQ(want.size(), 40u);

  // A pattern ending in .* also matches a name that has no extension.
  EXPECT_EQ(Names(ListFolderEntries(Samples() + "/readme.*")), std::vector<std::string>{"README"});
  EXPECT_EQ(Names(ListFolderEntries(Samples() + "/NOTES.TXT")), std::vector<std::string>{"notes.txt"});
  EXPECT_TRUE(ListFolderEntries(Samples() + "/*.bmp").empty());
  // A missing folder, a path without a pattern and an empty string all give an empty list, not an
  // error.
  EXPECT_TRUE(ListFolderEntries(dir_.str() + "/Missing/*.*").empty());
  EXPECT_TRUE(ListFolderEntries(Samples() + "/").empty());
  EXPECT_TRUE(ListFolderEntries("").empty());
}

TEST_F(FolderListingTest, PatternWithoutFolderListsTheCurrentFolder) {
  const fs::path old = fs::current_path();
  ASSERT_EQ(chdir(Samples().c_str()), 0);
  const auto entries = ListFolderEntries("*.txt");
  // Goes back before the result is checked: a failing ASSERT leaves the function, and later tests
  // would then run inside a temporary folder.
  ASSERT_EQ(chdir(old.c_str()), 0);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "notes.txt");
  // With no folder in the pattern the path is the bare name, valid only relative to the folder
  // that was current during the call.
  EXPECT_EQ(entries[0].path, "notes.txt");
  EXPECT_EQ(entries[0].size, 5u);
}

TEST_F(FolderListingTest, FileFindWalksTheSameEntries) {
  CFileFind finder;
  std::vector<std::string> names;
  BOOL more = finder.FindFile((Samples() + "\\*.*").c_str());
  EXPECT_TRUE(more);
  while (more) {
    // FindFile only tells whether there is a match. FindNextFile has to run before the first entry
    // can be read, and its result says whether another follows, so the entry is handled after the
    // call even when more has become false.
    more = finder.FindNextFile();
    names.push_back(finder.GetFileName());
    EXPECT_FALSE(finder.IsDots());
    // The path is joined with a forward slash although the pattern used a backslash.
    EXPECT_EQ(finder.GetFilePath(), Samples() + "/" + finder.GetFileName());
    if (finder.GetFileName() == "Poster") {
      EXPECT_TRUE(finder.IsDirectory());
    }
    if (finder.GetFileName() == "notes.txt") {
      EXPECT_FALSE(finder.IsDirectory());
      EXPECT_EQ(finder.GetLength(), 5u);
    }
  }
  EXPECT_EQ(names, ReaddirNames(Samples()));
  EXPECT_FALSE(finder.FindNextFile());  // past the end stays there

  EXPECT_FALSE(finder.FindFile((Samples() + "/*.bmp").c_str()));
  EXPECT_FALSE(finder.FindNextFile());
  // A search without a match also clears the entry left from the search before.
  EXPECT_EQ(finder.GetFileName(), "");

  // One match: the first FindNextFile reports that nothing follows, and the entry is valid.
  ASSERT_TRUE(finder.FindFile((Samples() + "/*.txt").c_str()));
  EXPECT_FALSE(finder.FindNextFile());
  EXPECT_EQ(finder.GetFileName(), "notes.txt");
}

// Makes a small shipped folder with one file at the top and one two levels down. The tests name it
// in VELLORA_DATA and choose the program folder with VELLORA_HOME or the XDG variables.
class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "shipped" / "Sample" / "POSTER");
    WriteFileBytes(dir_ / "shipped" / "start.wav", "RIFF");
    WriteFileBytes(dir_ / "shipped" / "Sample" / "POSTER" / "a.vrd", "doc");
  }
  TempDir dir_;
};

TEST_F(ProgramFolderTest, FirstUseCopiesTheShippedFolder) {
  ScopedEnv data("VELLORA_DATA", (dir_ / "shipped").string());
  // Neither users nor me exists yet, so the first use has to create the parents too.
  ScopedEnv home("VELLORA_HOME", (dir_ / "users" / "me" / "vellora").string());
  const std::string folder = GetProgramFolder();
  EXPECT_EQ(folder, (dir_ / "users" / "me" / "vellora").string());
  EXPECT_EQ(ReadFileBytes(fs::path(folder) / "start.wav"), "RIFF");
  EXPECT_EQ(ReadFileBytes(fs::path(folder) / "Sample" / "POSTER" / "a.vrd"), "doc");
  // No temporary folder is left beside it.
  EXPECT_EQ(ReaddirNames((dir_ / "users" / "me").string()), std::vector<std::string>{"vellora"});

  // Asking for an existing folder uses it as it is; the start fills in what it lacks.
  fs::remove(fs::path(folder) / "start.wav");
  WriteFileBytes(dir_ / "shipped" / "new.wav", "new");
  // The folder exists now, so GetProgramFolder copies nothing: the removed file stays away until
  // PrepareProgramFolder restores it and adds the new one.
  EXPECT_EQ(GetProgramFolder(), folder);
  EXPECT_FALSE(fs::exists(fs::path(folder) / "start.wav"));
  EXPECT_EQ(PrepareProgramFolder(), folder);
  EXPECT_EQ(ReadFileBytes(fs::path(folder) / "start.wav"), "RIFF");
  EXPECT_EQ(ReadFileBytes(fs::path(folder) / "new.wav"), "new");
}

TEST_F(ProgramFolderTest, TheStartFillsAnExistingFolderNeverOverWhatIsThere) {
  const fs::path mine = dir_ / "mine";
  fs::create_directories(mine);
  ScopedEnv data("VELLORA_DATA", (dir_ / "shipped").string());
  // The slash at the end is dropped from the folder that is returned.
  ScopedEnv home("VELLORA_HOME", mine.string() + "/");
  // Empty: everything shipped comes in.
  EXPECT_EQ(PrepareProgramFolder(), mine.string());
  EXPECT_EQ(ReadFileBytes(mine / "start.wav"), "RIFF");
  EXPECT_EQ(ReadFileBytes(mine / "Sample" / "POSTER" / "a.vrd"), "doc");
  // The user's own versions, and a file where a shipped folder would be, stay as they are.
  WriteFileBytes(mine / "start.wav", "mine");
  fs::remove_all(mine / "Sample");
  WriteFileBytes(mine / "Sample", "a file");
  fs::create_directories(dir_ / "shipped" / "Image");
  WriteFileBytes(dir_ / "shipped" / "Image" / "b.png", "png");
  // The plain file named Sample blocks that whole shipped subfolder, but the remaining entries,
  // such as Image, must still be copied.
  PrepareProgramFolder();
  EXPECT_EQ(ReadFileBytes(mine / "start.wav"), "mine");
  EXPECT_EQ(ReadFileBytes(mine / "Sample"), "a file");
  EXPECT_EQ(ReadFileBytes(mine / "Image" / "b.png"), "png");
}

// Having nothing to copy is no failure: the program folder is still created, and stays empty.
TEST_F(ProgramFolderTest, MissingShippedFolderGivesAnEmptyFolder) {
  ScopedEnv data("VELLORA_DATA", (dir_ / "nowhere").string());
  ScopedEnv home("VELLORA_HOME", (dir_ / "prog").string());
  const std::string folder = GetProgramFolder();
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(ProgramFolderTest, DefaultsFollowTheXdgFolders) {
  ScopedEnv data("VELLORA_DATA", (dir_ / "shipped").string());
  ScopedEnv home("VELLORA_HOME", std::nullopt);
  ScopedEnv xdgData("XDG_DATA_HOME", (dir_ / "xdg-data").string());
  ScopedEnv xdgConfig("XDG_CONFIG_HOME", (dir_ / "xdg-config").string());
  // With VELLORA_HOME unset, the program folder is vellora below the XDG data folder, filled on
  // first use like a chosen one.
  EXPECT_EQ(GetProgramFolder(), (dir_ / "xdg-data" / "vellora").string());
  EXPECT_TRUE(fs::exists(dir_ / "xdg-data" / "vellora" / "start.wav"));
  EXPECT_EQ(GetCommonFilesFolder(), (dir_ / "xdg-data").string());
  EXPECT_EQ(GetUserConfigFolder(), (dir_ / "xdg-config").string());

  // Unset or relative XDG variables fall back to the home folder's defaults.
  ScopedEnv userHome("HOME", (dir_ / "h").string());
  ScopedEnv noData("XDG_DATA_HOME", std::nullopt);
  ScopedEnv relConfig("XDG_CONFIG_HOME", "relative/config");
  EXPECT_EQ(GetCommonFilesFolder(), (dir_ / "h" / ".local/share").string());
  EXPECT_EQ(GetUserConfigFolder(), (dir_ / "h" / ".config").string());
  // The same call gave another folder earlier in this test, so the variables have to be read on
  // each call and the answer not kept.
  EXPECT_EQ(GetProgramFolder(), (dir_ / "h" / ".local/share/vellora").string());
}

TEST(ShippedDataFolder, EnvironmentOverridesTheBuild) {
  {
    ScopedEnv data("VELLORA_DATA", "/opt/data/");
    EXPECT_EQ(GetShippedDataFolder(), "/opt/data");
  }
  ScopedEnv data("VELLORA_DATA", std::nullopt);
  // The built-in folder depends on the build, so only its presence is checked.
  EXPECT_FALSE(GetShippedDataFolder().empty());
}

TEST(FileOperations, CopyNeverOverwrites) {
  TempDir dir;
  WriteFileBytes(dir / "src.vrd", "source bytes");
  WriteFileBytes(dir / "Taken.vrd", "old");
  const std::string src = (dir / "src.vrd").string();

  EXPECT_EQ(CopyFileNoOverwrite(src, (dir / "copy.vrd").string()), FileCopyResult::kCopied);
  EXPECT_EQ(ReadFileBytes(dir / "copy.vrd"), "source bytes");
  // A target that exists in another letter case exists, as on a case-insensitive file system.
  EXPECT_EQ(CopyFileNoOverwrite(src, (dir / "TAKEN.VRD").string()), FileCopyResult::kTargetExists);
  EXPECT_EQ(CopyFileNoOverwrite(src, (dir / "copy.vrd").string()), FileCopyResult::kTargetExists);
  EXPECT_EQ(ReadFileBytes(dir / "Taken.vrd"), "old");

  // Other failures are told apart from "exists", and leave nothing behind.
  EXPECT_EQ(CopyFileNoOverwrite((dir / "missing.vrd").string(), (dir / "m.vrd").string()),
            FileCopyResult::kFailed);
  // A missing target folder is not created.
  EXPECT_EQ(CopyFileNoOverwrite(src, (dir / "no" / "folder.vrd").string()), FileCopyResult::kFailed);
  // A folder as the source is refused, not copied with its contents.
  EXPECT_EQ(CopyFileNoOverwrite(dir.str(), (dir / "d.vrd").string()), FileCopyResult::kFailed);
  EXPECT_FALSE(fs::exists(dir / "m.vrd"));
  EXPECT_FALSE(fs::exists(dir / "d.vrd"));
}

TEST(FileOperations, ExistenceReadabilityAndSize) {
  TempDir dir;
  WriteFileBytes(dir / "Help.pdf", std::string(1234, 'p'));
  fs::create_directories(dir / "Folder");
  EXPECT_TRUE(PathExists((dir / "HELP.PDF").string()));
  EXPECT_TRUE(PathExists((dir / "folder").string()));
  EXPECT_FALSE(PathExists((dir / "none").string()));
  EXPECT_TRUE(IsReadableFile((dir / "help.pdf").string()));
  EXPECT_FALSE(IsReadableFile((dir / "Folder").string()));
  EXPECT_FALSE(IsReadableFile((dir / "none").string()));
  EXPECT_EQ(GetFileLength((dir / "Help.PDF").string()), 1234);
  // -1 stands for "no such file" and for folders, which keeps both apart from an empty file's 0.
  EXPECT_EQ(GetFileLength((dir / "Folder").string()), -1);
  EXPECT_EQ(GetFileLength((dir / "none").string()), -1);

  // Opening a pipe for reading normally waits for a writer, so the check must not simply open
  // whatever the path names.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(IsReadableFile((dir / "pipe").string()));  // and does not block
  if (geteuid() != 0) {                                   // the superuser reads everything
    WriteFileBytes(dir / "locked", "x");
    fs::permissions(dir / "locked", fs::perms::none);
    EXPECT_FALSE(IsReadableFile((dir / "locked").string()));
  }
}

TEST(FileOperations, CreateFolderLeavesTheCurrentFolderAlone) {
  TempDir dir;
  fs::create_directories(dir / "Poster");
  const fs::path cwd = fs::current_path();
  // POSTER has to be matched to the existing Poster; taken literally on a case-sensitive file
  // system, its parent would be missing.
  EXPECT_TRUE(CreateFolder(dir.str() + "\\POSTER\\Birthday"));
  EXPECT_TRUE(fs::is_directory(dir / "Poster" / "Birthday"));
  EXPECT_FALSE(CreateFolder((dir / "Poster" / "birthday").string()));  // exists, in another case
  // Only the last folder of a path is created, never a missing parent.
  EXPECT_FALSE(CreateFolder((dir / "Missing" / "x").string()));
  EXPECT_FALSE(CreateFolder(""));
  EXPECT_EQ(fs::current_path(), cwd);
}
