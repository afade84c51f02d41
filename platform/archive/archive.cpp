/*
 * Moves scalars, strings, counts and object graphs between memory and a CFile through one buffer.
 * The inline fast paths work on the buffer pointers alone; when these show too little room or
 * data, the slow functions check the direction and the file, then flush or refill. Objects and
 * classes are numbered in order of first appearance, by a map from address to index when storing
 * and by an array when loading. Both directions must assign these numbers at the same points of
 * the stream, otherwise later references resolve to the wrong entry.
 */
#include "platform/archive/archive.h"

#include <algorithm>

#include "platform/archive/exception.h"
#include "platform/base/codec.h"

namespace {

constexpr WORD kNullTag = 0x0000;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000;
// Indexes stay below the class flag of the long form.
constexpr DWORD kMaxMapCount = 0x7FFFFFFE;
// The stored class names are at most this long; longer ones are no class of this program.
constexpr WORD kMaxClassNameLength = 63;
// Objects that hold objects read them from inside their own Serialize; a file could nest them
// deeper than the stack allows, and no document nests them anywhere near this deep.
constexpr int kMaxObjectDepth = 1000;

// Tests eight bytes at a time by their high bits, then the remaining tail singly. The memcpy
// allows a start address that is not aligned. An empty string counts as ASCII.
bool IsAscii(std::string_view s) {
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    if (w & 0x8080808080808080ull) return false;
  }
  for (; i < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
  return true;
}

// UTF-16LE units to UTF-8; a surrogate without its partner becomes U+FFFD.
std::string Utf16ToUtf8(const BYTE* p, size_t units) {
  std::string out;
  out.reserve(units);
  for (size_t i = 0; i < units; ++i) {
    char32_t u = p[2 * i] | (p[2 * i + 1] << 8);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
      const char32_t v = p[2 * i + 2] | (p[2 * i + 3] << 8);
      if (v >= 0xDC00 && v <= 0xDFFF) {
        // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        u = 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
        ++i;
      }
    }
    // A combined pair is at least 0x10000, so only unpaired surrogates still fall in this range.
    if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;
    AppendUtf8(out, u);
  }
  return out;
}

}  // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize)
    : m_pFile(pFile),
      m_nMode(nMode),
      m_nBufSize(static_cast<size_t>(std::max(nBufSize, 16))),
      m_buf(new BYTE[m_nBufSize]) {
  if (pFile) m_strFileName = pFile->GetFilePath();
  // The pointers of the other direction stay empty, so that using the archive against its
  // direction falls to the slow path, which raises the exception.
  m_rdCur = m_rdMax = m_wrCur = m_wrMax = m_buf.get();
  if (IsStoring()) m_wrMax = m_buf.get() + m_nBufSize;
  // Slot 0 stands for the null reference. It also lines the array up with m_nMapCount, which
  // starts at 1, so that an index is a position in the array.
  if (IsLoading()) m_loadArray.push_back(LoadEntry{nullptr, nullptr, 0});
}

CArchive::~CArchive() {
  if (m_pFile && !(m_nMode & bNoFlushOnDelete)) {
    try {
      Close();
    } catch (...) {
      // A destructor cannot report it; Close does.
    }
  }
}

void CArchive::Throw(int cause) const { AfxThrowArchiveException(cause, m_strFileName); }

void CArchive::CheckUsable(bool storing) const {
  if (storing && IsLoading()) Throw(CArchiveException::readOnly);
  if (!storing && IsStoring()) Throw(CArchiveException::writeOnly);
  if (!m_pFile) Throw(CArchiveException::genericException);
}

void CArchive::FlushBuffer() {
  const size_t n = static_cast<size_t>(m_wrCur - m_buf.get());
  // The cursor is reset before the write, so if Write throws, the destructor's Close does not send
  // the same bytes again.
  m_wrCur = m_buf.get();
  if (n) m_pFile->Write(m_buf.get(), static_cast<UINT>(n));
}

// Overwrites the whole buffer, so it may be called only when every buffered byte has been
// consumed. False means that the file gave no more data.
bool CArchive::FillBuffer() {
  const UINT got = m_pFile->Read(m_buf.get(), static_cast<UINT>(m_nBufSize));
  m_rdCur = m_buf.get();
  m_rdMax = m_buf.get() + got;
  return got > 0;
}

void CArchive::Flush() {
  if (!m_pFile) return;
  if (IsStoring()) {
    FlushBuffer();
  } else {
    const size_t unread = static_cast<size_t>(m_rdMax - m_rdCur);
    // The file is ahead of the reader by the unread bytes: with 4096 buffered and 100 handed out,
    // it goes back 3996.
    if (unread) m_pFile->Seek(-static_cast<LONGLONG>(unread), CFile::current);
    m_rdCur = m_rdMax = m_buf.get();
  }
}

void CArchive::Close() {
  if (!m_pFile) return;
  // If this throws, the archive stays attached to the file, since Abort is not reached.
  Flush();
  Abort();
}

void CArchive::Abort() {
  m_pFile = nullptr;
  // With all pointers equal there is neither room nor data, so the next field access takes the
  // slow path and raises an exception there.
  m_rdCur = m_rdMax = m_wrCur = m_wrMax = m_buf.get();
}

// Splits a field over the buffer's end: a 4-byte value with 1 byte of room stores 1 byte, flushes,
// then stores the other 3.
void CArchive::WriteSlow(const void* p, size_t n) {
  CheckUsable(true);
  const auto* src = static_cast<const BYTE*>(p);
  while (n > 0) {
    if (m_wrCur == m_wrMax) FlushBuffer();
    const size_t k = std::min(n, static_cast<size_t>(m_wrMax - m_wrCur));
    std::memcpy(m_wrCur, src, k);
    m_wrCur += k;
    src += k;
    n -= k;
  }
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
  // A loading archive has no room here, so a write of one byte or more falls through to
  // CheckUsable.
  if (static_cast<size_t>(m_wrMax - m_wrCur) >= nMax) {
    std::memcpy(m_wrCur, lpBuf, nMax);
    m_wrCur += nMax;
    return;
  }
  CheckUsable(true);
  if (nMax >= m_nBufSize) {
    // A block larger than the buffer goes to the file directly, after what is buffered.
    FlushBuffer();
    m_pFile->Write(lpBuf, nMax);
    return;
  }
  WriteSlow(lpBuf, nMax);
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
  auto* dst = static_cast<BYTE*>(lpBuf);
  size_t k = std::min<size_t>(nMax, static_cast<size_t>(m_rdMax - m_rdCur));
  std::memcpy(dst, m_rdCur, k);
  m_rdCur += k;
  size_t done = k;
  if (done == nMax) return nMax;
  CheckUsable(false);
  while (done < nMax) {
    const size_t want = nMax - done;
    // The buffer is empty at this point, so reading past it straight into the destination keeps
    // the bytes in order. Only requests smaller than the buffer go through FillBuffer.
    if (want >= m_nBufSize) {
      const UINT got = m_pFile->Read(dst + done, static_cast<UINT>(want));
      done += got;
      if (got == 0) break;
      continue;
    }
    if (!FillBuffer()) break;
    k = std::min(want, static_cast<size_t>(m_rdMax - m_rdCur));
    std::memcpy(dst + done, m_rdCur, k);
    m_rdCur += k;
    done += k;
  }
  return static_cast<UINT>(done);
}

void CArchive::ReadSlow(void* p, size_t n) {
  CheckUsable(false);
  auto* dst = static_cast<BYTE*>(p);
  while (n > 0) {
    // Running out of data midway raises the exception with the first part of the destination
    // already overwritten.
    if (m_rdCur == m_rdMax && !FillBuffer()) Throw(CArchiveException::endOfFile);
    const size_t k = std::min(n, static_cast<size_t>(m_rdMax - m_rdCur));
    std::memcpy(dst, m_rdCur, k);
    m_rdCur += k;
    dst += k;
    n -= k;
  }
}

void CArchive::ReadBytes(void* lpBuf, size_t nCount) {
  auto* dst = static_cast<BYTE*>(lpBuf);
  while (nCount > 0) {
    // Read takes a 32-bit size, so larger requests are split into pieces of at most 1 GiB.
    const UINT chunk = static_cast<UINT>(std::min<size_t>(nCount, 0x40000000));
    if (Read(dst, chunk) != chunk) Throw(CArchiveException::endOfFile);
    dst += chunk;
    nCount -= chunk;
  }
}

ULONGLONG CArchive::GetBytesRemaining() const {
  if (!IsLoading() || !m_pFile) return 0;
  // The file's position is already past the buffered block, so the unread part of the buffer is
  // added to what follows in the file.
  const ULONGLONG buffered = static_cast<ULONGLONG>(m_rdMax - m_rdCur);
  const ULONGLONG length = m_pFile->GetLength(), position = m_pFile->GetPosition();
  return buffered + (length > position ? length - position : 0);
}

void CArchive::RequireRemaining(ULONGLONG n) const {
  // Answers from the buffer alone when it can, which spares asking the file for its length. In a
  // storing archive the difference is 0, so any n above 0 reaches CheckUsable.
  if (n <= static_cast<ULONGLONG>(m_rdMax - m_rdCur)) return;
  CheckUsable(false);
  if (n > GetBytesRemaining()) Throw(CArchiveException::endOfFile);
}

// ---- strings -------------------------------------------------------------------------------

void CArchive::WriteLength(size_t n) {
  // 300 is stored as FF 2C 01. The WORD form stops before 0xFFFE because that value marks a UTF-16
  // string, so 65534 already takes the long form: FF FF FF FE FF 00 00.
  if (n < 0xFF) {
    *this << static_cast<BYTE>(n);
  } else if (n < 0xFFFE) {
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(n);
  } else {
    if (n > 0xFFFFFFFFu) Throw(CArchiveException::genericException);
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(n);
  }
}

// The result counts bytes for a plain string but 16-bit units when wide is set; the caller has to
// double it in that case.
ULONGLONG CArchive::ReadLength(bool& wide) {
  wide = false;
  BYTE b;
  *this >> b;
  if (b < 0xFF) return b;
  WORD w;
  *this >> w;
  if (w == 0xFFFE) {
    // The marker of a UTF-16 string; its length follows in the same forms.
    wide = true;
    *this >> b;
    if (b < 0xFF) return b;
    *this >> w;
  }
  if (w < 0xFFFF) return w;
  DWORD d;
  *this >> d;
  return d;
}

void CArchive::WriteStringBytes(std::string_view bytes) {
  WriteLength(bytes.size());
  Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

CArchive& CArchive::operator<<(std::string_view s) {
  // ASCII text has the same bytes in both encodings, so it skips the conversion.
  if (IsAscii(s))
    WriteStringBytes(s);
  else
    WriteStringBytes(Utf8ToCp932(s));
  return *this;
}

void CArchive::ReadStringImpl(std::string& out, bool toUtf8) {
  bool wide;
  const ULONGLONG len = ReadLength(wide);
  // The length is at most 0xFFFFFFFF, so doubling it in 64 bits cannot overflow.
  const ULONGLONG bytes = wide ? len * 2 : len;
  RequireRemaining(bytes);
  if (!wide) {
    out.resize(static_cast<size_t>(bytes));
    ReadBytes(out.data(), out.size());
    if (toUtf8 && !IsAscii(out)) out = Cp932ToUtf8(out);
    return;
  }
  std::vector<BYTE> units(static_cast<size_t>(bytes));
  ReadBytes(units.data(), units.size());
  out = Utf16ToUtf8(units.data(), static_cast<size_t>(len));
  // Wide text always passes through UTF-8 first, so the raw form needs this second conversion to
  // CP932.
  if (!toUtf8) out = Utf8ToCp932(out);
}

CArchive& CArchive::operator>>(std::string& s) {
  ReadStringImpl(s, true);
  return *this;
}

std::string CArchive::ReadStringBytes() {
  std::string s;
  ReadStringImpl(s, false);
  return s;
}

// ---- counts --------------------------------------------------------------------------------

void CArchive::WriteCount(size_t count) {
  // 65535 itself must take the long form, FF FF FF FF 00 00, because that WORD announces the
  // DWORD.
  if (count < 0xFFFF) {
    *this << static_cast<WORD>(count);
  } else {
    if (count > 0xFFFFFFFFu) Throw(CArchiveException::genericException);
    *this << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(count);
  }
}

DWORD CArchive::ReadCount() {
  WORD w;
  *this >> w;
  DWORD n = w;
  if (w == 0xFFFF) *this >> n;
  // Every element takes at least one byte, so a count beyond the bytes left is damage.
  RequireRemaining(n);
  return n;
}

// ---- object references ---------------------------------------------------------------------

DWORD CArchive::NextMapIndex() {
  if (m_nMapCount >= kMaxMapCount) Throw(CArchiveException::badIndex);
  return m_nMapCount++;
}

void CArchive::WriteIndex(DWORD index, bool isClass) {
  // Class 5 becomes 0x8005. Index 0x7FFF cannot use the short form because that WORD is the long
  // form's marker; class 0x9000 becomes 0x7FFF followed by 0x80009000.
  if (index < kBigObjectTag) {
    *this << static_cast<WORD>(isClass ? (kClassTag | index) : index);
  } else {
    *this << kBigObjectTag << (isClass ? (kBigClassTag | index) : index);
  }
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
  CheckUsable(true);
  // A run of objects of one class is answered here without a map lookup.
  if (pClassRef == m_pLastClass) {
    WriteIndex(m_nLastClassIndex, true);
    return;
  }
  if (auto it = m_storeMap.find(pClassRef); it != m_storeMap.end()) {
    m_pLastClass = pClassRef;
    m_nLastClassIndex = it->second;
    WriteIndex(it->second, true);
    return;
  }
  const std::string_view name(pClassRef->m_lpszClassName);
  // Refused before any byte of the class is written, under the same length limit that ReadClass
  // applies.
  if (!pClassRef->IsSerializable() || name.empty() || name.size() > kMaxClassNameLength)
    Throw(CArchiveException::badClass);
  *this << kNewClassTag << static_cast<WORD>(pClassRef->m_wSchema) << static_cast<WORD>(name.size());
  Write(name.data(), static_cast<UINT>(name.size()));
  const DWORD index = NextMapIndex();
  m_storeMap.emplace(pClassRef, index);
  m_pLastClass = pClassRef;
  m_nLastClassIndex = index;
}

void CArchive::WriteObject(const CObject* pOb) {
  CheckUsable(true);
  if (pOb == nullptr) {
    *this << kNullTag;
    return;
  }
  // Objects are recognised by address, so a stored object must stay alive until storing ends.
  // Another object created at a freed address would be written as a reference to the old one.
  if (auto it = m_storeMap.find(pOb); it != m_storeMap.end()) {
    WriteIndex(it->second, false);
    return;
  }
  WriteClass(pOb->GetRuntimeClass());
  // The class gets its number before the object, the order in which ReadObject counts them.
  // Entering the object before Serialize makes a cycle back to it come out as a reference instead
  // of endless recursion.
  m_storeMap.emplace(pOb, NextMapIndex());
  // Storing does not change the object; Serialize serves both directions.
  const_cast<CObject*>(pOb)->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema,
                                         DWORD* pObTag) {
  CheckUsable(false);
  WORD wTag;
  *this >> wTag;
  DWORD obTag;
  if (wTag == kBigObjectTag)
    *this >> obTag;
  else
    obTag = (static_cast<DWORD>(wTag & kClassTag) << 16) | (wTag & ~kClassTag);

  const CRuntimeClass* pClassRef;
  UINT nSchema;
  // This has to be tested before the class flag, because 0xFFFF carries that flag too and would be
  // taken for a reference to class 0x7FFF.
  if (wTag == kNewClassTag) {
    WORD schema, nLen;
    *this >> schema >> nLen;
    if (nLen == 0 || nLen > kMaxClassNameLength) Throw(CArchiveException::badClass);
    // The name is stored without a terminator and none is added, so each use passes nLen along.
    char name[kMaxClassNameLength];
    ReadBytes(name, nLen);
    pClassRef = CRuntimeClass::FromName(std::string_view(name, nLen));
    if (pClassRef == nullptr) {
      CArchiveException e(CArchiveException::badClass, m_strFileName);
      // An unknown class is reported with its name, so that the handler can tell which one the
      // file asked for.
      e.m_strClassName.assign(name, nLen);
      throw e;
    }
    if (!pClassRef->IsSerializable()) Throw(CArchiveException::badClass);
    // The schema must match exactly; neither an older nor a newer one is accepted.
    if (schema != pClassRef->m_wSchema) Throw(CArchiveException::badSchema);
    nSchema = schema;
    NextMapIndex();
    m_loadArray.push_back(LoadEntry{nullptr, pClassRef, nSchema});
  } else if (obTag & kBigClassTag) {
    const DWORD index = obTag & ~kBigClassTag;
    // Slot 0 and object entries have no pClass, so a class tag that points at one of them is
    // refused.
    if (index == 0 || index >= m_loadArray.size() || m_loadArray[index].pClass == nullptr)
      Throw(CArchiveException::badIndex);
    pClassRef = m_loadArray[index].pClass;
    nSchema = m_loadArray[index].nSchema;
  } else {
    // An object tag is returned unchecked; ReadObject tests it against the array.
    if (pObTag) *pObTag = obTag;
    return nullptr;
  }
  if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested)) Throw(CArchiveException::badClass);
  if (pSchema) *pSchema = nSchema;
  if (pObTag) *pObTag = obTag;
  return pClassRef;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested, BOOL* pbNewObject) {
  if (pbNewObject) *pbNewObject = FALSE;
  UINT nSchema = 0;
  DWORD obTag = 0;
  const CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
  if (pClassRef == nullptr) {
    // A reference to an object read before, or null.
    if (obTag >= m_loadArray.size() || m_loadArray[obTag].pClass != nullptr)
      Throw(CArchiveException::badIndex);
    CObject* pOb = m_loadArray[obTag].pOb;
    if (obTag != 0 && pOb == nullptr) Throw(CArchiveException::badIndex);  // its reading failed
    // ReadClass returns early for object tags, before its own class check, so the type of an
    // object read earlier is checked here.
    if (pOb && pClassRefRequested && !pOb->IsKindOf(pClassRefRequested)) Throw(CArchiveException::badClass);
    return pOb;
  }
  // The class entry has been read by now, but the object is neither created nor numbered when
  // nesting is too deep.
  if (m_nDepth >= kMaxObjectDepth) Throw(CArchiveException::genericException);
  const DWORD index = NextMapIndex();
  CObject* pOb = pClassRef->CreateObject();
  if (pOb == nullptr) AfxThrowMemoryException();
  // Entered before its contents are read, so that they may refer to it.
  m_loadArray.push_back(LoadEntry{pOb, nullptr, nSchema});
  ++m_nDepth;
  try {
    pOb->Serialize(*this);
  } catch (...) {
    --m_nDepth;
    // Looked up by index because nested reads may have grown the array and moved its entries. The
    // slot stays as null, so that later numbers keep their meaning and a reference to the deleted
    // object is refused.
    m_loadArray[index].pOb = nullptr;
    delete pOb;
    throw;
  }
  --m_nDepth;
  if (pbNewObject) *pbNewObject = TRUE;
  return pOb;
}

CArchive& operator<<(CArchive& ar, const CObject* pOb) {
  ar.WriteObject(pOb);
  return ar;
}

// Accepts an object of any class, as no requested class is passed. Whether it was newly created is
// not reported, so a reader that must know calls ReadObject itself.
CArchive& operator>>(CArchive& ar, CObject*& pOb) {
  pOb = ar.ReadObject(nullptr);
  return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb) {
  pOb = ar.ReadObject(nullptr);
  return ar;
}
