// Reads arbitrary bytes as a registry store file: loading must never crash, hang or allocate
// without bound, and what loads must survive being written and read again unchanged.
#include "platform/system/registry_store.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Walk(const CRegistryStore& store, std::vector<std::string>& names, int depth) {
  if (depth > 8) return;
  if (const auto* values = store.Values(names))
    for (const RegistryValue& v : *values)
      if (store.FindValue(names, v.name) == nullptr) std::abort();
  for (const std::string& child : store.SubKeyNames(names)) {
    names.push_back(child);
    if (!store.KeyExists(names)) std::abort();
    Walk(store, names, depth + 1);
    names.pop_back();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const CRegistryStore store = CRegistryStore::FromText(bytes);
  const std::string text = store.ToText();
  if (!(CRegistryStore::FromText(text) == store)) std::abort();
  std::vector<std::string> names;
  Walk(store, names, 0);
  return 0;
}
