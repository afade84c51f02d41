/*
 * Puts registry-style calls on top of one in-memory store that mirrors a text file. A call that
 * works on keys takes the state's mutex, has Refresh reload the file if its stamp changed, passes
 * the handle through CheckKey and then consults the store. Changes are made on a copy and handed
 * to Commit, which writes the file before the copy replaces the store. Handles stay valid across
 * such replacements until they are closed or the state is reset.
 */
#include "platform/system/registry.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <vector>

#include "platform/system/atomic_file.h"
#include "platform/system/registry_store.h"

// Holds names rather than a pointer into the store, because Load and Commit replace the whole
// store and would leave such a pointer dangling.
struct RegistryKeyHandle {
  std::vector<std::string> names;  // the key's path from the root
  REGSAM access = 0;
};

namespace {

// The root has no names. It is a static object outside State::handles, so the loops that delete
// handles do not touch it.
RegistryKeyHandle g_currentUser{{}, KEY_ALL_ACCESS};

// What identifies one version of the store file: a rewrite renames a new file into place, so
// another instance's change shows as a new inode.
struct FileStamp {
  // A default stamp means the file is known to be absent; a failed stat is an empty optional
  // instead.
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  long long mtimeNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// The mutex guards all the other fields. The helpers below that take a State& do not lock, so
// their caller must hold it.
struct State {
  std::mutex mutex;
  bool started = false;
  std::string path;
  CRegistryStore store;
  // False when the file exists but could not be read (or is absurdly large): its contents are
  // unknown, so it must not be replaced by a store made without them.
  bool writable = true;
  std::optional<FileStamp> stamp;
  // Owns the handles given out. A pointer is looked up here before anything reads through it, so
  // one that is not in the set is refused without being dereferenced.
  std::set<HKEY> handles;

  ~State() {
    for (HKEY h : handles) delete h;
  }
};

State& TheState() {
  static State state;
  return state;
}

// A relative path in either variable is passed over: with XDG_CONFIG_HOME "conf" and HOME
// "/home/u" the result is "/home/u/.config".
std::string ConfigFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.config";
  passwd pw{};
  passwd* found = nullptr;
  // getpwuid_r puts the strings in this buffer and pw_dir points into it, so it must outlive the
  // building of the result.
  std::vector<char> buffer(16384);
  // A user without an entry gives return code 0 with a null result, hence both tests.
  if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return std::string(found->pw_dir) + "/.config";
  return ".config";
}

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // These two errors prove that there is no file. Others, such as EACCES, leave the question
    // open and give an empty optional, which Load treats as unwritable.
    if (errno == ENOENT || errno == ENOTDIR) return FileStamp{};
    return std::nullopt;
  }
  // Seconds and nanoseconds become one number: 5 s and 20 ns give 5000000020.
  return FileStamp{true, st.st_dev, st.st_ino, st.st_size,
                   static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

// Begins with an empty, unwritable store, so each early return leaves it that way; a file known to
// be absent or a finished read turns writing on.
void Load(State& s, const std::optional<FileStamp>& stamp) {
  s.store = CRegistryStore();
  s.writable = false;
  // The stamp was taken before the read. If the file is replaced in between, the stamp is older
  // than the contents and the next Refresh loads again.
  s.stamp = stamp;
  if (!stamp) return;
  if (!stamp->exists) {
    s.writable = true;
    return;
  }
  if (stamp->size < 0 || static_cast<uint64_t>(stamp->size) > CRegistryStore::kMaxFileBytes) return;
  std::ifstream in(s.path, std::ios::binary);
  if (!in) return;
  std::string bytes(static_cast<size_t>(stamp->size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // If the file yields fewer bytes than stat reported, the tail would be NUL filler; this cuts it
  // off. Such a short read sets eofbit and failbit but not badbit, so it passes the next test.
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) return;
  s.store = CRegistryStore::FromText(bytes);
  s.writable = true;
}

// Brings the store up to date with the file: on first use, and whenever another process has
// replaced the file since it was read.
void Refresh(State& s) {
  if (!s.started) {
    // The path is fixed here until ResetRegistryStore; later changes to the environment have no
    // effect.
    s.path = ConfigFolder() + "/Korvanthel/Vellora30.reg";
    s.started = true;
    Load(s, StampOf(s.path));
    return;
  }
  const std::optional<FileStamp> now = StampOf(s.path);
  // Two empty optionals compare equal, so the second test is what sends a repeated stat failure to
  // Load, which empties the store and blocks writing.
  if (now != s.stamp || !now) Load(s, now);
}

// Takes the changed copy by value. Every failure returns before the store is assigned, so the old
// contents stay in force.
LONG Commit(State& s, CRegistryStore next) {
  if (!s.writable) return ERROR_CANTWRITE;
  std::error_code ec;
  // The overload with an error code does not throw on a file system error. The code is not
  // examined; the result of the write decides.
  std::filesystem::create_directories(std::filesystem::path(s.path).parent_path(), ec);
  if (!WriteFileAtomically(s.path, next.ToText())) return ERROR_CANTWRITE;
  s.store = std::move(next);
  // Records our own write, so that the next Refresh does not take it for another process's change
  // and parse the file again.
  s.stamp = StampOf(s.path);
  return ERROR_SUCCESS;
}

bool IsHandle(const State& s, HKEY h) { return h == &g_currentUser || (h && s.handles.count(h)); }

// Checks the handle and that its key still exists.
LONG CheckKey(const State& s, HKEY h, REGSAM need) {
  // Must come first: the tests below read through h.
  if (!IsHandle(s, h)) return ERROR_INVALID_HANDLE;
  // A key can vanish while its handle is open, through another handle or another process. The
  // handle stays in the set and must still be closed.
  if (!s.store.KeyExists(h->names)) return ERROR_KEY_DELETED;
  // All needed bits must be present. A KEY_READ handle (0x20019) lacks KEY_SET_VALUE (0x0002) and
  // is refused; a need of 0 always passes.
  if ((h->access & need) != need) return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

// The base must already have passed CheckKey. On failure names is left as it was.
bool SubPath(HKEY base, const char* sub, std::vector<std::string>& names) {
  std::vector<std::string> rest;
  if (!CRegistryStore::SplitPath(sub ? sub : "", rest)) return false;
  // SplitPath limits just the relative part, so the sum is tested here: a base 510 deep plus 3
  // names makes 513, over the limit of 512.
  if (base->names.size() + rest.size() > CRegistryStore::kMaxKeyDepth) return false;
  names = base->names;
  names.insert(names.end(), rest.begin(), rest.end());
  return true;
}

// The set keeps ownership; the caller's pointer is good until RegCloseKey or ResetRegistryStore
// deletes the handle.
HKEY NewHandle(State& s, std::vector<std::string> names, REGSAM access) {
  HKEY h = new RegistryKeyHandle{std::move(names), access};
  s.handles.insert(h);
  return h;
}

// Copies bytes into a caller's buffer as RegQueryValueEx does.
LONG CopyData(const std::string& data, BYTE* lpData, DWORD* lpcbData) {
  if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;
  // With both pointers null the caller wants no data, for instance just the type or whether the
  // value exists.
  if (!lpcbData) return ERROR_SUCCESS;
  // The cast loses nothing, since RegSetValueEx and the file parser both hold data to
  // kMaxDataBytes, 1048576.
  const DWORD size = static_cast<DWORD>(data.size());
  if (lpData && *lpcbData < size) {
    *lpcbData = size;
    return ERROR_MORE_DATA;
  }
  if (lpData && size) std::memcpy(lpData, data.data(), size);
  *lpcbData = size;
  return ERROR_SUCCESS;
}

// Copies a name and its NUL into a buffer of *lpcch bytes; the length without the NUL comes back.
LONG CopyName(const std::string& name, char* buffer, DWORD* lpcch) {
  if (!buffer || !lpcch) return ERROR_INVALID_PARAMETER;
  // The name "Size" needs room for 5 bytes and reports 4. With room for 4 the call fails and
  // *lpcch keeps its value, so the needed size is not reported.
  if (name.size() + 1 > *lpcch) return ERROR_MORE_DATA;
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  *lpcch = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

}  // namespace

const HKEY HKEY_CURRENT_USER = &g_currentUser;

LONG RegOpenKeyEx(HKEY hKey, const char* lpSubKey, DWORD ulOptions, REGSAM samDesired, HKEY* phkResult) {
  (void)ulOptions;
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  Refresh(s);
  // Opening asks no right of hKey itself; samDesired goes into the new handle and is tested when
  // that handle is used.
  if (const LONG r = CheckKey(s, hKey, 0)) return r;
  std::vector<std::string> names;
  if (!SubPath(hKey, lpSubKey, names)) return ERROR_INVALID_PARAMETER;
  if (!s.store.KeyExists(names)) return ERROR_FILE_NOT_FOUND;
  *phkResult = NewHandle(s, std::move(names), samDesired);
  return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY hKey, const char* lpSubKey, DWORD Reserved, char* lpClass, DWORD dwOptions,
                    REGSAM samDesired, const void* lpSecurityAttributes, HKEY* phkResult,
                    DWORD* lpdwDisposition) {
  (void)lpClass, (void)lpSecurityAttributes;
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  if (Reserved != 0 || dwOptions != REG_OPTION_NON_VOLATILE) return ERROR_INVALID_PARAMETER;
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  Refresh(s);
  if (const LONG r = CheckKey(s, hKey, 0)) return r;
  std::vector<std::string> names;
  if (!SubPath(hKey, lpSubKey, names)) return ERROR_INVALID_PARAMETER;
  DWORD disposition = REG_OPENED_EXISTING_KEY;
  if (!s.store.KeyExists(names)) {
    // The right is needed just for creating, so a handle without it can still open an existing key
    // through this call.
    if (!(hKey->access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    CRegistryStore next = s.store;
    next.CreateKey(names);
    // On failure no handle is made: *phkResult stays null and the disposition is not written.
    if (const LONG r = Commit(s, std::move(next))) return r;
    disposition = REG_CREATED_NEW_KEY;
  }
  *phkResult = NewHandle(s, std::move(names), samDesired);
  if (lpdwDisposition) *lpdwDisposition = disposition;
  return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY hKey, const char* lpValueName, DWORD* lpReserved, DWORD* lpType, BYTE* lpData,
                     DWORD* lpcbData) {
  if (lpReserved) return ERROR_INVALID_PARAMETER;
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  Refresh(s);
  if (const LONG r = CheckKey(s, hKey, KEY_QUERY_VALUE)) return r;
  // The pointer leads into s.store, so it may be used only under the lock and before the store is
  // replaced.
  const RegistryValue* v = s.store.FindValue(hKey->names, lpValueName ? lpValueName : "");
  if (!v) return ERROR_FILE_NOT_FOUND;
  // CopyData repeats this test, but here it runs before *lpType is written. The type in turn is
  // written before the copy, so ERROR_MORE_DATA still comes with it.
  if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;
  if (lpType) *lpType = v->type;
  return CopyData(v->data, lpData, lpcbData);
}

LONG RegSetValueEx(HKEY hKey, const char* lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                   DWORD cbData) {
  if (Reserved != 0) return ERROR_INVALID_PARAMETER;
  if (!lpData && cbData) return ERROR_INVALID_PARAMETER;
  // ParseLine refuses longer data, so a larger value would be lost at the next load; the name test
  // below serves the same end.
  if (cbData > CRegistryStore::kMaxDataBytes) return ERROR_INVALID_PARAMETER;
  const std::string_view name = lpValueName ? lpValueName : "";
  if (!CRegistryStore::IsValidValueName(name)) return ERROR_INVALID_PARAMETER;
  const std::string_view data(reinterpret_cast<const char*>(lpData), lpData ? cbData : 0);
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  Refresh(s);
  if (const LONG r = CheckKey(s, hKey, KEY_SET_VALUE)) return r;
  const RegistryValue* old = s.store.FindValue(hKey->names, name);
  // An identical value succeeds without rewriting the file, even when the store is unwritable. The
  // name may differ in case, since FindValue ignores it.
  if (old && old->type == dwType && old->data == data) return ERROR_SUCCESS;
  CRegistryStore next = s.store;
  next.SetValue(hKey->names, name, dwType, data);
  return Commit(s, std::move(next));
}

LONG RegDeleteValue(HKEY hKey, const char* lpValueName) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  Refresh(s);
  if (const LONG r = CheckKey(s, hKey, KEY_SET_VALUE)) return r;
  CRegistryStore next = s.store;
  // A missing value returns before Commit, so the file is not rewritten.
  if (!next.DeleteValue(hKey->names, lpValueName ? lpValueName : "")) return ERROR_FILE_NOT_FOUND;
  return Commit(s, std::move(next));
}

LONG RegDeleteKey(HKEY hKey, const char* lpSubKey) {
  // An empty sub-key would name hKey itself. Refusing it means that names below has at least one
  // entry, so the root cannot be the target.
  if (!lpSubKey || !lpSubKey[0]) return ERROR_INVALID_PARAMETER;
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  Refresh(s);
  if (const LONG r = CheckKey(s, hKey, 0)) return r;
  std::vector<std::string> names;
  if (!SubPath(hKey, lpSubKey, names)) return ERROR_INVALID_PARAMETER;
  if (!s.store.KeyExists(names)) return ERROR_FILE_NOT_FOUND;
  if (s.store.HasSubKeys(names)) return ERROR_ACCESS_DENIED;
  CRegistryStore next = s.store;
  // With sub-keys ruled out above, this removes just the one key. Handles open on it now get
  // ERROR_KEY_DELETED.
  next.DeleteTree(names);
  return Commit(s, std::move(next));
}

LONG RegEnumValue(HKEY hKey, DWORD dwIndex, char* lpValueName, DWORD* lpcchValueName, DWORD* lpReserved,
                  DWORD* lpType, BYTE* lpData, DWORD* lpcbData) {
  if (lpReserved || !lpValueName || !lpcchValueName) return ERROR_INVALID_PARAMETER;
  if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  Refresh(s);
  if (const LONG r = CheckKey(s, hKey, KEY_QUERY_VALUE)) return r;
  // Values returns null for a missing key; CheckKey has just shown under the same lock that this
  // one exists.
  const std::vector<RegistryValue>& values = *s.store.Values(hKey->names);
  // Indexes are positions: after value 0 is deleted, the former value 1 answers to 0, so a loop
  // that deletes as it goes must not advance.
  if (dwIndex >= values.size()) return ERROR_NO_MORE_ITEMS;
  const RegistryValue& v = values[dwIndex];
  // Once this succeeds, *lpcchValueName holds the length. If CopyData then gives ERROR_MORE_DATA,
  // the caller must set the name buffer's size again before retrying.
  if (const LONG r = CopyName(v.name, lpValueName, lpcchValueName)) return r;
  if (lpType) *lpType = v.type;
  return CopyData(v.data, lpData, lpcbData);
}

LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, char* lpName, DWORD* lpcchName, DWORD* lpReserved, char* lpClass,
                  DWORD* lpcchClass, void* lpftLastWriteTime) {
  (void)lpftLastWriteTime;
  if (lpReserved) return ERROR_INVALID_PARAMETER;
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  Refresh(s);
  if (const LONG r = CheckKey(s, hKey, KEY_ENUMERATE_SUB_KEYS)) return r;
  // The list is built anew on each call, so an index can mean another key once sub-keys are added
  // or removed.
  const std::vector<std::string> subKeys = s.store.SubKeyNames(hKey->names);
  if (dwIndex >= subKeys.size()) return ERROR_NO_MORE_ITEMS;
  // CopyName also rejects null name pointers, but an index past the end is reported first.
  if (const LONG r = CopyName(subKeys[dwIndex], lpName, lpcchName)) return r;
  if (lpClass && lpcchClass && *lpcchClass > 0) {
    lpClass[0] = '\0';
    *lpcchClass = 0;
  }
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY hKey) {
  if (hKey == HKEY_CURRENT_USER) return ERROR_SUCCESS;
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  // Searching by pointer value first means that delete is reached just for a handle in the set.
  // The store is not needed, so there is no Refresh.
  auto it = s.handles.find(hKey);
  if (it == s.handles.end()) return ERROR_INVALID_HANDLE;
  delete *it;
  s.handles.erase(it);
  return ERROR_SUCCESS;
}

std::string RegistryStorePath() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  // Fills in the path when this is the first use of the store.
  Refresh(s);
  return s.path;
}

void ResetRegistryStore() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  for (HKEY h : s.handles) delete h;
  s.handles.clear();
  // Makes the next Refresh work out the path and load again. HKEY_CURRENT_USER stays usable, as it
  // is not among the handles deleted above.
  s.started = false;
  s.path.clear();
  s.store = CRegistryStore();
  s.writable = true;
  s.stamp.reset();
}
