// The Windows face names that documents and the program's own code carry, mapped to the faces
// installed here, and the folding that face names are compared in.
#pragma once

#include <span>
#include <string>
#include <string_view>

// A face name as it is compared: cut at the first NUL (names from fixed-size fields), leading and
// trailing spaces dropped, the ideographic space U+3000 taken as an ASCII space and ASCII letters
// lower-cased. Face names are compared without regard to case, as on Windows.
std::string FoldFaceName(std::string_view name);

// The installed families that stand in for a Windows face name, best first; empty when the name
// is not one of the table. `folded` is a result of FoldFaceName (without a leading "@").
std::span<const char* const> FontAliasTargets(std::string_view folded);

// The families a font falls back to when its name is neither installed nor in the table, best
// first: the gothic face that the text code also falls back to.
std::span<const char* const> DefaultFontFamilies();
