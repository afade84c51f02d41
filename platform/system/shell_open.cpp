#include "platform/system/shell_open.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "platform/base/path.h"

extern char** environ;

namespace {

// "scheme:" of an address: a letter, then letters, digits, '+', '-' or '.', at least two characters in
// all so that a drive letter ("C:") is not taken for one.
bool HasUriScheme(std::string_view s) {
  const size_t colon = s.find(':');
  if (colon == std::string_view::npos || colon < 2) return false;
  auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!alpha(s[0])) return false;
  for (size_t i = 1; i < colon; ++i) {
    const char c = s[i];
    if (!alpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

std::string OpenerProgram() {
  const char* v = std::getenv("VELLORA_OPENER");
  return v && *v ? std::string(v) : std::string("xdg-open");
}

}  // namespace

int ShellOpen(std::string_view target, std::function<void(int status)> onFailed) {
  if (target.empty()) return kShellErrorFileNotFound;
  std::string argument;
  if (HasUriScheme(target)) {
    argument = std::string(target);
  } else {
    // An absolute path never begins with '-', so the opener cannot take it for an option.
    const std::string resolved = ResolvePath(target);
    struct stat st;
    if (stat(resolved.c_str(), &st) != 0) return kShellErrorFileNotFound;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(resolved, ec);
    if (ec) return kShellErrorFileNotFound;
    argument = absolute.string();
  }

  std::string program = OpenerProgram();
  char* argv[] = {program.data(), argument.data(), nullptr};
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return kShellErrorOutOfResources;
  // The opened program must not inherit our files: a document's lock would outlive its closing.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0)
    return (err == ENOMEM || err == EAGAIN) ? kShellErrorOutOfResources : kShellErrorNoAssociation;

  // The opener is reaped in the background so that it leaves no zombie, whenever it ends.
  try {
    std::thread([pid, onFailed = std::move(onFailed)] {
      int status = 0;
      pid_t done;
      while ((done = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
      }
      if (onFailed && done == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) onFailed(status);
    }).detach();
  } catch (const std::system_error&) {
    // Without a thread the child stays a zombie until the program ends; it was started all the same.
  }
  return kShellOpenStarted;
}
