/*
 * Supplies the default error texts and a what() that passes on whatever GetErrorMessage of the
 * thrown class returns.
 */
#include "platform/archive/exception.h"

std::string CException::GetErrorMessage() const { return "unknown error"; }

const char* CException::what() const noexcept {
  try {
    // The text is kept in the object because the returned pointer must outlive this call.
    m_what = GetErrorMessage();
  } catch (...) {
    return "exception";
  }
  return m_what.c_str();
}

std::string CMemoryException::GetErrorMessage() const { return "out of memory"; }

void AfxThrowMemoryException() { throw CMemoryException(); }
