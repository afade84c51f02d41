// What the node editing tests share: paths built node by node, the mouse in document points, the
// check that the screen holds exactly what a fresh paint gives (no mark left behind or missing),
// and undo and redo walked back and forth with the page compared byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/obj_poly.h"
#include "platform/framework/window_seams.h"
#include "tests/view/view_fixture.h"

namespace vtest {

// One subpath through the points, a node type per point in kinds: 'L' a line node (the default),
// 'a' and 'b' the two control points of a curve and 'e' its end; closed when the last point is
// the first.
CObjPoly* MakePath(const std::vector<POINT>& points, const std::string& kinds = "");

class NodeEditTest : public ViewTest {
 protected:
  void SetUp() override;
  CObjPoly* AddPath(const std::vector<POINT>& points, const std::string& kinds = "");
  // The path chosen and the node tool current.
  void Edit(CDrawObj* pObj);
  CObjPoly* Edited() const;
  CPoint Dev(LONG x, LONG y) const { return ToDevice(view, CPoint(x, y)); }
  CPoint Dev(const PolyNode& n) const { return Dev(n.x, n.y); }
  void Down(CPoint device, UINT modifiers = 0);
  void Move(CPoint device, UINT modifiers = 0);
  void Up(CPoint device, UINT modifiers = 0);
  // Down, two moves, up.
  void Drag(CPoint from, CPoint to, UINT modifiers = 0);
  void Click(CPoint device, UINT modifiers = 0);
  // The selected nodes as indices of the edited path.
  std::vector<int> Selected() const;
  // What is on the screen now is what a paint of the whole window shows.
  void ExpectScreenAsPainted(const std::string& where);
  // Undo and redo, several times over, the page and the screen as they should be at every step.
  void WalkBackAndForth(const std::string& before, const std::string& after, int times = 3);
};

}  // namespace vtest
