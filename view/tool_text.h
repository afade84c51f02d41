// The text tool of the view (tool mode 3): a click on a text puts the caret into it, a drag over it
// selects characters, a click or drag on empty space makes a new text there (a free text growing
// from the point, or with the view's text-box flag a framed text wrapping inside the dragged
// rectangle), and every key the view receives while a text is edited goes to the typing handler
// of the text's layout.
//
// The typing handlers (the keys of the eight plain layouts, of text along a path and of fitted
// text) work on the characters through the text's own operations; they live with the text objects
// in text/obj_text_keys.cpp. Each key erases the caret (an XOR mark), acts, and either draws the
// caret and what it added straight onto the view or invalidates exactly the area that changed,
// whose repaint draws the caret again. Pending repaints are done before a key acts, so the marks
// on the screen always match the text.
#pragma once

#include "platform/base/types.h"
#include "view/tool.h"

class CDrawView;
class CObjText;
struct TextKeyLayout;
struct TypingArea;

class CToolText : public CTool {
 public:
  CToolText() = default;

  // ---- the mouse
  void OnLButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnMouseMove(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnLButtonUp(CDrawView* pView, UINT nFlags, CPoint& point) override;
  // The capture ended without a button-up: a creation drag is dropped (its rubber rectangle
  // erased) and a selection drag ends.
  void OnCancel() override;

  // ---- the keys: a key pair is one code byte and 0, a double-byte character's lead and trail
  // byte, or an editing key's virtual key and the marker 0x60 (arrows 37-40, Delete 46).
  // Returns the handler's result; 1 when no text is edited.
  int HandleKey(const BYTE* pKey);
  // The Shift key went down (the selection anchor and end become the caret) or up.
  void SetShiftDown(BOOL bDown);
  // Another tool is chosen (or a command ends the typing): a text that never held a character is
  // removed and freed, one whose characters were all deleted is hidden, any other is selected and
  // repainted without its caret.
  void EndEdit(CDrawView* pView);
  // Removes a new text that never received a character from the page and frees it.
  void DiscardEmptyText(CDrawView* pView);

  // Shows the height, face (single-byte characters) and colours of the character before the
  // caret in the text tool bar.
  void UpdateFontBarFromCaret();

  // Moves the selection's end to the caret position n (-1: the point is over no character):
  // exactly the characters between the anchor and the end carry the selected flag, and their
  // highlight on the screen follows the flags by XOR, toggling only what changes.
  void DrawCharSelection(int n);
  // Removes the whole selection: every selected character's highlight and flag.
  void ClearCharSelection();

  // ---- the typing handlers (text/obj_text_keys.cpp), each taking a key pair and returning 1
  int KeyHorzLeft(const BYTE* pKey);
  int KeyHorzCenter(const BYTE* pKey);
  int KeyHorzRight(const BYTE* pKey);
  int KeyHorzJustify(const BYTE* pKey);
  int KeyVertLeft(const BYTE* pKey);
  int KeyVertCenter(const BYTE* pKey);
  int KeyVertRight(const BYTE* pKey);
  int KeyVertJustify(const BYTE* pKey);
  int KeyOnPath(const BYTE* pKey);
  int KeyFitted(const BYTE* pKey);

  // ---- state, in the order of the tool's definition
  CDrawView* m_pView = nullptr;
  CObjText* m_pEditText = nullptr;  // not owned: the page owns it
  BOOL m_bCaretDrawn = FALSE;
  BOOL m_bSelecting = FALSE;  // a mouse drag selects characters
  int m_nSelAnchor = 0;
  int m_nSelEnd = 0;
  // The typing run: the next Backspace or Return opens a new undo step (set when an existing
  // text is picked and after a selection was deleted; a caret move sets its companion).
  BOOL m_bNewStep = FALSE;
  BOOL m_bCaretMoved = FALSE;
  BOOL m_bCreating = FALSE;  // a press on empty space waits for its release
  CPoint m_ptPressed;        // document units, snapped
  CPoint m_ptCurrent;        // document units, snapped
  BOOL m_bShiftDown = FALSE;

 protected:
  // The text's frame outline (a wrapping text shows it while it is edited), by XOR.
  static void DrawTextFrame(CDrawView* pView, CObjText* pText);
  // The client point in document units and snapped; the snapped point's client position when
  // snapping moved it.
  static CPoint SnappedDocPoint(CDrawView* pView, CPoint clientPoint, CPoint* pClient);

 private:
  // ---- the frame and the parts the handlers share (text/obj_text_keys.cpp)
  int KeyPlain(const BYTE* pKey, const TextKeyLayout& layout);
  // Opens an undo step (code 35) when one is due, or always with bForce; the edited text is the
  // working copy afterwards.
  void OpenStep(bool bForce);
  // Deletes the selected characters (an undo step of their own); FALSE without a selection.
  bool DeleteSelection(bool bOnPath);
  void MoveCaret(const BYTE* pKey, bool bVerticalKeys, bool bMarkMoved, bool bShiftSelects);
  void TypeChar(const BYTE* pKey);
  void DrawEditCaret();
  // The key had nothing to act on: the caret comes back; the handler's result (1).
  int CaretOnly();
  // Invalidates the area with the caret's own cell, so that its repaint draws the caret whole.
  void Invalidate(const TypingArea& area);
  void InvalidateUnion(const RECT& before);
};

// Whether the key pair is a character the typing handlers put into a text: anything but the
// editing keys (second byte 0x60) and the control codes below 32; the three control codes the
// handlers act on (Backspace 8, Return 13, Escape 27) are keys, not characters.
bool IsTypedCharacter(const BYTE* pKey);
