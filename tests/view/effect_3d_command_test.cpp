// The 3-D and shadow command on a drawing: the dialog opens on a copy of the object with its fill
// colour (white for an unfilled one), and OK puts the effect group in the object's place as one
// undo step; Cancel changes nothing.
#include <gtest/gtest.h>

#include "dialogs/extrude_dlg.h"
#include "model/obj_group.h"
#include "platform/framework/button.h"
#include "platform/framework/dialog_hook.h"
#include "platform/system/profile.h"
#include "tests/view/view_fixture.h"
#include "text/obj_text.h"

namespace vtest {
namespace {

constexpr UINT k3D = 33335;

class Effect3DCommand : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    WriteProfileString("Extrude Section", nullptr, nullptr);
  }
};

TEST_F(Effect3DCommand, OkReplacesTheObjectByItsEffectGroupInOneUndoStep) {
  const struct {
    int kind;
    size_t members;  // the copies and the face
  } cases[] = {{0, 2}, {1, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    auto* rect = static_cast<CObjPoly*>(AddObject(doc, MakeRect(10000, 10000, 30000, 20000, RGB(0, 128, 0))));
    const std::string before = PageBytes(doc);
    view->m_selection = {rect};
    int opened = 0;
    vel::DialogHook hook(CExtrudeDlg::IDD, [&](CWnd* w) {
      ++opened;
      auto* d = static_cast<CExtrudeDlg*>(w);
      // The preview is a copy of the object, and both colours start from its fill.
      ASSERT_NE(d->m_pPreviewSource, nullptr);
      EXPECT_NE(d->m_pPreviewSource, rect);
      EXPECT_EQ(d->m_pPreviewSource->m_position, rect->m_position);
      EXPECT_EQ(d->m_pickFace.GetColour(), RGB(0, 128, 0));
      EXPECT_EQ(d->m_pickStart.GetColour(), RGB(0, 128, 0));
      static_cast<CButton*>(d->GetDlgItem(c.kind ? CExtrudeDlg::IDC_3D : CExtrudeDlg::IDC_SHADOW))->Click();
      d->SetDlgItemText(CExtrudeDlg::IDC_STEPS, "3");
      d->OnOK();
    });
    program->Command(k3D);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(rect->m_bHidden);
    ASSERT_EQ(view->m_selection.size(), 1u);
    auto* group = dynamic_cast<CObjGroup*>(view->m_selection.front());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->m_members.size(), c.members);
    // The group stands right after the object on the page.
    const CDrawObjList& objects = doc->GetCurrentPage()->m_objects;
    auto at = doc->GetCurrentPage()->Find(rect);
    ASSERT_NE(at, objects.end());
    EXPECT_EQ(*std::next(at), group);
    const CUndoRecord& rec = *view->GetUndoList().back();
    EXPECT_EQ(rec.m_nCode, 21);
    const std::string after = PageBytes(doc);
    const CDrawObjList selBefore{rect}, selAfter{group};
    WalkUndoRedo(view, doc, before, &selBefore, after, &selAfter);
    view->m_selection.clear();
  }
}

TEST_F(Effect3DCommand, AnUnfilledTextStartsWithWhiteAndCancelChangesNothing) {
  CObjText* text = AddText(*program, doc, view, 20000, 20000);
  Paint(view);
  text->m_bBrush = FALSE;
  const std::string before = PageBytes(doc);
  view->m_selection = {text};
  int opened = 0;
  vel::DialogHook hook(CExtrudeDlg::IDD, [&](CWnd* w) {
    ++opened;
    auto* d = static_cast<CExtrudeDlg*>(w);
    // The preview is the path of the text's outlines.
    ASSERT_NE(d->m_pPreviewSource, nullptr);
    EXPECT_GT(d->m_pPreviewSource->NodeCount(), 0);
    EXPECT_EQ(d->m_pickFace.GetColour(), RGB(255, 255, 255));
    d->OnCancel();
  });
  program->Command(k3D);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(PageBytes(doc), before);
  EXPECT_TRUE(view->GetUndoList().empty());
  EXPECT_FALSE(text->m_bHidden);
  EXPECT_EQ(GetProfileInt("Extrude Section", "Shadow Index", -3), static_cast<UINT>(-3));
}

TEST_F(Effect3DCommand, ATextTakesItsOutlinesIntoTheEffect) {
  CObjText* text = AddText(*program, doc, view, 20000, 20000);
  Paint(view);
  const std::string before = PageBytes(doc);
  view->m_selection = {text};
  vel::DialogHook hook(CExtrudeDlg::IDD, [&](CWnd* w) { static_cast<CExtrudeDlg*>(w)->OnOK(); });
  program->Command(k3D);
  EXPECT_TRUE(text->m_bHidden);
  ASSERT_EQ(view->m_selection.size(), 1u);
  auto* group = dynamic_cast<CObjGroup*>(view->m_selection.front());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->m_members.size(), 2u);  // a shadow: the first use's kind
  const std::string after = PageBytes(doc);
  const CDrawObjList selBefore{text}, selAfter{group};
  WalkUndoRedo(view, doc, before, &selBefore, after, &selAfter);
}

}  // namespace
}  // namespace vtest
