/*
 * Builds the context menus and registers them, together with the two main menus, under the ids of
 * menus.h. Small functions at the top each make one entry, so menus that share a command also
 * share its id and text. ObjectMenu puts the common start and end around the entries of one object
 * kind, while the page, node and presentation menus are written out whole. A context menu is a
 * list holding a single popup without a name, and its entries lie inside that popup. RegisterMenus
 * has to run before a menu is looked up by its id.
 */
#include "res/menus.h"

#include "res/menu_items.h"

namespace {

using res::Item;
using res::Popup;
using res::Separator;

// ---- the select tool's context menus: one popup each, the items of the object kind they are for

MenuResourceItem Cut() { return Item(57635, "切取り(&T)\tCtrl+X"); }
MenuResourceItem Copy() { return Item(57634, "ｺﾋﾟｰ(&C)\tCtrl+C"); }
MenuResourceItem Paste() { return Item(57637, "貼り付け(&P)\tCtrl+V"); }
MenuResourceItem MultiCopy() { return Item(33117, "ﾏﾙﾁｺﾋﾟｰ(&M)...\tCtrl+B"); }
// The same four stacking commands stand in the arrange popup of DrawingMenu, where they are
// written out again, so a changed id or text must be changed in both places.
MenuResourceItem Arrange() {
  return Popup("配置(&A)", {Item(32837, "最前面(&F)\tCtrl+Home"), Item(32838, "前面へ(&+)\tCtrl+PgUp"),
                            Item(32839, "背面へ(&-)\tCtrl+PgDn"), Item(32781, "最背面(&B)\tCtrl+End")});
}
// Ctrl+A locks here; selecting everything is Ctrl+* in the drawing menu. The shortcut is only part
// of the text, and Item binds no key.
MenuResourceItem Lock() { return Item(59579, "ｵﾌﾞｼﾞｪｸﾄのﾛｯｸ\tCtrl+A"); }
MenuResourceItem Properties() { return Item(33160, "ｵﾌﾞｼﾞｪｸﾄのﾌﾟﾛﾊﾟﾃｨ"); }
MenuResourceItem EditText() { return Item(32998, "ﾃｷｽﾄ編集(&E)...\tCtrl+Alt+D"); }
MenuResourceItem TextInfo() { return Item(3286, "ﾃｷｽﾄ情報(&O)...\tCtrl+T"); }
MenuResourceItem GradientFill() { return Item(33087, "ｸﾞﾗﾃﾞｰｼｮﾝ塗り潰し..."); }
MenuResourceItem ImageFill() { return Item(33088, "ｲﾒｰｼﾞで塗り潰し..."); }
MenuResourceItem FitToFrame() { return Item(32850, "ﾌﾚｰﾑに合わせる(&F)..."); }
MenuResourceItem Effect3D() { return Item(33335, "3D/影(&3)...\tShift+Alt+3"); }
MenuResourceItem SplitGroup() { return Item(32844, "ｸﾞﾙｰﾌﾟ分割(&R)\tCtrl+K"); }

// The start of every object's menu: the clipboard and multiple copy.
std::vector<MenuResourceItem> ObjectMenu(std::vector<MenuResourceItem> middle) {
  // The middle part needs no separator at its own start or end, since one is added on both sides.
  // For a group the middle has 3 entries, so its popup has 5 + 3 + 3 = 11.
  std::vector<MenuResourceItem> items = {Cut(), Copy(), Paste(), MultiCopy(), Separator()};
  // The middle list is this function's own copy, so its entries, with any submenus in them, can be
  // moved out.
  for (MenuResourceItem& item : middle) items.push_back(std::move(item));
  items.insert(items.end(), {Separator(), Lock(), Properties()});
  return {Popup("", std::move(items))};
}

// Empty paper, or one object's own selection frame.
std::vector<MenuResourceItem> PageContextMenu() {
  // Written without ObjectMenu, since multiple copy, lock and properties are left out here and the
  // view and undo commands come in.
  return {Popup("", {Cut(), Copy(), Paste(), Separator(), Item(32811, "縮小表示\tCtrl+-"),
                     Item(32834, "拡大表示\tCtrl++"), Item(32886, "ﾍﾟｰｼﾞ全体を表示\tF5"),
                     Item(33145, "幅に合わせ表示\tF7"), Item(33146, "高さに合わせ表示\tF6"),
                     Item(33166, "ﾌﾟﾚｾﾞﾝﾃｰｼｮﾝﾓｰﾄﾞ\tF8"), Separator(), Item(57643, "ｱﾝﾄﾞｩ(&U)\tCtrl+Z"),
                     Item(57644, "ﾘﾄﾞｩ(&R)\tCtrl+Y"), Separator(), Item(33066, "設定(&T)...\tCtrl+J")})};
}

std::vector<MenuResourceItem> TextContextMenu() {
  return ObjectMenu({Arrange(), Separator(), Effect3D(), FitToFrame(), GradientFill(), ImageFill(),
                     Separator(), EditText(), TextInfo()});
}

std::vector<MenuResourceItem> ObjectsContextMenu() {
  // There is no stacking submenu here; arranging the objects and grouping them take its place.
  return ObjectMenu({Item(33065, "ｵﾌﾞｼﾞｪｸﾄ表示方法(&A)..."), Separator(), Item(32841, "ｸﾞﾙｰﾌﾟ化(&G)\tCtrl+G"),
                     Item(32842, "ｸﾞﾙｰﾌﾟ解除(&U)\tCtrl+U"), Separator(),
                     Item(32843, "ｸﾞﾙｰﾌﾟの結合(&B)\tCtrl+L"), SplitGroup()});
}

std::vector<MenuResourceItem> PathContextMenu() {
  // The two alpha commands and the image reload (33296 to 33298) are in neither main menu, so this
  // is the one menu that offers them.
  return ObjectMenu(
      {Arrange(),
       Separator(),
       Item(32849, "回転(&R)..."),
       Item(32848, "傾き(&S)..."),
       Popup("ﾐﾗｰ", {Item(33148, "左右反転"), Item(33149, "上下反転"), Item(33147, "対角反転")}),
       Separator(),
       Item(33170, "丸め(&O)..."),
       FitToFrame(),
       Effect3D(),
       Item(32851, "輪郭(&C)..."),
       Item(32852, "結合(&W)"),
       Item(32853, "ｶｯﾄ(&T)"),
       Separator(),
       GradientFill(),
       ImageFill(),
       Separator(),
       Item(33296, "ｱﾙﾌｧ効果有効(&E)"),
       Item(33297, "ｱﾙﾌｧ効果無効(&D)"),
       Item(33298, "ｲﾒｰｼﾞの再読み込み(&R)"),
       Separator(),
       SplitGroup()});
}

std::vector<MenuResourceItem> GroupContextMenu() {
  return ObjectMenu({Arrange(), Separator(), Item(32842, "ｸﾞﾙｰﾌﾟ解除(&U)\tCtrl+U")});
}

std::vector<MenuResourceItem> OleContextMenu() {
  return ObjectMenu({Arrange(), Separator(), Item(57872, "ｵﾌﾞｼﾞｪｸﾄ(&O)")});
}

std::vector<MenuResourceItem> TextBoxContextMenu() {
  return ObjectMenu({Arrange(), Separator(), EditText(), TextInfo()});
}

std::vector<MenuResourceItem> LabelFieldContextMenu() {
  return ObjectMenu({Arrange(), Separator(), Item(33342, "ﾗﾍﾞﾙ情報... \tAlt+L"), TextInfo()});
}

// The node edit tool's context menu.
std::vector<MenuResourceItem> NodeContextMenu() {
  // The same commands in the same order as the node popup of DrawingMenu, with one separator
  // fewer.
  return {Popup("", {Item(33177, "ﾉｰﾄﾞの追加(&A)\tIns"), Item(33178, "ﾉｰﾄﾞの削除(&D)\tDel"),
                     Item(33179, "ﾉｰﾄﾞの分割(&U)\tAlt+ -"), Item(33174, "ﾉｰﾄﾞの結合(&C)\tAlt+*"), Separator(),
                     Item(33059, "水平方向の位置(&H)"), Item(33058, "垂直方向の位置(&V)"), Separator(),
                     Item(33180, "直線(&L)\tF11"), Item(33181, "曲線(&U)\tF12"),
                     Item(32941, "直線へ結合(&N)"), Item(32942, "曲線へ結合(&R)"),
                     Item(32943, "垂直直線へ結合(&E)"), Item(32984, "水平直線へ結合(&O)")})};
}

std::vector<MenuResourceItem> PresentationMenu() {
  // The ids do not follow the order of the entries (33309, the exit, comes last), so a command
  // cannot be worked out from its position.
  return {Popup(
      "", {Item(33306, "前のﾍﾟｰｼﾞへ(&P)"), Item(33308, "次のﾍﾟｰｼﾞへ(&N)"), Item(33310, "先頭ﾍﾟｰｼﾞへ(&F)"),
           Item(33311, "最終ﾍﾟｰｼﾞへ(&L)"), Separator(), Item(33309, "終了(&E)")})};
}

}  // namespace

// Covers each of the twelve ids in menus.h. A new menu needs its id there and a line here.
void RegisterMenus() {
  RegisterMenuResource(IDR_MAINFRAME, FrameMenu());
  RegisterMenuResource(IDR_DRAWTYPE, DrawingMenu());
  RegisterMenuResource(IDM_PRESENTATION, PresentationMenu());
  RegisterMenuResource(IDM_CONTEXT_PAGE, PageContextMenu());
  RegisterMenuResource(IDM_CONTEXT_TEXT, TextContextMenu());
  RegisterMenuResource(IDM_CONTEXT_OBJECTS, ObjectsContextMenu());
  RegisterMenuResource(IDM_CONTEXT_PATH, PathContextMenu());
  RegisterMenuResource(IDM_CONTEXT_GROUP, GroupContextMenu());
  RegisterMenuResource(IDM_CONTEXT_OLE, OleContextMenu());
  RegisterMenuResource(IDM_CONTEXT_TEXT_BOX, TextBoxContextMenu());
  RegisterMenuResource(IDM_CONTEXT_LABEL_FIELD, LabelFieldContextMenu());
  RegisterMenuResource(IDM_NODE_CONTEXT, NodeContextMenu());
}
