// The check every undoable action gets: Undo and Redo, several times over, each giving the page
// it should, byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/view/view_fixture.h"

namespace vtest {

inline void ExpectUndoRedoWalk(CDrawView* view, CDrawDoc* doc, const std::string& before,
                               const std::string& after, int times = 3) {
  for (int i = 0; i < times; ++i) {
    ASSERT_TRUE(view->Undo());
    EXPECT_EQ(PageBytes(doc), before) << "undo " << i;
    ASSERT_TRUE(view->Redo());
    EXPECT_EQ(PageBytes(doc), after) << "redo " << i;
  }
}

}  // namespace vtest
