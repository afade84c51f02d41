// The simple combo box: its list stands under the field over the height it was given, without a
// popup; a click on a row chooses the item as the user's choice does, the list's highlight follows
// the selection set by the program, and typing into the field leaves no item chosen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "platform/framework/combo_box.h"
#include "platform/framework/window_seams.h"
#include "platform/framework/wnd_impl.h"

namespace {

constexpr UINT IDC_SIMPLE = 1723, IDC_DROPPED = 1724;

// Logs the combo notifications it gets.
class Parent : public CWnd {
 public:
  std::vector<std::string> log;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    log.push_back(std::to_string(LOWORD(static_cast<DWORD>(wParam))) + " " +
                  std::to_string(HIWORD(static_cast<DWORD>(wParam))));
    return CWnd::OnCommand(wParam, lParam);
  }
};

class SimpleCombo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        parent.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
    ASSERT_TRUE(simple.Create(CBS_SIMPLE | WS_VISIBLE, CRect(10, 10, 150, 190), &parent, IDC_SIMPLE));
    ASSERT_TRUE(
        dropped.Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(160, 10, 290, 190), &parent, IDC_DROPPED));
    for (const char* s : {"alpha", "beta", "gamma", "delta"}) {
      simple.AddString(s);
      dropped.AddString(s);
    }
    vel::ProcessPendingMessages();
  }
  QListView* List() const { return simple.Impl()->widget->findChild<QListView*>(); }
  // A left click on a row of the list, where the user clicks it.
  void ClickRow(int row) {
    QListView* list = List();
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, QPointF(at), list->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(list->viewport(), &e);
    }
  }
  int HighlightedRow() const {
    const QModelIndexList rows = List()->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.front().row();
  }

  Parent parent;
  CComboBox simple, dropped;
};

TEST_F(SimpleCombo, TheListStandsUnderTheFieldOverTheWholeHeightWithoutAPopup) {
  CRect rc;
  simple.GetWindowRect(&rc);
  EXPECT_EQ(rc.Height(), 180) << "the simple box keeps the height it was given";
  dropped.GetWindowRect(&rc);
  EXPECT_LT(rc.Height(), 60) << "a drop-down box is as high as its field";

  QListView* list = List();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->model()->rowCount(), 4);
  EXPECT_GT(list->geometry().top(), 0);
  EXPECT_EQ(list->geometry().bottom(), 179);
  simple.ShowDropDown(TRUE);
  auto* box = qobject_cast<QComboBox*>(simple.Impl()->widget.data());
  EXPECT_FALSE(box->view()->isVisible()) << "nothing drops";
}

TEST_F(SimpleCombo, AClickOnARowChoosesItAndTheHighlightFollowsTheProgramsSelection) {
  ClickRow(2);
  EXPECT_EQ(simple.GetCurSel(), 2);
  EXPECT_EQ(simple.GetWindowText(), "gamma");
  EXPECT_EQ(parent.log,
            (std::vector<std::string>{std::to_string(IDC_SIMPLE) + " " + std::to_string(CBN_SELCHANGE),
                                      std::to_string(IDC_SIMPLE) + " " + std::to_string(CBN_SELENDOK)}));
  parent.log.clear();

  EXPECT_EQ(simple.SetCurSel(1), 1);
  EXPECT_EQ(HighlightedRow(), 1);
  EXPECT_EQ(simple.GetWindowText(), "beta");
  simple.SetCurSel(-1);
  EXPECT_EQ(HighlightedRow(), -1);
  EXPECT_TRUE(parent.log.empty()) << "the program's own selection tells nobody";

  // Typing over a chosen item leaves none chosen; the field keeps what was typed.
  simple.SetCurSel(3);
  simple.SetFocus();
  vel::SimulateKeyDown(&simple, 'X', "x");
  EXPECT_EQ(simple.GetCurSel(), CB_ERR);
  EXPECT_EQ(HighlightedRow(), -1);
  EXPECT_EQ(parent.log,
            (std::vector<std::string>{std::to_string(IDC_SIMPLE) + " " + std::to_string(CBN_EDITCHANGE)}));
}

}  // namespace
