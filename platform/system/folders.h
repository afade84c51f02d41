// Files and folders: listings by wildcard pattern, the program's folders, and the file checks and
// operations the program needs. Every path is UTF-8 and may use '\' or '/' and any letter case: it is
// resolved as ResolvePath (platform/base/path.h) says before the file system sees it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct FolderEntry {
  std::string name;  // the name as the file system holds it
  std::string path;  // the resolved folder joined with name (name alone for a pattern without folder)
  bool isDirectory = false;
  uint64_t size = 0;  // bytes of a file; 0 for a folder
};

// The entries of a folder whose names match a wildcard pattern (MatchPattern's rules), given as
// "folder\*.vrd" or "folder/*.*" (a pattern without a folder lists the current folder), in the order
// the file system returns them, without sorting. "." and ".." are never listed. A missing folder, or
// a pattern that ends in a separator, gives an empty list.
std::vector<FolderEntry> ListFolderEntries(std::string_view pattern);

// The program folder: $VELLORA_HOME when set, else $XDG_DATA_HOME/vellora (~/.local/share/vellora).
// When it does not exist it is made as a copy of the shipped data folder (an empty folder when there
// is none); an existing folder is used as it is (PrepareProgramFolder completes it). Returned without
// a trailing separator.
std::string GetProgramFolder();
// The program folder as the program's start makes it ready: made as GetProgramFolder makes it when
// it does not exist; when it does, every shipped file and folder it lacks is copied in, never over
// a file or folder of the same name that is there (so an emptied folder is filled again, and the
// user's own changes stay). Returned as GetProgramFolder returns it.
std::string PrepareProgramFolder();

// The shipped data folder: $VELLORA_DATA when set, else the data folder compiled into the build.
std::string GetShippedDataFolder();

// The user's common-files folder: $XDG_DATA_HOME (~/.local/share).
std::string GetCommonFilesFolder();

// The user's configuration folder: $XDG_CONFIG_HOME (~/.config).
std::string GetUserConfigFolder();

enum class FileCopyResult { kCopied, kTargetExists, kFailed };

// Copies a file to a new file, never over an existing one (kTargetExists then). Any other failure
// (unreadable source, unwritable folder, full disk) gives kFailed and leaves no partial target.
FileCopyResult CopyFileNoOverwrite(std::string_view source, std::string_view target);

// True when a file or folder exists at path.
bool PathExists(std::string_view path);

// True when path is a file (not a folder) that can be opened for reading.
bool IsReadableFile(std::string_view path);

// The size in bytes of the file at path, or -1 when there is no such file.
int64_t GetFileLength(std::string_view path);

// Makes the one folder path names (its parent must exist), by its full path, without touching the
// process's current folder. False when it already exists or cannot be made.
bool CreateFolder(std::string_view path);
