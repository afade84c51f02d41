#include "dialogs/text_attribute.h"

#include "text/obj_text.h"
#include "text/text_layout.h"
#include "view/draw_view.h"

int SetTextAttribute(int kind, LONG value, CObjText* pText, CObjText*, CDrawView* pView) {
  if (kind < 1 || kind > 9) return 0;
  if (!pText) return 1;
  switch (kind) {
    case kTextAttrAlignment:
      pText->m_alignment = value;
      LayoutTextLines(*pText);
      break;
    case kTextAttrVertical:
      pText->m_bVertical = value != 0 ? TRUE : FALSE;
      if (pView) pText->RegenerateGlyphs(&pView->m_screenMapper);
      LayoutTextLines(*pText);
      break;
    case kTextAttrCharGap:
      pText->m_charGap = value;
      break;
    case kTextAttrLineGap:
      pText->m_lineGap = value;
      break;
    default:
      break;
  }
  return 1;
}
