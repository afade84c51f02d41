// Robustness of the EPS and AI import: any bytes, as a plain or binary EPS file, give objects,
// nothing, or a refusal; nothing else.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dialogs/exchange/import_eps_file.h"
#include "model/draw_obj.h"

namespace {
std::string g_path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  char name[] = "/tmp/vel-fuzz-eps-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) std::abort();
  close(fd);
  g_path = name;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* f = std::fopen(g_path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  CDrawObjList objects;
  ImportEpsFile(g_path, size % 2 ? "AI" : "EPS", nullptr, &objects);
  for (CDrawObj* pObj : objects) delete pObj;
  return 0;
}
