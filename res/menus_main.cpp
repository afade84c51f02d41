// The main menus: the frame's menu (110), shown while no drawing window is active (the start page
// and its browsers share it), and the drawing window's menu (129). Commands whose handlers are not
// on the route yet show disabled.
#include "res/menu_items.h"
#include "res/menus.h"

namespace {

using res::Item;
using res::Popup;
using res::Separator;

// The recent files take the place of this entry.
MenuResourceItem RecentFiles() { return Item(57616, "最近開いたﾌｧｲﾙ"); }

// The switches for the tool bars that both main menus offer. In the frame's menu these five are
// the whole view popup; the drawing menu puts them at the end of its own view popup and adds the
// label bar. A bar that should appear in both menus belongs here, one for drawing windows alone
// belongs in DrawingMenu. The list is built anew on each call, so a caller may extend it freely.
std::vector<MenuResourceItem> BarItems() {
  return {Item(33126, "ﾌｫﾝﾄﾊﾞｰ(&F)"), Item(33333, "標準ﾊﾞｰ(&G)"), Item(33344, "ﾋﾟｸﾁｬｰﾊﾞｰ(&P)"),
          Item(32832, "ｶﾗｰﾊﾞｰ(&C)"), Item(33016, "ｽﾃｰﾀｽﾊﾞｰ(&S)")};
}

// Joins two lists into one, with the second after the first. It is needed because a braced list
// can hold single entries but cannot take in the contents of another vector, such as the one
// BarItems returns. Calls can be nested: in the view popup of DrawingMenu the inner call makes 5 +
// 1 = 6 bar entries, and the outer one puts them after 16 others, which gives 22. No separator is
// added at the seam, so the first list must end with one if the parts are to be divided.
std::vector<MenuResourceItem> WithItems(std::vector<MenuResourceItem> items,
                                        std::vector<MenuResourceItem> more) {
  // Both lists are the function's own copies, so growing the first cannot disturb the second, even
  // if a caller passes the same vector twice. An empty second list leaves the first as it was.
  items.insert(items.end(), more.begin(), more.end());
  return items;
}

}  // namespace

// Each element of the result is one popup of the menu bar, unlike the context menus, which wrap
// everything in a single nameless popup. Every command here is also in DrawingMenu under the same
// id, so one handler id serves both menus. What needs an open drawing, such as saving, closing and
// printing, is left out.
std::vector<MenuResourceItem> FrameMenu() {
  // The entry for the recent files has a separator on each side, so the files that take its place
  // stay apart from the palette commands above and the exit below.
  return {
      Popup("ﾌｧｲﾙ(&F)",
            {Item(57600, "新規作成(&N)\tCtrl+N"), Item(57601, "開く(&O)...\tCtrl+O"), Item(33167, "ﾎｰﾑ(&H)"),
             Separator(), Item(33229, "ﾊﾟﾚｯﾄを開く(&A)"), Item(33228, "ﾊﾟﾚｯﾄの保存(&L)"), Separator(),
             RecentFiles(), Separator(), Item(57665, "終了(&X)")}),
      Popup("表示(&V)", BarItems()),
      Popup("ﾍﾙﾌﾟ(&H)", {Item(57670, "ﾍﾙﾌﾟ(&H)"), Separator(), Item(57664, "Drawについて(&A)...")}),
  };
}

// Twelve popups, from file to help. Many commands here are offered a second time by the context
// menus in menus.cpp, which keep their own ids and texts: splitting a group is 32844 here and in
// SplitGroup there. Nothing ties the two together, so a command whose number changes has to be
// changed in both files. The texts may differ on purpose of place: 33342 is the label settings
// here and the label information in the label field's context menu. The recent files entry and the
// bar switches come from the helpers above and are shared with FrameMenu.
std::vector<MenuResourceItem> DrawingMenu() {
  // The entries are copied out of the braced lists, since the elements of an initializer list are
  // constant; a menu item therefore has to stay copyable, submenus included. In the tools popup
  // the ids are those of the palette's buttons (template 425), with two differences: the palette's
  // 33318 has no entry here, and 33134 has no button there. The two shape popups number their
  // entries without a gap, 33247 to 33256 for the ten basic shapes and 33257 to 33268 for the
  // twelve figures.
  return {
      Popup("ﾌｧｲﾙ(&F)",
            {Item(57600, "新規作成(&N)...\tCtrl+N"),
             Item(57601, "開く(&O)...\tCtrl+O"),
             Item(57602, "閉じる(&C)"),
             Item(57603, "保存(&S)\tCtrl+S"),
             Item(57604, "名前を付けて保存(&A)..."),
             Item(33167, "ﾎｰﾑ(&H)"),
             Separator(),
             Item(32800, "ｲﾝﾎﾟｰﾄ(&I)...\tCtrl+I"),
             Item(33183, "ｴｸｽﾎﾟｰﾄ(&E)...\tCtrl+E"),
             Popup("TWAIN_32 取り込み(&W)", {Item(32802, "取り込み(&A)"), Item(32804, "TWAIN選択(&S)"),
                                             Item(33182, "ﾍﾞｸﾀｰ変換(&V)\tCtrl+Shift+O")}),
             Separator(),
             Item(57607, "印刷(&P)...\tCtrl+P"),
             Separator(),
             Item(33066, "設定(&T)...\tCtrl+J"),
             Separator(),
             Item(33229, "ﾊﾟﾚｯﾄを開く(&A)"),
             Item(33228, "ﾊﾟﾚｯﾄの保存(&L)"),
             Separator(),
             RecentFiles(),
             Separator(),
             Item(57665, "終了(&X)")}),
      Popup("編集(&E)", {Item(57643, "ｱﾝﾄﾞｩ(&U)\tCtrl+Z"), Item(57644, "ﾘﾄﾞｩ(&R)\tCtrl+Y"), Separator(),
                         Item(57635, "切取り(&T)\tCtrl+X"), Item(57634, "ｺﾋﾟｰ(&C)\tCtrl+C"),
                         Item(57637, "貼り付け(&P)\tCtrl+V"), Item(57632, "削除(&D)\tDel"),
                         Item(57642, "全て選択(&L)\tCtrl+*"), Separator(),
                         Item(33117, "ﾏﾙﾁｺﾋﾟｰ(&M)...\tCtrl+B"), Item(33334, "ﾊﾟﾉﾗﾏｺﾋﾟｰ(&A)..."),
                         Item(33336, "連続ｺﾋﾟｰ(&O)...\tCtrl+D"), Item(33186, "ｽﾀｲﾙｺﾋﾟｰ(&S)......"),
                         Separator(), Item(33300, "ﾃｰﾌﾞﾙ(&T)..."), Item(33301, "ｶﾚﾝﾀﾞｰ(&I)..."), Separator(),
                         Item(57856, "ｵﾌﾞｼﾞｪｸﾄの追加(&N)"), Item(33160, "ｵﾌﾞｼﾞｪｸﾄのﾌﾟﾛﾊﾟﾃｨ")}),
      Popup("表示(&V)",
            WithItems(
                {Item(32834, "拡大表示\tCtrl++"), Item(32811, "縮小表示\tCtrl+-"),
                 Item(32886, "ﾍﾟｰｼﾞ全体を表示\tF5"), Item(33146, "高さに合わせ表示\tF6"),
                 Item(33145, "幅に合わせ表示\tF7"), Item(33184, "選択範囲に合わせて拡大(&E)"), Separator(),
                 Item(32812, "ｸﾞﾘｯﾄﾞ(&G)"), Item(33052, "ｶﾞｲﾄﾞﾗｲﾝ(&U)..."), Item(32817, "ﾙｰﾗｰ(&R)"),
                 Separator(), Item(32821, "ｱｳﾄﾗｲﾝ\tCtrl+W"), Item(32835, "再表示(&H)\tCtrl+R"), Separator(),
                 Item(33166, "ﾌﾟﾚｾﾞﾝﾃｰｼｮﾝﾓｰﾄﾞ\tF8"), Separator()},
                WithItems(BarItems(), {Item(33322, "ﾗﾍﾞﾙﾊﾞｰ(&L)")}))),
      Popup("ｱﾚﾝｼﾞ(&R)",
            {Popup("ｱﾚﾝｼﾞ", {Item(32837, "最前面(&F)\tCtrl+Home"), Item(32838, "前面へ(&+)\tCtrl+PgUp"),
                             Item(32839, "背面へ(&-)\tCtrl+PgDn"), Item(32781, "最背面(&B)\tCtrl+End")}),
             Separator(), Item(32841, "ｸﾞﾙｰﾌﾟ化(&G)\tCtrl+G"), Item(32842, "ｸﾞﾙｰﾌﾟ解除(&U)\tCtrl+U"),
             Item(32843, "ｸﾞﾙｰﾌﾟの結合(&B)\tCtrl+L"), Item(32844, "ｸﾞﾙｰﾌﾟ分割(&R)\tCtrl+K"), Separator(),
             Item(33065, "ｵﾌﾞｼﾞｪｸﾄ表示方法(&A)..."), Separator(), Item(59579, "ｵﾌﾞｼﾞｪｸﾄのﾛｯｸ\tCtrl+A"),
             Item(33332, "ﾛｯｸ解除"), Item(32845, "ｱｳﾄﾗｲﾝ化(&Q)\tCtrl+Q"), Separator(),
             Item(32846, "ｸﾞﾘｯﾄﾞへｽﾅｯﾌﾟ"), Item(32847, "ｶﾞｲﾄﾞﾗｲﾝへｽﾅｯﾌﾟ")}),
      Popup("効果(&C)",
            {Item(32849, "回転(&R)..."), Item(32848, "傾き(&S)..."),
             Popup("ﾐﾗｰ", {Item(33147, "対角反転"), Item(33148, "左右反転"), Item(33149, "上下反転")}),
             Separator(), Item(32852, "結合(&W)"), Item(32853, "ｶｯﾄ(&T)"), Item(32851, "輪郭(&C)..."),
             Item(32850, "ﾌﾚｰﾑに合わせる(&F)..."), Item(33335, "3D/影(&3)... \tShift+Alt+3"),
             Item(33170, "丸め(&O)..."), Separator(), Item(33087, "ｸﾞﾗﾃﾞｰｼｮﾝ塗り潰し..."),
             Item(33088, "ｲﾒｰｼﾞで塗り潰し..."), Separator(), Item(33302, "ﾌﾟﾚｾﾞﾝﾃｰｼｮﾝ設定(&P)...")}),
      Popup("ﾃｷｽﾄ(&T)", {Item(32998, "ﾃｷｽﾄ編集(&E)...\tCtrl+Alt+D"),
                         Item(3286, "ﾃｷｽﾄ情報(&O)...\tCtrl+T"),
                         Item(32866, "ﾊﾟﾉﾗﾏ(&P)..."),
                         Separator(),
                         Item(32995, "横書き(&H)\tCtrl+H"),
                         Item(32996, "縦書き(&V)\tCtrl+Alt+V"),
                         Separator(),
                         Item(32906, "左揃え"),
                         Item(32908, "中央揃え"),
                         Item(32907, "右揃え"),
                         Item(33070, "表示方法"),
                         Separator(),
                         Item(32903, "ﾌｫﾝﾄ\tCtrl+F"),
                         Item(32993, "高さ"),
                         Item(32994, "幅"),
                         Separator(),
                         Item(33001, "ﾃｷｽﾄ位置変更"),
                         Item(33118, "文字へ変換"),
                         Item(33294, "ﾃｷｽﾄへ変換"),
                         Item(33331, "ﾗﾍﾞﾙへ変換"),
                         Separator(),
                         Item(33003, "ｸﾘｯﾌﾟｱｰﾄ(&C)\tCtrl+M"),
                         Item(33185, "ｸﾘｯﾌﾟｱｰﾄの追加(&A)...")}),
      Popup("ﾉｰﾄﾞ(&N)", {Item(33177, "ﾉｰﾄﾞの追加(&A)\tIns"), Item(33178, "ﾉｰﾄﾞの削除(&D)\tDel"),
                         Item(33179, "ﾉｰﾄﾞの分割(&U)\tAlt+ -"), Item(33174, "ﾉｰﾄﾞの結合(&C)\tAlt+*"),
                         Separator(), Item(33059, "水平方向の位置(&H)"), Item(33058, "垂直方向の位置(&V)"),
                         Separator(), Item(33180, "直線(&L)\tF11"), Item(33181, "曲線(&U)\tF12"), Separator(),
                         Item(32941, "直線へ結合(&N)"), Item(32942, "曲線へ結合(&R)"),
                         Item(32943, "垂直直線へ結合(&E)"), Item(32984, "水平直線へ結合(&O)")}),
      Popup("ｲﾒｰｼﾞ(&I)",
            {Popup("効果(&E)",
                   {Item(33189, "ぼかし(&B)..."), Item(33188, "ﾉｲｽﾞ(&N)..."), Item(33190, "ｴﾝﾎﾞｽ(&E)..."),
                    Item(33191, "ﾒﾃﾞｨｱﾝ(&M)..."), Item(33192, "ﾓｻﾞｲｸ(&A)..."), Item(33193, "油絵風(&O)..."),
                    Item(33194, "ｼｬｰﾌﾟ(&S)..."), Item(33196, "ﾎﾟｽﾀﾗｲｽﾞ(&P)..."),
                    Item(33221, "ぼかし Feather(&F)...")}),
             Popup("色(&C)",
                   {Item(33200, "ｺﾝﾄﾗｽﾄ(&C)..."), Item(33195, "露光(&O)..."), Item(33197, "色相(&H)..."),
                    Item(33201, "反転(&I)"), Item(33227, "ｸﾞﾚｲｽｹｰﾙ(&G)")}),
             Item(33202, "ｲﾒｰｼﾞのﾘｻﾝﾌﾟﾙ(&R)"), Item(33225, "ｲﾒｰｼﾞ情報..."),
             Popup("結合(&O)",
                   {Item(33187, "ﾌｨﾙﾀﾘﾝｸﾞ(&F)..."), Separator(), Item(33209, "&ADD"), Item(33210, "A&ND"),
                    Item(33211, "&OR"), Item(33212, "XO&R"), Item(33213, "&SUBSRC"), Item(33214, "S&UBDST"),
                    Item(33215, "MU&L"), Item(33216, "&DIVSRC"), Item(33217, "D&IVDST"), Item(33218, "AV&G"),
                    Item(33219, "&MIN"), Item(33220, "MA&X")}),
             Popup("輪郭(&N)", {Item(33203, "内側(&I)..."), Item(33204, "外側(&O)...")})}),
      Popup("ﾂｰﾙ(&T)",
            {Item(32875, "選択"), Item(32869, "ﾍﾞｸﾀｰ編集"), Item(32872, "ﾃｷｽﾄ"), Item(33128, "ﾃｷｽﾄﾎﾞｯｸｽ作成"),
             Item(32876, "直線"), Item(32877, "矩形"), Item(32878, "ﾎﾟﾘｺﾞﾝ"), Item(33107, "ｽﾀｰﾎﾟﾘｺﾞﾝ"),
             Item(33108, "ﾌﾘｰ"), Item(32871, "ｶｰﾌﾞ"), Item(33132, "ﾎﾟﾘｺﾞﾝの分割"), Separator(),
             // The shapes of the basic-shape and figure-shape tools.
             Popup("矩形",
                   {Item(33247, "矩形"), Item(33248, "楕円"), Item(33249, "三角形"), Item(33250, "星型"),
                    Item(33251, "六角形"), Item(33252, "八角形"), Item(33253, "星型"), Item(33254, "六角星"),
                    Item(33255, "多角星"), Item(33256, "ﾕｰｻﾞ設定多角形")}),
             Popup("ｽﾀｰﾎﾟﾘｺﾞﾝ", {Item(33257, "矢印2"), Item(33258, "矢印3"), Item(33259, "角丸四角形"),
                                 Item(33260, "ひし形作成"), Item(33261, "平行四辺形"), Item(33262, "台形"),
                                 Item(33263, "十字"), Item(33264, "箱型"), Item(33265, "矢印1"),
                                 Item(33266, "円筒"), Item(33267, "吹き出し"), Item(33268, "書類型")}),
             Separator(), Item(32005, "ｽﾞｰﾑ\tCtrl+Alt+1"), Item(33134, "ｲﾒｰｼﾞに関する機能\tCtrl+Alt+5"),
             Item(33341, "その他ﾂｰﾙ\tCtrl+Alt+4")}),
      Popup("ﾗﾍﾞﾙ(&L)", {Item(33313, "ﾃﾝﾌﾟﾚｰﾄ編集(&T)..."), Item(33314, "ｸｴﾘ(&Q)..."),
                         Item(33315, "ｸｴﾘ結果(&R)..."), Item(33316, "ﾃﾞｰﾀﾍﾞｰｽ選択(&C)..."),
                         Item(33324, "ﾃﾞｰﾀﾍﾞｰｽ情報(&A)..."), Item(33317, "ﾌﾟﾚﾋﾞｭｰ(&P)..."), Separator(),
                         Item(33342, "ﾗﾍﾞﾙ設定(&L)... \tAlt+L"), Separator(),
                         Item(33326, "ｵﾌﾞｼﾞｪｸﾄの固定(&F)"), Item(33328, "ﾗﾍﾞﾙ非表示(&H)")}),
      Popup("ｳｨﾝﾄﾞｳ(&W)", {Item(33295, "ｳｨﾝﾄﾞｳを閉じる(&L)")}),
      Popup("ﾍﾙﾌﾟ(&H)", {Item(57670, "ﾍﾙﾌﾟ(&H)"), Separator(), Item(57664, "ｳﾞｪﾛｰﾗDrawについて(&A)...")}),
  };
}
