// The drawing view's command table, and the settings, undo and other view commands.
//
// Commands whose part of the program is not there yet have no entry here, or their update handler
// keeps them disabled until their handler exists on the view's route (the snap
// switches 32846 and 32847): the framework disables a command nobody handles.
#include "model/draw_doc.h"
#include "model/one_page.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/message_box.h"
#include "platform/framework/notify.h"
#include "shell/main_frame.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

// The commands given a name here are the ones the table or the handlers below refer to by name;
// the table lists the rest by plain number. Each value must match the id carried by the menu item,
// button or shortcut that sends the command, so changing one here alone disconnects the command
// from its handler.
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_DELETE = 57632;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;
constexpr UINT ID_EDIT_TEXT = 32998;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;
constexpr UINT ID_INSERT_OBJECT = 57856;
constexpr UINT ID_OBJECT_VERB = 57872;
constexpr UINT ID_CANCEL_EDIT = 376;
constexpr UINT ID_TOGGLE_ITEM_FRAMES = 105;
// This id has only an update handler in the table: the view decides whether saving is enabled, but
// the table holds no entry that carries the save out.
constexpr UINT ID_FILE_SAVE = 57603;
// Print and export are used twice, in the table and in the update handlers at the end, which ask
// whether the same id has a handler.
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_EXPORT = 33183;
constexpr UINT ID_CLEAR_PAGE = 33086;
// These last two are string resources, not commands: OnClearPage loads them as the text and the
// caption of its question.
constexpr UINT IDS_CLEAR_PAGE_WARNING = 59481;
constexpr UINT IDS_CAUTION = 59452;

}  // namespace

// Maps each command id to the method that carries it out and, where there is one, to the update
// method that sets its enabled or checked state. The two kinds of entry are independent: 33062 has
// only an update entry, while 32834 has only a command entry. Range entries include both ends, so
// the update range 33187 to 33197 covers the combine dialog (33187), the filters (33188 to 33196)
// and hue (33197). Ranges with equal ends, such as 33200 to 33200, let a single id share the range
// handler OnImageFilter. An id added to a range needs its update entry checked as well.
VEL_BEGIN_COMMAND_TABLE(CDrawView, CScrollView)
// zoom and pages
VEL_ON_COMMAND(32834, OnViewZoomIn)
VEL_ON_COMMAND(32811, OnViewZoomOut)
VEL_ON_COMMAND(32886, OnViewWholePage)
VEL_ON_COMMAND(33146, OnViewFitHeight)
VEL_ON_COMMAND(33145, OnViewFitWidth)
VEL_ON_COMMAND(33184, OnViewZoomSelection)
// the presentation's menu
VEL_ON_COMMAND(33306, OnPresentationPrevPage)
VEL_ON_COMMAND(33308, OnPresentationNextPage)
VEL_ON_COMMAND(33310, OnPresentationFirstPage)
VEL_ON_COMMAND(33311, OnPresentationLastPage)
VEL_ON_COMMAND(33309, OnPresentationEnd)
VEL_ON_UPDATE_COMMAND_UI(33306, OnUpdatePresentationBack)
VEL_ON_UPDATE_COMMAND_UI(33310, OnUpdatePresentationBack)
VEL_ON_UPDATE_COMMAND_UI(33308, OnUpdatePresentationForward)
VEL_ON_UPDATE_COMMAND_UI(33311, OnUpdatePresentationForward)
// grid and guide lines
VEL_ON_COMMAND(32812, OnViewGrid)
VEL_ON_UPDATE_COMMAND_UI(33062, OnUpdateSelectionPanes)
VEL_ON_UPDATE_COMMAND_UI(32812, OnUpdateViewGrid)
VEL_ON_UPDATE_COMMAND_UI(32846, OnUpdateSnapToGrid)
VEL_ON_UPDATE_COMMAND_UI(32847, OnUpdateSnapToGuidelines)
VEL_ON_COMMAND(33052, OnViewGuidelines)
// settings
VEL_ON_COMMAND(33066, OnFileSettings)
VEL_ON_UPDATE_COMMAND_UI(33066, OnUpdateAlways)
VEL_ON_COMMAND(32804, OnFileScanSource)
VEL_ON_UPDATE_COMMAND_UI(32804, OnUpdateAlways)
VEL_ON_COMMAND(32802, OnFileScan)
VEL_ON_UPDATE_COMMAND_UI(32802, OnUpdateAlways)
// selection and embedded objects
VEL_ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
VEL_ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, OnUpdateEditSelectAll)
VEL_ON_COMMAND(ID_EDIT_DELETE, OnEditDelete)
VEL_ON_UPDATE_COMMAND_UI(ID_EDIT_DELETE, OnUpdateEditSelection)
VEL_ON_COMMAND(ID_INSERT_OBJECT, OnInsertObject)
VEL_ON_COMMAND(ID_OBJECT_VERB, OnObjectVerb)
VEL_ON_COMMAND(33160, OnObjectProperties)
VEL_ON_UPDATE_COMMAND_UI(ID_OBJECT_VERB, OnUpdateObjectVerb)
VEL_ON_COMMAND(ID_CANCEL_EDIT, OnCancelEdit)
VEL_ON_COMMAND(ID_TOGGLE_ITEM_FRAMES, OnToggleItemFrames)
VEL_ON_UPDATE_COMMAND_UI(ID_TOGGLE_ITEM_FRAMES, OnUpdateToggleItemFrames)
// the clipboard
VEL_ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
VEL_ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditSelection)
VEL_ON_COMMAND(ID_EDIT_CUT, OnEditCut)
VEL_ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditSelection)
VEL_ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
VEL_ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
// arrange: stacking order, grouping, combining, aligning
VEL_ON_COMMAND(32837, OnArrangeToFront)
VEL_ON_COMMAND(32838, OnArrangeForward)
VEL_ON_COMMAND(32839, OnArrangeBackward)
VEL_ON_COMMAND(32781, OnArrangeToBack)
VEL_ON_UPDATE_COMMAND_UI(32837, OnUpdateArrangeOrder)
VEL_ON_UPDATE_COMMAND_UI(32838, OnUpdateArrangeOrder)
VEL_ON_UPDATE_COMMAND_UI(32839, OnUpdateArrangeOrder)
VEL_ON_UPDATE_COMMAND_UI(32781, OnUpdateArrangeOrder)
VEL_ON_COMMAND(32841, OnArrangeGroup)
VEL_ON_UPDATE_COMMAND_UI(32841, OnUpdateArrangeGroup)
VEL_ON_COMMAND(32842, OnArrangeUngroup)
VEL_ON_UPDATE_COMMAND_UI(32842, OnUpdateArrangeUngroup)
VEL_ON_COMMAND(32843, OnArrangeCombine)
VEL_ON_UPDATE_COMMAND_UI(32843, OnUpdateArrangeCombine)
VEL_ON_COMMAND(32844, OnArrangeBreakApart)
VEL_ON_UPDATE_COMMAND_UI(32844, OnUpdateArrangeBreakApart)
VEL_ON_COMMAND(33065, OnArrangeAlign)
VEL_ON_UPDATE_COMMAND_UI(33065, OnUpdateArrangeAlign)
VEL_ON_COMMAND(59579, OnArrangeLock)
VEL_ON_UPDATE_COMMAND_UI(59579, OnUpdateArrangeLock)
VEL_ON_COMMAND(33332, OnArrangeUnlockAll)
VEL_ON_UPDATE_COMMAND_UI(33332, OnUpdateArrangeUnlockAll)
VEL_ON_COMMAND(32846, OnSnapToGrid)
VEL_ON_COMMAND(32847, OnSnapToGuidelines)
VEL_ON_COMMAND(32845, OnArrangeToOutlines)
VEL_ON_UPDATE_COMMAND_UI(32845, OnUpdateArrangeToOutlines)
// the Text menu
VEL_ON_COMMAND(3286, OnTextInfo)
VEL_ON_UPDATE_COMMAND_UI(3286, OnUpdateTextInfo)
// clip art and adding samples: always available
VEL_ON_COMMAND(33003, OnTextClipArt)
VEL_ON_COMMAND(33185, OnTextAddSample)
// text along a shape, copies along a path
VEL_ON_COMMAND(32866, OnTextPanorama)
VEL_ON_UPDATE_COMMAND_UI(32866, OnUpdateTextPanorama)
VEL_ON_COMMAND(33334, OnEditPanoramaCopy)
VEL_ON_UPDATE_COMMAND_UI(33334, OnUpdateEditPanoramaCopy)
VEL_ON_COMMAND(33001, OnTextResetPositions)
VEL_ON_UPDATE_COMMAND_UI(33001, OnUpdateTextHasText)
VEL_ON_COMMAND(33118, OnTextToChars)
VEL_ON_UPDATE_COMMAND_UI(33118, OnUpdateTextHasText)
VEL_ON_COMMAND(33294, OnTextBoxToText)
VEL_ON_UPDATE_COMMAND_UI(33294, OnUpdateTextBoxToText)
VEL_ON_COMMAND(33331, OnTextBoxToLabel)
// label creation (labels/draw_view_label_create.cpp)
VEL_ON_COMMAND(33318, OnLabelCreate)
VEL_ON_COMMAND(33324, OnDatabaseInfo)
VEL_ON_UPDATE_COMMAND_UI(33324, OnUpdateDatabaseInfo)
VEL_ON_COMMAND(33342, OnLabelSettings)
VEL_ON_UPDATE_COMMAND_UI(33342, OnUpdateLabelSettings)
// tools
VEL_ON_COMMAND(32875, OnToolSelect)
VEL_ON_COMMAND(32869, OnToolNodeEdit)
VEL_ON_COMMAND(32872, OnToolText)
VEL_ON_COMMAND(33128, OnToolTextBox)
VEL_ON_COMMAND(32876, OnToolLine)
VEL_ON_COMMAND(32877, OnToolRectangle)
VEL_ON_COMMAND(32870, OnToolCircle)
VEL_ON_COMMAND(32878, OnToolPolygon)
VEL_ON_COMMAND(33107, OnToolStarPolygon)
VEL_ON_COMMAND(33108, OnToolFreehand)
VEL_ON_COMMAND(32871, OnToolCurve)
VEL_ON_COMMAND(33132, OnToolSplit)
VEL_ON_UPDATE_COMMAND_UI(32875, OnUpdateToolCommand)
VEL_ON_UPDATE_COMMAND_UI(32869, OnUpdateToolCommand)
VEL_ON_UPDATE_COMMAND_UI(32872, OnUpdateToolCommand)
VEL_ON_UPDATE_COMMAND_UI(33128, OnUpdateToolCommand)
VEL_ON_UPDATE_COMMAND_UI(32876, OnUpdateToolCommand)
VEL_ON_UPDATE_COMMAND_UI(32877, OnUpdateToolCommand)
VEL_ON_UPDATE_COMMAND_UI(32870, OnUpdateToolCommand)
VEL_ON_UPDATE_COMMAND_UI(32878, OnUpdateToolCommand)
VEL_ON_UPDATE_COMMAND_UI(33107, OnUpdateToolCommand)
VEL_ON_UPDATE_COMMAND_UI(33108, OnUpdateToolCommand)
VEL_ON_UPDATE_COMMAND_UI(32871, OnUpdateToolCommand)
VEL_ON_UPDATE_COMMAND_UI(33132, OnUpdateToolCommand)
VEL_ON_COMMAND(33186, OnEditStyleCopy)
VEL_ON_UPDATE_COMMAND_UI(33186, OnUpdateEditStyleCopy)
VEL_ON_COMMAND(32005, OnToolZoom)
VEL_ON_COMMAND(33341, OnToolOtherTools)
VEL_ON_COMMAND(33134, OnToolImage)
VEL_ON_COMMAND_RANGE(33285, 33292, OnPaintSubTool)
VEL_ON_UPDATE_COMMAND_UI_RANGE(33285, 33292, OnUpdatePaintSubTool)
VEL_ON_COMMAND_RANGE(33339, 33340, OnOtherToolsSubCommand)
VEL_ON_UPDATE_COMMAND_UI_RANGE(33339, 33340, OnUpdateOtherToolsSubCommand)
// the shapes of the shape tool (the user's own polygon asks for its corners in a dialog of its own)
VEL_ON_COMMAND_RANGE(33247, 33255, OnBasicShape)
VEL_ON_UPDATE_COMMAND_UI_RANGE(33247, 33255, OnUpdateBasicShape)
VEL_ON_COMMAND_RANGE(33257, 33268, OnFigureShape)
VEL_ON_UPDATE_COMMAND_UI_RANGE(33257, 33268, OnUpdateFigureShape)
VEL_ON_COMMAND(33256, OnUserPolygon)
VEL_ON_UPDATE_COMMAND_UI(33256, OnUpdateUserPolygon)
// the Effects commands with simple dialogs (draw_view_effect_commands.cpp)
VEL_ON_COMMAND(32849, OnEffectRotate)
VEL_ON_UPDATE_COMMAND_UI(32849, OnUpdateEffectRotateSlant)
VEL_ON_COMMAND(32848, OnEffectSlant)
VEL_ON_UPDATE_COMMAND_UI(32848, OnUpdateEffectRotateSlant)
VEL_ON_COMMAND_RANGE(33147, 33149, OnEffectMirror)
VEL_ON_UPDATE_COMMAND_UI_RANGE(33147, 33149, OnUpdateEffectMirror)
VEL_ON_COMMAND(32852, OnEffectWeld)
VEL_ON_UPDATE_COMMAND_UI(32852, OnUpdateEffectWeldCut)
VEL_ON_COMMAND(32853, OnEffectCut)
VEL_ON_UPDATE_COMMAND_UI(32853, OnUpdateEffectWeldCut)
VEL_ON_COMMAND(32851, OnEffectContour)
VEL_ON_UPDATE_COMMAND_UI(32851, OnUpdateEffectContour)
VEL_ON_COMMAND(33170, OnEffectRounding)
VEL_ON_UPDATE_COMMAND_UI(33170, OnUpdateEffectRounding)
VEL_ON_COMMAND(33087, OnEffectGradientFill)
VEL_ON_UPDATE_COMMAND_UI(33087, OnUpdateEffectContour)
VEL_ON_COMMAND(33088, OnEffectImageFill)
VEL_ON_UPDATE_COMMAND_UI(33088, OnUpdateEffectContour)
// undo and the other view commands
VEL_ON_COMMAND(ID_EDIT_TEXT, OnEditText)
// text attributes from the text bar: alignment, writing direction, the focus to the bar
VEL_ON_COMMAND(32906, OnTextAlignLeft)
VEL_ON_COMMAND(32908, OnTextAlignCenter)
VEL_ON_COMMAND(32907, OnTextAlignRight)
VEL_ON_COMMAND(33070, OnTextAlignJustify)
VEL_ON_UPDATE_COMMAND_UI(32906, OnUpdateTextAlign)
VEL_ON_UPDATE_COMMAND_UI(32908, OnUpdateTextAlign)
VEL_ON_UPDATE_COMMAND_UI(32907, OnUpdateTextAlign)
VEL_ON_UPDATE_COMMAND_UI(33070, OnUpdateTextAlign)
VEL_ON_COMMAND(32995, OnTextHorizontal)
VEL_ON_UPDATE_COMMAND_UI(32995, OnUpdateTextHorizontal)
VEL_ON_COMMAND(32996, OnTextVertical)
VEL_ON_UPDATE_COMMAND_UI(32996, OnUpdateTextVertical)
VEL_ON_COMMAND(32903, OnTextFontFocus)
VEL_ON_COMMAND(32993, OnTextSizeFocus)
VEL_ON_COMMAND(32994, OnTextSizeFocus)
VEL_ON_NOTIFY(CTextToolBar::kNotifyCode, CMainFrame::kIdTextBar, OnTextBarNotify)
VEL_ON_NOTIFY(NM_RETURN, CMainFrame::kIdTextBar, OnTextBarReturn)
VEL_ON_UPDATE_COMMAND_UI(ID_EDIT_TEXT, OnUpdateEditText)
VEL_ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
VEL_ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
VEL_ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
VEL_ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
VEL_ON_COMMAND(32835, OnViewRedraw)
VEL_ON_COMMAND(32821, OnViewOutline)
VEL_ON_UPDATE_COMMAND_UI(32821, OnUpdateViewOutline)
VEL_ON_COMMAND(ID_CLEAR_PAGE, OnClearPage)
VEL_ON_UPDATE_COMMAND_UI(ID_CLEAR_PAGE, OnUpdateClearPage)
VEL_ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileSave)
VEL_ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
VEL_ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, OnUpdateFilePrint)
VEL_ON_UPDATE_COMMAND_UI(ID_FILE_EXPORT, OnUpdateFileExport)
VEL_ON_COMMAND(ID_FILE_EXPORT, OnFileExport)
VEL_ON_COMMAND(32800, OnFileImport)
VEL_ON_COMMAND(33182, OnTraceBitmap)
// the table and the copies of the selection (draw_view_table.cpp)
VEL_ON_COMMAND(33300, OnEditTable)
VEL_ON_COMMAND(33301, OnEditCalendar)
VEL_ON_COMMAND(33302, OnPresentationSettings)
VEL_ON_COMMAND(33117, OnEditMultiCopy)
VEL_ON_UPDATE_COMMAND_UI(33117, OnUpdateEditCopies)
VEL_ON_COMMAND(33336, OnEditContinuousCopy)
VEL_ON_UPDATE_COMMAND_UI(33336, OnUpdateEditCopies)
// node editing (draw_view_node_commands.cpp)
VEL_ON_COMMAND(33174, OnNodeJoin)
VEL_ON_COMMAND(33179, OnNodeSplit)
VEL_ON_COMMAND(33178, OnNodeDelete)
VEL_ON_COMMAND(33177, OnNodeAdd)
VEL_ON_COMMAND(33181, OnNodeToCurve)
VEL_ON_COMMAND(33180, OnNodeToLine)
VEL_ON_COMMAND(33059, OnNodeAlignHorizontal)
VEL_ON_COMMAND(33058, OnNodeAlignVertical)
VEL_ON_COMMAND(32941, OnNodeConnectLine)
VEL_ON_COMMAND(32942, OnNodeConnectCurve)
VEL_ON_COMMAND(32943, OnNodeConnectVertical)
VEL_ON_COMMAND(32984, OnNodeConnectHorizontal)
VEL_ON_UPDATE_COMMAND_UI(33174, OnUpdateNodeJoin)
VEL_ON_UPDATE_COMMAND_UI(33179, OnUpdateNodeSplit)
VEL_ON_UPDATE_COMMAND_UI(33178, OnUpdateNodeDelete)
VEL_ON_UPDATE_COMMAND_UI(33177, OnUpdateNodeSegments)
VEL_ON_UPDATE_COMMAND_UI(33181, OnUpdateNodeSegments)
VEL_ON_UPDATE_COMMAND_UI(33180, OnUpdateNodeSegments)
VEL_ON_UPDATE_COMMAND_UI(33059, OnUpdateNodeSeveral)
VEL_ON_UPDATE_COMMAND_UI(33058, OnUpdateNodeSeveral)
VEL_ON_UPDATE_COMMAND_UI(32941, OnUpdateNodeSeveral)
VEL_ON_UPDATE_COMMAND_UI(32942, OnUpdateNodeSeveral)
VEL_ON_UPDATE_COMMAND_UI(32943, OnUpdateNodeSeveral)
VEL_ON_UPDATE_COMMAND_UI(32984, OnUpdateNodeSeveral)
// fit to frame and 3-D or shadow
VEL_ON_COMMAND(32850, OnEffectFitFrame)
VEL_ON_UPDATE_COMMAND_UI(32850, OnUpdateEffectOneShape)
VEL_ON_COMMAND(33335, OnEffect3D)
VEL_ON_UPDATE_COMMAND_UI(33335, OnUpdateEffectOneShape)
// the Image menu's picture commands without an effect dialog (draw_view_image_commands.cpp)
VEL_ON_COMMAND(33227, OnImageGrayscale)
VEL_ON_UPDATE_COMMAND_UI(33227, OnUpdateImageGrayscale)
VEL_ON_COMMAND(33202, OnImageResample)
VEL_ON_UPDATE_COMMAND_UI(33202, OnUpdateImagePicture)
VEL_ON_COMMAND(33224, OnImageResize)
VEL_ON_UPDATE_COMMAND_UI(33224, OnUpdateImagePicture)
VEL_ON_COMMAND(33225, OnImageInfo)
VEL_ON_UPDATE_COMMAND_UI(33225, OnUpdateImagePicture)
VEL_ON_COMMAND(33203, OnImageContourInside)
VEL_ON_UPDATE_COMMAND_UI(33203, OnUpdateImageContour)
VEL_ON_COMMAND(33204, OnImageContourOutside)
VEL_ON_UPDATE_COMMAND_UI(33204, OnUpdateImageContour)
VEL_ON_COMMAND_RANGE(33209, 33220, CombineImages)
VEL_ON_UPDATE_COMMAND_UI_RANGE(33209, 33220, OnUpdateImageCombine)
VEL_ON_COMMAND(33296, OnImageAlphaOn)
VEL_ON_UPDATE_COMMAND_UI(33296, OnUpdateImageAlphaOn)
VEL_ON_COMMAND(33297, OnImageAlphaOff)
VEL_ON_UPDATE_COMMAND_UI(33297, OnUpdateImageAlphaOff)
VEL_ON_COMMAND(33298, OnImageReload)
VEL_ON_UPDATE_COMMAND_UI(33298, OnUpdateImageReload)
// the Image menu's effects, hue, invert and combine dialog
VEL_ON_COMMAND_RANGE(33188, 33196, OnImageFilter)
VEL_ON_COMMAND_RANGE(33200, 33200, OnImageFilter)
VEL_ON_COMMAND_RANGE(33221, 33221, OnImageFilter)
VEL_ON_COMMAND(33197, OnImageHue)
VEL_ON_COMMAND(33201, OnImageInvert)
VEL_ON_COMMAND(33187, OnImageCombineDialog)
VEL_ON_UPDATE_COMMAND_UI_RANGE(33187, 33197, OnUpdateImagePicture)
VEL_ON_UPDATE_COMMAND_UI(33200, OnUpdateImagePicture)
VEL_ON_UPDATE_COMMAND_UI(33201, OnUpdateImagePicture)
VEL_ON_UPDATE_COMMAND_UI(33221, OnUpdateImagePicture)
VEL_END_COMMAND_TABLE()

BOOL CDrawView::IsCommandHandled(UINT nID) {
  // The probe turns the call into a question: the routing reports whether a handler was found
  // instead of running it. This matters because the update handlers for print and export call this
  // method, and without the probe merely refreshing a menu would start the command.
  CmdHandlerProbe probe;
  // The question takes the view's ordinary command route, so the answer follows the table without
  // a second list to maintain. CN_COMMAND asks for the command's own handler; an id that has only
  // an update entry does not count as handled by it.
  return OnCmdMsg(nID, CN_COMMAND, nullptr, &probe);
}

// Gives FALSE when there is no main frame, so callers need no null test of their own.
BOOL CDrawView::IsDrawingMode() const {
  const CMainFrame* pMain = GetMainFrame();
  // The pointer is tested first because the mode is read through it; mode 3 is the one value that
  // counts as drawing.
  return pMain && pMain->m_nAppMode == 3;
}

namespace {

// A view without a document counts as having nothing visible, so the update handlers that compare
// this with zero disable their command instead of reaching through a null pointer.
int VisibleCount(const CDrawView& view) {
  const CDrawDoc* pDoc = view.GetDocument();
  return pDoc ? pDoc->GetVisibleCount() : 0;
}

}  // namespace

// The handler tests nothing itself; the conditions for offering the command are in
// OnUpdateEditUndo.
void CDrawView::OnEditUndo() { Undo(); }

// Both tests are needed, because undo and redo share one list and differ only in their counters. A
// list that still holds records while m_nUndoCount is 0 leaves Undo disabled, though Redo may be
// enabled from the same list.
void CDrawView::OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_undoList.empty() && m_nUndoCount > 0); }

void CDrawView::OnEditRedo() { Redo(); }

// This mirrors the undo test with the other counter: with records in the list, m_nUndoCount at 0
// and m_nRedoCount at 2, Redo is enabled and Undo is not.
void CDrawView::OnUpdateEditRedo(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_undoList.empty() && m_nRedoCount > 0); }

// Nothing is drawn here: the whole client area is marked for repainting with its background
// erased, and the drawing follows with the next paint message.
void CDrawView::OnViewRedraw() { Invalidate(TRUE); }

// Outline display is a setting of this view's screen mapper, not of the document, so switching it
// neither marks the document as modified nor records an undo step.
void CDrawView::OnViewOutline() {
  m_screenMapper.m_bOutline = !m_screenMapper.m_bOutline;
  // Flipping the flag changes nothing already on the screen, so the whole view has to be repainted
  // to show the other mode.
  Invalidate(TRUE);
}

// The check mark is read from the same flag that OnViewOutline flips, so no second state has to be
// kept in step.
void CDrawView::OnUpdateViewOutline(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_screenMapper.m_bOutline ? 1 : 0); }

// Empties the current page after a confirmation. The undo records are dropped along the way, so
// the step cannot be taken back, which is why the user is asked first.
void CDrawView::OnClearPage() {
  CDrawDoc* pDoc = GetDocument();
  // A missing document also gives a null page, so the single test below covers both cases, and
  // pDoc can be used without a further test afterwards.
  COnePage* pPage = pDoc ? pDoc->GetCurrentPage() : nullptr;
  if (!pPage) return;
  // This runs before the question is put, so it takes effect even when the user then cancels.
  EndFitFrameFor(-1);
  // Any answer other than OK leaves here, and that includes closing the box or pressing Escape,
  // which Windows reports as Cancel. Up to this point no object, selection entry or undo record
  // has been removed by this method.
  if (MessageBox(LoadResString(IDS_CLEAR_PAGE_WARNING), LoadResString(IDS_CAUTION),
                 MB_OKCANCEL | MB_ICONSTOP) != IDOK)
    return;
  // The page's objects are freed: nothing may keep them, neither the undo stack nor a tool nor
  // the selection. The tool ends first, since ending it may record a path it finishes.
  EndCurrentTool();
  // Keep this after EndCurrentTool: a record added while the tool ends would otherwise survive and
  // point to objects that DeleteAll frees.
  ClearUndo();
  // The selection holds plain object pointers, and clearing it drops them without deleting
  // anything. It has to happen before DeleteAll, since code that walks m_selection, such as the
  // colour commands, would otherwise follow pointers to freed objects.
  m_selection.clear();
  // Only the current page is emptied, and the page object itself stays in use.
  pPage->DeleteAll();
  // The deletion bypasses the undo actions, so the document is marked as changed here explicitly;
  // the flag is what lets the framework ask about saving before the document is closed.
  pDoc->SetModifiedFlag(TRUE);
  Invalidate(TRUE);
}

// Clearing the page is for the drawing editor, which is where drawing views live.
void CDrawView::OnUpdateClearPage(CCmdUI* pCmdUI) {
  // Both conditions must hold: with a count of 5 outside drawing mode the command is disabled, and
  // so it is in drawing mode with a count of 0.
  pCmdUI->Enable(VisibleCount(*this) > 0 && IsDrawingMode());
}

// Saving is always possible, an emptied page included.
void CDrawView::OnUpdateFileSave(CCmdUI* pCmdUI) { pCmdUI->Enable(GetSafeHwnd() != nullptr); }

// Printing needs something visible, at least one record when the view is in label mode, and a
// handler for the command.
void CDrawView::OnUpdateFilePrint(CCmdUI* pCmdUI) {
  bool bOk = VisibleCount(*this) > 0;
  // Label mode can only narrow the result. With 4 visible objects and 0 records printing is
  // disabled; with 12 records it stays possible. Outside label mode the record count is not
  // consulted, and with nothing visible it is not even asked for.
  if (m_bLabelMode) bOk = bOk && GetLabelRecordCount() > 0;
  // The probe comes last and is skipped when bOk is already false. It cannot lead back into this
  // method, because it asks for the command handler and not for the update handler.
  pCmdUI->Enable(bOk && IsCommandHandled(ID_FILE_PRINT));
}

void CDrawView::OnUpdateFileExport(CCmdUI* pCmdUI) {
  // Unlike printing, export does not look at the label records: in label mode with 4 visible
  // objects and 0 records, export can be enabled while printing is not.
  pCmdUI->Enable(VisibleCount(*this) > 0 && IsCommandHandled(ID_FILE_EXPORT));
}
