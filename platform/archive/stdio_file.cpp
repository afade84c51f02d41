/*
 * Puts a read buffer and, unless typeBinary is set, Windows text translation over CFile. Text
 * reads go through Get, which turns CR LF into a newline and stops at Ctrl-Z, while writes go
 * straight to CFile. Buffering leaves the system's position ahead of the reader by the unread
 * bytes, m_bufLen - m_bufPos. Writing, seeking, resizing and flushing therefore call DropBuffer
 * first.
 */
#include "platform/archive/stdio_file.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr size_t kBufferSize = 4096;
constexpr char kCtrlZ = 0x1A;
}  // namespace

CStdioFile::CStdioFile() = default;

CStdioFile::CStdioFile(std::string_view path, UINT nOpenFlags) {
  CFileException error;
  if (!Open(path, nOpenFlags, &error)) throw error;
}

BOOL CStdioFile::Open(std::string_view path, UINT nOpenFlags, CFileException* pError) {
  // Text mode is the default: typeText itself is not tested.
  m_bText = !(nOpenFlags & typeBinary);
  m_bEnded = false;
  m_bufPos = m_bufLen = 0;
  return CFile::Open(path, nOpenFlags & ~(typeText | typeBinary), pError);
}

void CStdioFile::Close() {
  // No seek back is needed for a file about to close; emptying the buffer first keeps old bytes
  // from being read even if the close throws.
  m_bufPos = m_bufLen = 0;
  CFile::Close();
}

void CStdioFile::Abort() {
  m_bufPos = m_bufLen = 0;
  CFile::Abort();
}

bool CStdioFile::Fill() {
  if (m_buf.size() < kBufferSize) m_buf.resize(kBufferSize);
  m_bufPos = 0;
  // This overwrites the buffer, so Fill may be called only when all buffered bytes have been used.
  m_bufLen = CFile::Read(m_buf.data(), static_cast<UINT>(m_buf.size()));
  return m_bufLen > 0;
}

int CStdioFile::RawGet() {
  if (m_bufPos >= m_bufLen && !Fill()) return -1;
  return static_cast<unsigned char>(m_buf[m_bufPos++]);
}

int CStdioFile::RawPeek() {
  if (m_bufPos >= m_bufLen && !Fill()) return -1;
  return static_cast<unsigned char>(m_buf[m_bufPos]);
}

int CStdioFile::Get() {
  if (m_bEnded) return -1;
  const int c = RawGet();
  if (c < 0 || !m_bText) return c;
  // m_bEnded makes later calls return -1 as well, until a write, a seek or a new Open clears it.
  if (c == kCtrlZ) {
    m_bEnded = true;
    --m_bufPos;  // the position stays on the Ctrl-Z
    return -1;
  }
  // The peek may refill the buffer, so a CR LF pair split between two fills is still joined; a CR
  // without LF is returned unchanged.
  if (c == '\r' && RawPeek() == '\n') return RawGet();
  return c;
}

void CStdioFile::DropBuffer() {
  // After a fill of 4096 bytes with 100 used, this moves the system's position back by 3996, to
  // where the reader stands.
  if (m_bufPos < m_bufLen) CFile::Seek(-static_cast<LONGLONG>(m_bufLen - m_bufPos), current);
  m_bufPos = m_bufLen = 0;
}

char* CStdioFile::ReadString(char* lpsz, UINT nMax) {
  if (nMax == 0) return nullptr;
  UINT n = 0;
  // One byte is reserved for the terminator, so nMax 5 takes at most 4 characters; a newline that
  // is read is stored too.
  while (n + 1 < nMax) {
    const int c = Get();
    if (c < 0) break;
    lpsz[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  lpsz[n] = '\0';
  // Null signals the end of the input; with nMax 1 nothing was read, so the empty string is
  // returned instead.
  return n == 0 && nMax > 1 ? nullptr : lpsz;
}

BOOL CStdioFile::ReadString(std::string& rString) {
  rString.clear();
  // The first Get tells an empty line from the end of the file: a lone newline gives TRUE and an
  // empty string. A last line without a newline is still returned.
  int c = Get();
  if (c < 0) return FALSE;
  while (c >= 0 && c != '\n') {
    rString.push_back(static_cast<char>(c));
    c = Get();
  }
  return TRUE;
}

void CStdioFile::WriteString(std::string_view text) { Write(text.data(), static_cast<UINT>(text.size())); }

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
  auto* out = static_cast<char*>(lpBuf);
  UINT n = 0;
  if (!m_bText) {
    while (n < nCount) {
      // Reading directly from the file is correct only once the buffer is used up, otherwise the
      // bytes would arrive out of order.
      if (m_bufPos >= m_bufLen) {
        // Large reads bypass the buffer.
        if (nCount - n >= kBufferSize) return n + CFile::Read(out + n, nCount - n);
        if (!Fill()) break;
      }
      const size_t k = std::min<size_t>(nCount - n, m_bufLen - m_bufPos);
      std::memcpy(out + n, m_buf.data() + m_bufPos, k);
      m_bufPos += k;
      n += static_cast<UINT>(k);
    }
    return n;
  }
  while (n < nCount) {
    const int c = Get();
    if (c < 0) break;
    out[n++] = static_cast<char>(c);
  }
  return n;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
  DropBuffer();
  m_bEnded = false;
  const auto* p = static_cast<const char*>(lpBuf);
  if (!m_bText) {
    CFile::Write(p, nCount);
    return;
  }
  std::string out;
  out.reserve(nCount + nCount / 16);
  // Each newline gains a CR, so the three characters `a\nb` take four bytes in the file, and
  // positions count those translated bytes.
  for (UINT i = 0; i < nCount; ++i) {
    if (p[i] == '\n') out.push_back('\r');
    out.push_back(p[i]);
  }
  CFile::Write(out.data(), static_cast<UINT>(out.size()));
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
  DropBuffer();
  m_bEnded = false;
  return CFile::Seek(lOff, nFrom);
}

// With the system at 4096 and 3996 bytes unread, the position reported is 100.
ULONGLONG CStdioFile::GetPosition() const { return CFile::GetPosition() - (m_bufLen - m_bufPos); }

void CStdioFile::SetLength(ULONGLONG newLen) {
  DropBuffer();
  CFile::SetLength(newLen);
}

void CStdioFile::Flush() {
  DropBuffer();
  CFile::Flush();
}
