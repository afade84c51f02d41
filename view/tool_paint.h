// The paint tool (tool mode 14), which paints into the pictures of picture-filled paths with the
// mouse: the eraser, the pen and the brush draw strokes, the spray sets scattered pixels, the fill
// floods the region of one colour, and the dropper takes the colour of any object. The sub-tool is
// the view's current paint sub-tool (the paint bar's buttons); strokes, spray and fill paint in the
// main frame's current line colour with its current line width.
//
// Painting changes the picture in place and is never recorded for undo: the document is marked
// modified instead, so closing it asks to save. A picture that other objects share is copied
// first, so only the painted object changes. Every pixel painted lies in the picture and inside the
// object's outline (the outline mapped into the picture's pixels), and each move repaints only the
// part of the object it changed, drawn directly onto the window and limited to the outline.
//
// Between a press and its release the tool keeps the object it paints and its outline flattened
// once, in client pixels for the repaint and in picture pixels for the painting. The tool does not
// take the mouse: a release outside the window leaves the stroke open until the next release.
#pragma once

#include <memory>
#include <vector>

#include "platform/gdi/rgn.h"
#include "view/tool.h"

class CDrawObj;
class CImageBitmap;
class CObjPoly;

class CToolPaint : public CTool {
 public:
  static constexpr UINT kEraser = 33285;
  static constexpr UINT kPen = 33286;
  static constexpr UINT kBrush = 33287;
  static constexpr UINT kSpray = 33288;
  static constexpr UINT kFill = 33289;
  static constexpr UINT kDropper = 33290;

  CToolPaint() = default;
  ~CToolPaint() = default;

  void OnLButtonDown(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnLButtonUp(CDrawView* pView, UINT nFlags, CPoint& point) override;
  void OnMouseMove(CDrawView* pView, UINT nFlags, CPoint& point) override;
  // A stroke or spray in progress ends (the tool is left).
  void OnCancel() override;

  // ---- the operations, each given a logical client point
  void BeginStroke(CDrawView* pView, CPoint point);
  void ContinueStroke(CDrawView* pView, CPoint point);
  void EndStroke(CDrawView* pView);
  void BeginSpray(CDrawView* pView, CPoint point);
  void ContinueSpray(CDrawView* pView, CPoint point);
  // One burst of at most 100 pixels within the spray radius around the point.
  void SprayDots(CDrawView* pView, CPoint point);
  void EndSpray();
  void FloodFillAt(CDrawView* pView, CPoint point);
  // The colour of the top object at the point becomes the current fill and line colour.
  void PickColor(CDrawView* pView, CPoint point);
  void BuildClipPolygons(CDrawView* pView);
  void FreeClipPolygons();
  // Paints the target's picture directly onto the window, limited to its outline, inside its pen,
  // and to the part of the picture given (picture pixels; null: all of it).
  void RepaintPicture(CDrawView* pView, const CRect* pPictureArea = nullptr);

  // The cursor resource of a sub-tool; 0 for the sub-tools that paint nothing.
  static UINT CursorOf(UINT nSubTool);

  // ---- state, in the order of the tool's definition
  BOOL m_bPainting = FALSE;
  CPoint m_ptLastPicture;  // picture pixels: the end of the last stroke piece
  CPoint m_ptNewPicture;   // picture pixels: the point of the current move
  CPoint m_ptLastClient;   // client pixels: the press, then the last point sprayed at
  CDrawObj* m_pTarget = nullptr;
  int m_nWidth = 0;        // client pixels: the line width at the press
  COLORREF m_color = 0;    // the colour of the next stroke, spray or fill
  int m_nSprayRadius = 1;  // client pixels
  // The target's outline: client-pixel polygons, their point counts, and the outline in picture
  // pixels as a region, kept from the press to the release.
  std::vector<POINT> m_clipPoints;
  std::vector<int> m_clipCounts;
  std::vector<POINT> m_picturePoints;
  std::unique_ptr<CRgn> m_pPictureClip;

  // The spray's random numbers: 0 to 32767, the same sequence in every run.
  int NextRandom();
  unsigned m_nRandomSeed = 1;

 private:
  // The target as a path with a loaded picture that is still on the view's page; null otherwise.
  CObjPoly* PaintTarget(CDrawView* pView) const;
  // The top object at the point when it is a path with a picture.
  static CObjPoly* PathWithPictureAt(CDrawView* pView, CPoint point, CDrawObj** ppTop);
  // Client pixels a picture pixel spans horizontally at the target's size now: W / B, or 0 when
  // the target is under one client pixel wide.
  double PictureScale(CDrawView* pView, const CObjPoly* pPath) const;
  CPoint ToPicture(CDrawView* pView, const CObjPoly* pPath, CPoint client) const;
  // The target's own copy of its picture, at a depth the strokes can draw into (24 or 32 bits);
  // null when the copy cannot be made.
  CImageBitmap* OwnPicture(CObjPoly* pPath, bool bTrueColour);
  // Draws through a device context on the part of the picture (picture pixels), limited to the
  // outline; false when the part holds no pixel of the picture.
  template <typename F>
  bool DrawIntoPicture(CImageBitmap* pImage, CRect part, F&& draw);
  // Sets the pixel when it lies in the picture and inside the outline.
  bool SetPicturePixel(CImageBitmap* pImage, int x, int y);
  void MarkModified(CDrawView* pView);
  bool HasExtraPlane(const CObjPoly* pPath) const;
};
