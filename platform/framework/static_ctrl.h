// A static control: a text, or (SS_OWNERDRAW) drawn by DrawItem through a CDC.
#pragma once

#include "platform/framework/controls_const.h"
#include "platform/framework/owner_draw.h"
#include "platform/framework/wnd.h"

class CStatic : public CWnd {
 public:
  CStatic() = default;
  using CWnd::Create;
  BOOL Create(const char* lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

 protected:
  void CreateNativeWindow(const CREATESTRUCT& cs) override;
};
