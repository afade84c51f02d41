// Errors of the label database layer: a CException carrying the DAO error code.
#pragma once

#include <memory>
#include <string>

#include "platform/archive/exception.h"

// The error codes the label subsystem looks at.
enum : long {
  DAO_NO_CURRENT_RECORD = 3021,    // MoveFirst (or a value) without a current record
  DAO_FILE_NOT_FOUND = 3024,       // no file at the path
  DAO_DAMAGED_DATABASE = 3049,     // the file could not be decoded, or reading it failed
  DAO_TOO_FEW_PARAMETERS = 3061,   // a saved query that cannot be run, a filter naming no field
  DAO_SYNTAX_ERROR = 3075,         // a filter text that does not parse
  DAO_OBJECT_NOT_FOUND = 3078,     // no table or query of that name
  DAO_FROM_SYNTAX_ERROR = 3131,    // an SQL text other than "SELECT * FROM [name]"
  DAO_ITEM_NOT_FOUND = 3265,       // no field of that name or index
  DAO_UNRECOGNIZED_FORMAT = 3343,  // no Jet 3, Jet 4 or ACE database
  DAO_OBJECT_CLOSED = 3420,        // an operation on a closed database or recordset
  DAO_TYPE_MISMATCH = 3464,        // a filter compares values that cannot be compared
};

struct CDaoErrorInfo {
  long m_lErrorCode = 0;
  std::string m_strSource;       // "DAO.Database", "DAO.Recordset", ...
  std::string m_strDescription;  // for logs
};

class CDaoException : public CException {
 public:
  CDaoException() : m_pErrorInfo(std::make_shared<CDaoErrorInfo>()) {}
  explicit CDaoException(long lErrorCode, std::string description = {});

  std::string GetErrorMessage() const override;

  // Never null; shared so that copies of a thrown exception read the same record.
  std::shared_ptr<CDaoErrorInfo> m_pErrorInfo;
  long m_scode = 0;
  int m_nAfxDaoError = 0;
};

[[noreturn]] void AfxThrowDaoException(long lErrorCode, std::string description = {});
