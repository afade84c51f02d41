#pragma once

#include <string>
#include <string_view>

#include "platform/archive/exception.h"
#include "platform/base/types.h"

// Raised by CFile and its kin when the operating system refuses an operation.
class CFileException : public CException {
 public:
  enum {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
  };

  explicit CFileException(int cause = none, LONG lOsError = -1, std::string_view fileName = {})
      : m_cause(cause), m_lOsError(lOsError), m_strFileName(fileName) {}

  // The cause for an errno value of the operating system.
  static int ErrnoToException(int err);

  std::string GetErrorMessage() const override;

  int m_cause;
  LONG m_lOsError;  // the errno value, -1 when there is none
  std::string m_strFileName;
};

[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, std::string_view fileName = {});
