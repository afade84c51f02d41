// Robustness of pasted clipboard bytes: any bytes read as the object list of the private clipboard
// format either give drawing objects whose groups are rebuilt and which can be written again, or
// raise an exception with every object read freed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "model/draw_doc.h"
#include "model/one_page.h"
#include "platform/archive/archive.h"
#include "platform/archive/mem_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CDrawDoc doc;
  doc.m_bAutoDelete = FALSE;
  std::vector<std::unique_ptr<CDrawObj>> objects;
  try {
    CMemFile file(std::string_view(reinterpret_cast<const char*>(data), size));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    ReadObjectList(ar, [&objects](CDrawObj* pObj) { objects.emplace_back(pObj); });
    CDrawObjList list;
    for (const auto& p : objects) list.push_back(p.get());
    COnePage page;
    page.RebuildGroupsInList(nullptr, list);
    CMemFile out;
    CArchive store(&out, CArchive::store);
    store.m_pDocument = &doc;
    store.WriteCount(list.size());
    for (const CDrawObj* p : list) store.WriteObject(p);
    store.Close();
  } catch (const CException&) {
  }
  return 0;
}
