/*
 * Turns each request into one child process: the helper is spawned with its output on a pipe, the
 * pipe is drained until it closes, and the exit status then decides whether the bytes are handed
 * back. One deadline, taken on entry, covers both the reading and the wait for the helper's end.
 * Failures found here all leave through Fail, as DAO_DAMAGED_DATABASE with a text that names the
 * step. The helper's path is shared state behind a mutex and is copied before the spawn, so
 * changing it affects later requests only.
 */
#include "platform/dao/dao_reader_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QThread>
#include <cerrno>
#include <chrono>
#include <mutex>

#include "platform/dao/dao.h"
#include "platform/dao/dao_internal.h"

extern char** environ;

namespace dao {
namespace {

std::mutex g_programMutex;
std::string g_program;

// Closes its descriptor at the end of the scope, so a throw from Fail leaves no pipe end open.
struct Fd {
  int fd = -1;
  ~Fd() { Reset(); }
  void Reset() {
    if (fd >= 0) close(fd);
    fd = -1;
  }
};

// Timers and queued slots run in here, so the caller's objects can be re-entered while a request
// waits. Does nothing off the application's thread.
void PumpEvents() {
  QCoreApplication* app = QCoreApplication::instance();
  if (app && QThread::currentThread() == app->thread())
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

[[noreturn]] void Fail(const std::string& why) { AfxThrowDaoException(DAO_DAMAGED_DATABASE, why); }

}  // namespace

std::string ReaderProgram() {
  std::lock_guard lock(g_programMutex);
  if (!g_program.empty()) return g_program;
  std::string built = VEL_DAO_READER;
  if (access(built.c_str(), X_OK) == 0) return built;
  // An installed program keeps its helper beside it.
  if (QCoreApplication::instance())
    return QCoreApplication::applicationDirPath().toStdString() + "/vel_dao_reader";
  return built;
}

void SetReaderProgram(std::string program) {
  {
    // The block releases the lock before ClearCache, so the cache code does not run under
    // g_programMutex.
    std::lock_guard lock(g_programMutex);
    g_program = std::move(program);
  }
  // What another helper reported is not this one's to give.
  ClearCache();
}

std::string RunReader(const std::string& path, const std::vector<std::string>& request) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(CDaoDatabase::GetRequestTimeout());
  const std::string program = ReaderProgram();

  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) Fail("no pipe");
  Fd readEnd{fds[0]}, writeEnd{fds[1]};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, writeEnd.fd, 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
  std::vector<std::string> args{program, path};
  args.insert(args.end(), request.begin(), request.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must stay unchanged until the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) Fail("the reading helper could not be started");
  // While this process holds a write end, read cannot report the end of the output.
  writeEnd.Reset();

  auto killChild = [&] {
    kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  };

  std::string reply;
  char buf[1 << 16];
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      killChild();
      Fail("the reading helper took too long");
    }
    pollfd p{readEnd.fd, POLLIN, 0};
    // Waits 10 ms at most, so events and the deadline get their turn; with 3 ms left it waits 3.
    int n = poll(&p, 1, static_cast<int>(std::min<long long>(left, 10)));
    if (n < 0 && errno != EINTR) {
      killChild();
      Fail("waiting for the reading helper failed");
    }
    if (n > 0) {
      ssize_t got = read(readEnd.fd, buf, sizeof buf);
      if (got < 0 && errno != EINTR && errno != EAGAIN) {
        killChild();
        Fail("reading from the helper failed");
      }
      if (got == 0) break;  // the helper closed its output
      if (got > 0) {
        if (reply.size() + static_cast<size_t>(got) > kMaxReplyBytes + 4096) {
          killChild();
          Fail("the database holds too much data");
        }
        reply.append(buf, static_cast<size_t>(got));
      }
    }
    PumpEvents();
  }

  // The output is closed; the helper is ending. Wait for its status within the same limit.
  int status = 0;
  for (;;) {
    pid_t w = waitpid(pid, &status, WNOHANG);
    if (w == pid) break;
    // The child can no longer be waited for, so its pid is not killed: the number may already
    // belong to another process.
    if (w < 0 && errno != EINTR) Fail("the reading helper vanished");
    if (Clock::now() >= deadline) {
      killChild();
      Fail("the reading helper took too long");
    }
    poll(nullptr, 0, 2);
    PumpEvents();
  }
  // Even a complete reply is dropped when the helper died by a signal or returned non-zero.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("the reading helper failed");
  return reply;
}

}  // namespace dao
