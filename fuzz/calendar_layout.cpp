// Reads arbitrary bytes as a calendar layout file, from memory and through the file reader. Reading
// must never crash or hang, both must give the same values, and every value must lie in the
// ranges a page can hold.
#include "shell/calendar_layout.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

const std::string& TempFile() {
  static const std::string path = "/tmp/fuzz_calendar_layout_" + std::to_string(getpid()) + ".vrc";
  return path;
}

void CheckSize(const SIZE& s) {
  if (s.cx < 1 || s.cy < 1 || s.cx > kCalendarLayoutMaxMm || s.cy > kCalendarLayoutMaxMm) std::abort();
}

void CheckPoint(const POINT& p) {
  if (p.x < 0 || p.y < 0 || p.x > kCalendarLayoutMaxMm || p.y > kCalendarLayoutMaxMm) std::abort();
}

void CheckColour(COLORREF c) {
  if (c > 0xFFFFFF) std::abort();
}

void CheckAlign(int a) {
  if (a < 0 || a > 2) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const CalendarLayout l = ParseCalendarLayout(bytes);
  CheckSize(l.yearSize);
  CheckSize(l.monthSize);
  CheckSize(l.nameSize);
  CheckSize(l.daySize);
  CheckPoint(l.yearPos);
  CheckPoint(l.monthPos);
  CheckPoint(l.namePos);
  CheckPoint(l.dayOrigin);
  CheckColour(l.yearColor);
  CheckColour(l.monthColor);
  CheckColour(l.nameColor);
  CheckColour(l.dayColor);
  CheckAlign(l.yearAlign);
  CheckAlign(l.monthAlign);
  CheckAlign(l.nameAlign);
  if (l.dayStep.cx < 1 || l.dayStep.cy < 1 || l.dayStep.cx > kCalendarLayoutMaxMm * 10 ||
      l.dayStep.cy > kCalendarLayoutMaxMm * 10)
    std::abort();

  {
    std::ofstream out(TempFile(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  CalendarLayout viaFile;
  if (!ReadCalendarLayout(TempFile(), &viaFile)) std::abort();
  if (std::memcmp(&viaFile, &l, sizeof l) != 0) std::abort();
  return 0;
}
