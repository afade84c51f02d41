// Robustness of the text record: any bytes read as a text (in the current form, the form with the
// path block but no alignment, and the forms of full character records) either load or raise
// CArchiveException; a loaded text is regenerated, laid out, drawn and written again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "platform/archive/archive.h"
#include "platform/archive/mem_file.h"
#include "platform/framework/message_box.h"
#include "platform/gdi/dc.h"
#include "text/obj_text.h"
#include "text/text_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const int kVersions[] = {10, 8, 9, 5};
  CDrawDoc doc;
  doc.m_nFormatVersion = kVersions[data[0] & 3];
  CObjText text;
  try {
    CMemFile file(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    text.Serialize(ar);
  } catch (const CException&) {
    return 0;
  }
  // A failing character's message is answered at once.
  vel::MessageBoxScript script(std::vector<int>(8, IDOK));
  CCoordMapper mapper;
  mapper.m_pixelsPerUnitX = mapper.m_pixelsPerUnitY = 0.004;
  mapper.m_zoom = 1.0;
  CDC dc;
  CBitmap bitmap;
  dc.CreateCompatibleDC(nullptr);
  bitmap.CreateBitmap(64, 64, 1, 32, nullptr);
  CBitmap* old = dc.SelectObject(&bitmap);
  text.Draw(&dc, &mapper);
  if (!text.m_bFitted && !text.m_pPath) LayoutTextLines(text);
  text.RegenerateGlyphs(&mapper);
  dc.SelectObject(old);
  CMemFile out;
  CArchive ar(&out, CArchive::store);
  text.Serialize(ar);
  ar.Close();
  return 0;
}
