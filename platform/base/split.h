// Splitting text at a separator character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The pieces between the separators, empty ones included: "a||b" gives "a", "", "b"; "" gives one
// empty piece.
std::vector<std::string> SplitAt(std::string_view text, char separator);
