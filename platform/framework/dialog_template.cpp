#include "platform/framework/dialog_template.h"

#include <map>

#include "platform/fonts/realized_font.h"
#include "platform/framework/sys_metrics.h"

namespace {
std::map<UINT, DialogTemplate>& Templates() {
  static std::map<UINT, DialogTemplate> t;
  return t;
}
}  // namespace

void RegisterDialogTemplate(UINT nID, DialogTemplate tmpl) { Templates()[nID] = std::move(tmpl); }

const DialogTemplate* FindDialogTemplate(UINT nID) {
  auto it = Templates().find(nID);
  return it == Templates().end() ? nullptr : &it->second;
}

namespace vel {

CSize DialogBaseUnits() {
  static const CSize units = [] {
    auto font = CRealizedFont::Create(MessageFont());
    if (!font) return CSize(6, 12);  // no face installed: the proportions of a 9-point face
    // The average width is measured over the Latin letters, rounded, as the system does.
    const std::u32string letters = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const SIZE ext = font->GetTextExtent(letters);
    const int avg = static_cast<int>((ext.cx / 26 + 1) / 2);
    return CSize(avg > 0 ? avg : 6, font->GetTextMetrics().tmHeight);
  }();
  return units;
}

CRect DialogUnitsToPixels(const RECT& rc) {
  const CSize base = DialogBaseUnits();
  return CRect(MulDiv(rc.left, base.cx, 4), MulDiv(rc.top, base.cy, 8), MulDiv(rc.right, base.cx, 4),
               MulDiv(rc.bottom, base.cy, 8));
}

}  // namespace vel
