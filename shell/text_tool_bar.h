// The main frame's text tool bar: the face and character height that new characters take, and the
// gaps, pen style and pen width that new texts take (profile section "CharInfo Section").
#pragma once

#include <string>

#include "platform/framework/tool_bar.h"

class CTextToolBar : public CToolBar {
 public:
  CTextToolBar();

  // Style = pen style, both widths = pen width, colour 0.
  void GetLogPen(LOGPEN* pPen) const;
  // The height box's text as 1/1000 mm by the display unit ("FontUnit": 0 millimetres, 1 and 2
  // points).
  int GetHeightValue() const;
  // Shows a height given in 1/1000 mm in the height box.
  void SetHeightValue(int h);
  int GetLineGap() const { return m_nLineGap; }
  void SetLineGap(int gap) { m_nLineGap = gap; }
  int GetCharGap() const { return m_nCharGap; }
  void SetCharGap(int gap) { m_nCharGap = gap; }

  // The selected face of the font list (UTF-8) and the height box's text.
  std::string m_faceName;
  std::string m_heightText;
  int m_nPenWidth = 1;
  int m_nPenStyle = 0;
  int m_nLineGap = 5;
  int m_nCharGap = 5;
};
