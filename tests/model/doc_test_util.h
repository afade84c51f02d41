// Helpers of the document tests: documents that open and close files the way the editor does,
// and the stored form of pages for comparing documents.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/draw_doc.h"
#include "model/geometry/shape_makers.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "platform/framework/message_box.h"
#include "shell/res_string.h"
#include "tests/model/model_test_util.h"
#include "view/draw_view.h"

namespace vel::test {

inline CObjPoly* MakeSquare(int l, int t, int r, int b) {
  PolyNode nodes[5];
  MakeRectPath(nodes, l, t, r, b);
  return new CObjPoly(nodes, 5);
}

// A document the test owns (closing does not delete it).
inline std::unique_ptr<CDrawDoc> NewDoc() {
  auto doc = std::make_unique<CDrawDoc>();
  doc->m_bAutoDelete = FALSE;
  return doc;
}

// Opens a file into a fresh document; the texts of the message boxes shown go to shown.
inline std::unique_ptr<CDrawDoc> OpenDoc(const std::string& path, BOOL* pOk,
                                         std::vector<std::string>* shown = nullptr, int answers = 0) {
  auto doc = NewDoc();
  MessageBoxScript script(std::vector<int>(static_cast<size_t>(answers), IDOK));
  *pOk = doc->OnOpenDocument(path.c_str());
  if (shown)
    for (const auto& box : script.Shown()) shown->push_back(box.text);
  return doc;
}

// A document with one page and a view on it.
struct ViewedDoc {
  CDrawDoc doc;
  CDrawView view;
  ViewedDoc() {
    doc.m_bAutoDelete = FALSE;  // the test owns it; letting go of the view closes it
    doc.AddPage(-1);
    doc.AddView(&view);
  }
  ~ViewedDoc() { doc.RemoveView(&view); }
  CDrawObjList& Objects() { return doc.GetCurrentPage()->m_objects; }
};

// A string in the archive's short form: its length in one byte, then its bytes.
inline Bytes& ArchiveString(Bytes& b, const std::string& s) {
  b.s += char(s.size());
  b.s += s;
  return b;
}

// The start of a stored document: A4 work size, white paper, the format string and zoom 1.
inline Bytes DocumentHeader(const std::string& format) {
  Bytes b;
  b.u32(210000).u32(297000).u32(0xFFFFFF);
  ArchiveString(b, format);
  const double zoom = 1.0;
  char raw[8];
  std::memcpy(raw, &zoom, 8);
  b.s.append(raw, 8);
  return b;
}

// The stored form of a page without a view (its own guides).
inline std::string PageBytes(COnePage& page) {
  CDrawView* pView = page.m_pView;
  page.m_pView = nullptr;
  const std::string bytes = StoreBytes(page);
  page.m_pView = pView;
  return bytes;
}

// The pixels of the document's current page drawn into a size x size canvas (one pixel per 100
// units), row after row.
inline std::vector<COLORREF> PagePixels(CDrawDoc& doc, int size) {
  Canvas canvas(size, size);
  CCoordMapper m = PageMapper();
  doc.Draw(&canvas.dc, CRect(0, 0, size, size), &m, nullptr);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) pixels.push_back(canvas.At(x, y));
  return pixels;
}

}  // namespace vel::test
