// The byte stream in which the reading helper reports a database to the editor: the catalog, or
// the columns and rows of one table. Little-endian; every length is checked against what remains
// before anything is allocated, so a damaged stream fails instead of exhausting memory.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dao {

inline constexpr std::string_view kStreamMagic{"VDAO\x01", 5};

// The helper's verdict, right after the magic.
enum class ReplyStatus : uint8_t {
  ok = 0,
  notDatabase = 1,  // no Jet 3, Jet 4 or ACE header
  damaged = 2,      // the header is one, the rest cannot be read
  noSuchTable = 3,
};

// Marks between the records of a table stream.
inline constexpr uint8_t kRowMark = 1;
inline constexpr uint8_t kEndMark = 0;
// A field of a row: absent (NULL) or present.
inline constexpr uint8_t kNullField = 0;
inline constexpr uint8_t kValueField = 1;

// The query parts that MSysQueries records for a saved query, one per record.
struct QueryPart {
  uint8_t attribute = 0;
  int32_t flag = 0;
  std::string expression;
  std::string name1;
  std::string name2;
};

class StreamWriter {
 public:
  void U8(uint8_t v) { m_out.push_back(static_cast<char>(v)); }
  void U16(uint16_t v) { Raw(&v, 2); }
  void U32(uint32_t v) { Raw(&v, 4); }
  void I16(int16_t v) { Raw(&v, 2); }
  void I32(int32_t v) { Raw(&v, 4); }
  void I64(int64_t v) { Raw(&v, 8); }
  void F32(float v) { Raw(&v, 4); }
  void F64(double v) { Raw(&v, 8); }
  void Bytes(std::string_view s) {
    U32(static_cast<uint32_t>(s.size()));
    m_out.append(s);
  }
  void Raw(const void* p, size_t n) { m_out.append(static_cast<const char*>(p), n); }
  std::string& Buffer() { return m_out; }

 private:
  std::string m_out;
};

struct StreamError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class StreamReader {
 public:
  explicit StreamReader(std::string_view data) : m_data(data) {}
  uint8_t U8() { return Take<uint8_t>(); }
  uint16_t U16() { return Take<uint16_t>(); }
  uint32_t U32() { return Take<uint32_t>(); }
  int16_t I16() { return Take<int16_t>(); }
  int32_t I32() { return Take<int32_t>(); }
  int64_t I64() { return Take<int64_t>(); }
  float F32() { return Take<float>(); }
  double F64() { return Take<double>(); }
  // A length-prefixed run of bytes, viewed in place.
  std::string_view Bytes() {
    uint32_t n = U32();
    if (n > Remaining()) throw StreamError("length beyond the end of the stream");
    std::string_view s = m_data.substr(m_pos, n);
    m_pos += n;
    return s;
  }
  // A count of items each at least minItemBytes long, refused when the rest cannot hold them.
  uint32_t Count(size_t minItemBytes) {
    uint32_t n = U32();
    if (minItemBytes && n > Remaining() / minItemBytes)
      throw StreamError("count beyond the end of the stream");
    return n;
  }
  void Expect(std::string_view bytes) {
    if (Remaining() < bytes.size() || m_data.substr(m_pos, bytes.size()) != bytes)
      throw StreamError("unexpected bytes");
    m_pos += bytes.size();
  }
  size_t Remaining() const { return m_data.size() - m_pos; }

 private:
  template <typename T>
  T Take() {
    if (Remaining() < sizeof(T)) throw StreamError("stream ends early");
    T v;
    std::memcpy(&v, m_data.data() + m_pos, sizeof(T));
    m_pos += sizeof(T);
    return v;
  }
  std::string_view m_data;
  size_t m_pos = 0;
};

}  // namespace dao
