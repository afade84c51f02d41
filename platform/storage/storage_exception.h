// The failure of a compound-file operation: opening, reading, changing or saving. It is a file
// exception of the same cause, so that callers that report file failures report these too.
#pragma once

#include <string>

#include "platform/archive/file_exception.h"

class CStorageException : public CFileException {
 public:
  using Cause = int;  // one of CFileException's causes

  CStorageException(Cause cause, std::string fileName, std::string detail, int osError = 0);

  std::string GetErrorMessage() const override { return message_; }

  // The cause that an errno value from opening, reading or writing a file stands for.
  static Cause CauseFromErrno(int err) { return ErrnoToException(err); }

 private:
  std::string message_;
};
