#include "res/menus.h"

#include "platform/framework/menu.h"

namespace {

MenuResourceItem Item(UINT id, const char* text) { return {MF_STRING, id, text, {}}; }
MenuResourceItem Separator() { return {MF_SEPARATOR, 0, "", {}}; }
MenuResourceItem Popup(const char* text, std::vector<MenuResourceItem> items) {
  return {MF_POPUP, 0, text, std::move(items)};
}

// ---- node editing: the Edit menu's node sub-menu and the node tool's context menu
std::vector<MenuResourceItem> NodeEditMenuItems() {
  return {Item(33174, "ﾉｰﾄﾞの結合(&C)\tAlt+*"),
          Item(33179, "ﾉｰﾄﾞの分割(&U)\tAlt+ -"),
          Item(33178, "ﾉｰﾄﾞの削除(&D)\tDel"),
          Item(33177, "ﾉｰﾄﾞの追加(&A)\tIns"),
          Separator(),
          Item(33181, "曲線(&K)\tF12"),
          Item(33180, "直線(&L)\tF11"),
          Separator(),
          Item(33059, "水平方向の位置(&H)"),
          Item(33058, "垂直方向の位置(&V)"),
          Separator(),
          Item(32941, "直線へ結合(&N)"),
          Item(32942, "曲線へ結合(&R)"),
          Item(32943, "垂直直線へ結合(&E)"),
          Item(32984, "水平直線へ結合(&O)")};
}

std::vector<MenuResourceItem> NodeContextMenu() {
  return {Popup("", {Item(33177, "ﾉｰﾄﾞの追加(&A)\tIns"), Item(33178, "ﾉｰﾄﾞの削除(&D)\tDel"),
                     Item(33179, "ﾉｰﾄﾞの分割(&U)\tAlt+ -"), Item(33174, "ﾉｰﾄﾞの結合(&C)\tAlt+*"), Separator(),
                     Item(33059, "水平方向の位置(&H)"), Item(33058, "垂直方向の位置(&V)"), Separator(),
                     Item(33180, "直線(&L)\tF11"), Item(33181, "曲線(&U)\tF12"),
                     Item(32941, "直線へ結合(&N)"), Item(32942, "曲線へ結合(&R)"),
                     Item(32943, "垂直直線へ結合(&E)"), Item(32984, "水平直線へ結合(&O)")})};
}

std::vector<MenuResourceItem> DrawingMenu() {
  return {
      Popup("ﾌｧｲﾙ(&F)",
            {Item(57603, "保存(&S)\tCtrl+S"), Separator(), Item(33183, "ｴｸｽﾎﾟｰﾄ(&E)...\tCtrl+E"), Separator(),
             Item(57607, "印刷(&P)...\tCtrl+P"), Separator(), Item(33066, "設定(&T)...\tCtrl+J")}),
      Popup("編集(&E)",
            {Item(57643, "ｱﾝﾄﾞｩ(&U)\tCtrl+Z"), Item(57644, "ﾘﾄﾞｩ(&R)\tCtrl+Y"), Separator(),
             Item(57632, "削除(&D)\tDel"), Item(57642, "全て選択(&L)\tCtrl+*"), Separator(),
             Item(57856, "ｵﾌﾞｼﾞｪｸﾄの追加(&N)"), Separator(), Popup("ﾉｰﾄﾞ(&E)", NodeEditMenuItems())}),
      Popup("表示(&V)", {Item(32834, "拡大表示\tCtrl++"), Item(32811, "縮小表示\tCtrl+-"),
                         Item(32886, "ﾍﾟｰｼﾞ全体を表示\tF5"), Item(33146, "高さに合わせ表示\tF6"),
                         Item(33145, "幅に合わせ表示\tF7"), Item(33184, "選択範囲に合わせて拡大(&E)"),
                         Separator(), Item(32812, "ｸﾞﾘｯﾄﾞ(&G)"), Item(33052, "ｶﾞｲﾄﾞﾗｲﾝ(&U)..."), Separator(),
                         Item(32821, "ｱｳﾄﾗｲﾝ\tCtrl+W"), Item(32835, "再表示(&H)\tCtrl+R")}),
      Popup("配置(&A)", {Item(32846, "ｸﾞﾘｯﾄﾞへｽﾅｯﾌﾟ"), Item(32847, "ｶﾞｲﾄﾞﾗｲﾝへｽﾅｯﾌﾟ")}),
      Popup("ﾂｰﾙ(&T)",
            {Item(32875, "選択"), Item(32869, "ﾍﾞｸﾀｰ編集"), Item(32872, "ﾃｷｽﾄ"), Item(33128, "ﾃｷｽﾄﾎﾞｯｸｽ作成"),
             Item(32876, "直線"), Item(32877, "矩形"), Item(32878, "ﾎﾟﾘｺﾞﾝ"), Item(33107, "ｽﾀｰﾎﾟﾘｺﾞﾝ"),
             Item(33108, "ﾌﾘｰ"), Item(32871, "ｶｰﾌﾞ"), Item(33132, "ﾎﾟﾘｺﾞﾝの分割")}),
  };
}

std::vector<MenuResourceItem> PresentationMenu() {
  return {Popup(
      "", {Item(33306, "前のﾍﾟｰｼﾞへ(&P)"), Item(33308, "次のﾍﾟｰｼﾞへ(&N)"), Item(33310, "先頭ﾍﾟｰｼﾞへ(&F)"),
           Item(33311, "最終ﾍﾟｰｼﾞへ(&L)"), Separator(), Item(33309, "終了(&E)")})};
}

}  // namespace

void RegisterMenus() {
  RegisterMenuResource(IDR_DRAWTYPE, DrawingMenu());
  RegisterMenuResource(IDM_PRESENTATION, PresentationMenu());
  RegisterMenuResource(IDM_NODE_CONTEXT, NodeContextMenu());
}
