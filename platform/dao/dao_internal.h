// What the database classes share inside platform/dao: the decoded catalog, the cache of tables,
// and the views (rows and fields) that recordsets walk.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dao/dao_stream.h"
#include "platform/dao/dao_table.h"

namespace dao {

struct CatalogTable {
  std::string name;
  uint32_t flags = 0;
};

struct CatalogQuery {
  std::string name;
  uint32_t flags = 0;
  std::vector<QueryPart> parts;
};

struct Catalog {
  int version = 0;  // 0 Jet 3, 1 Jet 4, 2 and above ACE
  std::vector<CatalogTable> tables;
  std::vector<CatalogQuery> queries;
};

// Decodes the helper's catalog stream; throws StreamError when it is damaged.
Catalog DecodeCatalog(std::string_view stream);

// Raises the CDaoException that a reply's status stands for (3343, 3049, 3078); returns for ok.
void CheckReplyStatus(std::string_view stream);

// The identity of a file's contents as far as the cache is concerned.
struct FileKey {
  std::string path;
  long long size = 0;
  long long mtimeNs = 0;
  bool operator==(const FileKey&) const = default;
};
// Throws 3024 when the file does not exist.
FileKey KeyOf(const std::string& path);

struct DatabaseFile {
  FileKey key;
  Catalog catalog;

  const CatalogTable* FindTable(std::string_view name) const;
  const CatalogQuery* FindQuery(std::string_view name) const;
};

// The catalog of a database, from the cache or the helper.
std::shared_ptr<const DatabaseFile> LoadDatabase(const std::string& path);
// The rows of a table, from the cache or the helper (3078 when the helper finds no such table).
std::shared_ptr<const Table> LoadTable(const DatabaseFile& file, const std::string& table);
// Forgets every cached catalog and table (benchmarks measure cold reads).
void ClearCache();
// Puts rows in the cache as the table of that name in the file, so that recordsets opened on the
// table find them instead of the file's (benchmarks run on many rows this way).
void CacheTable(const DatabaseFile& file, const std::string& table, std::shared_ptr<const Table> rows);

// Rows of a table seen through the fields of a table or a saved query.
struct View {
  std::shared_ptr<const Table> table;
  std::vector<uint32_t> rows;
  std::vector<int> columns;        // the table column of each field
  std::vector<std::string> names;  // the field names

  int FindField(std::string_view name) const;  // ignoring case; -1 when none
};

// The view of a table or saved query named `name` (3078 when there is none, 3061 for a query
// the evaluator cannot run).
View OpenView(const DatabaseFile& file, std::string_view name);

// A saved query's parts turned into what the evaluator runs; nothing when it cannot be run.
struct QueryPlan {
  std::string source;  // a table or another saved query
  bool allFields = true;
  std::vector<std::pair<std::string, std::string>> fields;  // source field, output name
  std::string where;
};
std::optional<QueryPlan> PlanQuery(const CatalogQuery& query);

}  // namespace dao
