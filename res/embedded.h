// The pictures of res/ compiled into the program (the build generates their table from
// res/bitmaps, res/cursors and res/icons), found by their path below res/.
#pragma once

#include <cstddef>

struct EmbeddedFile {
  const char* name;  // "bitmaps/497_standard_bar.png"
  const unsigned char* bytes;
  size_t size;
};

extern const EmbeddedFile kEmbeddedFiles[];
extern const size_t kEmbeddedFileCount;

// The file of that path below res/, or null.
const EmbeddedFile* FindEmbeddedFile(const char* name);
