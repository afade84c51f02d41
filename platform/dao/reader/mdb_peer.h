// libmdb used directly in the calling process, the way its own tools read a database: the
// yardstick of the label database benchmarks (and nothing else).
#pragma once

#include <cstddef>

namespace dao_peer {

// Opens the file and reads its catalog; the number of catalog entries, 0 when it fails.
size_t OpenCatalog(const char* path);
// Opens the file and reads every row of a table with every column bound as text; the number of
// rows, and in *bytes the length of all the values.
size_t ReadTable(const char* path, const char* table, size_t* bytes);

}  // namespace dao_peer
