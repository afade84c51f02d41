/*
 * Builds and throws database errors: code, source and description go into one shared record, from
 * which the message text is put together on request.
 */
#include "platform/dao/dao_exception.h"

CDaoException::CDaoException(long lErrorCode, std::string description)
    : m_pErrorInfo(std::make_shared<CDaoErrorInfo>()) {
  m_pErrorInfo->m_lErrorCode = lErrorCode;
  m_pErrorInfo->m_strSource = "DAO";
  m_pErrorInfo->m_strDescription = std::move(description);
}

std::string CDaoException::GetErrorMessage() const {
  std::string text = "database error " + std::to_string(m_pErrorInfo->m_lErrorCode);
  // Without a description the message ends after the code.
  if (!m_pErrorInfo->m_strDescription.empty()) text += ": " + m_pErrorInfo->m_strDescription;
  return text;
}

void AfxThrowDaoException(long lErrorCode, std::string description) {
  throw CDaoException(lErrorCode, std::move(description));
}
