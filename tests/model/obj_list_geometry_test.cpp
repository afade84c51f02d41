// Operations on lists of objects: grid copies of the selection, fitting into rectangles with the
// aspect kept, scaling to a new page size, list bounds, combining paths and rebuilding a converted
// text's outline, placing image files, the copies a clipped drawing draws, and the path
// operations of node editing, clipping and tiled printing.
#include "model/obj_list_geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "model/draw_doc.h"
#include "model/envelope.h"
#include "model/geometry/shape_makers.h"
#include "model/image_bitmap.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "model/shadow_extrusion.h"
#include "tests/common/test_env.h"
#include "tests/model/doc_test_util.h"
#include "tests/model/model_test_util.h"
#include "tests/model/picture_test_util.h"
#include "tests/text/text_test_util.h"
#include "text/obj_text.h"
#include "text/text_to_path.h"
#include "view/draw_view.h"
#include "view/tool.h"

using namespace vel::test;

namespace {

// A document with one page and a view on it whose screen shows one pixel per 100 units.
struct ScreenDoc : vel::test::ViewedDoc {
  // The scale turns tolerances given in pixels into round numbers of units; the control handle
  // tests count on it, where four pixels make 400 units.
  ScreenDoc() {
    view.m_screenMapper.m_pixelsPerUnitX = view.m_screenMapper.m_pixelsPerUnitY = 0.01;
    view.m_screenMapper.m_zoom = 1.0;
  }
  // The page owns the rectangle once it is added, so the tests never delete it. Objects that stay
  // off the page are held in unique_ptr instead.
  CObjPoly* AddRect(int l, int t, int r, int b) {
    CObjPoly* p = FilledRectPath(l, t, r, b, kRed);
    doc.Add(p);
    return p;
  }
};

// Two nodes without the closed flag; the caller owns the path. With x1 equal to x2 the bounds have
// no width, which several tests use as an object without area.
CObjPoly* OpenLine(int x1, int y1, int x2, int y2) {
  const PolyNode nodes[2] = {{NODE_FIRST | NODE_LINE, x1, y1}, {NODE_LAST | NODE_LINE, x2, y2}};
  return new CObjPoly(nodes, 2);
}

std::vector<CRect> Positions(const CDrawObjList& objects) {
  std::vector<CRect> v;
  for (const CDrawObj* p : objects) v.push_back(p->m_position);
  return v;
}

// A text laid out for a plain screen at (1000, 1000), as the converted texts of these tests are.
std::unique_ptr<CObjText> PlainText(const std::string& utf8, BOOL vertical = FALSE) {
  // Size, font and anchor are the same on each call, so the outline of a text made here can be
  // compared point by point with one rebuilt from another text made here.
  return LaidOutText(utf8, 3000, *DefaultScreenMapper(), kGothic, 0, vertical, {1000, 1000});
}

}  // namespace

// ---- grid copies ----------------------------------------------------------------------------------

TEST(MultiCopy, CopiesTheSelectionIntoEveryCellButTheFirst) {
  ScreenDoc d;
  CObjPoly* a = d.AddRect(0, 0, 5000, 2000);
  d.view.Select(a);
  // The arguments are the vertical gap, the rows, the horizontal gap and the columns. A step is
  // the size of the selection plus the gap, so 5000 + 1000 across and 2000 + 1000 down; 2 x 3
  // cells less the one of the source give five copies.
  EXPECT_EQ(MultiCopyObjects(&d.view, 1000, 2, 1000, 3), 1);

  // Columns 6000 apart, rows 3000 apart; the selection keeps the source first.
  ASSERT_EQ(d.Objects().size(), 6u);
  ASSERT_EQ(d.view.m_selection.size(), 6u);
  EXPECT_EQ(d.view.m_selection.front(), a);
  // The cells are filled column by column: down the two rows first, then on to the next column.
  const std::vector<CRect> expected = {CRect(0, 0, 5000, 2000),      CRect(0, 3000, 5000, 5000),
                                       CRect(6000, 0, 11000, 2000),  CRect(6000, 3000, 11000, 5000),
                                       CRect(12000, 0, 17000, 2000), CRect(12000, 3000, 17000, 5000)};
  EXPECT_EQ(Positions(d.view.m_selection), expected);
  // Each copy goes right above its source on the page.
  std::vector<CRect> page = Positions(d.Objects());
  EXPECT_EQ(page.front(), expected.front());
  // Because each copy goes directly above the source, a later copy pushes the earlier ones up.
  // Read from the top down, the page thus lists the copies in the order they were made; rend() - 1
  // leaves out the source at the bottom.
  EXPECT_EQ(std::vector<CRect>(page.rbegin(), page.rend() - 1),
            std::vector<CRect>(expected.begin() + 1, expected.end()));
  auto* copy = static_cast<CObjPoly*>(d.view.m_selection.back());
  EXPECT_EQ(copy->m_logbrush.lbColor, kRed);
  EXPECT_EQ(copy->m_pDocument, &d.doc);
}

TEST(MultiCopy, GroupsAreCopiedWithTheirMembersAndOnlyTheGroupIsSelected) {
  ScreenDoc d;
  CObjPoly* m1 = d.AddRect(0, 0, 1000, 1000);
  CObjPoly* m2 = d.AddRect(2000, 0, 3000, 1000);
  auto* group = new CObjGroup(CDrawObjList{m1, m2}, nullptr, nullptr);
  d.doc.Add(group);
  CObjPoly* other = d.AddRect(0, 2000, 3000, 4000);
  d.view.Select(group);
  d.view.Select(other, TRUE);
  // Selection bounds 3000 x 4000; a negative gap overlaps the copies.
  MultiCopyObjects(&d.view, 0, 1, -500, 2);
  ASSERT_EQ(d.view.m_selection.size(), 4u);
  // The two sources come first in the selection, so the copies start at the third place.
  auto it = std::next(d.view.m_selection.begin(), 2);
  auto* groupCopy = dynamic_cast<CObjGroup*>(*it);
  ASSERT_NE(groupCopy, nullptr);
  EXPECT_EQ(groupCopy->m_position, CRect(2500, 0, 5500, 1000));
  EXPECT_EQ((*std::next(it))->m_position, CRect(2500, 2000, 5500, 4000));
  ASSERT_EQ(groupCopy->m_members.size(), 2u);
  // Copied members must be on the page as well as in the group, since the page owns the objects
  // and the group only refers to them.
  for (CDrawObj* member : groupCopy->m_members) {
    EXPECT_TRUE(member->m_bGrouped);
    EXPECT_NE(d.doc.GetCurrentPage()->Find(member), d.Objects().end());
  }
  // Two members, the group and the other rectangle, each of them twice. The selection holds four,
  // as members are not selected on their own.
  EXPECT_EQ(d.Objects().size(), 8u);
}

TEST(MultiCopy, NothingIsMadeWithoutCellsASelectionOrAView) {
  ScreenDoc d;
  CObjPoly* a = d.AddRect(0, 0, 5000, 2000);
  EXPECT_EQ(MultiCopyObjects(&d.view, 0, 3, 0, 3), 1);  // nothing selected
  d.view.Select(a);
  // One row and one column is just the cell of the source. The return value is 1 here too, so only
  // the number of objects tells whether copies were made.
  for (auto [rows, columns] : {std::pair{1, 1}, {0, 5}, {5, 0}, {-2, -2}}) {
    EXPECT_EQ(MultiCopyObjects(&d.view, 0, rows, 0, columns), 1);
    EXPECT_EQ(d.Objects().size(), 1u) << rows << " x " << columns;
  }
  EXPECT_EQ(MultiCopyObjects(nullptr, 0, 2, 0, 2), 1);
  // Cells beyond the coordinate range put their copies at its end.
  MultiCopyObjects(&d.view, 0, 1, INT_MAX, 2);
  ASSERT_EQ(d.Objects().size(), 2u);
  EXPECT_EQ(d.Objects().back()->m_position.left, INT_MAX);
}

// ---- fitting -------------------------------------------------------------------------------------

TEST(FitRect, KeepsTheAspectInTheTargetOrTakesAThirdOfTheWorkArea) {
  // In mode 1 the source grows until one side fills the target and half of the slack goes before
  // it: 100 x 50 in 400 x 400 becomes 400 x 200, with 200 / 2 = 100 above. A slack of 1 halves to
  // 0, which leaves the odd unit on the right. The case of the whole coordinate range needs sides
  // of 4294967295 units, more than 32-bit signed arithmetic holds.
  const struct {
    const char* name;
    int mode;
    CRect target, source;
    // Used by mode 0. The expected rectangles there follow the factor third / (source + third /
    // 10), taken along the deciding side: for 1000 in 3000 it is 1000 / 1100, giving 909; for 3000
    // in 210000 it is 70000 / 10000 = 7, giving 21000 x 7000. So a small source does not reach the
    // full third. The result is centred on the work area.
    LONG workWidth, workHeight;
    CRect expected;
  } cases[] = {
      {"wide source: full width, centred vertically", 1, CRect(0, 0, 400, 400), CRect(0, 0, 100, 50), 0, 0,
       CRect(0, 100, 400, 300)},
      {"tall source: full height, centred horizontally", 1, CRect(1000, 0, 1400, 400), CRect(0, 0, 50, 100),
       0, 0, CRect(1100, 0, 1300, 400)},
      {"the odd unit of slack stays on the right", 1, CRect(0, 0, 401, 400), CRect(5, 5, 105, 105), 0, 0,
       CRect(0, 0, 400, 400)},
      {"a line spans the target through its middle", 1, CRect(0, 0, 400, 400), CRect(0, 0, 100, 0), 0, 0,
       CRect(0, 200, 400, 200)},
      {"a third of the work area, less a tenth", 0, CRect(), CRect(0, 0, 1000, 1000), 3000, 3000,
       CRect(1046, 1046, 1955, 1955)},
      {"where the source lies does not count", 0, CRect(), CRect(7000, -9000, 8000, -8000), 3000, 3000,
       CRect(1046, 1046, 1955, 1955)},
      {"the wider side decides on A4", 0, CRect(), CRect(0, 0, 3000, 1000), 210000, 297000,
       CRect(94500, 145000, 115500, 152000)},
      {"the whole coordinate range as target", 1, CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX),
       CRect(0, 0, 1, 1), 0, 0, CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX)},
      // Nothing to fit, or nowhere to fit it: the source comes back.
      {"a point", 1, CRect(0, 0, 400, 400), CRect(7, 7, 7, 7), 0, 0, CRect(7, 7, 7, 7)},
      {"a target without height", 1, CRect(0, 0, 400, 0), CRect(0, 0, 10, 10), 0, 0, CRect(0, 0, 10, 10)},
      {"an inverted source", 1, CRect(0, 0, 400, 400), CRect(10, 0, 0, 10), 0, 0, CRect(10, 0, 0, 10)},
      {"no work area", 0, CRect(), CRect(0, 0, 10, 10), 0, 297000, CRect(0, 0, 10, 10)},
  };
  for (const auto& c : cases) {
    // Starts as a rectangle that no case expects, so the cases that hand back the source also show
    // that the output was written.
    CRect out(-1, -1, -1, -1);
    FitRectInRect(&out, c.mode, c.target, c.source, c.workWidth, c.workHeight);
    EXPECT_EQ(out, c.expected) << c.name;
  }
  FitRectInRect(nullptr, 1, CRect(0, 0, 1, 1), CRect(0, 0, 1, 1), 0, 0);  // no output: nothing
}

TEST(FitObject, AnObjectIsMovedAndScaledOntoItsFittedRectangle) {
  ScreenDoc d;
  d.doc.m_workSize = CSize(30000, 30000);
  CObjPoly* a = d.AddRect(1000, 1000, 3000, 2000);
  FitObjectToRect(a, 1, CRect(10000, 10000, 50000, 50000), &d.view);
  // 2000 x 1000 grows twentyfold to 40000 x 20000, and half of the 20000 left over goes above it.
  EXPECT_EQ(a->m_position, CRect(10000, 20000, 50000, 40000));
  // The nodes have to move with the rectangle; node 2 is the corner at the right and bottom.
  EXPECT_EQ(NodePoints(*a)[2], CPoint(50000, 40000));
  // Mode 0 takes the view's work size: a third of 30000, less a tenth.
  CObjPoly* b = d.AddRect(0, 0, 1000, 1000);
  FitObjectToRect(b, 0, CRect(), &d.view);
  // The third is 10000 and the factor 10000 / (1000 + 1000) = 5, so the side becomes 5000, centred
  // on 15000.
  EXPECT_EQ(b->m_position, CRect(12500, 12500, 17500, 17500));
  // Without a view the object's own document, without one the A4 default.
  CObjPoly* c = d.AddRect(0, 0, 1000, 1000);
  FitObjectToRect(c, 0, CRect(), nullptr);
  EXPECT_EQ(c->m_position, CRect(12500, 12500, 17500, 17500));
  // Belongs to no document, so the work area falls back to 210000 x 297000 and the result equals
  // the A4 case of the rectangle test.
  std::unique_ptr<CObjPoly> loose(FilledRectPath(0, 0, 3000, 1000, kRed));
  FitObjectToRect(loose.get(), 0, CRect(), nullptr);
  EXPECT_EQ(loose->m_position, CRect(94500, 145000, 115500, 152000));
  FitObjectToRect(nullptr, 0, CRect(), &d.view);
}

TEST(FitObject, AListIsFittedAsAWholeFromItsBounds) {
  ScreenDoc d;
  CObjPoly* a = d.AddRect(0, 0, 1000, 1000);
  CObjPoly* b = d.AddRect(3000, 1000, 4000, 2000);
  CDrawObjList list{a, b};
  // Bounds 4000 x 2000 into a square of 8000: twice the size, centred vertically.
  FitObjectsToRect(list, 1, CRect(10000, 10000, 18000, 18000), &d.view);
  EXPECT_EQ(a->m_position, CRect(10000, 12000, 12000, 14000));
  EXPECT_EQ(b->m_position, CRect(16000, 14000, 18000, 16000));
  // Empty bounds: nothing moves.
  std::unique_ptr<CObjPoly> line(OpenLine(0, 0, 0, 5000));
  CDrawObjList flat{line.get()};
  // The line has no width, so the list has empty bounds and there is no factor to compute; it must
  // stay where it is.
  FitObjectsToRect(flat, 1, CRect(0, 0, 100, 100), &d.view);
  EXPECT_EQ(line->m_position, CRect(0, 0, 0, 5000));
  CDrawObjList none;
  FitObjectsToRect(none, 0, CRect(), nullptr);
}

// ---- page size -------------------------------------------------------------------------------------

TEST(ScaleToPageSize, ObjectsAreMappedFromTheirBoundsOntoTheNewSize) {
  ScreenDoc d;
  CObjPoly* a = d.AddRect(1000, 1000, 3000, 2000);
  CObjPoly* b = d.AddRect(5000, 3000, 11000, 5000);
  CDrawObjList list{a, b};
  // The two axes scale on their own, without keeping the aspect: bounds of 10000 x 4000 onto 20000
  // x 2000 give the factors 2 and 0.5. The corner of the bounds, (1000, 1000), moves to the
  // origin, so b starts at (8000, 1000).
  ScaleObjectsToSize(list, CSize(20000, 2000), &d.view);
  EXPECT_EQ(a->m_position, CRect(0, 0, 4000, 500));
  EXPECT_EQ(b->m_position, CRect(8000, 1000, 20000, 2000));

  // Bounds without area, and sizes without area, change nothing.
  std::unique_ptr<CObjPoly> line(OpenLine(100, 100, 100, 9000));
  CDrawObjList flat{line.get()};
  ScaleObjectsToSize(flat, CSize(1000, 1000), &d.view);
  EXPECT_EQ(line->m_position, CRect(100, 100, 100, 9000));
  CDrawObjList none;
  ScaleObjectsToSize(none, CSize(1000, 1000), nullptr);
  // A side of zero or less is refused as a whole, even when the other side is usable, so b keeps
  // the place the first scaling gave it.
  for (CSize size : {CSize(0, 1000), CSize(1000, -1)}) {
    ScaleObjectsToSize(list, size, &d.view);
    EXPECT_EQ(b->m_position, CRect(8000, 1000, 20000, 2000));
  }
  // Objects at both ends of the coordinate range still land on the new page.
  std::unique_ptr<CObjPoly> low(FilledRectPath(INT_MIN, INT_MIN, INT_MIN + 1000, INT_MIN + 1000, kRed));
  std::unique_ptr<CObjPoly> high(FilledRectPath(INT_MAX - 1000, INT_MAX - 1000, INT_MAX, INT_MAX, kRed));
  CDrawObjList extremes{low.get(), high.get()};
  // The bounds are 4294967295 units wide and high, so differences need more than 32 bits. Only the
  // limits of the page are checked, since 1000 units of such a range shrink to less than one.
  ScaleObjectsToSize(extremes, CSize(1000, 1000), nullptr);
  for (const CObjPoly* p : {low.get(), high.get()}) {
    const CRect& r = p->m_position;
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 1000 && r.bottom <= 1000)
        << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

TEST(ScaleToPageSize, AWrappedTextScalesItsCharactersAndStartsAtItsFrame) {
  for (BOOL vertical : {FALSE, TRUE}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    auto text = PlainText("wrap me now", vertical);
    text->m_bWrap = TRUE;
    text->m_frame = CRect(10000, 10000, 60000, 40000);
    // Vertical text starts with its first column at the right edge of the frame, one character
    // size of 3000 to the left of it.
    text->m_anchor = vertical ? CPoint(60000 - 3000, 10000) : text->m_frame.TopLeft();
    // The character cells come from the layout, so it must run again after wrapping, frame and
    // anchor were set and before the sizes are recorded.
    text->RegenerateGlyphs(DefaultScreenMapper());
    std::vector<LONG> widths, heights;
    for (int i = 0; i < text->m_charCount; ++i) {
      widths.push_back(text->CharAt(i).width);
      heights.push_back(text->CharAt(i).height);
    }
    std::unique_ptr<CObjPoly> corner(FilledRectPath(0, 0, 1000, 1000, kRed));
    CDrawObjList list{corner.get(), text.get()};
    const CRect bounds = GetObjectsBounds(list);
    // Sizes that are whole multiples of the bounds make the factors exactly 2 and 3, so the
    // character sizes can be compared without a tolerance.
    ScaleObjectsToSize(list, CSize(bounds.Width() * 2, bounds.Height() * 3), nullptr);
    for (int i = 0; i < text->m_charCount && i < static_cast<int>(widths.size()); ++i) {
      EXPECT_EQ(text->CharAt(i).width, widths[i] * 2) << i;
      EXPECT_EQ(text->CharAt(i).height, heights[i] * 3) << i;
    }
    const CRect& frame = text->m_frame;
    const RECT& cell = text->CharAt(0).lineRect;
    // The width of the first cell's line is the column width after scaling, which is why the start
    // is worked out from it and not from the 3000 used before.
    const CPoint start =
        vertical ? CPoint(frame.right - (cell.right - cell.left), frame.top) : frame.TopLeft();
    EXPECT_EQ(text->m_anchor, start);
    EXPECT_EQ(corner->m_position, CRect(0, 0, 2000, 3000));
  }
}

// ---- bounds ---------------------------------------------------------------------------------------------

TEST(ListBounds, OnlyVisibleTopLevelObjectsWithAnAreaCount) {
  std::unique_ptr<CObjPoly> a(FilledRectPath(1000, 2000, 3000, 4000, kRed));
  std::unique_ptr<CObjPoly> b(FilledRectPath(-5000, 3000, -4000, 9000, kRed));
  // Larger than the other objects together, so counting it by mistake would show in the result at
  // once. The grouped rectangle and the line likewise lie beyond the expected right edge.
  std::unique_ptr<CObjPoly> hidden(FilledRectPath(-90000, -90000, 90000, 90000, kRed));
  hidden->m_bHidden = TRUE;
  std::unique_ptr<CObjPoly> member(FilledRectPath(50000, 50000, 60000, 60000, kRed));
  member->m_bGrouped = TRUE;
  std::unique_ptr<CObjPoly> line(OpenLine(70000, 0, 70000, 80000));
  std::unique_ptr<CObjGroup> empty(new CObjGroup());  // its position is the empty marker
  const struct {
    const char* name;
    CDrawObjList list;
    CRect expected;
  } cases[] = {
      {"nothing", {}, CRect(0, 0, 0, 0)},
      {"hidden only", {hidden.get()}, CRect(0, 0, 0, 0)},
      {"a line without width", {line.get()}, CRect(0, 0, 0, 0)},
      {"an empty group", {empty.get()}, CRect(0, 0, 0, 0)},
      {"one", {a.get()}, CRect(1000, 2000, 3000, 4000)},
      {"union of the visible, ungrouped ones",
       {hidden.get(), a.get(), member.get(), line.get(), b.get(), empty.get()},
       CRect(-5000, 2000, 3000, 9000)},
  };
  for (const auto& c : cases) EXPECT_EQ(GetObjectsBounds(c.list), c.expected) << c.name;
}

// ---- combining paths and rebuilding converted texts ----------------------------------------------------

TEST(CombinePaths, SubpathsOfTheListedPathsFollowOneAnotherInListOrder) {
  std::unique_ptr<CObjPoly> r1(FilledRectPath(0, 0, 1000, 1000, kRed));
  std::unique_ptr<CObjPoly> r2(FilledRectPath(5000, 2000, 6000, 8000, kBlue));
  std::unique_ptr<CObjPoly> line(OpenLine(-100, 0, -50, 50));
  std::unique_ptr<CObjGroup> group(new CObjGroup());
  // The bytes r2 writes are kept to show that combining copies its nodes and leaves the object
  // itself as it was.
  const std::string before = StoreBytes(*r2);

  CObjPoly combined;
  CDrawObjList list{r1.get(), group.get(), r2.get()};
  // The list is changed by the call: objects that are not paths are taken out of it. They are not
  // deleted, as the group still belongs to its unique_ptr.
  combined.CombinePaths(list);
  EXPECT_EQ(list, (CDrawObjList{r1.get(), r2.get()}));  // the group left the list
  EXPECT_EQ(combined.SubpathCount(), 2);
  EXPECT_EQ(combined.NodeCount(), 10);
  EXPECT_EQ(combined.m_counts, (std::vector<int>{5, 5}));
  EXPECT_TRUE(combined.m_bClosed);
  EXPECT_EQ(combined.m_position, CRect(0, 0, 6000, 8000));
  // Node 5 is the first after the five nodes of r1, so the paths follow the order of the list.
  EXPECT_EQ(NodePoints(combined)[5], CPoint(NodePoints(*r2)[0]));
  EXPECT_EQ(StoreBytes(*r2), before);

  // An open subpath makes the whole path open; the old nodes are gone first.
  CDrawObjList withLine{line.get(), r1.get()};
  combined.CombinePaths(withLine);
  EXPECT_EQ(combined.m_counts, (std::vector<int>{2, 5}));
  EXPECT_FALSE(combined.m_bClosed);
  EXPECT_EQ(combined.m_position, CRect(-100, 0, 1000, 1000));
  CDrawObjList none;
  // An empty list still clears the path; the seven nodes of the previous call must not remain.
  combined.CombinePaths(none);
  EXPECT_EQ(combined.NodeCount(), 0);
  EXPECT_EQ(combined.SubpathCount(), 0);
}

TEST(ConvertedTextRebuild, TheOutlineFollowsTheEditedTextAndItsFramesAreAppliedAgain) {
  // Runs once without frames and once with two, which have to be applied again in their order
  // after the outline is replaced.
  for (const std::vector<DWORD>& frames : {std::vector<DWORD>{}, std::vector<DWORD>{2, 13}}) {
    SCOPED_TRACE(frames.size());
    auto original = PlainText("Ab");
    std::unique_ptr<CObjPoly> path(ConvertTextToPath(original.get()));
    ASSERT_TRUE(path);
    path->m_frameKinds = frames;
    path->ReapplyFrames(nullptr);
    // Colours set after the conversion, so that a rebuild which took over the attributes of a
    // fresh conversion would be noticed.
    path->m_logbrush.lbColor = 0x123456;
    path->m_logpen.lopnColor = 0x654321;
    path->RebuildFromText("WXYZ", nullptr);

    // The same as converting the edited text afresh and warping it into the same frames.
    auto edited = PlainText("WXYZ");
    std::unique_ptr<CObjPoly> expected(ConvertTextToPath(edited.get()));
    ASSERT_TRUE(expected);
    expected->m_frameKinds = frames;
    expected->ReapplyFrames(nullptr);
    // The counts are compared besides the points, because equal points could still be divided into
    // different subpaths.
    EXPECT_EQ(path->m_counts, expected->m_counts);
    EXPECT_EQ(NodePoints(*path), NodePoints(*expected));
    EXPECT_EQ(path->m_position, expected->m_position);
    EXPECT_TRUE(path->m_bClosed);
    // The text stays with the path, with its new characters; pen, fill and frames stay too.
    ASSERT_TRUE(path->m_pSourceText);
    std::string kept;
    path->m_pSourceText->GetText(kept);
    EXPECT_EQ(kept, "WXYZ");
    EXPECT_EQ(path->m_frameKinds, frames);
    EXPECT_EQ(path->m_logbrush.lbColor, 0x123456u);
    EXPECT_EQ(path->m_logpen.lopnColor, 0x654321u);
  }
}

TEST(ConvertedTextRebuild, AStoredOrCopiedConversionCanStillBeRebuilt) {
  auto original = PlainText("Ab");
  std::unique_ptr<CObjPoly> path(ConvertTextToPath(original.get()));
  ASSERT_TRUE(path);
  auto edited = PlainText("WXYZ");
  std::unique_ptr<CObjPoly> expected(ConvertTextToPath(edited.get()));
  ASSERT_TRUE(expected);
  CObjPoly stored;
  // Storing and loading must carry the source text along, since a rebuild starts from that text
  // and not from the nodes. The same holds for the clone, which the test owns because it is made
  // without a document.
  LoadBytes(stored, StoreBytes(*path));
  std::unique_ptr<CObjPoly> copy(static_cast<CObjPoly*>(path->Clone(nullptr, FALSE)));
  for (CObjPoly* p : {&stored, copy.get()}) {
    ASSERT_TRUE(p->m_pSourceText);
    p->RebuildFromText("WXYZ", nullptr);
    EXPECT_EQ(NodePoints(*p), NodePoints(*expected));
  }
}

TEST(ConvertedTextRebuild, WithoutOutlinesOrWithoutATextTheOutlineStays) {
  auto original = PlainText("Ab");
  std::unique_ptr<CObjPoly> path(ConvertTextToPath(original.get()));
  ASSERT_TRUE(path);
  const auto nodes = NodePoints(*path);
  // The outline is kept when there is nothing to replace it with, but the text is still exchanged:
  // afterwards the path shows the old letters while its source text is three spaces.
  path->RebuildFromText("   ", nullptr);  // spaces have no outline
  EXPECT_EQ(NodePoints(*path), nodes);
  std::string kept;
  path->m_pSourceText->GetText(kept);
  EXPECT_EQ(kept, "   ");

  std::unique_ptr<CObjPoly> plain(FilledRectPath(0, 0, 1000, 1000, kRed));
  // A path that was not made from a text has nothing to rebuild from; the call must neither change
  // its five nodes nor give it a text.
  plain->RebuildFromText("Ab", nullptr);
  EXPECT_EQ(plain->NodeCount(), 5);
  EXPECT_FALSE(plain->m_pSourceText);
}

TEST(ConvertedTextRebuild, AnEffectGroupRebuildsItsSourceOutlineAndMembersFromTheText) {
  CDrawDoc doc;
  // The document lives on the stack, so it must not delete itself.
  doc.m_bAutoDelete = FALSE;
  doc.AddPage(-1);
  auto original = PlainText("Ab");
  std::unique_ptr<CObjPoly> source(ConvertTextToPath(original.get()));
  ASSERT_TRUE(source);
  CObjGroup* group = MakeShadow(source.get(), 45, 100, 0x00FF00, 0x000000, &doc);
  doc.Add(group);
  // The group owns its source path, while the converted one still belongs to the test; sharing the
  // pointer would delete it twice.
  group->m_pSourcePath.reset(static_cast<CObjPoly*>(source->Clone(nullptr, TRUE)));
  group->m_bSourcePath = TRUE;
  group->m_effect[2] = 100;  // depth percent; kind 0 (shadow), direction 0
  group->RebuildFromText("WXYZ", nullptr);

  auto edited = PlainText("WXYZ");
  std::unique_ptr<CObjPoly> expected(ConvertTextToPath(edited.get()));
  ASSERT_TRUE(expected);
  // Both are checked: the source path that the group keeps and, below, the members made from it.
  // The face is the last member, which puts it above the shadow.
  EXPECT_EQ(NodePoints(*group->m_pSourcePath), NodePoints(*expected));
  ASSERT_EQ(group->m_members.size(), 2u);
  // The face is a copy of the rebuilt outline.
  EXPECT_EQ(NodePoints(*static_cast<CObjPoly*>(group->m_members.back())), NodePoints(*expected));
}

// ---- placing image files -----------------------------------------------------------------------------

class PlaceImage : public ::testing::Test {
 protected:
  // Writes a plain blue picture and returns its path. It has to use EXPECT, because the ASSERT
  // macros return without a value and cannot stand in a function that returns a string.
  std::string WriteImage(const std::string& name, int w, int h) {
    CImageBitmap image;
    FillPicture(&image, w, h, [](int, int) { return kBlue; });
    const std::string path = (dir_ / name).string();
    EXPECT_TRUE(image.SaveFile(path, -1, -1, 0));
    return path;
  }
  // Declared before the document and therefore destroyed after it, so the directory outlasts the
  // objects made from its files.
  TempDir dir_;
  ScreenDoc d_;
};

TEST_F(PlaceImage, ANewPictureRectangleTakesAThirdOfThePageOrTheSelection) {
  // In units of 1/1000 mm the first picture is 40000 x 20000. The factor is 70000 / (40000 +
  // 7000), giving 59574 x 29787, centred on 210000 x 297000. The second is 201000 x 40000 once it
  // is inside the page, and 70000 / (201000 + 7000) gives 67644 x 13461. The selection of 10000 x
  // 10000 takes the 2 to 1 picture at 10000 x 5000, with 2500 above and below.
  const struct {
    const char* name;
    int w, h;
    bool selection;
    CRect expected;
  } cases[] = {
      // 40 x 20 pixels as millimetres fit A4; a third of the page's width, less a tenth.
      {"small, nothing selected", 40, 20, false, CRect(75213, 133607, 134787, 163394)},
      // 500 x 100 mm are first brought inside the page (201 x 40 after truncation), then fitted.
      {"larger than the page", 500, 100, false, CRect(71178, 141770, 138822, 155231)},
      {"into the selection, centred", 40, 20, true, CRect(0, 2500, 10000, 7500)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one document, and the picture placed by the previous one is still selected;
    // without this it would serve as the target rectangle.
    d_.view.Select(nullptr);
    CObjPoly* selected = nullptr;
    if (c.selection) {
      selected = d_.AddRect(0, 0, 10000, 10000);
      d_.view.Select(selected);
    }
    // Counted after the selected rectangle was added, so the difference of one is the picture
    // alone.
    const size_t before = d_.Objects().size();
    const std::string file = WriteImage("p.png", c.w, c.h);
    CObjPoly* placed = PlaceImageFile(file, nullptr, &d_.view);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->m_position, c.expected);
    EXPECT_EQ(d_.Objects().size(), before + 1);
    EXPECT_EQ(d_.Objects().back(), placed);
    EXPECT_EQ(d_.view.m_selection, CDrawObjList{placed});
    ASSERT_TRUE(placed->m_pPicture);
    EXPECT_TRUE(placed->m_pPicture->HasLoadedImage());
    EXPECT_EQ(placed->m_pPicture->m_nFillMode, CImageData::kFillStretch);
    EXPECT_TRUE(placed->m_bBrush);
    EXPECT_EQ(placed->NodeCount(), 5);
  }
}

TEST_F(PlaceImage, AnExistingPathTakesThePictureInPlaceOfItsGradient) {
  CObjPoly* shape = d_.AddRect(1000, 1000, 5000, 3000);
  // Gives the shape a gradient first, so that the test sees it go: a path is filled by the picture
  // or by the gradient, not by both.
  shape->SetGradientFill(GradationRecord{});
  CObjPoly* placed = PlaceImageFile(WriteImage("q.png", 40, 20), shape, &d_.view);
  EXPECT_EQ(placed, shape);
  EXPECT_EQ(d_.Objects().size(), 1u);
  EXPECT_FALSE(shape->m_pGradient);
  ASSERT_TRUE(shape->m_pPicture);
  EXPECT_TRUE(shape->m_pPicture->HasLoadedImage());
  EXPECT_EQ(d_.view.m_selection, CDrawObjList{shape});
  // Nothing was selected: the shape keeps its own proportions at a third of the page.
  EXPECT_EQ(shape->m_position, CRect(92273, 142137, 117727, 154864));
}

TEST_F(PlaceImage, AFileThatCannotBeReadChangesNothing) {
  CObjPoly* shape = d_.AddRect(1000, 1000, 5000, 3000);
  WriteFileBytes(dir_ / "broken.png", "not a picture");
  // A file with unusable contents and one that does not exist take the same way out, both for a
  // new picture and for an existing shape. The read has to succeed before the page or the shape is
  // touched.
  for (const std::string& file : {(dir_ / "broken.png").string(), (dir_ / "missing.png").string()}) {
    EXPECT_EQ(PlaceImageFile(file, nullptr, &d_.view), nullptr);
    EXPECT_EQ(PlaceImageFile(file, shape, &d_.view), nullptr);
  }
  EXPECT_EQ(d_.Objects().size(), 1u);
  EXPECT_FALSE(shape->m_pPicture);
  EXPECT_EQ(shape->m_position, CRect(1000, 1000, 5000, 3000));
  // A readable file does not help without a view; no object is made then.
  EXPECT_EQ(PlaceImageFile(WriteImage("r.png", 4, 4), nullptr, nullptr), nullptr);
}

// ---- copies for a clipped drawing --------------------------------------------------------------------

TEST(DrawingCopies, TheVisibleObjectsMeetingTheAreaAreCopiedAsTheyDraw) {
  ScreenDoc d;
  CObjPoly* inside = d.AddRect(1000, 1000, 3000, 3000);
  CObjPoly* outside = d.AddRect(50000, 50000, 60000, 60000);
  CObjPoly* hidden = d.AddRect(1000, 1000, 2000, 2000);
  hidden->m_bHidden = TRUE;
  CObjPoly* m1 = d.AddRect(4000, 1000, 5000, 2000);
  CObjText* text = PlainText("Ab").release();
  d.doc.Add(text);
  auto* inner = new CObjGroup(CDrawObjList{m1}, nullptr, nullptr);
  d.doc.Add(inner);
  CObjPoly* m2 = d.AddRect(6000, 1000, 8000, 3000);
  CObjText* memberText = PlainText("c").release();
  d.doc.Add(memberText);
  auto* outer = new CObjGroup(CDrawObjList{inner, m2, memberText}, nullptr, nullptr);
  d.doc.Add(outer);

  CDrawObjList copies;
  const CRect area(0, 0, 20000, 20000);
  EXPECT_EQ(CollectObjectsInRect(&d.Objects(), &copies, &area), 1);
  // Counts the paths the text breaks into by the same function, so the expected number does not
  // rest on the font. The list owns its objects and has to be emptied by DeleteObjectList.
  CDrawObjList textPaths;
  ASSERT_TRUE(BuildCharPathObjects(text, textPaths));
  const size_t textChars = textPaths.size();
  DeleteObjectList(textPaths);
  EXPECT_TRUE(textPaths.empty());
  // The inside rectangle, the text's two characters, the outer group.
  ASSERT_EQ(copies.size(), 1 + textChars + 1);
  auto it = copies.begin();
  EXPECT_NE(*it, inside);
  EXPECT_EQ((*it)->m_position, inside->m_position);
  // The copies belong to no document and are on no page, so the caller must delete them; the rest
  // of the test checks this for the members too.
  EXPECT_EQ((*it)->m_pDocument, nullptr);
  // A text arrives as one path per character in the top list, so the position moves on by that
  // many before the group is reached.
  for (size_t i = 0; i < textChars; ++i) EXPECT_TRUE((*++it)->IsKindOf(RUNTIME_CLASS(CObjPoly)));
  auto* groupCopy = dynamic_cast<CObjGroup*>(*++it);
  ASSERT_NE(groupCopy, nullptr);
  // The outer group stands at the top level and is not marked as grouped, while its members are;
  // the marks must match the new nesting for the copies to be drawn once each.
  EXPECT_FALSE(groupCopy->m_bGrouped);
  // Nested group, rectangle, the member text's one character: all grouped copies.
  ASSERT_EQ(groupCopy->m_members.size(), 3u);
  auto* innerCopy = dynamic_cast<CObjGroup*>(groupCopy->m_members.front());
  ASSERT_NE(innerCopy, nullptr);
  ASSERT_EQ(innerCopy->m_members.size(), 1u);
  EXPECT_EQ(innerCopy->m_members.front()->m_position, m1->m_position);
  for (CDrawObj* member : groupCopy->m_members) {
    EXPECT_TRUE(member->m_bGrouped);
    EXPECT_EQ(d.doc.GetCurrentPage()->Find(member), d.Objects().end());
  }
  EXPECT_TRUE(groupCopy->m_members.back()->IsKindOf(RUNTIME_CLASS(CObjPoly)));
  DeleteObjectList(copies);
  EXPECT_TRUE(copies.empty());
  // Without an area every visible top-level object counts.
  EXPECT_EQ(CollectObjectsInRect(&d.Objects(), &copies, nullptr), 1);
  // The area was what kept the far rectangle out; with no area it is added to the earlier ones,
  // while the hidden one is still left out.
  EXPECT_EQ(copies.size(), 1 + textChars + 1 + 1);
  DeleteObjectList(copies);
  (void)outside;
}

TEST(DrawingCopies, TheCopiesDrawWhatThePageDraws) {
  ScreenDoc d;
  d.AddRect(0, 0, 20000, 20000);
  CObjPoly* m1 = d.AddRect(2000, 2000, 6000, 6000);
  m1->m_logbrush.lbColor = kBlue;
  auto* inner = new CObjGroup(CDrawObjList{m1}, nullptr, nullptr);
  d.doc.Add(inner);
  CObjPoly* m2 = d.AddRect(4000, 4000, 12000, 9000);
  m2->m_logbrush.lbColor = kGreen;
  // The list names m2 before the inner group although the inner group holds the older rectangle;
  // the copies have to keep this order, which decides the colour where the two overlap.
  auto* outer = new CObjGroup(CDrawObjList{m2, inner}, nullptr, nullptr);
  d.doc.Add(outer);
  d.AddRect(10000, 1000, 15000, 15000)->m_bHidden = TRUE;

  CDrawObjList copies;
  CollectObjectsInRect(&d.Objects(), &copies, nullptr);
  // The red ground and the outer group; the inner group and both members are reached through the
  // outer copy, and the hidden rectangle is not copied.
  ASSERT_EQ(copies.size(), 2u);
  Canvas page(200, 200), drawn(200, 200);
  CCoordMapper m = PageMapper();
  const CRect all(0, 0, 200, 200);
  DrawObjectList(&page.dc, all, &m, d.Objects());
  // Both lists go through the same drawing function with the same mapper onto canvases that start
  // white, so a differing pixel can only come from the copies.
  DrawObjectList(&drawn.dc, all, &m, copies);
  int differing = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) differing += page.At(x, y) != drawn.At(x, y);
  EXPECT_EQ(differing, 0);
  // The inner group is drawn above the rectangle it was grouped after.
  EXPECT_EQ(drawn.At(50, 50), kBlue);
  EXPECT_EQ(drawn.At(100, 80), kGreen);
  EXPECT_EQ(drawn.At(130, 50), kRed);
  DeleteObjectList(copies);
}

TEST(DrawingCopies, MissingListsGiveZeroAndNothingIsMade) {
  CDrawObjList source, out;
  const CRect area(0, 0, 10, 10);
  EXPECT_EQ(CollectObjectsInRect(nullptr, &out, &area), 0);
  EXPECT_EQ(CollectObjectsInRect(&source, nullptr, &area), 0);
  EXPECT_EQ(CollectObjectsInRect(&source, &out, nullptr), 1);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(CloneGroupForDrawing(nullptr), nullptr);
  std::unique_ptr<CObjGroup> empty(new CObjGroup());
  CDrawObjList one{empty.get()};
  EXPECT_EQ(CollectObjectsInRect(&one, &out, &area), 1);  // the empty marker meets nothing
  EXPECT_TRUE(out.empty());
  // Without an area the bounds are not tested, so the empty group is copied here although the call
  // above left it out.
  EXPECT_EQ(CollectObjectsInRect(&one, &out, nullptr), 1);
  ASSERT_EQ(out.size(), 1u);
  DeleteObjectList(out);
}

// ---- path operations ------------------------------------------------------------------------------------

namespace {

// Two cubics from (0, 0) through (3000, 3000) to (6000, 3000), open.
std::vector<PolyNode> TwoCubics() {
  // Node 3 joins the cubics: nodes 1 and 2 are its incoming handles, 4 and 5 its outgoing ones.
  // Nodes 0 and 6 are ends with handles on one side only.
  return {{NODE_FIRST | NODE_LINE, 0, 0},
          {NODE_BEZIER1, 1000, 0},
          {NODE_BEZIER2, 2000, 1000},
          {NODE_BEZIER_END, 3000, 3000},
          {NODE_BEZIER1, 4000, 4000},
          {NODE_BEZIER2, 5000, 4000},
          {NODE_BEZIER_END | NODE_LAST, 6000, 3000}};
}

// A closed path of a line and a cubic back to its start.
std::vector<PolyNode> ClosedCubic() {
  // Node 4 repeats the coordinates of node 0 and closes the path, so one visible corner is two
  // nodes. It is left by a line and reached by a cubic.
  return {{NODE_FIRST | NODE_LINE, 0, 0},
          {NODE_LINE, 8000, 0},
          {NODE_BEZIER1, 8000, 6000},
          {NODE_BEZIER2, 1000, 6000},
          {NODE_BEZIER_END | NODE_LAST | NODE_CLOSED, 0, 0}};
}

}  // namespace

TEST(ControlHandle, TheHandlesOfTheSelectedNodesCubicsAreFoundInOrder) {
  ScreenDoc d;  // one pixel per 100 units: the tolerance is 400 units
  d.view.m_toolMode = kToolNodeEdit;
  std::vector<PolyNode> open = TwoCubics();
  CObjPoly path(open.data(), static_cast<int>(open.size()));
  std::vector<PolyNode> loop = ClosedCubic();
  CObjPoly closed(loop.data(), static_cast<int>(loop.size()));
  // The selection holds addresses of nodes, which stay valid because neither path gains or loses
  // nodes during the test.
  auto at = [](CObjPoly& p, int i) { return &p.m_nodes[i]; };
  const struct {
    const char* name;
    CObjPoly* path;
    // Handles are offered for a single selected node or for the first and closing node of one
    // subpath, which count as one corner. The distance must be below 400 on both axes: 1399 is
    // near 1000 and 1400 is not.
    std::vector<int> selected;
    POINT point;
    int expected;  // node index, -1 none
  } cases[] = {
      {"incoming first control", &path, {3}, {1000 + 399, 0 - 399}, 1},
      {"incoming second control", &path, {3}, {2000, 1000}, 2},
      {"outgoing first control", &path, {3}, {4000, 4000}, 4},
      {"outgoing second control", &path, {3}, {5000, 3601}, 5},
      {"a distance of the tolerance misses", &path, {3}, {1400, 0}, -1},
      {"the node itself is no handle", &path, {3}, {3000, 3000}, -1},
      {"a first node has only its outgoing handles", &path, {0}, {1000, 0}, 1},
      {"a last node has only its incoming handles", &path, {6}, {5000, 4000}, 5},
      {"a last node's incoming first control", &path, {6}, {4000, 4000}, 4},
      {"two nodes that do not close a subpath", &path, {0, 6}, {1000, 0}, -1},
      {"three nodes", &path, {0, 3, 6}, {1000, 0}, -1},
      {"nothing selected", &path, {}, {1000, 0}, -1},
      {"first and closing node: the last cubic's handle", &closed, {0, 4}, {1000, 6000}, 3},
      {"first and closing node: no cubic leaves by a line", &closed, {0, 4}, {8000, 0}, -1},
      {"the closing node alone: its incoming handles", &closed, {4}, {8000, 6000}, 2},
      {"the closing node alone: no outgoing handles", &closed, {4}, {8000, 0}, -1},
  };
  for (const auto& c : cases) {
    d.view.m_nodeSelection.clear();
    for (int i : c.selected) d.view.m_nodeSelection.push_back(at(*c.path, i));
    PolyNode* hit = c.path->HitControlHandle(c.point, &d.view);
    EXPECT_EQ(hit, c.expected < 0 ? nullptr : at(*c.path, c.expected)) << c.name;
  }
  // Where an incoming and an outgoing handle lie on one another, the incoming one comes first.
  path.m_nodes[4].x = 2000, path.m_nodes[4].y = 1000;
  d.view.m_nodeSelection = {at(path, 3)};
  EXPECT_EQ(path.HitControlHandle(CPoint(2000, 1000), &d.view), at(path, 2));
  // Other tools, no view, and nodes of another path find nothing.
  d.view.m_toolMode = kToolSelect;
  EXPECT_EQ(path.HitControlHandle(CPoint(1000, 0), &d.view), nullptr);
  EXPECT_EQ(path.HitControlHandle(CPoint(1000, 0), nullptr), nullptr);
  d.view.m_toolMode = kToolNodeEdit;
  // Node 3 exists in both paths, but the address belongs to the other one, so this path must not
  // answer for it.
  d.view.m_nodeSelection = {at(closed, 3)};
  EXPECT_EQ(path.HitControlHandle(CPoint(1000, 0), &d.view), nullptr);
}

TEST(ControlHandle, PointsAreNearOnlyWithinTheDistanceOnBothAxes) {
  // The difference on each axis must be strictly less than the distance: 3 passes for 4, 4 does
  // not, and a distance of 0 matches not even the same point. From INT_MIN to INT_MAX the
  // difference is 4294967295; in 32 bits it would wrap to a value next to zero and pass as near.
  const struct {
    PolyNode node;
    POINT point;
    LONG distance;
    BOOL expected;
  } cases[] = {
      {{NODE_LINE, 100, 100}, {103, 97}, 4, TRUE},
      {{NODE_LINE, 100, 100}, {104, 100}, 4, FALSE},
      {{NODE_LINE, 100, 100}, {100, 96}, 4, FALSE},
      {{NODE_LINE, 100, 100}, {100, 100}, 0, FALSE},
      {{NODE_LINE, INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, INT_MAX, FALSE},
      {{NODE_LINE, INT_MAX, 0}, {INT_MAX - 5, 0}, INT_MAX, TRUE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PointsNear(c.node, c.point, c.distance), c.expected) << c.node.x << "," << c.point.x;
}

TEST(DropOpenSubpaths, OnlyClosedSubpathsOfSeveralStay) {
  // The open line and the dot lie far outside the squares, so the bounds show whether they were
  // recomputed after the drop. The dot is first and last node at once but not closed, and so
  // counts as open.
  const PolyNode open[2] = {{NODE_FIRST | NODE_LINE, 0, 0}, {NODE_LAST | NODE_LINE, 90000, 0}};
  const PolyNode dot[1] = {{NODE_FIRST | NODE_LINE | NODE_LAST, -5000, -5000}};
  PolyNode square[5];
  MakeRectPath(square, 1000, 1000, 2000, 3000);
  PolyNode square2[5];
  MakeRectPath(square2, 5000, 5000, 6000, 6000);
  auto make = [](std::vector<std::pair<const PolyNode*, int>> subpaths) {
    auto p = std::make_unique<CObjPoly>();
    for (auto [nodes, n] : subpaths) {
      p->m_nodes.insert(p->m_nodes.end(), nodes, nodes + n);
      p->m_counts.push_back(n);
    }
    // The nodes are put in directly, which leaves the bounds untouched until this call.
    p->RecalcBounds();
    return p;
  };

  // Open and closed subpaths alternate, so the nodes that stay have to be moved together: the
  // second square starts at node 8 before the call and at node 5 after it.
  auto mixed = make({{open, 2}, {square, 5}, {dot, 1}, {square2, 5}});
  mixed->DropOpenSubpaths();
  EXPECT_EQ(mixed->m_counts, (std::vector<int>{5, 5}));
  ASSERT_EQ(mixed->NodeCount(), 10);
  EXPECT_EQ(mixed->m_nodes[0].x, 1000);
  EXPECT_EQ(mixed->m_nodes[5].x, 5000);
  EXPECT_EQ(mixed->m_position, CRect(1000, 1000, 6000, 6000));

  // A single subpath, open or not, is left as it is.
  for (const PolyNode* only : {open, dot}) {
    auto single = make({{only, only == open ? 2 : 1}});
    const auto before = NodePoints(*single);
    single->DropOpenSubpaths();
    EXPECT_EQ(NodePoints(*single), before);
    EXPECT_EQ(single->SubpathCount(), 1);
  }
  // Nothing closed: nothing left.
  auto allOpen = make({{open, 2}, {dot, 1}});
  allOpen->DropOpenSubpaths();
  EXPECT_EQ(allOpen->NodeCount(), 0);
  EXPECT_EQ(allOpen->SubpathCount(), 0);
  // Counts that do not describe the nodes are not trusted.
  auto damaged = make({{square, 5}, {open, 2}});
  // The counts now claim 45 nodes where there are seven. Following them would read past the end,
  // so the path is left unchanged.
  damaged->m_counts[1] = 40;
  damaged->DropOpenSubpaths();
  EXPECT_EQ(damaged->NodeCount(), 7);
}

TEST(TiledPictureFill, OnlyThePartInsideTheTileIsLaidOverThePixelsBelow) {
  auto path = std::make_unique<CObjPoly>();
  path->m_pPicture = std::make_unique<CImageData>();
  // Blue; the lower half of the picture half transparent.
  GivePicture(
      path->m_pPicture.get(), 40, 20, [](int, int) { return kBlue; },
      [](int, int y) { return y < 10 ? 255 : 128; });
  CCoordMapper m = PageMapper();
  m.m_bClip = TRUE;
  m.m_bDeviceOrigin = TRUE;
  m.m_clipRect = CRect(0, 0, 40, 60);
  m.m_originX = 10;  // the tile starts 10 pixels left of the sheet: (-10, 0, 30, 60)
  // As large as the picture, so one picture pixel falls on one canvas pixel and the half
  // transparent rows start at y = 20. Of the columns 10 to 50 only those left of 30 lie in the
  // tile.
  const CRect fill(10, 10, 50, 30);
  Canvas canvas(60, 40);
  canvas.dc.FillSolidRect(0, 0, 60, 40, kRed);
  EXPECT_TRUE(path->DrawPictureTiled(&canvas.dc, fill, &m));
  EXPECT_LE(ChannelGap(canvas.At(15, 12), kBlue), 2);
  // Picture row 15 has alpha 128: blue comes to 255 * 128 / 255 = 128 and 127 of the red below
  // stays. The tolerance allows for rounding and resampling.
  const COLORREF blend = canvas.At(15, 25);
  EXPECT_NEAR(GetRValue(blend), 127, 3);
  EXPECT_NEAR(GetBValue(blend), 128, 3);
  EXPECT_EQ(canvas.At(35, 12), kRed);  // right of the tile, where the picture is opaque too
  EXPECT_EQ(canvas.At(5, 12), kRed);   // left of the fill

  // A tile away from the fill draws nothing and succeeds; no picture, nothing composited.
  Canvas other(60, 40);
  // Moves the tile to x from -1000 to -960, clear of the fill. Drawing nothing for that reason
  // still returns true, unlike the path without a picture further down.
  m.m_originX = 1000;
  EXPECT_TRUE(path->DrawPictureTiled(&other.dc, fill, &m));
  EXPECT_EQ(other.At(15, 12), kWhite);
  CObjPoly bare;
  m.m_originX = 10;
  EXPECT_FALSE(bare.DrawPictureTiled(&other.dc, fill, &m));
  EXPECT_EQ(other.At(15, 12), kWhite);
}
