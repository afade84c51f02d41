// The registry of the current user, kept in the program's store file
// ($XDG_CONFIG_HOME/Korvanthel/Vellora30.reg, ~/.config when the variable is unset), with the
// key-level calls of the Windows registry. Names of keys and values compare without regard to the
// case of ASCII letters and keep the case they were first written with; key paths split at '\'
// only. Every change rewrites the store file atomically; a change that cannot be saved is not
// made and the call fails. Strings are UTF-8.
#pragma once

#include <string>

#include "platform/base/types.h"

struct RegistryKeyHandle;
using HKEY = RegistryKeyHandle*;
using REGSAM = DWORD;

// The only root: the current user's keys.
extern const HKEY HKEY_CURRENT_USER;

// Results.
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_NO_MORE_ITEMS = 259;
constexpr LONG ERROR_CANTWRITE = 1013;
constexpr LONG ERROR_KEY_DELETED = 1018;

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_LINK = 6;

// Access rights of a key handle.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Options and dispositions of RegCreateKeyEx.
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opens an existing key below hKey (a null or empty sub-key opens hKey again). A missing key gives
// ERROR_FILE_NOT_FOUND and creates nothing.
LONG RegOpenKeyEx(HKEY hKey, const char* lpSubKey, DWORD ulOptions, REGSAM samDesired, HKEY* phkResult);

// Opens the key below hKey, creating it and its missing parents (hKey needs KEY_CREATE_SUB_KEY
// then). lpClass and lpSecurityAttributes are ignored; lpdwDisposition may be null.
LONG RegCreateKeyEx(HKEY hKey, const char* lpSubKey, DWORD Reserved, char* lpClass, DWORD dwOptions,
                    REGSAM samDesired, const void* lpSecurityAttributes, HKEY* phkResult,
                    DWORD* lpdwDisposition);

// Reads a value (a null or empty name is the key's default value). With lpData null and lpcbData
// set, only the size is reported; a buffer shorter than the value gives ERROR_MORE_DATA with the
// size needed in *lpcbData. The type is reported whenever lpType is set and the value exists.
LONG RegQueryValueEx(HKEY hKey, const char* lpValueName, DWORD* lpReserved, DWORD* lpType, BYTE* lpData,
                     DWORD* lpcbData);

// Writes a value of any type as the given bytes. Strings are stored as given: the caller
// includes the terminating NUL in cbData, as the registry expects.
LONG RegSetValueEx(HKEY hKey, const char* lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                   DWORD cbData);

LONG RegDeleteValue(HKEY hKey, const char* lpValueName);

// Removes a key without sub-keys (one with sub-keys gives ERROR_ACCESS_DENIED) with its values.
LONG RegDeleteKey(HKEY hKey, const char* lpSubKey);

// The dwIndex-th value of the key in the order the values were first written. *lpcchValueName
// is the name buffer's size in bytes including the NUL, and becomes the name's length; lpData and
// lpcbData work as in RegQueryValueEx. ERROR_NO_MORE_ITEMS past the last value.
LONG RegEnumValue(HKEY hKey, DWORD dwIndex, char* lpValueName, DWORD* lpcchValueName, DWORD* lpReserved,
                  DWORD* lpType, BYTE* lpData, DWORD* lpcbData);

// The dwIndex-th sub-key of the key, sorted by name without regard to case. Keys have no class:
// lpClass, when given with room, becomes the empty string. lpftLastWriteTime is left alone.
LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, char* lpName, DWORD* lpcchName, DWORD* lpReserved, char* lpClass,
                  DWORD* lpcchClass, void* lpftLastWriteTime);

// Closes a handle from RegOpenKeyEx or RegCreateKeyEx; closing HKEY_CURRENT_USER does nothing.
LONG RegCloseKey(HKEY hKey);

// The path of the store file, taken from the environment when the store is first used.
std::string RegistryStorePath();

// Forgets the store, so that the next call reads the environment and the store file again.
// Handles still open become invalid. For tests, which point XDG_CONFIG_HOME at their own folder.
void ResetRegistryStore();
