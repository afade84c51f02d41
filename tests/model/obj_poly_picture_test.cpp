// Path objects with picture fills: sharing between copies, the stored record, the geometry that
// the picture follows, drawing stretched and tiled pictures through the mapper, and the alpha
// routes on the screen, on a tiled printout and on a printer.
#include "model/obj_poly_picture.h"

#include <gtest/gtest.h>

#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "model/geometry/shape_makers.h"
#include "model/obj_list_geometry.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "platform/archive/archive_exception.h"
#include "platform/framework/message_box.h"
#include "shell/res_string.h"
#include "tests/common/pdf_page.h"
#include "tests/common/test_env.h"
#include "tests/model/model_test_util.h"
#include "tests/model/picture_test_util.h"

using namespace vel::test;

namespace {

// Every colour sample away from edges, where smoothing may mix neighbours.
constexpr int kTolerance = 40;

// The tests read pixel positions off this scale: a document value divided by 100 and multiplied by
// the zoom. At zoom 3, x = 1000 lands on pixel 30. A change of the factor shifts the sample points
// of the screen tests.
CCoordMapper Mapper(double zoom) {
  CCoordMapper m;
  m.m_pixelsPerUnitX = m.m_pixelsPerUnitY = 0.01;  // one pixel per 100 units at zoom 1
  m.m_zoom = zoom;
  return m;
}

// A path without outline filled with a picture of w x h.
std::unique_ptr<CObjPoly> PicturePath(CObjPoly* shape, int w, int h,
                                      const std::function<COLORREF(int, int)>& color,
                                      const std::function<int(int, int)>& alpha = nullptr) {
  // Takes over the raw pointer that the shape makers return, so a caller must not delete the shape
  // as well. A test that hands the path on to a document calls release() on the result.
  std::unique_ptr<CObjPoly> path(shape);
  // No outline, so that samples near the border show the picture or the background and not a pen
  // colour.
  path->m_bPen = FALSE;
  path->m_bBrush = TRUE;
  path->m_pPicture = std::make_unique<CImageData>();
  GivePicture(path->m_pPicture.get(), w, h, color, alpha);
  // Stretching is the default of these tests. Tests of tiling or of no fill mode overwrite it on
  // the returned path before drawing.
  path->m_pPicture->m_nFillMode = CImageData::kFillStretch;
  return path;
}

// The result is a bare pointer without an owner; pass it straight to PicturePath or add it to a
// document.
CObjPoly* Ellipse(int l, int t, int r, int b) {
  PolyNode nodes[13];
  const int n = MakeEllipsePath(nodes, l, t, r, b);
  return new CObjPoly(nodes, n);
}

// A macro, so that a failure is reported at the line of the calling test. It evaluates x and y
// more than once, so pass expressions without side effects.
#define EXPECT_COLOR_NEAR(canvas, x, y, color) \
  EXPECT_LE(ChannelGap((canvas).At(x, y), color), kTolerance) << "at " << (x) << "," << (y)

}  // namespace

TEST(PicturePath, CopiesShareThePictureUntilOneOfThemChangesIt) {
  auto a =
      PicturePath(CreateRectPoly(0, 0, 2000, 1000, nullptr), 8, 4, [](int x, int) { return Halves(x, 8); });
  // Cloned without a document, so the test owns the copy. TRUE asks for the fill to come along;
  // the FALSE case at the end of this test shows the copy without it.
  std::unique_ptr<CObjPoly> b(static_cast<CObjPoly*>(a->Clone(nullptr, TRUE)));
  ASSERT_TRUE(b->m_pPicture);
  EXPECT_EQ(b->m_pPicture->GetBitmap(), a->m_pPicture->GetBitmap());
  EXPECT_EQ(a->m_pPicture->GetBitmap()->m_nRefCount, 2);

  b->SetRect(CRect(0, 0, 4000, 1000));  // twice as wide: the picture's logical width doubles
  // The change has to give b a bitmap of its own first. Otherwise the new logical width would show
  // in a as well, whose width must stay 8 and whose bitmap must fall back to one reference.
  EXPECT_NE(b->m_pPicture->GetBitmap(), a->m_pPicture->GetBitmap());
  EXPECT_EQ(a->m_pPicture->GetBitmap()->m_nRefCount, 1);
  EXPECT_EQ(b->m_pPicture->GetBitmap()->GetLogicalWidth(), 16);
  EXPECT_EQ(a->m_pPicture->GetBitmap()->GetLogicalWidth(), 8);

  std::unique_ptr<CObjPoly> shallow(static_cast<CObjPoly*>(a->Clone(nullptr, FALSE)));
  EXPECT_FALSE(shallow->m_pPicture);
}

TEST(PicturePath, PictureRecordRoundTripsAndDamagedRecordsFail) {
  auto a =
      PicturePath(CreateRectPoly(0, 0, 2000, 1000, nullptr), 6, 3, [](int x, int) { return Halves(x, 6); });
  a->m_pPicture->m_bSaveInside = TRUE;
  a->m_pPicture->m_nFillMode = CImageData::kFillTile;
  a->m_pPicture->m_sizeTile = CSize(700, 800);
  const std::string bytes = StoreBytes(*a);
  EXPECT_EQ(a->m_fillKind, kFillPicture);

  CObjPoly b;
  LoadBytes(b, bytes);
  EXPECT_EQ(b.m_fillKind, kFillPicture);
  EXPECT_FALSE(b.m_pGradient);
  ASSERT_TRUE(b.m_pPicture);
  ASSERT_TRUE(b.m_pPicture->HasLoadedImage());
  EXPECT_EQ(b.m_pPicture->m_nFillMode, CImageData::kFillTile);
  EXPECT_EQ(b.m_pPicture->m_sizeTile, CSize(700, 800));
  // The far corner of the 6 x 3 picture: column 5 lies in the right half, hence blue.
  EXPECT_EQ(b.m_pPicture->GetBitmap()->GetPixel(5, 2), kBlue);
  // Storing the loaded object again catches fields that the checks above don't name.
  EXPECT_EQ(StoreBytes(b), bytes);

  // Cuts off 120 bytes, then 113, and so on down to a single missing byte (120 = 17 * 7 + 1). The
  // start is an unsigned subtraction, so the record must be at least 120 bytes long; otherwise the
  // start would wrap and the loop body wouldn't run.
  for (size_t cut = bytes.size() - 120; cut < bytes.size(); cut += 7) {
    CObjPoly c;
    EXPECT_THROW(LoadBytes(c, bytes.substr(0, cut)), CArchiveException) << cut;
  }
}

TEST(PicturePath, OtherFillsDropThePicture) {
  auto a = PicturePath(CreateRectPoly(0, 0, 2000, 1000, nullptr), 4, 4, [](int, int) { return kRed; });
  // Each setter gets a fresh path, because the one before has already removed the picture it
  // should be tested on.
  a->SetFillColor(kGreen, FALSE);
  EXPECT_FALSE(a->m_pPicture);
  auto b = PicturePath(CreateRectPoly(0, 0, 2000, 1000, nullptr), 4, 4, [](int, int) { return kRed; });
  b->SetGradientFill(GradationRecord{});
  EXPECT_FALSE(b->m_pPicture);
  EXPECT_TRUE(b->m_pGradient);
  auto c = PicturePath(CreateRectPoly(0, 0, 2000, 1000, nullptr), 4, 4, [](int, int) { return kRed; });
  c->SetNoFill();
  EXPECT_FALSE(c->m_pPicture);
}

TEST(PicturePath, PictureFollowsMirroringAndAFailedPictureRotationChangesNothing) {
  auto a =
      PicturePath(CreateRectPoly(0, 0, 1000, 1000, nullptr), 8, 4, [](int x, int) { return Halves(x, 8); });
  // The target frame has its left and right edges swapped (1000 to 0), which asks for a horizontal
  // mirror at the same size. The picture has to turn with the nodes, so its red left column
  // becomes blue.
  a->Transform(CRect(0, 0, 1000, 1000), CRect(1000, 0, 0, 1000));
  EXPECT_EQ(a->m_pPicture->GetBitmap()->GetPixel(0, 0), kBlue);
  EXPECT_EQ(a->m_pPicture->GetBitmap()->GetPixel(7, 0), kRed);

  TempDir dir;
  std::unique_ptr<CObjPoly> b(CreateRectPoly(0, 0, 1000, 1000, nullptr));
  b->m_pPicture = std::make_unique<CImageData>();
  // There is no such file, so the path carries a picture object without an image that could be
  // turned. Rotate and Slant must then leave the nodes alone too, or shape and picture would part.
  b->m_pPicture->LoadFile((dir / "missing.png").string());
  b->m_pPicture->m_nFillMode = CImageData::kFillStretch;
  const std::vector<PolyNode> before = b->m_nodes;
  // Had the turn been applied, the corner (0, 0) would have moved to about (500, -207), so
  // unchanged nodes show that it was given up.
  b->Rotate(45);
  b->Slant(20);
  EXPECT_EQ(b->m_nodes.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_TRUE(b->m_nodes[i].x == before[i].x && b->m_nodes[i].y == before[i].y);
}

TEST(PicturePath, DocumentPointsMapToPicturePixels) {
  auto a =
      PicturePath(CreateRectPoly(1000, 1000, 3000, 2000, nullptr), 20, 10, [](int, int) { return kRed; });
  // The picture's 20 x 10 pixels cover 2000 x 1000 units, 100 units each: (2000 - 1000) / 100 = 10
  // and (1500 - 1000) / 100 = 5.
  EXPECT_EQ(a->DocToPicturePoint(2000, 1500), CPoint(10, 5));
  // 999 / 100 is cut down to 9, the last row. Rounding would give 10, one past the end of the
  // picture.
  EXPECT_EQ(a->DocToPicturePoint(1000, 1999), CPoint(0, 9));
  // Without a picture the answer is (0, 0), even for a point inside the shape.
  std::unique_ptr<CObjPoly> none(CreateRectPoly(0, 0, 10, 10, nullptr));
  EXPECT_EQ(none->DocToPicturePoint(5, 5), CPoint(0, 0));
}

TEST(PicturePath, StretchedPictureLiesOnTheShapeAtEveryZoom) {
  for (double zoom : {1.0, 3.0}) {
    SCOPED_TRACE(zoom);
    const int s = static_cast<int>(zoom);
    auto path =
        PicturePath(Ellipse(1000, 1000, 3000, 2000), 20, 10, [](int x, int) { return Halves(x, 20); });
    Canvas canvas(100, 70);
    CCoordMapper mapper = Mapper(zoom);
    path->Draw(&canvas.dc, &mapper);
    // At zoom 1 the ellipse spans pixels 10 to 30 across and 10 to 20 down, so the colours meet at
    // x = 20 and the samples at 15 and 25 lie in the middle of each half.
    EXPECT_COLOR_NEAR(canvas, 15 * s, 15 * s, kRed);
    EXPECT_COLOR_NEAR(canvas, 25 * s, 15 * s, kBlue);
    EXPECT_EQ(canvas.At(5 * s, 5 * s), kWhite);
    EXPECT_EQ(canvas.At(31 * s, 15 * s), kWhite);
    EXPECT_EQ(canvas.At(10 * s + 1, 10 * s + 1), kWhite);  // inside the rectangle, outside the ellipse
  }
}

TEST(PicturePath, TiledPictureRepeatsFromTheTopLeftCorner) {
  for (int zoom : {1, 2}) {
    SCOPED_TRACE(zoom);
    auto path = PicturePath(CreateRectPoly(0, 0, 4000, 2000, nullptr), 20, 10,
                            [](int x, int) { return Halves(x, 20); });
    // The tile size is in document units, so the repeat distance grows with the zoom: 10 pixels at
    // zoom 1, 20 at zoom 2.
    path->m_pPicture->m_nFillMode = CImageData::kFillTile;
    path->m_pPicture->m_sizeTile = CSize(1000, 500);  // 10 x 5 pixels at zoom 1
    Canvas canvas(100, 50);
    CCoordMapper mapper = Mapper(zoom);
    path->Draw(&canvas.dc, &mapper);
    // 4000 units hold four tiles of 1000. Within each, the halves meet at 5 * zoom, which puts 2
    // and 7 well inside red and blue.
    for (int tile = 0; tile < 4; ++tile) {
      const int left = tile * 10 * zoom;
      EXPECT_COLOR_NEAR(canvas, left + 2 * zoom, 2 * zoom, kRed);
      EXPECT_COLOR_NEAR(canvas, left + 7 * zoom, 2 * zoom, kBlue);
      // 17 lies in the fourth row of tiles (15 to 20), which shows that the pattern repeats
      // downwards too.
      EXPECT_COLOR_NEAR(canvas, left + 2 * zoom, 17 * zoom, kRed);
    }
    EXPECT_EQ(canvas.At(40 * zoom + 3, 5), kWhite);
  }

  // No fill mode, or a tile smaller than a pixel, draws nothing.
  for (auto [mode, tile] : {std::pair{CImageData::kFillNone, CSize(1000, 500)},
                            std::pair{CImageData::kFillTile, CSize(1000, 20)}}) {
    auto path = PicturePath(CreateRectPoly(0, 0, 4000, 2000, nullptr), 20, 10, [](int, int) { return kRed; });
    path->m_pPicture->m_nFillMode = mode;
    // The second size is 10 pixels wide but 20 * 0.01 = 0.2 pixels high, so the height alone is
    // enough to stop the drawing.
    path->m_pPicture->m_sizeTile = tile;
    Canvas canvas(50, 30);
    CCoordMapper mapper = Mapper(1);
    path->Draw(&canvas.dc, &mapper);
    EXPECT_EQ(canvas.At(5, 5), kWhite);
  }
}

TEST(PicturePath, AlphaPictureShowsWhatLiesBelowOnTheScreen) {
  struct Case {
    const char* name;
    BOOL alphaEffect;
    bool alphaPlane;
    BOOL deviceOrigin;
    BOOL tile;
    COLORREF left, right;
  };
  // The picture covers pixels 10 to 50 and its halves meet at 30. The left sample at 20 therefore
  // shows the red below when alpha counts, and blue when there is no alpha plane or the effect is
  // off. The right sample at 40 is opaque.
  const Case cases[] = {
      {"screen", TRUE, true, FALSE, FALSE, kRed, kBlue},
      {"device origin", TRUE, true, TRUE, FALSE, kRed, kBlue},
      // Off the tile (and its margin of 5 pixels) nothing is drawn, neither below nor above.
      {"tile of a tiled print", TRUE, true, TRUE, TRUE, kRed, kWhite},
      {"no alpha plane", TRUE, false, FALSE, FALSE, kBlue, kBlue},
      {"switch off", FALSE, true, FALSE, FALSE, kBlue, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const COLORREF red = kRed;
    std::unique_ptr<CObjPoly> under(CreateRectPoly(0, 0, 6000, 4000, &red));
    auto path = PicturePath(
        CreateRectPoly(1000, 1000, 5000, 3000, nullptr), 20, 10, [](int, int) { return kBlue; },
        c.alphaPlane ? std::function<int(int, int)>([](int x, int) { return x < 10 ? 0 : 255; }) : nullptr);
    path->m_pPicture->m_bAlphaEffect = c.alphaEffect;
    Canvas canvas(60, 40);
    CCoordMapper mapper = Mapper(1);
    mapper.m_bDeviceOrigin = c.deviceOrigin;
    mapper.m_bClip = c.tile;
    // Set for each case, but it should matter just where m_bClip is on. There the tile ends at 30
    // and its margin at 35, so the sample at 40 stays white.
    mapper.m_clipRect = CRect(0, 0, 30, 40);
    // Both objects go through the same mapper, bottom one first; the alpha picture needs the red
    // already on the canvas.
    under->Draw(&canvas.dc, &mapper);
    path->Draw(&canvas.dc, &mapper);
    EXPECT_COLOR_NEAR(canvas, 20, 20, c.left);
    EXPECT_COLOR_NEAR(canvas, 40, 20, c.right);
    // Outside the picture's frame: laying it over the canvas must leave its surroundings as they
    // were.
    EXPECT_COLOR_NEAR(canvas, 5, 5, kRed);
  }
}

TEST(PicturePath, PrintedAlphaPictureIsLaidOverTheObjectsBelowIt) {
  TempDir dir;
  const std::string pdf = (dir / "alpha.pdf").string();
  const PdfPrinterSettings printer = PdfPrinter(pdf, 100, 80, 50);
  CCoordMapper mapper;
  // 100 device pixels an inch, the same figure that RenderPage gets below, so the samples can be
  // given in device pixels.
  mapper.m_pixelsPerUnitX = mapper.m_pixelsPerUnitY = 100 * kInchPerDocUnit;
  mapper.m_zoom = 1.0;
  mapper.m_bDeviceOrigin = TRUE;

  // Page 1: a red rectangle below a picture whose left half is transparent. Page 2: the same
  // picture, half transparent everywhere, alone on its page: it is laid over white once.
  CDrawDoc doc;
  doc.AddPage(-1);
  const COLORREF red = kRed;
  CObjPoly* under = CreateRectPoly(0, 0, 60000, 40000, &red);
  doc.Add(under);
  // A blue picture with alpha on a page of its own document, which owns it.
  auto addPicture = [](CDrawDoc& d, const std::function<int(int, int)>& alpha) {
    // release() passes ownership to the document, which the returned pointer must not outlive.
    CObjPoly* p = PicturePath(
                      CreateRectPoly(10000, 10000, 50000, 30000, nullptr), 20, 10,
                      [](int, int) { return kBlue; }, alpha)
                      .release();
    p->m_pPicture->m_bAlphaEffect = TRUE;
    d.Add(p);
    return p;
  };
  CObjPoly* over = addPicture(doc, [](int x, int) { return x < 10 ? 0 : 255; });
  // A document of its own, so that the red rectangle of the first one doesn't count as lying below
  // this picture.
  CDrawDoc doc2;
  doc2.AddPage(-1);
  // 128 and 129 are both about half of 255, so either half of the picture gives nearly the same
  // blend.
  CObjPoly* alone = addPicture(doc2, [](int x, int) { return x < 10 ? 128 : 129; });

  CDC dc;
  ASSERT_TRUE(dc.CreatePdfPrinterDC(printer));
  ASSERT_GT(dc.StartDoc("alpha"), 0);
  dc.StartPage();
  // Same order as in the document, bottom object first.
  under->Draw(&dc, &mapper);
  over->Draw(&dc, &mapper);
  dc.EndPage();
  dc.StartPage();
  alone->Draw(&dc, &mapper);
  dc.EndPage();
  // The document has to be ended before the file is rendered below.
  ASSERT_GT(dc.EndDoc(), 0);

  ImgBitmap page1, page2;
  ASSERT_TRUE(RenderPage(pdf, 1, 100, dir, &page1));
  ASSERT_TRUE(RenderPage(pdf, 2, 100, dir, &page2));
  // The picture spans about (39, 39) to (197, 118) device pixels.
  auto at = [](const ImgBitmap& b, int x, int y) {
    // Starts as black, which none of the checks below expects, so a read that sets nothing makes
    // them fail.
    COLORREF c = 0;
    // The row comes before the column here; the lambda swaps them so that the checks can say x, y.
    ImgGetPixelColor(b, y, x, &c);
    return c;
  };
  // The halves meet at about x = 118, so 80 falls in the transparent half and 160 in the opaque
  // one.
  EXPECT_LE(ChannelGap(at(page1, 80, 80), kRed), kTolerance);
  EXPECT_LE(ChannelGap(at(page1, 160, 80), kBlue), kTolerance);
  EXPECT_LE(ChannelGap(at(page1, 20, 20), kRed), kTolerance);
  const COLORREF half = at(page2, 120, 80);
  // One blend over white leaves 255 * (1 - 128 / 255) = 127 of red. A second blend would leave
  // about 63, far outside the margin of 12.
  EXPECT_NEAR(GetRValue(half), 127, 12);  // white and blue in equal parts, blended once
  EXPECT_NEAR(GetBValue(half), 255, 12);
  EXPECT_EQ(at(page2, 20, 20), kWhite);
}

TEST(PicturePath, ObjectListsGiveFlatObjectsAHeightAndSkipHiddenOnes) {
  CDrawObjList list;
  const COLORREF red = kRed;
  std::unique_ptr<CObjPoly> flat(CreateRectPoly(1000, 1000, 3000, 1000, &red));
  std::unique_ptr<CObjPoly> hidden(CreateRectPoly(0, 0, 5000, 5000, &red));
  hidden->m_bHidden = TRUE;
  // The list holds plain pointers; the unique_ptrs above keep the objects alive.
  list.push_back(flat.get());
  list.push_back(hidden.get());
  Canvas canvas(60, 60);
  CCoordMapper mapper = Mapper(1);
  DrawObjectList(&canvas.dc, CRect(0, 0, 60, 60), &mapper, list);
  // The top and bottom were both 1000. Drawing the list changes the object itself: its bottom
  // moves down by 1000 units.
  EXPECT_EQ(flat->m_position, CRect(1000, 1000, 3000, 2000));
  // Pixel 45 is unit 4500, inside the hidden square and outside the flat object, so red here would
  // mean that the hidden one was drawn.
  EXPECT_EQ(canvas.At(45, 45), kWhite);
}

TEST(PicturePath, DrawingUpToAnObjectDrawsOnlyWhatLiesBelowIt) {
  const COLORREF red = kRed, green = kGreen;
  std::unique_ptr<CObjPoly> below(CreateRectPoly(0, 0, 2000, 2000, &red));
  std::unique_ptr<CObjPoly> self(CreateRectPoly(2000, 0, 4000, 2000, &green));
  std::unique_ptr<CObjPoly> above(CreateRectPoly(0, 0, 4000, 2000, &green));
  CDrawObjList list{below.get(), self.get(), above.get()};
  CCoordMapper mapper = Mapper(1);
  Canvas canvas(50, 30);
  DrawObjectsUpTo(&canvas.dc, CRect(0, 0, 50, 30), &mapper, list, self.get());
  // The object on top would have turned this green.
  EXPECT_EQ(canvas.At(10, 10), kRed);
  // Covered by both the named object and the one above it; white shows that neither was drawn.
  EXPECT_EQ(canvas.At(30, 10), kWhite);

  // The first object of a list has only itself below it.
  Canvas first(50, 30);
  // An edge case: the named object itself is drawn here, unlike in the call above, where drawing
  // stopped before it.
  DrawObjectsUpTo(&first.dc, CRect(0, 0, 50, 30), &mapper, list, below.get());
  EXPECT_EQ(first.At(10, 10), kRed);
  EXPECT_EQ(first.At(30, 10), kWhite);
}

// ---- cutting a picture with a shape ------------------------------------------------------------

namespace {

// A page with a picture object of 2000 x 1000 units whose 20 x 10 picture is red on the left and
// blue on the right (a pixel is 100 units), and an object above it.
struct CropPage {
  CDrawDoc doc;
  CObjPoly* picture;
  CObjPoly* above;
  CropPage() {
    doc.m_bAutoDelete = FALSE;
    doc.AddPage(-1);
    picture = PicturePath(CreateRectPoly(0, 0, 2000, 1000, nullptr), 20, 10, [](int x, int) {
                return Halves(x, 20);
              }).release();
    doc.Add(picture);
    // Lies far from the picture and has none of its own. It serves to show where a shape ends up
    // in the stacking order, and as an object that can't be cut.
    above = CreateRectPoly(5000, 5000, 6000, 6000, nullptr);
    doc.Add(above);
  }
  // The document takes ownership and puts the shape on top, so a later place right above the
  // picture proves that it was moved.
  CObjPoly* AddShape(CObjPoly* shape) {
    doc.Add(shape);
    return shape;
  }
  std::vector<CDrawObj*> Order() {
    const CDrawObjList& objects = doc.GetCurrentPage()->m_objects;
    return std::vector<CDrawObj*>(objects.begin(), objects.end());
  }
};

}  // namespace

TEST(PictureCrop, AShapeOverThePictureTakesThePartUnderItAndGoesRightAboveIt) {
  CropPage page;
  CObjPoly* shape = page.AddShape(Ellipse(1000, 200, 1600, 800));
  // The cut has to replace this fill, not just add a picture beside it.
  shape->SetGradientFill(GradationRecord{});
  vel::MessageBoxScript script;
  EXPECT_EQ(CropImageInside(nullptr, page.picture, shape), shape);
  EXPECT_TRUE(script.Shown().empty());
  EXPECT_EQ(page.Order(), (std::vector<CDrawObj*>{page.picture, shape, page.above}));
  // The source is hidden, not removed: it keeps its place in the order and its full picture.
  EXPECT_TRUE(page.picture->m_bHidden);
  ASSERT_TRUE(shape->m_pPicture && shape->m_pPicture->GetBitmap());
  EXPECT_EQ(shape->m_pGradient, nullptr);
  EXPECT_TRUE(shape->m_bBrush);
  EXPECT_TRUE(shape->m_pPicture->m_bSaveInside);
  EXPECT_EQ(shape->m_pPicture->m_nFillMode, CImageData::kFillStretch);
  // Pixels 10 to 16 across and 2 to 8 down: all of them from the blue half, in a copy of its own.
  const CImageBitmap& cut = *shape->m_pPicture->GetBitmap();
  EXPECT_NE(&cut, page.picture->m_pPicture->GetBitmap());
  EXPECT_EQ(page.picture->m_pPicture->GetBitmap()->GetWidth(), 20);
  // Both end pixels count: 1000 / 100 = 10 to 1600 / 100 = 16 makes 7, not 6. The same holds
  // downwards, from 2 to 8.
  EXPECT_EQ(cut.GetWidth(), 7);
  EXPECT_EQ(cut.GetHeight(), 7);
  for (int y = 0; y < cut.GetHeight(); ++y)
    for (int x = 0; x < cut.GetWidth(); ++x) EXPECT_EQ(cut.GetPixel(x, y), kBlue) << x << "," << y;
  EXPECT_EQ(shape->m_position, CRect(1000, 200, 1600, 800));
}

TEST(PictureCrop, AShapeOverTheEdgeMovesInsideWhenTheUserAgreesAndALargerOneIsRefused) {
  // The picture spans 0 to 2000 by 0 to 1000. A shape that sticks out is shifted by its overhang
  // and keeps its size: 300 too far right and 100 too low turns (1700, 600) into (1400, 500). One
  // unit too wide or too tall is refused with a notice, and no move is offered.
  struct Case {
    const char* what;
    CRect shape;
    std::vector<int> answers;
    std::vector<UINT> shown;
    bool cut;
    CRect after;
  } cases[] = {
      {"over the left and top edges", {-300, -200, 300, 400}, {IDOK}, {59468}, true, {0, 0, 600, 600}},
      {"over the right and bottom edges",
       {1700, 600, 2300, 1100},
       {IDOK},
       {59468},
       true,
       {1400, 500, 2000, 1000}},
      {"move declined", {-300, -200, 300, 400}, {IDCANCEL}, {59468}, false, {-300, -200, 300, 400}},
      {"wider than the picture", {0, 0, 2001, 500}, {IDOK}, {59467}, false, {0, 0, 2001, 500}},
      {"taller than the picture", {0, 0, 500, 1001}, {IDOK}, {59467}, false, {0, 0, 500, 1001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new page for each case, since a successful cut hides the picture.
    CropPage page;
    CObjPoly* shape =
        page.AddShape(CreateRectPoly(c.shape.left, c.shape.top, c.shape.right, c.shape.bottom, nullptr));
    vel::MessageBoxScript script(c.answers);
    CObjPoly* result = CropImageInside(nullptr, page.picture, shape);
    EXPECT_EQ(result, c.cut ? shape : nullptr);
    std::vector<UINT> shown;
    for (const auto& box : script.Shown()) {
      // The refusal is known by its text and type, the offer to move by its type alone. Any other
      // box becomes 0, which no case expects.
      shown.push_back(box.text == LoadResString(59467) && box.type == MB_OK ? 59467u
                      : box.type == (MB_OKCANCEL | MB_ICONEXCLAMATION)      ? 59468u
                                                                            : 0u);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(shape->m_position, c.after);
    EXPECT_EQ(page.picture->m_bHidden != FALSE, c.cut);
    EXPECT_EQ(shape->m_pPicture != nullptr, c.cut);
  }
}

TEST(PictureCrop, NothingIsCutWithoutAPictureOrAClosedShapeAndAPicturedShapeOnlyMovesAbove) {
  CropPage page;
  vel::MessageBoxScript script;
  // The last point differs from the first, so the path stays open and has no inside to cut with.
  PolyNode line[3] = {{NODE_FIRST | NODE_LINE, 0, 0}, {NODE_LINE, 500, 500}, {NODE_LINE | NODE_LAST, 900, 0}};
  CObjPoly* open = page.AddShape(new CObjPoly(line, 3));
  EXPECT_EQ(CropImageInside(nullptr, page.picture, open), nullptr);
  CObjPoly* plain = page.AddShape(CreateRectPoly(0, 0, 100, 100, nullptr));
  EXPECT_EQ(CropImageInside(nullptr, page.above, plain), nullptr);
  // A shape with a picture of its own keeps it, whatever its size.
  CObjPoly* pictured =
      page.AddShape(PicturePath(CreateRectPoly(-500, 0, 3000, 100, nullptr), 4, 4, [](int, int) {
                      return kGreen;
                    }).release());
  // At 3500 units this is wider than the picture and sticks out on both sides, yet no box appears:
  // the size and position checks don't apply to a shape that brings its own picture.
  EXPECT_EQ(CropImageInside(nullptr, page.picture, pictured), pictured);
  EXPECT_TRUE(script.Shown().empty());
  // Only the pictured shape has moved; the two refused ones stay on top in the order they were
  // added.
  EXPECT_EQ(page.Order(), (std::vector<CDrawObj*>{page.picture, pictured, page.above, open, plain}));
  // Nothing was taken from the picture, so it stays visible.
  EXPECT_FALSE(page.picture->m_bHidden);
  EXPECT_EQ(pictured->m_pPicture->GetBitmap()->GetPixel(0, 0), kGreen);
  EXPECT_TRUE(pictured->m_pPicture->m_bSaveInside);
  EXPECT_EQ(pictured->m_position, CRect(-500, 0, 3000, 100));
}
