// The stacking-order commands: bring to front, bring forward, send backward and send to back move
// the selection within the page's drawing order, and Undo puts every object back behind the one
// that stood before it; each is compared order for order and byte for byte at every step.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/view/view_fixture.h"

namespace vtest {
namespace {

constexpr UINT ID_TO_FRONT = 32837, ID_FORWARD = 32838, ID_BACKWARD = 32839, ID_TO_BACK = 32781;

class EditOrder : public ViewTest {
 protected:
  // A page of objects named by letters, from the bottom up.
  void Page(const std::string& names) {
    int i = 0;
    for (char c : names) {
      objects[c] = AddObject(doc, MakeRect(i * 2000, 0, i * 2000 + 1000, 1000, RGB(10 * i, 0, 0)));
      ++i;
    }
  }
  std::string Order() {
    std::string out;
    for (CDrawObj* p : doc->GetCurrentPage()->m_objects)
      for (const auto& [c, q] : objects)
        if (p == q) out += c;
    return out;
  }
  // The selection in the order given (not the page's).
  void Choose(const std::string& names) {
    view->m_selection.clear();
    for (char c : names) view->m_selection.push_back(objects[c]);
  }
  // The command from a selection: the order after it, checked against Undo and Redo.
  std::string Run(UINT command, const std::string& selection) {
    Choose(selection);
    const std::string before = Order();
    const std::string bytes = PageBytes(doc);
    const int steps = view->GetUndoCount();
    program->Command(command);
    if (view->GetUndoCount() == steps) return "refused";
    const std::string after = Order();
    const std::string afterBytes = PageBytes(doc);
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(view->Undo());
      EXPECT_EQ(Order(), before);
      EXPECT_EQ(PageBytes(doc), bytes);
      EXPECT_TRUE(view->Redo());
      EXPECT_EQ(Order(), after);
      EXPECT_EQ(PageBytes(doc), afterBytes);
    }
    EXPECT_TRUE(view->Undo());
    return after;
  }
  std::map<char, CDrawObj*> objects;
};

TEST_F(EditOrder, EachCommandMovesTheSelectionAndUndoPutsEveryObjectBack) {
  Page("AXBY");
  const struct {
    UINT command;
    const char* selection;
    const char* after;
  } cases[] = {
      {ID_TO_FRONT, "AB", "XYAB"},
      {ID_TO_FRONT, "BY", "AXBY"},  // the top object among the selection keeps the order
      {ID_TO_FRONT, "YB", "AXYB"},  // selection order decides, not the page's
      {ID_TO_BACK, "BY", "BYAX"},
      {ID_TO_BACK, "A", "AXBY"},  // at the bottom already: it stays
      {ID_FORWARD, "A", "XABY"},
      {ID_FORWARD, "AB", "XYAB"},    // past Y, the first object above the selection's tail B
      {ID_FORWARD, "Y", "refused"},  // nothing above
      {ID_BACKWARD, "B", "ABXY"},
      {ID_BACKWARD, "BY", "ABYX"},
      {ID_BACKWARD, "X", "XABY"},  // from the lowest visible object: to the bottom
  };
  for (const auto& c : cases)
    EXPECT_EQ(Run(c.command, c.selection), c.after) << c.command << " " << c.selection;
}

TEST_F(EditOrder, BringingForwardPassesOnlyVisibleObjectsThatAreNoGroupMembers) {
  Page("ABCD");
  objects['B']->m_bHidden = TRUE;
  objects['C']->m_bGrouped = TRUE;
  EXPECT_EQ(Run(ID_FORWARD, "A"), "BCDA");
  EXPECT_EQ(Run(ID_BACKWARD, "D"), "DABC");
}

TEST_F(EditOrder, TheCommandsNeedTheSelectToolAndASelection) {
  Page("AB");
  for (UINT id : {ID_TO_FRONT, ID_FORWARD, ID_BACKWARD, ID_TO_BACK}) EXPECT_FALSE(program->IsEnabled(id));
  view->Select(objects['A']);
  for (UINT id : {ID_TO_FRONT, ID_FORWARD, ID_BACKWARD, ID_TO_BACK}) EXPECT_TRUE(program->IsEnabled(id));
  view->Select(nullptr);
  EXPECT_FALSE(view->DoAction(66));  // nothing to move is no step
  EXPECT_TRUE(view->GetUndoList().empty());
}

}  // namespace
}  // namespace vtest
