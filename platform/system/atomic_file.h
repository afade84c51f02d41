// Replacing a file so that readers see either the old or the new contents, never a part.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Writes the contents to a temporary file in the folder of path (see temp_file.h), flushes it to
// the disk and renames it over path. writeContents gets the temporary's descriptor and returns
// false, with errno set, when it cannot write. On any failure the temporary file is removed, path
// keeps its previous contents, the errno value of the first failure goes to pError (when given)
// and the result is false. An existing file keeps its permission bits; a new one gets 0666 less
// the umask. The folder must exist.
bool WriteFileAtomically(const std::string& path, const std::function<bool(int fd)>& writeContents,
                         int* pError = nullptr);
bool WriteFileAtomically(const std::string& path, std::string_view bytes, int* pError = nullptr);
