#include "platform/storage/storage_exception.h"

#include <cerrno>
#include <cstring>

CStorageException::CStorageException(Cause cause, std::string fileName, std::string detail, int osError)
    : m_cause(cause), m_strFileName(std::move(fileName)), m_lOsError(osError) {
  message_ = detail;
  if (!m_strFileName.empty()) message_ += ": " + m_strFileName;
  if (osError != 0) message_ += std::string(" (") + std::strerror(osError) + ")";
}

CStorageException::Cause CStorageException::CauseFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return badPath;
    case EMFILE:
    case ENFILE:
      return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return accessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return diskFull;
    case EIO:
      return hardIO;
    default:
      return genericException;
  }
}
