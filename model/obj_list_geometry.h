// Operations on lists of drawing objects that several commands share: drawing a list (or the part
// of a page below one object) into a device context, grid copies of the selection, fitting objects
// into a rectangle with their aspect kept, scaling a page's objects to a new page size, the bounds
// of a list, placing an image file as a picture-filled rectangle, the copies a clipped drawing
// draws, and the small rectangle path maker. The path object's own list operations (combining
// paths, the rebuild from its text, the control handle of node editing, dropping open subpaths,
// the tiled picture fill) live here too.
#pragma once

#include <string>

#include "model/draw_obj.h"
#include "platform/base/types.h"

class CCoordMapper;
class CDC;
class CDrawView;
class CImageBitmap;
class CObjGroup;
class CObjPoly;

// ---- grid copies, fitting and scaling

// The multiple copy: the view's selection repeated in a grid of columns x rows cells, each cell
// as large as the selection's bounds plus the gaps (document units). The first cell holds the
// selected objects themselves; every other cell gets a deep clone of each of them, in selection
// order, put on the document's current page. The new objects that are not members of copied
// groups are appended to the selection, after the selected objects. Without a view, a document
// or a selection, and with counts below 1, nothing is made. Always 1.
int MultiCopyObjects(CDrawView* pView, int gapY, int rows, int gapX, int columns);

// The rectangle the source is fitted to. Mode non-zero: the largest rectangle of the source's
// aspect inside the target, centred. Mode 0 (the target is not used): the source scaled to about
// a third of the work area and centred on it. A source without width and height, a negative one,
// and a target (mode 0: work area) without width or height give the source itself.
void FitRectInRect(RECT* pOut, int mode, const RECT& target, const RECT& source, LONG workWidth,
                   LONG workHeight);
// The object moved and mapped onto its FitRectInRect rectangle, with the work size of the view's
// document (else the object's, else the A4 default).
void FitObjectToRect(CDrawObj* pObj, int mode, const RECT& target, CDrawView* pView);
// The same for the list as a whole, from its bounds (GetObjectsBounds); nothing for empty bounds.
// The list holds no members of its own groups (the groups move them).
void FitObjectsToRect(CDrawObjList& objects, int mode, const RECT& target, CDrawView* pView);
// The page-size change: every object of the list mapped from the list's bounds, moved to the
// origin, onto (0, 0, cx, cy); a wrapped text also scales its characters' sizes and starts its
// lines at its frame again. Nothing for empty bounds or a size without width or height. The list
// holds neither hidden objects nor members of groups (the page's visible top-level objects).
void ScaleObjectsToSize(CDrawObjList& objects, SIZE size, CDrawView* pView);
// The union of the positions of the objects that are neither hidden nor grouped, positions
// without width or height left out; (0, 0, 0, 0) when there are none.
CRect GetObjectsBounds(const CDrawObjList& objects);

// ---- placing an image file

// Gives the path object (a new rectangle of the image's proportions, put on the current page of
// the view's document, when none is given) the image as its stretched picture fill in place of
// any gradient or picture, fits it into the selection's bounds (or to a third of the work area
// when nothing is selected) and makes it the only selected object. Null, with nothing changed,
// when the file cannot be read or there is no view with a document.
CObjPoly* PlaceImageFile(const std::string& path, CObjPoly* pExisting, CDrawView* pView);

// ---- node editing

// Whether the node lies less than the distance from the point in x and in y.
BOOL PointsNear(const PolyNode& node, POINT point, LONG distance);

// ---- copies for a clipped drawing

// Appends to the output copies of the visible, ungrouped objects of the source list whose
// positions meet the rectangle (every such object without one): a text its characters as path
// objects, a group a CloneGroupForDrawing copy, anything else a deep clone without document.
// 0 when a list is missing, else 1. The caller frees the copies with DeleteObjectList.
int CollectObjectsInRect(const CDrawObjList* pSource, CDrawObjList* pOut, const RECT* pRect);
// A new group without document of copies of the group's members made the same way, each grouped.
// Unlike a page's group it owns its members: DeleteObjectList frees them with it.
CObjGroup* CloneGroupForDrawing(CObjGroup* pGroup);
// Deletes every object of a list of drawing copies (CollectObjectsInRect, CloneGroupForDrawing,
// BuildCharPathObjects), the member copies of its groups with them, and empties the list. Never
// for objects of a page, whose groups do not own their members.
void DeleteObjectList(CDrawObjList& objects);

// ---- drawing

// Draws the visible, ungrouped objects of the list that meet the rectangle (device units), from the
// bottom up. An object without width or height is given 1000 units of it first.
void DrawObjectList(CDC* pDC, const RECT& rect, CCoordMapper* pMapper, CDrawObjList& objects);
// The same for the objects of the list below pObj (pObj itself when it is the first), with the
// members of pObj's own group among them.
void DrawObjectsUpTo(CDC* pDC, const RECT& rect, CCoordMapper* pMapper, CDrawObjList& objects,
                     CDrawObj* pObj);

// A closed rectangle path; with a colour its pen and fill are on and take the colour.
CObjPoly* CreateRectPoly(int left, int top, int right, int bottom, const COLORREF* pColor);

// The pixels the context shows inside rect (logical units) as a 24-bit picture.
BOOL CaptureDCPixels(CDC* pDC, const CRect& rect, CImageBitmap* pOut);
// Lays the part of the picture that falls into part (device units, inside the fill rectangle) over
// the pixels the context shows there and paints the result back. False when nothing was composited.
BOOL CompositePictureInPart(CDC* pDC, const CImageBitmap& picture, const CRect& fillRect, const CRect& part);
// Lays the whole picture with its alpha over the background (resized to it) and paints the result
// into the fill rectangle (device units). False when nothing was composited.
BOOL CompositeWholePicture(CDC* pDC, const CImageBitmap& picture, const CRect& fillRect,
                           CImageBitmap* pBackground);
// On the screen: the picture laid over the pixels the context shows in the fill rectangle, only in
// its part inside the visible rectangle when one of some size is given.
BOOL CompositePictureOnScreen(CDC* pDC, const CImageBitmap& picture, const CRect& fillRect,
                              const CRect* pVisible);
// For a printer: the objects of pObj's page below it, rendered over the document rectangle into a
// picture of the picture's own size (white where nothing lies below, and under the page's bottom
// object), the picture laid over them with its alpha, and the result printed into fillRect (device
// units) within the mapper's sheet. False when nothing was printed.
BOOL PrintPictureOverObjectsBelow(CDC* pDC, const CImageBitmap& picture, CDrawObj* pObj, const CRect& docRect,
                                  const CRect& fillRect, CCoordMapper* pMapper);
