// Font enumeration: the TrueType-outline families installed, each with the character set Windows
// reports for it (SHIFTJIS_CHARSET for the Japanese faces, ANSI_CHARSET for the others), and each
// Japanese family a second time as its vertical face, named with a leading "@".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/fonts/font_types.h"

// One family: lfFaceName, lfCharSet and lfWeight (of its style nearest to regular) are filled,
// the rest of the LOGFONT is 0.
struct FontFamilyInfo {
  LOGFONT lf;
  DWORD fontType = TRUETYPE_FONTTYPE;
  std::string script;  // the character set's name (EnumFontScripts)
};

// The families that the filter selects: lfCharSet DEFAULT_CHARSET selects every character set,
// another value only that one; an empty lfFaceName selects every family, a name only that family
// (without regard to case; "@name" its vertical face). Sorted by name.
std::vector<FontFamilyInfo> EnumFontFamilies(const LOGFONT& filter);

// Every family once per character set its faces support (the languages they cover), with the
// set's name as script ("欧文", "日本語", "キリル言語", ...); each Japanese family also as its
// vertical "@" face. Sorted by name, then in the order of CharSetScripts.
std::vector<FontFamilyInfo> EnumFontScripts();

// The same families handed to a callback one by one, as long as it returns non-zero; returns the
// callback's last result (1 when there was no family).
int EnumFontFamiliesEx(const LOGFONT& filter, const std::function<int(const LOGFONT&, DWORD fontType)>& proc);
