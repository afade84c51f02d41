// A static control: a text; a picture (SS_BITMAP, SS_ICON: the bitmap resource named by the
// template's caption, by name or as "#id", or one set with SetBitmap), sized to the picture unless
// SS_CENTERIMAGE or SS_REALSIZEIMAGE is given; a black frame (SS_BLACKFRAME); an etched line
// (SS_ETCHEDHORZ); or (SS_OWNERDRAW) drawn through its parent's WM_DRAWITEM, whose default calls
// DrawItem with a CDC.
//
// Before it paints, the control asks its parent for its colours (WM_CTLCOLORSTATIC, the parent's
// OnCtlColor, whose default hands the request to the control's own CtlColor): the text colour and
// the font selected into the context are the text's; a transparent background mode or the hollow
// brush leaves the parent's face showing through, another brush fills the background. With
// SS_NOTIFY a click tells the parent STN_CLICKED and a double click STN_DBLCLK.
#pragma once

#include "platform/framework/controls_const.h"
#include "platform/framework/owner_draw.h"
#include "platform/framework/wnd.h"
#include "platform/gdi/bitmap.h"

class CStatic : public CWnd {
 public:
  CStatic() = default;
  using CWnd::Create;
  BOOL Create(const char* lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  // The picture shown (the caller keeps the bitmap); returns the previous one.
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const { return m_hBitmap; }
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  void TakeStateFrom(CWnd* pOld) override;
  void CreateNativeWindow(const CREATESTRUCT& cs) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowPicture();
  HBITMAP m_hBitmap = nullptr;
  CBitmap m_resourceBitmap;  // the picture the caption named
};
