// A list view control: items with texts in columns, an image and a state, shown as a report
// (LVS_REPORT: rows under column headings) or as icons (LVS_ICON: images from the normal image
// list with their labels, each at the position SetItemPosition gives it). Points are in the
// client area (the items' area).
//
// Sorted lists (LVS_SORTASCENDING, LVS_SORTDESCENDING) put each new item in place by its text,
// case ignored. An owner-data list (LVS_OWNERDATA) holds no items: SetItemCount or SetItemCountEx
// sets how many rows it has, and it asks its parent for the text of each cell it shows with
// LVN_GETDISPINFO (an NMLVDISPINFO whose item.pszText buffer of item.cchTextMax bytes the handler
// fills, or points elsewhere), tells the parent the rows it is about to show with LVN_ODCACHEHINT,
// and asks LVN_ODFINDITEM (result: the row, or -1) when the user types to find a row. Only the
// rows on screen are asked for, so a list of millions of rows opens at once.
//
// Notifications to the parent: NM_CLICK, NM_DBLCLK and NM_RCLICK (an NMITEMACTIVATE with the row
// under the mouse, -1 for none, and the point), LVN_ITEMCHANGED (an NMLISTVIEW) when an item's
// selection or focus changes. The small image list's image height sets a report's row height.
// Texts are UTF-8.
#pragma once

#include <memory>
#include <string>

#include "platform/framework/notify.h"
#include "platform/framework/wnd.h"

class CImageList;

namespace vel {
struct ListCtrlData;
}

// Styles.
constexpr DWORD LVS_ICON = 0x0000;
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SMALLICON = 0x0002;
constexpr DWORD LVS_LIST = 0x0003;
constexpr DWORD LVS_TYPEMASK = 0x0003;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_SORTASCENDING = 0x0010;
constexpr DWORD LVS_SORTDESCENDING = 0x0020;
constexpr DWORD LVS_SHAREIMAGELISTS = 0x0040;
constexpr DWORD LVS_AUTOARRANGE = 0x0100;
constexpr DWORD LVS_OWNERDATA = 0x1000;
constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;

// Image lists, columns, items.
constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
constexpr UINT LVIF_TEXT = 0x1;
constexpr UINT LVIF_IMAGE = 0x2;
constexpr UINT LVIF_PARAM = 0x4;
constexpr UINT LVIF_STATE = 0x8;
constexpr UINT LVIS_FOCUSED = 0x1;
constexpr UINT LVIS_SELECTED = 0x2;
constexpr UINT LVNI_ALL = 0x0;
constexpr UINT LVNI_FOCUSED = 0x1;
constexpr UINT LVNI_SELECTED = 0x2;
constexpr UINT LVHT_NOWHERE = 0x1;
constexpr UINT LVHT_ONITEMICON = 0x2;
constexpr UINT LVHT_ONITEMLABEL = 0x4;
constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL;
constexpr UINT LVIR_BOUNDS = 0;
constexpr UINT LVIR_ICON = 1;
constexpr UINT LVIR_LABEL = 2;
constexpr DWORD LVSICF_NOINVALIDATEALL = 0x1;
constexpr DWORD LVSICF_NOSCROLL = 0x2;
constexpr UINT LVFI_STRING = 0x2;
constexpr UINT LVFI_PARTIAL = 0x8;

// Notifications.
constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
constexpr UINT LVN_ODCACHEHINT = static_cast<UINT>(-113);
constexpr UINT LVN_GETDISPINFO = static_cast<UINT>(-150);
constexpr UINT LVN_ODFINDITEM = static_cast<UINT>(-152);

struct LVITEM {
  UINT mask = 0;
  int iItem = 0;
  int iSubItem = 0;
  UINT state = 0;
  UINT stateMask = 0;
  char* pszText = nullptr;
  int cchTextMax = 0;
  int iImage = -1;
  LPARAM lParam = 0;
};

// A column's heading, format and width (GetColumn fills what the mask asks for).
constexpr UINT LVCF_FMT = 0x1;
constexpr UINT LVCF_WIDTH = 0x2;
constexpr UINT LVCF_TEXT = 0x4;
struct LVCOLUMN {
  UINT mask = 0;
  int fmt = LVCFMT_LEFT;
  int cx = 0;
  char* pszText = nullptr;  // a buffer of cchTextMax bytes for the heading
  int cchTextMax = 0;
};

struct NMLISTVIEW {
  NMHDR hdr;
  int iItem = -1;
  int iSubItem = 0;
  UINT uNewState = 0;
  UINT uOldState = 0;
  UINT uChanged = 0;
  POINT ptAction{0, 0};
  LPARAM lParam = 0;
};

// NM_CLICK, NM_DBLCLK, NM_RCLICK: the fields of NMLISTVIEW, then the keys held.
struct NMITEMACTIVATE : NMLISTVIEW {
  UINT uKeyFlags = 0;
};

struct NMLVDISPINFO {
  NMHDR hdr;
  LVITEM item;
};

struct NMLVCACHEHINT {
  NMHDR hdr;
  int iFrom = 0;
  int iTo = 0;
};

struct LVFINDINFO {
  UINT flags = 0;
  const char* psz = nullptr;
  LPARAM lParam = 0;
};

struct NMLVFINDITEM {
  NMHDR hdr;
  int iStart = 0;
  LVFINDINFO lvfi;
};

class CListCtrl : public CWnd {
 public:
  CListCtrl();
  ~CListCtrl() override;
  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  DWORD SetExtendedStyle(DWORD dwNewStyle);
  DWORD GetExtendedStyle() const;
  // The previous list of that kind.
  CImageList* SetImageList(CImageList* pImageList, int nImageListType);
  CImageList* GetImageList(int nImageListType) const;

  int InsertColumn(int nCol, const char* lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                   int nSubItem = -1);
  BOOL DeleteColumn(int nCol);
  int GetColumnWidth(int nCol) const;
  // FALSE when the list has no such column.
  BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const;
  BOOL SetColumnWidth(int nCol, int cx);

  // The index the item got (its sorted place in a sorted list), or -1. Not for owner-data lists.
  int InsertItem(int nItem, const char* lpszItem);
  int InsertItem(int nItem, const char* lpszItem, int nImage);
  int InsertItem(const LVITEM* pItem);
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  // Owner-data lists: the number of rows (the selection is kept where it still fits).
  void SetItemCount(int nItems);
  BOOL SetItemCountEx(int iCount, DWORD dwFlags = LVSICF_NOINVALIDATEALL);

  BOOL SetItemText(int nItem, int nSubItem, const char* lpszText);
  std::string GetItemText(int nItem, int nSubItem) const;
  int GetItemText(int nItem, int nSubItem, char* lpszText, int nLen) const;
  BOOL SetItemData(int nItem, DWORD_PTR dwData);
  DWORD_PTR GetItemData(int nItem) const;
  BOOL SetItem(const LVITEM* pItem);
  BOOL GetItem(LVITEM* pItem) const;

  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  UINT GetItemState(int nItem, UINT nMask) const;
  int GetSelectedCount() const;
  // The next item after nItem (-1: from the start) that has the states of nFlags.
  int GetNextItem(int nItem, int nFlags) const;
  int GetSelectionMark() const;
  int SetSelectionMark(int iIndex);

  // Icon view: the item's top left in the client area.
  BOOL SetItemPosition(int nItem, POINT pt);
  BOOL GetItemPosition(int nItem, POINT* lpPoint) const;
  BOOL GetItemRect(int nItem, RECT* lpRect, UINT nCode) const;
  // The item at the point, or -1; *pFlags gets LVHT_ONITEM or LVHT_NOWHERE.
  int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
  BOOL EnsureVisible(int nItem, BOOL bPartialOK);
  // While redrawing is off the list is not repainted; turning it on repaints it.
  void SetRedraw(BOOL bRedraw = TRUE);

 protected:
  void CreateNativeWindow(const CREATESTRUCT& cs) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void TakeStateFrom(CWnd* pOld) override;

 private:
  friend struct vel::ListCtrlData;
  void Notify(UINT code, int item, CPoint pt);
  void FindTyped(UINT ch);
  // The list's items and views, shared with the object that made the window when another takes
  // it over.
  std::shared_ptr<vel::ListCtrlData> m_data;
};
