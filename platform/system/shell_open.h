// Handing a file or an address to the desktop, which opens it in the user's chosen program.
#pragma once

#include <functional>
#include <string_view>

// Results below or equal to this are failures, as the shell reports them.
constexpr int kShellOpenFailed = 32;
constexpr int kShellOpenStarted = 33;
constexpr int kShellErrorOutOfResources = 0;
constexpr int kShellErrorFileNotFound = 2;
constexpr int kShellErrorNoAssociation = 31;

// Opens target, an address ("https://...", "mailto:...") or a file path (resolved as ResolvePath says),
// with the desktop's opener: the program named by $VELLORA_OPENER when set, else xdg-open. The opener
// is started directly, with target as its one argument, so nothing in target is ever read by a shell;
// it is not waited for. Returns kShellOpenStarted (above 32) when the opener was started, else
// kShellErrorFileNotFound for a file that does not exist, kShellErrorNoAssociation when the opener
// cannot be started, kShellErrorOutOfResources when no process can be made.
//
// onFailed, when given, runs once the opener has ended with a failure (a non-zero exit status, or a
// signal): it found no program for the target, or that program could not open it. It runs on the
// thread that waits for the opener, not on the caller's.
int ShellOpen(std::string_view target, std::function<void(int status)> onFailed = {});
