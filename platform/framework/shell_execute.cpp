/*
 * Opens a document or an address with the desktop's opener and answers with the shell's result
 * codes cast to a handle. Both public calls end in Open, which sorts addresses from paths, checks
 * that a path can be read and passes the target to ShellOpen. They differ in what follows a
 * successful start: ShellExecute hears no more, while ShellExecuteWatched has a later failure
 * queued to the message loop.
 */
#include "platform/framework/shell_execute.h"

#include <unistd.h>

#include <QCoreApplication>
#include <filesystem>
#include <string>

#include "platform/base/path.h"
#include "platform/system/shell_open.h"

namespace {

HINSTANCE Code(INT_PTR code) { return reinterpret_cast<HINSTANCE>(code); }

// "scheme:" with at least two characters before the colon, so that "C:" stays a drive.
bool IsAddress(const std::string& s) {
  const size_t colon = s.find(':');
  // In "C:/a" the colon is at index 1, so it is a path; in "mailto:x" it is at 6 and the six
  // characters before it are checked.
  if (colon == std::string::npos || colon < 2) return false;
  for (size_t i = 0; i < colon; ++i) {
    const char c = s[i];
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (i > 0 && c >= '0' && c <= '9') ||
                    (i > 0 && (c == '+' || c == '-' || c == '.'));
    if (!ok) return false;
  }
  return true;
}

}  // namespace

namespace {

// The checks run before the opener starts, and each has its own code. On these early returns
// onFailed is dropped uncalled, so the caller learns of the failure from the result alone.
HINSTANCE Open(const char* lpFile, const char* lpDirectory, std::function<void(int)> onFailed) {
  std::string target = lpFile ? lpFile : "";
  if (target.empty()) return Code(SE_ERR_FNF);
  if (!IsAddress(target)) {
    // A leading separator or a drive such as "C:" makes the path absolute; lpDirectory must not be
    // put before it.
    const bool relative = !IsPathSeparator(target.front()) && !(target.size() > 1 && target[1] == ':');
    if (relative && lpDirectory != nullptr && *lpDirectory != '\0')
      target = std::string(lpDirectory) + "/" + target;
    const std::string resolved = ResolvePath(target);
    std::error_code ec;
    // absolute() gives a bare "a.txt" the current folder as parent; otherwise the parent would be
    // empty and fail the folder test.
    const std::filesystem::path parent = std::filesystem::absolute(resolved, ec).parent_path();
    // The folder is tested before the file, or a missing folder would be reported as a missing
    // file.
    if (ec || !std::filesystem::is_directory(parent, ec)) return Code(SE_ERR_PNF);
    if (!std::filesystem::exists(resolved, ec)) return Code(SE_ERR_FNF);
    if (access(resolved.c_str(), R_OK) != 0) return Code(SE_ERR_ACCESSDENIED);
    target = resolved;
  }
  const int result = ShellOpen(target, std::move(onFailed));
  if (result > kShellOpenFailed) return Code(result);
  return Code(result == kShellErrorFileNotFound     ? SE_ERR_FNF
              : result == kShellErrorOutOfResources ? SE_ERR_OOM
                                                    : SE_ERR_NOASSOC);
}

}  // namespace

HINSTANCE ShellExecute(HWND, const char* lpOperation, const char* lpFile, const char* lpParameters,
                       const char* lpDirectory, int) {
  const std::string verb = lpOperation ? lpOperation : "";
  if (!verb.empty() && !EqualsIgnoreCaseAscii(verb, "open")) return Code(SE_ERR_NOASSOC);
  if (lpParameters != nullptr && *lpParameters != '\0') return Code(SE_ERR_NOASSOC);
  return Open(lpFile, lpDirectory, {});
}

HINSTANCE ShellExecuteWatched(const char* lpFile, const char* lpDirectory, std::function<void()> onFailed) {
  auto report = [onFailed = std::move(onFailed)](int) {
    // From the thread that waited for the opener to the message loop; nothing once the program ends.
    if (!onFailed) return;
    // The call is queued because this runs on the waiting thread, while onFailed belongs on the
    // application object's thread.
    if (QCoreApplication* app = QCoreApplication::instance())
      QMetaObject::invokeMethod(app, onFailed, Qt::QueuedConnection);
  };
  return Open(lpFile, lpDirectory, std::move(report));
}
