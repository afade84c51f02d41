/*
 * Exercises ShellOpen from outside, by letting it start a real program and looking at what that
 * program was given. The fixture puts a shell script in a temporary folder and names it as the
 * opener in an environment variable. The script writes what it saw into files beside itself, and
 * OpenAndCapture waits for the last of them before it reads the argument back. The tests compare
 * that argument with the target, and check inherited files, leftover child processes and the codes
 * returned on failure.
 */
#include "platform/system/shell_open.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "tests/common/test_env.h"

namespace fs = std::filesystem;
using vel::test::ReadFileBytes;
using vel::test::TempDir;
using vel::test::WriteFileBytes;

namespace {

// Children of this process that have ended but were not reaped.
int ZombieChildren() {
  int zombies = 0;
  const std::string self = std::to_string(getpid());
  DIR* proc = opendir("/proc");
  if (!proc) return 0;
  while (const dirent* e = readdir(proc)) {
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    std::ifstream in(std::string("/proc/") + e->d_name + "/stat");
    std::string stat;
    std::getline(in, stat);
    // "pid (name) state ppid ...": the name may hold spaces, so read after its closing parenthesis.
    const size_t close = stat.rfind(')');
    // A process can end between the listing and the open, which leaves the line empty; such an
    // entry is skipped.
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && state == 'Z' &&
        std::to_string(ppid) == self)
      ++zombies;
  }
  closedir(proc);
  return zombies;
}

}  // namespace

// The opener is replaced by a script that records its arguments and open files, one file each.
class ShellOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path script = dir_ / "opener.sh";
    // The script writes its count under a temporary name and renames it as the last step, so once
    // count exists the argument files and fds are complete.
    WriteFileBytes(script,
                   "#!/bin/sh\n"
                   "d=\"$(dirname \"$0\")\"\n"
                   "i=0\n"
                   "for a in \"$@\"; do i=$((i+1)); printf '%s' \"$a\" > \"$d/arg$i\"; done\n"
                   "for f in /proc/$$/fd/*; do readlink \"$f\"; done > \"$d/fds\"\n"
                   "echo $# > \"$d/count.tmp\"\n"
                   "mv \"$d/count.tmp\" \"$d/count\"\n");
    fs::permissions(script, fs::perms::owner_all);
    // The value is copied because setenv may replace the storage that getenv points to.
    if (const char* v = std::getenv("VELLORA_OPENER")) old_ = v;
    setenv("VELLORA_OPENER", script.c_str(), 1);
  }
  void TearDown() override {
    if (old_)
      setenv("VELLORA_OPENER", old_->c_str(), 1);
    else
      unsetenv("VELLORA_OPENER");
  }

  // Opens target and returns the one argument the opener received ("" when it got another count).
  std::string OpenAndCapture(const std::string& target) {
    // Results of an earlier call in the same test would end the wait at once and be taken for the
    // new ones.
    fs::remove(dir_ / "count");
    fs::remove(dir_ / "arg1");
    EXPECT_GT(ShellOpen(target), kShellOpenFailed) << target;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(dir_ / "count") && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (ReadFileBytes(dir_ / "count") != "1\n") return {};
    return ReadFileBytes(dir_ / "arg1");
  }

  TempDir dir_;
  std::optional<std::string> old_;
};

TEST_F(ShellOpenTest, AddressIsOneArgumentThatNoShellReads) {
  const std::string marker = (dir_ / "ran").string();
  // Were a shell to read one of the first two, its touch or redirection would create the marker
  // file.
  const std::string urls[] = {
      "https://example.com/a b;touch " + marker + ";x=$(touch " + marker + ")`touch " + marker + "`",
      "mailto:a@example.com?subject='x'|touch " + marker + " & \"y\" > " + marker,
      "file:///tmp/with\nnewline",
  };
  for (const auto& url : urls) EXPECT_EQ(OpenAndCapture(url), url);
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(ShellOpenTest, FileIsPassedAsItsResolvedAbsolutePath) {
  const std::string name = "Manual $(touch ran); `x` & 'y'.pdf";
  WriteFileBytes(dir_ / name, "%PDF");
  // A backslash as separator and changed letter case: the opener must get the spelling found on
  // disk, not the one asked for.
  const std::string wrongCase = dir_.str() + "\\manual $(TOUCH ran); `X` & 'Y'.PDF";
  EXPECT_EQ(OpenAndCapture(wrongCase), (dir_ / name).string());
  EXPECT_FALSE(fs::exists(dir_ / "ran"));

  // A relative name that looks like an option reaches the opener as a path.
  WriteFileBytes(dir_ / "-rf", "");
  const fs::path cwd = fs::current_path();
  ASSERT_EQ(chdir(dir_.str().c_str()), 0);
  const std::string got = OpenAndCapture("-rf");
  ASSERT_EQ(chdir(cwd.c_str()), 0);
  EXPECT_EQ(got, (dir_ / "-rf").string());
}

TEST_F(ShellOpenTest, OpenerInheritsNoFilesAndLeavesNoZombie) {
  WriteFileBytes(dir_ / "held.vrd", "doc");
  const int fd = open((dir_ / "held.vrd").c_str(), O_RDONLY);  // deliberately inheritable
  ASSERT_GE(fd, 0);
  EXPECT_EQ(OpenAndCapture("https://example.com/"), "https://example.com/");
  close(fd);
  EXPECT_EQ(ReadFileBytes(dir_ / "fds").find("held.vrd"), std::string::npos);

  // The opener may end a little after it has written count, so zombies get up to 1000 waits of 5
  // ms, about 5 seconds, to be reaped.
  int zombies = ZombieChildren();
  for (int i = 0; i < 1000 && zombies > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    zombies = ZombieChildren();
  }
  EXPECT_EQ(zombies, 0);
}

TEST_F(ShellOpenTest, FailuresAreReported) {
  EXPECT_EQ(ShellOpen((dir_ / "missing.pdf").string()), kShellErrorFileNotFound);
  EXPECT_EQ(ShellOpen("C:\\Program Files\\help.pdf"), kShellErrorFileNotFound);
  EXPECT_EQ(ShellOpen(""), kShellErrorFileNotFound);
  // An opener that does not exist has a code of its own, different from that of a missing target.
  setenv("VELLORA_OPENER", (dir_ / "no-such-opener").c_str(), 1);
  EXPECT_EQ(ShellOpen("https://example.com/"), kShellErrorNoAssociation);
  EXPECT_FALSE(fs::exists(dir_ / "count"));
}
