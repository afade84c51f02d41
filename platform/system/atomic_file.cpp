/*
 * Fills a temporary file beside the target and renames it over the target only when everything
 * before has succeeded. The order matters: contents, permission bits, flush, close, rename, then
 * the folder's flush. The first error is kept and stops the later steps except close, and the
 * temporary is then removed.
 */
#include "platform/system/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/system/temp_file.h"

namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take only part of the bytes, so the loop goes on with the rest.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The rename is only durable once the folder's entry is on the disk too; a failure here does
// not undo the replacement, so it is not reported.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::function<bool(int fd)>& writeContents,
                         int* pError) {
  const auto failed = [pError](int err) {
    if (pError) *pError = err != 0 ? err : EIO;
    return false;
  };
  if (path.empty() || path.back() == '/') return failed(EINVAL);

  struct stat old {};
  const bool hadFile = ::stat(path.c_str(), &old) == 0;
  if (hadFile && !S_ISREG(old.st_mode)) return failed(S_ISDIR(old.st_mode) ? EISDIR : EINVAL);

  std::string temp;
  const int fd = CreateTempBeside(path, 0666, &temp);
  if (fd < 0) return failed(errno);

  int err = 0;
  const auto step = [&err](bool ok) {
    if (!ok && err == 0) err = errno != 0 ? errno : EIO;
    return ok && err == 0;
  };
  // Cleared so that a writer that fails without setting errno is reported as EIO, not with a stale
  // value.
  errno = 0;
  // The bits are set after the contents because writing can clear the set-user-ID and set-group-ID
  // bits.
  if (step(writeContents(fd)) && hadFile) step(::fchmod(fd, old.st_mode & 07777) == 0);
  if (err == 0) step(::fsync(fd) == 0);
  // Runs after a failure too, so the descriptor is released; step keeps the earlier error.
  step(::close(fd) == 0);
  if (err == 0) step(::rename(temp.c_str(), path.c_str()) == 0);
  if (err != 0) {
    ::unlink(temp.c_str());
    return failed(err);
  }
  SyncFolder(FolderOf(path));
  return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, int* pError) {
  return WriteFileAtomically(
      path, [bytes](int fd) { return WriteAll(fd, bytes); }, pError);
}
