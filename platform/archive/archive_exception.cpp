/*
 * Turns an archive error's cause code into readable text and gives archive code one call that
 * throws it.
 */
#include "platform/archive/archive_exception.h"

std::string CArchiveException::GetErrorMessage() const {
  static const char* const kTexts[] = {
      "no error",
      "archive error",
      "write to an archive opened for loading",
      "unexpected end of the archive",
      "read from an archive opened for storing",
      "invalid reference in the archive",
      "unknown or unexpected class in the archive",
      "unsupported class version in the archive",
  };
  // The cause indexes the table, so the texts must keep the order of the enum; a cause outside 0
  // to 7 gets the generic text.
  std::string text = (m_cause >= 0 && m_cause <= badSchema) ? kTexts[m_cause] : kTexts[genericException];
  if (!m_strFileName.empty()) text += ": " + m_strFileName;
  return text;
}

void AfxThrowArchiveException(int cause, std::string_view archiveName) {
  throw CArchiveException(cause, archiveName);
}
