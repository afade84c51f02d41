// A drawing holding every kind of content (the five gradient kinds, pictures stretched and tiled,
// kept inside the document and by their path, an embedded file, nested groups) comes back from
// its file record for record, and draws the same pixels as before it was saved.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "model/draw_ole_obj.h"
#include "model/gradation.h"
#include "model/image_data.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "tests/common/test_env.h"
#include "tests/model/doc_test_util.h"
#include "tests/model/model_test_util.h"
#include "tests/model/picture_test_util.h"

namespace {

namespace fs = std::filesystem;
using vel::test::FilledRectPath;
using vel::test::GivePicture;
using vel::test::kBlue;
using vel::test::kGreen;
using vel::test::kRed;
using vel::test::MakeSquare;
using vel::test::NewDoc;
using vel::test::OpenDoc;
using vel::test::PageBytes;

constexpr int kPage = 200;  // the canvas: 200 x 200 pixels for 20,000 x 20,000 units

// A PNG file whose left half is one colour and right half another.
void WritePng(const fs::path& path, int w, int h, COLORREF left, COLORREF right) {
  CImageBitmap image;
  vel::test::FillPicture(&image, w, h, [&](int x, int) { return x < w / 2 ? left : right; });
  ASSERT_TRUE(image.SaveFile(path.string(), CImageBitmap::kTypePng, -1, 0));
}

CObjPoly* PicturePath(int l, int t, int r, int b) {
  CObjPoly* p = FilledRectPath(l, t, r, b, 0x808080);
  p->m_pPicture = std::make_unique<CImageData>();
  return p;
}

void Fill(CDrawDoc& doc, const fs::path& dir) {
  doc.DeleteAllPages();
  doc.AddPage(-1);
  // One path of each gradient kind along the top.
  const int kinds[] = {kGradLinear, kGradCircular, kGradConical, kGradElliptical, kGradRectangular};
  for (int i = 0; i < 5; ++i) {
    CObjPoly* p = FilledRectPath(i * 4000, 0, i * 4000 + 3500, 3500, 0);
    GradationRecord rec = DefaultGradation();
    rec.kind = kinds[i];
    p->SetGradientFill(rec);
    doc.Add(p);
  }
  // A picture kept in the document, stretched; one read from its file, tiled.
  CObjPoly* inside = PicturePath(0, 5000, 6000, 9000);
  GivePicture(inside->m_pPicture.get(), 12, 8, [](int x, int) { return vel::test::Halves(x, 12); });
  inside->m_pPicture->m_nFillMode = CImageData::kFillStretch;
  inside->m_pPicture->m_bSaveInside = TRUE;
  doc.Add(inside);
  WritePng(dir / "tile.png", 10, 10, kGreen, kRed);
  CObjPoly* byPath = PicturePath(7000, 5000, 15000, 9000);
  byPath->m_pPicture->LoadFile((dir / "tile.png").string());
  ASSERT_TRUE(byPath->m_pPicture->HasLoadedImage());
  byPath->m_pPicture->m_nFillMode = CImageData::kFillTile;
  byPath->m_pPicture->m_sizeTile = CSize(2000, 2000);
  doc.Add(byPath);
  // An embedded picture file.
  WritePng(dir / "embedded.png", 40, 20, kBlue, kRed);
  auto* ole = new CDrawOleObj(CRect(0, 11000, 0, 11000));
  ole->m_pClientItem = new CDrawItem(&doc, ole);
  ASSERT_TRUE(ole->m_pClientItem->CreateFromFile((dir / "embedded.png").c_str()));
  ASSERT_TRUE(ole->m_pClientItem->UpdateExtent());
  doc.Add(ole);
  // A group inside a group.
  CObjPoly* a = MakeSquare(16000, 11000, 17000, 12000);
  CObjPoly* b = MakeSquare(18000, 11000, 19000, 12000);
  CObjPoly* c = MakeSquare(16000, 13000, 17000, 14000);
  auto* inner = new CObjGroup(CDrawObjList{a, b}, nullptr, nullptr);
  auto* outer = new CObjGroup(CDrawObjList{inner, c}, nullptr, nullptr);
  for (CDrawObj* o : CDrawObjList{a, b, inner, c, outer}) doc.Add(o);
  // A second page.
  doc.AddPage(-1);
  doc.Add(FilledRectPath(1000, 1000, 2000, 2000, 0x123456));
  doc.SetCurrentPage(0);
  doc.m_workSize = CSize(20000, 20000);
}

std::vector<COLORREF> Render(CDrawDoc& doc) {
  doc.SetCurrentPage(0);
  return vel::test::PagePixels(doc, kPage);
}

}  // namespace

TEST(DocumentContents, EveryKindOfContentComesBackFromTheFileAndDrawsTheSame) {
  vel::test::PrivateFolders folders;
  vel::test::TempDir dir;
  const std::string file = (dir / "all.vrd").string();

  auto doc = NewDoc();
  Fill(*doc, dir.path());
  const std::vector<COLORREF> before = Render(*doc);
  std::vector<std::string> pages;
  for (auto& page : doc->m_pages) pages.push_back(PageBytes(*page));
  const std::vector<uint8_t> embedded = [&] {
    const std::string bytes = vel::test::ReadFileBytes(dir / "embedded.png");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  }();
  ASSERT_TRUE(doc->OnSaveDocument(file.c_str()));
  doc->OnCloseDocument();
  doc.reset();

  BOOL ok = FALSE;
  auto back = OpenDoc(file, &ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(back->GetPageCount(), 2);
  for (int p = 0; p < 2; ++p) EXPECT_EQ(PageBytes(*back->m_pages[p]), pages[p]) << "page " << p;

  CDrawObjList& objects = back->m_pages[0]->m_objects;
  int gradients = 0, pictures = 0, items = 0;
  for (CDrawObj* o : objects) {
    if (auto* p = dynamic_cast<CObjPoly*>(o)) {
      gradients += p->m_pGradient != nullptr;
      pictures += p->m_pPicture && p->m_pPicture->HasLoadedImage();
    } else if (auto* ole = dynamic_cast<CDrawOleObj*>(o)) {
      ASSERT_NE(ole->m_pClientItem, nullptr);
      EXPECT_EQ(ole->m_pClientItem->GetPackageBytes(), embedded);
      ++items;
    }
  }
  EXPECT_EQ(gradients, 5);
  EXPECT_EQ(pictures, 2);
  EXPECT_EQ(items, 1);

  const std::vector<COLORREF> after = Render(*back);
  int differing = 0;
  for (size_t i = 0; i < before.size(); ++i) differing += before[i] != after[i];
  EXPECT_EQ(differing, 0);
  // The render is not blank: the gradient row, the pictures and the embedded file all show.
  EXPECT_NE(after[20 * kPage + 20], 0xFFFFFFu);
  EXPECT_EQ(after[70 * kPage + 10], kRed);        // left half of the stretched picture
  EXPECT_EQ(after[70 * kPage + 50], kBlue);       // right half
  EXPECT_NE(after[115 * kPage + 10], 0xFFFFFFu);  // the embedded picture
  back->OnCloseDocument();
}
