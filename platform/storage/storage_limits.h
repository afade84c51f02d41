// Limits that every compound file read or written here keeps. They are far above what documents
// need and keep damaged or hostile files from exhausting the stack, memory or time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace storage_limits {

// Sub-storages nested inside each other below the root.
constexpr int kMaxNesting = 64;
// Entries (streams and sub-storages) directly inside one storage. libgsf sorts each storage's
// entries by insertion into a list, which takes time growing with the square of their number.
constexpr size_t kMaxEntriesPerStorage = 4096;
// Entries in a whole file, the root not counted.
constexpr size_t kMaxEntries = 65535;
// Links followed from the root to reach an entry of the directory tree (child and sibling links
// alike). libgsf follows them recursively, about 300 bytes of stack per link; libgsf itself writes
// the entries of a storage as one chain of sibling links, so a storage's last entry lies as many
// links deep as the storage has entries.
constexpr size_t kMaxLinkDepth = 4096;
// Bytes in one stream: the directory of a compound file with 512-byte sectors holds 32-bit sizes.
constexpr uint64_t kMaxStreamSize = 0x80000000u;
// Characters (UTF-16 code units) in an entry name.
constexpr size_t kMaxNameUnits = 31;

}  // namespace storage_limits
