// The failure of a compound-file operation: opening, reading, changing or saving.
#pragma once

#include <exception>
#include <string>

class CStorageException : public std::exception {
 public:
  // The kinds of failure, named as the framework's file exception names its causes so that a
  // storage failure can be reported as a file failure of the same cause.
  enum Cause {
    genericException,  // anything not listed below
    fileNotFound,      // the file, or the stream or sub-storage asked for, does not exist
    badPath,           // the path or an entry name cannot be used
    tooManyOpenFiles,
    accessDenied,  // no permission, a folder where a file was expected, or a change to a read-only file
    invalidFile,   // not a sound compound file (damaged, truncated or absurd)
    hardIO,        // the system reported an input/output error
    diskFull,      // no space left, or a file-size limit reached
  };

  CStorageException(Cause cause, std::string fileName, std::string detail, int osError = 0);

  Cause m_cause;
  std::string m_strFileName;  // the file the operation concerned, UTF-8; may be empty for a new file
  int m_lOsError;             // the errno value behind the failure, 0 when there is none

  const char* what() const noexcept override { return message_.c_str(); }

  // The cause that an errno value from opening, reading or writing a file stands for.
  static Cause CauseFromErrno(int err);

 private:
  std::string message_;
};
