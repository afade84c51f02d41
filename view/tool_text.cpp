#include "view/tool_text.h"

#include <algorithm>

#include "text/obj_text.h"
#include "view/draw_view.h"

namespace {

// Sets or clears the characters [from, to) and draws each one's highlight once.
void Toggle(CObjText& text, CCoordMapper* pMapper, int from, int to, bool select) {
  for (int i = std::max(from, 0); i < std::min(to, text.m_charCount); ++i) {
    text.CharAt(i).selected = select ? 1 : 0;
    text.DrawCharHighlight(nullptr, i, pMapper);
  }
}

// Erases every highlight and flag, then selects [from, to) and shows it.
void Reselect(CObjText& text, CCoordMapper* pMapper, int from, int to) {
  text.DrawSelectedChars(nullptr, pMapper);
  text.ClearSelection();
  for (int i = std::max(from, 0); i < std::min(to, text.m_charCount); ++i) text.CharAt(i).selected = 1;
  text.DrawSelectedChars(nullptr, pMapper);
}

}  // namespace

void CToolText::DrawCharSelection(int n) {
  if ((!m_bSelecting && !m_bShiftDown) || !m_pEditText || n == -1) return;
  CObjText& text = *m_pEditText;
  CCoordMapper* pMapper = m_pView ? &m_pView->m_screenMapper : nullptr;
  const int a = m_nSelAnchor, e = m_nSelEnd;
  if (n == a) {
    text.DrawSelectedChars(nullptr, pMapper);
    text.ClearSelection();
  } else if (n == e) {
    return;
  } else if (n < e) {
    if (n > a)
      Toggle(text, pMapper, n, e, false);
    else if (e < a)
      Toggle(text, pMapper, n, e, true);
    else
      Reselect(text, pMapper, n, a);
  } else {
    if (e > a)
      Toggle(text, pMapper, e, n, true);
    else if (n > a)
      Reselect(text, pMapper, a, n);
    else
      Toggle(text, pMapper, e, n, false);
  }
  m_nSelEnd = n;
}

void CToolText::ClearCharSelection() {
  if (!m_pEditText || m_pEditText->GetSelectedCount() < 1) return;
  CObjText& text = *m_pEditText;
  CCoordMapper* pMapper = m_pView ? &m_pView->m_screenMapper : nullptr;
  for (int i = 0; i < text.m_charCount; ++i)
    if (text.CharAt(i).selected == 1) {
      text.DrawCharHighlight(nullptr, i, pMapper);
      text.CharAt(i).selected = 0;
    }
}
