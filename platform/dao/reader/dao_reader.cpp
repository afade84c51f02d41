// The reading helper: decodes one Access database with libmdb and writes what the editor asked
// for to standard output as a dao stream (platform/dao/dao_stream.h).
//
//   dao_reader <file> catalog        the tables (with attribute bits) and saved queries
//   dao_reader <file> table <name>   the columns and every row of one table
//
// It runs in a process of its own so that a damaged file can only end this process: the editor
// stops it at its time limit and reports the database as damaged. Values are sent raw (Boolean
// from the row's bit, currency in ten-thousandths, dates as OLE date numbers, GUIDs in the
// registry form); only text goes through libmdb's character conversion.
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <mdbtools.h>
}

#include "platform/dao/dao_stream.h"

namespace {

using dao::ReplyStatus;
using dao::StreamWriter;

// Failure while decoding: the database is damaged.
struct Damaged {};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

void LimitResources() {
  rlimit core{0, 0};
  setrlimit(RLIMIT_CORE, &core);
  if (!kSanitized) {  // the sanitizers reserve far more address space than they use
    rlimit mem{1ull << 30, 1ull << 30};
    setrlimit(RLIMIT_AS, &mem);
  }
}

bool WriteAll(const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = write(STDOUT_FILENO, data.data() + done, data.size() - done);
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Rows are written out in pieces, so the helper never holds a whole table.
void Flush(StreamWriter& out) {
  if (!WriteAll(out.Buffer())) std::exit(3);
  out.Buffer().clear();
}

int Reply(ReplyStatus status) {
  StreamWriter out;
  out.Raw(dao::kStreamMagic.data(), dao::kStreamMagic.size());
  out.U8(static_cast<uint8_t>(status));
  Flush(out);
  return 0;
}

// The file's header: bytes 4-19 name the engine.
ReplyStatus CheckHeader(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return ReplyStatus::notDatabase;
  unsigned char head[20] = {};
  size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  static const unsigned char kJet[] = "\x00\x01\x00\x00Standard Jet DB";
  static const unsigned char kAce[] = "\x00\x01\x00\x00Standard ACE DB";
  const size_t full = sizeof kJet;  // with the terminating zero
  size_t cmp = n < full ? n : full;
  bool jet = std::memcmp(head, kJet, cmp) == 0;
  bool ace = std::memcmp(head, kAce, cmp) == 0;
  if (n == 0 || (!jet && !ace)) return ReplyStatus::notDatabase;
  return n < full ? ReplyStatus::damaged : ReplyStatus::ok;
}

struct Handle {
  MdbHandle* mdb = nullptr;
  ~Handle() {
    if (mdb) mdb_close(mdb);
  }
};

std::string Text(MdbHandle* mdb, const unsigned char* src, size_t len) {
  if (len == 0) return {};
  std::vector<char> buf(len * 3 + 16);
  int n = mdb_unicode2ascii(mdb, reinterpret_cast<const char*>(src), len, buf.data(), buf.size() - 1);
  if (n < 0 || static_cast<size_t>(n) >= buf.size()) throw Damaged{};
  return std::string(buf.data(), static_cast<size_t>(n));
}

// A memo or long binary value: the 12-byte header in the row, the data inline or on long-value
// pages. The declared length bounds what is gathered, so a looping page chain cannot grow it.
std::string LongValue(MdbHandle* mdb, const unsigned char* field, size_t siz) {
  if (siz < MDB_MEMO_OVERHEAD) throw Damaged{};
  uint32_t head = static_cast<uint32_t>(mdb_get_int32(const_cast<unsigned char*>(field), 0));
  size_t declared = head & 0x3FFFFFFF;
  if (head & 0x80000000) {  // inline
    size_t len = siz - MDB_MEMO_OVERHEAD;
    if (declared < len) len = declared;
    return std::string(reinterpret_cast<const char*>(field) + MDB_MEMO_OVERHEAD, len);
  }
  int pgRow = static_cast<int>(mdb_get_int32(const_cast<unsigned char*>(field), 4));
  std::string data;
  bool single = (head & 0x40000000) != 0;
  size_t pages = 0;
  while (data.size() < declared) {
    if (pgRow == 0 || ++pages > 1'000'000) throw Damaged{};
    void* buf = nullptr;
    int start = 0;
    size_t len = 0;
    if (mdb_find_pg_row(mdb, pgRow, &buf, &start, &len) != 0) throw Damaged{};
    if (start < 0 || static_cast<size_t>(start) + len > static_cast<size_t>(mdb->fmt->pg_size))
      throw Damaged{};
    const char* row = static_cast<const char*>(buf) + start;
    if (single) {
      data.append(row, len < declared ? len : declared);
      break;
    }
    if (len < 4) throw Damaged{};
    pgRow = static_cast<int>(mdb_get_int32(const_cast<char*>(row), 0));
    size_t take = len - 4;
    if (take > declared - data.size()) take = declared - data.size();
    data.append(row + 4, take);
  }
  if (data.size() != declared) throw Damaged{};
  return data;
}

std::string Guid(const unsigned char* b) {
  char s[40];
  std::snprintf(
      s, sizeof s, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
      static_cast<unsigned>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<unsigned>(b[3]) << 24)),
      static_cast<unsigned>(b[4] | (b[5] << 8)), static_cast<unsigned>(b[6] | (b[7] << 8)), b[8], b[9], b[10],
      b[11], b[12], b[13], b[14], b[15]);
  return s;
}

size_t FixedSize(int type) {
  switch (type) {
    case MDB_BYTE:
      return 1;
    case MDB_INT:
      return 2;
    case MDB_LONGINT:
    case MDB_FLOAT:
    case MDB_COMPLEX:
      return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME:
      return 8;
    case MDB_REPID:
      return 16;
    case MDB_NUMERIC:
      return 17;
    default:
      return 0;
  }
}

// One field of the row just fetched, in the stream's encoding for its column type.
void WriteField(StreamWriter& out, MdbHandle* mdb, MdbColumn* col, const MdbField& f) {
  int type = col->col_type;
  if (type == MDB_BOOL) {  // the null bit holds the value; a Boolean is never NULL
    out.U8(dao::kValueField);
    out.U8(f.is_null ? 0 : 1);
    return;
  }
  if (f.is_null) {
    out.U8(dao::kNullField);
    return;
  }
  if (f.start < 0 || f.siz < 0 ||
      static_cast<size_t>(f.start) + static_cast<size_t>(f.siz) > static_cast<size_t>(mdb->fmt->pg_size))
    throw Damaged{};
  const unsigned char* p = mdb->pg_buf + f.start;
  size_t siz = static_cast<size_t>(f.siz);
  if (siz < FixedSize(type)) throw Damaged{};
  out.U8(dao::kValueField);
  switch (type) {
    case MDB_BYTE:
      out.U8(p[0]);
      break;
    case MDB_INT:
      out.Raw(p, 2);
      break;
    case MDB_LONGINT:
    case MDB_COMPLEX:
    case MDB_FLOAT:
      out.Raw(p, 4);
      break;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME:
      out.Raw(p, 8);
      break;
    case MDB_REPID:
      out.Bytes(Guid(p));
      break;
    case MDB_NUMERIC: {
      // Sign byte, then the 96-bit magnitude as little-endian 32-bit words, scaled by col_scale.
      double v = 0;
      for (int w = 3; w >= 0; --w) {
        uint32_t word = 0;
        std::memcpy(&word, p + 1 + 4 * w, 4);
        v = v * 4294967296.0 + word;
      }
      v /= std::pow(10.0, col->col_scale);
      out.F64(p[0] & 0x80 ? -v : v);
      break;
    }
    case MDB_TEXT:
      out.Bytes(Text(mdb, p, siz));
      break;
    case MDB_MEMO: {
      std::string raw = LongValue(mdb, p, siz);
      out.Bytes(Text(mdb, reinterpret_cast<const unsigned char*>(raw.data()), raw.size()));
      break;
    }
    case MDB_OLE:
      out.Bytes(LongValue(mdb, p, siz));
      break;
    default:  // binary and anything newer: the bytes
      out.Bytes(std::string_view(reinterpret_cast<const char*>(p), siz));
      break;
  }
}

// Walks the rows of a table; for each, fields[i] is the value of column i.
template <typename F>
void ForEachRow(MdbTableDef* table, F&& onRow) {
  MdbHandle* mdb = table->entry->mdb;
  std::vector<MdbField> cracked(table->num_cols ? table->num_cols : 1);
  std::vector<const MdbField*> byColumn(table->num_cols);
  mdb_rewind_table(table);
  while (mdb_fetch_row(table)) {
    int start = 0;
    size_t len = 0;
    if (mdb_find_row(mdb, static_cast<int>(table->cur_row) - 1, &start, &len) != 0) throw Damaged{};
    int n = mdb_crack_row(table, start & 0x1FFF, len, cracked.data());
    if (n < 0) throw Damaged{};
    std::fill(byColumn.begin(), byColumn.end(), nullptr);
    for (unsigned i = 0; i < table->num_cols; ++i) {
      int c = cracked[i].colnum;
      if (c < 0 || static_cast<unsigned>(c) >= table->num_cols) throw Damaged{};
      byColumn[static_cast<unsigned>(c)] = &cracked[i];
    }
    for (const MdbField* f : byColumn)
      if (!f) throw Damaged{};
    onRow(byColumn);
  }
}

MdbTableDef* OpenTable(MdbHandle* mdb, const char* name) {
  for (unsigned i = 0; i < mdb->num_catalog; ++i) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
    if (entry->object_type == MDB_TABLE && std::strcmp(entry->object_name, name) == 0) {
      MdbTableDef* table = mdb_read_table(entry);
      if (!table) throw Damaged{};
      if (!mdb_read_columns(table)) {
        mdb_free_tabledef(table);
        throw Damaged{};
      }
      return table;
    }
  }
  return nullptr;
}

MdbColumn* Column(MdbTableDef* t, unsigned i) {
  return static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
}

int WriteTable(MdbHandle* mdb, const char* name) {
  MdbTableDef* table = OpenTable(mdb, name);
  if (!table) return Reply(ReplyStatus::noSuchTable);
  StreamWriter out;
  out.Raw(dao::kStreamMagic.data(), dao::kStreamMagic.size());
  out.U8(static_cast<uint8_t>(ReplyStatus::ok));
  out.U32(table->num_cols);
  for (unsigned i = 0; i < table->num_cols; ++i) {
    MdbColumn* col = Column(table, i);
    out.Bytes(col->name);
    out.U8(static_cast<uint8_t>(col->col_type));
    out.I32(col->col_size);
  }
  uint32_t rows = 0;
  try {
    ForEachRow(table, [&](const std::vector<const MdbField*>& fields) {
      out.U8(dao::kRowMark);
      for (unsigned i = 0; i < table->num_cols; ++i) WriteField(out, mdb, Column(table, i), *fields[i]);
      ++rows;
      if (out.Buffer().size() > (1u << 16)) Flush(out);
    });
  } catch (...) {
    mdb_free_tabledef(table);
    throw;
  }
  // The table's definition counts its rows; pages lost to truncation or damage leave fewer.
  bool complete = rows == table->num_rows;
  mdb_free_tabledef(table);
  if (!complete) throw Damaged{};
  out.U8(dao::kEndMark);
  out.U32(rows);
  Flush(out);
  return 0;
}

// The parts of every saved query, from the engine's MSysQueries table, by object id.
struct QueryRecord {
  uint32_t objectId = 0;
  dao::QueryPart part;
};

std::vector<QueryRecord> ReadQueryParts(MdbHandle* mdb) {
  std::vector<QueryRecord> records;
  MdbTableDef* table = OpenTable(mdb, "MSysQueries");
  if (!table) return records;
  int attr = -1, expr = -1, flag = -1, name1 = -1, name2 = -1, objectId = -1;
  for (unsigned i = 0; i < table->num_cols; ++i) {
    std::string n = Column(table, i)->name;
    int idx = static_cast<int>(i);
    if (n == "Attribute") attr = idx;
    if (n == "Expression") expr = idx;
    if (n == "Flag") flag = idx;
    if (n == "Name1") name1 = idx;
    if (n == "Name2") name2 = idx;
    if (n == "ObjectId") objectId = idx;
  }
  auto text = [&](const std::vector<const MdbField*>& f, int c) -> std::string {
    if (c < 0 || f[c]->is_null) return {};
    MdbColumn* col = Column(table, static_cast<unsigned>(c));
    const unsigned char* p = mdb->pg_buf + f[c]->start;
    if (col->col_type == MDB_MEMO) {
      std::string raw = LongValue(mdb, p, static_cast<size_t>(f[c]->siz));
      return Text(mdb, reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
    }
    return Text(mdb, p, static_cast<size_t>(f[c]->siz));
  };
  auto number = [&](const std::vector<const MdbField*>& f, int c) -> int64_t {
    if (c < 0 || f[c]->is_null) return 0;
    MdbColumn* col = Column(table, static_cast<unsigned>(c));
    unsigned char* p = mdb->pg_buf + f[c]->start;
    size_t need = FixedSize(col->col_type);
    if (need == 0 || static_cast<size_t>(f[c]->siz) < need) return 0;
    switch (col->col_type) {
      case MDB_BYTE:
        return p[0];
      case MDB_INT:
        return static_cast<int16_t>(mdb_get_int16(p, 0));
      case MDB_LONGINT:
        return static_cast<int32_t>(mdb_get_int32(p, 0));
      default:
        return 0;
    }
  };
  try {
    ForEachRow(table, [&](const std::vector<const MdbField*>& f) {
      QueryRecord r;
      r.objectId = static_cast<uint32_t>(number(f, objectId));
      r.part.attribute = static_cast<uint8_t>(number(f, attr));
      r.part.flag = static_cast<int32_t>(number(f, flag));
      r.part.expression = text(f, expr);
      r.part.name1 = text(f, name1);
      r.part.name2 = text(f, name2);
      records.push_back(std::move(r));
    });
  } catch (...) {
    mdb_free_tabledef(table);
    throw;
  }
  mdb_free_tabledef(table);
  return records;
}

// The file must hold whole pages, and the system catalog every row its definition counts.
void CheckStructure(MdbHandle* mdb, const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) throw Damaged{};
  std::fseek(f, 0, SEEK_END);
  long size = std::ftell(f);
  std::fclose(f);
  if (size <= 0 || size % mdb->fmt->pg_size != 0) throw Damaged{};
  MdbTableDef* objects = OpenTable(mdb, "MSysObjects");
  if (!objects) throw Damaged{};
  unsigned rows = 0;
  mdb_rewind_table(objects);
  while (mdb_fetch_row(objects)) ++rows;
  bool complete = rows == objects->num_rows;
  mdb_free_tabledef(objects);
  if (!complete) throw Damaged{};
}

int WriteCatalog(MdbHandle* mdb) {
  std::vector<MdbCatalogEntry*> tables, queries;
  for (unsigned i = 0; i < mdb->num_catalog; ++i) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
    if (entry->object_type == MDB_TABLE) tables.push_back(entry);
    if (entry->object_type == MDB_QUERY) queries.push_back(entry);
  }
  std::vector<QueryRecord> parts;
  if (!queries.empty()) parts = ReadQueryParts(mdb);
  StreamWriter out;
  out.Raw(dao::kStreamMagic.data(), dao::kStreamMagic.size());
  out.U8(static_cast<uint8_t>(ReplyStatus::ok));
  out.U8(static_cast<uint8_t>(mdb->f->jet_version));
  out.U32(static_cast<uint32_t>(tables.size()));
  for (MdbCatalogEntry* t : tables) {
    out.Bytes(t->object_name);
    out.U32(static_cast<uint32_t>(t->flags));
  }
  out.U32(static_cast<uint32_t>(queries.size()));
  for (MdbCatalogEntry* q : queries) {
    out.Bytes(q->object_name);
    out.U32(static_cast<uint32_t>(q->flags));
    // The catalog keeps the low 24 bits of the object id as the definition's page.
    uint32_t id = static_cast<uint32_t>(q->table_pg) & 0x00FFFFFF;
    std::vector<const dao::QueryPart*> mine;
    for (const QueryRecord& r : parts)
      if ((r.objectId & 0x00FFFFFF) == id) mine.push_back(&r.part);
    out.U32(static_cast<uint32_t>(mine.size()));
    for (const dao::QueryPart* p : mine) {
      out.U8(p->attribute);
      out.I32(p->flag);
      out.Bytes(p->expression);
      out.Bytes(p->name1);
      out.Bytes(p->name2);
    }
  }
  out.U8(dao::kEndMark);
  Flush(out);
  return 0;
}

}  // namespace

// Built with the sanitizers, the helper still ends with the status of its reply: what a
// short-lived process leaves allocated at its exit is no failure of the read.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
  LimitResources();
  if (argc < 3) return 2;
  // Jet 3 files carry no code page; ours are Japanese. Text is delivered in UTF-8.
  setenv("MDB_JET3_CHARSET", "CP932", 1);
  setenv("MDB_ICONV", "UTF-8", 1);
  const char* path = argv[1];
  std::string request = argv[2];
  if (request != "catalog" && !(request == "table" && argc >= 4)) return 2;

  ReplyStatus head = CheckHeader(path);
  if (head != ReplyStatus::ok) return Reply(head);
  try {
    Handle h;
    h.mdb = mdb_open(path, MDB_NOFLAGS);
    if (!h.mdb) return Reply(ReplyStatus::damaged);
    if (!mdb_read_catalog(h.mdb, MDB_ANY)) return Reply(ReplyStatus::damaged);
    CheckStructure(h.mdb, path);
    if (request == "catalog") return WriteCatalog(h.mdb);
    return WriteTable(h.mdb, argv[3]);
  } catch (const Damaged&) {
    // Whatever was written so far lacks its end mark; the damaged verdict follows it, and the
    // editor reads either as a damaged database.
    return 4;
  }
}
