// Reads arbitrary bytes as a text file to import, from memory and through the file reader. Reading
// must never crash or hang; both must give the same lines; every line must be a non-empty piece of
// at most the piece length of whole CP932 characters without line end, at most the line limit of
// them; and the characters taken from the lines must be whole characters a text can hold.
#include "dialogs/exchange/text_import.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/base/codec.h"

namespace {

const std::string& TempFile() {
  static const std::string path = "/tmp/fuzz_text_import_" + std::to_string(getpid()) + ".txt";
  return path;
}

void CheckLine(const std::string& line) {
  if (line.empty() || line.size() > kTextLinePieceBytes) std::abort();
  for (char c : line)
    if (c == '\n') std::abort();
}

void CheckChars(const std::string& chars) {
  for (size_t i = 0; i < chars.size();) {
    const BYTE b = static_cast<BYTE>(chars[i]);
    if (IsLeadByte(b)) {
      if (i + 1 >= chars.size()) std::abort();
      if (Cp932CodeToUnicode(unsigned{b} << 8 | static_cast<BYTE>(chars[i + 1])) == 0) std::abort();
      i += 2;
    } else {
      if (!(b == '\n' || (b >= 0x20 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF))) std::abort();
      ++i;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CTextLineFile lines;
  lines.ReadLinesFrom(bytes);
  if (lines.GetLineCount() > kTextMaxLines) std::abort();
  std::string chars;
  for (int i = 0; i < lines.GetLineCount(); ++i) {
    if (const std::string* pLine = lines.GetLine(i)) CheckLine(*pLine);
    AppendTextToObject(&chars, lines.GetLine(i));
  }
  CheckChars(chars);

  {
    std::ofstream out(TempFile(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  CTextLineFile viaFile;
  if (!viaFile.Load(TempFile())) std::abort();
  if (viaFile.GetLineCount() != lines.GetLineCount()) std::abort();
  for (int i = 0; i < lines.GetLineCount(); ++i) {
    const std::string* a = lines.GetLine(i);
    const std::string* b = viaFile.GetLine(i);
    if ((a == nullptr) != (b == nullptr) || (a && *a != *b)) std::abort();
  }
  return 0;
}
