// Robustness of the document archive: any bytes read as a document file (every stored form, the
// preview picture, the pages and the query rows) either load or raise an exception; a loaded
// document can be written again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/draw_doc.h"
#include "platform/archive/archive.h"
#include "platform/archive/mem_file.h"
#include "platform/framework/message_box.h"

// Writing draws the preview picture, which needs the application but no display.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A missing template is reported and reading goes on; the box is answered at once.
  vel::MessageBoxScript script({IDOK, IDOK, IDOK, IDOK});
  CDrawDoc doc;
  doc.m_bAutoDelete = FALSE;
  try {
    CMemFile file(std::string_view(reinterpret_cast<const char*>(data), size));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    doc.Serialize(ar);
  } catch (const CException&) {
    return 0;
  }
  CMemFile out;
  CArchive ar(&out, CArchive::store);
  ar.m_pDocument = &doc;
  doc.Serialize(ar);
  ar.Close();
  return 0;
}
