// Robustness of the metafile reader: any bytes read as a placeable metafile are refused or give
// path objects (into a list, or as one group) that can be measured and written again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dialogs/exchange/metafile_reader.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "platform/archive/archive.h"
#include "platform/archive/mem_file.h"

namespace {

void Store(CDrawObj* pObj) {
  CMemFile out;
  CArchive ar(&out, CArchive::store);
  pObj->Serialize(ar);
  ar.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  {
    CDrawObjList list;
    CMetafileReader reader(&list);
    reader.ConvertWmfBytes(bytes);
    for (CDrawObj* pObj : list) {
      Store(pObj);
      delete pObj;
    }
  }
  CMetafileReader reader(nullptr);
  if (reader.ConvertWmfBytes(bytes) && reader.m_pGroup) {
    CObjGroup* pGroup = reader.m_pGroup;
    Store(pGroup);
    for (CDrawObj* pMember : pGroup->m_members) delete pMember;
    delete pGroup;
  }
  return 0;
}
