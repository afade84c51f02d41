// Accelerator tables: platform/ defines the entry type and the registration, res/ registers the
// program's tables at start-up. A frame that loaded a table turns matching key presses into
// commands before the focused window sees them; for a key listed twice the first entry wins.
#pragma once

#include <vector>

#include "platform/base/types.h"

// Entry flags: FVIRTKEY makes key a virtual-key code (else a character code, matched against the
// typed character); the modifier flags must match exactly.
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct AccelEntry {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};

void RegisterAcceleratorTable(UINT nID, std::vector<AccelEntry> entries);
// The registered table, or null.
const std::vector<AccelEntry>* FindAcceleratorTable(UINT nID);

// The command of the first entry matching a key-down (virtual key with the modifiers FSHIFT,
// FCONTROL, FALT that are held) or a typed character; 0 when none matches.
WORD MatchAccelerator(const std::vector<AccelEntry>& table, bool bVirtKey, UINT key, BYTE modifiers);
