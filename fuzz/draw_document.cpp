// Robustness of the document archive: any bytes read as a document file (every stored form, the
// preview picture, the pages and the query rows) either load or raise an exception; the pages of
// a loaded document can be written again, and what is written reads back and writes the same;
// its data link can be written and read again.
//
// Everything goes through the archive in memory. Writing again takes the pages' records, which
// hold everything read from the file; the whole document's writer would also draw a new preview
// picture for each input, which costs more than the rest of the run and reads nothing. For the
// same reason a whole preview picture in the input is left out before reading (its count becomes
// 0): decoding pictures is the picture target's work (image_memory), and took nine tenths of
// this one's time. A preview count beyond the bytes that follow is kept, for the reader to refuse.
//
// What opens is also drawn, as the first paint and the preview of the next save draw it: the first
// pages go into a small preview picture and, clipped to the update area, onto a small window-like
// bitmap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/exchange/render_page.h"
#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "model/image_bitmap.h"
#include "model/one_page.h"
#include "platform/archive/archive.h"
#include "platform/archive/mem_file.h"
#include "platform/framework/message_box.h"
#include "platform/gdi/dc.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return 0;
}

namespace {

// The input with the bytes of its preview picture left out, when it holds a whole one.
std::vector<uint8_t> WithoutPreviewPicture(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  try {
    CMemFile file(std::string_view(reinterpret_cast<const char*>(data), size));
    CArchive ar(&file, CArchive::load);
    LONG cx = 0, cy = 0, tx = 0, ty = 0;
    DWORD paper = 0;
    std::string format, templateOrLink;
    double zoom = 0;
    ar >> cx >> cy >> paper >> format >> zoom;
    static CDrawDoc probe;
    probe.m_formatString = format;
    const int version = probe.GetFormatVersion();
    if (version == 3 || version == 4 || version == 6) return bytes;
    if (version != 5) ar >> templateOrLink >> tx >> ty;
    const size_t at = size - static_cast<size_t>(ar.GetBytesRemaining());
    DWORD n = 0;
    ar >> n;
    if (n == 0 || n > ar.GetBytesRemaining()) return bytes;
    bytes.erase(bytes.begin() + at, bytes.begin() + at + 4 + n);
    bytes.insert(bytes.begin() + at, 4, 0);
  } catch (const CException&) {
  }
  return bytes;
}

// The document's pages in the archive's form.
std::vector<BYTE> StorePages(CDrawDoc& doc) {
  CMemFile out;
  CArchive ar(&out, CArchive::store);
  ar.m_pDocument = &doc;
  ar.WriteCount(doc.m_pages.size());
  for (const auto& page : doc.m_pages) ar.WriteObject(page.get());
  ar.Close();
  return out.Detach();
}

void LoadPages(CDrawDoc& doc, const std::vector<BYTE>& bytes) {
  CMemFile in(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  CArchive ar(&in, CArchive::load);
  ar.m_pDocument = &doc;
  const DWORD count = ar.ReadCount();
  for (DWORD i = 0; i < count; ++i)
    doc.m_pages.emplace_back(static_cast<COnePage*>(ar.ReadObject(RUNTIME_CLASS(COnePage))));
}

constexpr size_t kDrawnPages = 4;
constexpr int kPictureSide = 48;

void DrawPages(CDrawDoc& doc) {
  for (size_t i = 0; i < doc.m_pages.size() && i < kDrawnPages; ++i) {
    CDrawObjList& objects = doc.m_pages[i]->m_objects;
    CImageBitmap preview;
    RenderPageImage(&preview, &objects, doc.m_workSize.cx, doc.m_workSize.cy, kPictureSide);
    CDC dc;
    CBitmap bitmap;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(kPictureSide, kPictureSide, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    CCoordMapper mapper;
    mapper.m_pixelsPerUnitX = mapper.m_pixelsPerUnitY = 0.0002;
    mapper.m_zoom = 1.0;
    doc.DrawClipped(&objects, &dc, &mapper, CRect(0, 0, kPictureSide, kPictureSide));
    dc.SelectObject(old);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> input = WithoutPreviewPicture(data, size);
  // A missing template is reported and reading goes on; the box is answered at once.
  vel::MessageBoxScript script({IDOK, IDOK, IDOK, IDOK});
  CDrawDoc doc;
  doc.m_bAutoDelete = FALSE;
  try {
    CMemFile file(std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    doc.Serialize(ar);
  } catch (const CException&) {
    return 0;
  }
  // The data link as it would be written. (A template path of the older forms may hold a ';',
  // which the descriptor cannot carry, so the link is not compared after reading it back.)
  const std::string descriptor = doc.BuildDataLinkDescriptor();
  CDrawDoc linked;
  linked.m_bAutoDelete = FALSE;
  linked.ParseDataLinkDescriptor(descriptor);
  DrawPages(doc);
  const std::vector<BYTE> written = StorePages(doc);
  CDrawDoc back;
  back.m_bAutoDelete = FALSE;
  LoadPages(back, written);
  if (StorePages(back) != written) std::abort();
  return 0;
}
