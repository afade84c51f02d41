// Text attributes and the line width from the bars: what the text bar's face and size boxes, the
// alignment and writing-direction commands and the main frame's line-width commands do to what is
// being worked on. With the select tool that is every selected text and text box (and, for the
// line width, every selected path); with the node-edit tool the marked characters of the edited
// text; with the text tool the selected characters of the text being typed.
//
// Faces, heights and widths on selected texts work by copy: each text is hidden behind a copy that
// carries the change, and one undo step (code 32 for sizes, 33 for faces) gives the texts back.
// Gaps change the texts themselves and are not recorded; the alignment is recorded first (code 31)
// and changes the texts themselves too.
//
// The view also keeps a caret for the text tool, made again whenever the size of the characters
// changes; the caret's position is saved when a drawing view loses the focus and is shared by all
// views.
#include <memory>

#include "dialogs/text_attribute.h"
#include "labels/label_text_box.h"
#include "model/draw_doc.h"
#include "model/obj_poly.h"
#include "platform/base/codec.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/notify.h"
#include "shell/main_frame.h"
#include "shell/text_tool_bar.h"
#include "text/obj_text.h"
#include "text/text_box.h"
#include "text/text_layout.h"
#include "view/draw_view.h"
#include "view/undo_record.h"

CPoint CDrawView::s_ptSavedCaret;

namespace {

constexpr UINT kIdJapaneseFace = 32902;
constexpr UINT kIdEnglishFace = 32903;
constexpr UINT kIdCharHeight = 32993;
constexpr UINT kIdCharWidth = 32994;
constexpr UINT kIdCharGap = 33067;
constexpr UINT kIdLineGap = 33068;
constexpr UINT kIdNoValue = 33071;

bool IsText(const CDrawObj* p) { return p && p->IsKindOf(RUNTIME_CLASS(CObjText)); }
bool IsTextBox(const CDrawObj* p) { return p && p->IsKindOf(RUNTIME_CLASS(CTextBox)); }
bool IsPath(const CDrawObj* p) { return p && p->IsKindOf(RUNTIME_CLASS(CObjPoly)); }
// A label field is no text to the kind test above; the attributes treat it as one.
bool IsLabel(const CDrawObj* p) { return p && p->IsKindOf(RUNTIME_CLASS(CLabelTextBox)); }

// The attribute kind a text bar id stands for; 0 for any other id.
int KindOfBarId(UINT id) {
  switch (id) {
    case kIdJapaneseFace:
      return kTextAttrJapaneseFace;
    case kIdEnglishFace:
      return kTextAttrEnglishFace;
    case kIdCharHeight:
      return kTextAttrHeight;
    case kIdCharWidth:
      return kTextAttrWidth;
    case kIdCharGap:
      return kTextAttrCharGap;
    case kIdLineGap:
      return kTextAttrLineGap;
    case kIdNoValue:
      return kTextAttrNoValue;
    default:
      return 0;
  }
}

int FontHeight() {
  const CMainFrame* pFrame = GetMainFrame();
  return pFrame ? pFrame->GetFontHeight() : 0;
}

// The face of the text bar's list at an index (UTF-8): the Japanese list (kind 1), which the bar
// does not have, gives none.
std::string FaceAt(int kind, int index) {
  const CMainFrame* pFrame = GetMainFrame();
  if (!pFrame) return std::string();
  char name[kFaceNameBytes]{};
  if (kind == kTextAttrJapaneseFace)
    pFrame->GetJapaneseFontName(name, index);
  else
    pFrame->GetEnglishFontName(name, index);
  name[kFaceNameBytes - 1] = '\0';
  return Cp932ToUtf8(name);
}

void MergeRect(CRect& into, const CRect& rect) {
  if (into.IsRectNull())
    into = rect;
  else
    into.UnionRect(into, rect);
}

// A text's copy in the document, right above the text so that the change keeps its place in the
// drawing order.
void PlaceCopy(CDrawDoc* pDoc, CDrawObj* pObj, CDrawObj* pCopy) {
  if (!pDoc->InsertAfter(pObj, pCopy)) pDoc->Add(pCopy);
}

}  // namespace

// ---- the appliers -------------------------------------------------------------------------------

void CDrawView::ApplyTextAttribute(int kind, int value) {
  CDrawDoc* pDoc = GetDocument();
  if (!pDoc || kind < kTextAttrJapaneseFace || kind > kTextAttrLineGap || kind == kTextAttrVertical) return;
  if (m_toolMode == kToolNodeEdit) {
    auto* pText = dynamic_cast<CObjText*>(m_nodeTool.m_pEditObj);
    if (!pText || m_textNodeSelection.empty()) return;
    DoAction(61);
    // The snapshot hands the node tool a copy to go on with.
    pText = dynamic_cast<CObjText*>(m_nodeTool.m_pEditObj);
    if (!pText) return;
    std::unique_ptr<CDrawObj> pSource(pText->Clone(nullptr, TRUE));
    SetTextAttribute(kind, value, pText, static_cast<CObjText*>(pSource.get()), this);
    InvalObj(pText);
    return;
  }
  if (m_toolMode != kToolSelect || m_selection.empty()) return;

  // Faces and sizes replace the texts by copies: one undo step gives them back. The width is
  // recorded like the height, so that no change hides a text where Undo cannot reach it.
  const bool bSize = kind == kTextAttrHeight || kind == kTextAttrWidth;
  const bool bFace = kind == kTextAttrJapaneseFace || kind == kTextAttrEnglishFace;
  std::unique_ptr<CUndoRecord> pRec;
  if (bSize || bFace) {
    pRec = std::make_unique<CUndoRecord>();
    pRec->m_nCode = bSize ? 32 : 33;
    pRec->m_nNewValue = value;
  }
  // The Japanese face list does not exist: its kind has no face to give, and everything keeps its own.
  const std::string face = bFace ? FaceAt(kind, value) : std::string();
  const bool noFace = bFace && face.empty();
  const bool bOldArea = kind < kTextAttrAlignment || kind > kTextAttrLineGap;
  if (kind == kTextAttrAlignment) DoAction(31);

  CDrawObjList replaced;
  CRect oldArea(0, 0, 0, 0);
  const CDrawObjList selection = m_selection;
  for (CDrawObj* pObj : selection) {
    if (IsText(pObj) || IsLabel(pObj)) {
      auto* pText = static_cast<CObjText*>(pObj);
      MergeRect(oldArea, pText->m_position);
      // A label field always has lines of its own.
      const bool bLines = IsLabel(pObj) || (!pText->m_pPath && !pText->m_bFitted);
      if (kind == kTextAttrAlignment) {
        // A text on a path or fitted to its frame has no lines to align: the alignment step does
        // not record it, so it keeps its alignment too.
        if (bLines && pText->m_alignment != m_nTextAlign) {
          pText->m_alignment = m_nTextAlign;
          LayoutTextLines(*pText);
        }
        replaced.push_back(pText);
      } else if (kind == kTextAttrCharGap || kind == kTextAttrLineGap) {
        LONG& gap = kind == kTextAttrCharGap ? pText->m_charGap : pText->m_lineGap;
        if (gap != value) {
          gap = value;
          // A text on a path or fitted to its frame keeps the places it has.
          if (bLines) LayoutTextLines(*pText);
        }
        replaced.push_back(pText);
      } else if (kind == kTextAttrNoValue || (bFace && noFace)) {
        // Nothing to change: no copy hides the text, and it stays selected.
        replaced.push_back(pText);
      } else {
        auto* pCopy = static_cast<CObjText*>(pText->Clone(nullptr, TRUE));
        SetTextAttribute(kind, value, pCopy, pText, this);
        PlaceCopy(pDoc, pText, pCopy);
        pCopy->RegenerateGlyphs(&m_screenMapper);
        replaced.push_back(pCopy);
        pText->SetHidden(TRUE);
        pRec->m_objects.push_back(pText);
        pRec->m_objects.push_back(pCopy);
      }
    } else if (IsTextBox(pObj)) {
      auto* pBox = static_cast<CTextBox*>(pObj);
      if (bFace) {
        if (noFace) {
          replaced.push_back(pBox);
          continue;
        }
        auto* pCopy = static_cast<CTextBox*>(pBox->Clone(nullptr, TRUE));
        PlaceCopy(pDoc, pBox, pCopy);
        pRec->m_objects.push_back(pBox);
        pRec->m_objects.push_back(pCopy);
        pBox->SetHidden(TRUE);
        pCopy->SetFaceName(kind, face, TRUE);
        replaced.push_back(pCopy);
      } else if (kind == kTextAttrHeight || kind == kTextAttrAlignment || kind == kTextAttrCharGap ||
                 kind == kTextAttrLineGap) {
        LONG applied = value;
        if (kind == kTextAttrHeight) {
          pRec->m_uValues.push_back(static_cast<UINT>(pBox->m_height));
          pRec->m_objects.push_back(pBox);
        } else if (kind == kTextAttrAlignment) {
          applied = m_nTextAlign;
        }
        pBox->SetAttribute(kind, applied, TRUE);
        replaced.push_back(pBox);
      } else {
        // A box has no character width of its own; it stays as it is.
        replaced.push_back(pBox);
      }
    }
  }

  if (!replaced.empty()) m_selection = replaced;
  CRect area(0, 0, 0, 0);
  for (CDrawObj* pObj : m_selection) MergeRect(area, pObj->m_position);
  if (bOldArea && !oldArea.IsRectNull()) MergeRect(area, oldArea);
  CalcSelectionBounds();
  InvalDocRect(area, 50);
  if (pRec && !pRec->m_objects.empty()) PushUndo(std::move(pRec));
}

void CDrawView::ApplyLineWidth() {
  const CMainFrame* pFrame = GetMainFrame();
  if (!pFrame) return;
  const LONG width = pFrame->GetCurrentLineWidth();
  const DWORD pen = static_cast<DWORD>(pFrame->GetCurrentPenStyle());
  m_nLineWidth = width;

  if (m_toolMode == kToolText && m_textTool.m_pEditText) {
    const CObjText* pEdited = m_textTool.m_pEditText;
    bool bSelected = false;
    for (int i = 0; i < pEdited->m_charCount && !bSelected; ++i) bSelected = pEdited->CharAt(i).selected == 1;
    if (bSelected) {
      m_textTool.m_bNewStep = FALSE;
      m_textTool.m_bCaretMoved = FALSE;
      DoAction(35);
      // The typing step hands the tool a copy to go on with.
      CObjText* pText = m_textTool.m_pEditText;
      if (!pText) return;
      for (int i = 0; i < pText->m_charCount; ++i) {
        TextChar& c = pText->CharAt(i);
        if (c.selected != 1) continue;
        c.outlineWidth = width;
        c.penStyle = pen;
      }
      CRect rc = pText->m_position;
      DocToClientRect(rc);
      InvalClientRect(rc, 0);
      return;
    }
  }
  if (m_toolMode != kToolSelect || m_selection.empty()) return;
  DoAction(7);
  CRect area(0, 0, 0, 0);
  for (CDrawObj* pObj : m_selection) {
    if (IsText(pObj)) {
      auto* pText = static_cast<CObjText*>(pObj);
      pText->m_lineWidth = width;
      pText->m_logpen.lopnStyle = pen;
      for (int i = 0; i < pText->m_charCount; ++i) {
        pText->CharAt(i).outlineWidth = width;
        pText->CharAt(i).penStyle = pen;
      }
    } else if (IsPath(pObj)) {
      pObj->m_lineWidth = width;
      pObj->m_logpen.lopnStyle = pen;
    }
    MergeRect(area, pObj->m_position);
  }
  InvalDocRect(area, 8);
}

// ---- the text bar's notifications ---------------------------------------------------------------

void CDrawView::OnTextBarNotify(NMHDR* pNotify, LRESULT* pResult) {
  if (pResult) *pResult = 1;
  if (!pNotify) return;
  const auto* pBar = reinterpret_cast<const TextBarNotify*>(pNotify);
  const int kind = KindOfBarId(pBar->command);
  if (kind == 0) return;
  if (m_toolMode == kToolSelect || m_toolMode == kToolNodeEdit) {
    ApplyTextAttribute(kind, pBar->value);
    return;
  }
  if (m_toolMode != kToolText || m_bTextBoxMode) return;
  const int height = FontHeight();
  CSize size;
  if (m_nTextDirection == 1) {
    size.cx = 2;
    size.cy = pBar->command == kIdCharHeight ? pBar->value : height;
    if (size.cy < 1) size.cy = height;
  } else {
    size.cy = 2;
    size.cx = pBar->command == kIdCharWidth ? pBar->value : height;
    if (size.cx < 1) size.cx = height;
  }
  RebuildTextCaret(size);
}

void CDrawView::OnTextBarReturn(NMHDR* pNotify, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  if (!pNotify) return;
  if (m_toolMode == kToolText) {
    const int height = FontHeight();
    CSize size = m_nTextDirection == 1 ? CSize(2, height) : CSize(height, 2);
    if (size.cx < 1) size.cx = height;
    RebuildTextCaret(size);
    return;
  }
  if (m_toolMode != kToolSelect) return;
  const CMainFrame* pFrame = GetMainFrame();
  if (!pFrame) return;
  // The frame keeps one character size for the height and the width.
  switch (pNotify->idFrom) {
    case kIdJapaneseFace:
      ApplyTextAttribute(kTextAttrJapaneseFace, pFrame->GetJapaneseFontIndex());
      break;
    case kIdEnglishFace:
      ApplyTextAttribute(kTextAttrEnglishFace, pFrame->GetEnglishFontIndex());
      break;
    case kIdCharHeight:
      ApplyTextAttribute(kTextAttrHeight, pFrame->GetFontHeight());
      break;
    case kIdCharWidth:
      ApplyTextAttribute(kTextAttrWidth, pFrame->GetFontHeight());
      break;
    default:
      break;
  }
}

void CDrawView::RebuildTextCaret(CSize docSize) {
  DocToClientSize(docSize);
  if (!GetSafeHwnd()) return;
  SetFocus();
  CreateCaret(nullptr, docSize.cx, docSize.cy);
  SetFocus();
  SetCaretPos(s_ptSavedCaret);
}

// ---- the caret ----------------------------------------------------------------------------------

void CDrawView::OnKillFocus(CWnd* pNewWnd) {
  CScrollView::OnKillFocus(pNewWnd);
  s_ptSavedCaret = GetCaretPos();
}

void CDrawView::CreateTextCaret() {
  const LONG height = FontHeight();
  const bool bHorizontal = m_nTextDirection == 1;
  const LONG cx = DocToClientLength(bHorizontal ? 2 : height);
  const LONG cy = DocToClientLength(bHorizontal ? height : 3);
  if (!GetSafeHwnd()) return;
  SetFocus();
  CreateCaret(nullptr, cx, cy);
}

// ---- the alignment ------------------------------------------------------------------------------

void CDrawView::SetTextAlignment(int alignment) {
  if (m_nTextAlign == alignment) return;
  m_nTextAlign = alignment;
  if (m_toolMode == kToolText) {
    CObjText* pText = m_textTool.m_pEditText;
    if (!pText || pText->m_pPath) return;
    if (pText->m_charCount < 1) {
      // An empty text keeps the alignment for what is typed into it.
      pText->m_alignment = alignment;
      return;
    }
    if (GetSafeHwnd()) UpdateWindow();  // the caret on the screen is where the text says
    DoAction(35);
    pText = m_textTool.m_pEditText;
    if (!pText) return;
    CRect before = pText->m_position;
    pText->m_alignment = alignment;
    m_textTool.m_bNewStep = TRUE;
    m_textTool.m_bCaretMoved = FALSE;
    LayoutTextLines(*pText);
    pText->RegenerateGlyphs(&m_screenMapper);
    before.UnionRect(before, pText->m_position);
    DocToClientRect(before);
    InvalClientRect(before, 3);
    return;
  }
  if (m_toolMode == kToolSelect) ApplyTextAttribute(kTextAttrAlignment, alignment);
}

void CDrawView::OnTextAlignLeft() { SetTextAlignment(0); }
void CDrawView::OnTextAlignCenter() { SetTextAlignment(1); }
void CDrawView::OnTextAlignRight() { SetTextAlignment(2); }
void CDrawView::OnTextAlignJustify() { SetTextAlignment(3); }

void CDrawView::OnUpdateTextAlign(CCmdUI* pCmdUI) {
  int alignment = -1;
  switch (pCmdUI->m_nID) {
    case 32906:
      alignment = 0;
      break;
    case 32908:
      alignment = 1;
      break;
    case 32907:
      alignment = 2;
      break;
    case 33070:
      alignment = 3;
      break;
    default:
      break;
  }
  pCmdUI->SetRadio(m_nTextAlign == alignment);
}

// ---- the writing direction ----------------------------------------------------------------------

void CDrawView::OnTextHorizontal() {
  if (m_toolMode == kToolSelect)
    DoAction(26);
  else
    m_nTextDirection = 1;
}

void CDrawView::OnTextVertical() {
  if (m_toolMode == kToolSelect)
    DoAction(27);
  else
    m_nTextDirection = 0;
}

void CDrawView::OnUpdateTextHorizontal(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nTextDirection == 1); }
void CDrawView::OnUpdateTextVertical(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nTextDirection == 0); }

// ---- the focus to the text bar ------------------------------------------------------------------

namespace {

bool TakesBarFocus(int mode) { return mode == kToolText || mode == kToolSelect || mode == kToolNodeEdit; }

void FocusBox(CWnd& box) {
  if (box.GetSafeHwnd()) box.SetFocus();
}

}  // namespace

void CDrawView::OnTextFontFocus() {
  CMainFrame* pFrame = GetMainFrame();
  if (pFrame && TakesBarFocus(m_toolMode)) FocusBox(pFrame->m_wndTextBar.m_wndFont);
}

void CDrawView::OnTextSizeFocus() {
  // The bar has one size box for the height and the width.
  CMainFrame* pFrame = GetMainFrame();
  if (pFrame && TakesBarFocus(m_toolMode)) FocusBox(pFrame->m_wndTextBar.m_wndHeight);
}
