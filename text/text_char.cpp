#include "text/text_char.h"

void CopyFaceName(char* field, std::string_view cp932) {
  // The last byte of the field stays zero; a double-byte character that would not fit is left out.
  size_t n = 0;
  while (n < cp932.size() && cp932[n] != '\0') {
    const size_t len = IsLeadByte(static_cast<BYTE>(cp932[n])) ? 2 : 1;
    if (n + len > kFaceNameBytes - 1 || n + len > cp932.size()) break;
    n += len;
  }
  std::memset(field, 0, kFaceNameBytes);
  std::memcpy(field, cp932.data(), n);
}
