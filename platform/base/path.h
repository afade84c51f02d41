// Path helpers for UTF-8 paths in which '\' and '/' are both separators.
//
// Documents and profile values carry Windows paths (drive letters, backslashes, upper-cased names);
// these helpers split and compare them the same way whichever separator they use, and ResolvePath
// turns them into the path the Linux file system needs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// True for '\' and '/'.
constexpr bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

// Index of the last separator of path, or std::string_view::npos when it has none.
size_t LastPathSeparator(std::string_view path);

// The folder part: everything before the last separator (not including it); empty without one.
std::string PathFolderPart(std::string_view path);

// The file part: everything after the last separator; the whole path without one.
std::string PathFilePart(std::string_view path);

// The extension: the text after the last dot of the file part, without the dot; empty when the file
// part has no dot. A dot in a folder name is not an extension ("/a.b/file" has none).
std::string PathExtension(std::string_view path);

// The path without the last dot of its file part and what follows it; unchanged without a dot.
std::string PathWithoutExtension(std::string_view path);

// ASCII letters upper-cased, every other byte (UTF-8 sequences included) unchanged.
std::string ToUpperAscii(std::string_view text);

// True when a and b are equal with ASCII letters compared without case (other bytes exactly).
bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b);

// True when the extension of path equals ext ignoring ASCII case: HasExtension("a.vrd", "VRD").
// ext is given without the dot; a leading dot is accepted too.
bool HasExtension(std::string_view path, std::string_view ext);

// folder and name joined with exactly one separator (the folder's own kind, '/' when it has none).
// An empty folder gives name unchanged.
std::string JoinPath(std::string_view folder, std::string_view name);

// The path as seen from the current folder: a relative path (one that begins with neither a separator
// nor a drive letter) is joined to the current folder, its "." and ".." steps taken out; any other path
// is returned unchanged. Separators stay as written.
std::string AbsolutePath(std::string_view path);

// The path as the Linux file system needs it: every '\' becomes '/'. When that path does not exist,
// it is resolved component by component ignoring case (ASCII, and the common cased letters of UTF-8);
// from the first component that cannot be found, the rest is kept as written, so a path to be created
// in an existing folder resolves its folder. A Windows drive-letter path ("C:\Docs\a.vrd") does not
// exist here and is returned as converted.
std::string ResolvePath(std::string_view path);

// True when name matches pattern by the Windows wildcard rules, ignoring case: '*' matches any run of
// characters, '?' exactly one character (a whole UTF-8 sequence), "*.*" every name with or without a
// dot, and a trailing ".*" also a name without that extension ("a.*" matches "a"). An empty pattern
// matches nothing.
bool MatchPattern(std::string_view name, std::string_view pattern);

// True when a and b are equal ignoring case as MatchPattern and ResolvePath compare names.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
