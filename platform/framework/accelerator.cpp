/*
 * Keeps accelerator tables by id in one process-wide map and finds the command for a key by
 * scanning a table in its order.
 */
#include "platform/framework/accelerator.h"

#include <map>

namespace {
std::map<UINT, std::vector<AccelEntry>>& Tables() {
  static std::map<UINT, std::vector<AccelEntry>> tables;
  return tables;
}
}  // namespace

void RegisterAcceleratorTable(UINT nID, std::vector<AccelEntry> entries) {
  Tables()[nID] = std::move(entries);
}

// Map nodes do not move, so the pointer stays good while other tables are added, but registering
// the same id again replaces the entries behind it.
const std::vector<AccelEntry>* FindAcceleratorTable(UINT nID) {
  auto it = Tables().find(nID);
  return it == Tables().end() ? nullptr : &it->second;
}

WORD MatchAccelerator(const std::vector<AccelEntry>& table, bool bVirtKey, UINT key, BYTE modifiers) {
  constexpr BYTE kMods = FSHIFT | FCONTROL | FALT;
  for (const AccelEntry& e : table) {
    const bool entryVirt = (e.fVirt & FVIRTKEY) != 0;
    if (entryVirt != bVirtKey || e.key != key) continue;
    // Character entries match the character itself; only Alt distinguishes them.
    if (entryVirt ? (e.fVirt & kMods) != (modifiers & kMods) : (e.fVirt & FALT) != (modifiers & FALT))
      continue;
    return e.cmd;
  }
  return 0;
}
