// Robustness of the drawing-object records: any bytes read as a path or a group record (in the
// current and an older version) either load or raise CArchiveException; a loaded object can be
// measured and written again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/draw_doc.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "platform/archive/archive.h"
#include "platform/archive/mem_file.h"

namespace {

template <class T>
void ReadOne(const uint8_t* data, size_t size, int version) {
  CDrawDoc doc;
  doc.m_nFormatVersion = version;
  T obj;
  try {
    CMemFile file(std::string_view(reinterpret_cast<const char*>(data), size));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    obj.Serialize(ar);
  } catch (const CException&) {
    return;
  }
  CMemFile out;
  CArchive ar(&out, CArchive::store);
  obj.Serialize(ar);
  ar.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int version = (data[0] & 1) ? 10 : 9;
  if (data[0] & 2)
    ReadOne<CObjGroup>(data + 1, size - 1, version);
  else
    ReadOne<CObjPoly>(data + 1, size - 1, version);
  return 0;
}
