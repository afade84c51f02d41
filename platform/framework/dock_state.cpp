/*
 * Turns the list of bar records into one line of text in the profile and back. The line is "VBS1",
 * the number of bars, and then six numbers per bar, with ';' between records and ',' within them.
 * Only bars are written; LoadState builds the record of a floating bar's window from the bar's
 * own. Reading is all or nothing: new records are collected in local vectors and moved into
 * m_arrBarInfo after the last check.
 */
#include "platform/framework/dock_state.h"

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "platform/base/split.h"
#include "platform/framework/control_bar.h"
#include "platform/system/profile.h"

namespace {

constexpr const char* kBarStateEntry = "BarState";
constexpr const char* kBarStateMagic = "VBS1";
constexpr long kMaxCoordinate = 100000;
constexpr long kMaxBars = 1000;

bool IsOneSide(DWORD side) {
  return side == CBRS_ALIGN_TOP || side == CBRS_ALIGN_BOTTOM || side == CBRS_ALIGN_LEFT ||
         side == CBRS_ALIGN_RIGHT;
}

// Takes the text only if it ends with the number and the value lies within lo and hi; otherwise
// out is untouched. On overflow strtol returns its extreme value, which the range test then
// refuses.
bool Number(const std::string& s, long lo, long hi, long& out) {
  if (s.empty() || s.size() > 12) return false;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

BOOL CDockState::LoadState(const char* lpszProfileName) {
  Clear();
  if (lpszProfileName == nullptr) return FALSE;
  const std::string record = GetProfileString(lpszProfileName, kBarStateEntry, "");
  if (record.empty()) return FALSE;
  // The whole record is read and checked before any of it is taken.
  const std::vector<std::string> fields = SplitAt(record, ';');
  long count = 0;
  // The count guards against a cut-off record: for 2 bars there must be exactly 4 fields.
  if (fields.size() < 2 || fields[0] != kBarStateMagic || !Number(fields[1], 0, kMaxBars, count) ||
      fields.size() != static_cast<size_t>(count) + 2)
    return FALSE;
  std::vector<std::unique_ptr<CControlBarInfo>> bars, windows;
  std::set<UINT> seen;
  for (size_t i = 2; i < fields.size(); ++i) {
    std::vector<long> v;
    for (const std::string& part : SplitAt(fields[i], ',')) {
      long n = 0;
      if (!Number(part, -kMaxCoordinate, kMaxCoordinate, n)) return FALSE;
      v.push_back(n);
    }
    // The six numbers are id, shown, side, floating, x and y, in the order SaveState writes them.
    if (v.size() != 6 || v[0] <= 0 || (v[1] != 0 && v[1] != 1) || (v[3] != 0 && v[3] != 1)) return FALSE;
    auto info = std::make_unique<CControlBarInfo>();
    info->m_nBarID = static_cast<UINT>(v[0]);
    info->m_bVisible = v[1] == 1;
    info->m_dwSide = static_cast<DWORD>(v[2]);
    info->m_bFloating = v[3] == 1;
    info->m_pointPos = CPoint(static_cast<int>(v[4]), static_cast<int>(v[5]));
    info->m_bHorz = (info->m_dwSide & CBRS_ORIENT_HORZ) != 0;
    // A side that is not exactly one CBRS_ALIGN value, or a bar listed twice, refuses the whole
    // record.
    if (!IsOneSide(info->m_dwSide) || !seen.insert(info->m_nBarID).second) return FALSE;
    if (info->m_bFloating) {
      auto window = std::make_unique<CControlBarInfo>();
      window->m_nBarID = AFX_IDW_DOCKBAR_FLOAT;
      window->m_bFloating = TRUE;
      window->m_bVisible = info->m_bVisible;
      window->m_bHorz = info->m_bHorz;
      window->m_pointPos = info->m_pointPos;
      window->m_arrBarID = {info->m_nBarID};
      windows.push_back(std::move(window));
    }
    bars.push_back(std::move(info));
  }
  m_arrBarInfo = std::move(bars);
  // The windows go after all the bars, wherever the floating bars stood in the text.
  for (auto& w : windows) m_arrBarInfo.push_back(std::move(w));
  return TRUE;
}

void CDockState::SaveState(const char* lpszProfileName) const {
  if (lpszProfileName == nullptr) return;
  std::ostringstream out;
  size_t bars = 0;
  // The count has to leave out the window records, as LoadState compares it with the number of bar
  // fields.
  for (const auto& info : m_arrBarInfo)
    if (info->m_nBarID != AFX_IDW_DOCKBAR_FLOAT) ++bars;
  out << kBarStateMagic << ';' << bars;
  for (const auto& info : m_arrBarInfo) {
    if (info->m_nBarID == AFX_IDW_DOCKBAR_FLOAT) continue;  // made again from the bars' records
    out << ';' << info->m_nBarID << ',' << (info->m_bVisible ? 1 : 0) << ',' << info->m_dwSide << ','
        << (info->m_bFloating ? 1 : 0) << ',' << info->m_pointPos.x << ',' << info->m_pointPos.y;
  }
  WriteProfileString(lpszProfileName, kBarStateEntry, out.str().c_str());
}
