// The base of every drawing object on a page: position, pen, fill, line width, the hidden,
// grouped and locked flags and the gradient frame, with the operations through which the
// document, the page, the view and the tools treat all objects alike.
#pragma once

#include <list>
#include <vector>

#include "model/geometry/poly_node.h"
#include "platform/archive/object.h"
#include "platform/base/types.h"

class CArchive;
class CCoordMapper;
class CDC;
class CDrawDoc;
class CDrawView;
class CDrawObj;
class CObjGroup;

// A list of objects in drawing order (first drawn first). A page's list owns its objects; every
// other list (a group's members, the selection) only refers to them.
using CDrawObjList = std::list<CDrawObj*>;

// The document's format version code that an object record is read with: 10 when the archive
// has no drawing document (an object read or written on its own).
int ArchiveFormatVersion(const CArchive& ar);

// A tolerance of the given device pixels on the view's screen, in document units; without a
// view, on a 96-dpi screen at zoom 1.
LONG HitTolerance(CDrawView* pView, int pixels);

class CDrawObj : public CObject {
  VEL_DECLARE_SERIAL(CDrawObj)
 public:
  CDrawObj();
  explicit CDrawObj(const RECT& position);
  ~CDrawObj() override = default;

  // ---- the operations every object answers, in their fixed order
  void Serialize(CArchive& ar) override;
  virtual void SetNoFill();
  virtual void SetLineColor(COLORREF color, BOOL bRedraw);
  virtual void SetFillColor(COLORREF color, BOOL bRedraw);
  virtual void Draw(CDC* pDC, CCoordMapper* pMapper);
  virtual void Transform(const RECT& oldFrame, const RECT& newFrame);
  virtual void SetPosition(POINT topLeft, POINT bottomRight);
  virtual void SetRect(const RECT& rect);
  virtual void MoveToRect(const RECT& rect, CDrawView* pView);
  virtual BOOL HitTest(int x, int y, CDrawView* pView, BOOL bGroupMember);
  virtual BOOL IsInside(const RECT& rect) const;
  virtual void Open(CDrawView* pView);
  virtual void EditProperties();
  virtual CDrawObj* Clone(CDrawDoc* pDoc, BOOL bDeep);
  virtual void Delete();
  virtual int ReservedQuery() { return 0; }
  virtual BOOL GetPoints(POINT* pPoints);
  virtual BOOL SnapToNode(POINT point, CDrawView* pView, POINT* pOut);
  virtual BOOL HitTestNode(POINT point, CDrawView* pView, std::vector<PolyNode*>* pSelection, int tolerance);
  virtual void DrawNodeSegments(CDC* pDC, CDrawView* pView);
  virtual void ReservedNodeOp(int, int, int, int) {}
  // Moves what the view's node selection holds of this object (the nodes of a path, the
  // characters of a text) by (to - from).
  virtual void MoveSelectedNodes(POINT from, POINT to, CDrawView* pView);
  virtual void MovePoint(POINT from, POINT to);
  virtual void Rotate(double angle);
  virtual void Slant(double angle);
  virtual void SetHidden(BOOL bHidden);
  virtual CObjGroup* GetTopGroup(const CDrawObjList& objects);

  // ---- other members
  // Asks the owning document to update its views for this object (hint 1); nothing without one.
  void Invalidate();
  void SetNoLine(BOOL bNoLine);
  void CopyStyleFrom(CDrawObj* pSource, BOOL bFill, BOOL bPen, BOOL bWidth);
  BOOL IsLocked() const { return m_bLocked; }
  void SetLocked(BOOL bLocked) { m_bLocked = bLocked; }

  // ---- fields, in the order of the object's definition
  BOOL m_bPen = TRUE;
  LOGPEN m_logpen{};
  LONG m_lineWidth = 1;  // document units: the width the outline is drawn with
  BOOL m_bBrush = FALSE;
  LOGBRUSH m_logbrush{};
  CRect m_position;
  CDrawDoc* m_pDocument = nullptr;
  BOOL m_bGrouped = FALSE;
  BOOL m_bHidden = FALSE;
  DWORD m_groupNumber = 0;  // valid only while a page is saved, loaded or collected
  BOOL m_bLocked = FALSE;   // never stored
  CRect m_gradFrame;        // the gradient's rectangle; its size is what counts
  DWORD m_extraValue = 0;
  LONG m_fillOffsetX = 0;
  LONG m_fillOffsetY = 0;
  LONG m_frameValue1 = 0;
  LONG m_frameValue2 = 0;

 protected:
  // The base record: fields 1 to 7 always, the gradient fields with version code 10.
  void SerializeBase(CArchive& ar);
};
