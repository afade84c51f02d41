// Typing into a text along a path and into a fitted text, picked on the view with the text tool:
// characters go in at the caret (on the path they are laid along it at once), Return and the
// line keys do nothing on a path, Backspace and Delete close the text up; every step leaves a
// clean screen and undoes and redoes to the page as it was and as it is.
#include <gtest/gtest.h>

#include <memory>

#include "model/fit_along_path.h"
#include "platform/framework/messages.h"
#include "tests/model/path_walk_oracle.h"
#include "tests/text/text_test_util.h"
#include "tests/view/typing_session.h"

namespace vtest {
namespace {

class TypingShaped : public TypingSession {
 protected:
  // A text of the string made on the page, picked with the text tool before character 1.
  CObjText* Pick(std::unique_ptr<CObjText> text) {
    CObjText* t = text.release();
    AddObject(doc, t);
    Repaint(view);
    ChooseTextTool(false, 0);
    m_area = t->m_position;
    Step("pick", [&] { Click(ToDevice(view, Centre(t, 1, 0.25))); });
    EXPECT_EQ(Edited(), t);
    EXPECT_EQ(Caret(), 1);
    return t;
  }
  // A document point in character i's line cell at t along the line.
  static POINT Centre(const CObjText* t, int i, double along) {
    const POINT* q = t->CharAt(i).lineQuad;
    return POINT{static_cast<LONG>(q[0].x + (q[1].x - q[0].x) * along + (q[3].x - q[0].x) * 0.5),
                 static_cast<LONG>(q[0].y + (q[1].y - q[0].y) * along + (q[3].y - q[0].y) * 0.5)};
  }
};

TEST_F(TypingShaped, TextAlongAPath) {
  auto text = vel::test::LaidOutText("あいう", 5000, view->m_screenMapper, vel::test::kGothic, 0, FALSE,
                                     {20000, 30000});
  text->m_pPath =
      std::make_unique<CObjPoly>(vel::test::LineOutline({20000, 40000}, {140000, 60000}).data(), 2);
  text->m_pathDirection = 1;
  text->m_pathAlign = kPathAbove;
  text->m_bOnPath = TRUE;
  text->LayoutOnPath(&view->m_screenMapper);
  Pick(std::move(text));
  const LONG angle = Edited()->CharAt(0).angle;

  // A kanji and a Latin letter committed inside the text go in at the caret, along the path.
  Step("kanji inside", [&] { Ime("漢"); });
  Step("latin inside", [&] { Typed("Z"); });
  EXPECT_EQ(Text(), "あ漢Zいう");
  EXPECT_EQ(Caret(), 3);
  EXPECT_EQ(Edited()->CharAt(1).angle, angle);
  EXPECT_GT(Edited()->CharAt(2).x, Edited()->CharAt(1).x);

  // Return and the keys across lines do nothing on a path.
  Step("return", [&] { Key(VK_RETURN, "\r"); });
  Step("up and down", [&] {
    Key(VK_UP);
    Key(VK_DOWN);
  });
  EXPECT_EQ(Text(), "あ漢Zいう");
  EXPECT_EQ(Caret(), 3);

  Step("backspace", [&] { Key(VK_BACK, "\b"); });
  EXPECT_EQ(Text(), "あ漢いう");
  Step("to the end", [&] {
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
  });
  EXPECT_EQ(Caret(), 4);
  Step("kana at the end", [&] { Ime("え"); });
  EXPECT_EQ(Text(), "あ漢いうえ");
  Step("select two", [&] { ShiftKey(VK_LEFT, 2); });
  EXPECT_EQ(Selected(), (std::vector<int>{3, 4}));
  Step("delete the selection", [&] { Key(VK_DELETE); });
  EXPECT_EQ(Text(), "あ漢い");
  EXPECT_TRUE(Selected().empty());
}

TEST_F(TypingShaped, FittedText) {
  auto text = vel::test::LaidOutText("かき\nくけ", 5000, view->m_screenMapper, vel::test::kGothic, 0, FALSE,
                                     {20000, 30000});
  text->m_bFitted = TRUE;
  Pick(std::move(text));
  const LONG secondLineY = Edited()->CharAt(3).y;

  Step("kanji inside", [&] { Ime("字"); });
  EXPECT_EQ(Text(), "か字き\r\nくけ");
  EXPECT_EQ(Caret(), 2);
  // The rest of the line moved along; the next line stayed.
  EXPECT_EQ(Edited()->CharAt(2).x, Edited()->CharAt(1).x + Edited()->CharAt(1).boxWidth);
  EXPECT_EQ(Edited()->CharAt(4).y, secondLineY);

  Step("return inside", [&] { Key(VK_RETURN, "\r"); });
  EXPECT_EQ(Text(), "か字\r\nき\r\nくけ");
  Step("backspace joins", [&] { Key(VK_BACK, "\b"); });
  EXPECT_EQ(Text(), "か字き\r\nくけ");
  Step("down a line", [&] { Key(VK_DOWN); });
  EXPECT_GT(Caret(), 3);
  Step("half-width katakana", [&] { Typed("ﾅ"); });
  Step("select back", [&] { ShiftKey(VK_LEFT, 2); });
  EXPECT_EQ(Selected().size(), 2u);
  Step("backspace the selection", [&] { Key(VK_BACK, "\b"); });
  EXPECT_EQ(Edited()->m_charCount, 5);
  Step("return at 0", [&] {
    Key(VK_UP);
    for (int k = 0; k < 5; ++k) Key(VK_LEFT);
    Key(VK_RETURN, "\r");
  });
  EXPECT_EQ(Caret(), 0);
  EXPECT_EQ(Edited()->m_charCount, 5);
}

}  // namespace
}  // namespace vtest
