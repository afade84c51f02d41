// The select tool's outline of a single selected text while it moves, rotates or slants it: red,
// drawn with the NOT-XOR pen and gone again when drawn a second time, turned or slanted by the
// drag's angle in whole degrees, the text itself unchanged.
#include "text/text_outline_feedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/geometry/bezier.h"
#include "model/obj_poly.h"
#include "tests/model/model_test_util.h"
#include "tests/model/path_walk_oracle.h"
#include "tests/text/text_test_util.h"
#include "view/draw_view.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr int kW = 500, kH = 400;

std::vector<COLORREF> Pixels(const vel::test::Canvas& c) {
  std::vector<COLORREF> out;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) out.push_back(c.At(x, y));
  return out;
}

int CountRed(const vel::test::Canvas& c) {
  int n = 0;
  for (COLORREF p : Pixels(c)) n += p == kRed;
  return n;
}

class TextFeedback : public ::testing::Test {
 protected:
  TextFeedback() {
    view.m_screenMapper = vel::test::PageMapper();  // 100 units a pixel
    text = vel::test::LaidOutText("Feedback", 6000, view.m_screenMapper, vel::test::kGothic, 0, FALSE,
                                  {10000, 10000});
    view.m_selection = {text.get()};
  }
  CDrawView view;
  std::unique_ptr<CObjText> text;
};

}  // namespace

TEST_F(TextFeedback, TheFrameIsDrawnInRedAndRemovedByDrawingItAgain) {
  vel::test::Canvas canvas(kW, kH);
  const std::vector<COLORREF> clean = Pixels(canvas);
  DrawTextEditFrame(&canvas.dc, &view);
  // The frame quad's top edge, in pixels.
  POINT a = text->m_frameQuad[0], b = text->m_frameQuad[1];
  view.DocToClient(a);
  view.DocToClient(b);
  EXPECT_EQ(canvas.At((a.x + b.x) / 2, a.y), kRed);
  EXPECT_GT(CountRed(canvas), 2 * (b.x - a.x));
  DrawTextEditFrame(&canvas.dc, &view);
  EXPECT_EQ(Pixels(canvas), clean);
}

TEST_F(TextFeedback, NothingUnlessTheSelectionIsOneText) {
  vel::test::Canvas canvas(kW, kH);
  const std::vector<COLORREF> clean = Pixels(canvas);
  PolyNode nodes[5];
  MakeRectPath(nodes, 20000, 20000, 30000, 30000);
  CObjPoly rect(nodes, 5);
  auto other = vel::test::LaidOutText("Other", 6000, view.m_screenMapper);
  const std::vector<CDrawObjList> selections = {{}, {&rect}, {text.get(), other.get()}};
  for (const CDrawObjList& s : selections) {
    view.m_selection = s;
    DrawTextEditFrame(&canvas.dc, &view);
    DrawTextRotateFrame(&canvas.dc, &view, 0.3, 0, 0);
    DrawTextSlantFrame(&canvas.dc, &view, 0.3, 0, 0);
    EXPECT_EQ(Pixels(canvas), clean) << s.size();
  }
}

TEST_F(TextFeedback, DragAnglesRoundToWholeDegreesAndLeaveTheTextAlone) {
  const std::string stored = vel::test::StoreBytes(*text);
  const struct {
    double degrees;
    int whole;
    bool slant;
  } cases[] = {{0.5, 1, false}, {0.4, 0, false},  {-20.2, -19, false},
               {30, 30, false}, {10.6, 11, true}, {-15, -14, true}};  // +0.5, then truncation toward zero
  for (const auto& c : cases) {
    vel::test::Canvas feedback(kW, kH);
    const double radians = c.degrees * 3.1415926535 / 180;
    if (c.slant)
      DrawTextSlantFrame(&feedback.dc, &view, radians, 0, 0);
    else
      DrawTextRotateFrame(&feedback.dc, &view, radians, 0, 0);
    EXPECT_EQ(vel::test::StoreBytes(*text), stored) << c.degrees;

    // The same as the frame of a copy turned or slanted by the whole degrees.
    std::unique_ptr<CObjText> copy(static_cast<CObjText*>(text->Clone(nullptr, TRUE)));
    (c.slant ? copy->m_slant : copy->m_rotation) += c.whole;
    copy->RegenerateGlyphs(&view.m_screenMapper);
    CDrawView other;
    other.m_screenMapper = view.m_screenMapper;
    other.m_selection = {copy.get()};
    vel::test::Canvas expected(kW, kH);
    DrawTextEditFrame(&expected.dc, &other);
    EXPECT_EQ(Pixels(feedback), Pixels(expected)) << c.degrees << (c.slant ? " slant" : " rotation");

    // And drawing it again leaves nothing.
    if (c.slant)
      DrawTextSlantFrame(&feedback.dc, &view, radians, 0, 0);
    else
      DrawTextRotateFrame(&feedback.dc, &view, radians, 0, 0);
    EXPECT_EQ(CountRed(feedback), 0);
  }
}

TEST_F(TextFeedback, ATextOnAPathShowsItsPathTurnedAndSlanted) {
  // A quarter of the zoom: 400 units a pixel, the whole curve on the canvas.
  view.m_screenMapper = vel::test::PageMapper(0.25);
  const double unit = 400;
  const std::vector<PolyNode> nodes = vel::test::SCurveOutline(5000, 5000);
  text->m_pPath = std::make_unique<CObjPoly>(nodes.data(), static_cast<int>(nodes.size()));
  text->m_bOnPath = TRUE;
  text->LayoutOnPath(&view.m_screenMapper);
  const std::string stored = vel::test::StoreBytes(*text);

  const struct {
    int kind;  // 0 as it stands, 1 turned, 2 slanted
    double degrees;
  } cases[] = {{0, 0}, {1, 40}, {2, 25}};
  for (const auto& c : cases) {
    vel::test::Canvas canvas(kW, kH);
    const std::vector<COLORREF> clean = Pixels(canvas);
    const double radians = c.degrees * 3.1415926535 / 180;
    auto draw = [&] {
      if (c.kind == 0) DrawTextEditFrame(&canvas.dc, &view);
      if (c.kind == 1) DrawTextRotateFrame(&canvas.dc, &view, radians, 0, 0);
      if (c.kind == 2) DrawTextSlantFrame(&canvas.dc, &view, radians, 0, 0);
    };
    draw();
    CObjPoly expected(nodes.data(), static_cast<int>(nodes.size()));
    if (c.kind == 1) expected.Rotate(c.degrees);
    if (c.kind == 2) expected.Slant(c.degrees);
    // Every red pixel lies on the path's flattened outline, and the outline is drawn along its
    // length.
    std::vector<POINT> flat(expected.m_nodes.size() * 11);
    int count = 0;
    FlattenSubpaths(flat.data(), &count, expected.m_nodes.data(), 1, expected.m_counts.data(), nullptr);
    std::vector<PolyNode> polyline;
    for (int k = 0; k < count; ++k) polyline.push_back(PolyNode{NODE_LINE, flat[k].x, flat[k].y});
    const vel::test::DenseOutline o(polyline);
    int red = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        if (canvas.At(x, y) != kRed) continue;
        ++red;
        double s = 0, d = 0;
        o.Nearest(x * unit, y * unit, &s, &d);
        ASSERT_LT(d, 1.5 * unit) << c.kind << " at " << x << "," << y;
      }
    EXPECT_GT(red, static_cast<int>(o.Length() / unit * 0.7)) << c.kind;
    draw();
    EXPECT_EQ(Pixels(canvas), clean) << c.kind;
  }
  EXPECT_EQ(vel::test::StoreBytes(*text), stored);
}
