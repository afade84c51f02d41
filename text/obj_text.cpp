// The text object's construction, copies, character array and colours.
#include "text/obj_text.h"

#include <algorithm>
#include <cstring>

#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "model/obj_poly.h"
#include "shell/main_frame.h"
#include "text/line_metrics.h"
#include "text/placed_glyphs.h"
#include "view/draw_view.h"

VEL_IMPLEMENT_SERIAL(CObjText, CDrawObj, 0)

CCoordMapper* ActiveScreenMapper() {
  // The mapper is a member of the active view, so the pointer is good only as long as that view;
  // without one the result is null.
  CDrawView* pView = GetActiveDrawView();
  return pView ? &pView->m_screenMapper : nullptr;
}

CObjText::CObjText() {
  // New texts take the text tool bar's pen; without a main frame its default.
  m_logpen = LOGPEN{PS_SOLID, {1, 1}, 0};
  if (CMainFrame* pFrame = GetMainFrame()) pFrame->m_wndTextBar.GetLogPen(&m_logpen);
  m_bHidden = FALSE;
}

CObjText::~CObjText() = default;

// ---- the character array -----------------------------------------------------------------------

void CObjText::Reallocate(int capacity) {
  // A capacity below the character count is raised to it, so shrinking never drops characters.
  capacity = std::max(capacity, m_charCount);
  std::vector<TextChar> chars(static_cast<size_t>(capacity));
  // The array is cleared and copied as raw bytes, which requires TextChar to stay trivially
  // copyable. Slots past m_charCount are left all zero.
  if (!chars.empty()) std::memset(chars.data(), 0, chars.size() * sizeof(TextChar));
  if (m_charCount > 0)
    std::memcpy(chars.data(), m_chars.data(), static_cast<size_t>(m_charCount) * sizeof(TextChar));
  m_chars = std::move(chars);
  m_charCapacity = capacity;
}

bool CObjText::GrowForOne(int step) {
  // Makes room for one more character but leaves m_charCount to the caller. False means the text
  // is at kMaxTextChars; near it the step is cut so that the capacity stops exactly there.
  if (m_charCount >= kMaxTextChars) return false;
  if (m_charCount >= m_charCapacity) Reallocate(std::min(m_charCapacity + step, kMaxTextChars));
  return true;
}

void CObjText::CharsChanged() {
  // To be called once characters and count are final, because the rebuild reads both. Without
  // attached metrics there is nothing to do.
  if (m_pLineMetrics) m_pLineMetrics->Rebuild();
}

void CObjText::SetCharBaseline(int index, LONG baseline) {
  TextChar& c = CharAt(index);
  // The old value is saved and the new one stored before the metrics are told, since
  // BaselineChanged reads the present value from the character itself.
  const LONG old = c.baseline;
  c.baseline = baseline;
  if (m_pLineMetrics) m_pLineMetrics->BaselineChanged(index, old);
}

// ---- copies ----------------------------------------------------------------------------------------

void CObjText::CopyTextTo(CObjText* pCopy) const {
  // Copies pen, brush, geometry, characters and path settings, but not the gradation, the image or
  // the path object, which Clone duplicates itself. The attached line metrics are not passed on
  // either: they refer to this text and belong to a running pass.
  pCopy->m_bPen = m_bPen;
  pCopy->m_logpen = m_logpen;
  pCopy->m_bBrush = m_bBrush;
  pCopy->m_logbrush = m_logbrush;
  pCopy->m_position = m_position;
  std::copy(std::begin(m_refPoints), std::end(m_refPoints), pCopy->m_refPoints);
  pCopy->m_frame = m_frame;
  pCopy->m_rotation = m_rotation;
  pCopy->m_slant = m_slant;
  pCopy->m_bVertical = m_bVertical;
  pCopy->m_alignment = m_alignment;
  pCopy->m_charGap = m_charGap;
  pCopy->m_lineGap = m_lineGap;
  pCopy->m_charCount = m_charCount;
  // The copy holds exactly its characters.
  pCopy->m_chars.assign(m_chars.begin(), m_chars.begin() + m_charCount);
  // Capacity equals the count, so the first GrowForOne on the copy reallocates.
  pCopy->m_charCapacity = m_charCount;
  pCopy->m_caret = m_caret;
  pCopy->m_bEditing = m_bEditing;
  pCopy->m_rotationCentre = m_rotationCentre;
  pCopy->m_bFitted = m_bFitted;
  pCopy->m_bLoaded = m_bLoaded;
  pCopy->m_bWrap = m_bWrap;
  pCopy->m_anchor = m_anchor;
  std::copy(std::begin(m_frameQuad), std::end(m_frameQuad), pCopy->m_frameQuad);
  pCopy->m_pathDirection = m_pathDirection;
  pCopy->m_pathFitLength = m_pathFitLength;
  pCopy->m_pathStartOff = m_pathStartOff;
  pCopy->m_pathAlign = m_pathAlign;
  pCopy->m_pathGap = m_pathGap;
}

CDrawObj* CObjText::Clone(CDrawDoc* pDoc, BOOL) {
  auto* pCopy = new CObjText;
  CopyTextTo(pCopy);
  pCopy->m_fillKind = m_fillKind;
  // Gradation, image and path are duplicated rather than shared, so that changing or dropping one
  // in the copy leaves this text's own intact.
  if (m_pGradation) pCopy->m_pGradation = std::make_unique<GradationRecord>(*m_pGradation);
  if (m_pImage) pCopy->m_pImage = m_pImage->Clone();
  pCopy->m_bOnPath = m_bOnPath;
  pCopy->m_reserved1 = m_reserved1;
  std::copy(std::begin(m_reserved2), std::end(m_reserved2), pCopy->m_reserved2);
  // The path is cloned with a null document, since it belongs to the copied text and not to the
  // document's list.
  if (m_pPath) pCopy->m_pPath.reset(static_cast<CObjPoly*>(m_pPath->Clone(nullptr, TRUE)));
  pCopy->m_bLocked = m_bLocked;
  // Added only when complete; with a null pDoc the copy is just returned to the caller.
  if (pDoc) pDoc->Add(pCopy);
  return pCopy;
}

// ---- colours ---------------------------------------------------------------------------------------

void CObjText::SetFillColor(COLORREF color, BOOL bRedraw) {
  // With an index list only the listed characters change, and the text's own brush, gradation and
  // image stay. Indexes at or past the character count are skipped, so a list that outlived a
  // deletion does no harm.
  if (m_pCharIndexes) {
    for (UINT i : *m_pCharIndexes)
      if (i < static_cast<UINT>(m_charCount)) {
        CharAt(static_cast<int>(i)).fillColor = color;
        CharAt(static_cast<int>(i)).fillOn = 1;
      }
  } else {
    m_bBrush = TRUE;
    m_logbrush.lbColor = color;
    for (int i = 0; i < m_charCount; ++i) {
      CharAt(i).fillColor = color;
      CharAt(i).fillOn = 1;
    }
    // A plain colour for the whole text replaces a gradation or image, so both are released
    // together with the change of m_fillKind.
    m_pGradation.reset();
    m_pImage.reset();
    m_fillKind = kTextFillPlain;
  }
  if (bRedraw) Invalidate();
}

void CObjText::SetLineColor(COLORREF color, BOOL bRedraw) {
  // Follows the same split as SetFillColor: listed characters only, or the whole text including
  // its pen, which is switched on as well. The fill is left alone.
  if (m_pCharIndexes) {
    for (UINT i : *m_pCharIndexes)
      if (i < static_cast<UINT>(m_charCount)) CharAt(static_cast<int>(i)).outlineColor = color;
  } else {
    m_logpen.lopnColor = color;
    m_bPen = TRUE;
    for (int i = 0; i < m_charCount; ++i) CharAt(i).outlineColor = color;
  }
  if (bRedraw) Invalidate();
}

void CObjText::SetNoFill() {
  if (m_pCharIndexes) {
    for (UINT i : *m_pCharIndexes)
      if (i < static_cast<UINT>(m_charCount)) {
        // The colour is reset to white along with the switch, so both fields have to be set again
        // to bring a fill back, as SetFillColor does.
        CharAt(static_cast<int>(i)).fillColor = 0xFFFFFF;
        CharAt(static_cast<int>(i)).fillOn = 0;
      }
  } else {
    m_bBrush = FALSE;
    for (int i = 0; i < m_charCount; ++i) {
      CharAt(i).fillColor = 0xFFFFFF;
      CharAt(i).fillOn = 0;
    }
    m_pGradation.reset();
    m_pImage.reset();
    m_fillKind = kTextFillPlain;
  }
  Invalidate();
}

BOOL CObjText::SetGradientFill(const GradationRecord& rec) {
  m_pImage.reset();
  // The new record is built before the old one is released, so rec may be the text's own
  // gradation.
  m_pGradation = std::make_unique<GradationRecord>(rec);
  m_fillKind = kTextFillGradient;
  m_bBrush = TRUE;
  // Keeps the text's position as it is at the moment the gradation is set.
  m_gradFrame = m_position;
  for (int i = 0; i < m_charCount; ++i) {
    // The per-character fills are switched off while m_bBrush stays on for the text as a whole.
    // Nothing is invalidated here, unlike in SetNoFill, so repainting is up to the caller.
    CharAt(i).fillOn = 0;
    CharAt(i).fillColor = 0;
  }
  return TRUE;
}

void CObjText::ApplyDefaultFill() {
  CMainFrame* pFrame = GetMainFrame();
  // Goes on only if the main frame has no-fill set with a current fill colour of 0 and the text
  // has neither gradation nor image. The characters' own fill fields are not touched.
  if (!pFrame || !pFrame->m_bNoFill || pFrame->m_currentFillColor != 0 || m_pGradation || m_pImage) return;
  pFrame->SetCurrentColors(0, pFrame->m_currentLineColor, 1);
  m_fillKind = kTextFillPlain;
}
