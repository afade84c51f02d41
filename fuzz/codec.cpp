// The CP932 conversions on arbitrary bytes: the results are always well-formed, and text that
// went into CP932 comes back unchanged by a second trip.
#include "platform/base/codec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);

  const std::string fromCp932 = Cp932ToUtf8(in);
  if (!IsValidUtf8(fromCp932)) __builtin_trap();
  const std::string decoded = DecodeAnsiText(in);
  if (!IsValidUtf8(decoded)) __builtin_trap();

  const std::string toCp932 = Utf8ToCp932(in);
  const std::string back = Cp932ToUtf8(toCp932);
  if (!IsValidUtf8(back)) __builtin_trap();
  // Once in CP932, the text is stable.
  if (Utf8ToCp932(back) != toCp932) __builtin_trap();

  for (size_t i = 0; i + 1 < size; i += 2) {
    const unsigned code = data[i] * 256u + data[i + 1];
    const char32_t ch = Cp932CodeToUnicode(code);
    if (ch != 0 && Cp932CodeToUnicode(UnicodeToCp932Code(ch)) != ch) __builtin_trap();
    const char32_t any = static_cast<char32_t>(code) | (static_cast<char32_t>(data[i] & 0x1F) << 16);
    const unsigned c = UnicodeToCp932Code(any);
    if (c != 0 && Cp932CodeToUnicode(c) == 0) __builtin_trap();
  }
  return 0;
}
