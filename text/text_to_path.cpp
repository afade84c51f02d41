#include "text/text_to_path.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "model/geometry/numeric.h"
#include "model/obj_poly.h"
#include "platform/base/codec.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "text/glyph_outline.h"
#include "text/obj_text.h"
#include "text/stroke_font.h"
#include "view/draw_view.h"

namespace {

void DeleteObjects(CDrawObjList& objects) {
  for (CDrawObj* p : objects) delete p;
  objects.clear();
}

// The index of a character record of the text.
int IndexOf(const CObjText& text, const TextChar& ch) { return static_cast<int>(&ch - text.Chars()); }

}  // namespace

// ---- one character -----------------------------------------------------------------------------

void OutlineGlyphToObject(CObjText* pText, TextChar& ch, CDC* pDC, CObjPoly* pPath, int* pContours,
                          int* pNodes) {
  *pContours = 0;
  *pNodes = 0;
  pPath->m_nodes.clear();
  pPath->m_counts.clear();
  if (ch.code[0] < 33) return;
  int total = 0, em = 0;
  RECT box;
  POINT cellInc;
  const int contours = GetGlyphNodes(ch, pDC, pPath->m_nodes, pPath->m_counts, &total, &em, &box, &cellInc);
  if (contours < 0) {
    pPath->m_nodes.clear();
    pPath->m_counts.clear();
    return;
  }
  ch.contours = static_cast<WORD>(std::min(contours, 0xFFFF));
  pPath->m_nodes.shrink_to_fit();
  pPath->m_counts.shrink_to_fit();

  // The nodes go where the drawn glyph's points are: scaled into the cell with the left side
  // bearing kept, half-width characters of vertical text moved up by their ink top, then slanted
  // and turned with the character and with the text. The conversion thus looks as the text did.
  CObjText& text = *pText;
  const int index = IndexOf(text, ch);
  OutlineScale scale;
  scale.hf = ch.width / static_cast<double>(kGlyphEm);
  scale.vf = ch.height / static_cast<double>(kGlyphEm);
  scale.shiftX = TruncToInt(box.left * scale.hf + 0.5);
  if (text.m_bVertical && IsSingleBytePrintable(ch)) scale.shiftY = TruncToInt(box.top * scale.vf + 0.5);
  GlyphPlacement place;
  ComputeGlyphPlacement(&text, index, IsSingleBytePrintable(ch) ? ch.boxWidth : ch.width, &place);
  for (PolyNode& n : pPath->m_nodes) {
    const POINT p = PlaceOutlinePoint(text, ch, POINT{n.x, n.y}, scale, place);
    n.x = p.x;
    n.y = p.y;
  }
  *pContours = contours;
  *pNodes = total;
}

BOOL BuildCharPathObjects(CObjText* pText, CDrawObjList& objects) {
  if (!pText) return FALSE;
  CDC* pDC = GlyphMeasureDC();
  BOOL made = FALSE;
  for (int i = 0; i < pText->m_charCount; ++i) {
    TextChar& ch = pText->CharAt(i);
    if (IsControlOrSpace(ch)) continue;
    auto pPath = std::make_unique<CObjPoly>();
    int contours = 0, nodes = 0;
    if (UseTrueTypeGlyphs(ch)) {
      int measuredNodes = 0, capacity = 0;
      if (!MeasureGlyphOutline(ch, pDC, &contours, &measuredNodes, &capacity)) continue;
      pPath->m_nodes.reserve(static_cast<size_t>(measuredNodes));
      pPath->m_counts.reserve(static_cast<size_t>(contours));
      OutlineGlyphToObject(pText, ch, pDC, pPath.get(), &contours, &nodes);
    } else if (!StrokeGlyphToObject(pText, i, pPath.get(), &contours, &nodes)) {
      continue;
    }
    // An ideographic space has no contours: nothing to draw.
    if (pPath->m_nodes.empty() || pPath->m_counts.empty()) continue;
    pPath->m_logbrush.lbColor = ch.fillColor;
    pPath->m_bBrush = ch.fillOn == 1 ? TRUE : FALSE;
    pPath->m_logpen.lopnColor = ch.outlineColor;
    pPath->m_bPen = TRUE;
    pPath->m_pDocument = pText->m_pDocument;
    pPath->m_bClosed = pPath->IsClosed();
    pPath->RecalcBounds();
    objects.push_back(pPath.release());
    made = TRUE;
  }
  return made;
}

BOOL AppendCharPathObjects(CObjText* pText, CDrawObjList& objects) {
  CDrawObjList paths;
  if (!BuildCharPathObjects(pText, paths)) {
    DeleteObjects(paths);
    return FALSE;
  }
  objects.splice(objects.end(), paths);
  return TRUE;
}

// ---- the whole text ----------------------------------------------------------------------------

CObjPoly* ConvertTextToPath(CObjText* pText) {
  if (!pText) return nullptr;
  std::unique_ptr<CObjText> pCopy(static_cast<CObjText*>(pText->Clone(nullptr, TRUE)));
  CDrawObjList paths;
  if (!BuildCharPathObjects(pText, paths)) {
    DeleteObjects(paths);
    return nullptr;
  }
  auto* pResult = new CObjPoly(paths);
  pResult->m_pDocument = pText->m_pDocument;
  // The copy lets the path be rebuilt when its text is edited; it is stored with the path.
  if (pCopy->m_pGradation) {
    pResult->m_pGradient = std::make_unique<GradationRecord>(*pCopy->m_pGradation);
    pResult->m_fillKind = kFillGradient;
    pCopy->m_pGradation.reset();
    pCopy->m_fillKind = kTextFillPlain;
  } else if (pCopy->m_pImage) {
    pResult->m_pPicture = pCopy->m_pImage->Clone();
    pResult->m_fillKind = pResult->m_pPicture ? kFillPicture : kFillPlain;
    pCopy->m_pImage.reset();
    pCopy->m_fillKind = kTextFillPlain;
  }
  pResult->m_pSourceText = std::move(pCopy);
  pResult->m_bSourceText = TRUE;
  DeleteObjects(paths);
  return pResult;
}

// ---- splitting -----------------------------------------------------------------------------------

BOOL SplitTextObject(CObjText* pText, CDrawView* pView, CDrawObjList& objects) {
  if (!pText) return TRUE;
  CCoordMapper* pMapper = pView ? &pView->m_screenMapper : DefaultScreenMapper();
  CDrawDoc* pDoc = pView ? dynamic_cast<CDrawDoc*>(pView->GetDocument()) : nullptr;
  if (!pDoc) pDoc = pText->m_pDocument;
  // The cells of the characters as they are drawn now.
  if (pText->m_bLoaded) {
    pText->RegenerateGlyphs(pMapper);
    pText->m_bLoaded = FALSE;
  }
  for (int i = 0; i < pText->m_charCount; ++i) {
    const TextChar& ch = pText->CharAt(i);
    if (ch.code[0] < 33 || ch.code[0] == 255) continue;
    auto pChar = std::make_unique<CObjText>();
    pChar->Reallocate(1);
    TextChar& c = pChar->CharAt(0);
    c = ch;
    c.x = c.y = 0;
    c.selected = 0;
    pChar->m_charCount = 1;
    pChar->m_rotation = pText->m_rotation;
    pChar->m_slant = pText->m_slant;
    pChar->m_bVertical = pText->m_bVertical;
    pChar->m_alignment = 0;
    pChar->m_charGap = pChar->m_lineGap = 0;
    // Laid out first where the character's pen stands; the new text then turns and slants about a
    // frame of its own, so it moves by what separates its drawn cell from the character's.
    const CPoint pen(ClampToInt(int64_t{ch.x} + pText->m_anchor.x),
                     ClampToInt(int64_t{ch.y} + pText->m_anchor.y));
    pChar->m_anchor = pen;
    pChar->m_frame = pChar->m_position = CRect(pen, pen);
    pChar->RegenerateGlyphs(pMapper);
    pChar->RegenerateGlyphs(pMapper);
    const CPoint shift(ch.cellQuad[0].x - pChar->CharAt(0).cellQuad[0].x,
                       ch.cellQuad[0].y - pChar->CharAt(0).cellQuad[0].y);
    if (shift != CPoint(0, 0)) {
      pChar->m_anchor += shift;
      pChar->m_frame.OffsetRect(shift);
      pChar->RegenerateGlyphs(pMapper);
    }
    CObjText* pNew = pChar.release();
    if (pDoc) pDoc->Add(pNew);
    objects.push_back(pNew);
  }
  return TRUE;
}

// ---- the font sample ---------------------------------------------------------------------------

int CreateSampleFont(CDC* pDC, const RECT& rect, const std::string& sample, const std::string& singleFace,
                     const std::string& doubleFace, int height) {
  if (!pDC) return rect.left;
  // Font failures go to the diagnostic output only; the sample is drawn in what the context holds.
  auto makeFont = [&](CFont& font, int h, const std::string& face, const char* failure) {
    if (!font.CreateFont(h, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                         CLIP_TT_ALWAYS, DEFAULT_QUALITY, 0, face))
      std::fputs(failure, stderr);
  };
  CFont* pOld = nullptr;
  auto select = [&](CFont& font) {
    if (!font.GetSafeHandle()) return;
    CFont* pPrevious = pDC->SelectObject(&font);
    if (!pOld) pOld = pPrevious;
  };
  CFont fontA, fontReduced, fontB;
  makeFont(fontA, height, singleFace, "\n fail in create english font");
  select(fontA);
  SIZE whole{0, 0};
  pDC->GetTextExtentPoint32(sample.data(), static_cast<int>(sample.size()), &whole);
  const LONG W = rect.right - rect.left, H = rect.bottom - rect.top;
  CFont* pSingle = &fontA;
  if (whole.cx > W) {
    height = static_cast<int>(int64_t{H} * W / (int64_t{whole.cx} + 5) - 1);
    makeFont(fontReduced, height, singleFace, "\n fail in create font");
    pSingle = &fontReduced;
  }
  makeFont(fontB, height, doubleFace, "\n fail in create Korean font");

  // Runs of one kind: a character is double-byte when the documents' code page holds it as two
  // bytes, or cannot hold it.
  auto charAt = [&](size_t at) {
    char32_t cp = 0;
    const size_t n = DecodeUtf8(sample, at, cp);
    return sample.substr(at, n ? n : 1);
  };
  auto isDouble = [](const std::string& one) {
    const std::string bytes = Utf8ToCp932(one);
    if (bytes == "?") return one != "?";
    return !bytes.empty() && IsLeadByte(static_cast<BYTE>(bytes[0]));
  };
  int x = rect.left;
  for (size_t i = 0; i < sample.size();) {
    const bool dbl = isDouble(charAt(i));
    size_t end = i;
    while (end < sample.size()) {
      const std::string one = charAt(end);
      if (isDouble(one) != dbl) break;
      end += one.size();
    }
    select(dbl ? fontB : *pSingle);
    const std::string run = sample.substr(i, end - i);
    pDC->TextOut(x, rect.top, run);
    SIZE size{0, 0};
    pDC->GetTextExtentPoint32(run.data(), static_cast<int>(run.size()), &size);
    x += size.cx;
    i = end;
  }
  if (pOld) pDC->SelectObject(pOld);
  return x;
}
