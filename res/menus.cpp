#include "res/menus.h"

#include "platform/framework/menu.h"

namespace {

MenuResourceItem Item(UINT id, const char* text) { return {MF_STRING, id, text, {}}; }
MenuResourceItem Separator() { return {MF_SEPARATOR, 0, "", {}}; }
MenuResourceItem Popup(const char* text, std::vector<MenuResourceItem> items) {
  return {MF_POPUP, 0, text, std::move(items)};
}

std::vector<MenuResourceItem> DrawingMenu() {
  return {
      Popup("ﾌｧｲﾙ(&F)",
            {Item(57603, "保存(&S)\tCtrl+S"), Separator(), Item(33183, "ｴｸｽﾎﾟｰﾄ(&E)...\tCtrl+E"), Separator(),
             Item(57607, "印刷(&P)...\tCtrl+P"), Separator(), Item(33066, "設定(&T)...\tCtrl+J")}),
      Popup("編集(&E)",
            {Item(57643, "ｱﾝﾄﾞｩ(&U)\tCtrl+Z"), Item(57644, "ﾘﾄﾞｩ(&R)\tCtrl+Y"), Separator(),
             Item(57635, "切取り(&T)\tCtrl+X"), Item(57634, "ｺﾋﾟｰ(&C)\tCtrl+C"),
             Item(57637, "貼り付け(&P)\tCtrl+V"), Item(57632, "削除(&D)\tDel"),
             Item(57642, "全て選択(&L)\tCtrl+*"), Separator(), Item(57856, "ｵﾌﾞｼﾞｪｸﾄの追加(&N)")}),
      Popup("表示(&V)", {Item(32834, "拡大表示\tCtrl++"), Item(32811, "縮小表示\tCtrl+-"),
                         Item(32886, "ﾍﾟｰｼﾞ全体を表示\tF5"), Item(33146, "高さに合わせ表示\tF6"),
                         Item(33145, "幅に合わせ表示\tF7"), Item(33184, "選択範囲に合わせて拡大(&E)"),
                         Separator(), Item(32812, "ｸﾞﾘｯﾄﾞ(&G)"), Item(33052, "ｶﾞｲﾄﾞﾗｲﾝ(&U)..."), Separator(),
                         Item(32821, "ｱｳﾄﾗｲﾝ\tCtrl+W"), Item(32835, "再表示(&H)\tCtrl+R")}),
      Popup("ｱﾚﾝｼﾞ(&R)",
            {Popup("ｱﾚﾝｼﾞ", {Item(32837, "最前面(&F)\tCtrl+Home"), Item(32838, "前面へ(&+)\tCtrl+PgUp"),
                             Item(32839, "背面へ(&-)\tCtrl+PgDn"), Item(32781, "最背面(&B)\tCtrl+End")}),
             Separator(), Item(32841, "ｸﾞﾙｰﾌﾟ化(&G)\tCtrl+G"), Item(32842, "ｸﾞﾙｰﾌﾟ解除(&U)\tCtrl+U"),
             Item(32843, "ｸﾞﾙｰﾌﾟの結合(&B)\tCtrl+L"), Item(32844, "ｸﾞﾙｰﾌﾟ分割(&R)\tCtrl+K"), Separator(),
             Item(32846, "ｸﾞﾘｯﾄﾞへｽﾅｯﾌﾟ"), Item(32847, "ｶﾞｲﾄﾞﾗｲﾝへｽﾅｯﾌﾟ"), Separator(),
             Item(33065, "ｵﾌﾞｼﾞｪｸﾄ表示方法(&A)...")}),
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
}
