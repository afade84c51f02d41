// The drawing view's editing-action dispatcher: one entry per action code, 0 to 86.
//
// Every undoable change of the drawing goes through DoAction with its code. For most codes the
// branch performs the change on the selection; for some (the moves, resizes and colour changes of
// the tools and bars) the caller changes the objects and DoAction only records. The same code
// selects the branches of Undo and Redo, so one code names one kind of record throughout.
//
// Codes and the actions that own them (a code whose action is not built yet is refused, as is any
// code without a branch):
//   0 one new object created; 1 objects added (clip art); 86 objects pasted; 2 deleted (hidden);
//   3 moved by an offset; 4 moved, resized or mirrored between two rectangles
//   6 line colour, 7 line width, 8 fill; 9 align and distribute
//   10 group, 11 ungroup, 12 combine, 13 break apart, 14 one object replaced (recorded)
//   15 rotate, 16 slant (by CTool::s_nAngle); 17 text along a shape; 18 weld, 19 cut, 20 contour,
//   21 3-D or shadow (recorded); 22 text information; 23 edit text, 24 text-box commit (stored as
//   23), 25 contour rebuild, 35 in-place text step; 26 horizontal, 27 vertical writing, 28 to
//   outlines, 34 to characters; 30 resized text, 31 alignment, 32 height, 33 face (recorded);
//   36 node pick, 61 node snapshot; 62 gradient fill, 63 image fill, 64 rounding; 65 multi
//   copy, 83 panorama copy, 84 continuous copy; 66 to front, 67 forward, 68 backward, 69 to back;
//   72 style copy; 73, 74 style copies to texts and text boxes, 75 text box to text, 76 image
//   contour, 81, 82 resize by replacement, 85 knife cut (all recorded); 79 lock, 80 unlock all;
//   77 the object property sheet's copies (recorded)
//   Reserved (never issued or recorded): 5, 29, 37-60, 70, 71, 78.
//
// A new branch is added to the table below as a member function of the view for doing, undoing
// and redoing; a branch returns FALSE to refuse (its preconditions failed) and may ask the frame
// for the selection's bounds to be invalidated by calling InvalSelectionBounds.
#include <array>

#include "view/draw_view.h"

const CDrawView::ActionBranch& CDrawView::ActionFor(int code) {
  static const std::array<ActionBranch, 87> table = [] {
    std::array<ActionBranch, 87> t{};
    t[0] = {&CDrawView::DoCreated, &CDrawView::UndoCreated, &CDrawView::RedoCreated};
    t[1] = {&CDrawView::DoAdded, &CDrawView::UndoAdded, &CDrawView::RedoAdded};
    t[2] = {&CDrawView::DoDeleted, &CDrawView::UndoDeleted, &CDrawView::RedoDeleted};
    t[3] = {&CDrawView::DoMoved, &CDrawView::UndoMoved, &CDrawView::RedoMoved};
    t[4] = {&CDrawView::DoResized, &CDrawView::UndoResized, &CDrawView::RedoResized};
    t[15] = {&CDrawView::DoRotated, &CDrawView::UndoRotated, &CDrawView::RedoRotated};
    t[16] = {&CDrawView::DoSlanted, &CDrawView::UndoSlanted, &CDrawView::RedoSlanted};
    t[26] = {&CDrawView::DoHorizontal, &CDrawView::UndoHorizontal, &CDrawView::RedoHorizontal};
    t[27] = {&CDrawView::DoVertical, &CDrawView::UndoVertical, &CDrawView::RedoVertical};
    t[28] = {&CDrawView::DoTextToOutlines, &CDrawView::UndoTextToOutlines, &CDrawView::RedoTextToOutlines};
    t[34] = {&CDrawView::DoTextToChars, &CDrawView::UndoTextToChars, &CDrawView::RedoTextToChars};
    // Recorded by CDrawView::RecordReplaceObject, with no DoAction branch.
    t[14] = t[75] = t[81] = t[82] = {nullptr, &CDrawView::UndoReplaced, &CDrawView::RedoReplaced};
    t[36] = {&CDrawView::DoNodePick, &CDrawView::UndoNodePick, &CDrawView::RedoNodePick};
    t[61] = {&CDrawView::DoNodeSnapshot, &CDrawView::UndoNodeSnapshot, &CDrawView::RedoNodeSnapshot};
    t[6] = {&CDrawView::DoLineColor, &CDrawView::UndoLineColor, &CDrawView::RedoLineColor};
    t[7] = {&CDrawView::DoLineWidth, &CDrawView::UndoLineWidth, &CDrawView::RedoLineWidth};
    t[8] = {&CDrawView::DoFill, &CDrawView::UndoFill, &CDrawView::RedoFill};
    t[9] = {&CDrawView::DoAlign, &CDrawView::UndoAlign, &CDrawView::RedoAlign};
    t[10] = {&CDrawView::DoGroup, &CDrawView::UndoGroup, &CDrawView::RedoGroup};
    t[11] = {&CDrawView::DoUngroup, &CDrawView::UndoUngroup, &CDrawView::RedoUngroup};
    t[12] = {&CDrawView::DoCombine, &CDrawView::UndoCombine, &CDrawView::RedoCombine};
    t[13] = {&CDrawView::DoBreakApart, &CDrawView::UndoBreakApart, &CDrawView::RedoBreakApart};
    t[66] = t[67] = t[68] = t[69] = {&CDrawView::DoOrder, &CDrawView::UndoOrder, &CDrawView::RedoOrder};
    t[79] = {&CDrawView::DoLock, &CDrawView::UnlockRecorded, &CDrawView::LockRecorded};
    t[80] = {&CDrawView::DoUnlockAll, &CDrawView::LockRecorded, &CDrawView::UnlockRecorded};
    t[72] = {&CDrawView::DoStyleCopy, &CDrawView::UndoStyleCopy, &CDrawView::RedoStyleCopy};
    t[18] = {&CDrawView::DoWeld, &CDrawView::UndoWeld, &CDrawView::RedoWeld};
    t[19] = {&CDrawView::DoCut, &CDrawView::UndoCut, &CDrawView::RedoCut};
    t[20] = {&CDrawView::DoContour, &CDrawView::UndoContour, &CDrawView::RedoContour};
    t[25] = {&CDrawView::DoContourText, &CDrawView::UndoContourText, &CDrawView::RedoContourText};
    t[21] = {nullptr, &CDrawView::UndoEffect, &CDrawView::RedoReplacedList};  // recorded, never done here
    t[62] = {&CDrawView::DoGradientFill, &CDrawView::UndoFillCopies, &CDrawView::RedoFillCopies};
    t[63] = {&CDrawView::DoImageFill, &CDrawView::UndoFillCopies, &CDrawView::RedoFillCopies};
    t[64] = {&CDrawView::DoRounding, &CDrawView::UndoRounding, &CDrawView::RedoRounding};
    t[65] = {&CDrawView::DoMultiCopy, &CDrawView::UndoGridCopy, &CDrawView::RedoGridCopy};
    t[84] = {&CDrawView::DoContinuousCopy, &CDrawView::UndoGridCopy, &CDrawView::RedoGridCopy};
    t[83] = {&CDrawView::DoPanoramaCopy, &CDrawView::UndoPanoramaCopy, &CDrawView::RedoPanoramaCopy};
    t[17] = {&CDrawView::DoPanorama, &CDrawView::UndoPanorama, &CDrawView::RedoPanorama};
    // Recorded by CDrawView::RecordReplaceObjects, with no DoAction branch.
    t[73] = t[74] = t[85] = {nullptr, &CDrawView::UndoReplacedList, &CDrawView::RedoReplacedList};
    t[75] = {nullptr, &CDrawView::UndoTextBoxConverted, &CDrawView::RedoTextBoxConverted};
    t[76] = {nullptr, &CDrawView::UndoPictureClipped, &CDrawView::RedoPictureClipped};
    t[77] = {nullptr, &CDrawView::UndoObjectProperties, &CDrawView::RedoObjectProperties};
    t[23] = {&CDrawView::DoEditText, &CDrawView::UndoEditText, &CDrawView::RedoEditText};
    t[24] = {&CDrawView::DoTextBoxCommit, nullptr, nullptr};
    t[30] = {&CDrawView::DoTextStretch, &CDrawView::UndoTextStretch, &CDrawView::RedoTextStretch};
    t[31] = {&CDrawView::DoTextAlignment, &CDrawView::UndoTextAlignment, &CDrawView::RedoTextAlignment};
    t[32] = {nullptr, &CDrawView::UndoTextHeight, &CDrawView::RedoTextHeight};
    t[33] = {nullptr, &CDrawView::UndoTextFace, &CDrawView::RedoTextFace};
    t[22] = {&CDrawView::DoTextInfo, &CDrawView::UndoTextFace, &CDrawView::RedoTextFace};
    t[35] = {&CDrawView::DoTypingStep, &CDrawView::UndoTypingStep, &CDrawView::RedoTypingStep};
    t[86] = t[1];
    return t;
  }();
  static const ActionBranch none{};
  return code >= 0 && code < static_cast<int>(table.size()) ? table[static_cast<size_t>(code)] : none;
}

BOOL CDrawView::DoAction(int code, CUndoRecord* pRecord) {
  std::unique_ptr<CUndoRecord> pOwn;
  if (!pRecord) {
    pOwn = std::make_unique<CUndoRecord>();
    pRecord = pOwn.get();
  }
  pRecord->m_nCode = code;
  pRecord->m_objects.clear();
  if (EndFitFrameFor(code)) return FALSE;  // the fit-frame dialog's frame is the dialog's own
  const ActionBranch& branch = ActionFor(code);
  if (!branch.pfnDo || !(this->*branch.pfnDo)(*pRecord)) return FALSE;  // refused: nothing recorded
  if (pOwn) PushUndo(std::move(pOwn));
  return TRUE;
}
