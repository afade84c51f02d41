// The path object: one or more subpaths of straight and cubic segments with a pen and a plain,
// gradient or picture fill.
#pragma once

#include <memory>
#include <vector>

#include "model/draw_obj.h"
#include "model/gradation.h"
#include "model/image_data.h"

class CObjText;

enum PathFillKind : int { kFillPlain = 1, kFillGradient = 2, kFillPicture = 3 };

class CObjPoly : public CDrawObj {
  VEL_DECLARE_SERIAL(CObjPoly)
 public:
  CObjPoly();
  explicit CObjPoly(const RECT& position);
  CObjPoly(const PolyNode* nodes, int count);
  // Combines the paths of the list; objects that are not paths are removed from the list.
  explicit CObjPoly(CDrawObjList& objects);
  ~CObjPoly() override;

  void Serialize(CArchive& ar) override;
  void SetNoFill() override;
  void SetFillColor(COLORREF color, BOOL bRedraw) override;
  void Draw(CDC* pDC, CCoordMapper* pMapper) override;
  void Transform(const RECT& oldFrame, const RECT& newFrame) override;
  void SetRect(const RECT& rect) override;
  BOOL HitTest(int x, int y, CDrawView* pView, BOOL bGroupMember) override;
  CDrawObj* Clone(CDrawDoc* pDoc, BOOL bDeep) override;
  BOOL GetPoints(POINT* pPoints) override;
  BOOL SnapToNode(POINT point, CDrawView* pView, POINT* pOut) override;
  BOOL HitTestNode(POINT point, CDrawView* pView, std::vector<PolyNode*>* pSelection, int tolerance) override;
  void DrawNodeSegments(CDC* pDC, CDrawView* pView) override;
  void MoveSelectedNodes(POINT from, POINT to, const std::vector<PolyNode*>& selection) override;
  void MovePoint(POINT from, POINT to) override;
  void Rotate(double angle) override;
  void Slant(double angle) override;

  void AppendNode(const PolyNode& node);
  BOOL RecalcBounds();
  BOOL IsClosed() const;
  void SetGradientFill(const GradationRecord& rec);
  void DropRedundantNodes();
  void Reset();
  // A path converted from a text, after its outline was rebuilt: warps it again into the frame
  // shapes recorded in its frame kinds, in order (model/envelope.cpp).
  void ReapplyFrames(CDrawView* pView);

  // ---- picture fill (device rectangle of the fill)
  BOOL DrawPictureFill(CDC* pDC, const CRect& fillRect, CCoordMapper* pMapper);
  BOOL DrawPictureScreen(CDC* pDC, const CRect& fillRect, CCoordMapper* pMapper, const CRect* pVisible);
  BOOL DrawPicturePrint(CDC* pDC, const CRect& fillRect, CCoordMapper* pMapper);
  BOOL CompositePictureOver(CDC* pDC, const CRect& fillRect, CCoordMapper* pMapper,
                            CImageBitmap* pBackground);
  BOOL DrawPictureTiled(CDC* pDC, const CRect& fillRect, CCoordMapper* pMapper);
  // The pixel of the picture under a document point.
  CPoint DocToPicturePoint(int x, int y) const;

  // ---- clean-up after shape operations
  void SimplifyContours();
  void DropRepeatedNodes();
  void MergeCloseNodes();
  BOOL DropTinyContours();
  // Replaces the nodes by the subpaths of the path objects of the list, in order; objects that are
  // not paths are removed from the list, the others stay unchanged.
  void CombinePaths(CDrawObjList& objects);
  int NodeIndexOf(const PolyNode* pNode) const;
  // The control point of the node tool's one selected node (or of the first and closing node of a
  // closed subpath selected together) that lies within 4 pixels of the document point; null when
  // none, or when the node tool is not the view's tool.
  PolyNode* HitControlHandle(POINT point, CDrawView* pView);

  int NodeCount() const { return static_cast<int>(m_nodes.size()); }
  int SubpathCount() const { return static_cast<int>(m_counts.size()); }

  BOOL m_bSimplified = FALSE;     // never stored
  std::vector<PolyNode> m_nodes;  // every subpath, one after another
  std::vector<int> m_counts;      // nodes per subpath
  BOOL m_bClosed = FALSE;
  int m_fillKind = kFillPlain;  // decided again whenever the object is written
  std::unique_ptr<GradationRecord> m_pGradient;
  std::unique_ptr<CImageData> m_pPicture;  // its image is shared with the copies of the object
  BOOL m_bSourceText = FALSE;
  // The text the path was converted from, kept so that the path can be rebuilt when the text is
  // edited; it is stored with the path.
  std::unique_ptr<CObjText> m_pSourceText;
  std::vector<DWORD> m_frameKinds;  // fit-to-frame shapes applied to the converted text
  BOOL m_bContour = FALSE;
  LONG m_contourParams[3]{};  // outward flag, distance, method
};

// Of a closed subpath: the on-curve node with the smallest y (then x); -1 when not closed.
int FindLowestNode(const PolyNode* nodes, int count);
// Rewrites a closed subpath in place to start at node k, running in the positive direction.
void RestartClosedPath(PolyNode* nodes, int count, int k);
