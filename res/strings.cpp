/*
 * Holds the program's texts in a constant table and finds one by binary search over the ids. A
 * compile-time check enforces the ascending order the search depends on, so an entry put in the
 * wrong place stops the build instead of making lookups miss. The pointers handed out refer to
 * string literals: they stay valid for the whole run and must not be freed.
 */
#include "res/strings.h"

#include <algorithm>
#include <iterator>

namespace {

// Kept sorted by id. 59900 and up: the shell's texts that have no id of their own.
constexpr ResString kStrings[] = {
    {101, "OLEを初期化できませんでした。"},
    {102, "ｵﾌﾞｼﾞｪｸﾄを作成できませんでした。"},
    {110, "Draw"},
    {129,
     "Vellora Draw\nvello0\nVellora Document\nVellora Files (*.vrd)\n.vrd\nVellora.Document\nVellora "
     "Document\nVRDI\nVellora Files "},
    {33055, "%I時間%M分%S秒"},
    {33061, "                                     "},
    {33062, "                                        "},
    {33063, "                                        "},
    {33064, "                                        "},
    {59428, "DIBが読み込めません。"},
    {59429, "ﾌｫﾝﾄﾌｧｲﾙが見つかりません。"},
    {59444, "ＭＳ　ゴシック"},
    {59448, "VRD Files  (*.VRD)|*.VRD|All   (*.*)  |*.*||"},
    {59449, "開く"},
    {59450, "このﾌｫｰﾏｯﾄはｻﾎﾟｰﾄしていません。"},
    {59452, "注意"},
    {59464, "本ｼｽﾃﾑが提供しているｶﾗｰﾃｰﾌﾞﾙを変更しますか？"},
    {59465, "ｼｽﾃﾑｶﾗｰを変更します。"},
    {59467, "切り取るｻｲｽﾞが大きすぎます。\nもう一度選択して下さい。"},
    {59468, "切り取るｻｲｽﾞが大きすぎます。\nもう一度選択して下さい。"},
    {59475, "[ﾎﾟﾘｺﾞﾝ] 選択"},
    {59476, "[ﾎﾟﾘｺﾞﾝ] ｲﾒｰｼﾞ"},
    {59478, "[ｸﾞﾙｰﾌﾟ] 選択"},
    {59479, "[OLE ｵﾌﾞｼﾞｪｸﾄ] 選択"},
    {59480, "%d個選択しています。"},
    {59481, "全ての文書を削除します。\nｳﾝﾄﾞｩできませんがよろしいですか？"},
    {59502, "ｸﾞﾗﾃﾞｰｼｮﾝﾌｧｲﾙが開けません。"},
    {59503, "ｸﾞﾗﾃﾞｰｼｮﾝｽﾀｲﾙが削除できません。"},
    {59516, "ｶﾗｰ選択"},
    {59517, "%p %I時 %M分"},
    {59518, "ﾊﾟﾚｯﾄﾌｧｲﾙを開く"},
    {59519, "このﾌｧｲﾙはﾊﾟﾚｯﾄﾌｧｲﾙではありません。"},
    {59520, "ﾊﾟﾚｯﾄﾌｧｲﾙの保存"},
    {59521, "単位: %s"},
    {59522, "ﾃﾝﾌﾟﾚｰﾄﾌｧｲﾙが見つかりませんでした。"},
    {59532, "このﾍﾟｰｼﾞを削除しますか？"},
    {59538, "このﾌｧｲﾙは開かれています。"},
    {59540, "SUN#MON#TUE#WED#THU#FRI#SAT#"},
    {59541, "日#月#火#水#木#金#土#"},
    {59542, "S#M#T#W#T#F#S#"},
    {59543, "日曜#月曜#火曜#水曜#木曜#金曜#土曜#"},
    {59544, "ﾕｰｻﾞ設定"},
    {59700, "Select Color"},
    {59701, "%dNo. %d,%d,%d"},
    {59702, "No Color"},
    {59703, "ﾍﾟｲﾝ:%dNo.:%d,%d,%d ﾗｲﾝ:%dNo.:%d,%d,%d"},
    {59704, "ﾍﾟｲﾝ:%dNo.:No color ﾗｲﾝ %dNo.:%d,%d,%d"},
    {59705, "ﾍﾟｲﾝ:%dNo.:%d,%d,%d ﾗｲﾝ:%dNo.:No color"},
    {59706, "ﾍﾟｲﾝ:%dNO.:No color ﾗｲﾝ:%dNo:No color"},
    {59711, "このﾌｧｲﾙﾌｫｰﾏｯﾄはｻﾎﾟｰﾄしていません。"},
    {59714, "印刷する内容がありません。"},
    {59778, "ﾃﾝﾌﾟﾚｰﾄが開けませんでした。"},
    {59780, "透過"},
    {59798, "Draw"},
    {59830, "1ﾍﾟｰｼﾞに置けるｸﾞﾙｰﾌﾟは65535個までです。ｸﾞﾙｰﾌﾟを減らしてから保存してください。"},
    {59900, "ﾍﾙﾌﾟﾌｧｲﾙが開けません。"},
    {59901, "通常使うﾌﾟﾘﾝﾀがありません。\n通常使うﾌﾟﾘﾝﾀがありません。"},
    {59902, "印刷ﾌﾟﾚﾋﾞｭｰ設定"},
    {59903, "ﾌﾟﾚﾋﾞｭｰ"},
    {59904, "自動保存のﾌｧｲﾙが作成できませんでした。\n%s"},
    {59905, "標準ﾂｰﾙ"},
    {59906, "Palette Files (*.VPL)|*.VPL||"},
    {61441, "名前を付けて保存"},
    {61442, "すべてのファイル"},
};

// Compares neighbours with >=, so a repeated id fails as well as a misplaced one: 59467 followed
// by another 59467 is refused just like 59468 followed by 59467.
constexpr bool IsSorted() {
  for (size_t i = 1; i < std::size(kStrings); ++i)
    if (kStrings[i - 1].id >= kStrings[i].id) return false;
  return true;
}
static_assert(IsSorted(), "the string table must stay sorted by id");

}  // namespace

const char* FindResString(UINT id) {
  // Finds the first entry whose id is not below the one asked for, which need not be the entry
  // itself.
  auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                             [](const ResString& s, UINT v) { return s.id < v; });
  // Asking for 103 lands on 110, and an id above 61442 lands on the end; both give nullptr. The
  // end test comes first because the end iterator must not be dereferenced.
  return (it != std::end(kStrings) && it->id == id) ? it->text : nullptr;
}
