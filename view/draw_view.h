// The drawing view: the page on the screen, its tools, selection and conversions.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "model/coord_mapper.h"
#include "model/draw_obj.h"
#include "platform/framework/scroll_view.h"
#include "view/tool.h"

class CDrawView : public CScrollView {
  VEL_DECLARE_DYNAMIC(CDrawView)
 public:
  CDrawView();
  ~CDrawView() override;

  void OnDraw(CDC* pDC) override;

  // Document units to client pixels through the screen mapper, and back.
  void DocToClient(POINT& point) const;
  void DocToClientRect(RECT& rect) const;
  void ClientToDocRect(RECT& rect) const;
  LONG DocToClientLength(LONG length) const;
  // Invalidates the object's rectangle in client pixels, inflated by its line width in pixels
  // but at least 50 pixels, without erase.
  void InvalObj(CDrawObj* pObj);
  // The guide lines of one kind that the view shows (kind 1 vertical: x counts; 0 horizontal:
  // y counts), at most 200 of each.
  std::vector<POINT> GetGuidelines(int kind) const { return m_guides[kind == 1 ? 1 : 0]; }

  // Program-wide: OLE objects draw a frame on the screen (dotted for links, solid for embedded).
  static inline BOOL m_bShowObjectFrames = FALSE;

  CCoordMapper m_screenMapper;
  CCoordMapper m_printerMapper;
  CDrawObjList m_selection;                // not owned
  std::vector<PolyNode*> m_nodeSelection;  // nodes of the path being edited, in node order
  int m_lastSegment = -1;                  // segment found by the last outline test
  // Character indexes the node-edit tool has selected on a text, in the order selected.
  std::vector<UINT> m_textNodeSelection;
  int m_toolMode = kToolSelect;    // ToolMode
  std::vector<POINT> m_guides[2];  // horizontal, vertical

  // ---- label state: the label mode, its filters and records, and the live data connection
  BOOL m_bLabelMode = FALSE;
  BOOL m_bOnlyLabelFields = FALSE;  // only label fields can be picked and tabbed to
  BOOL m_bNoLabelFields = FALSE;    // label fields are neither picked nor drawn
  BOOL m_bAllRecords = TRUE;        // every record prints; else only the chosen ones
  std::list<int> m_chosenRecords;   // record numbers, in order
  // One print number per cell of the print template, in cell order: 1, 2, 3 ... among the
  // cells that print, 0 for a cell that does not.
  std::vector<int> m_cellPrintNumbers;
  int m_nPrintedCells = 0;      // printed cells per sheet
  int m_labelSourceKind = 0;    // 0 database, 1 delimited text file
  long m_nDatabaseRecords = 0;  // records of the database record set
  long m_nTextRecords = 0;      // records of the text-file record set
  std::string m_labelDataPath;
  std::string m_labelTableName;
  int m_labelSeparatorIndex = 0;  // 0 ";", 1 space, 2 ",", 3 tab, 4 the user's own
  std::string m_labelSeparator;   // the user's own separator character
};

// The active view of the main frame's active child frame when it is a drawing view, else null.
CDrawView* GetActiveDrawView();
