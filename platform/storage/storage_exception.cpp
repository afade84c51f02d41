/*
 * Assembles the message once, in the constructor: the detail, then a nonempty file name, then
 * strerror's text for a nonzero errno.
 */
#include "platform/storage/storage_exception.h"

#include <cstring>

CStorageException::CStorageException(Cause cause, std::string fileName, std::string detail, int osError)
    : CFileException(cause, osError, fileName) {
  message_ = std::move(detail);
  if (!m_strFileName.empty()) message_ += ": " + m_strFileName;
  if (osError != 0) message_ += std::string(" (") + std::strerror(osError) + ")";
}
