// Streams kept in files: the bytes of a file read by position (a flat file opened as a compound
// file, or a stream written ahead of a save), and the temporary file that a stream is written
// into before its compound file is saved, so that a large stream (a document's archive) never
// has to be held in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/archive/file.h"
#include "platform/storage/stream_source.h"

// A descriptor shared by the readers and writers of one file, closed with the last of them.
struct SharedFd {
  explicit SharedFd(int descriptor) : fd(descriptor) {}
  ~SharedFd();
  SharedFd(const SharedFd&) = delete;
  SharedFd& operator=(const SharedFd&) = delete;
  int fd;
};

// The first size bytes of a file, read by position (so several readers may read at once).
class CFileStreamSource : public CStreamSource {
 public:
  CFileStreamSource(std::shared_ptr<const SharedFd> fd, uint64_t size, std::string fileName)
      : fd_(std::move(fd)), size_(size), fileName_(std::move(fileName)) {}
  uint64_t Size() const override { return size_; }
  std::unique_ptr<CStreamReader> Open() const override;

 private:
  std::shared_ptr<const SharedFd> fd_;
  uint64_t size_;
  std::string fileName_;
};

// A new, empty file without a name in the folder of the file about to be saved (its bytes go to
// the same disk, and the system removes them when the last user lets go, whatever happens to the
// program). Where the folder's file system cannot make such files, a file of the temporary-file
// pattern (temp_file.h) is made and its name removed at once. Failures throw CFileException with
// the cause and the target's name.
class CStreamFile : public CFile {
 public:
  explicit CStreamFile(const std::string& target);
  ~CStreamFile() override;

  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetLength() const override { return size_; }
  void SetLength(ULONGLONG newLen) override;
  ULONGLONG GetPosition() const override { return pos_; }
  void Flush() override {}
  // Both keep the bytes for Source; the descriptor closes with the last source.
  void Close() override { fd_.reset(); }
  void Abort() override { fd_.reset(); }

  // The bytes written so far. The source keeps the file alive after this object is gone.
  std::shared_ptr<const CStreamSource> Source() const;

 private:
  void Require() const;

  std::shared_ptr<const SharedFd> fd_;
  std::shared_ptr<const SharedFd> keep_;  // the bytes, for Source after Close
  std::string target_;
  uint64_t size_ = 0;
  uint64_t pos_ = 0;
};

// A stream read from its start as a file, for an archive that loads from it: the bytes stay where
// the stream keeps them (in its compound file, or in memory once written), so reading holds no
// copy of the stream. GetLength is the stream's size; a seek takes effect at the next read (a seek
// back reads the stream again from its start up to there, which an archive's closing seek never
// needs). It cannot be written.
class CStreamReadFile : public CFile {
 public:
  CStreamReadFile(std::shared_ptr<const CStreamSource> source, std::string name);
  CStreamReadFile(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string name);
  ~CStreamReadFile() override;

  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetLength() const override { return size_; }
  void SetLength(ULONGLONG newLen) override;
  ULONGLONG GetPosition() const override { return pos_; }
  void Flush() override {}
  void Close() override { Abort(); }
  void Abort() override;

 private:
  std::shared_ptr<const CStreamSource> source_;
  std::shared_ptr<const std::vector<uint8_t>> bytes_;
  std::unique_ptr<CStreamReader> reader_;
  uint64_t size_ = 0;
  uint64_t pos_ = 0;     // where the next read starts
  uint64_t readAt_ = 0;  // where the reader stands
};
