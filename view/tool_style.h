// The style tool (tool mode 13): it copies the style of one object onto the selected objects. The
// style-copy command (Edit > Style copy) asks in its dialog which properties to copy and makes
// this tool current; the next click on an object takes that object as the source, copies the
// ticked properties onto every selected object in one undoable step and goes back to the select
// tool. A click on nothing asks whether to go on: OK waits for another click, Cancel gives up.
//
// What a copy does and how it is recorded follows the properties and the source:
//   - fill, line colour or line width only: the selected objects change in place, recorded as the
//     style-copy action (code 72) with one sub-record per property; from a path with a gradient or
//     picture fill (the fill ticked) the selected paths are replaced by restyled copies that carry
//     their own copy of that fill instead (code 74);
//   - with the font or the font size ticked, from a text: the selected texts are replaced by
//     restyled copies (code 73) that take the source's faces, or its gaps and the size of its first
//     character; the other selected objects take the pen and fill properties unrecorded;
//   - with the font or the font size ticked, from a text box: the selected text boxes take the
//     source's fill, size, faces, gaps and alignment, the others the pen and fill properties, and
//     nothing is recorded; from any other source nothing changes.
// The tool does not capture the mouse.
#pragma once

#include "platform/base/types.h"
#include "view/tool.h"

class CDrawObj;

class CToolStyle : public CTool {
 public:
  CToolStyle() = default;

  // Picks the source at the point and applies, or asks whether to go on when there is none.
  void OnLButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) override;
  // The style tool's cursor.
  void OnMouseMove(CDrawView* pView, UINT nFlags, CPoint& point) override;

  // Copies the ticked properties of the source onto every selected object: 0 when there is no
  // source or nothing is ticked, else 1 (also when the source gives nothing to copy).
  int ApplyCopiedStyle(CDrawView* pView);

  // The dialog's choices, in this order.
  BOOL m_bFont = FALSE;           // the face names (texts)
  BOOL m_bFontSize = FALSE;       // the character size and the gaps (texts)
  BOOL m_bFill = TRUE;            // fill on or off and its colour (a path's gradient or picture too)
  BOOL m_bLineColor = TRUE;       // pen on or off and its colour
  BOOL m_bLineWidth = TRUE;       // the line width
  CDrawObj* m_pSource = nullptr;  // the clicked object, only while its style is applied

 private:
  int CopyPenAndFill(CDrawView* pView);
  int CopyFillPicture(CDrawView* pView);
  int CopyTextStyle(CDrawView* pView);
  int CopyTextBoxStyle(CDrawView* pView);
};
