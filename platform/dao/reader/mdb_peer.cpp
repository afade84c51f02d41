/*
 * Reads a database through libmdb, opening the file afresh in each call and closing it before
 * returning, so calls share no handle. A table read needs the catalog first, then the columns,
 * then the bindings, and fetches rows last.
 */
#include "platform/dao/reader/mdb_peer.h"

#include <cstring>
#include <vector>

extern "C" {
#include <mdbtools.h>
}

namespace dao_peer {

size_t OpenCatalog(const char* path) {
  MdbHandle* mdb = mdb_open(path, MDB_NOFLAGS);
  if (!mdb) return 0;
  size_t n = mdb_read_catalog(mdb, MDB_ANY) ? mdb->num_catalog : 0;
  mdb_close(mdb);
  return n;
}

size_t ReadTable(const char* path, const char* name, size_t* bytes) {
  *bytes = 0;
  MdbHandle* mdb = mdb_open(path, MDB_NOFLAGS);
  if (!mdb) return 0;
  size_t rows = 0;
  if (mdb_read_catalog(mdb, MDB_ANY)) {
    // libmdb takes the name as a mutable char pointer, hence the copy with its terminator.
    std::vector<char> tableName(name, name + std::strlen(name) + 1);
    if (MdbTableDef* table = mdb_read_table_by_name(mdb, tableName.data(), MDB_TABLE)) {
      mdb_read_columns(table);
      mdb_rewind_table(table);
      std::vector<std::vector<char>> values(table->num_cols, std::vector<char>(MDB_BIND_SIZE));
      std::vector<int> lengths(table->num_cols);
      // Bindings count columns from 1. Each fetch writes through these pointers, so neither vector
      // may be resized afterwards.
      for (unsigned i = 0; i < table->num_cols; ++i)
        mdb_bind_column(table, static_cast<int>(i + 1), values[i].data(), &lengths[i]);
      while (mdb_fetch_row(table)) {
        ++rows;
        for (int len : lengths) *bytes += static_cast<size_t>(len);
      }
      mdb_free_tabledef(table);
    }
  }
  mdb_close(mdb);
  return rows;
}

}  // namespace dao_peer
