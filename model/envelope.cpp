#include "model/envelope.h"

#include <iterator>
#include <memory>
#include <vector>

#include "model/draw_doc.h"
#include "model/geometry/envelope_warp.h"
#include "model/geometry/frame_shapes.h"
#include "model/obj_poly.h"
#include "platform/gdi/gdi_const.h"
#include "text/obj_text.h"
#include "text/text_to_path.h"
#include "view/draw_view.h"

namespace {

// The frame's edge tables; false when the list holds no frame of four segments.
bool FrameOfList(const CDrawObjList& objects, RECT* reference, FrameEdges* edges) {
  if (objects.empty() || !objects.back()->IsKindOf(RUNTIME_CLASS(CObjPoly))) return false;
  const auto* pFrame = static_cast<const CObjPoly*>(objects.back());
  return BuildFrameEdges(pFrame->m_nodes.data(), pFrame->NodeCount(), reference, edges);
}

void WarpPath(CObjPoly* pPath, const RECT& reference, const FrameEdges& edges) {
  std::vector<PolyNode> nodes;
  std::vector<int> counts;
  WarpNodesToFrame(pPath->m_nodes.data(), pPath->NodeCount(), pPath->m_counts.data(), pPath->SubpathCount(),
                   reference, edges, &nodes, &counts);
  nodes.shrink_to_fit();
  pPath->m_nodes = std::move(nodes);
  pPath->m_counts = std::move(counts);
  pPath->RecalcBounds();
}

// A text object of the list becomes one path object of its outlines, placed on the page right
// after the text, which is hidden; that path is what the fit warps. A text whose conversion fails
// is skipped (nullptr), and so is every other object that is not a path.
CObjPoly* PathInPlaceOfText(CDrawObj* pObj, CDrawDoc* pDoc) {
  if (!pDoc || !pObj->IsKindOf(RUNTIME_CLASS(CObjText))) return nullptr;
  auto* pText = static_cast<CObjText*>(pObj);
  CObjPoly* pPath = ConvertTextToPath(pText);
  if (!pPath) return nullptr;
  pPath->m_pDocument = pDoc;
  if (!pDoc->InsertAfter(pText, pPath)) pDoc->Add(pPath);
  pText->m_bHidden = TRUE;
  return pPath;
}

// The position rectangle of the text a path was converted from, which the frames are built over
// and which curved frame edges grow; none for a path that keeps no text.
RECT* SourceTextPosition(CObjPoly& path) {
  return path.m_pSourceText ? &path.m_pSourceText->m_position : nullptr;
}

}  // namespace

CObjPoly* MakeFrameShape(int shape, int left, int top, int right, int bottom) {
  PolyNode nodes[kFrameShapeMaxNodes];
  const int n = MakeFrameShapeNodes(shape, left, top, right, bottom, nodes);
  auto* pFrame = new CObjPoly(nodes, n);
  pFrame->m_bPen = TRUE;
  pFrame->m_logpen.lopnStyle = PS_INSIDEFRAME;
  pFrame->m_logpen.lopnWidth = {1, 0};
  pFrame->m_logpen.lopnColor = RGB(255, 0, 0);
  pFrame->m_bBrush = FALSE;
  pFrame->RecalcBounds();
  return pFrame;
}

void FitObjectsToFrame(CDrawObjList& objects, RECT* reference, CDrawView* pView) {
  // The new objects live in the view's document; without one there is nowhere to put them.
  CDrawDoc* pDoc = pView ? dynamic_cast<CDrawDoc*>(pView->GetDocument()) : nullptr;
  FrameEdges edges;
  if (!pDoc || !FrameOfList(objects, reference, &edges)) return;
  CRect bounds(0, 0, 0, 0);
  bool fitted = false;
  const auto frame = std::prev(objects.end());
  for (auto it = objects.begin(); it != frame; ++it) {
    CDrawObj* pObj = *it;
    CObjPoly* pPath = pObj->IsKindOf(RUNTIME_CLASS(CObjPoly))
                          ? static_cast<CObjPoly*>(pObj->Clone(pDoc, TRUE))
                          : PathInPlaceOfText(pObj, pDoc);
    if (!pPath) continue;
    WarpPath(pPath, *reference, edges);
    pView->m_selection.clear();
    pView->m_selection.push_back(pPath);
    bounds.UnionRect(bounds, pPath->m_position);
    fitted = true;
  }
  if (fitted) *reference = bounds;
}

void RefitFrameObjects(CDrawObjList& objects, RECT* reference) {
  FrameEdges edges;
  if (!FrameOfList(objects, reference, &edges)) return;
  const auto frame = std::prev(objects.end());
  for (auto it = objects.begin(); it != frame; ++it)
    if ((*it)->IsKindOf(RUNTIME_CLASS(CObjPoly))) WarpPath(static_cast<CObjPoly*>(*it), *reference, edges);
}

void CObjPoly::ReapplyFrames(CDrawView*) {
  RECT* pTextRect = SourceTextPosition(*this);
  if (!pTextRect || m_frameKinds.empty()) return;
  for (DWORD shape : m_frameKinds) {
    const std::unique_ptr<CObjPoly> frame(MakeFrameShape(
        static_cast<int>(shape), pTextRect->left, pTextRect->top, pTextRect->right, pTextRect->bottom));
    CDrawObjList list{this, frame.get()};
    RefitFrameObjects(list, pTextRect);
  }
}
