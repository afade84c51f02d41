// A file read and written as text, as the C runtime of Windows does in text mode: reading turns
// CR LF into LF and stops at a Ctrl-Z (0x1A) byte, which ends a text file; writing turns LF into
// CR LF. Bytes are passed as they are otherwise (ANSI text stays in its code page; decode it with
// DecodeAnsiText). Opened with typeBinary, no translation takes place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/archive/file.h"

class CStdioFile : public CFile {
 public:
  CStdioFile();
  // Opens the file, throwing CFileException on failure.
  CStdioFile(std::string_view path, UINT nOpenFlags);

  BOOL Open(std::string_view path, UINT nOpenFlags, CFileException* pError = nullptr) override;
  void Close() override;
  void Abort() override;

  // Reads up to nMax - 1 bytes of one line, the LF included, and ends them with a NUL byte.
  // Returns lpsz, or null when the file ended before any byte was read.
  char* ReadString(char* lpsz, UINT nMax);
  // Reads one line without its LF. Returns FALSE when the file ended before any byte was read.
  BOOL ReadString(std::string& rString);
  void WriteString(std::string_view text);

  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetPosition() const override;
  void SetLength(ULONGLONG newLen) override;
  void Flush() override;

 private:
  // The next byte after translation, or -1 at the end of the text.
  int Get();
  int RawGet();
  int RawPeek();
  bool Fill();
  // Puts the operating system's position back where reading stopped and forgets the buffer.
  void DropBuffer();

  bool m_bText = true;
  bool m_bEnded = false;  // a Ctrl-Z was read
  std::vector<char> m_buf;
  size_t m_bufPos = 0;
  size_t m_bufLen = 0;
};
