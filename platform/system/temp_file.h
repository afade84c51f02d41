// Temporary files that writers keep beside the file they are about to replace, named
// ".<target name>.<process id>.<token>.tmp". A save that is killed leaves its temporary behind;
// the process id in the name lets a later save of the same target tell such leftovers from the
// temporary of a save that is still under way.
#pragma once

#include <sys/types.h>

#include <string>

// Creates a new temporary file beside target, open for reading and writing (O_CREAT | O_EXCL,
// close-on-exec) with the given mode. Stale temporaries of the same target are removed first
// (RemoveStaleTempsBeside). Returns the descriptor and sets *pTempPath, or returns -1 with errno set.
int CreateTempBeside(const std::string& target, mode_t mode, std::string* pTempPath);

// The start of the names CreateTempBeside gives temporaries of target in this process, for writers
// that make the file themselves: the name goes on with a token of letters and digits and ".tmp".
std::string TempBesidePrefix(const std::string& target);

// Removes the temporaries of target that this user's processes left: a file of the name pattern,
// whose process is gone and which was last changed more than a minute ago (process ids are used
// again, and a save on another machine sharing the folder has an id that means nothing here).
void RemoveStaleTempsBeside(const std::string& target);

// The permission bits for a file written for the user in target's place: those of the file it
// replaces when there is one, else 0666 less the process's umask, as other programs' new files
// get. For writers whose temporary is made with narrower bits (0600) before it is renamed.
mode_t ModeForFileReplacing(const std::string& target);
