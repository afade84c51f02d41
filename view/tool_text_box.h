// The text-box tool of the view (tool mode 4): edits a text box in place, in a rich edit control
// laid over the box, and makes new boxes by dragging a rectangle. The select tool's double click on
// a box enters it; a click outside any box commits the text and goes back to the select tool, and
// choosing another tool commits too.
//
// The control gives its text out with one CR between lines; a box keeps its lines apart with CR LF,
// so a commit turns every CR into CR LF. Characters the documents' code page cannot hold become "?"
// as the text goes into the box, as they would when the drawing is saved.
#pragma once

#include <string>

#include "platform/framework/rich_edit_ctrl.h"
#include "text/text_box.h"
#include "view/tool.h"

class CDC;
class CDrawView;

// The control's id as a child of the view.
constexpr UINT ID_INPLACE_TEXT_EDIT = 33230;

// The in-place editor: as high as the box (and the frame around it) at least, and higher while
// its text needs more lines, so that every line typed stays in view.
class CTextBoxEditor : public CRichEditCtrl {
 public:
  int m_nLeastHeight = 0;  // window pixels

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CToolTextBox : public CTool {
 public:
  CToolTextBox() = default;

  void OnLButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnMouseMove(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnLButtonUp(CDrawView* pView, UINT nFlags, CPoint& point) override;

  // Tool mode 4 with the head of the view's selection as the box to edit, whose edit begins.
  void EditSelected(CDrawView* pView);
  // Opens the control over the box (or the new box's rectangle); FALSE, nothing shown, when the
  // control cannot be made.
  BOOL BeginEdit(CDrawView* pView);
  // Closes the edit: TRUE when a box was made or changed, FALSE when no edit was open or the text
  // was empty (no box is made, an existing box keeps its text).
  BOOL Commit(CDrawView* pView);
  // A new box takes the prototype's place, height, colour, face and alignment.
  BOOL ApplyPrototype(CTextBox* pBox);
  // The in-place editor: the window the view hands input-method characters to while it is open.
  CRichEditCtrl* GetEditControl() { return m_edit.GetSafeHwnd() ? &m_edit : nullptr; }

  // ---- state, in the order of the tool's definition
  CPoint m_ptPressed;  // document units, snapped
  CPoint m_ptCurrent;  // document units, snapped
  BOOL m_bEditing = FALSE;
  BOOL m_bNewBox = FALSE;
  // The attributes of the box being made or edited, and (its text) the text of an existing box
  // as its edit began.
  CTextBox m_prototype;
  CTextBox* m_pEditBox = nullptr;  // not owned; null for a new box

 private:
  CTextBoxEditor m_edit;
};

// The control's stream-in callback: the cookie is a std::string, whose first bytes (at most cb)
// are handed over and taken off it.
DWORD TextBoxStreamIn(DWORD_PTR dwCookie, BYTE* pbBuff, LONG cb, LONG* pcb);
// Pixels as twips at the context's horizontal resolution, rounded.
int PixelsToTwips(CDC* pDC, int pixels);
