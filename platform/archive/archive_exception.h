#pragma once

#include <string>
#include <string_view>

#include "platform/archive/exception.h"

// Raised by CArchive for damaged, short or unexpected data and for misuse of its direction.
class CArchiveException : public CException {
 public:
  enum {
    none = 0,
    genericException = 1,
    readOnly = 2,   // written to an archive that loads
    endOfFile = 3,  // the data ended inside a field
    writeOnly = 4,  // read from an archive that stores
    badIndex = 5,   // a class or object reference with no entry behind it
    badClass = 6,   // an unknown class name, or an object of a kind other than the one expected
    badSchema = 7,  // a class stored with a schema other than the program's
  };

  explicit CArchiveException(int cause = none, std::string_view archiveName = {})
      : m_cause(cause), m_strFileName(archiveName) {}

  std::string GetErrorMessage() const override;

  int m_cause;
  std::string m_strFileName;
  // badClass for a class name that no class of the program answers to: the name as stored.
  std::string m_strClassName;
};

[[noreturn]] void AfxThrowArchiveException(int cause, std::string_view archiveName = {});
