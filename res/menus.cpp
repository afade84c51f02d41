#include "res/menus.h"

#include "res/menu_items.h"

namespace {

using res::Item;
using res::Popup;
using res::Separator;

std::vector<MenuResourceItem> PresentationMenu() {
  return {Popup(
      "", {Item(33306, "前のﾍﾟｰｼﾞへ(&P)"), Item(33308, "次のﾍﾟｰｼﾞへ(&N)"), Item(33310, "先頭ﾍﾟｰｼﾞへ(&F)"),
           Item(33311, "最終ﾍﾟｰｼﾞへ(&L)"), Separator(), Item(33309, "終了(&E)")})};
}

}  // namespace

void RegisterMenus() {
  RegisterMenuResource(IDR_MAINFRAME, FrameMenu());
  RegisterMenuResource(IDR_DRAWTYPE, DrawingMenu());
  RegisterMenuResource(IDM_PRESENTATION, PresentationMenu());
}
