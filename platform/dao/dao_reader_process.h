// Running the reading helper: one request, one child process.
#pragma once

#include <string>
#include <vector>

namespace dao {

// The most a reply may hold; a larger one is taken for a damaged file.
inline constexpr size_t kMaxReplyBytes = size_t{512} << 20;

// Runs the helper on `path` with the request's arguments and returns what it wrote. The helper
// gets no standard input, its error output is discarded, and it is killed when the request takes
// longer than CDaoDatabase's request timeout or its reply grows past kMaxReplyBytes. While it
// runs, the calling thread keeps handling its Qt events (not user input), so the editor stays
// responsive. Throws CDaoException 3049 when the helper cannot be started, crashes, is killed or
// ends with a failure status.
std::string RunReader(const std::string& path, const std::vector<std::string>& request);

// The helper program: the one the build made, unless a test names another (which also empties
// the cache of what was read).
std::string ReaderProgram();
void SetReaderProgram(std::string program);

}  // namespace dao
