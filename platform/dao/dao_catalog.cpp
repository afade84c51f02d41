// The catalog and table cache, and the views that recordsets open on tables and saved queries.
#include <sys/stat.h>

#include <list>
#include <mutex>

#include "platform/dao/dao.h"
#include "platform/dao/dao_filter.h"
#include "platform/dao/dao_internal.h"
#include "platform/dao/dao_reader_process.h"

namespace dao {
namespace {

// Folds only A to Z, by adding 32 ('Q', 81, becomes 'q', 113). All other bytes must match exactly,
// so accented letters in different case count as different names.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// Catalogs and tables of the files read lately, by file identity; the oldest go first once the
// cache holds more than a few tables or too many bytes.
class Cache {
 public:
  // A hit moves to the front, which makes the list run from most to least recently used. The
  // returned pointer keeps the catalog alive even if the cache drops it later.
  std::shared_ptr<const DatabaseFile> FindFile(const FileKey& key) {
    std::lock_guard lock(m_mutex);
    for (auto it = m_files.begin(); it != m_files.end(); ++it)
      if ((*it)->key == key) {
        m_files.splice(m_files.begin(), m_files, it);
        return m_files.front();
      }
    return nullptr;
  }
  void AddFile(std::shared_ptr<const DatabaseFile> file) {
    std::lock_guard lock(m_mutex);
    // One entry per path: the catalog of an earlier state of the file goes when the new one
    // arrives.
    m_files.remove_if([&](const auto& f) { return f->key.path == file->key.path; });
    m_files.push_front(std::move(file));
    while (m_files.size() > kMaxFiles) m_files.pop_back();
  }
  // Compares the name exactly, unlike SameName, so callers must pass the spelling under which the
  // table was stored. OpenViewAt passes the catalog's spelling.
  std::shared_ptr<const Table> FindTable(const FileKey& key, const std::string& name) {
    std::lock_guard lock(m_mutex);
    for (auto it = m_tables.begin(); it != m_tables.end(); ++it)
      if (it->key == key && it->name == name) {
        m_tables.splice(m_tables.begin(), m_tables, it);
        return m_tables.front().table;
      }
    return nullptr;
  }
  void AddTable(const FileKey& key, const std::string& name, std::shared_ptr<const Table> table) {
    std::lock_guard lock(m_mutex);
    // A changed file replaces what was read from it before.
    m_tables.remove_if(
        [&](const Entry& e) { return e.key.path == key.path && (!(e.key == key) || e.name == name); });
    // Goes in front before the counting below, so the newest table is counted first and the least
    // recently used ones are cut.
    m_tables.push_front({key, name, std::move(table)});
    size_t bytes = 0, count = 0;
    for (auto it = m_tables.begin(); it != m_tables.end(); ++it) {
      bytes += it->table->MemoryBytes();
      // The newest table stays even if it alone exceeds kMaxBytes. With 200 MiB in front and 100
      // MiB behind it, the sum reaches 300 MiB at the second entry, which is erased with
      // everything after it.
      if (++count > kMaxTables || (count > 1 && bytes > kMaxBytes)) {
        m_tables.erase(it, m_tables.end());
        break;
      }
    }
  }
  void Clear() {
    std::lock_guard lock(m_mutex);
    m_files.clear();
    m_tables.clear();
  }

 private:
  static constexpr size_t kMaxFiles = 16;
  static constexpr size_t kMaxTables = 32;
  static constexpr size_t kMaxBytes = size_t{256} << 20;
  struct Entry {
    FileKey key;
    std::string name;
    std::shared_ptr<const Table> table;
  };
  std::mutex m_mutex;
  std::list<std::shared_ptr<const DatabaseFile>> m_files;
  std::list<Entry> m_tables;
};

// Created on first use; the language makes that initialization thread-safe, and the mutex inside
// guards later calls.
Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

// Returns only for an ok status. A StreamError while reading the header and a status not listed
// here both end at the last throw, as a damaged database.
void CheckReplyStatus(std::string_view stream) {
  StreamReader in(stream);
  try {
    in.Expect(kStreamMagic);
    switch (static_cast<ReplyStatus>(in.U8())) {
      case ReplyStatus::ok:
        return;
      case ReplyStatus::notDatabase:
        AfxThrowDaoException(DAO_UNRECOGNIZED_FORMAT, "not a database of a supported format");
      case ReplyStatus::noSuchTable:
        AfxThrowDaoException(DAO_OBJECT_NOT_FOUND, "no such table");
      default:
        break;
    }
  } catch (const StreamError&) {
  }
  AfxThrowDaoException(DAO_DAMAGED_DATABASE, "the database cannot be read");
}

// The reads must follow the order in which the reply was written, since nothing in the stream
// names the fields. The header is read again because CheckReplyStatus used a reader of its own.
Catalog DecodeCatalog(std::string_view stream) {
  StreamReader in(stream);
  in.Expect(kStreamMagic);
  if (in.U8() != static_cast<uint8_t>(ReplyStatus::ok)) throw StreamError("not a catalog");
  Catalog c;
  c.version = in.U8();
  uint32_t tables = in.Count(8);
  for (uint32_t i = 0; i < tables; ++i) {
    CatalogTable t;
    t.name = std::string(in.Bytes());
    t.flags = in.U32();
    c.tables.push_back(std::move(t));
  }
  uint32_t queries = in.Count(12);
  for (uint32_t i = 0; i < queries; ++i) {
    CatalogQuery q;
    q.name = std::string(in.Bytes());
    q.flags = in.U32();
    uint32_t parts = in.Count(17);
    for (uint32_t k = 0; k < parts; ++k) {
      QueryPart p;
      p.attribute = in.U8();
      p.flag = in.I32();
      p.expression = std::string(in.Bytes());
      p.name1 = std::string(in.Bytes());
      p.name2 = std::string(in.Bytes());
      q.parts.push_back(std::move(p));
    }
    c.queries.push_back(std::move(q));
  }
  // Demands the end mark and nothing behind it, so a reply that is cut short or too long is not
  // taken for a catalog.
  if (in.U8() != kEndMark || in.Remaining() != 0) throw StreamError("catalog without its end");
  return c;
}

// Identifies a file by path, size and modification time, so a change to size or time misses the
// cache. Seconds and nanoseconds are joined into one number: 2 s and 5 ns give 2000000005.
FileKey KeyOf(const std::string& path) {
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0) AfxThrowDaoException(DAO_FILE_NOT_FOUND, "no such file");
  FileKey k;
  k.path = path;
  k.size = static_cast<long long>(st.st_size);
  k.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return k;
}

// The pointer leads into catalog.tables and lives only as long as this object. Null when no name
// matches.
const CatalogTable* DatabaseFile::FindTable(std::string_view name) const {
  for (const CatalogTable& t : catalog.tables)
    if (SameName(t.name, name)) return &t;
  return nullptr;
}

const CatalogQuery* DatabaseFile::FindQuery(std::string_view name) const {
  for (const CatalogQuery& q : catalog.queries)
    if (SameName(q.name, name)) return &q;
  return nullptr;
}

// The key is taken before the reader runs. If the file changes meanwhile, the result is stored
// under the old key and the next call reads again. The cache is not locked during the read, so two
// threads may read the same file; the later AddFile replaces the earlier entry.
std::shared_ptr<const DatabaseFile> LoadDatabase(const std::string& path) {
  FileKey key = KeyOf(path);
  if (auto cached = TheCache().FindFile(key)) return cached;
  std::string reply = RunReader(path, {"catalog"});
  CheckReplyStatus(reply);
  auto file = std::make_shared<DatabaseFile>();
  file->key = key;
  try {
    file->catalog = DecodeCatalog(reply);
  } catch (const StreamError&) {
    AfxThrowDaoException(DAO_DAMAGED_DATABASE, "the catalog cannot be decoded");
  }
  TheCache().AddFile(file);
  return file;
}

std::shared_ptr<const Table> LoadTable(const DatabaseFile& file, const std::string& name) {
  if (auto cached = TheCache().FindTable(file.key, name)) return cached;
  std::string reply = RunReader(file.key.path, {"table", name});
  CheckReplyStatus(reply);
  std::shared_ptr<Table> table;
  try {
    table = std::make_shared<Table>(DecodeTable(reply));
  } catch (const StreamError&) {
    AfxThrowDaoException(DAO_DAMAGED_DATABASE, "the rows cannot be decoded");
  }
  // clear() alone would keep the buffer's capacity, so shrink_to_fit asks for the memory back
  // before the table is cached.
  reply.clear();
  reply.shrink_to_fit();
  TheCache().AddTable(file.key, name, table);
  return table;
}

void ClearCache() { TheCache().Clear(); }

// Stores rows under the file's key without running the reader. The name must be spelled as in the
// catalog for LoadTable to find them.
void CacheTable(const DatabaseFile& file, const std::string& table, std::shared_ptr<const Table> rows) {
  TheCache().AddTable(file.key, table, std::move(rows));
}

// Returns the position within this view, not the table's column number; callers translate it
// through columns.
int View::FindField(std::string_view name) const {
  for (size_t i = 0; i < names.size(); ++i)
    if (SameName(names[i], name)) return static_cast<int>(i);
  return -1;
}

namespace {

// Tables are tried before queries, so a table hides a query of the same name. Queries recurse into
// their source until a table is reached, so every view is a list of row and column numbers into
// one table.
View OpenViewAt(const DatabaseFile& file, std::string_view name, int depth) {
  if (const CatalogTable* t = file.FindTable(name)) {
    View v;
    v.table = LoadTable(file, t->name);
    v.rows.resize(v.table->RowCount());
    // A table's view starts with all its rows in order: three rows give 0, 1, 2.
    for (uint32_t r = 0; r < v.table->RowCount(); ++r) v.rows[r] = r;
    for (size_t c = 0; c < v.table->columns.size(); ++c) {
      v.columns.push_back(static_cast<int>(c));
      v.names.push_back(v.table->columns[c].name);
    }
    return v;
  }
  const CatalogQuery* q = file.FindQuery(name);
  if (!q) AfxThrowDaoException(DAO_OBJECT_NOT_FOUND, "no table or query of that name");
  std::optional<QueryPlan> plan = PlanQuery(*q);
  // The depth limit ends queries that select from each other in a circle. Queries at depths 0 to 7
  // may run, and the last of them may still read a table at depth 8.
  if (!plan || depth >= 8) AfxThrowDaoException(DAO_TOO_FEW_PARAMETERS, "the query cannot be run");
  View source;
  try {
    source = OpenViewAt(file, plan->source, depth + 1);
  } catch (const CDaoException& e) {
    // The source of a query is part of the query: a missing one makes the query unrunnable.
    if (e.m_pErrorInfo->m_lErrorCode == DAO_OBJECT_NOT_FOUND)
      AfxThrowDaoException(DAO_TOO_FEW_PARAMETERS, "the query's source is missing");
    throw;
  }
  Filter where;
  try {
    where = Filter::Parse(plan->where, [&source](std::string_view n) {
      // Names are looked up in the source, so the condition can test fields the query does not
      // output. The answer is the table's column number because Select runs on the table's rows.
      int f = source.FindField(n);
      return f < 0 ? -1 : source.columns[static_cast<size_t>(f)];
    });
  } catch (const CDaoException&) {
    AfxThrowDaoException(DAO_TOO_FEW_PARAMETERS, "the query's condition cannot be run");
  }
  View v;
  v.table = source.table;
  // Starts from the rows the source let through, so the conditions of nested queries add up.
  v.rows = where.Select(*source.table, source.rows);
  if (plan->allFields) {
    v.columns = source.columns;
    v.names = source.names;
  } else {
    for (const auto& [field, alias] : plan->fields) {
      int f = source.FindField(field);
      if (f < 0) AfxThrowDaoException(DAO_TOO_FEW_PARAMETERS, "the query names an unknown field");
      // Turns a position in the source into a table column: if source.columns is {4, 2} and the
      // field is found at position 1, 2 is stored. An outer query sees only the alias.
      v.columns.push_back(source.columns[static_cast<size_t>(f)]);
      v.names.push_back(alias);
    }
  }
  return v;
}

}  // namespace

View OpenView(const DatabaseFile& file, std::string_view name) { return OpenViewAt(file, name, 0); }

}  // namespace dao
