/*
 * Implements a file whose bytes live either in its own vector or in the caller's buffer, with
 * m_ext telling which. Reads, writes and seeks share m_pos and m_size. Growth goes through
 * Reserve, which may move the bytes out of the caller's buffer, so a pointer from Data() must be
 * fetched after it. Close and Abort go through Detach and throw the contents away, so bytes that
 * are still wanted must be taken with Detach first.
 */
#include "platform/archive/mem_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
// Positions and lengths stay far below the point where position + count could overflow.
constexpr LONGLONG kMaxPos = 1ll << 46;
}  // namespace

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
    : m_ext(lpBuffer), m_extSize(lpBuffer ? nBufferSize : 0), m_nGrowBytes(nGrowBytes) {
  m_size = nGrowBytes == 0 ? m_extSize : 0;
}

CMemFile::CMemFile(std::string_view bytes) : m_own(bytes.begin(), bytes.end()), m_nGrowBytes(1024) {
  m_size = bytes.size();
}

std::vector<BYTE> CMemFile::Detach() {
  std::vector<BYTE> out;
  if (m_ext) {
    out.assign(m_ext, m_ext + m_size);
  } else {
    m_own.resize(m_size);
    out.swap(m_own);
  }
  m_own.clear();
  m_ext = nullptr;
  m_extSize = m_size = m_pos = 0;
  return out;
}

void CMemFile::Close() { Detach(); }

void CMemFile::Abort() { Detach(); }

void CMemFile::Reserve(size_t needed) {
  if (needed <= Capacity()) return;
  if (m_ext && m_nGrowBytes == 0) AfxThrowMemoryException();
  size_t cap = std::max(needed, Capacity() * 2);
  // Rounds up to a multiple of the granule: with capacity 1024 and granule 1024, needing 3000
  // bytes gives max(3000, 2048) = 3000, rounded to 3072. The test also keeps a granule of 0 out of
  // the division.
  if (m_nGrowBytes > 1) cap = (cap + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
  if (m_ext) {
    // The copy is complete before any member changes, so a failed allocation leaves the file as it
    // was.
    std::vector<BYTE> own;
    own.reserve(cap);
    own.assign(m_ext, m_ext + m_size);
    m_own.swap(own);
    m_ext = nullptr;
    m_extSize = 0;
  } else {
    m_own.reserve(cap);
  }
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
  if (m_pos >= m_size) return 0;
  const size_t n = std::min<size_t>(nCount, m_size - m_pos);
  std::memcpy(lpBuf, Data() + m_pos, n);
  m_pos += n;
  return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  const size_t end = m_pos + nCount;
  // Reserve may throw, so it runs before the length or position changes. With length 4 and
  // position 10, writing 3 bytes makes end 13 and zeroes bytes 4 to 9.
  Reserve(end);
  if (!m_ext && end > m_own.size()) m_own.resize(end);  // within the reserved capacity
  BYTE* data = Data();
  // A position beyond the end leaves a gap of zero bytes, as a disk file would.
  if (m_pos > m_size) std::memset(data + m_size, 0, m_pos - m_size);
  std::memcpy(data + m_pos, lpBuf, nCount);
  m_pos = end;
  m_size = std::max(m_size, end);
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
  LONGLONG base = nFrom == begin     ? 0
                  : nFrom == current ? static_cast<LONGLONG>(m_pos)
                  : nFrom == end     ? static_cast<LONGLONG>(m_size)
                                     : -1;
  if (base < 0) AfxThrowFileException(CFileException::badSeek, EINVAL);
  if ((lOff < 0 && -lOff > base) || (lOff > 0 && lOff > kMaxPos - base))
    AfxThrowFileException(CFileException::badSeek, EINVAL);
  // The result may lie beyond the length: Read then returns 0, and only a later Write extends the
  // file.
  m_pos = static_cast<size_t>(base + lOff);
  return m_pos;
}

void CMemFile::SetLength(ULONGLONG newLen) {
  if (newLen > static_cast<ULONGLONG>(kMaxPos)) AfxThrowMemoryException();
  const size_t len = static_cast<size_t>(newLen);
  if (len > m_size) {
    Reserve(len);
    // The caller's buffer may still hold old bytes past the length and is zeroed by hand; the
    // vector's resize supplies its own zeros.
    if (m_ext)
      std::memset(m_ext + m_size, 0, len - m_size);
    else
      m_own.resize(len);
  }
  if (!m_ext) m_own.resize(len);
  m_size = len;
  // CFile leaves the position alone when a file is shortened; here it is pulled back to the new
  // end.
  if (m_pos > m_size) m_pos = m_size;
}
