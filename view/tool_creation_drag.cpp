/*
 * Snaps in document units and converts the result back to client pixels, so the rubber rectangle,
 * the status bar and the returned point agree on one corner, whichever way the drag runs.
 */
#include "view/tool_creation_drag.h"

#include "model/geometry/gdi_utils.h"
#include "view/draw_view.h"
#include "view/tool.h"

CPoint TrackCreationRect(CDrawView* pView, const CPoint& pressedDoc, CPoint point) {
  CPoint doc = point;
  pView->ClientToDoc(doc);
  pView->SnapPoint(doc);
  CPoint client = doc;
  pView->DocToClient(client);
  CRect band(CTool::s_ptPressed, client);
  band.NormalizeRect();
  pView->ShowFeedback(nullptr, [band](CDC* pDC) { DrawRubberRect(pDC, band); });
  CRect shown(pressedDoc, doc);
  shown.NormalizeRect();
  pView->UpdateStatusBar(&shown);
  CTool::s_ptLast = client;
  return doc;
}
