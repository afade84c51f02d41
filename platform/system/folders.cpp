#include "platform/system/folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/base/path.h"

namespace fs = std::filesystem;

namespace {

std::string EnvValue(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string HomeFolder() {
  std::string home = EnvValue("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

// An XDG base folder: the variable when it holds an absolute path (the XDG rule ignores relative
// ones), else the default below the home folder.
std::string XdgFolder(const char* variable, const char* homeRelativeDefault) {
  std::string v = EnvValue(variable);
  if (!v.empty() && v.front() == '/') return v;
  return JoinPath(HomeFolder(), homeRelativeDefault);
}

std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && IsPathSeparator(path.back())) path.pop_back();
  return path;
}

bool IsDirectoryPath(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes the program folder as a copy of the shipped folder. The copy is made in a temporary folder
// beside it and moved into place only when complete, so an interrupted first start never leaves a
// half-filled folder that later starts would take as it is; another instance that got there first wins.
void CreateProgramFolder(const std::string& folder) {
  std::error_code ec;
  const fs::path target(folder);
  fs::create_directories(target.parent_path(), ec);
  const std::string shipped = GetShippedDataFolder();
  std::string hidden = ".";
  hidden += target.filename().string();
  hidden += "-XXXXXX";
  std::string temp = (target.parent_path() / hidden).string();
  if (!shipped.empty() && IsDirectoryPath(shipped) && mkdtemp(temp.data())) {
    fs::copy(shipped, temp, fs::copy_options::recursive, ec);
    if (!ec && renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, folder.c_str(), RENAME_NOREPLACE) == 0) return;
    fs::remove_all(temp, ec);
  }
  if (!IsDirectoryPath(folder)) fs::create_directories(target, ec);
}

// Copies into the folder whatever of the shipped folder it lacks, file by file: an entry whose name
// is taken there (by a file or a folder) is left as it is, with everything below it. A file that
// cannot be copied is skipped (and leaves nothing behind); the next start tries again.
void CopyMissingShippedFiles(const std::string& folder) {
  const std::string shipped = GetShippedDataFolder();
  if (shipped.empty() || !IsDirectoryPath(shipped) || !IsDirectoryPath(folder)) return;
  const fs::path from(shipped), to(folder);
  std::error_code ec;
  fs::recursive_directory_iterator it(from, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const fs::path target = to / it->path().lexically_relative(from);
    std::error_code kindError;
    const bool isFolder = it->is_directory(kindError);
    struct stat st;
    if (lstat(target.c_str(), &st) == 0) {
      if (isFolder && !S_ISDIR(st.st_mode)) it.disable_recursion_pending();
      continue;
    }
    if (isFolder) {
      if (mkdir(target.c_str(), 0777) != 0) it.disable_recursion_pending();
    } else if (it->is_regular_file(kindError)) {
      CopyFileNoOverwrite(it->path().string(), target.string());
    }
  }
}

}  // namespace

std::vector<FolderEntry> ListFolderEntries(std::string_view pattern) {
  std::vector<FolderEntry> entries;
  const size_t sep = LastPathSeparator(pattern);
  const std::string_view namePattern = sep == std::string_view::npos ? pattern : pattern.substr(sep + 1);
  if (namePattern.empty()) return entries;
  std::string folder;
  if (sep == std::string_view::npos)
    folder = ".";
  else
    folder = sep == 0 ? std::string("/") : ResolvePath(pattern.substr(0, sep));

  DIR* dir = opendir(folder.c_str());
  if (!dir) return entries;
  while (const dirent* e = readdir(dir)) {
    const std::string_view name(e->d_name);
    if (name == "." || name == ".." || !MatchPattern(name, namePattern)) continue;
    FolderEntry entry;
    entry.name = std::string(name);
    entry.path = sep == std::string_view::npos ? entry.name : JoinPath(folder, name);
    // A link counts as what it points at, as a shortcut to a folder opens the folder; a dangling one
    // is listed as an empty file.
    struct stat st;
    if (stat(entry.path.c_str(), &st) == 0) {
      entry.isDirectory = S_ISDIR(st.st_mode);
      if (!entry.isDirectory) entry.size = static_cast<uint64_t>(st.st_size);
    }
    entries.push_back(std::move(entry));
  }
  closedir(dir);
  return entries;
}

std::string GetShippedDataFolder() {
  std::string v = EnvValue("VELLORA_DATA");
  if (!v.empty()) return WithoutTrailingSeparators(v);
#ifdef VEL_DATA_DIR
  return VEL_DATA_DIR;
#else
  return {};
#endif
}

std::string GetProgramFolder() {
  std::string folder = EnvValue("VELLORA_HOME");
  if (folder.empty()) folder = JoinPath(XdgFolder("XDG_DATA_HOME", ".local/share"), "vellora");
  folder = WithoutTrailingSeparators(std::move(folder));
  struct stat st;
  if (lstat(folder.c_str(), &st) != 0) CreateProgramFolder(folder);
  return folder;
}

std::string PrepareProgramFolder() {
  const std::string folder = GetProgramFolder();
  CopyMissingShippedFiles(folder);
  return folder;
}

std::string GetCommonFilesFolder() {
  return WithoutTrailingSeparators(XdgFolder("XDG_DATA_HOME", ".local/share"));
}

std::string GetUserConfigFolder() {
  return WithoutTrailingSeparators(XdgFolder("XDG_CONFIG_HOME", ".config"));
}

FileCopyResult CopyFileNoOverwrite(std::string_view source, std::string_view target) {
  const std::string from = ResolvePath(source);
  const std::string to = ResolvePath(target);
  // O_NONBLOCK keeps a named pipe from blocking the open; it is refused just below.
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) return FileCopyResult::kFailed;
  struct stat st;
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(in);
    return FileCopyResult::kFailed;
  }
  // O_EXCL makes "the target does not exist yet" and "the target is ours" one step.
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777);
  if (out < 0) {
    const int err = errno;
    close(in);
    return err == EEXIST ? FileCopyResult::kTargetExists : FileCopyResult::kFailed;
  }
  bool ok = true;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(in, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0)
        ok = false;
      else
        done += w;
    }
    if (!ok) break;
  }
  close(in);
  if (close(out) != 0) ok = false;
  if (!ok) {
    unlink(to.c_str());
    return FileCopyResult::kFailed;
  }
  return FileCopyResult::kCopied;
}

bool PathExists(std::string_view path) {
  struct stat st;
  return stat(ResolvePath(path).c_str(), &st) == 0;
}

bool IsReadableFile(std::string_view path) {
  const int fd = open(ResolvePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  const bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  close(fd);
  return ok;
}

int64_t GetFileLength(std::string_view path) {
  struct stat st;
  if (stat(ResolvePath(path).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool CreateFolder(std::string_view path) {
  if (path.empty()) return false;
  return mkdir(ResolvePath(path).c_str(), 0777) == 0;
}
