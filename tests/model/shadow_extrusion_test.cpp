// Cast shadows and 3-D extrusions: the groups made from a path (member order, places and
// colours), the rebuild of a group from its source path and parameters, and the round trip of
// both through a document file.
#include "model/shadow_extrusion.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/coord_mapper.h"
#include "model/draw_doc.h"
#include "model/gradation.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "tests/common/test_env.h"
#include "tests/model/doc_test_util.h"
#include "tests/model/model_test_util.h"
#include "text/obj_text.h"

using vel::test::FilledRectPath;

namespace {

constexpr COLORREF kFace = RGB(200, 40, 40);
constexpr COLORREF kShadow = RGB(60, 60, 60);
constexpr COLORREF kStart = RGB(250, 250, 0);
constexpr COLORREF kEnd = RGB(0, 0, 100);

// A triangle with its apex at the top middle: turning it over shows.
CObjPoly* Triangle(int l, int t, int r, int b) {
  const PolyNode n[4] = {{0x41, (l + r) / 2, t}, {1, r, b}, {1, l, b}, {0xA1, (l + r) / 2, t}};
  auto* p = new CObjPoly(n, 4);
  p->m_bBrush = TRUE;
  p->m_logbrush.lbColor = kFace;
  return p;
}

// Deletes what a make operation hands over: the members, then the group.
struct Made {
  std::unique_ptr<CObjGroup> group;
  explicit Made(CObjGroup* g) : group(g) {}
  ~Made() {
    if (!group) return;
    for (CDrawObj* m : group->m_members) delete m;
  }
  CObjPoly* Member(size_t i) const {
    auto it = group->m_members.begin();
    std::advance(it, i);
    return static_cast<CObjPoly*>(*it);
  }
  size_t Size() const { return group->m_members.size(); }
};

}  // namespace

TEST(Shadow, TheShadowIsAFlattenedSlantedCopyBehindTheFace) {
  std::unique_ptr<CObjPoly> src(FilledRectPath(0, 0, 100, 100, RGB(1, 2, 3)));
  Made up(MakeShadow(src.get(), 90, 50, kFace, kShadow, nullptr));
  ASSERT_EQ(up.Size(), 2u);
  CObjPoly* shadow = up.Member(0);
  CObjPoly* face = up.Member(1);
  // Straight up: half the height, bottom kept, no slant (tan 180 degrees is 0).
  EXPECT_EQ(shadow->m_position, CRect(0, 50, 100, 100));
  EXPECT_EQ(shadow->m_logpen.lopnColor, kShadow);
  EXPECT_EQ(shadow->m_logbrush.lbColor, kShadow);
  EXPECT_TRUE(shadow->m_bBrush);
  EXPECT_EQ(face->m_logbrush.lbColor, kFace);
  EXPECT_EQ(vel::test::NodePoints(*face), vel::test::NodePoints(*src));
  EXPECT_TRUE(shadow->m_bGrouped && face->m_bGrouped);
  EXPECT_EQ(up.group->m_position, CRect(0, 0, 100, 100));
  EXPECT_EQ(src->m_logbrush.lbColor, RGB(1, 2, 3));  // the source is left as it was

  // Up and to the right (45 degrees): the slant is 225 degrees, so the shadow's top moves right
  // by its height; up and to the left it moves left.
  Made right(MakeShadow(src.get(), 45, 50, kFace, kShadow, nullptr));
  EXPECT_EQ(right.Member(0)->m_position, CRect(0, 50, 150, 100));
  Made left(MakeShadow(src.get(), 135, 50, kFace, kShadow, nullptr));
  EXPECT_EQ(left.Member(0)->m_position, CRect(-49, 50, 100, 100));  // -49.5 truncates toward zero
}

TEST(Shadow, BelowTheObjectTheShadowHangsTurnedOverFromItsBottom) {
  std::unique_ptr<CObjPoly> src(Triangle(0, 0, 100, 100));
  Made down(MakeShadow(src.get(), 270, 50, kFace, kShadow, nullptr));
  CObjPoly* shadow = down.Member(0);
  EXPECT_EQ(shadow->m_position, CRect(0, 100, 100, 150));
  // The apex now points down, the base lies on the object's base; no slant straight down.
  EXPECT_EQ(CPoint(shadow->m_nodes[0].x, shadow->m_nodes[0].y), CPoint(50, 150));
  EXPECT_EQ(shadow->m_nodes[1].y, 100);
  // Down and to the right: the far end leans right, the base stays on the object's base.
  Made slanted(MakeShadow(src.get(), 315, 50, kFace, kShadow, nullptr));
  const CObjPoly* s = slanted.Member(0);
  EXPECT_EQ(s->m_nodes[0].y, 150);
  EXPECT_NEAR(s->m_nodes[0].x, 100, 1);
  EXPECT_NEAR(s->m_nodes[1].x, 100, 1);
  EXPECT_NEAR(s->m_nodes[2].x, 0, 1);
}

TEST(Shadow, AnglesAreTakenModuloAWholeTurnAndNeverSlantVertically) {
  std::unique_ptr<CObjPoly> src(Triangle(1000, 1000, 3000, 2000));
  const struct {
    int angle, same;
  } cases[] = {{0, 1}, {180, 179}, {360, 1}, {720, 1}, {450, 90}, {-90, 270}, {-360, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    Made a(MakeShadow(src.get(), c.angle, 40, kFace, kShadow, nullptr));
    Made b(MakeShadow(src.get(), c.same, 40, kFace, kShadow, nullptr));
    EXPECT_EQ(vel::test::NodePoints(*a.Member(0)), vel::test::NodePoints(*b.Member(0)));
    // Never farther than the tangent of 89 degrees takes it.
    EXPECT_LT(a.Member(0)->m_position.Width(), 2000 + 400 * 58);
  }
  // INT_MIN is -2147483648 = -5965232 turns - 128 degrees, that is 232 degrees.
  Made a(MakeShadow(src.get(), INT_MIN, 40, kFace, kShadow, nullptr));
  Made b(MakeShadow(src.get(), 232, 40, kFace, kShadow, nullptr));
  EXPECT_EQ(vel::test::NodePoints(*a.Member(0)), vel::test::NodePoints(*b.Member(0)));
}

TEST(Shadow, TheFaceKeepsItsOwnCopyOfAGradientAndTheShadowIsPlain) {
  std::unique_ptr<CObjPoly> src(FilledRectPath(0, 0, 1000, 1000, RGB(1, 2, 3)));
  GradationRecord grad;
  grad.stops[0] = {0x0000FF, 0};
  grad.stops[1] = {0xFF0000, 100};
  src->SetGradientFill(grad);
  Made shadow(MakeShadow(src.get(), 60, 30, kFace, kShadow, nullptr));
  Made extruded(MakeExtrusion(src.get(), 30, 50, 100, 3, kFace, kStart, kEnd, nullptr));
  for (Made* m : {&shadow, &extruded}) {
    CObjPoly* face = m->Member(m->Size() - 1);
    ASSERT_TRUE(face->m_pGradient);
    EXPECT_NE(face->m_pGradient.get(), src->m_pGradient.get());
    EXPECT_EQ(face->m_pGradient->stops[1].colour, 0xFF0000);
    for (size_t i = 0; i + 1 < m->Size(); ++i) {
      EXPECT_FALSE(m->Member(i)->m_pGradient) << i;
      EXPECT_FALSE(m->Member(i)->m_pPicture) << i;
    }
  }
}

TEST(Extrusion, CopiesStepTowardTheDirectionFarthestFirst) {
  std::unique_ptr<CObjPoly> src(FilledRectPath(0, 0, 1000, 1000, kFace));
  Made e(MakeExtrusion(src.get(), 0, 100, 100, 10, kFace, kStart, kEnd, nullptr));
  ASSERT_EQ(e.Size(), 11u);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(e.Member(i)->m_position, CRect(0, 0, 1000, 1000) + CPoint((10 - i) * 100, 0)) << i;
  EXPECT_EQ(e.Member(10)->m_position, CRect(0, 0, 1000, 1000));

  // The step lies on the square of half side d toward the angle (90 is up).
  const struct {
    double angle;
    CPoint step;
  } ways[] = {{90, {0, -100}},
              {180, {-100, 0}},
              {270, {0, 100}},
              {45, {99, -100}},
              {30, {100, -57}},
              {135, {-100, -99}},
              {330, {100, 57}},
              {360, {100, 0}},
              {400, {100, -83}},
              {-10, {100, 100}},
              {std::numeric_limits<double>::quiet_NaN(), {100, 100}}};
  for (const auto& w : ways) {
    SCOPED_TRACE(w.angle);
    Made one(MakeExtrusion(src.get(), w.angle, 100, 100, 1, kFace, kStart, kEnd, nullptr));
    EXPECT_EQ(one.Member(0)->m_position, CRect(0, 0, 1000, 1000) + w.step);
  }
}

TEST(Extrusion, NarrowingShrinksTheFartherCopiesAboutTheirCentres) {
  std::unique_ptr<CObjPoly> src(FilledRectPath(0, 0, 1000, 800, kFace));
  Made e(MakeExtrusion(src.get(), 270, 100, 50, 4, kFace, kStart, kEnd, nullptr));
  ASSERT_EQ(e.Size(), 5u);
  // The farthest copy: half the size, centred where its unshrunk place (moved 400 down) is.
  EXPECT_EQ(e.Member(0)->m_position, CRect(250, 600, 750, 1000));
  // The others shrink less, the nearest by an eighth of the size.
  EXPECT_EQ(e.Member(3)->m_position, CRect(62, 150, 937, 850));
  for (size_t i = 0; i < 4; ++i) {
    const CPoint c = e.Member(i)->m_position.CenterPoint();
    EXPECT_NEAR(c.x, 500, 1) << i;
    EXPECT_NEAR(c.y, 400 + 100 * (4 - int(i)), 1) << i;
  }
}

TEST(Extrusion, CopiesFartherThanTheirOwnSizeKeepTheirOrientation) {
  // Steps carry the far copies wholly off the source: each is moved first and shrunk where it
  // lies, so none is turned over (the apex of the triangle stays at the top middle).
  std::unique_ptr<CObjPoly> src(Triangle(0, 0, 1000, 1000));
  Made e(MakeExtrusion(src.get(), 0, 500, 50, 10, kFace, kStart, kEnd, nullptr));
  for (size_t i = 0; i < 10; ++i) {
    const CObjPoly* c = e.Member(i);
    const CPoint apex(c->m_nodes[0].x, c->m_nodes[0].y);
    EXPECT_EQ(apex.y, c->m_position.top) << i;
    EXPECT_NEAR(apex.x, c->m_position.CenterPoint().x, 1) << i;
    EXPECT_NEAR(c->m_position.CenterPoint().x, 500 + 500 * (10 - int(i)), 1) << i;
  }
  EXPECT_EQ(e.Member(0)->m_position, CRect(5250, 250, 5750, 750));
}

TEST(Extrusion, ColoursRunFromTheEndColourTowardTheStart) {
  std::unique_ptr<CObjPoly> src(FilledRectPath(0, 0, 1000, 1000, kFace));
  // The face has another colour than the start: the nearest copy stops one step short.
  Made e(MakeExtrusion(src.get(), 45, 100, 100, 4, kFace, kStart, kEnd, nullptr));
  EXPECT_EQ(e.Member(0)->m_logbrush.lbColor, kEnd);
  EXPECT_EQ(e.Member(0)->m_logpen.lopnColor, kEnd);
  EXPECT_EQ(e.Member(3)->m_logbrush.lbColor, LerpColour(kEnd, kStart, 3, 4));
  EXPECT_EQ(e.Member(4)->m_logbrush.lbColor, kFace);
  // A face in the start colour: the run takes five steps, so the nearest copy stays distinct.
  Made same(MakeExtrusion(src.get(), 45, 100, 100, 4, kStart, kStart, kEnd, nullptr));
  EXPECT_EQ(same.Member(0)->m_logbrush.lbColor, kEnd);
  EXPECT_EQ(same.Member(3)->m_logbrush.lbColor, LerpColour(kEnd, kStart, 3, 5));
  EXPECT_NE(same.Member(3)->m_logbrush.lbColor, kStart);
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(same.Member(i)->m_bBrush);
}

TEST(Extrusion, MembersGoOnTheDocumentsPage) {
  CDrawDoc doc;
  doc.AddPage(-1);
  CObjPoly* src = FilledRectPath(0, 0, 1000, 1000, kFace);
  doc.Add(src);
  auto* g = MakeExtrusion(src, 45, 100, 100, 3, kFace, kStart, kEnd, &doc);
  doc.InsertAfter(src, g);
  const CDrawObjList& page = doc.GetCurrentPage()->m_objects;
  ASSERT_EQ(page.size(), 6u);
  EXPECT_EQ(page.front(), src);
  EXPECT_EQ(*std::next(page.begin()), g);
  auto it = std::next(page.begin(), 2);
  for (CDrawObj* m : g->m_members) EXPECT_EQ(*it++, m);
}

TEST(Effects, DegenerateSourcesAndSettingsGiveGroupsInRange) {
  const PolyNode dot[1] = {{0x61, 500, 500}};
  std::vector<std::unique_ptr<CObjPoly>> sources;
  sources.emplace_back(FilledRectPath(0, 0, 1000, 1000, kFace));
  sources.emplace_back(new CObjPoly(dot, 1));
  sources.emplace_back(new CObjPoly());  // no nodes
  sources.emplace_back(FilledRectPath(300, 300, 300, 300, kFace));
  sources.emplace_back(FilledRectPath(INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX, kFace));
  const double inf = std::numeric_limits<double>::infinity();
  vel::test::Canvas canvas(50, 50);
  CCoordMapper m = vel::test::PageMapper();
  for (auto& src : sources) {
    SCOPED_TRACE(src->m_position.left);
    for (int depth : {0, 1, 100, 1000, -100, INT_MAX}) {
      Made s(MakeShadow(src.get(), 200, depth, kFace, kShadow, nullptr));
      EXPECT_EQ(s.Size(), 2u);
      s.group->Draw(&canvas.dc, &m);
    }
    const struct {
      double step;
      int narrowing, steps;
      size_t members;
    } cases[] = {{0, 100, 5, 6},
                 {1e12, 50, 5, 6},
                 {-1e12, 0, 3, 4},
                 {inf, 1000, 2, 3},
                 {100, -50, 0, 1},
                 {100, 100, -7, 1},
                 {100, 30, INT_MAX, kMaxExtrusionSteps + 1}};
    for (const auto& c : cases) {
      Made e(MakeExtrusion(src.get(), 123, c.step, c.narrowing, c.steps, kFace, kStart, kEnd, nullptr));
      EXPECT_EQ(e.Size(), c.members);
      e.group->Draw(&canvas.dc, &m);
    }
  }
}

namespace {

// A page holding a path and a shadow or extrusion group that carries that path as its source
// (as documents of this kind store them), with members of an older text still on the page.
struct EffectPage {
  CDrawDoc doc;
  CObjGroup* group;
  EffectPage(DWORD kind, DWORD direction, DWORD depth, DWORD narrowing, DWORD steps) {
    doc.m_bAutoDelete = FALSE;
    doc.AddPage(-1);
    CObjPoly* stale = FilledRectPath(0, 0, 10, 10, 0);
    doc.Add(stale);
    group = new CObjGroup(CDrawObjList{stale}, nullptr, nullptr);
    doc.Add(group);
    group->m_pSourcePath.reset(Triangle(2000, 2000, 6000, 5000));
    group->m_bSourcePath = TRUE;
    const DWORD params[8] = {kind, direction, depth, narrowing, steps, kFace, kStart, kEnd};
    std::copy(params, params + 8, group->m_effect);
  }
  CDrawObjList& Objects() { return doc.GetCurrentPage()->m_objects; }
  CObjPoly* Member(size_t i) { return static_cast<CObjPoly*>(*std::next(group->m_members.begin(), i)); }
};

}  // namespace

TEST(EffectRebuild, AShadowGroupIsMadeAgainFromItsSourceAndParameters) {
  EffectPage p(0, 1, 1, 0, 0);
  p.group->RebuildEffectMembers(nullptr);
  // The old member left the page; the new shadow and face are on it, grouped, in that order.
  ASSERT_EQ(p.group->m_members.size(), 2u);
  ASSERT_EQ(p.Objects().size(), 3u);
  EXPECT_EQ(p.Objects().front(), p.group);
  EXPECT_EQ(*std::next(p.Objects().begin()), p.Member(0));
  CObjPoly* shadow = p.Member(0);
  CObjPoly* face = p.Member(1);
  EXPECT_TRUE(shadow->m_bGrouped && face->m_bGrouped);
  EXPECT_EQ(shadow->m_logbrush.lbColor, kEnd);
  EXPECT_EQ(face->m_logbrush.lbColor, kFace);
  // Direction 1 slants by +50 degrees, depth kind 1 keeps half the height: the apex (4000, 2000)
  // moves right by 3000 tan 50 = 3575 and down to the middle of the height.
  EXPECT_EQ(shadow->m_position.top, 3500);
  EXPECT_EQ(shadow->m_position.bottom, 5000);
  EXPECT_EQ(CPoint(shadow->m_nodes[0].x, shadow->m_nodes[0].y), CPoint(4000 + 3575, 3500));
  EXPECT_EQ(p.group->m_position, face->m_position | shadow->m_position);

  // After the source changes the members follow it.
  p.group->m_pSourcePath->SetRect(CRect(3000, 3000, 5000, 4000));
  p.group->RebuildEffectMembers(nullptr);
  ASSERT_EQ(p.Objects().size(), 3u);
  EXPECT_EQ(p.Member(1)->m_position, CRect(3000, 3000, 5000, 4000));
  EXPECT_EQ(p.Member(0)->m_position.top, 3500);
  // Direction 0 slants the other way; depth kind 2 keeps 0.7 of the height.
  p.group->m_effect[1] = 0;
  p.group->m_effect[2] = 2;
  p.group->RebuildEffectMembers(nullptr);
  EXPECT_EQ(p.Member(0)->m_position.top, 3300);
  EXPECT_LT(p.Member(0)->m_nodes[0].x, 4000 - 1700);
}

TEST(EffectRebuild, AnExtrusionGroupStepsBackFromTheFaceByItsDirection) {
  // Direction 3 (down-right), depth kind 2 (steps of 0.03 of the smaller side: 90), narrowing 1
  // (the farthest copy half the size), four steps.
  EffectPage p(1, 3, 2, 1, 4);
  p.group->RebuildEffectMembers(nullptr);
  ASSERT_EQ(p.group->m_members.size(), 5u);
  EXPECT_EQ(p.Objects().size(), 6u);
  const CRect src(2000, 2000, 6000, 5000);
  // The farthest copy lies 4 steps down-right, half the size, its right and bottom edges kept.
  EXPECT_EQ(p.Member(0)->m_position, CRect(2000 + 360 + 2000, 2000 + 360 + 1500, 6000 + 360, 5000 + 360));
  // The nearest copy: one step away, 7/8 of the size.
  EXPECT_EQ(p.Member(3)->m_position, CRect(6090 - 3500, 5090 - 2625, 6090, 5090));
  EXPECT_EQ(p.Member(4)->m_position, src);
  EXPECT_EQ(p.Member(0)->m_logbrush.lbColor, kEnd);
  EXPECT_EQ(p.Member(3)->m_logbrush.lbColor, LerpColour(kEnd, kStart, 3, 4));

  // Direction 0 goes up-left, the left and top edges kept; no narrowing keeps the size.
  p.group->m_effect[1] = 0;
  p.group->m_effect[3] = 0;
  p.group->RebuildEffectMembers(nullptr);
  EXPECT_EQ(p.Member(0)->m_position, src - CPoint(360, 360));
  // A source path converted from a text measures the steps by the text's first character
  // (500 x 800: steps of 15); a text without characters by the path itself.
  auto text = std::make_unique<CObjText>();
  text->m_chars.resize(1);
  text->m_chars[0].width = 500;
  text->m_chars[0].height = 800;
  text->m_charCount = text->m_charCapacity = 1;
  p.group->m_pSourcePath->m_pSourceText = std::move(text);
  p.group->RebuildEffectMembers(nullptr);
  EXPECT_EQ(p.Member(0)->m_position, src - CPoint(60, 60));
  p.group->m_pSourcePath->m_pSourceText->m_charCount = 0;
  p.group->RebuildEffectMembers(nullptr);
  EXPECT_EQ(p.Member(0)->m_position, src - CPoint(360, 360));
  // Far copies (50 steps of 90 lie farther than the source is wide) are not turned over.
  p.group->m_effect[1] = 3;
  p.group->m_effect[3] = 1;
  p.group->m_effect[4] = 50;
  p.group->RebuildEffectMembers(nullptr);
  for (size_t i = 0; i < 50; ++i) {
    const CObjPoly* c = p.Member(i);
    EXPECT_EQ(c->m_nodes[0].y, c->m_position.top) << i;
    EXPECT_EQ(c->m_position.bottom, 5000 + 90 * (50 - int(i))) << i;
  }
  // A damaged step count is taken as the most the dialog makes; a negative one as none.
  p.group->m_effect[4] = 1000000;
  p.group->RebuildEffectMembers(nullptr);
  EXPECT_EQ(p.group->m_members.size(), size_t(kMaxExtrusionSteps + 1));
  p.group->m_effect[4] = 0xFFFFFFFF;
  p.group->RebuildEffectMembers(nullptr);
  EXPECT_EQ(p.group->m_members.size(), 1u);
  EXPECT_EQ(p.Objects().size(), 2u);
}

TEST(EffectRebuild, AGroupWithoutASourcePathKeepsItsMembers) {
  EffectPage p(0, 1, 1, 0, 0);
  p.group->m_pSourcePath.reset();
  p.group->m_bSourcePath = FALSE;
  p.group->RebuildEffectMembers(nullptr);
  p.group->RebuildFromText("new", nullptr);
  EXPECT_EQ(p.group->m_members.size(), 1u);
  EXPECT_EQ(p.Objects().size(), 2u);
  // Without a text behind the source path the text rebuild makes the members from the path.
  EffectPage q(0, 1, 1, 0, 0);
  q.group->RebuildFromText("new", nullptr);
  EXPECT_EQ(q.group->m_members.size(), 2u);
}

TEST(EffectFile, MadeAndRebuiltGroupsComeBackFromTheFileAndDrawTheSame) {
  vel::test::PrivateFolders folders;
  vel::test::TempDir dir;
  const std::string file = (dir / "effects.vrd").string();
  constexpr int kSize = 120;

  auto doc = vel::test::NewDoc();
  doc->AddPage(-1);
  doc->m_workSize = CSize(12000, 12000);
  // A shadow and an extrusion made as the 3-D/shadow command makes them, right above their
  // sources; and a group rebuilt from its own source path and parameters.
  CObjPoly* a = Triangle(1000, 1000, 4000, 3000);
  CObjPoly* b = FilledRectPath(6000, 1000, 8000, 3000, RGB(0, 160, 0));
  doc->Add(a);
  doc->Add(b);
  CObjGroup* shadow = MakeShadow(a, 300, 60, kFace, kShadow, doc.get());
  doc->InsertAfter(a, shadow);
  CObjGroup* extruded = MakeExtrusion(b, 30, 150, 60, 8, RGB(0, 160, 0), kStart, kEnd, doc.get());
  doc->InsertAfter(b, extruded);
  auto* rebuilt = new CObjGroup();
  doc->Add(rebuilt);
  rebuilt->m_pSourcePath.reset(Triangle(2000, 7000, 7000, 10000));
  rebuilt->m_bSourcePath = TRUE;
  const DWORD params[8] = {1, 2, 1, 2, 6, kFace, kStart, kEnd};
  std::copy(params, params + 8, rebuilt->m_effect);
  rebuilt->RebuildEffectMembers(nullptr);
  std::vector<std::string> membersBefore;
  for (CDrawObj* m : rebuilt->m_members) membersBefore.push_back(vel::test::StoreBytes(*m));

  const std::vector<COLORREF> before = vel::test::PagePixels(*doc, kSize);
  const std::string pageBefore = vel::test::PageBytes(*doc->GetCurrentPage());
  ASSERT_TRUE(doc->OnSaveDocument(file.c_str()));
  doc->OnCloseDocument();
  doc.reset();

  BOOL ok = FALSE;
  auto back = vel::test::OpenDoc(file, &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(vel::test::PageBytes(*back->GetCurrentPage()), pageBefore);
  const std::vector<COLORREF> after = vel::test::PagePixels(*back, kSize);
  int differing = 0;
  for (size_t i = 0; i < before.size(); ++i) differing += before[i] != after[i];
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(after[32 * kSize + 25], kShadow);  // below a, leaning down and to the right
  EXPECT_EQ(after[20 * kSize + 25], kFace);

  // The rebuilt group kept its source path and parameters, and builds the same members again.
  CObjGroup* group = nullptr;
  for (CDrawObj* o : back->GetCurrentPage()->m_objects)
    if (auto* g = dynamic_cast<CObjGroup*>(o); g && g->m_pSourcePath) group = g;
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(std::equal(params, params + 8, group->m_effect));
  EXPECT_EQ(group->m_members.size(), membersBefore.size());
  group->RebuildEffectMembers(nullptr);
  std::vector<std::string> membersAfter;
  for (CDrawObj* m : group->m_members) membersAfter.push_back(vel::test::StoreBytes(*m));
  EXPECT_EQ(membersAfter, membersBefore);
  const std::vector<COLORREF> again = vel::test::PagePixels(*back, kSize);
  differing = 0;
  for (size_t i = 0; i < before.size(); ++i) differing += before[i] != again[i];
  EXPECT_EQ(differing, 0);
  back->OnCloseDocument();
}
