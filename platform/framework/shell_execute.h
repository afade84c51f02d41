// ShellExecute: hands a document or an address to the desktop for a verb, with the shell's result
// codes (above 32 for success).
#pragma once

#include <functional>

#include "platform/framework/messages.h"

constexpr int SE_ERR_OOM = 0;  // out of memory or resources
constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_PNF = 3;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_NOASSOC = 31;

// The verb "open" (any case; a null or empty verb is "open" too) opens lpFile, a file path or an
// address, with the desktop's opener (platform/system/shell_open.h): the target is the opener's one
// argument and no shell reads it. A relative path is taken in lpDirectory when one is given. Other
// verbs, and parameters, which only a program started by path could take, find no association.
// The result is the shell's code as a handle: (HINSTANCE)33 when the opener started, else
// SE_ERR_FNF for a missing file, SE_ERR_PNF for a missing folder, SE_ERR_ACCESSDENIED for a file
// that cannot be read, SE_ERR_NOASSOC, or SE_ERR_OOM.
HINSTANCE ShellExecute(HWND hwnd, const char* lpOperation, const char* lpFile, const char* lpParameters,
                       const char* lpDirectory, int nShowCmd);

// ShellExecute's "open" of lpFile (in lpDirectory when relative), telling the program also when
// the desktop fails to open what it was handed: onFailed then runs on the user-interface thread,
// from the message loop, once the opener has ended with a failure (no program for the file's type,
// or that program could not open it). An immediate failure is only the result, as ShellExecute's.
HINSTANCE ShellExecuteWatched(const char* lpFile, const char* lpDirectory, std::function<void()> onFailed);

// The code a result stands for.
inline INT_PTR ShellExecuteCode(HINSTANCE h) { return reinterpret_cast<INT_PTR>(h); }
