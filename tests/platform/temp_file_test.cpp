// Temporaries beside a saved file: a save killed while it writes leaves its temporary behind,
// and the next save of the same target removes it once the process is gone and a minute has
// passed; temporaries of live processes, of other targets and of other names are left alone.
// Each writer that keeps a temporary beside its target is killed for real (SIGKILL).
#include "platform/system/temp_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/compound_file.h"
#include "platform/storage/stream_source.h"
#include "platform/system/atomic_file.h"
#include "tests/common/file_size_limit.h"
#include "tests/common/test_env.h"

namespace fs = std::filesystem;
using vel::test::TempDir;

namespace {

// A stream whose bytes never come: reading it waits on a pipe nobody writes to.
class StalledSource : public CStreamSource {
 public:
  explicit StalledSource(int fd) : fd_(fd) {}
  uint64_t Size() const override { return 1 << 20; }
  std::unique_ptr<CStreamReader> Open() const override { return std::make_unique<Reader>(fd_); }

 private:
  struct Reader : CStreamReader {
    explicit Reader(int fd) : fd(fd) {}
    void Read(uint8_t* dest, size_t) override {
      while (::read(fd, dest, 1) < 0 && errno == EINTR) {
      }
    }
    int fd;
  };
  int fd_;
};

std::vector<std::string> Listing(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void Backdate(const fs::path& p, int seconds) {
  const timespec when[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), when, 0), 0);
}

struct Writer {
  const char* name;
  // Saves target in a child process, stalling once its temporary exists (the stall reads fd).
  std::function<void(const std::string& target, int stallFd)> stalledSave;
  // A whole save of target.
  std::function<bool(const std::string& target)> save;
};

const Writer kWriters[] = {
    {"compound file",
     [](const std::string& target, int stallFd) {
       auto file = CCompoundFile::Create();
       file->Root().WriteStream(CCompoundFile::kContentsStream, std::make_shared<StalledSource>(stallFd));
       file->SaveAs(target);
     },
     [](const std::string& target) {
       auto file = CCompoundFile::Create();
       file->Root().WriteStream(CCompoundFile::kContentsStream, std::vector<uint8_t>{1, 2, 3});
       file->SaveAs(target);
       return true;
     }},
    {"atomic file",
     [](const std::string& target, int stallFd) {
       WriteFileAtomically(target, [stallFd](int fd) {
         char c = 0;
         return ::write(fd, "x", 1) == 1 && ::read(stallFd, &c, 1) >= 0;
       });
     },
     [](const std::string& target) { return WriteFileAtomically(target, std::string_view("saved")); }},
};

}  // namespace

TEST(TempBeside, ASaveKilledWhileWritingLeavesATemporaryTheNextSaveRemoves) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    TempDir dir;
    const std::string target = (dir / "doc.vrd").string();
    ASSERT_TRUE(writer.save(target));  // libraries set up before the child is made

    int stall[2];
    ASSERT_EQ(pipe(stall), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(stall[1]);
      try {
        writer.stalledSave(target, stall[0]);
      } catch (...) {
      }
      _exit(0);
    }
    close(stall[0]);
    const std::string prefix = ".doc.vrd." + std::to_string(child) + ".";
    fs::path leftover;
    for (int i = 0; i < 1000 && leftover.empty(); ++i) {
      for (const std::string& name : Listing(dir))
        if (name.rfind(prefix, 0) == 0) leftover = dir / name;
      if (leftover.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(leftover.empty()) << "the child made no temporary";
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    close(stall[1]);

    // A moment after the kill it may still be a save on another machine that shares the folder.
    ASSERT_TRUE(writer.save(target));
    EXPECT_TRUE(fs::exists(leftover));

    // Old enough: removed. Left alone: the temporary of a live process (the one that runs this
    // test), one of another file, and names of another pattern.
    const pid_t gone = child;
    const std::vector<std::string> kept = {
        ".doc.vrd." + std::to_string(getppid()) + ".0badf00d.tmp",
        ".other.vrd." + std::to_string(gone) + ".0badf00d.tmp",
        ".doc.vrd." + std::to_string(gone) + ".tmp",
        ".doc.vrd." + std::to_string(gone) + ".0badf00d",
        "doc.vrd." + std::to_string(gone) + ".0badf00d.tmp",
    };
    for (const std::string& name : kept) vel::test::WriteFileBytes(dir / name, "x");
    for (const std::string& name : kept) Backdate(dir / name, 120);
    Backdate(leftover, 120);
    ASSERT_TRUE(writer.save(target));
    EXPECT_FALSE(fs::exists(leftover));
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
    std::vector<std::string> expected = kept;
    expected.push_back("doc.vrd");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(dir), expected);
  }
}

TEST(TempBeside, NamesCarryTheTargetAndTheProcess) {
  TempDir dir;
  const std::string target = (dir / "絵.vrd").string();
  std::string temp;
  const int fd = CreateTempBeside(target, 0600, &temp);
  ASSERT_GE(fd, 0);
  close(fd);
  EXPECT_EQ(temp.rfind(TempBesidePrefix(target), 0), 0u);
  EXPECT_EQ(fs::path(temp).parent_path(), dir.path());
  EXPECT_EQ(fs::path(temp).filename().string().rfind(".絵.vrd." + std::to_string(getpid()) + ".", 0), 0u);
  // A long name is cut so that the temporary's name still fits in a folder entry.
  const std::string longTarget = (dir / (std::string(240, 'a') + ".vrd")).string();
  const int longFd = CreateTempBeside(longTarget, 0600, &temp);
  ASSERT_GE(longFd, 0) << strerror(errno);
  close(longFd);
}

TEST(AtomicFile, AFailedWriteTellsItsCause) {
  TempDir dir;
  const std::string target = (dir / "store.ini").string();
  ASSERT_TRUE(WriteFileAtomically(target, std::string_view("old")));
  int err = 0;
  {
    vel::test::FileSizeLimit limit(16);
    EXPECT_FALSE(WriteFileAtomically(target, std::string(1000, 'x'), &err));
  }
  EXPECT_EQ(err, EFBIG);
  EXPECT_EQ(vel::test::ReadFileBytes(target), "old");
  EXPECT_EQ(Listing(dir), std::vector<std::string>{"store.ini"});
  EXPECT_FALSE(WriteFileAtomically((dir / "no" / "such").string(), std::string_view("x"), &err));
  EXPECT_EQ(err, ENOENT);
}
