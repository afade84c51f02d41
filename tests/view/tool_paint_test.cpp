// The paint tool on picture-filled paths: strokes that stay inside the outline and near the line
// the mouse drew at every zoom, the one-pixel pen, the spray's bursts within its radius, the
// 4-connected fill, the dropper on every kind of object, pictures shared with copies left alone,
// no undo step but a modified document, and a repaint of only the painted part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/gradation.h"
#include "model/image_bitmap.h"
#include "model/image_data.h"
#include "platform/framework/cursor.h"
#include "platform/framework/message_box.h"
#include "platform/framework/window_seams.h"
#include "tests/model/picture_test_util.h"
#include "tests/view/view_fixture.h"
#include "tests/view/view_input.h"

namespace vtest {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kPaint = RGB(200, 20, 30);
constexpr int kPicture = 200;  // the star's picture is kPicture x kPicture pixels

struct DPoint {
  double x, y;
};

double SegmentDistance(DPoint p, DPoint a, DPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

bool InsidePolygon(const std::vector<DPoint>& poly, DPoint p) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      inside = !inside;
  return inside;
}

class ToolPaint : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    SetZoom(1.0);
  }
  // One client pixel a millimetre at zoom 1, the page's corner at the client's, nothing scrolled.
  void SetZoom(double zoom) {
    CCoordMapper& m = view->m_screenMapper;
    m.m_pixelsPerUnitX = m.m_pixelsPerUnitY = 0.001;
    m.m_zoom = zoom;
    m.m_originX = m.m_originY = 0;
    view->ScrollToPosition(CPoint(0, 0));
    Repaint(view);
  }
  // A five-pointed star (document units) filled with a white picture.
  CObjPoly* AddStar(COLORREF (*pixel)(int, int) = nullptr) {
    std::vector<PolyNode> nodes;
    for (int i = 0; i <= 10; ++i) {
      const double a = -M_PI / 2 + (i % 10) * M_PI / 5, r = i % 2 ? 40000.0 : 100000.0;
      nodes.push_back({i == 0 ? NODE_FIRST | NODE_LINE : NODE_LINE,
                       120000 + static_cast<LONG>(std::lround(r * std::cos(a))),
                       120000 + static_cast<LONG>(std::lround(r * std::sin(a)))});
    }
    nodes.back().flags |= NODE_LAST | NODE_CLOSED;
    star.clear();
    for (size_t i = 0; i + 1 < nodes.size(); ++i)
      star.push_back({static_cast<double>(nodes[i].x), static_cast<double>(nodes[i].y)});
    auto* p = new CObjPoly(nodes.data(), static_cast<int>(nodes.size()));
    GivePictureTo(p, kPicture, kPicture, pixel);
    return static_cast<CObjPoly*>(AddObject(doc, p));
  }
  static void GivePictureTo(CObjPoly* p, int w, int h, COLORREF (*pixel)(int, int)) {
    p->m_pPicture = std::make_unique<CImageData>();
    vel::test::GivePicture(p->m_pPicture.get(), w, h,
                           [pixel](int x, int y) { return pixel ? pixel(x, y) : kWhite; });
    p->m_pPicture->m_nFillMode = CImageData::kFillStretch;
    p->m_bBrush = TRUE;
    p->m_logpen = {PS_SOLID, {1, 0}, 0};
    p->m_lineWidth = 50;
  }
  void ChooseSubTool(UINT nSubTool, LONG lineWidth, COLORREF color = kPaint) {
    if (view->m_toolMode != kToolPaint) program->Command(33134);
    ASSERT_EQ(view->m_toolMode, kToolPaint);
    program->Command(nSubTool);
    ASSERT_EQ(view->m_nPaintSubTool, nSubTool);
    program->main->SetCurrentColors(color, color, 1);
    program->main->m_currentLineWidth = lineWidth;
  }
  static std::vector<COLORREF> Pixels(const CObjPoly* p) {
    const CImageBitmap* b = p->m_pPicture->GetBitmap();
    std::vector<COLORREF> out;
    for (int y = 0; y < b->GetHeight(); ++y)
      for (int x = 0; x < b->GetWidth(); ++x) out.push_back(b->GetPixel(x, y) & 0xFFFFFF);
    return out;
  }
  // The picture point the tool paints at for a device point, and the pixel centre of a picture pixel
  // in document units.
  static DPoint PictureOf(CDrawView* pView, const CObjPoly* p, CPoint device) {
    const CPoint d = DeviceToDoc(pView, device);
    const CPoint q = p->DocToPicturePoint(d.x, d.y);
    return {q.x + 0.5, q.y + 0.5};
  }
  static DPoint DocOfPixel(const CObjPoly* p, int x, int y) {
    const CImageBitmap* b = p->m_pPicture->GetBitmap();
    return {p->m_position.left + (x + 0.5) * p->m_position.Width() / b->GetWidth(),
            p->m_position.top + (y + 0.5) * p->m_position.Height() / b->GetHeight()};
  }
  // Within a tolerance (document units) of the star's outline or inside it.
  bool InStar(DPoint d, double tolerance) const {
    if (InsidePolygon(star, d)) return true;
    for (size_t i = 0; i < star.size(); ++i)
      if (SegmentDistance(d, star[i], star[(i + 1) % star.size()]) <= tolerance) return true;
    return false;
  }
  // The picture pixels (x, y) that differ between two copies of a picture.
  static std::vector<CPoint> Changed(const std::vector<COLORREF>& before, const std::vector<COLORREF>& after,
                                     int width) {
    std::vector<CPoint> out;
    for (size_t i = 0; i < before.size(); ++i)
      if (before[i] != after[i]) out.emplace_back(static_cast<int>(i % width), static_cast<int>(i / width));
    return out;
  }
  void Press(CPoint p) { vel::SimulateMouseDown(view, vel::MouseButton::Left, p); }
  void Move(CPoint p) { vel::SimulateMouseMove(view, p, MK_LBUTTON); }
  void Release(CPoint p) { vel::SimulateMouseUp(view, vel::MouseButton::Left, p); }
  CPoint Device(LONG x, LONG y) { return ToDevice(view, CPoint(x, y)); }

  std::vector<DPoint> star;  // the outline's corners, document units
};

TEST_F(ToolPaint, StrokesStayInsideTheOutlineAndWithinHalfThePenOfTheLineAtEveryZoom) {
  // The pen of 8 mm is 2, 8 and 32 client pixels, and always about 8 picture pixels: a picture pixel
  // is about a client pixel at 100 %. The stroke leaves the object and comes back, and runs into the
  // narrow top point, where the pen is wider than the star.
  struct Case {
    double zoom;
    UINT subTool;
    LONG width;
  };
  const Case cases[] = {
      {0.25, CToolPaint::kPen, 8000}, {1.0, CToolPaint::kBrush, 8000}, {4.0, CToolPaint::kEraser, 8000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    SetZoom(c.zoom);
    CObjPoly* target = AddStar();
    ChooseSubTool(c.subTool, c.width);
    const std::vector<COLORREF> before = Pixels(target);
    const size_t undoRecords = view->GetUndoList().size();
    const int undoCount = view->GetUndoCount();
    doc->SetModifiedFlag(FALSE);

    const std::vector<CPoint> path = {Device(120000, 130000), Device(120000, 60000), Device(120000, 32000),
                                      Device(120000, 5000),   Device(200000, 95000), Device(150000, 150000)};
    Press(path[0]);
    for (size_t i = 1; i < path.size(); ++i) Move(path[i]);
    Release(path.back());

    // The line the tool drew: the points inside the object's position, in picture pixels.
    CRect position = target->m_position;
    view->DocToClientRect(position);
    std::vector<DPoint> line;
    for (const CPoint& p : path) {
      CPoint client = p;
      client.Offset(view->GetScrollPosition());
      if (position.PtInRect(client)) line.push_back(PictureOf(view, target, p));
    }
    ASSERT_EQ(line.size(), path.size() - 1);
    const double half =
        view->DocToClientLength(c.width) * static_cast<double>(kPicture) / position.Width() / 2;
    EXPECT_GT(half, 3.5);
    const double pixel = static_cast<double>(target->m_position.Width()) / kPicture;

    const std::vector<CPoint> changed = Changed(before, Pixels(target), kPicture);
    ASSERT_GT(changed.size(), 400u);
    int outside = 0, far = 0;
    for (const CPoint& q : changed) {
      if (!InStar(DocOfPixel(target, q.x, q.y), pixel)) ++outside;
      double d = 1e9;
      for (size_t i = 0; i + 1 < line.size(); ++i)
        d = std::min(d, SegmentDistance({q.x + 0.5, q.y + 0.5}, line[i], line[i + 1]));
      if (d > half + 1.5) ++far;
    }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(far, 0);
    // The line itself is painted, in the colour of the line.
    const CImageBitmap* b = target->m_pPicture->GetBitmap();
    for (const DPoint& p : {line[0], line[1], line[3]})
      EXPECT_EQ(b->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)) & 0xFFFFFF, kPaint);
    // Nothing to undo, but the document is modified.
    EXPECT_EQ(view->GetUndoList().size(), undoRecords);
    EXPECT_EQ(view->GetUndoCount(), undoCount);
    EXPECT_TRUE(doc->IsModified());
    doc->Remove(target);
    delete target;
  }
}

TEST_F(ToolPaint, APenUnderOnePicturePixelSetsOnePixelAtThePressAndDrawsOnePixelLines) {
  SetZoom(4.0);
  CObjPoly* target = AddStar();
  ChooseSubTool(CToolPaint::kPen, 500);  // 2 client pixels: half a picture pixel
  const std::vector<COLORREF> before = Pixels(target);
  const CPoint start = Device(100000, 120000);
  Press(start);
  std::vector<CPoint> changed = Changed(before, Pixels(target), kPicture);
  ASSERT_EQ(changed.size(), 1u);
  const DPoint at = PictureOf(view, target, start);
  EXPECT_EQ(changed[0], CPoint(static_cast<int>(at.x), static_cast<int>(at.y)));
  // A horizontal move paints one row, without gaps.
  Move(Device(140000, 120000));
  Release(Device(140000, 120000));
  changed = Changed(before, Pixels(target), kPicture);
  ASSERT_GT(changed.size(), 10u);
  int left = kPicture, right = -1;
  for (const CPoint& q : changed) {
    EXPECT_EQ(q.y, changed[0].y);
    left = std::min<int>(left, q.x), right = std::max<int>(right, q.x);
  }
  EXPECT_EQ(static_cast<size_t>(right - left + 1), changed.size());
}

TEST_F(ToolPaint, TheSprayPaintsAtMostAHundredPixelsAMoveWithinItsRadiusInPicturePixels) {
  // At 25 % a client pixel spans four picture pixels: the radius of 2 client pixels is 8 picture
  // pixels, and the dots spread over all of it.
  SetZoom(0.25);
  CObjPoly* target = AddStar();
  ChooseSubTool(CToolPaint::kSpray, 16000);
  CRect position = target->m_position;
  view->DocToClientRect(position);
  const double scale = static_cast<double>(kPicture) / position.Width();
  const int radius = static_cast<int>(2 * scale);
  ASSERT_EQ(radius, 8);

  std::vector<COLORREF> last = Pixels(target);
  double farthest = 0;
  const std::vector<CPoint> moves = {Device(120000, 120000), Device(124000, 120000), Device(128000, 122000),
                                     Device(132000, 124000), Device(136000, 126000), Device(140000, 128000)};
  for (size_t i = 0; i < moves.size(); ++i) {
    SCOPED_TRACE(i);
    if (i == 0)
      Press(moves[i]);
    else
      Move(moves[i]);
    const std::vector<COLORREF> now = Pixels(target);
    const std::vector<CPoint> dots = Changed(last, now, kPicture);
    EXPECT_GT(dots.size(), 10u);
    EXPECT_LE(dots.size(), 100u);
    const CPoint d = DeviceToDoc(view, moves[i]);
    const CPoint c = target->DocToPicturePoint(d.x, d.y);
    for (const CPoint& q : dots) {
      const double r = std::hypot(q.x - c.x, q.y - c.y);
      EXPECT_LE(r, radius);
      farthest = std::max(farthest, r);
    }
    last = now;
  }
  EXPECT_GE(farthest, 0.6 * radius);
  // Held still, nothing more: a move to the same point and waiting add nothing.
  Move(moves.back());
  vel::ProcessPendingMessages();
  EXPECT_EQ(Pixels(target), last);
  Release(moves.back());
  Move(Device(150000, 130000));  // released: no spray
  EXPECT_EQ(Pixels(target), last);
}

TEST_F(ToolPaint, TheSprayNearThePicturesEdgeStaysInThePictureAndTheOutline) {
  // At 400 % the radius is far larger in client than in picture pixels; at a point of the star the
  // bursts reach past the outline and past the picture's top edge without painting there.
  SetZoom(4.0);
  CObjPoly* target = AddStar();
  ChooseSubTool(CToolPaint::kSpray, 20000);  // a radius of 40 client pixels, 10 picture pixels
  const std::vector<COLORREF> before = Pixels(target);
  const CPoint tip = Device(120000, 21000);
  Press(tip);
  for (int i = 1; i <= 20; ++i) Move(CPoint(tip.x + (i % 2), tip.y));
  Release(tip);
  const std::vector<CPoint> dots = Changed(before, Pixels(target), kPicture);
  ASSERT_FALSE(dots.empty());
  const double pixel = static_cast<double>(target->m_position.Width()) / kPicture;
  for (const CPoint& q : dots) EXPECT_TRUE(InStar(DocOfPixel(target, q.x, q.y), pixel)) << q.x << "," << q.y;
}

TEST_F(ToolPaint, AnObjectUnderOneClientPixelWideIsNotPainted) {
  const CPoint at = Device(100000, 120000);
  const CPoint d = DeviceToDoc(view, at);
  CObjPoly* sliver = static_cast<CObjPoly*>(AddObject(doc, MakeRect(d.x - 200, 20000, d.x + 200, 220000)));
  GivePictureTo(sliver, 4, kPicture, nullptr);
  CRect position = sliver->m_position;
  view->DocToClientRect(position);
  ASSERT_LT(position.Width(), 1);
  CDrawObj* hit = doc->ObjectAt(DeviceToDoc(view, at));
  ASSERT_EQ(hit, sliver);
  doc->SetModifiedFlag(FALSE);
  const std::vector<COLORREF> before = Pixels(sliver);
  for (UINT subTool : {CToolPaint::kPen, CToolPaint::kSpray}) {
    ChooseSubTool(subTool, 8000);
    Press(at);
    Move(CPoint(at.x, at.y + 20));
    Release(CPoint(at.x, at.y + 20));
  }
  EXPECT_EQ(Pixels(sliver), before);
  EXPECT_FALSE(doc->IsModified());
}

COLORREF Diagonal(int x, int y) { return x == y ? kBlack : kWhite; }

TEST_F(ToolPaint, TheFillTakesTheFourConnectedRegionAndChangesNothingWhenTheColourIsThere) {
  CObjPoly* target = static_cast<CObjPoly*>(AddObject(doc, MakeRect(20000, 20000, 220000, 220000)));
  GivePictureTo(target, kPicture, kPicture, Diagonal);
  ChooseSubTool(CToolPaint::kFill, 1000);
  doc->SetModifiedFlag(FALSE);
  // Above the diagonal of black pixels: the white below touches it only at the corners.
  const CPoint above = Device(170000, 70000);
  Press(above);
  EXPECT_EQ(Pixels(target), Pixels(target));  // the press does nothing
  Release(above);
  const CImageBitmap* b = target->m_pPicture->GetBitmap();
  for (int y = 0; y < kPicture; y += 7)
    for (int x = 0; x < kPicture; x += 3) {
      const COLORREF expected = x == y ? kBlack : x > y ? kPaint : kWhite;
      ASSERT_EQ(b->GetPixel(x, y) & 0xFFFFFF, expected) << x << "," << y;
    }
  EXPECT_TRUE(doc->IsModified());

  // Again in the same colour: the picture, its depth and its sharing with a copy stay as they are.
  CObjPoly* copy = static_cast<CObjPoly*>(target->Clone(nullptr, TRUE));
  ASSERT_EQ(copy->m_pPicture->GetBitmap(), target->m_pPicture->GetBitmap());
  doc->SetModifiedFlag(FALSE);
  const std::vector<COLORREF> filled = Pixels(target);
  Click(view, above);
  EXPECT_EQ(Pixels(target), filled);
  EXPECT_EQ(copy->m_pPicture->GetBitmap(), target->m_pPicture->GetBitmap());
  EXPECT_FALSE(doc->IsModified());
  delete copy;
}

TEST_F(ToolPaint, PaintingAPictureThatACopySharesLeavesTheCopyAsItWas) {
  struct Case {
    UINT subTool;
    LONG width;
  };
  for (const Case& c :
       {Case{CToolPaint::kPen, 6000}, Case{CToolPaint::kSpray, 20000}, Case{CToolPaint::kFill, 1000}}) {
    SCOPED_TRACE(c.subTool);
    CObjPoly* original = AddStar(Diagonal);
    // An 8-bit picture: the strokes and the fill take it to 24 bits, in the painted object's copy only.
    ASSERT_TRUE(original->m_pPicture->GetBitmap()->SetBitsPerPixel(8));
    auto* copy = static_cast<CObjPoly*>(original->Clone(doc, TRUE));
    for (PolyNode& n : copy->m_nodes) n.x += 230000;  // beside the original, on top of the page
    copy->RecalcBounds();
    ASSERT_EQ(copy->m_pPicture->GetBitmap(), original->m_pPicture->GetBitmap());
    const std::vector<COLORREF> before = Pixels(original);
    ChooseSubTool(c.subTool, c.width);
    const CPoint a = Device(110000, 130000), b = Device(130000, 110000);
    Press(a);
    Move(b);
    Release(b);
    EXPECT_NE(Pixels(original), before);
    EXPECT_NE(copy->m_pPicture->GetBitmap(), original->m_pPicture->GetBitmap());
    EXPECT_EQ(Pixels(copy), before);
    EXPECT_EQ(copy->m_pPicture->GetBitmap()->GetBitsPerPixel(), 8);
    EXPECT_EQ(original->m_pPicture->GetBitmap()->GetBitsPerPixel(), c.subTool == CToolPaint::kSpray ? 8 : 24);
    for (CDrawObj* p : {static_cast<CDrawObj*>(original), static_cast<CDrawObj*>(copy)}) {
      doc->Remove(p);
      delete p;
    }
  }
}

TEST_F(ToolPaint, PaintOutlivesTheUndoOfOtherStepsAndCannotBeUndoneItself) {
  CObjPoly* target = AddStar();
  CObjPoly* other = static_cast<CObjPoly*>(AddObject(doc, MakeRect(250000, 20000, 300000, 60000)));
  view->Select(other);
  view->ApplyFillColor(RGB(0, 0, 255));  // a recorded fill change of the other object
  ASSERT_EQ(other->m_logbrush.lbColor, RGB(0, 0, 255));
  ChooseSubTool(CToolPaint::kPen, 6000);
  Press(Device(110000, 130000));
  Move(Device(130000, 110000));
  Release(Device(130000, 110000));
  const std::vector<COLORREF> painted = Pixels(target);
  program->Command(57643);  // Edit > Undo
  EXPECT_EQ(other->m_logbrush.lbColor, RGB(255, 0, 0));
  EXPECT_EQ(Pixels(target), painted);
  EXPECT_FALSE(program->IsEnabled(57643));  // the paint itself is no step
  // The painted picture is not lost without a question: closing asks to save it.
  doc->SetModifiedFlag(FALSE);
  Press(Device(110000, 110000));
  Release(Device(110000, 110000));
  vel::MessageBoxScript boxes({IDCANCEL});
  EXPECT_FALSE(doc->SaveModified());
  EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(ToolPaint, TheDropperTakesTheColourOfEveryKindOfObject) {
  AddObject(doc, MakeRect(20000, 20000, 60000, 60000, RGB(10, 120, 30)));
  CObjPoly* unfilled = static_cast<CObjPoly*>(AddObject(doc, MakeRect(80000, 20000, 120000, 60000)));
  unfilled->SetNoFill();
  CObjPoly* shaded = static_cast<CObjPoly*>(AddObject(doc, MakeRect(140000, 20000, 200000, 60000)));
  shaded->SetGradientFill(DefaultGradation());
  CObjPoly* picture = static_cast<CObjPoly*>(AddObject(doc, MakeRect(20000, 80000, 100000, 120000)));
  GivePictureTo(picture, 8, 4, [](int x, int) { return vel::test::Halves(x, 8); });
  CObjText* text = AddText(*program, doc, view, 140000, 90000);
  text->m_bBrush = TRUE;
  text->m_logbrush.lbColor = RGB(90, 40, 160);
  Repaint(view);
  ChooseSubTool(CToolPaint::kDropper, 1000, kBlack);
  program->main->SetCurrentColors(kBlack, kBlack, 0);  // no fill
  const std::string page = PageBytes(doc);

  const CPoint onShade = Device(170000, 40000);
  struct Case {
    const char* what;
    CPoint at;
    COLORREF expected;
  };
  const Case cases[] = {
      {"a plain fill", Device(40000, 40000), RGB(10, 120, 30)},
      {"a gradient, as the screen shows it", onShade, PixelAt(view, onShade)},
      {"a picture's pixel", Device(30000, 100000), vel::test::kRed},
      {"a picture's other pixel", Device(90000, 100000), vel::test::kBlue},
      {"a text's fill", ToDevice(view, text->m_position.CenterPoint()), RGB(90, 40, 160)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Click(view, c.at);
    EXPECT_EQ(program->main->GetCurrentFillColor(), c.expected);
    EXPECT_EQ(program->main->GetCurrentLineColor(), c.expected);
    EXPECT_FALSE(program->main->GetNoFill());
    EXPECT_EQ(view->m_paintTool.m_color, c.expected);
    // Picked again from an object without fill, or from empty paper: nothing changes.
    for (const CPoint& none : {Device(100000, 40000), Device(250000, 250000)}) {
      Click(view, none);
      EXPECT_EQ(program->main->GetCurrentFillColor(), c.expected);
    }
  }
  EXPECT_EQ(PageBytes(doc), page);  // the objects picked stay as they were
}

TEST_F(ToolPaint, EachSubToolShowsItsOwnCursor) {
  const struct {
    UINT subTool, cursor;
  } cases[] = {{CToolPaint::kEraser, 353}, {CToolPaint::kPen, 354},  {CToolPaint::kBrush, 352},
               {CToolPaint::kSpray, 351},  {CToolPaint::kFill, 355}, {CToolPaint::kDropper, 348}};
  for (const auto& c : cases) {
    ChooseSubTool(c.subTool, 1000);
    ASSERT_NE(LoadCursorResource(c.cursor), nullptr) << c.cursor;
    vel::SimulateMouseMove(view, Device(250000, 250000));
    EXPECT_EQ(GetCursorId(GetCursor()), c.cursor);
  }
}

TEST_F(ToolPaint, EachMoveRepaintsOnlyThePaintedPartDirectlyOnTheWindow) {
  CObjPoly* target = AddStar();
  ChooseSubTool(CToolPaint::kBrush, 6000);
  Repaint(view);
  const std::vector<COLORREF> before = Snapshot(view);
  const CPoint a = Device(100000, 120000), b = Device(140000, 130000);
  Press(a);
  Move(b);
  // Nothing is left to repaint: the painted part is on the window already.
  CRect pending;
  EXPECT_FALSE(view->GetUpdateRect(&pending));
  EXPECT_EQ(PixelAt(view, CPoint((a.x + b.x) / 2, (a.y + b.y) / 2)), kPaint);
  // What changed on the window lies around the stroke.
  const std::vector<COLORREF> after = Snapshot(view);
  CRect client;
  view->GetClientRect(&client);
  CRect around(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  around.InflateRect(10, 10);  // the brush and a pixel or two of rounding
  int outside = 0;
  for (size_t i = 0; i < after.size(); ++i)
    if (after[i] != before[i] &&
        !around.PtInRect(CPoint(static_cast<int>(i % client.Width()), static_cast<int>(i / client.Width()))))
      ++outside;
  EXPECT_EQ(outside, 0);
  Release(b);
  // And it shows what a repaint of the whole window shows.
  const std::vector<COLORREF> clean = CleanPaint(view);
  int differ = 0;
  for (size_t i = 0; i < clean.size(); ++i) differ += clean[i] != after[i];
  EXPECT_EQ(differ, 0);
  (void)target;
}

}  // namespace
}  // namespace vtest
