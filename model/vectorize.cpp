/*
 * Traces bitmaps into outlines and turns these into path objects. TraceToPaths does the shared
 * work: it makes one temporary object per outline, which the callers merge into a single object
 * and then free. For a picture of more colours, a dialog marks the wanted ones, and each marked
 * colour is isolated in its own copy of the picture and sent through the same single-picture
 * route. Results appended to a list are raw pointers that nothing here deletes afterwards.
 */
#include "model/vectorize.h"

#include <cmath>
#include <memory>

#include "dialogs/vector_convert_dlg.h"
#include "model/geometry/raster_trace.h"
#include "model/image_bitmap.h"
#include "model/obj_poly.h"
#include "platform/framework/cursor.h"
#include "platform/framework/message_box.h"
#include "shell/res_string.h"
#include "view/draw_view.h"

namespace {

constexpr UINT IDS_DIB_UNREADABLE = 59428;
constexpr COLORREF kGreen = 0x00FF00;

using PathList = std::vector<std::unique_ptr<CObjPoly>>;

// One path object per traced outline. False when the picture cannot be handed to the tracer,
// which the message box says.
bool TraceToPaths(CImageBitmap* pPicture, CDrawView* pView, int quality, BOOL smooth, PathList& paths) {
  if (!pPicture) return false;
  std::vector<uint8_t> dib;
  NodePieces table;
  if (!pPicture->GetDIB(&dib) || !TraceBitmap(dib, table, quality, smooth)) {
    AfxMessageBox(LoadResString(IDS_DIB_UNREADABLE));
    return false;
  }
  // Swapping with an empty vector releases the bitmap's memory before the paths are built; clear()
  // would keep the capacity.
  std::vector<uint8_t>().swap(dib);
  for (std::vector<PolyNode>& entry : table) {
    if (entry.empty()) continue;
    auto path = std::make_unique<CObjPoly>();
    path->m_nodes = std::move(entry);
    // Counted after the move, so the one subpath spans exactly the nodes just taken over.
    path->m_counts = {path->NodeCount()};
    path->m_nodes.front().flags |= NODE_FIRST;
    path->m_nodes.back().flags |= NODE_LAST | NODE_CLOSED;
    if (pView) {
      for (PolyNode& n : path->m_nodes) {
        n.x = pView->ClientToDocLength(n.x);
        n.y = pView->ClientToDocLength(n.y);
      }
    }
    int total = 0;
    SetSubpathFlags(path->m_nodes.data(), 1, &total, path->m_counts.data());
    path->RecalcBounds();
    paths.push_back(std::move(path));
  }
  return true;
}

// The list only borrows the pointers, so paths must outlive each use of it.
CDrawObjList AsObjectList(const PathList& paths) {
  CDrawObjList list;
  for (const auto& p : paths) list.push_back(p.get());
  return list;
}

// Moves red from the high byte to the low byte, where COLORREF keeps it: 0xFF8000 becomes RGB(255,
// 128, 0), which is 0x000080FF.
COLORREF ColourOf(uint32_t c) { return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

}  // namespace

// The top byte is ignored. For 0xF0F0F0 against white each difference is 15, the sum is 675, and
// the root 25.98 is cut to 25.
int EuclideanColourDistance(uint32_t a, uint32_t b) {
  double sum = 0;
  for (int k = 0; k < 3; ++k) {
    const double d = double((a >> (8 * k)) & 0xFF) - double((b >> (8 * k)) & 0xFF);
    sum += d * d;
  }
  return static_cast<int>(std::sqrt(sum));
}

CObjPoly* VectorizeBitmap(CImageBitmap* pPicture, CDrawView* pView, int quality, BOOL smooth) {
  PathList paths;
  if (!TraceToPaths(pPicture, pView, quality, smooth, paths) || paths.empty()) return nullptr;
  CDrawObjList list = AsObjectList(paths);
  auto* pResult = new CObjPoly(list);
  // Frees the traced objects now that they are combined; list holds dangling pointers from here on
  // and must not be used again.
  paths.clear();
  pResult->DropTinyContours();
  return pResult;
}

BOOL VectorizeBitmapInto(CObjPoly* pObj, CImageBitmap* pPicture, CDrawView* pView, int quality, BOOL smooth) {
  if (!pObj) return FALSE;
  PathList paths;
  BOOL replaced = FALSE;
  if (TraceToPaths(pPicture, pView, quality, smooth, paths) && !paths.empty()) {
    CDrawObjList list = AsObjectList(paths);
    pObj->CombinePaths(list);
    replaced = TRUE;
  }
  paths.clear();
  pObj->DropTinyContours();
  return replaced;
}

void VectorizeChosenColours(CDrawObjList& list, const CImageBitmap& picture,
                            const std::vector<uint32_t>& colours, const std::vector<DWORD>& chosen,
                            CDrawView* pView, int quality, BOOL smooth) {
  // The shorter vector sets the limit, so a colour without a matching flag is not traced.
  for (size_t i = 0; i < colours.size() && i < chosen.size(); ++i) {
    if (chosen[i] != 1) continue;
    // Each colour needs a fresh copy, since isolating one colour works on the bitmap itself and
    // would spoil it for the next.
    std::unique_ptr<CImageBitmap> copy = picture.Clone();
    if (!copy || !copy->IsolateColour(colours[i])) continue;
    CObjPoly* pPath = VectorizeBitmap(copy.get(), pView, quality, smooth);
    if (!pPath) continue;
    // For example, 0xF5F5F5 is at distance 17 from white and gets green, while 0xF0F0F0 at 25
    // keeps its own colour.
    pPath->m_logpen.lopnColor =
        EuclideanColourDistance(colours[i], 0xFFFFFF) >= 20 ? ColourOf(colours[i]) : kGreen;
    list.push_back(pPath);
  }
}

void VectorizeColorImage(CDrawObjList& list, CImageBitmap* pPicture, CDrawView* pView, int quality,
                         BOOL smooth) {
  if (!pPicture) return;
  if (pPicture->GetColorCount() == 2) {
    if (CObjPoly* pPath = VectorizeBitmap(pPicture, pView, quality, smooth)) list.push_back(pPath);
    return;
  }
  // The colours are picked from the same clone that is traced later, so the values looked for
  // belong to the pixels searched.
  std::unique_ptr<CImageBitmap> copy = pPicture->Clone();
  if (!copy) return;
  int n = 0;
  const std::vector<uint32_t> colours = copy->PickTraceColours(&n);
  if (n <= 0 || colours.empty()) return;
  // All flags start at 0, so a colour is traced only if its entry is set to 1 through the pointer
  // given to the dialog.
  std::vector<DWORD> chosen(colours.size(), 0);
  CVectorConvertDlg dlg;
  dlg.SetColors(static_cast<int>(colours.size()), colours.data(), chosen.data());
  if (dlg.DoModal() != IDOK) return;
  CWaitCursor wait;
  VectorizeChosenColours(list, *copy, colours, chosen, pView, quality, smooth);
}
