// The drawing view: the one view of a drawing document. It shows the document's current page at a
// zoom factor inside a child frame (between two rulers and the page tabs), converts between
// document units and client pixels, hands the mouse to the tool of the current tool mode, owns the
// selection, one object of every tool, the undo stack and the two coordinate mappers (screen and
// printer), and runs every undoable change through its editing-action dispatcher (DoAction).
//
// The class is one, its code several files along its seams:
//   draw_view.cpp          construction, settings, initial update, activation, update hints, lifetime
//   draw_view_paint.cpp    coordinate conversion, drawing the page, invalidation
//   draw_view_zoom.cpp     zoom, scrolling, page navigation
//   draw_view_grid.cpp     grid, guide lines, snapping
//   draw_view_select.cpp   selection and the embedded (OLE) objects
//   draw_view_mouse.cpp    mouse routing, tool switching, drag feedback, context menus
//   draw_view_keys.cpp     the keyboard: walking the objects, their menu, the arrow-key move
//   draw_view_status.cpp   status-bar readouts and length formatting
//   draw_view_action.cpp   the editing-action dispatcher and its table of codes
//   draw_view_undo.cpp     the undo stack
//   draw_view_basic_actions.cpp  the create, add, delete and move actions (codes 0-4, 86)
//   draw_view_transform_actions.cpp  the rotate and slant actions (codes 15, 16)
//   draw_view_replace_actions.cpp    Undo and Redo of one object replaced by another (14, 81, 82)
//   draw_view_effect_actions.cpp     weld, cut, contour and the 3-D or shadow effect (18-21)
//   draw_view_fill_actions.cpp       gradient fill, image fill and rounding copies (62-64)
//   draw_view_copy_actions.cpp       multi, continuous and panorama copies (65, 83, 84)
//   draw_view_table.cpp    the table and the Edit menu's copy commands
//   draw_view_replace_list_actions.cpp  Undo and Redo of recorded replacements (73-76, 85)
//   draw_view_commands.cpp the command table; settings, undo and the other view commands
//   draw_view_text_actions.cpp   writing direction and text conversions (codes 26-28, 34)
//   draw_view_arrange_commands.cpp  the Arrange menu's commands
//   draw_view_text_commands.cpp  the Text menu's commands on whole texts and text boxes
//   draw_view_colors.cpp   colours from the bars applied as fill, line, no fill or no line
//   draw_view_print.cpp    printing and print preview (the label variant of the print
//                          preparation: labels/draw_view_label_print.cpp)
//   draw_view_clipboard.cpp, draw_view_drop.cpp  copy, cut, paste, and dropped objects and files
//   draw_view_style_actions.cpp  line colour, line width and fill (codes 6-8)
//   draw_view_align_action.cpp   align and distribute (code 9)
//   draw_view_group_actions.cpp  group, ungroup, combine, break apart, replacement (codes 10-14)
//   draw_view_order_actions.cpp  the stacking order (codes 66-69)
//   draw_view_style_copy.cpp     Edit > Style copy and the style-copy action (code 72)
//   draw_view_object_properties.cpp  the object property sheet, applied as one step (code 77)
//   draw_view_presentation.cpp   the presentation's page pictures, page commands and timer
//
// Coordinates: document units are 1/1000 mm with the page's top left at (0, 0), y downwards.
// "Client" coordinates are the logical coordinates of a DC that OnPrepareDC prepared: device
// pixels plus the scroll position. The screen mapper's origin is in document units (minus the
// page origin ComputePageOrigin gives), so the document point -origin shows at client (0, 0).
//
// Undo: DoAction (code, record) fills a CUndoRecord and pushes it (PushUndo); Undo and Redo walk a
// bounded stack ("UndoCount" of "SetUp Setion", 5 by default; 0 or less means no bound). A record
// that falls off the stack frees what it owns and the hidden objects nothing else needs.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "labels/text_record_set.h"
#include "model/coord_mapper.h"
#include "model/draw_obj.h"
#include "model/geometry/node_edit.h"
#include "platform/dao/dao.h"
#include "platform/framework/scroll_view.h"
#include "view/draw_drop_target.h"
#include "view/tool.h"
#include "view/tool_curve.h"
#include "view/tool_freehand.h"
#include "view/tool_hand.h"
#include "view/tool_label.h"
#include "view/tool_node_edit.h"
#include "view/tool_paint.h"
#include "view/tool_polygon.h"
#include "view/tool_select.h"
#include "view/tool_shape.h"
#include "view/tool_split.h"
#include "view/tool_style.h"
#include "view/tool_text.h"
#include "view/tool_text_box.h"
#include "view/tool_zoom.h"
#include "view/undo_record.h"

class CChildFrame;
struct NMHDR;

// The kind of a view's label data source.
enum LabelSource : int {
  kLabelSourceDatabase = 0,  // a table or select query of an Access database
  kLabelSourceText = 1,      // a delimited text file
};

// One cell of the print template: its place in the run of labels (from 1; 0 not printed) and
// whether it prints.
struct LabelCell {
  DWORD m_nOrder = 0;
  DWORD m_bPrint = 0;
};
class CDrawDoc;
class CImageBitmap;
class CObjPoly;
struct GradationRecord;
class CObjText;
class CObjectPropertySheet;
class COnePage;
class CRulerBar;
class CPageTabBar;

// Update hints of CDocument::UpdateAllViews for the drawing views.
enum DrawViewHint : LPARAM {
  kHintAll = 0,         // the whole client area is repainted
  kHintObject = 1,      // pHint is a CDrawObj whose area is repainted
  kHintSelection = 2,   // the selection handles are taken down and the selection repainted
  kHintRemoving = 3,    // pHint is a CDrawObjList of objects leaving the document
  kHintOleObjects = 4,  // every embedded object of the current page is repainted
};

// The hint object of kHintRemoving: the objects leaving the document (not owned).
class CDrawObjListHint : public CObject {
 public:
  explicit CDrawObjListHint(const CDrawObjList* pObjects) : m_pObjects(pObjects) {}
  const CDrawObjList* m_pObjects;
};

// Page messages the page tabs and the navigation send (wParam the page index, -1 to append for
// kMsgAddPage); each returns 0.
constexpr UINT kMsgAddPage = WM_USER + 5;
constexpr UINT kMsgDeletePage = WM_USER + 6;
constexpr UINT kMsgGoToPage = WM_USER + 7;

class CDrawView : public CScrollView {
  VEL_DECLARE_DYNCREATE(CDrawView)
  VEL_DECLARE_COMMAND_TABLE()
 public:
  CDrawView();
  ~CDrawView() override;

  CDrawDoc* GetDocument() const;
  // The child frame the view lives in, with its rulers and page tabs (null without one).
  CChildFrame* GetChildFrame() const;

  // ---- lifetime and settings
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnInitialUpdate() override;
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
  // Hints: DrawViewHint; 5 and above do nothing.
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnDestroy() override;
  // The colour bar lets go of this view when it served it.
  void ForgetColorBarView();
  void OnSize(UINT nType, int cx, int cy) override;
  // Reads "SetUp Setion" again after the settings sheet was confirmed; bWorkSizeChanged when the
  // sheet changed the paper.
  void ApplySettings(BOOL bWorkSizeChanged);

  // ---- drawing, conversion and invalidation
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
  void OnDraw(CDC* pDC) override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void DrawPage(CDC* pDC, const RECT& clip);
  void DrawGrid(CDC* pDC, const RECT& clip);
  // The page origin's distance from the client area's top left, in document units: a page
  // smaller than the window is centred, a larger one starts one work margin in. Leaves the
  // screen origin at (0, 0); callers set it to minus the result.
  void ComputePageOrigin(CPoint& origin);
  // Scroll sizes for a page of that size (document units).
  void ResyncScrollSizes(LONG width, LONG height);
  // Through the screen mapper (document units to client pixels and back).
  void ClientToDoc(POINT& point) const;
  LONG ClientToDocLength(LONG length) const;
  void ClientToDocRect(RECT& rect) const;
  void ClientToDocSize(SIZE& size) const;
  void DocToClient(POINT& point) const;
  void DocToClientSize(SIZE& size) const;
  void DocToClientRect(RECT& rect) const;
  LONG DocToClientLength(LONG length) const;
  // Invalidation (never with erasing). InvalObj: the object's area in client pixels, inflated by
  // the larger of its line width in pixels and 50.
  void InvalObj(CDrawObj* pObj);
  void InvalDocRect(const RECT& docRect, int inflate);
  void InvalClientRect(int left, int top, int right, int bottom, int inflate);
  void InvalClientRect(const RECT& rc, int inflate) {
    InvalClientRect(rc.left, rc.top, rc.right, rc.bottom, inflate);
  }
  // The first rectangle becomes the union of both; invalidated with inflation 8.
  void InvalUnion(RECT& first, const RECT& second);
  void InvalObjList(const CDrawObjList& objects);
  void InvalObjPair(CDrawObj* pFirst, CDrawObj* pSecond);

  // ---- zoom, scrolling and pages
  // One step in (x 1.414) or out, keeping the document point in the middle of the window; a step
  // that would make the page too large or too small for the screen is refused.
  void ZoomIn(CPoint center);
  void ZoomOut(CPoint center);
  void ZoomToRect(const CRect& rect);
  // 32886 the whole page, 33145 its width, 33146 its height, 33166 the presentation.
  void ZoomToFit(UINT mode);
  // 0 both rulers, 1 the vertical ruler, 2 the horizontal ruler: scroll position in, repainted.
  void UpdateRulers(int which);
  // Whether the client point lies on the page or its work margin.
  BOOL IsPointInPage(CPoint clientPoint);
  // Send the page message for the next or previous page; the index now current.
  int GoNextPage();
  int GoPrevPage();
  BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;

  // ---- the presentation (draw_view_presentation.cpp)
  // The timer that turns the pages while the presentation's auto scroll is on.
  static constexpr UINT_PTR kPresentationTimer = 10;
  // Renders the current page as the presentation shows it in the client area of the window (the
  // view's own when null; the second argument is not used): a picture of the page at 1/1.2 of the
  // window along its longer side, to be centred in it. No picture for a page without size.
  // Restarts the auto-scroll timer.
  void ShowPresentationPage(CWnd* pWnd, int unused);
  // Paints the background and the picture over it, the picture with the page's transition once
  // after a page change, else at once.
  void DrawPresentationPage(CDC* pDC);
  // Ends a running transition and frees the picture.
  void FreePresentationPage();
  // The first and the last page (33310, 33311; also Home and End), shown with their transition;
  // nothing when the page is already current.
  void OnPresentationFirstPage();
  void OnPresentationLastPage();
  void OnPresentationNextPage();
  void OnPresentationPrevPage();
  // Ends the presentation (33309).
  void OnPresentationEnd();
  void OnUpdatePresentationForward(CCmdUI* pCmdUI);
  void OnUpdatePresentationBack(CCmdUI* pCmdUI);
  void OnTimer(UINT_PTR nIDEvent) override;
  // The presentation's background: the paper colour, under the page's gradient when the
  // presentation shows gradients.
  void DrawPresentationBackground(CDC* pDC);
  // Where the picture of the page lies in the window (client pixels); empty without a picture.
  CRect m_rcPresentationPage;
  CSize m_presentationClient;  // the window's client size the picture was made for
  // After a page change: the window shows the new page's background around the page already.
  BOOL m_bKeepPresentationBackground = FALSE;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- grid, guide lines, snapping
  // Snap to the grid and the guide lines that are switched on; TRUE when moved. A rectangle keeps
  // its size.
  BOOL SnapPoint(CPoint& point);
  BOOL SnapRect(CRect& rect);
  // A handle drag's document rectangle snapped by the edges the handle moves (a corner along the
  // proportional diagonal of the starting rectangle); TRUE when snapping changed it.
  BOOL SnapResizeRect(int handle, const CRect& from, CRect& rect);
  // The distance to add to reach a grid line (0 for none).
  LONG GridSnapDelta(LONG v);
  // Direction 1: the vertical guide lines (x positions); 0: the horizontal ones (y positions).
  LONG GuideSnapDelta(int direction, LONG v);
  // The guide lines the rulers hold (at most 200 of each direction), as points: x counts for the
  // vertical lines, y for the horizontal ones. None without a child frame.
  std::vector<POINT> GetGuidelines(int direction) const;
  // Puts min(count, 200) positions into the ruler of the direction and repaints it; FALSE without
  // a child frame.
  BOOL SetGuidelines(int count, const int32_t* positions, int direction);
  // One guide line in NOT-XOR; a second drawing removes it. Without a DC on a fresh client DC
  // (the rulers' own scroll positions taken off), with one through it; the extent is the clip
  // rectangle, or the client area.
  void DrawGuideline(BOOL bVertical, int x, int y, CDC* pDC = nullptr, const RECT* pClip = nullptr);
  void DrawGuidelines(CDC* pDC, const RECT& clip);

  // ---- selection and embedded objects
  // Also TRUE for the client item of a selected embedded object.
  BOOL IsSelected(const CObject* pObj) const;
  // Without bAdd the selection is emptied first; a given object not yet selected is added (with
  // bAdd in the page's drawing order). Nothing is invalidated.
  void Select(CDrawObj* pObj, BOOL bAdd = FALSE);
  // Select with bAdd for each object, in one pass over the page (draw_view_text_info.cpp).
  void SelectInPageOrder(const CDrawObjList& objects);
  void Deselect(CDrawObj* pObj);
  // Selects the objects of the current page that lie wholly inside the client rectangle.
  void SelectWithinRect(const CRect& clientRect, BOOL bAdd);
  // Union of the selected objects' positions ((0, 0, 0, 0) for none), in client pixels unless
  // bDocument.
  CRect& GetSelectionBounds(CRect& rect, BOOL bDocument);
  void CalcSelectionBounds();
  CRect& GetInitialPosition(CRect& rect);
  void UpdateActiveItem();

  // ---- mouse and tools
  // The tool object of the current tool mode, or of a mode; null for a mode whose tool is not
  // there (16, and the tools that have not been built).
  CTool* GetCurrentTool() { return GetToolForMode(m_toolMode); }
  CTool* GetToolForMode(int mode);
  // Ends the current tool's pending state (its marks are taken down) before another tool starts.
  void EndCurrentTool();
  // Draws the select tool's handles by XOR (a second call removes them); nothing while the view
  // holds the capture, the handles being down for the drag then. With no DC, on a client DC.
  void HideSelectTracker(CDC* pDC = nullptr);
  // ---- the tools' bars, sub-tools and the paint tool's line widths (draw_view_tool_bars.cpp)
  // Hides the bar of the current tool mode when the new mode is another.
  void ShowToolBars(int newMode);
  // Leaving the paint tool: the width of its current sub-tool is kept in the profile and the
  // drawing's line width from before the paint tool comes back (sub-tool 33291 then).
  void SwapToolLineWidth();
  // The image tool (33134): the paint tool with its bar, or back to the select tool from it.
  void OnToolImage();
  // A paint sub-tool (33285 to 33292): the old one's width kept, the new one's taken.
  void OnPaintSubTool(UINT nID);
  void OnUpdatePaintSubTool(CCmdUI* pCmdUI);
  // Drag feedback (see tool.h): painter draws the feedback once by XOR onto the DC it is given.
  // ShowFeedback draws it and keeps it as the feedback on the screen (a shown one is removed
  // first); HideFeedback removes the feedback on the screen. With no DC, on a client DC.
  void ShowFeedback(CDC* pDC, std::function<void(CDC*)> painter);
  void HideFeedback(CDC* pDC = nullptr);
  BOOL HasFeedback() const { return m_feedback != nullptr; }
  // Ends a drag in progress as if it were cancelled (feedback removed, the tool's OnCancel).
  void CancelDrag();
  // The message point in logical client pixels (the scroll position added).
  CPoint ClientToLogical(CPoint devicePoint);

  // ---- status bar
  // Fills the selection panes of the main frame's status bar: the rectangle's position and size
  // (document units) while a tool drags, else the selection's with its kind.
  void UpdateStatusBar(const CRect* pRect = nullptr);
  // The idle update of the selection panes: they show this view's selection again when it is not
  // what they show (a selection changed by a right click, a paste or an inserted object).
  void OnUpdateSelectionPanes(CCmdUI* pCmdUI);
  // The panes no longer stand for a view's selection (a view goes, or they were emptied): the next
  // idle update of the active drawing view shows its selection again.
  static void ForgetStatusReadout();
  // A length in the unit (0 mm, 1 inch, 2 point, others mm): "12.3", "210.0", "0.039".
  static void FormatLength(std::string& text, LONG length, int unit);
  // Drops trailing zeros, keeping one digit after the point.
  static void TrimNumberText(std::string& text);

  // ---- colours and the freehand, zoom and hand tools (draw_view_colour.cpp, draw_view_zoom_hand.cpp)
  // A colour from the bars, the property sheet or a colour pick: the paint tool's colour while it is
  // current, else the marked characters of the text being typed (one typing step), else the
  // selection's fill or line (recorded). No fill is recorded as a fill change; no line is not
  // recorded and goes to the selection whatever the tool.
  void ApplyFillColor(COLORREF color);
  void ApplyLineColor(COLORREF color);
  void ApplyNoFill();
  void ApplyNoLine();
  // The zoom tool (32005); the other tools (33341): the hand, or back to the select tool when
  // chosen again; their sub-commands hand (33339) and colour pick (33340).
  void OnToolZoom();
  void OnToolOtherTools();
  void OnOtherToolsSubCommand(UINT nID);
  void OnUpdateOtherToolsSubCommand(CCmdUI* pCmdUI);
  CToolZoom m_zoomTool;
  CToolFreehand m_freehandTool;
  CToolHand m_handTool;  // its sub-command is the view's current other-tools sub-tool
  CToolPaint m_paintTool;

  // ---- editing actions and undo
  // Performs (or, for the codes whose caller performs the change, records) editing action code on
  // the selection. Without a record one is made and, when the action succeeds, pushed; a record
  // the caller gives is filled and left to the caller. FALSE when refused (a code above 86, one
  // whose action is not built, or failed preconditions): nothing is pushed then.
  BOOL DoAction(int code, CUndoRecord* pRecord = nullptr);
  // Appends a finished record as the newest undo step (drops the steps waiting to be redone,
  // trims to the limit, marks the document modified).
  void PushUndo(std::unique_ptr<CUndoRecord> pRecord);
  void TrimUndo();
  void ClearUndo();
  // The old objects were replaced by the new ones (codes 21, 73, 74, 76, 85; one object: 14, 75,
  // 81, 82): hides the old, shows and selects the new, pushes the record. FALSE, nothing done, for
  // a missing list or object or another code.
  BOOL RecordReplaceObjects(int code, CDrawObjList* pOld, CDrawObjList* pNew);
  BOOL RecordReplaceObject(int code, CDrawObj* pOld, CDrawObj* pNew);
  // Without a record: steps the stack and reverses (repeats) the record there; with one, reverses
  // (repeats) that record without touching the stack. FALSE when there was nothing to do or the
  // action refused the record (the stack then stays where it was).
  BOOL Undo(CUndoRecord* pRecord = nullptr);
  BOOL Redo(CUndoRecord* pRecord = nullptr);
  int GetUndoCount() const { return m_nUndoCount; }
  int GetRedoCount() const { return m_nRedoCount; }
  const CUndoList& GetUndoList() const { return m_undoList; }
  // Whether the main frame shows the drawing editor (application mode 3).
  BOOL IsDrawingMode() const;

  // ---- commands (draw_view_commands.cpp and the files of their families)
  void OnViewZoomIn();
  void OnViewZoomOut();
  void OnViewWholePage();
  void OnViewFitHeight();
  void OnViewFitWidth();
  void OnViewZoomSelection();
  void OnViewGrid();
  void OnUpdateViewGrid(CCmdUI* pCmdUI);
  void OnUpdateSnapToGrid(CCmdUI* pCmdUI);
  void OnUpdateSnapToGuidelines(CCmdUI* pCmdUI);
  void OnEditSelectAll();
  void OnUpdateEditSelectAll(CCmdUI* pCmdUI);
  void OnEditDelete();
  void OnUpdateEditSelection(CCmdUI* pCmdUI);
  void OnInsertObject();
  void OnObjectVerb();
  void OnUpdateObjectVerb(CCmdUI* pCmdUI);
  void OnCancelEdit();
  void OnToggleItemFrames();
  void OnUpdateToggleItemFrames(CCmdUI* pCmdUI);
  void OnToolSelect();
  void OnToolNodeEdit();
  void OnToolText();
  void OnToolTextBox();
  void OnToolLine();
  void OnToolRectangle();
  void OnToolCircle();
  void OnToolPolygon();
  void OnToolStarPolygon();
  void OnToolFreehand();
  void OnToolCurve();
  void OnToolSplit();
  void OnUpdateToolCommand(CCmdUI* pCmdUI);
  // The shape the basic-shape and figure-shape tools draw (33247 to 33255, 33257 to 33268).
  void OnBasicShape(UINT nID);
  void OnUpdateBasicShape(CCmdUI* pCmdUI);
  void OnFigureShape(UINT nID);
  void OnUpdateFigureShape(CCmdUI* pCmdUI);
  // ---- the Effects commands with simple dialogs, and the user's polygon (draw_view_effect_commands.cpp)
  void OnEffectRotate();
  void OnEffectSlant();
  void OnUpdateEffectRotateSlant(CCmdUI* pCmdUI);
  void OnEffectMirror(UINT nID);
  void OnUpdateEffectMirror(CCmdUI* pCmdUI);
  // The mirror of the selection across the axis the command id names (33147 diagonal, 33148 left
  // and right, 33149 top and bottom): its paths and groups turn, other kinds stay.
  void Mirror(int axisCommand);
  void OnEffectWeld();
  void OnEffectCut();
  void OnUpdateEffectWeldCut(CCmdUI* pCmdUI);
  void OnEffectContour();
  void OnUpdateEffectContour(CCmdUI* pCmdUI);
  void OnEffectRounding();
  void OnUpdateEffectRounding(CCmdUI* pCmdUI);
  // Gradient and picture fill (draw_view_fill_commands.cpp): the select tool, then action 62 or
  // 63; enabled as the contour is.
  void OnEffectGradientFill();
  void OnEffectImageFill();
  void OnUserPolygon();
  void OnUpdateUserPolygon(CCmdUI* pCmdUI);
  void OnEditUndo();
  void OnUpdateEditUndo(CCmdUI* pCmdUI);
  void OnEditRedo();
  void OnUpdateEditRedo(CCmdUI* pCmdUI);
  void OnViewRedraw();
  void OnViewOutline();
  void OnUpdateViewOutline(CCmdUI* pCmdUI);
  void OnClearPage();
  void OnUpdateClearPage(CCmdUI* pCmdUI);
  // The settings sheet (33066) and the guide-line sheet (33052), draw_view_settings.cpp.
  void OnFileSettings();
  void OnUpdateAlways(CCmdUI* pCmdUI);
  void OnViewGuidelines();
  // The scanner source dialog (32804), draw_view_scan_source.cpp; the scan (32802), saved to a
  // file and placed as a picture, draw_view_scan.cpp.
  void OnFileScanSource();
  void OnFileScan();
  void OnUpdateFileSave(CCmdUI* pCmdUI);
  void OnUpdateFilePrint(CCmdUI* pCmdUI);
  void OnUpdateFileExport(CCmdUI* pCmdUI);
  // Import (32800) and export (33183) of files, draw_view_import_export.cpp. ImportFile reads the
  // file by its upper-case extension into the current page, the new objects selected, and records
  // them when asked (the menu's import; a dropped file is not recorded); recorded, a picture fills
  // the one selected path instead. TRUE when something was added. InsertDocumentFile merges a
  // one-page drawing into the page and opens a copy of a drawing of several pages in a window of
  // its own.
  void OnFileImport();
  void OnFileExport();
  BOOL ImportFile(const char* lpszPath, const char* lpszExtension, BOOL bRecord = TRUE);
  void InsertDocumentFile(const char* lpszPath);
  // Traces the selected picture, or a bitmap file asked for, into paths over the faded picture.
  void OnTraceBitmap();
  // The table (33300) and the multi (33117) and continuous (33336) copies (draw_view_table.cpp).
  void OnEditTable();
  void OnEditMultiCopy();
  void OnEditContinuousCopy();
  void OnUpdateEditCopies(CCmdUI* pCmdUI);
  // A table of columns x rows boxes of width x height (document units, their integer parts) with
  // the gaps between them, centred on the work area: several boxes become one group, selected and
  // recorded as one created object. FALSE when nothing was made (no cells, or refused with the
  // message of the limit it would cross).
  BOOL MakeTable(int columns, int rows, double width, double height, double gapX, double gapY);
  // The presentation settings (33302): the dialog's transition, gradient background and advance go
  // into the pages and the profile (draw_view_presentation_settings.cpp).
  void OnPresentationSettings();
  // The gradient into words 9 to 46, or the transition into word 0, of the current page's settings
  // block, or of every page's with bAllPages.
  void ApplyPageGradient(const GradationRecord& rec, BOOL bAllPages);
  void ApplyPageEffect(int effect, BOOL bAllPages);
  // The calendar (33301) from the calendar dialog: one group, selected and recorded as one created
  // object (draw_view_calendar.cpp).
  void OnEditCalendar();
  // The calendar maker's month on the page: the year, the month number, the month name and the day
  // numbers where the layout file of "Calendar Section"/"Filename" puts them, for its "Year" and
  // "Month". Without a readable layout file nothing is added.
  void GenerateCalendar();

  // ---- printing and print preview
  // The print command: the node-edit tool gives way to the select tool first.
  void OnFilePrint();
  // The program's print dialog in place of the standard one, the pages of the document or of the
  // label merge; FALSE when the job does not start.
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  // The printer mapping: fitted to the paper, or at actual size over the chosen sheets (the
  // range then counts printed sheets).
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  // The page, then the sheet label and the crop marks the options ask for.
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  // The chosen sheets are freed and the page current before the job is current again.
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  // The bar of the current tool comes back.
  void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) override;
  // The print preparation of a label merge: the print dialog runs for a preview too.
  BOOL DoPrepareLabelPrinting(CPrintInfo* pInfo);
  BOOL m_bLabelPreview = FALSE;  // from the preparation of a preview to the end of its job

  // ---- the text tools and in-place typing (view/tool_text*.cpp, text/obj_text_keys.cpp,
  // draw_view_text_keys.cpp) and the text actions (codes 23, 24, 30-33, 35;
  // draw_view_text_actions.cpp)
  CToolText m_textTool;
  CToolTextBox m_textBoxTool;
  CToolLabel m_labelTool;  // tool mode 15 (view/tool_label.cpp)
  // Invalidates, with erasing, the polygon of four document points, every corner moved 5 pixels
  // outward from the polygon's centre; the points are left as device pixels.
  void InvalQuad(POINT* quad);
  // Characters for the text tool: a single-byte one as (ch, 0), a double-byte or input-method one
  // as (lead, trail); the text-box tool's editor takes the input-method characters while it is open.
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  LRESULT OnImeChar(WPARAM wParam, LPARAM lParam) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  // The text tool's part of a key-down: Shift starts a selection at the caret, the arrow keys go
  // to the typing handler as (key, 0x60).
  void TextToolKeyDown(UINT nChar);
  // Its part of a key-up: Shift ends the selection, Delete goes to the typing handler.
  void TextToolKeyUp(UINT nChar);
  // Edit > Text (32998): the edit-text dialog on the selected text (action 23).
  void OnEditText();
  void SetEditedText(CDrawObj* pObj, const std::string& text);
  void OnUpdateEditText(CCmdUI* pCmdUI);
  // Text > Text info (3286): code 22 on the selected texts, or the dialog on the defaults of new
  // text (draw_view_text_info.cpp).
  void OnTextInfo();
  void OnUpdateTextInfo(CCmdUI* pCmdUI);

  // ---- text attributes and line width from the bars (draw_view_text_attrs.cpp)
  // One attribute (kind, value) of what is being worked on: with the select tool every selected
  // text and text box, with the node-edit tool the marked characters of the edited text. Kinds:
  // 1 and 2 the face (an index into the text bar's face list), 3 none, 4 the character width,
  // 5 the character height (width in proportion), 6 the view's alignment, 8 the character gap
  // and 9 the line gap (percent).
  void ApplyTextAttribute(int kind, int value);
  // The main frame's line width and pen style: the view takes the width; the selected characters
  // of the text being typed, or with the select tool the selected texts and paths, take both.
  void ApplyLineWidth();
  // The text bar's notification: a face or a size chosen (code 4096) or Enter in a box.
  void OnTextBarNotify(NMHDR* pNotify, LRESULT* pResult);
  void OnTextBarReturn(NMHDR* pNotify, LRESULT* pResult);
  void OnKillFocus(CWnd* pNewWnd) override;
  // The caret the text tool shows: a bar as high as the characters (horizontal writing) or a
  // line as wide as them (vertical writing). The caller positions it.
  void CreateTextCaret();
  // The alignment commands (left, centre, right, justified) and their radio marks.
  void OnTextAlignLeft();
  void OnTextAlignCenter();
  void OnTextAlignRight();
  void OnTextAlignJustify();
  void OnUpdateTextAlign(CCmdUI* pCmdUI);
  // The writing direction: the selected texts with the select tool, new text otherwise.
  void OnTextHorizontal();
  void OnTextVertical();
  void OnUpdateTextHorizontal(CCmdUI* pCmdUI);
  void OnUpdateTextVertical(CCmdUI* pCmdUI);
  // The keyboard focus to the text bar's face box, or its size box (height and width).
  void OnTextFontFocus();
  void OnTextSizeFocus();
  // The caret position (client pixels) saved when a drawing view loses the focus; one for all
  // views, used whenever a caret is made again.
  static CPoint s_ptSavedCaret;

 private:
  void SetTextAlignment(int alignment);
  // The text bar's size as a caret rebuilt after a change of face or size.
  void RebuildTextCaret(CSize docSize);

 public:
 private:
  BOOL DoEditText(CUndoRecord& rec);
  BOOL UndoEditText(CUndoRecord& rec);
  BOOL RedoEditText(CUndoRecord& rec);
  BOOL DoTextBoxCommit(CUndoRecord& rec);
  BOOL DoTypingStep(CUndoRecord& rec);
  BOOL UndoTypingStep(CUndoRecord& rec);
  BOOL RedoTypingStep(CUndoRecord& rec);
  BOOL DoTextStretch(CUndoRecord& rec);
  BOOL UndoTextStretch(CUndoRecord& rec);
  BOOL RedoTextStretch(CUndoRecord& rec);
  BOOL DoTextAlignment(CUndoRecord& rec);
  BOOL UndoTextAlignment(CUndoRecord& rec);
  BOOL RedoTextAlignment(CUndoRecord& rec);
  BOOL UndoTextHeight(CUndoRecord& rec);
  BOOL RedoTextHeight(CUndoRecord& rec);
  BOOL UndoTextFace(CUndoRecord& rec);
  BOOL RedoTextFace(CUndoRecord& rec);
  // Code 22 (draw_view_text_info.cpp): the text information dialog applied to copies of the
  // selected texts and text boxes; its Undo and Redo are code 33's.
  BOOL DoTextInfo(CUndoRecord& rec);
  // Code 35's Undo and Redo: the recorded text that comes back (the first or the second).
  BOOL RestoreTypingStep(CUndoRecord& rec, bool bUndo);

 public:
  // ---- window messages
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonUp(UINT nFlags, CPoint point) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnSetFocus(CWnd* pOldWnd) override;

  // ---- the keyboard (draw_view_keys.cpp)
  // One step of an arrow key (VK_LEFT to VK_DOWN): the select tool moves the selection's dotted
  // outline, the node tool the marked nodes or characters themselves (its pending snapshot taken
  // first). A step is "MoveUnit", or one pixel when that is 0; a held key's repeat count r above 1
  // makes it 4 x (r - 1) steps.
  void NudgeStep(UINT nChar, UINT nRepCnt);
  // An arrow key's release: the outline's whole move so far becomes one undoable move of the
  // selection (code 3), or the node tool's object is repainted with its nodes in their new places.
  // A release with no step since the last one changes nothing.
  void NudgeSelection(UINT nChar, UINT nRepCnt);
  // The arrow-key move in progress: what it moves (none, the outline, the nodes) and its offset
  // so far in document units and in client pixels (a repaint resets the selection's rectangles).
  int m_nKeyMove = 0;
  CSize m_keyMoveDoc;
  CSize m_keyMoveClient;

  // ---- state, in the order of the view's definition
  int m_nKeyMoveRestart = 1;                          // the next arrow key starts a new outline
  BOOL m_bTextBoxMode = FALSE;                        // the text tool makes framed text objects
  int m_nPresentationTimer = 1;                       // "Timer" of "Presentation", half seconds
  BOOL m_bViewReady = FALSE;                          // the first initial update has run
  CDrawObjList m_selection;                           // not owned
  BOOL m_bPageEffect = FALSE;                         // the presentation uses each page's own effect
  BOOL m_bPresentationGradient = TRUE;                // "Gradation Effect" of "Presentation"
  BOOL m_bPresentationAutoScroll = FALSE;             // "Auto Scroll" of "Presentation"
  std::unique_ptr<CImageBitmap> m_pPresentationPage;  // the current page as a picture, or none
  int m_nTileRow = 0;
  int m_nTileColumn = 0;
  BOOL m_bPrintGuideline = FALSE;  // "Print Guideline" of "PrintPreview"
  BOOL m_bPrintPageNo = FALSE;     // "Print PageNo" of "PrintPreview"
  std::vector<int> m_tileFlags;    // one per tile of a tiled print, row by row
  int m_nTileRows = 0;
  int m_nTileColumns = 0;
  CCoordMapper m_screenMapper;  // its outline flag is View > Outline
  // The printer's mapping, which the print preparation fills and OnPrepareDC reads per page: the
  // clip flag for a tiled print, the tile's height and width in printer pixels in the two
  // reserved words (0 and 1), the first and last page to print (1-based) in the page base and the
  // page value, the sheet offset for the first tile of a 2 x 2 grid; OnPrepareDC sets the clip
  // rectangle, the origin and the current page, and m_nTileRow and m_nTileColumn.
  CCoordMapper m_printMapper;
  UINT m_nBasicShape = 33247;   // sub-tool of the basic shapes
  UINT m_nFigureShape = 33259;  // sub-tool of the figure shapes
  UINT m_nPaintSubTool = 33286;
  // The selection's bounds: in client pixels now and as at the start of a select-tool drag, and
  // the same two in document units.
  CRect m_rectSelection;
  CRect m_rectPressed;
  CRect m_rectDoc;
  CRect m_rectDocPressed;
  BOOL m_bGrid = TRUE;
  LONG m_nGridGap = 5000;  // document units
  BOOL m_bSnapToGrid = TRUE;
  int m_nGridSnapGap = 10;  // client pixels
  BOOL m_bSnapToGuides = FALSE;
  int m_nGuideSnapGap = 10;  // client pixels
  COLORREF m_gridColor = 0xC0C0C0;
  BOOL m_bActive = FALSE;  // mouse buttons and moves are taken only while active
  CToolSelect m_selectTool;
  CToolShape m_shapeTool;  // tool modes 5, 6, 7 and 9
  CToolSplit m_splitTool;  // tool mode 12
  int m_nUndoLimit = 5;    // "UndoCount"; 0 or less: no limit
  LONG m_nMoveUnit = 0;    // "MoveUnit": the arrow-key step, 0 one pixel
  int m_nSavedPage = 0;    // the page current before printing
  int m_toolMode = kToolSelect;
  int m_nTextAlign = 0;      // new text: 0 left, 1 centre, 2 right, 3 justified
  int m_nTextDirection = 1;  // new text: 1 horizontal, 0 vertical
  int m_nTextAttribute = 0;
  CPoint m_ptCaret;
  BOOL m_bInPlaceTextEdit = FALSE;  // the text-box tool's edit control is open

  // ---- the click-by-click path tools (tool modes 8 and 11)
  CToolPolygon m_polygonTool;
  CToolCurve m_curveTool;

  // Program-wide: embedded objects draw a frame on the screen (command 105).
  static inline BOOL m_bShowObjectFrames = TRUE;

  // ---- node editing state the path objects read and write
  std::vector<PolyNode*> m_nodeSelection;  // nodes of the path being edited, in node order
  int m_lastSegment = -1;                  // segment found by the last outline test
  // Character indexes the node-edit tool has selected on a text, in the order selected.
  std::vector<UINT> m_textNodeSelection;
  CPoint m_lastSegmentPoint;  // where the last outline test hit, document units

  // ---- node editing: the node tool, its snapshot actions and the node commands
  // (draw_view_node_actions.cpp, draw_view_node_commands.cpp)
  CToolNodeEdit m_nodeTool;
  // The node marks of the node tool's object put up, or taken down, by XOR.
  void HideNodeMarks(CDC* pDC = nullptr);
  // The node tool is current, edits a path and has at least one node marked.
  BOOL CanEditNodes() const;
  void OnNodeJoin();
  void OnNodeSplit();
  void OnNodeDelete();
  void OnNodeAdd();
  void OnNodeToCurve();
  void OnNodeToLine();
  void OnNodeAlignHorizontal();
  void OnNodeAlignVertical();
  void OnNodeConnectLine();
  void OnNodeConnectCurve();
  void OnNodeConnectVertical();
  void OnNodeConnectHorizontal();
  // Replaces the stretch between the marked nodes: 1 a line, 2 a curve, 3 a vertical then a
  // horizontal line, 4 a horizontal then a vertical line.
  void ConnectNodes(int mode);
  // The marked nodes deleted (Edit > Delete while the node tool is current); the path goes when
  // no node of it is left.
  void DeleteNodes();
  void OnUpdateNodeJoin(CCmdUI* pCmdUI);
  void OnUpdateNodeSplit(CCmdUI* pCmdUI);
  void OnUpdateNodeDelete(CCmdUI* pCmdUI);
  void OnUpdateNodeSegments(CCmdUI* pCmdUI);
  void OnUpdateNodeSeveral(CCmdUI* pCmdUI);

  // ---- the label data source (labels/draw_view_label_source.cpp): at most one open database
  // table or query, or one delimited text file, with the query filter, the chosen records and the
  // label-cell table of the print template. Label mode lasts while a source is open.
  // The source of the view as the document describes it, at the first update (the registry
  // default when the document has no text-file link or the frame keeps its page tabs).
  void OpenLabelDatabase();
  // Opens the source that m_nLabelSource, m_strLabelDBPath, m_strLabelTable, m_strLabelSQL and
  // m_strSeparator describe; the callers store the result in m_bLabelMode.
  BOOL OpenLabelDataSource();
  // The database settings dialog, then the chosen source opened.
  void ChooseLabelDatabase();
  // The database of the view's path and table, else the address book below the common files
  // (table "Items"); when neither opens the path, table and SQL are left as they were, and with
  // bReport the reason is shown. The callers store the result in m_bLabelMode.
  BOOL OpenDefaultLabelDatabase(BOOL bReport);
  // ---- label creation (labels/draw_view_label_create.cpp)
  // Label creation (33318): the default database opened and the label tool chosen, or, in label
  // mode, the label tool and the select tool in turn. A drawing of several pages is offered to
  // carry its current page into a new drawing instead.
  void OnLabelCreate();
  // The current page's objects handed to a new drawing, which the main frame makes; the system
  // clipboard is left alone.
  void CopyToNewDocument();
  // The first update of that new drawing's view: the handed objects pasted and selected, not
  // recorded for undo.
  void PasteIntoNewDocument();
  BOOL IsAddressBook() const { return m_bAddressBook; }
  // Records of the open source: the recordset's, or the text file's lines; 0 without a source.
  long GetLabelRecordCount() const;
  // The database information dialog (33324, labels/db_info_dlg.cpp), enabled in label mode.
  void OnDatabaseInfo();
  void OnUpdateDatabaseInfo(CCmdUI* pCmdUI);
  // The label-cell table from the print template's current page (labels/draw_view_label_cells.cpp):
  // one entry per object, numbered by left edge, then top edge; no table when the template does
  // not open.
  void BuildLabelCells();

  BOOL m_bAddressBook = FALSE;  // the open database is the built-in address book
  CDaoDatabase m_labelDB;
  CDaoRecordset m_labelRS;                     // on m_labelDB; its filter is the query's
  std::string m_strLabelDBPath;                // the database file, or the text file
  std::string m_strLabelTable;                 // table or select query; empty for a text file
  std::string m_strLabelSQL;                   // "SELECT * FROM [table]"
  std::string m_strLabelFilter;                // the last query's filter
  int m_nLabelField = 0;                       // the entry chosen in the label bar's field list
  BOOL m_bLabelMode = FALSE;                   // a source is open
  BOOL m_bHideLabels = FALSE;                  // label fields are neither drawn nor hit
  BOOL m_bFixObjects = FALSE;                  // only label fields can be hit and selected
  std::list<DWORD> m_selectedRecords;          // chosen record numbers from 0, ascending
  BOOL m_bAllRecords = TRUE;                   // every record is merged; else only m_selectedRecords
  std::unique_ptr<LabelCell[]> m_pLabelCells;  // one per object of the template page
  int m_nLabelCells = 0;
  int m_nPrintedCells = 0;  // labels per sheet
  int m_nCellOrder = 0;     // numbering order of the print template
  LabelSource m_nLabelSource = kLabelSourceDatabase;
  CTextRecordSet m_textRecords;  // the records of a text-file source
  int m_nSeparator = 0;          // separator choice of a text file: 0 ";", 1 space, 2 ",", 3 tab, 4 own
  std::string m_strSeparator;    // the separator string of a text file

  // ---- label fields (labels/): a merge that found its record source closed has said so once and
  // prints no further page; cleared when a job begins.
  BOOL m_bMergeStopped = FALSE;
  // A text box into a label of fixed text (view/draw_view_label_fields.cpp); not recorded for undo.
  void OnTextBoxToLabel();
  // The label settings dialog for the last label field of the selection (33342,
  // labels/draw_view_label_settings.cpp); the select tool's double click on a label runs it too.
  void OnLabelSettings();
  void OnUpdateLabelSettings(CCmdUI* pCmdUI);
  // After a press of the select tool that leaves one label field selected, while the label bar
  // follows the selection: the bar's field list shows the label's field, fixed text or serial
  // number, and the entry becomes the view's chosen one.
  void ShowPickedLabelField();
  static constexpr int kFirstFieldEntry = 2;  // the field list's first database field

  // ---- clipboard and drag and drop (draw_view_clipboard.cpp, draw_view_drop.cpp)
  // Copied objects travel as the archive of an object list, the same records the document file
  // holds: "Vellora vrd Format", or "Vellora vrd25 Format" when they include a label field.
  static CLIPFORMAT m_cfDraw;
  static CLIPFORMAT m_cfDraw25;
  static CLIPFORMAT m_cfObjectDescriptor;  // "Object Descriptor": the size of a dragged object
  void OnEditCopy();
  void OnEditCut();
  void OnEditPaste();
  void OnUpdateEditPaste(CCmdUI* pCmdUI);
  // Caches the objects (of the page, numbered for their groups, in page order) as a copy carries
  // them: their archive in the private format (the older one when bLabelFormat and a label field
  // is among them), and an embedded object's own data when it is the only object. The page's group
  // numbers are cleared. FALSE, with the message, when the groups are too many to be written.
  BOOL CacheObjectList(COleDataSource& source, COnePage* pPage, const CDrawObjList& objects,
                       BOOL bLabelFormat);
  // Adds the objects of the private format to the current page and selects them (groups rebuilt,
  // their members not selected). FALSE, nothing added, when the format is not there or its bytes
  // do not read as drawing objects.
  BOOL PasteNative(COleDataObject* pDataObject);
  // The same for the older format, which holds label fields: database-field labels are left out
  // of it (with message 59727, once).
  BOOL PasteNative25(COleDataObject* pDataObject);
  // A new embedded object made from the data, at the logical client point; throws
  // CMemoryException (nothing added) when no item can be made.
  void PasteEmbedded(COleDataObject* pDataObject, CPoint point);
  // The dragged object's size and the point of it the mouse holds (HIMETRIC) from its descriptor;
  // FALSE (both zero) without one.
  BOOL GetObjectDescriptorSize(COleDataObject* pDataObject, CSize* pSize, CSize* pOffset);
  DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  void OnDragLeave();
  BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
  CDrawDropTarget m_dropTarget;
  BOOL m_bDragDataAcceptable = FALSE;
  CPoint m_dragPoint;            // client pixels: the focus rectangle's top left
  CSize m_dragSize;              // client pixels
  CSize m_dragOffset;            // client pixels: the held point within the object
  DROPEFFECT m_nDragEffect = 0;  // nonzero while the focus rectangle is on the screen

  // ---- style actions (draw_view_style_actions.cpp)
  // The width (1/1000 mm) the line-width commands apply to the selection; the line-width action
  // records it as the new width.
  LONG m_nLineWidth = 1;

  // ---- the style copy (draw_view_style_copy.cpp): the command's dialog hands its choices to the
  // style tool (tool mode 13), whose click records the style-copy action (code 72)
  void OnEditStyleCopy();
  void OnUpdateEditStyleCopy(CCmdUI* pCmdUI);
  CToolStyle m_styleTool;

  // ---- the Image menu's picture commands without an effect dialog (draw_view_image_commands.cpp)
  void OnImageGrayscale();
  void OnUpdateImageGrayscale(CCmdUI* pCmdUI);
  void OnImageResample();
  void OnImageResize();
  void OnImageInfo();
  void OnUpdateImagePicture(CCmdUI* pCmdUI);
  void OnImageContourInside();
  void OnImageContourOutside();
  void OnUpdateImageContour(CCmdUI* pCmdUI);
  // Combines the second selected picture into the first with the operation of a combine entry
  // (33209 to 33220).
  void CombineImages(UINT nID);
  void OnUpdateImageCombine(CCmdUI* pCmdUI);
  void OnImageAlphaOn();
  void OnImageAlphaOff();
  void OnUpdateImageAlphaOn(CCmdUI* pCmdUI);
  void OnUpdateImageAlphaOff(CCmdUI* pCmdUI);
  void OnImageReload();
  void OnUpdateImageReload(CCmdUI* pCmdUI);
  void ResizePicture(int mode, UINT nCaption);
  void SetPictureAlpha(BOOL bOn);
  void PictureChanged(CObjPoly* pPoly);
  // The picture rule of the Image menu and its dialogs: exactly one object selected, a path with a
  // picture holder; that path, or null.
  CObjPoly* SelectedPicturePath() const;

  // ---- the Arrange menu: the stacking order, grouping, combining and aligning
  // (draw_view_order_actions.cpp, draw_view_group_actions.cpp, draw_view_align_action.cpp), locking,
  // the snap switches and outlines (draw_view_arrange_commands.cpp)
  void OnArrangeToFront();
  void OnArrangeForward();
  void OnArrangeBackward();
  void OnArrangeToBack();
  void OnUpdateArrangeOrder(CCmdUI* pCmdUI);
  void OnArrangeGroup();
  void OnUpdateArrangeGroup(CCmdUI* pCmdUI);
  void OnArrangeUngroup();
  void OnUpdateArrangeUngroup(CCmdUI* pCmdUI);
  void OnArrangeCombine();
  void OnUpdateArrangeCombine(CCmdUI* pCmdUI);
  void OnArrangeBreakApart();
  void OnUpdateArrangeBreakApart(CCmdUI* pCmdUI);
  void OnArrangeAlign();
  void OnUpdateArrangeAlign(CCmdUI* pCmdUI);
  void OnArrangeLock();
  void OnUpdateArrangeLock(CCmdUI* pCmdUI);
  void OnArrangeUnlockAll();
  void OnUpdateArrangeUnlockAll(CCmdUI* pCmdUI);
  void OnSnapToGrid();
  void OnSnapToGuidelines();
  void OnArrangeToOutlines();
  void OnUpdateArrangeToOutlines(CCmdUI* pCmdUI);

  // ---- the Text menu (draw_view_text_commands.cpp)
  // Commands whose dialogs are not there yet (text information, clip art) show disabled.
  // ---- text along a shape and copies along a path (draw_view_panorama_action.cpp)
  void OnTextPanorama();
  // Text > Clip art: the chosen drawing's page merged in (into the selection's rectangle when
  // something is selected) and recorded as added; Text > Add clip art: the add-sample dialog.
  void OnTextClipArt();
  void OnTextAddSample();
  void OnUpdateTextPanorama(CCmdUI* pCmdUI);
  void OnEditPanoramaCopy();
  void OnUpdateEditPanoramaCopy(CCmdUI* pCmdUI);
  void OnTextResetPositions();
  void OnUpdateTextHasText(CCmdUI* pCmdUI);
  void OnTextToChars();
  void OnTextBoxToText();
  void OnUpdateTextBoxToText(CCmdUI* pCmdUI);
  // Fitted texts whose anchor left their frame's corner take it back (at a change to the select,
  // text or framed-text tool).
  void RefreshFittedTexts();
  // Takes over the current page of the other document into the current page, scaled into the
  // selection's bounds when something was selected; the new objects become the selection and the
  // other document is closed.
  void MergeDocument(CDrawDoc* pOther);

  // The path as one new path per subpath, each with the path's style and its share of the
  // picture or gradient, added on top of the current page (the path itself is left as it is).
  void BreakPathApart(CObjPoly* pPath, CDrawObjList& parts);

  // ---- fit to frame and 3-D or shadow (draw_view_effect_dialogs.cpp)
  // Fit to frame (32850) opens the main frame's modeless dialog over this view, or closes it.
  void OnEffectFitFrame();
  // 3-D and shadow (33335): the dialog on a copy of the object, then its effect group in the
  // object's place (code 21).
  void OnEffect3D();
  // Both: exactly one object selected, a path or a text.
  void OnUpdateEffectOneShape(CCmdUI* pCmdUI);
  // Before an editing action (its code), undo or redo, a page change or the page cleared (-1):
  // an open fit-frame dialog of this view ends as cancelled. TRUE when the action must be refused
  // because it would act on the dialog's frame, which only the dialog takes away; node picks and
  // snapshots of other objects leave the dialog open.
  BOOL EndFitFrameFor(int code);

  // ---- object properties (draw_view_object_properties.cpp)
  // Edit > Object properties (33160): the sheet on the selection, or a single embedded object's own
  // properties.
  void OnObjectProperties();
  // The confirmed pages' answer on the selection as one step (code 77): each object replaced by a
  // changed copy. FALSE, nothing recorded, when the answer changes nothing.
  BOOL ApplyObjectProperties(const CObjectPropertySheet& sheet);
  // ---- the Image menu's effects, hue, invert and combine dialog (draw_view_image_effects.cpp)
  // The effect commands (33188-33196, 33200, 33221): the strength dialog of the command's effect,
  // applied to the selected picture on OK.
  void OnImageFilter(UINT nID);
  // Hue (33197): the hue dialog, its three adjustments applied on OK.
  void OnImageHue();
  // Invert (33201): the picture's colours inverted, no dialog.
  void OnImageInvert();
  // Combine (33187): the combine dialog, which changes the picture on its OK.
  void OnImageCombineDialog();
  // All of them are enabled by the picture rule (OnUpdateImagePicture) and end with PictureChanged.

 private:
  // ---- the branches of the style, align, group and order actions (codes 6-14, 66-69)
  BOOL DoLineColor(CUndoRecord& rec);
  BOOL UndoLineColor(CUndoRecord& rec);
  BOOL RedoLineColor(CUndoRecord& rec);
  BOOL DoLineWidth(CUndoRecord& rec);
  BOOL UndoLineWidth(CUndoRecord& rec);
  BOOL RedoLineWidth(CUndoRecord& rec);
  BOOL DoFill(CUndoRecord& rec);
  BOOL UndoFill(CUndoRecord& rec);
  BOOL RedoFill(CUndoRecord& rec);
  BOOL DoAlign(CUndoRecord& rec);
  BOOL UndoAlign(CUndoRecord& rec);
  BOOL RedoAlign(CUndoRecord& rec);
  BOOL DoGroup(CUndoRecord& rec);
  BOOL UndoGroup(CUndoRecord& rec);
  BOOL RedoGroup(CUndoRecord& rec);
  BOOL DoUngroup(CUndoRecord& rec);
  BOOL UndoUngroup(CUndoRecord& rec);
  BOOL RedoUngroup(CUndoRecord& rec);
  BOOL DoCombine(CUndoRecord& rec);
  BOOL UndoCombine(CUndoRecord& rec);
  BOOL RedoCombine(CUndoRecord& rec);
  BOOL DoBreakApart(CUndoRecord& rec);
  BOOL UndoBreakApart(CUndoRecord& rec);
  BOOL RedoBreakApart(CUndoRecord& rec);
  // ---- locking (draw_view_lock_actions.cpp): 79 the selection, 80 every object of the page
  BOOL DoLock(CUndoRecord& rec);
  BOOL DoUnlockAll(CUndoRecord& rec);
  BOOL LockRecorded(CUndoRecord& rec);
  BOOL UnlockRecorded(CUndoRecord& rec);
  BOOL SetLockedRecorded(CUndoRecord& rec, BOOL bLocked);
  // ---- the style copy (draw_view_style_copy.cpp): 72 one sub-record per copied property
  BOOL DoStyleCopy(CUndoRecord& rec);
  BOOL UndoStyleCopy(CUndoRecord& rec);
  BOOL RedoStyleCopy(CUndoRecord& rec);
  BOOL DoOrder(CUndoRecord& rec);
  BOOL UndoOrder(CUndoRecord& rec);
  BOOL RedoOrder(CUndoRecord& rec);
  // Records the selection for a style change (codes 6-8) with what the code saves of each
  // object; every text object is replaced by a copy, which takes its place in the selection.
  void RecordStyleTargets(CUndoRecord& rec, int code);
  // Undo (bUndo) or redo of a style change: each text shown or hidden against its copy, every
  // other object handed to the code's restore, the selection rebuilt.
  void WalkStyleRecord(CUndoRecord& rec, bool bUndo, const std::function<void(CDrawObj*, size_t)>& apply);

 private:
  // ---- the action table: one branch per code for doing, undoing and redoing
  struct ActionBranch {
    BOOL (CDrawView::*pfnDo)(CUndoRecord& rec);
    BOOL (CDrawView::*pfnUndo)(CUndoRecord& rec);
    BOOL (CDrawView::*pfnRedo)(CUndoRecord& rec);
  };
  static const ActionBranch& ActionFor(int code);
  BOOL DoAdded(CUndoRecord& rec);
  BOOL UndoAdded(CUndoRecord& rec);
  BOOL RedoAdded(CUndoRecord& rec);
  BOOL DoCreated(CUndoRecord& rec);
  BOOL UndoCreated(CUndoRecord& rec);
  BOOL RedoCreated(CUndoRecord& rec);
  BOOL DoDeleted(CUndoRecord& rec);
  BOOL UndoDeleted(CUndoRecord& rec);
  BOOL RedoDeleted(CUndoRecord& rec);
  BOOL DoMoved(CUndoRecord& rec);
  BOOL UndoMoved(CUndoRecord& rec);
  BOOL RedoMoved(CUndoRecord& rec);
  BOOL DoResized(CUndoRecord& rec);
  BOOL UndoResized(CUndoRecord& rec);
  BOOL RedoResized(CUndoRecord& rec);
  BOOL DoRotated(CUndoRecord& rec);
  BOOL UndoRotated(CUndoRecord& rec);
  BOOL RedoRotated(CUndoRecord& rec);
  BOOL DoSlanted(CUndoRecord& rec);
  BOOL UndoSlanted(CUndoRecord& rec);
  BOOL RedoSlanted(CUndoRecord& rec);
  BOOL UndoReplaced(CUndoRecord& rec);
  BOOL RedoReplaced(CUndoRecord& rec);
  BOOL ShowReplaced(CUndoRecord& rec, bool bOld);
  // ---- effects, fills and copies (their dialogs: view/shape_action_dialogs.h)
  BOOL DoWeld(CUndoRecord& rec);
  BOOL UndoWeld(CUndoRecord& rec);
  BOOL RedoWeld(CUndoRecord& rec);
  BOOL DoCut(CUndoRecord& rec);
  BOOL UndoCut(CUndoRecord& rec);
  BOOL RedoCut(CUndoRecord& rec);
  BOOL DoContour(CUndoRecord& rec);
  BOOL UndoContour(CUndoRecord& rec);
  BOOL RedoContour(CUndoRecord& rec);
  // 25: the text of an outline made from a text edited, its contour made again with it
  BOOL DoContourText(CUndoRecord& rec);
  BOOL UndoContourText(CUndoRecord& rec);
  BOOL RedoContourText(CUndoRecord& rec);
  BOOL RebuildTextWithContour(CUndoRecord& rec, const std::string& text);
  BOOL UndoEffect(CUndoRecord& rec);
  BOOL DoGradientFill(CUndoRecord& rec);
  BOOL DoImageFill(CUndoRecord& rec);
  BOOL UndoFillCopies(CUndoRecord& rec);
  BOOL RedoFillCopies(CUndoRecord& rec);
  BOOL DoRounding(CUndoRecord& rec);
  BOOL UndoRounding(CUndoRecord& rec);
  BOOL RedoRounding(CUndoRecord& rec);
  BOOL DoMultiCopy(CUndoRecord& rec);
  BOOL DoContinuousCopy(CUndoRecord& rec);
  BOOL UndoGridCopy(CUndoRecord& rec);
  BOOL RedoGridCopy(CUndoRecord& rec);
  BOOL DoPanoramaCopy(CUndoRecord& rec);
  BOOL UndoPanoramaCopy(CUndoRecord& rec);
  BOOL RedoPanoramaCopy(CUndoRecord& rec);
  BOOL DoPanorama(CUndoRecord& rec);
  BOOL UndoPanorama(CUndoRecord& rec);
  BOOL RedoPanorama(CUndoRecord& rec);
  // After a knife cut's replacement was recorded: the split of a single cut path into its parts.
  void SplitKnifeResult(CUndoRecord& rec);
  BOOL UndoReplacedList(CUndoRecord& rec);
  BOOL RedoReplacedList(CUndoRecord& rec);
  BOOL UndoTextBoxConverted(CUndoRecord& rec);
  BOOL RedoTextBoxConverted(CUndoRecord& rec);
  BOOL UndoPictureClipped(CUndoRecord& rec);
  BOOL RedoPictureClipped(CUndoRecord& rec);
  // 77: the object property sheet's copies (pairs of the old object and its copy)
  BOOL UndoObjectProperties(CUndoRecord& rec);
  BOOL RedoObjectProperties(CUndoRecord& rec);
  BOOL ShowPropertyPairs(CUndoRecord& rec, bool bOld);
  // ---- writing direction and text conversions (draw_view_text_conversions.cpp)
  BOOL DoHorizontal(CUndoRecord& rec);
  BOOL UndoHorizontal(CUndoRecord& rec);
  BOOL RedoHorizontal(CUndoRecord& rec);
  BOOL DoVertical(CUndoRecord& rec);
  BOOL UndoVertical(CUndoRecord& rec);
  BOOL RedoVertical(CUndoRecord& rec);
  BOOL DoWritingDirection(CUndoRecord& rec, BOOL bVertical);
  BOOL RestoreWritingDirection(CUndoRecord& rec, BOOL bVertical);
  void SetTextVertical(CObjText* pText, BOOL bVertical);
  BOOL DoTextToOutlines(CUndoRecord& rec);
  BOOL UndoTextToOutlines(CUndoRecord& rec);
  BOOL RedoTextToOutlines(CUndoRecord& rec);
  BOOL ShowConverted(CUndoRecord& rec, bool bTexts);
  BOOL DoTextToChars(CUndoRecord& rec);
  BOOL UndoTextToChars(CUndoRecord& rec);
  BOOL RedoTextToChars(CUndoRecord& rec);
  BOOL ShowSplit(CUndoRecord& rec, bool bOld);
  // The recorded objects become the selection, in their page's drawing order.
  void SelectRecorded(const CDrawObjList& objects);
  // Runs the branch of the record's code for undoing (bUndo) or redoing it, with the common frame
  // around it; the stack is stepped by the callers.
  BOOL RunUndoRedo(CUndoRecord& rec, bool bUndo);
  // Appends a record as the newest step: drops the redo steps, trims to the limit.
  void AppendUndo(std::unique_ptr<CUndoRecord> pRecord);
  // Frees a record that leaves the stack (trimmed, or dropped while it waited to be redone).
  void DropRecord(std::unique_ptr<CUndoRecord> pRecord, bool bUndone);
  // Objects something besides the undo records refers to: the selection, a tool.
  bool IsObjectInUse(const CDrawObj* pObj) const;
  // The selection's new bounds invalidated (inflated by 50 in the select tool).
  void InvalSelectionBounds();

  // ---- the node snapshot actions: 36 a picked path, 61 the object before a node edit
  BOOL DoNodePick(CUndoRecord& rec);
  BOOL UndoNodePick(CUndoRecord& rec);
  BOOL RedoNodePick(CUndoRecord& rec);
  BOOL DoNodeSnapshot(CUndoRecord& rec);
  BOOL UndoNodeSnapshot(CUndoRecord& rec);
  BOOL RedoNodeSnapshot(CUndoRecord& rec);
  // The frozen object (bFrozen) or the copy of a record of code 36 or 61 shown and edited, the
  // other hidden; FALSE for a record that does not hold two such objects.
  BOOL ShowNodeVersion(CUndoRecord& rec, bool bPathsOnly, bool bFrozen);
  // ---- the node commands' common steps
  // The path the node tool edits, when it heads the selection.
  CObjPoly* NodeCommandPath();
  // The path's nodes become the result: the node selection and its marks go, the bounds and the
  // closed flag are recomputed, the old and the new area repainted.
  void ReplaceNodes(CObjPoly* pPath, NodePath& result, const CRect& oldPosition);
  // No node of the path is left: the snapshot just taken is taken back and the path deleted in one
  // undo step.
  void RemoveEditedPath(CObjPoly* pPath, const CRect& oldPosition, bool bSnapshotTaken);
  // Snapshot (when asked), the operation on the marked nodes, and the result put in place.
  void RunNodeCommand(bool bSnapshot,
                      const std::function<NodePath(const NodePath&, const NodeSelection&)>& op);

  // ---- mouse routing and tools
  // The tool call in progress: capture changes inside it are the tool's own.
  struct ToolCall;
  int m_nToolCallDepth = 0;
  void OnCaptureLost();
  // The tool commands' common steps; a tool with a bar of its own goes back to the select tool
  // when it is chosen again.
  void ChooseTool(int mode);
  // The tool's bar floats dx pixels right of the tool box's button of the command, at its top.
  void ChooseBarTool(int mode, UINT nBarID, UINT nButtonID, int dx);
  void ShowToolBarBeside(UINT nBarID, UINT nButtonID, int dx, DWORD dwAlign);
  // The paint sub-tool's width and width command written to its keys of "LineWidth Setion"; the
  // pen's are not while the paint tool was just entered (bObjectTest).
  void SavePaintSubToolWidth(UINT nSubTool, bool bObjectTest);
  // The line-width command becomes the frame's and the colour bar shows it for the sub-tool.
  void TellLineWidthBar(UINT nWidthCommand, UINT nSubTool);
  // The main frame presents the drawing (one page at a time over the whole screen).
  static bool IsPresenting();
  // Tab with the select tool: the next object after the selection's first becomes the selection,
  // or with bAdd (Shift) the next after its last is added to it.
  void TabToNextObject(bool bAdd);
  // Ctrl+Enter: the context menu of the selection's kind at the top left of its bounds.
  void ShowSelectionMenu();
  void DrawSplitFrame(CDC* pDC);
  void ShowPositionReadout(CPoint logicalPoint);
  void ShowPresentationMenu(CPoint clientPoint);
  // Whether a handler for the command exists on the view's route (the command of a later part of
  // the program may not be there yet).
  BOOL IsCommandHandled(UINT nID);

  // ---- zoom helpers
  CSize PageWithMargins() const;
  // The presentation's fit: scroll sizes below the screen's, the first page, no selection.
  void FitForPresentation();
  CRect ClientDocRect();
  void ScrollToClientPoint(CPoint topLeft, bool bClampToScrollArea);

  // ---- page messages
  LRESULT OnAddPage(int index);
  LRESULT OnDeletePage(int index);
  LRESULT OnGoToPage(int index);
  void RefreshPageTabs(int current);

  std::function<void(CDC*)> m_feedback;  // the drag feedback on the screen, or none

  // ---- the undo stack
  CUndoList m_undoList;           // oldest first
  CUndoList::iterator m_posUndo;  // next record to undo; end() when everything is undone
  int m_nUndoCount = 0;           // records at or before m_posUndo
  int m_nRedoCount = 0;           // records after it
};

// The active view of the main frame's active child frame when it is a drawing view, else null.
CDrawView* GetActiveDrawView();
