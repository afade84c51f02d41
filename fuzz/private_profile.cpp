// Reads arbitrary bytes as an INI file. The input is "section \x01 key \x01 file text" (missing
// parts are empty). Reading must never crash or hang; a key that was set reads back as set and is
// missing after it is removed; the file functions read the same as the text form.
#include "platform/system/private_profile.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/system/ini_text.h"

namespace {

std::string_view TakePart(std::string_view& rest) {
  const size_t mark = rest.find('\x01');
  const std::string_view part = rest.substr(0, mark);
  rest = mark == rest.npos ? std::string_view() : rest.substr(mark + 1);
  return part;
}

const std::string& TempFile() {
  static const std::string path = "/tmp/fuzz_private_profile_" + std::to_string(getpid()) + ".ini";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string section(TakePart(rest));
  const std::string key(TakePart(rest));
  const std::string text(rest);

  CIniText ini(text);
  const std::optional<std::string> found = ini.Get(section, key);
  {
    std::ofstream out(TempFile(), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  if (section.find('\0') == section.npos && key.find('\0') == key.npos) {
    const std::string viaFile =
        GetPrivateProfileString(section.c_str(), key.c_str(), "\x02", TempFile().c_str());
    if (viaFile != found.value_or("\x02")) std::abort();
    (void)GetPrivateProfileInt(section.c_str(), key.c_str(), 0, TempFile().c_str());
  }

  if (ini.Set(section, key, "probe value")) {
    CIniText reread(ini.Bytes());
    if (reread.Get(section, key) != std::optional<std::string>("probe value")) std::abort();
    reread.DeleteKey(section, key);
    if (CIniText(reread.Bytes()).Get(section, key)) std::abort();
  }
  CIniText without(text);
  without.DeleteSection(section);
  if (CIniText(without.Bytes()).Get(section, key)) std::abort();
  return 0;
}
