/*
 * Edits text boxes in place with a rich edit control laid over the view. A click on a box or a
 * dragged rectangle leads to BeginEdit, which opens the control and fills m_prototype with the
 * format in use; Commit reads the control back into the box, or into a new one formatted by
 * ApplyPrototype, and closes it. m_bNewBox and m_pEditBox say which box the open edit belongs to,
 * so an open edit is committed before a click or drag changes them.
 */
#include "view/tool_text_box.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "model/draw_doc.h"
#include "model/geometry/gdi_utils.h"
#include "platform/base/codec.h"
#include "platform/framework/cursor.h"
#include "platform/framework/notify.h"
#include "platform/framework/paint_dc.h"
#include "platform/gdi/gdi_const.h"
#include "res/cursors.h"
#include "shell/main_frame.h"
#include "view/draw_view.h"
#include "view/tool_creation_drag.h"

namespace {

// A drag shorter than this (client pixels) in both directions is a click.
constexpr int kClickPixels = 10;
// A new box is made only from a rectangle larger than this (document units) both ways.
constexpr LONG kSmallestBox = 10;

// The control's lines (one CR between them) as the box keeps them (CR LF), through the
// documents' code page, where a character it cannot hold becomes "?".
std::string BoxTextFromControl(const std::string& utf8) {
  // Each kind of line end becomes one CR LF: "a\rb", "a\nb" and "a\r\nb" all give "a\r\nb". The LF
  // after a CR is skipped, or the pair would count as two lines.
  std::string lines;
  lines.reserve(utf8.size() + 16);
  for (size_t i = 0; i < utf8.size(); ++i) {
    const char ch = utf8[i];
    if (ch == '\r') {
      lines += "\r\n";
      if (i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
    } else if (ch == '\n') {
      lines += "\r\n";
    } else {
      lines += ch;
    }
  }
  return Cp932ToUtf8(Utf8ToCp932(lines));
}

CRect ClientToDevice(CDrawView* pView, CRect rc) {
  // Takes the scroll position off: scrolled down by 300, a top of 500 becomes 200.
  const CPoint scroll = pView->GetScrollPosition();
  rc.OffsetRect(-scroll.x, -scroll.y);
  return rc;
}

}  // namespace

BOOL CTextBoxEditor::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  // Notifications other than this control's own resize request go on to the base class.
  if (message != WM_NOTIFY || !hdr || hdr->code != EN_REQUESTRESIZE || hdr->hwndFrom != GetSafeHwnd())
    return CRichEditCtrl::OnChildNotify(message, wParam, lParam, pResult);
  const RECT& needed = reinterpret_cast<const REQRESIZE*>(lParam)->rc;
  CRect window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  // The request gives the height of the text area, so the borders are added: window 106, client
  // 100 and needed 140 make 146. The height never falls below m_nLeastHeight, and the top left
  // corner and the width stay, so the control grows downwards.
  const int height =
      std::max<int>(m_nLeastHeight, (needed.bottom - needed.top) + (window.Height() - client.Height()));
  // An unchanged height is not set again, which spares the control a needless resize.
  if (height != window.Height())
    SetWindowPos(nullptr, 0, 0, window.Width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (pResult) *pResult = 0;
  return TRUE;
}

DWORD TextBoxStreamIn(DWORD_PTR dwCookie, BYTE* pbBuff, LONG cb, LONG* pcb) {
  auto* pText = reinterpret_cast<std::string*>(dwCookie);
  // Hands out the string from its front and removes what was copied, so the cookie's string is
  // used up. Ten bytes with a buffer of 4 go out as 4, 4 and 2; a count of 0 then ends the stream.
  // A negative buffer size counts as 0.
  const size_t n = std::min(pText->size(), static_cast<size_t>(std::max<LONG>(cb, 0)));
  if (n > 0) std::memcpy(pbBuff, pText->data(), n);
  *pcb = static_cast<LONG>(n);
  pText->erase(0, n);
  return 0;
}

int PixelsToTwips(CDC* pDC, int pixels) {
  // An inch has 1440 twips: at 96 dots per inch 16 pixels make 240. Without a device context 96 is
  // assumed. The added 0.5 rounds to the nearest value for lengths that are not negative.
  const int dpi = pDC ? pDC->GetDeviceCaps(LOGPIXELSX) : 96;
  if (dpi <= 0) return 0;
  return static_cast<int>(static_cast<double>(pixels) / dpi * 1440 + 0.5);
}

// ---- the mouse ----------------------------------------------------------------------------------

void CToolTextBox::OnLButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) {
  CPoint doc = point;
  pView->ClientToDoc(doc);
  m_ptPressed = doc;
  CPoint snapped = doc;
  if (pView->SnapPoint(snapped)) {
    // The press is kept twice: in document units for the box, and in client pixels for telling a
    // click from a drag.
    m_ptPressed = snapped;
    CPoint client = snapped;
    pView->DocToClient(client);
    s_ptPressed = s_ptLast = client;
    s_nPressedFlags = nFlags;
  } else {
    CTool::OnLButtonDown(pView, nFlags, point);
  }
  m_ptCurrent = m_ptPressed;
  pView->SetCapture();
}

void CToolTextBox::OnMouseMove(CDrawView* pView, UINT, CPoint& point) {
  if (HCURSOR hCursor = LoadCursorResource(IDC_TEXT_BOX_TOOL)) SetCursor(hCursor);
  // Without the capture no rectangle is being dragged, and the move only sets the cursor.
  if (CWnd::GetCapture() != pView) return;
  m_ptCurrent = TrackCreationRect(pView, m_ptPressed, point);
}

void CToolTextBox::OnLButtonUp(CDrawView* pView, UINT nFlags, CPoint& point) {
  pView->HideFeedback();
  // Up to 9 pixels both ways is a click; 10 in either direction makes it a drag.
  if (std::abs(point.x - s_ptPressed.x) < kClickPixels && std::abs(point.y - s_ptPressed.y) < kClickPixels) {
    // Comes before the lookup and before m_bNewBox and m_pEditBox change, because Commit reads
    // both to decide where the text goes.
    if (m_bEditing) Commit(pView);
    CPoint doc = point;
    pView->ClientToDoc(doc);
    CDrawDoc* pDoc = pView->GetDocument();
    CDrawObj* pObj = pDoc ? pDoc->ObjectAt(doc) : nullptr;
    if (pObj && pObj->IsKindOf(RUNTIME_CLASS(CTextBox))) {
      m_bNewBox = FALSE;
      m_pEditBox = static_cast<CTextBox*>(pObj);
      BeginEdit(pView);
    }
    // Still not editing means the click met no text box or the control could not be opened; either
    // way the view goes back to the select tool.
    if (!m_bEditing) {
      m_pEditBox = nullptr;
      CTool::OnLButtonUp(pView, nFlags, point);
      pView->OnToolSelect();
      return;
    }
    CTool::OnLButtonUp(pView, nFlags, point);
    return;
  }
  CTool::OnLButtonUp(pView, nFlags, point);
  CRect rect(m_ptPressed, m_ptCurrent);
  rect.NormalizeRect();
  // A side of 10 units is still too small, 11 is enough. An edit that is open stays open in that
  // case.
  if (rect.Width() <= kSmallestBox || rect.Height() <= kSmallestBox) return;
  // Must come before the new position is stored: a new box still being edited takes its place from
  // m_prototype, and would otherwise land in the rectangle just dragged.
  if (m_bEditing) Commit(pView);
  m_prototype.m_position = rect;
  m_pEditBox = nullptr;
  m_bNewBox = TRUE;
  BeginEdit(pView);
}

// ---- the edit -----------------------------------------------------------------------------------

void CToolTextBox::EditSelected(CDrawView* pView) {
  // Only the first selected object is looked at; if it is not a text box, nothing changes.
  if (pView->m_selection.empty() || !pView->m_selection.front()->IsKindOf(RUNTIME_CLASS(CTextBox))) return;
  pView->m_toolMode = kToolTextBox;
  m_bNewBox = FALSE;
  m_pEditBox = static_cast<CTextBox*>(pView->m_selection.front());
  BeginEdit(pView);
}

BOOL CToolTextBox::BeginEdit(CDrawView* pView) {
  if (!pView->GetSafeHwnd()) return FALSE;
  CTextBox* pBox = m_bNewBox ? nullptr : m_pEditBox;
  CRect rect = pBox ? pBox->m_position : m_prototype.m_position;
  pView->DocToClientRect(rect);
  rect = ClientToDevice(pView, rect);
  if (!m_edit.GetSafeHwnd()) {
    // The control is 3 pixels larger than the box on each side, and that enlarged height becomes
    // the least it can shrink to.
    rect.InflateRect(3, 3);
    if (!m_edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_SUNKEN, rect, pView, ID_INPLACE_TEXT_EDIT))
      return FALSE;
    m_edit.m_nLeastHeight = rect.Height();
  }
  m_edit.ShowWindow(SW_SHOW);
  m_edit.SetFocus();

  if (pBox && !pBox->m_text.empty()) {
    // Streaming uses up the string it reads from, so it gets a copy and the box keeps its text.
    std::string copy = pBox->m_text;
    EDITSTREAM es;
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&copy);
    es.pfnCallback = TextBoxStreamIn;
    m_edit.StreamIn(SF_TEXT, es);
  }
  m_prototype.m_text = pBox ? pBox->m_text : std::string();

  LONG height = 0;
  COLORREF colour = 0;
  int alignment = 0;
  char face[kFaceNameBytes]{};
  if (pBox) {
    // An existing box brings its own format; a new one takes the tool bar's and the view's
    // alignment. The fill colour serves as the colour of the characters.
    height = pBox->m_height;
    colour = pBox->m_logbrush.lbColor;
    std::memcpy(face, pBox->m_faceName, kFaceNameBytes);
    alignment = pBox->m_alignment;
  } else {
    CMainFrame* pFrame = GetMainFrame();
    height = pFrame ? pFrame->GetFontHeight() : 8000;
    if (pFrame) pFrame->GetFontFaceName(face);
    colour = pFrame ? pFrame->GetCurrentFillColor() : 0;
    if (colour == 0xFFFFFF) colour = 0;  // white text would not show on the paper
    alignment = pView->m_nTextAlign;
  }
  // Guarantees an end to the name even if the copied bytes fill the whole buffer.
  face[kFaceNameBytes - 1] = '\0';
  m_prototype.m_height = height;
  m_prototype.SetFillColor(colour, FALSE);
  std::memcpy(m_prototype.m_faceName, face, kFaceNameBytes);
  m_prototype.m_alignment = alignment;

  CHARFORMAT cf;
  m_edit.GetDefaultCharFormat(cf);
  {
    CClientDC dc(pView);
    // The height goes from document units to pixels at the present zoom and then to twips, so the
    // characters in the control match the size of those on the page.
    cf.yHeight = PixelsToTwips(&dc, pView->DocToClientLength(height));
  }
  cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_COLOR | CFM_FACE | CFM_SIZE;
  // Together with the mask above, 0 switches bold, italic and underline off.
  cf.dwEffects = 0;
  cf.bCharSet = 1;  // DEFAULT_CHARSET
  cf.bPitchAndFamily = 0;
  cf.crTextColor = colour;
  cf.szFaceName = m_prototype.FaceUtf8();
  m_edit.SetDefaultCharFormat(cf);

  PARAFORMAT pf;
  pf.dwMask = PFM_ALIGNMENT;
  // Alignments other than 1 and 2, justified among them, are edited left-aligned; the box itself
  // keeps its value.
  pf.wAlignment = alignment == 1 ? PFA_CENTER : alignment == 2 ? PFA_RIGHT : PFA_LEFT;
  m_edit.SetParaFormat(pf);

  m_edit.EmptyUndoBuffer();
  m_edit.SetOptions(ECOOP_OR, ECO_SAVESEL | ECO_NOHIDESEL);
  m_edit.SendMessage(EM_SETWORDWRAPMODE, WBF_OVERFLOW);
  // Lines the box cannot hold make the editor grow downwards rather than go out of sight.
  m_edit.SetEventMask(m_edit.GetEventMask() | ENM_REQUESTRESIZE);
  // Asks for the first size at once, so a text already too long for its box is shown whole. The
  // event mask has to be set before, or the request would bring no notification.
  m_edit.RequestResize();
  m_edit.SetFocus();
  // The edit is open only now: a control that could not be made leaves nothing to commit.
  m_bEditing = TRUE;
  pView->m_bInPlaceTextEdit = TRUE;
  return TRUE;
}

BOOL CToolTextBox::Commit(CDrawView* pView) {
  if (!m_bEditing) return FALSE;
  std::string text;
  if (m_edit.GetSafeHwnd()) {
    // GetSelText returns only what is selected, so the whole text is selected first.
    m_edit.SetSel(0, -1);
    text = m_edit.GetSelText();
  }
  const auto close = [&] {
    if (m_edit.GetSafeHwnd()) m_edit.DestroyWindow();
    pView->m_bInPlaceTextEdit = FALSE;
    m_bEditing = FALSE;
  };
  // An empty control changes nothing: no new box is made, and an existing one keeps the text it
  // had.
  if (text.empty()) {
    close();
    return FALSE;
  }
  text = BoxTextFromControl(text);
  CDrawDoc* pDoc = pView->GetDocument();
  if (m_bNewBox || !m_pEditBox) {
    if (!pDoc) {
      close();
      return FALSE;
    }
    auto* pBox = new CTextBox;
    ApplyPrototype(pBox);
    pBox->m_text = text;
    // The new box becomes the one selected object and is on the page before action 0 runs.
    pView->m_selection.clear();
    pView->m_selection.push_back(pBox);
    pDoc->Add(pBox);
    pView->DoAction(0);
    pBox->Invalidate();
  } else {
    // Only the text of an existing box is replaced; its place and format stay, as the prototype is
    // not applied to it.
    m_pEditBox->m_text = text;
    pView->DoAction(24);
    m_pEditBox->Invalidate();
  }
  close();
  return TRUE;
}

BOOL CToolTextBox::ApplyPrototype(CTextBox* pBox) {
  if (!pBox) return FALSE;
  // The prototype's text is not copied, since Commit sets the one read from the control.
  pBox->m_position = m_prototype.m_position;
  pBox->m_height = m_prototype.m_height;
  pBox->SetFillColor(m_prototype.m_logbrush.lbColor, FALSE);
  std::memcpy(pBox->m_faceName, m_prototype.m_faceName, kFaceNameBytes);
  pBox->m_alignment = m_prototype.m_alignment;
  return TRUE;
}
