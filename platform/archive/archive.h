// The framework's archive: little-endian fields, length-prefixed strings, counts and
// class-tagged object references, buffered over a CFile.
//
// Stored forms:
// - Scalars little-endian: BYTE, char 1 byte; WORD, short 2; int, unsigned (LONG, DWORD) 4; float
//   4; double 8; int64_t, uint64_t 8. POINT and SIZE as two LONGs, RECT as four.
// - Strings: UTF-8 in memory, CP932 in the file; the byte count as one byte below 255, else 0xFF
//   and a WORD below 0xFFFE, else 0xFF, 0xFFFF and a DWORD; then the bytes. A reader also
//   accepts 0xFF, 0xFFFE followed by a length in the same forms and that many UTF-16LE units.
// - Counts: a WORD below 0xFFFF, else 0xFFFF and a DWORD.
// - Object references: WORD 0x0000 for null; a new class is WORD 0xFFFF, WORD schema, WORD name
//   length and the name; a class already seen is WORD 0x8000 | class index; an object already
//   seen is WORD object index. Classes and objects share one counter, starting at 1, in order of
//   first appearance. An index of 0x7FFF or more is written as WORD 0x7FFF and a DWORD (with
//   0x80000000 added for a class index).
//
// Damaged or short data raise CArchiveException; a length or count larger than the bytes that
// remain fails at once, before anything is allocated for it.
#pragma once

#include <bit>
#include <concepts>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/archive/archive_exception.h"
#include "platform/archive/file.h"
#include "platform/archive/object.h"
#include "platform/base/types.h"

static_assert(std::endian::native == std::endian::little, "the archive copies fields in host order");

class CDocument;

class CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

  // The archive does not own the file. A storing archive that is destroyed without Close writes
  // out its buffer then, but can report no error; call Close to learn of write errors.
  CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096);
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;
  ~CArchive();

  BOOL IsLoading() const { return (m_nMode & load) != 0; }
  BOOL IsStoring() const { return (m_nMode & load) == 0; }
  CFile* GetFile() const { return m_pFile; }

  // Storing: writes the buffer to the file. Loading: puts the file's position back to just after
  // the last byte the archive handed out.
  void Flush();
  // Flushes and detaches from the file.
  void Close();
  // Detaches from the file without writing the buffer.
  void Abort();

  // Raw bytes. Read returns fewer than nMax bytes only at the end of the data; ReadBytes raises
  // CArchiveException::endOfFile instead.
  UINT Read(void* lpBuf, UINT nMax);
  void ReadBytes(void* lpBuf, size_t nCount);
  void Write(const void* lpBuf, UINT nMax);

  // Loading: the bytes that remain in the buffer and in the file after it.
  ULONGLONG GetBytesRemaining() const;

  CArchive& operator<<(BYTE v) { return Put(v); }
  CArchive& operator<<(char v) { return Put(v); }
  CArchive& operator<<(WORD v) { return Put(v); }
  CArchive& operator<<(short v) { return Put(v); }
  CArchive& operator<<(int v) { return Put(v); }
  CArchive& operator<<(unsigned v) { return Put(v); }
  CArchive& operator<<(float v) { return Put(v); }
  CArchive& operator<<(double v) { return Put(v); }
  CArchive& operator<<(int64_t v) { return Put(v); }
  CArchive& operator<<(uint64_t v) { return Put(v); }
  CArchive& operator<<(const POINT& p) { return Put(p.x), Put(p.y); }
  CArchive& operator<<(const SIZE& s) { return Put(s.cx), Put(s.cy); }
  CArchive& operator<<(const RECT& r) { return Put(r.left), Put(r.top), Put(r.right), Put(r.bottom); }
  // A string in UTF-8, stored as CP932 ("?" for characters CP932 cannot hold).
  CArchive& operator<<(std::string_view s);
  CArchive& operator<<(const char* s) { return *this << std::string_view(s); }
  // No stored form: a bool would silently become a 4-byte int.
  CArchive& operator<<(bool) = delete;

  CArchive& operator>>(BYTE& v) { return Get(v); }
  CArchive& operator>>(char& v) { return Get(v); }
  CArchive& operator>>(WORD& v) { return Get(v); }
  CArchive& operator>>(short& v) { return Get(v); }
  CArchive& operator>>(int& v) { return Get(v); }
  CArchive& operator>>(unsigned& v) { return Get(v); }
  CArchive& operator>>(float& v) { return Get(v); }
  CArchive& operator>>(double& v) { return Get(v); }
  CArchive& operator>>(int64_t& v) { return Get(v); }
  CArchive& operator>>(uint64_t& v) { return Get(v); }
  CArchive& operator>>(POINT& p) { return Get(p.x), Get(p.y); }
  CArchive& operator>>(SIZE& s) { return Get(s.cx), Get(s.cy); }
  CArchive& operator>>(RECT& r) { return Get(r.left), Get(r.top), Get(r.right), Get(r.bottom); }
  // A stored string, converted to UTF-8.
  CArchive& operator>>(std::string& s);
  CArchive& operator>>(bool&) = delete;

  // The string forms without code-page conversion: the bytes are stored and returned as they are
  // (a UTF-16 string read here comes back in CP932).
  void WriteStringBytes(std::string_view bytes);
  std::string ReadStringBytes();

  void WriteCount(size_t count);
  DWORD ReadCount();

  // Object references. WriteObject stores an object once and a reference on later calls;
  // ReadObject returns a new object (owned by the caller) for a stored object, the object read
  // earlier for a reference to it, or null. The object's class must derive (by its declared
  // bases) from pClassRefRequested when that is given. pbNewObject, when given, tells a new
  // object from one read before: a reader that owns what it reads must refuse the latter, or a
  // damaged file could make it own one object twice.
  void WriteObject(const CObject* pOb);
  CObject* ReadObject(const CRuntimeClass* pClassRefRequested, BOOL* pbNewObject = nullptr);
  void WriteClass(const CRuntimeClass* pClassRef);
  // Returns the class of a class tag (new or known), or null for an object tag, whose index goes
  // to pObTag (0 for null).
  const CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                                 DWORD* pObTag = nullptr);

  // The document whose objects the archive stores or loads.
  CDocument* m_pDocument = nullptr;

 private:
  template <class T>
  CArchive& Put(const T& v) {
    if (static_cast<size_t>(m_wrMax - m_wrCur) >= sizeof(T)) {
      std::memcpy(m_wrCur, &v, sizeof(T));
      m_wrCur += sizeof(T);
    } else {
      WriteSlow(&v, sizeof(T));
    }
    return *this;
  }
  template <class T>
  CArchive& Get(T& v) {
    if (static_cast<size_t>(m_rdMax - m_rdCur) >= sizeof(T)) {
      std::memcpy(&v, m_rdCur, sizeof(T));
      m_rdCur += sizeof(T);
    } else {
      ReadSlow(&v, sizeof(T));
    }
    return *this;
  }

  void WriteSlow(const void* p, size_t n);
  void ReadSlow(void* p, size_t n);
  void CheckUsable(bool storing) const;
  void FlushBuffer();
  bool FillBuffer();
  void WriteLength(size_t n);
  ULONGLONG ReadLength(bool& wide);
  void ReadStringImpl(std::string& out, bool toUtf8);
  void RequireRemaining(ULONGLONG n) const;
  DWORD NextMapIndex();
  void WriteIndex(DWORD index, bool isClass);
  [[noreturn]] void Throw(int cause) const;

  struct LoadEntry {
    CObject* pOb;
    const CRuntimeClass* pClass;  // set for a class entry
    UINT nSchema;
  };

  CFile* m_pFile;
  UINT m_nMode;
  size_t m_nBufSize;
  std::unique_ptr<BYTE[]> m_buf;
  BYTE* m_rdCur;
  BYTE* m_rdMax;
  BYTE* m_wrCur;
  BYTE* m_wrMax;
  std::string m_strFileName;

  DWORD m_nMapCount = 1;
  std::unordered_map<const void*, DWORD> m_storeMap;
  const CRuntimeClass* m_pLastClass = nullptr;
  DWORD m_nLastClassIndex = 0;
  std::vector<LoadEntry> m_loadArray;
  int m_nDepth = 0;
};

CArchive& operator<<(CArchive& ar, const CObject* pOb);
CArchive& operator>>(CArchive& ar, CObject*& pOb);
CArchive& operator>>(CArchive& ar, const CObject*& pOb);

// Reads a reference to an object of class T (by T's run-time record).
template <class T>
requires(std::derived_from<T, CObject> && !std::same_as<T, CObject>) CArchive& operator>>(CArchive& ar,
                                                                                          T*& pOb) {
  CObject* p = ar.ReadObject(T::GetThisClass());
  pOb = dynamic_cast<T*>(p);
  if (p && !pOb) AfxThrowArchiveException(CArchiveException::badClass);
  return ar;
}
