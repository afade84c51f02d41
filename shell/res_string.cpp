/*
 * Looks up string table entries and splits those that hold lists.
 */
#include "shell/res_string.h"

#include "res/strings.h"

std::string LoadResString(UINT id) {
  const char* text = FindResString(id);
  return text ? std::string(text) : std::string();
}

int SplitResString(std::vector<std::string>& list, UINT id, BOOL bClear) {
  if (bClear) list.clear();
  const std::string text = LoadResString(id);
  if (text.empty()) return -1;
  size_t start = 0;
  // Each '#' closes one piece: "a#b#" gives "a" and "b", and "a##" gives "a" and an empty piece.
  for (size_t hash = text.find('#'); hash != std::string::npos; hash = text.find('#', start)) {
    list.push_back(text.substr(start, hash - start));
    start = hash + 1;
  }
  // Whatever follows the last '#' is not an element.
  return static_cast<int>(list.size());
}
