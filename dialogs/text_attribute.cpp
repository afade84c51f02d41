#include "dialogs/text_attribute.h"

#include <cstring>
#include <vector>

#include "model/geometry/numeric.h"
#include "platform/base/codec.h"
#include "shell/main_frame.h"
#include "text/obj_text.h"
#include "text/obj_text_fit.h"
#include "text/text_layout.h"
#include "view/draw_view.h"

namespace {

// The face a face kind sets (code-page bytes); empty when there is none to set.
std::string FaceOfKind(int kind) {
  // The text tool bar has one face list (kind 2); the list of Japanese faces that kind 1 names
  // does not exist, so kind 1 has no face, and keeps the characters' own instead of emptying them.
  if (kind != kTextAttrEnglishFace) return std::string();
  CMainFrame* pFrame = GetMainFrame();
  if (!pFrame) return std::string();
  // The callers pass the index of the list's selected entry; the entry carries its face's name
  // (its shown text may add the script, which is no face's name).
  char face[kFaceNameBytes]{};
  pFrame->GetFontFaceName(face);
  face[kFaceNameBytes - 1] = '\0';
  return std::string(face);
}

// Kinds 1 to 5 on the characters the view's tool names: every character with the select and
// style tools, the node-edit tool's selected characters with that tool, none with the others.
void SetFaceOrSize(int kind, LONG value, CObjText& text, CDrawView* pView) {
  if (!pView) return;
  const int mode = pView->m_toolMode;
  std::vector<int> indexes;
  if (mode == kToolSelect || mode == kToolStyle) {
    for (int i = 0; i < text.m_charCount; ++i) indexes.push_back(i);
  } else if (mode == kToolNodeEdit) {
    for (UINT i : pView->m_textNodeSelection)
      if (static_cast<int>(i) < text.m_charCount) indexes.push_back(static_cast<int>(i));
  } else {
    return;
  }
  const std::string face = FaceOfKind(kind);
  const bool rebuild = mode != kToolNodeEdit;
  for (int i : indexes) {
    TextChar& c = text.CharAt(i);
    switch (kind) {
      case kTextAttrJapaneseFace:
      case kTextAttrEnglishFace:
        if (face.empty()) break;
        c.fontNo = 0;
        SetFaceName(c, face);
        break;
      case kTextAttrWidth:
        if (mode == kToolNodeEdit) c.width = value;
        break;
      case kTextAttrHeight:
        c.fntScaleFlag = 0;
        // A character without height has no proportion to keep: its width stays.
        if (c.height != 0) c.width = TruncToInt(static_cast<double>(c.width) / c.height * value);
        c.height = value;
        break;
      default:
        break;
    }
    if (rebuild) text.GenerateCharGlyph(i, &pView->m_screenMapper);
  }
  if (rebuild && !text.m_bFitted && !text.m_pPath) LayoutTextLines(text);
}

}  // namespace

int SetTextAttribute(int kind, LONG value, CObjText* pText, CObjText* pSource, CDrawView* pView) {
  if (kind < 1 || kind > 9) return 0;
  if (!pText) return 1;
  switch (kind) {
    case kTextAttrAlignment:
      // A text copied from another takes each character's style change against the source,
      // every following character moved by what the change added to the advance.
      if (pSource) {
        POINT offset{0, 0};
        for (int i = 0; i < pText->m_charCount; ++i) RegenerateCharGlyph(pSource, pText, i, &offset);
      }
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
      SetFaceOrSize(kind, value, *pText, pView);
      break;
  }
  return 1;
}
