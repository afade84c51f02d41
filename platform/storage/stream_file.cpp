/*
 * Moves stream bytes between files and memory by position. A CStreamFile writes into a nameless
 * file and tracks position and size itself; Source then shares that file's descriptor together
 * with the size at that moment, and Open makes a reader that starts at byte 0. A CStreamReadFile
 * turns such a forward-only reader, or bytes in memory, into a file that can seek. The descriptor
 * stays open until the last file, source or reader holding it is gone.
 */
#include "platform/storage/stream_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/base/path.h"
#include "platform/storage/storage_exception.h"
#include "platform/system/temp_file.h"

namespace {

// Bytes moved per system call.
constexpr size_t kChunk = size_t{8} << 20;

[[noreturn]] void ThrowFileError(int err, const std::string& fileName, const char* what) {
  throw CStorageException(CStorageException::CauseFromErrno(err), fileName, what, err);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // For a file directly under the root, substr would give an empty path, so "/" is returned by
  // name.
  return slash == 0 ? "/" : path.substr(0, slash);
}

class FileStreamReader : public CStreamReader {
 public:
  FileStreamReader(std::shared_ptr<const SharedFd> fd, std::string fileName)
      : fd_(std::move(fd)), fileName_(std::move(fileName)) {}
  void Read(uint8_t* dest, size_t count) override {
    while (count > 0) {
      // pread leaves the descriptor's own position alone, so readers sharing one descriptor do not
      // disturb each other. It may return fewer bytes than asked, hence the loop.
      const ssize_t n = pread(fd_->fd, dest, std::min(count, kChunk), static_cast<off_t>(offset_));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ThrowFileError(errno, fileName_, "cannot read the file");
      // The end of the file before count bytes are read is an error here, because Read has no way
      // to report a short result.
      if (n == 0)
        throw CStorageException(CStorageException::invalidFile, fileName_, "the file became shorter");
      dest += n, count -= static_cast<size_t>(n), offset_ += static_cast<uint64_t>(n);
    }
  }

 private:
  std::shared_ptr<const SharedFd> fd_;
  std::string fileName_;
  uint64_t offset_ = 0;
};

}  // namespace

SharedFd::~SharedFd() {
  if (fd >= 0) close(fd);
}

std::unique_ptr<CStreamReader> CFileStreamSource::Open() const {
  return std::make_unique<FileStreamReader>(fd_, fileName_);
}

CStreamFile::CStreamFile(const std::string& target) : target_(ResolvePath(target)) {
  int fd = open(FolderOf(target_).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  // These errors can mean that the kernel or the folder's file system does not support O_TMPFILE;
  // others, such as a missing folder, are reported at once.
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    std::string named;
    fd = CreateTempBeside(target_, 0600, &named);
    if (fd >= 0) unlink(named.c_str());
  }
  if (fd < 0) ThrowFileError(errno, target_, "cannot create the file");
  fd_ = std::make_shared<const SharedFd>(fd);
  // Close and Abort drop only fd_. This second reference keeps the nameless file's bytes in
  // existence for a later Source.
  keep_ = fd_;
  m_strFileName = target_;
}

CStreamFile::~CStreamFile() = default;

void CStreamFile::Require() const {
  // fd_ is empty after Close or Abort, so reading, writing, seeking and resizing fail from then
  // on.
  if (!fd_) throw CFileException(CFileException::invalidFile, -1, target_);
}

UINT CStreamFile::Read(void* lpBuf, UINT nCount) {
  Require();
  auto* dest = static_cast<uint8_t*>(lpBuf);
  UINT done = 0;
  while (done < nCount && pos_ < size_) {
    // The smaller value is taken in 64 bits before narrowing, so a large remainder of the file is
    // not cut off.
    const size_t want = static_cast<size_t>(std::min<uint64_t>(nCount - done, size_ - pos_));
    const ssize_t n = pread(fd_->fd, dest + done, std::min(want, kChunk), static_cast<off_t>(pos_));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowFileError(errno, target_, "cannot read the file");
    if (n == 0) break;
    done += static_cast<UINT>(n), pos_ += static_cast<uint64_t>(n);
  }
  return done;
}

void CStreamFile::Write(const void* lpBuf, UINT nCount) {
  Require();
  const auto* src = static_cast<const uint8_t*>(lpBuf);
  size_t left = nCount;
  while (left > 0) {
    const ssize_t n = pwrite(fd_->fd, src, std::min(left, kChunk), static_cast<off_t>(pos_));
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing, with no error, is a full disk.
    if (n <= 0) ThrowFileError(n < 0 ? errno : ENOSPC, target_, "cannot write the file");
    src += n, left -= static_cast<size_t>(n), pos_ += static_cast<uint64_t>(n);
  }
  // Overwriting inside the file leaves the size alone: 10 bytes written at position 0 of a
  // 100-byte file still give 100.
  size_ = std::max(size_, pos_);
}

ULONGLONG CStreamFile::Seek(LONGLONG lOff, UINT nFrom) {
  Require();
  const LONGLONG base = nFrom == begin ? 0 : nFrom == current ? LONGLONG(pos_) : LONGLONG(size_);
  // At position 10, an offset of -10 from the current position lands on 0, and -11 is refused.
  if (lOff < -base) throw CFileException(CFileException::badSeek, -1, target_);
  pos_ = static_cast<uint64_t>(base + lOff);
  return pos_;
}

void CStreamFile::SetLength(ULONGLONG newLen) {
  Require();
  if (ftruncate(fd_->fd, static_cast<off_t>(newLen)) != 0)
    ThrowFileError(errno, target_, "cannot write the file");
  // The position is not moved. After a cut it may lie past the end, where Read returns 0.
  size_ = newLen;
}

std::shared_ptr<const CStreamSource> CStreamFile::Source() const {
  // The size is fixed here, so bytes appended later are outside this source. Overwriting earlier
  // bytes would show through, since both use the same file.
  return std::make_shared<CFileStreamSource>(keep_, size_, target_);
}

// ---- streams read in place --------------------------------------------------------------------

CStreamReadFile::CStreamReadFile(std::shared_ptr<const CStreamSource> source, std::string name)
    : source_(std::move(source)), size_(source_ ? source_->Size() : 0) {
  m_strFileName = std::move(name);
}

CStreamReadFile::CStreamReadFile(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string name)
    : bytes_(std::move(bytes)), size_(bytes_ ? bytes_->size() : 0) {
  m_strFileName = std::move(name);
}

CStreamReadFile::~CStreamReadFile() = default;

UINT CStreamReadFile::Read(void* lpBuf, UINT nCount) {
  if (pos_ >= size_ || nCount == 0) return 0;
  const size_t n = static_cast<size_t>(std::min<uint64_t>(nCount, size_ - pos_));
  auto* dest = static_cast<uint8_t*>(lpBuf);
  if (bytes_) {
    std::copy_n(bytes_->data() + pos_, n, dest);
  } else {
    if (!source_) return 0;
    // A reader only goes forward, so a position behind it needs a new reader from the first byte.
    // With the reader at 100 and the position at 40, it is reopened and 40 bytes are skipped.
    if (!reader_ || readAt_ > pos_) {
      reader_ = source_->Open();
      readAt_ = 0;
    }
    // A seek forward skips through the stream in pieces the size of this read.
    while (readAt_ < pos_) {
      const size_t skip = static_cast<size_t>(std::min<uint64_t>(n, pos_ - readAt_));
      // Skipped bytes land in the caller's buffer, which the real read then overwrites. With a
      // 10-byte read and 25 bytes to skip, the pieces are 10, 10 and 5.
      reader_->Read(dest, skip);
      readAt_ += skip;
    }
    reader_->Read(dest, n);
    readAt_ += n;
  }
  pos_ += n;
  return static_cast<UINT>(n);
}

void CStreamReadFile::Write(const void*, UINT) {
  throw CStorageException(CStorageException::accessDenied, m_strFileName, "a stream read in place");
}

void CStreamReadFile::SetLength(ULONGLONG) {
  throw CStorageException(CStorageException::accessDenied, m_strFileName, "a stream read in place");
}

ULONGLONG CStreamReadFile::Seek(LONGLONG lOff, UINT nFrom) {
  const LONGLONG base = nFrom == begin     ? 0
                        : nFrom == current ? static_cast<LONGLONG>(pos_)
                                           : static_cast<LONGLONG>(size_);
  const LONGLONG to = base + lOff;
  if (lOff > 0 && to < base) throw CStorageException(CStorageException::badSeek, m_strFileName, "seek");
  if (to < 0) throw CStorageException(CStorageException::badSeek, m_strFileName, "seek before the start");
  // A position past the end is accepted; Read returns 0 there.
  pos_ = static_cast<uint64_t>(to);
  return pos_;
}

void CStreamReadFile::Abort() {
  reader_.reset();
  source_.reset();
  bytes_.reset();
  // With the size at 0, later reads return 0 instead of throwing, unlike a closed CStreamFile.
  size_ = pos_ = readAt_ = 0;
}
