// Replacing a file so that readers see either the old or the new contents, never a part.
#pragma once

#include <string>
#include <string_view>

// Writes bytes to a temporary file in the folder of path, flushes it to the disk and renames it
// over path. On any failure the temporary file is removed, path keeps its previous contents and
// the result is false. An existing file keeps its permission bits; a new one gets 0666 less the
// umask. The folder must exist.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);
