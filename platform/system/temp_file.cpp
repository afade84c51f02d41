#include "platform/system/temp_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <random>
#include <string_view>

namespace {

// Bytes of the target's name kept in its temporaries' names, so that the whole name fits in a
// folder entry (255 bytes) with the process id and the token.
constexpr size_t kMaxNameBytes = 200;
constexpr size_t kMaxTokenChars = 32;
constexpr time_t kStaleAfterSeconds = 60;

struct TargetParts {
  std::string folder;  // for listing: "." when the target names no folder
  std::string lead;    // the target up to and including its last '/'
  std::string name;
};

TargetParts SplitTarget(const std::string& target) {
  const size_t slash = target.find_last_of('/');
  if (slash == std::string::npos) return {".", "", target};
  return {slash == 0 ? "/" : target.substr(0, slash), target.substr(0, slash + 1), target.substr(slash + 1)};
}

// The target's name as its temporaries carry it: cut at a character boundary when it is long.
std::string NamePart(const std::string& name) {
  if (name.size() <= kMaxNameBytes) return name;
  size_t end = kMaxNameBytes;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return name.substr(0, end);
}

std::string NamePrefix(const std::string& name) {
  std::string prefix(1, '.');
  prefix.append(NamePart(name)).push_back('.');
  return prefix;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsTokenChar(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The process id in the name of one of the target's temporaries, or 0 when the entry's name does
// not follow the pattern.
pid_t TempOwner(std::string_view entry, std::string_view prefix) {
  if (entry.substr(0, prefix.size()) != prefix) return 0;
  std::string_view rest = entry.substr(prefix.size());
  size_t digits = 0;
  long long pid = 0;
  while (digits < rest.size() && IsDigit(rest[digits])) {
    pid = pid * 10 + (rest[digits] - '0');
    if (++digits > 10) return 0;
  }
  if (digits == 0 || rest[0] == '0' || pid > INT_MAX || digits >= rest.size() || rest[digits] != '.')
    return 0;
  rest.remove_prefix(digits + 1);
  size_t token = 0;
  while (token < rest.size() && IsTokenChar(rest[token])) ++token;
  if (token == 0 || token > kMaxTokenChars || rest.substr(token) != ".tmp") return 0;
  return static_cast<pid_t>(pid);
}

bool ProcessGone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::string TempBesidePrefix(const std::string& target) {
  const TargetParts parts = SplitTarget(target);
  std::string prefix = parts.lead;
  prefix.append(NamePrefix(parts.name)).append(std::to_string(getpid())).push_back('.');
  return prefix;
}

void RemoveStaleTempsBeside(const std::string& target) {
  const TargetParts parts = SplitTarget(target);
  if (parts.name.empty()) return;
  DIR* dir = opendir(parts.folder.c_str());
  if (dir == nullptr) return;
  const std::string prefix = NamePrefix(parts.name);
  const pid_t self = getpid();
  const uid_t user = geteuid();
  const time_t now = std::time(nullptr);
  while (const dirent* e = readdir(dir)) {
    const pid_t owner = TempOwner(e->d_name, prefix);
    if (owner <= 0 || owner == self) continue;
    struct stat st;
    if (fstatat(dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != user || now - st.st_mtime <= kStaleAfterSeconds) continue;
    if (!ProcessGone(owner)) continue;
    (void)unlinkat(dirfd(dir), e->d_name, 0);
  }
  closedir(dir);
}

int CreateTempBeside(const std::string& target, mode_t mode, std::string* pTempPath) {
  RemoveStaleTempsBeside(target);
  const std::string prefix = TempBesidePrefix(target);
  // Seeded once per thread; a forked child has its own process id in the name.
  thread_local std::mt19937 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    char token[16];
    std::snprintf(token, sizeof token, "%08x", static_cast<unsigned>(random()));
    std::string path = prefix + token + ".tmp";
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
      if (pTempPath) *pTempPath = std::move(path);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

mode_t ModeForFileReplacing(const std::string& target) {
  struct stat st;
  if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  // The umask is read where the system shows it; setting and restoring it is the fallback.
  mode_t mask = 022;
  bool known = false;
  if (FILE* f = fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned value = 0;
    while (fgets(line, sizeof line, f))
      if (sscanf(line, "Umask: %o", &value) == 1) {
        mask = static_cast<mode_t>(value);
        known = true;
        break;
      }
    fclose(f);
  }
  if (!known) {
    mask = umask(022);
    umask(mask);
  }
  return 0666 & ~mask;
}
