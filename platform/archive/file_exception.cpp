/*
 * Maps errno values to the framework's file error causes and builds the message text from cause,
 * system error and file name.
 */
#include "platform/archive/file_exception.h"

#include <cerrno>
#include <cstring>

int CFileException::ErrnoToException(int err) {
  switch (err) {
    case 0:
      return none;
    case ENOENT:
      return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    // CFile::Open also passes EINVAL when the access bits are 3, so that request is reported as
    // badPath too.
    case EINVAL:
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
    case EBADF:
      return invalidFile;
    case EBUSY:
      return removeCurrentDir;
    case ESPIPE:
      return badSeek;
    case EIO:
      return hardIO;
    case EWOULDBLOCK:
      return sharingViolation;
    case ENOLCK:
      return lockViolation;
    // A used-up quota and a file size over the limit share the cause of a full disk.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return diskFull;
    default:
      return genericException;
  }
}

std::string CFileException::GetErrorMessage() const {
  static const char* const kTexts[] = {
      "no error",
      "file error",
      "file not found",
      "invalid path",
      "too many open files",
      "access denied",
      "invalid file",
      "cannot remove the current folder",
      "folder full",
      "seek error",
      "hardware I/O error",
      "sharing violation",
      "lock violation",
      "disk full",
      "end of file",
  };
  // The texts must stay in the order of the enum, since the cause is the index; values outside 0
  // to 14 fall back to the generic text.
  std::string text = (m_cause >= 0 && m_cause <= endOfFile) ? kTexts[m_cause] : kTexts[genericException];
  // Zero and the default -1 carry no system error, so only positive values add the system's text,
  // as in "file not found (No such file or directory): a.txt".
  if (m_lOsError > 0) text += std::string(" (") + std::strerror(static_cast<int>(m_lOsError)) + ")";
  if (!m_strFileName.empty()) text += ": " + m_strFileName;
  return text;
}

void AfxThrowFileException(int cause, LONG lOsError, std::string_view fileName) {
  throw CFileException(cause, lOsError, fileName);
}
