/*
 * Walks the embedded file table and hands the bytes of each numbered picture to the framework,
 * under the id parsed from the file's name.
 */
#include "res/pictures.h"

#include <cstdlib>
#include <cstring>

#include "platform/framework/icon.h"
#include "platform/gdi/bitmap_resource.h"
#include "res/embedded.h"

namespace {

// Calls register for each file below the folder whose name begins with its resource id.
template <typename F>
void ForEachNumbered(const char* folder, F&& registerOne) {
  const size_t n = std::strlen(folder);
  for (size_t i = 0; i < kEmbeddedFileCount; ++i) {
    const EmbeddedFile& f = kEmbeddedFiles[i];
    // The slash test keeps a folder from matching a longer name that starts the same, such as
    // "icons" against "icons2/1_a.png".
    if (std::strncmp(f.name, folder, n) != 0 || f.name[n] != '/') continue;
    char* end = nullptr;
    const unsigned long id = std::strtoul(f.name + n + 1, &end, 10);
    // Digits and then an underscore are required: "bitmaps/497_bar.png" gives 497, while
    // "bitmaps/credits_mark.png" has no digits and is skipped, so RegisterBitmaps finds it by
    // name.
    if (end == f.name + n + 1 || *end != '_') continue;
    registerOne(static_cast<UINT>(id), f);
  }
}

}  // namespace

const EmbeddedFile* FindEmbeddedFile(const char* name) {
  for (size_t i = 0; i < kEmbeddedFileCount; ++i)
    if (std::strcmp(kEmbeddedFiles[i].name, name) == 0) return &kEmbeddedFiles[i];
  return nullptr;
}

void RegisterBitmaps() {
  ForEachNumbered("bitmaps",
                  [](UINT id, const EmbeddedFile& f) { RegisterBitmapResource(id, f.bytes, f.size); });
  // The About box's credits name their picture.
  if (const EmbeddedFile* f = FindEmbeddedFile("bitmaps/credits_mark.png"))
    RegisterBitmapResource("CREDITS_MARK", f->bytes, f->size);
}

void RegisterIcons() {
  ForEachNumbered("icons", [](UINT id, const EmbeddedFile& f) { RegisterIconResource(id, f.bytes, f.size); });
}
