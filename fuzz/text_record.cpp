// Robustness of the text record: any bytes read as a text (in the current form, the form with the
// path block but no alignment, and the forms of full character records) either load or raise
// CArchiveException; a loaded text is regenerated, laid out, drawn and written again.
//
// The work one input may cause is capped as the document target caps it: a text of more
// characters than a title holds, or with characters or outlines larger than a page, is read and
// written again but not drawn or laid out; so is a text filled with a gradient or a picture of more
// characters, or of larger bounds, than a short title: every character fills the whole bounds
// behind its glyph. Glyphs and fills are built over their whole extent, whatever little of them the
// small image shows, and such texts took most of the run. What they draw is the work of the
// document tests, where the sizes come from real pages.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "platform/archive/archive.h"
#include "platform/archive/mem_file.h"
#include "platform/framework/message_box.h"
#include "platform/gdi/dc.h"
#include "text/obj_text.h"
#include "text/text_layout.h"

namespace {

constexpr int kMaxDrawnChars = 32;
constexpr LONG kMaxDrawnSize = 100000;  // 10 cm
// A text filled with a gradient or a picture fills its whole bounds behind every character.
constexpr int kMaxFilledChars = 16;
constexpr LONG kMaxFilledExtent = 64000;  // 256 pixels at the target's scale

bool WithinDrawingCaps(const CObjText& text, CCoordMapper* pMapper) {
  if (text.m_charCount > kMaxDrawnChars) return false;
  for (int i = 0; i < text.m_charCount; ++i) {
    const TextChar& c = text.CharAt(i);
    for (LONG v : {c.width, c.height, c.outlineWidth})
      if (v < -kMaxDrawnSize || v > kMaxDrawnSize) return false;
  }
  if (!text.m_pGradation && !text.m_pImage) return true;
  if (text.m_charCount > kMaxFilledChars) return false;
  // The bounds the fill covers are those the glyphs give once built, as drawing builds them first.
  std::unique_ptr<CObjText> probe(static_cast<CObjText*>(const_cast<CObjText&>(text).Clone(nullptr, TRUE)));
  probe->RegenerateGlyphs(pMapper);
  const CRect& r = probe->m_position;
  return int64_t{r.right} - r.left <= kMaxFilledExtent && int64_t{r.bottom} - r.top <= kMaxFilledExtent;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return 0;
}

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
  vel::MessageBoxScript script(std::vector<int>(16, IDOK));
  CCoordMapper mapper;
  mapper.m_pixelsPerUnitX = mapper.m_pixelsPerUnitY = 0.004;
  mapper.m_zoom = 1.0;
  if (WithinDrawingCaps(text, &mapper)) {
    CDC dc;
    CBitmap bitmap;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(64, 64, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    text.Draw(&dc, &mapper);
    if (!text.m_bFitted && !text.m_pPath) LayoutTextLines(text);
    text.RegenerateGlyphs(&mapper);
    dc.SelectObject(old);
  }
  CMemFile out;
  CArchive ar(&out, CArchive::store);
  text.Serialize(ar);
  ar.Close();
  return 0;
}
