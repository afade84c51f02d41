/*
 * Turns mouse and key input into edits of a text object. A press either puts the caret into a text
 * under the point or starts a rectangle, whose release makes a new text and adds it to the page.
 * m_pEditText links the parts: HandleKey passes its keys to one typing handler, DrawCharSelection
 * marks its characters and EndEdit lets go of it. Caret, frame and highlight are XOR marks, so
 * drawing one again erases it. Pending repaints are therefore done before marks change, and a
 * highlight is erased while its flags are still set.
 */
#include "view/tool_text.h"

#include <algorithm>
#include <cmath>

#include "model/draw_doc.h"
#include "model/geometry/gdi_utils.h"
#include "model/geometry/numeric.h"
#include "model/obj_poly.h"
#include "platform/base/codec.h"
#include "platform/framework/cursor.h"
#include "platform/framework/paint_dc.h"
#include "res/cursors.h"
#include "shell/main_frame.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

namespace {

// Sets or clears the characters [from, to) and draws each one's highlight once.
void Toggle(CObjText& text, CCoordMapper* pMapper, int from, int to, bool select) {
  // Both ends are clamped: in a text of 5 characters [3, 9) touches 3 and 4, and an empty or
  // reversed range touches nothing. The same XOR drawing shows or hides a highlight, so callers
  // pass only characters whose flag really changes; otherwise the marks would end up opposite to
  // the flags.
  for (int i = std::max(from, 0); i < std::min(to, text.m_charCount); ++i) {
    text.CharAt(i).selected = select ? 1 : 0;
    text.DrawCharHighlight(nullptr, i, pMapper);
  }
}

// Erases every highlight and flag, then selects [from, to) and shows it.
void Reselect(CObjText& text, CCoordMapper* pMapper, int from, int to) {
  // The old highlight has to go while the flags still say which characters carry it; clearing the
  // flags first would leave its marks on the screen.
  text.DrawSelectedChars(nullptr, pMapper);
  text.ClearSelection();
  for (int i = std::max(from, 0); i < std::min(to, text.m_charCount); ++i) text.CharAt(i).selected = 1;
  text.DrawSelectedChars(nullptr, pMapper);
}

// The text tool bar's face list takes the face when it holds it; the minimal bar keeps the face
// name itself.
void SelectBarFace(CMainFrame* pFrame, const TextChar& c) {
  const std::string face = Cp932ToUtf8(std::string(FaceNameOf(c)));
  // A name that converts to nothing leaves the bar's present face in place.
  if (!face.empty()) pFrame->m_wndTextBar.m_faceName = face;
}

}  // namespace

void CToolText::DrawTextFrame(CDrawView* pView, CObjText* pText) {
  // A free text has no outline to show, and without a window there is nothing to draw on. The
  // outline is XORed, so callers pair the calls: one shows it, the next with the same frame
  // removes it.
  if (!pText->m_bWrap || !pView->GetSafeHwnd()) return;
  CClientDC dc(pView);
  pView->OnPrepareDC(&dc);
  pText->DrawFrame(&dc, &pView->m_screenMapper);
}

CPoint CToolText::SnappedDocPoint(CDrawView* pView, CPoint clientPoint, CPoint* pClient) {
  CPoint doc = clientPoint;
  pView->ClientToDoc(doc);
  CPoint snapped = doc;
  // pClient is written only when the point snaps, so the caller fills it with the plain client
  // position beforehand.
  if (pView->SnapPoint(snapped)) {
    CPoint client = snapped;
    pView->DocToClient(client);
    if (pClient) *pClient = client;
  }
  return snapped;
}

// ---- the mouse ----------------------------------------------------------------------------------

void CToolText::OnLButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) {
  m_pView = pView;
  // What the screen shows of the edited text is brought up to date before its marks change.
  if (pView->GetSafeHwnd()) pView->UpdateWindow();
  // Objects and characters are looked up with the unsnapped point; a snapped one could land on a
  // neighbouring character. The snapped point serves as the corner of a new text.
  CPoint unsnapped = point;
  pView->ClientToDoc(unsnapped);
  s_nPressedFlags = nFlags;
  s_ptPressed = s_ptLast = point;
  CPoint client = point;
  m_ptPressed = SnappedDocPoint(pView, point, &client);
  s_ptPressed = s_ptLast = client;

  CObjText* pPrevious = m_pEditText;
  if (m_pEditText) {
    // A capacity of 0 marks a text that never received a character. It is freed here, so pPrevious
    // is cleared too and cannot be compared with a text found further down.
    if (m_pEditText->m_charCapacity == 0) {
      DiscardEmptyText(pView);
      pPrevious = nullptr;
    } else {
      CObjText* t = m_pEditText;
      if (t->m_bEditing) {
        t->m_bEditing = FALSE;
        DrawEditCaret();
        DrawTextFrame(pView, t);
      }
      // Erases the highlight by the flags, then drops the flags; the reverse order would find no
      // characters to erase.
      t->DrawSelectedChars(nullptr, &pView->m_screenMapper);
      t->ClearSelection();
    }
  }
  pView->m_selection.clear();

  CDrawDoc* pDoc = pView->GetDocument();
  CDrawObj* pObj = pDoc ? pDoc->ObjectAt(unsnapped) : nullptr;
  if (pObj && !pObj->m_bHidden && pObj->IsKindOf(RUNTIME_CLASS(CObjText))) {
    auto* t = static_cast<CObjText*>(pObj);
    m_pEditText = t;
    if (t->m_bEditing) DrawEditCaret();
    if (t->GetSelectedCount() > 0) {
      t->DrawSelectedChars(nullptr, &pView->m_screenMapper);
      t->ClearSelection();
    }
    // Typing into a picked text starts a new undo step instead of joining the previous run.
    m_bNewStep = TRUE;
    m_bCaretMoved = FALSE;
    // A click past the characters' cells puts the caret at the end, where typing goes on.
    const int hit = t->HitTestChar(unsnapped.x, unsnapped.y);
    t->m_caret = hit < 0 ? t->m_charCount : hit;
    UpdateFontBarFromCaret();
    m_bSelecting = TRUE;
    // Anchor and end both start at the caret, an empty selection that DrawCharSelection widens as
    // the mouse moves.
    m_nSelAnchor = m_nSelEnd = t->m_caret;
    t->m_bEditing = TRUE;
    if (t == pPrevious && m_bCaretDrawn)
      m_bCaretDrawn = FALSE;
    else
      DrawEditCaret();
    DrawTextFrame(pView, t);
    // The centre is worked out only while both coordinates hold the unset mark, so one that was
    // set before survives later clicks.
    if (t->m_rotationCentre.x == kCentreUnset && t->m_rotationCentre.y == kCentreUnset) {
      if (t->m_pPath) {
        const CRect& r = t->m_pPath->m_position;
        // The sum is taken in 64 bits, since two large coordinates could overflow a LONG before
        // the halving.
        t->m_rotationCentre = CPoint(static_cast<LONG>((int64_t{r.left} + r.right) / 2),
                                     static_cast<LONG>((int64_t{r.top} + r.bottom) / 2));
      } else {
        const CRect& f = t->m_frame;
        // The slant is in degrees and the factor turns it into radians. A slanted frame leans
        // sideways by height * tan(slant), and half of that moves the middle. A frame from 0 to
        // 1000 across and 0 to 200 down with a slant of 45 gives (200 + 1000 + 0 + 0.5) * 0.5 =
        // 600.25, so x is 600 and y is 100.
        const double s = t->m_slant * 0.017453292519444445;
        const double x = ((f.bottom - f.top) * std::tan(s) + f.right + f.left + 0.5) * 0.5;
        t->m_rotationCentre = CPoint(TruncToInt(x), static_cast<LONG>((int64_t{f.top} + f.bottom) / 2));
      }
    }
    return;
  }
  // No text was hit: only the start of a drag is noted here. The object is made in OnLButtonUp,
  // and the capture brings that release even from outside the window.
  m_pEditText = nullptr;
  m_bCreating = TRUE;
  m_ptCurrent = m_ptPressed;
  pView->SetCapture();
}

void CToolText::OnMouseMove(CDrawView* pView, UINT, CPoint& point) {
  m_pView = pView;
  if (HCURSOR hCursor = LoadCursorResource(IDC_TEXT_TOOL)) SetCursor(hCursor);
  // The capture test keeps a drag whose capture has gone elsewhere from drawing further
  // rectangles.
  if (m_bCreating && CWnd::GetCapture() == pView) {
    CPoint client = point;
    CPoint doc = point;
    pView->ClientToDoc(doc);
    pView->SnapPoint(doc);
    m_ptCurrent = doc;
    // The rubber rectangle follows the snapped point, so it shows the corner the release would use
    // there.
    client = doc;
    pView->DocToClient(client);
    if (pView->m_bTextBoxMode) {
      CRect band(s_ptPressed, client);
      band.NormalizeRect();
      pView->ShowFeedback(nullptr, [band](CDC* pDC) { DrawRubberRect(pDC, band); });
    }
    s_ptLast = client;
    CRect shown(m_ptPressed, m_ptCurrent);
    shown.NormalizeRect();
    pView->UpdateStatusBar(&shown);
  }
  if (m_bSelecting && m_pEditText) {
    // A pending repaint would draw highlights from the new flags and the XOR below would then flip
    // them again, so it is done first.
    if (pView->GetSafeHwnd()) pView->UpdateWindow();
    s_ptLast = point;
    CPoint doc = point;
    pView->ClientToDoc(doc);
    // Over no character the hit is -1, and the selection stays as it was.
    DrawCharSelection(m_pEditText->HitTestChar(doc.x, doc.y));
  }
}

void CToolText::OnLButtonUp(CDrawView* pView, UINT, CPoint& point) {
  m_pView = pView;
  m_bSelecting = FALSE;
  if (!m_bCreating) return;
  // Cleared before the capture is released, so that an OnCancel arriving through the release finds
  // no creation to drop.
  m_bCreating = FALSE;
  if (CWnd::GetCapture() == pView) ReleaseCapture();
  CPoint released = point;
  pView->ClientToDoc(released);
  pView->SnapPoint(released);
  if (pView->m_bTextBoxMode) {
    pView->HideFeedback();
  } else {
    CRect touched(s_ptPressed, s_ptLast);
    touched.NormalizeRect();
    pView->InvalClientRect(touched, 0);
  }
  CDrawDoc* pDoc = pView->GetDocument();
  if (!pDoc) return;

  auto* t = new CObjText;
  // The page holds the text from here on, although it has no character yet; if none is typed,
  // DiscardEmptyText takes it off again.
  pDoc->Add(t);
  m_pEditText = t;
  CRect rect(m_ptPressed, released);
  rect.NormalizeRect();
  if (pView->m_bTextBoxMode) {
    // A click makes a frame 20 mm square from the point.
    if (rect.Width() < 200 && rect.Height() < 200) {
      rect.right += 20000;
      rect.bottom += 20000;
    }
    t->m_bWrap = TRUE;
  } else {
    t->m_bWrap = FALSE;
  }
  m_bNewStep = FALSE;
  m_bCaretMoved = FALSE;
  m_bCaretDrawn = FALSE;
  // Without a main frame the text keeps the gaps, pen and fill its constructor gave it.
  if (CMainFrame* pFrame = GetMainFrame()) {
    t->m_charGap = pFrame->m_wndTextBar.GetCharGap();
    t->m_lineGap = pFrame->m_wndTextBar.GetLineGap();
    t->m_bPen = TRUE;
    t->m_logpen.lopnColor = pFrame->GetCurrentLineColor();
    t->m_bBrush = pFrame->GetNoFill() ? FALSE : TRUE;
    t->m_logbrush.lbColor = pFrame->GetCurrentFillColor();
  }
  t->m_bVertical = pView->m_nTextDirection == 0 ? TRUE : FALSE;
  t->m_alignment = pView->m_nTextAlign;  // the view's alignment is the one of new text
  // A free text starts as an empty rectangle at the press; where the button was released does not
  // matter to it.
  t->m_position = t->m_bWrap ? rect : CRect(m_ptPressed, m_ptPressed);
  t->m_frame = t->m_position;
  const CRect& f = t->m_frame;
  // The corners run from the top left to top right, bottom right and bottom left.
  t->m_frameQuad[0] = POINT{f.left, f.top};
  t->m_frameQuad[1] = POINT{f.right, f.top};
  t->m_frameQuad[2] = POINT{f.right, f.bottom};
  t->m_frameQuad[3] = POINT{f.left, f.bottom};
  t->m_caret = 0;
  t->m_bEditing = TRUE;
  DrawEditCaret();
  DrawTextFrame(pView, t);
}

void CToolText::OnCancel() {
  m_bSelecting = FALSE;
  // During a creation drag no text object exists yet, so erasing the rubber rectangle is enough
  // and nothing has to be freed.
  if (!m_bCreating) return;
  m_bCreating = FALSE;
  if (m_pView) m_pView->HideFeedback();
}

// ---- the keys -----------------------------------------------------------------------------------

int CToolText::HandleKey(const BYTE* pKey) {
  if (!m_pEditText || !m_pView || !pKey) return 1;
  // A repaint still pending would draw the caret where the key is about to erase it.
  if (m_pView->GetSafeHwnd()) m_pView->UpdateWindow();
  CObjText* t = m_pEditText;
  // Kept by value, because the handler may move the text or put a working copy in its place.
  const CRect before = t->m_position;
  int result = 1;
  // A text on a path has no lines, a fitted text its characters placed one by one: each key goes
  // to exactly one handler.
  if (t->m_pPath) {
    result = KeyOnPath(pKey);
  } else if (t->m_bFitted) {
    result = KeyFitted(pKey);
  } else if (t->m_bVertical) {
    switch (t->m_alignment) {
      case 1:
        result = KeyVertCenter(pKey);
        break;
      case 2:
        result = KeyVertRight(pKey);
        break;
      case 3:
        result = KeyVertJustify(pKey);
        break;
      default:
        result = KeyVertLeft(pKey);
        break;
    }
  } else {
    switch (t->m_alignment) {
      case 1:
        result = KeyHorzCenter(pKey);
        break;
      case 2:
        result = KeyHorzRight(pKey);
        break;
      case 3:
        result = KeyHorzJustify(pKey);
        break;
      default:
        result = KeyHorzLeft(pKey);
        break;
    }
  }
  // A gradient or picture spread over the whole text changes with the text's size.
  t = m_pEditText;
  if (t && (t->m_fillKind == kTextFillGradient || t->m_fillKind == kTextFillPicture) &&
      t->m_position != before) {
    // One character with fillOn at 0 is enough to need the wider repaint. An empty text counts as
    // having none and skips it.
    bool allOwn = true;
    for (int i = 0; i < t->m_charCount && allOwn; ++i) allOwn = t->CharAt(i).fillOn != 0;
    if (!allOwn) {
      CRect u;
      // The union takes in both the area the text has left and the one it now covers.
      u.UnionRect(before, t->m_position);
      m_pView->DocToClientRect(u);
      m_pView->InvalClientRect(u, 3);
    }
  }
  return result;
}

void CToolText::SetShiftDown(BOOL bDown) {
  m_bShiftDown = bDown ? TRUE : FALSE;
  // Selecting with Shift starts from where the caret stands now. Letting Shift go leaves anchor
  // and end as they are.
  if (m_bShiftDown && m_pEditText) m_nSelAnchor = m_nSelEnd = m_pEditText->m_caret;
}

void CToolText::UpdateFontBarFromCaret() {
  CObjText* t = m_pEditText;
  CMainFrame* pFrame = GetMainFrame();
  if (!t || !pFrame || t->m_charCount < 1) return;
  // The character before the caret counts, and at the start of the text the first one: caret 3
  // reads character 2, caret 0 reads character 0. An empty text has returned above, so the index
  // is valid.
  const int c = std::clamp(t->m_caret, 0, t->m_charCount);
  const TextChar& ch = t->CharAt(c > 0 ? c - 1 : 0);
  pFrame->SetFontHeight(ch.height);
  // A space or the lead byte of a double-byte character falls outside 33 to 127 and leaves the
  // bar's face alone; height and colours are still taken over.
  if (ch.code[0] >= 33 && ch.code[0] <= 127) SelectBarFace(pFrame, ch);
  pFrame->SetCurrentColors(ch.fillColor, ch.outlineColor, ch.fillOn);
}

// ---- the end of an edit ---------------------------------------------------------------------

void CToolText::DiscardEmptyText(CDrawView* pView) {
  CObjText* t = m_pEditText;
  if (!t) return;
  // The marks are erased while the text still exists, then it leaves the page and only then is
  // freed, so the page keeps no pointer to freed memory.
  if (t->m_bEditing) DrawEditCaret();
  DrawTextFrame(pView, t);
  if (CDrawDoc* pDoc = pView->GetDocument()) pDoc->Remove(t);
  delete t;
  m_pEditText = nullptr;
}

void CToolText::EndEdit(CDrawView* pView) {
  m_pView = pView;
  if (pView->GetSafeHwnd()) pView->UpdateWindow();
  pView->m_selection.clear();
  if (CObjText* t = m_pEditText) {
    // Capacity and count tell two empty texts apart: capacity 0 never held a character and is
    // freed, while count 0 with some capacity had its characters deleted and stays on the page,
    // hidden.
    if (t->m_charCapacity == 0) {
      DiscardEmptyText(pView);
    } else {
      // The other tools show no caret, no frame and no highlight of the text.
      if (t->m_bEditing) {
        DrawEditCaret();
        DrawTextFrame(pView, t);
        t->m_bEditing = FALSE;
      }
      if (t->GetSelectedCount() > 0) {
        t->DrawSelectedChars(nullptr, &pView->m_screenMapper);
        t->ClearSelection();
      }
      if (t->m_charCount == 0)
        t->SetHidden(TRUE);
      else
        pView->Select(t);
      pView->InvalObj(t);
    }
  }
  // The typing run is over: a key that arrives before the next click types into no text.
  m_pEditText = nullptr;
  m_bCaretDrawn = FALSE;
  m_bSelecting = FALSE;
  m_bNewStep = FALSE;
  m_bCaretMoved = FALSE;
  m_bCreating = FALSE;
}

// ---- the character selection --------------------------------------------------------------

void CToolText::DrawCharSelection(int n) {
  // Only a mouse drag or a held Shift may change the selection.
  if ((!m_bSelecting && !m_bShiftDown) || !m_pEditText || n == -1) return;
  CObjText& text = *m_pEditText;
  CCoordMapper* pMapper = m_pView ? &m_pView->m_screenMapper : nullptr;
  const int a = m_nSelAnchor, e = m_nSelEnd;
  // Back at the anchor nothing is selected. This is tested first, so it also holds when anchor and
  // end are equal.
  if (n == a) {
    text.DrawSelectedChars(nullptr, pMapper);
    text.ClearSelection();
  } else if (n == e) {
    return;
  } else if (n < e) {
    // The end moves back. With anchor 3 and end 6, characters 3 to 5 are marked: n = 4 unmarks 4
    // and 5, while n = 1 crosses the anchor and selects 1 and 2 afresh. With anchor 5 and end 2, n
    // = 0 just adds 0 and 1.
    if (n > a)
      Toggle(text, pMapper, n, e, false);
    else if (e < a)
      Toggle(text, pMapper, n, e, true);
    else
      Reselect(text, pMapper, n, a);
  } else {
    // The end moves forward. With anchor 3 and end 6, n = 8 adds 6 and 7. With anchor 5 and end 2,
    // n = 4 unmarks 2 and 3, while n = 7 crosses the anchor and selects 5 and 6 afresh.
    if (e > a)
      Toggle(text, pMapper, e, n, true);
    else if (n > a)
      Reselect(text, pMapper, a, n);
    else
      Toggle(text, pMapper, e, n, false);
  }
  m_nSelEnd = n;
}

// Anchor and end keep their values here; SetShiftDown or the next click sets them again.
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
