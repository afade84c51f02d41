// The layout of a frame's bars as the profile keeps it: one record per bar (its id, whether it is
// shown, the side it is docked at, and whether and where it floats), and one record per floating
// bar's window, which lists the bar it holds. The text is our own format; a program may read the
// records before it lets the frame apply them (to refuse a layout saved with other bars).
#pragma once

#include <memory>
#include <vector>

#include "platform/base/types.h"

constexpr UINT AFX_IDW_DOCKBAR_FLOAT = 0xE81F;

class CControlBarInfo {
 public:
  UINT m_nBarID = 0;  // the bar's id, or AFX_IDW_DOCKBAR_FLOAT for a floating window's record
  BOOL m_bVisible = TRUE;
  BOOL m_bFloating = FALSE;
  BOOL m_bHorz = TRUE;
  DWORD m_dwSide = 0;  // CBRS_ALIGN_* of a bar's record
  CPoint m_pointPos;   // a floating bar's top left on the screen
  // The bars a window's record holds: 0 separates rows, and an id above 65535 is a place kept for
  // the bar of its low 16 bits.
  std::vector<DWORD> m_arrBarID;
};

class CDockState {
 public:
  std::vector<std::unique_ptr<CControlBarInfo>> m_arrBarInfo;

  // Reads the record saved under the profile name; FALSE (and no records) when there is none or
  // it is damaged in any part.
  BOOL LoadState(const char* lpszProfileName);
  void SaveState(const char* lpszProfileName) const;
  void Clear() { m_arrBarInfo.clear(); }
};
