// A binary file of the operating system, with the framework's open modes and share modes.
//
// Share modes: a deny mode (shareDenyWrite, shareDenyRead, shareExclusive) takes an exclusive
// advisory lock on the file for as long as it stays open, and the open fails with
// CFileException::sharingViolation when another open file (of this or another process) holds such
// a lock. shareCompat and shareDenyNone take no lock and ignore the locks of others.
#pragma once

#include <string>
#include <string_view>

#include "platform/archive/file_exception.h"
#include "platform/base/types.h"

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  CFile();
  // Opens the file, throwing CFileException on failure.
  CFile(std::string_view path, UINT nOpenFlags);
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  // Closes the file if it is open; errors of that close are not reported (call Close for them).
  virtual ~CFile();

  // Opens the file; on failure returns FALSE and fills pError when given. Paths may use `\` as
  // the separator.
  virtual BOOL Open(std::string_view path, UINT nOpenFlags, CFileException* pError = nullptr);
  virtual void Close();
  // Closes without reporting errors.
  virtual void Abort();

  // Returns the number of bytes read, fewer than asked only at the end of the file.
  virtual UINT Read(void* lpBuf, UINT nCount);
  virtual void Write(const void* lpBuf, UINT nCount);
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG newLen);
  virtual ULONGLONG GetPosition() const;
  // Writes what the system holds for the file to the disk.
  virtual void Flush();

  // The path as given to Open, and its last component.
  std::string GetFilePath() const { return m_strFileName; }
  std::string GetFileName() const;
  BOOL IsOpen() const { return m_fd >= 0; }

 protected:
  [[noreturn]] void ThrowErrno(int err) const;
  std::string m_strFileName;

 private:
  // Every open of a path by name goes through here.
  static int OpenPath(std::string_view path, int oflags);

  int m_fd = -1;
};
