#include "shell/text_tool_bar.h"

#include <cstdio>
#include <cstdlib>

#include "platform/system/profile.h"

namespace {
constexpr char kSection[] = "CharInfo Section";
int FontUnit() { return static_cast<int>(GetProfileInt("SetUp Setion", "FontUnit", 0)); }
}  // namespace

CTextToolBar::CTextToolBar() {
  m_faceName = GetProfileString(kSection, "English Font Index", "ＭＳ 明朝");
  m_heightText = GetProfileString(kSection, "Font Height", "8");
  m_nLineGap = static_cast<int>(GetProfileInt(kSection, "Text LineGap", 5));
  m_nCharGap = static_cast<int>(GetProfileInt(kSection, "Text CharGap", 5));
  m_nPenStyle = static_cast<int>(GetProfileInt(kSection, "PenStyle", 0));
  m_nPenWidth = static_cast<int>(GetProfileInt(kSection, "PenWidth", 1));
}

void CTextToolBar::GetLogPen(LOGPEN* pPen) const {
  pPen->lopnStyle = static_cast<UINT>(m_nPenStyle);
  pPen->lopnWidth = POINT{m_nPenWidth, m_nPenWidth};
  pPen->lopnColor = 0;
}

int CTextToolBar::GetHeightValue() const {
  const double value = std::atof(m_heightText.c_str());
  switch (FontUnit()) {
    case 0:
      return static_cast<int>(value * 1000);
    case 1:
    case 2:
      return static_cast<int>(value * 352.77777777777777 + 0.5);
    default:
      return 0;
  }
}

void CTextToolBar::SetHeightValue(int h) {
  int shown = 0;
  switch (FontUnit()) {
    case 0:
      shown = h / 1000;
      break;
    case 1:
    case 2:
      shown = static_cast<int>(h * 0.0028346456692913383 + 0.5);
      break;
    default:
      break;
  }
  m_heightText = std::to_string(shown);
}
