/*
 * Cuts text by repeatedly finding the separator from just past the last hit and copying each piece
 * into a string.
 */
#include "platform/base/split.h"

std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return out;
}
