// Writes a drawing document of a number of pages, one rectangle on each, for the scripts that run
// the program on a real display (scripts/idle-cpu.sh): make_drawing <file> [pages].
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "model/draw_doc.h"
#include "model/geometry/shape_makers.h"
#include "model/obj_poly.h"
#include "platform/framework/resource_strings.h"
#include "shell/res_string.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_drawing <file> [pages]\n");
    return 2;
  }
  const int pages = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
  vel::SetResourceStringLoader([](UINT id) { return LoadResString(id); });
  auto doc = std::make_unique<CDrawDoc>();
  if (!doc->OnNewDocument()) return 1;
  for (int i = 1; i < pages; ++i) doc->AddPage(-1);
  for (int i = 0; i < pages; ++i) {
    doc->SetCurrentPage(i);
    PolyNode nodes[5];
    MakeRectPath(nodes, 10000, 10000, 60000 + i * 1000, 40000);
    doc->Add(new CObjPoly(nodes, 5));
  }
  doc->SetCurrentPage(0);
  return doc->OnSaveDocument(argv[1]) ? 0 : 1;
}
