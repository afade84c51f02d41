// A file held in memory: growable, or laid over a buffer the caller gives.
#pragma once

#include <string_view>
#include <vector>

#include "platform/archive/file.h"

class CMemFile : public CFile {
 public:
  // An empty file that grows as it is written; nGrowBytes is the granule of its capacity (the
  // capacity at least doubles on each growth, so writing n bytes costs O(n)).
  explicit CMemFile(UINT nGrowBytes = 1024);
  // A file over the caller's buffer. With nGrowBytes 0 the file holds the buffer's bytes and
  // cannot grow beyond it (writing past the end raises CMemoryException); otherwise it starts
  // empty and moves into memory of its own when it outgrows the buffer. The caller keeps the
  // buffer alive while the file uses it.
  CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  // A file holding a copy of the bytes, positioned at the start.
  explicit CMemFile(std::string_view bytes);
  ~CMemFile() override = default;

  // Takes the bytes out of the file (copied when they live in the caller's buffer); the file is
  // empty afterwards.
  std::vector<BYTE> Detach();

  void Close() override;
  void Abort() override;
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetLength() const override { return m_size; }
  void SetLength(ULONGLONG newLen) override;
  ULONGLONG GetPosition() const override { return m_pos; }
  void Flush() override {}

 private:
  void Reserve(size_t needed);

  std::vector<BYTE> m_own;  // its size is the file's length
  BYTE* m_ext = nullptr;  // the caller's buffer while the file lives in it
  size_t m_extSize = 0;
  size_t m_size = 0;
  size_t m_pos = 0;
  UINT m_nGrowBytes;

  BYTE* Data() { return m_ext ? m_ext : m_own.data(); }
  size_t Capacity() const { return m_ext ? m_extSize : m_own.capacity(); }
};
