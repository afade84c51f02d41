// List views as the Parts drive them: a sorted report with columns, states, hit tests and click
// notifications; an owner-data report of a million rows that asks its parent only for the cells on
// screen; an icon view of thumbnails at given positions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/framework/image_list.h"
#include "platform/framework/list_ctrl.h"
#include "platform/framework/window_seams.h"
#include "platform/gdi/bitmap.h"

namespace {

constexpr UINT IDC_LIST = 1401;

// A parent that logs the notifications of its list and answers those of an owner-data list.
class ListParent : public CWnd {
 public:
  std::vector<std::string> log;
  int dispInfoCalls = 0;
  int findCalls = 0;
  std::vector<std::pair<int, int>> hints;
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    switch (hdr->code) {
      case NM_CLICK:
      case NM_DBLCLK:
        log.push_back((hdr->code == NM_CLICK ? "click " : "dblclk ") +
                      std::to_string(reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem));
        break;
      case LVN_ITEMCHANGED: {
        auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
        if (nm->uNewState & LVIS_SELECTED) log.push_back("selected " + std::to_string(nm->iItem));
        break;
      }
      case LVN_GETDISPINFO: {
        ++dispInfoCalls;
        auto* di = reinterpret_cast<NMLVDISPINFO*>(hdr);
        const std::string text =
            "r" + std::to_string(di->item.iItem) + "c" + std::to_string(di->item.iSubItem);
        std::strncpy(di->item.pszText, text.c_str(), static_cast<size_t>(di->item.cchTextMax - 1));
        break;
      }
      case LVN_ODFINDITEM:
        ++findCalls;
        *pResult = -1;
        break;
      case LVN_ODCACHEHINT: {
        auto* hint = reinterpret_cast<NMLVCACHEHINT*>(hdr);
        hints.emplace_back(hint->iFrom, hint->iTo);
        break;
      }
      default:
        return FALSE;
    }
    return TRUE;
  }
};

class FrameworkListCtrl : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
  }
  void Click(CPoint p, bool dbl = false) {
    vel::SimulateMouseDown(&list, vel::MouseButton::Left, p);
    vel::SimulateMouseUp(&list, vel::MouseButton::Left, p);
    if (dbl) {
      vel::SimulateDoubleClick(&list, vel::MouseButton::Left, p);
      vel::SimulateMouseUp(&list, vel::MouseButton::Left, p);
    }
  }
  ListParent parent;
  CListCtrl list;
};

TEST_F(FrameworkListCtrl, ASortedReportHoldsItsRowsInPlaceAndTellsOfClicks) {
  ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | LVS_SORTDESCENDING | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                          CRect(0, 0, 300, 200), &parent, IDC_LIST));
  list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  EXPECT_EQ(list.InsertColumn(0, "Field Name", LVCFMT_LEFT, 100), 0);
  EXPECT_EQ(list.InsertColumn(1, "Field Type", LVCFMT_LEFT, 100), 1);
  EXPECT_EQ(list.GetColumnWidth(1), 100);
  for (const char* s : {"beta", "Alpha", "gamma"}) list.InsertItem(0, s);
  ASSERT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetItemText(0, 0), "gamma");  // descending, case ignored
  EXPECT_EQ(list.GetItemText(2, 0), "Alpha");
  EXPECT_TRUE(list.SetItemText(1, 1, "Text"));
  EXPECT_EQ(list.GetItemText(1, 1), "Text");
  EXPECT_EQ(list.GetItemText(1, 5), "");

  // States: one selected row at a time in a single-selection list; the focused row.
  list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(list.GetSelectedCount(), 1);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
  EXPECT_EQ(list.GetItemState(0, LVIS_FOCUSED | LVIS_SELECTED), LVIS_FOCUSED | LVIS_SELECTED);
  EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED), 0u);

  // Hit tests and clicks on the rows and beside them.
  CRect row;
  ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
  EXPECT_EQ(row.Width(), 200);  // both columns
  const CPoint mid = row.CenterPoint();
  UINT flags = 0;
  EXPECT_EQ(list.HitTest(mid, &flags), 1);
  EXPECT_EQ(flags, LVHT_ONITEM);
  EXPECT_EQ(list.HitTest(CPoint(5, 190), &flags), -1);
  EXPECT_EQ(flags, LVHT_NOWHERE);
  parent.log.clear();
  Click(mid, true);
  EXPECT_EQ(list.GetSelectionMark(), 1);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
  // A click below the rows tells of no row and leaves none selected.
  Click(CPoint(5, 190));
  EXPECT_EQ(parent.log, (std::vector<std::string>{"selected 1", "click 1", "dblclk 1", "click -1"}));
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);

  EXPECT_TRUE(list.DeleteItem(0));
  EXPECT_EQ(list.GetItemText(0, 0), "beta");
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(FrameworkListCtrl, AnOwnerDataListAsksItsParentForTheCellsOnScreenOnly) {
  ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, CRect(0, 0, 300, 200),
                          &parent, IDC_LIST));
  // An empty small image list of 1 x 17 pixels makes every row 17 pixels high.
  CImageList rows;
  ASSERT_TRUE(rows.Create(1, 17, ILC_COLOR8 | ILC_MASK, 0, 1));
  list.SetImageList(&rows, LVSIL_SMALL);
  list.InsertColumn(0, "ﾌｨｰﾙﾄﾞ1", LVCFMT_LEFT, 100);
  list.InsertColumn(1, "ﾌｨｰﾙﾄﾞ2", LVCFMT_LEFT, 100);
  EXPECT_EQ(list.InsertItem(0, "no"), -1);  // an owner-data list holds no items of its own
  ASSERT_TRUE(list.SetItemCountEx(1000000, LVSICF_NOINVALIDATEALL));
  EXPECT_EQ(list.GetItemCount(), 1000000);
  CRect row;
  ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
  EXPECT_EQ(row.Height(), 17);

  vel::PresentNow(&list);
  // A screen of rows, not a million: 200 pixels hold about a dozen rows of two cells.
  EXPECT_GT(parent.dispInfoCalls, 0);
  EXPECT_LT(parent.dispInfoCalls, 200);
  ASSERT_FALSE(parent.hints.empty());
  EXPECT_EQ(parent.hints.back().first, 0);
  EXPECT_LT(parent.hints.back().second, 20);
  EXPECT_EQ(list.GetItemText(500000, 1), "r500000c1");

  // Selecting rows by number; typing asks the parent, whose -1 leaves the selection.
  for (int r : {7, 2, 4}) list.SetItemState(r, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  std::vector<int> selected;
  for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
    selected.push_back(i);
  EXPECT_EQ(selected, (std::vector<int>{2, 4, 7}));
  list.SetFocus();
  vel::SimulateKeyDown(&list, 'X', "x");
  EXPECT_EQ(parent.findCalls, 1);
  EXPECT_EQ(list.GetSelectedCount(), 3);
  // Fewer rows keep the selection where it still fits.
  ASSERT_TRUE(list.SetItemCountEx(5));
  EXPECT_EQ(list.GetSelectedCount(), 2);
}

// A 32-bit bitmap of one colour.
void Solid(CBitmap& b, int w, int h, COLORREF c) {
  std::vector<BYTE> bits;
  for (int i = 0; i < w * h; ++i) bits.insert(bits.end(), {GetBValue(c), GetGValue(c), GetRValue(c), 0});
  ASSERT_TRUE(b.CreateBitmap(w, h, 1, 32, bits.data()));
}

TEST_F(FrameworkListCtrl, AnIconViewShowsThumbnailsWhereTheyArePut) {
  ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTDESCENDING,
                          CRect(0, 0, 400, 300), &parent, IDC_LIST));
  CImageList thumbs;
  ASSERT_TRUE(thumbs.Create(150, 100, ILC_COLOR24, 0, 1));
  ASSERT_TRUE(thumbs.SetImageCount(2));
  CBitmap red, blue;
  Solid(red, 150, 100, RGB(255, 0, 0));
  Solid(blue, 150, 100, RGB(0, 0, 255));
  thumbs.Replace(0, &red, nullptr);
  thumbs.Replace(1, &blue, nullptr);
  list.SetImageList(&thumbs, LVSIL_NORMAL);
  list.SetRedraw(FALSE);
  EXPECT_EQ(list.InsertItem(0, "sample1", 0), 0);
  EXPECT_EQ(list.InsertItem(1, "sample2", 1), 0);  // sorted before "sample1"
  for (int i = 0; i < 2; ++i) list.SetItemPosition(i, CPoint(5 + 155 * (i % 2), 22 + 122 * (i / 2)));
  list.SetRedraw(TRUE);

  CPoint p;
  ASSERT_TRUE(list.GetItemPosition(1, &p));
  EXPECT_EQ(p, CPoint(160, 22));
  EXPECT_EQ(list.HitTest(CPoint(5 + 70, 22 + 40)), 0);
  EXPECT_EQ(list.HitTest(CPoint(160 + 70, 22 + 40)), 1);
  EXPECT_EQ(list.HitTest(CPoint(380, 280)), -1);
  // The thumbnails are drawn at their items: item 0 ("sample2") shows the blue picture.
  vel::PresentNow(&list);
  CRect r0, r1;
  ASSERT_TRUE(list.GetItemRect(0, &r0, LVIR_BOUNDS));
  ASSERT_TRUE(list.GetItemRect(1, &r1, LVIR_BOUNDS));
  EXPECT_EQ(vel::GetPresentedPixel(&list, r0.CenterPoint().x, r0.top + 40), RGB(0, 0, 255));
  EXPECT_EQ(vel::GetPresentedPixel(&list, r1.CenterPoint().x, r1.top + 40), RGB(255, 0, 0));
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
  parent.log.clear();
  Click(CPoint(160 + 70, 22 + 40));
  EXPECT_EQ(parent.log.back(), "click 1");
}

}  // namespace
