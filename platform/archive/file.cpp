/*
 * Wraps a file descriptor in an object that reports failures as CFileException. Open takes a lock
 * when the share mode asks for one and stores m_fd only once every step has succeeded; the calls
 * that touch the descriptor check m_fd first, where -1 means closed. Failed system calls pass
 * errno through ThrowErrno, while Abort and the destructor ignore errors of the close. The current
 * position is held by the system, not by the object.
 */
#include "platform/archive/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "platform/base/path.h"

CFile::CFile() = default;

CFile::CFile(std::string_view path, UINT nOpenFlags) {
  CFileException error;
  // Inside a constructor this reaches CFile's own Open even for a derived object, so a derived
  // class with its own Open must call it from its own constructor.
  if (!Open(path, nOpenFlags, &error)) throw error;
}

CFile::~CFile() {
  if (m_fd >= 0) ::close(m_fd);
}

// Paths may come from documents written on Windows: separators and case are resolved here.
int CFile::OpenPath(std::string_view path, int oflags) {
  return ::open(ResolvePath(path).c_str(), oflags | O_CLOEXEC, 0666);
}

BOOL CFile::Open(std::string_view path, UINT nOpenFlags, CFileException* pError) {
  const auto fail = [&](int err) {
    if (pError) *pError = CFileException(CFileException::ErrnoToException(err), err, path);
    return FALSE;
  };
  // A file that is already open is dropped first, so if the new open fails the object is left
  // closed and the old file is not restored.
  if (m_fd >= 0) Abort();
  m_strFileName.assign(path);

  int oflags = O_CLOEXEC;
  switch (nOpenFlags & 3) {
    case modeRead:
      oflags |= O_RDONLY;
      break;
    case modeWrite:
      oflags |= O_WRONLY;
      break;
    case modeReadWrite:
      oflags |= O_RDWR;
      break;
    default:
      return fail(EINVAL);
  }
  const UINT share = nOpenFlags & 0x70;
  const bool lock = share == shareExclusive || share == shareDenyWrite || share == shareDenyRead;
  const bool truncate = (nOpenFlags & modeCreate) && !(nOpenFlags & modeNoTruncate);
  if (nOpenFlags & modeCreate) oflags |= O_CREAT;
  // A locking open truncates only once it holds the lock, so that it never empties a file that
  // someone else has open.
  if (truncate && !lock) oflags |= O_TRUNC;

  const int fd = OpenPath(path, oflags);
  if (fd < 0) return fail(errno);
  // A folder opens on Linux but is no file to read or write.
  struct stat st;
  // The ternary also keeps errno from being read after a successful fstat, when its value means
  // nothing.
  const int statErr = ::fstat(fd, &st) != 0 ? errno : (S_ISDIR(st.st_mode) ? EISDIR : 0);
  if (statErr != 0) {
    ::close(fd);
    return fail(statErr);
  }
  // LOCK_NB makes the call fail at once with EWOULDBLOCK instead of waiting for the holder;
  // ErrnoToException turns that into sharingViolation.
  if (lock && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved before the close, which may overwrite errno.
    const int err = errno;
    ::close(fd);
    return fail(err);
  }
  if (truncate && lock && ::ftruncate(fd, 0) != 0) {
    const int err = errno;
    ::close(fd);
    return fail(err);
  }
  m_fd = fd;
  return TRUE;
}

void CFile::Close() {
  if (m_fd < 0) return;
  const int fd = m_fd;
  // Cleared before the close so that a throw leaves the object closed and the destructor cannot
  // close the same number again, when it may already belong to another file.
  m_fd = -1;
  if (::close(fd) != 0 && errno != EINTR) ThrowErrno(errno);
}

void CFile::Abort() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

void CFile::ThrowErrno(int err) const {
  AfxThrowFileException(CFileException::ErrnoToException(err), err, m_strFileName);
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  if (m_fd < 0) ThrowErrno(EBADF);
  auto* p = static_cast<char*>(lpBuf);
  UINT done = 0;
  while (done < nCount) {
    // One read may return fewer bytes than asked, so the loop goes on until the count is met or a
    // result of 0 marks the end: for nCount 10, reads of 6 and 4 bytes give 10.
    const ssize_t n = ::read(m_fd, p + done, nCount - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  if (m_fd < 0) ThrowErrno(EBADF);
  const auto* p = static_cast<const char*>(lpBuf);
  UINT done = 0;
  while (done < nCount) {
    const ssize_t n = ::write(m_fd, p + done, nCount - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    // Without this a write that accepts no bytes would repeat forever; it is reported as diskFull.
    if (n == 0) ThrowErrno(ENOSPC);
    done += static_cast<UINT>(n);
  }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  if (m_fd < 0) ThrowErrno(EBADF);
  const int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : -1;
  if (whence < 0) AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
  const off_t pos = ::lseek(m_fd, static_cast<off_t>(lOff), whence);
  if (pos < 0) AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
  if (m_fd < 0) ThrowErrno(EBADF);
  struct stat st;
  if (::fstat(m_fd, &st) != 0) ThrowErrno(errno);
  return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG newLen) {
  if (m_fd < 0) ThrowErrno(EBADF);
  // A larger value would not fit off_t in the cast below; EFBIG is reported as diskFull.
  if (newLen > static_cast<ULONGLONG>(std::numeric_limits<off_t>::max())) ThrowErrno(EFBIG);
  if (::ftruncate(m_fd, static_cast<off_t>(newLen)) != 0) ThrowErrno(errno);
}

ULONGLONG CFile::GetPosition() const {
  if (m_fd < 0) ThrowErrno(EBADF);
  const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
  if (pos < 0) ThrowErrno(errno);
  return static_cast<ULONGLONG>(pos);
}

void CFile::Flush() {
  if (m_fd < 0) return;
  // EINVAL and EROFS mean that the descriptor does not support syncing, which is not treated as a
  // failure.
  if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS) ThrowErrno(errno);
}

std::string CFile::GetFileName() const {
  // Both separators count, so `docs\old/a.txt` gives `a.txt`; a path that ends in a separator
  // gives an empty name.
  const size_t slash = m_strFileName.find_last_of("\\/");
  return slash == std::string::npos ? m_strFileName : m_strFileName.substr(slash + 1);
}
