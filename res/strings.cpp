#include "res/strings.h"

#include <algorithm>
#include <iterator>

namespace {

// Kept sorted by id.
constexpr ResString kStrings[] = {
    {102, "ｵﾌﾞｼﾞｪｸﾄを作成できませんでした。"},
    {59427, "ｵﾌﾞｼﾞｪｸﾄのｻｲｽﾞより輪郭のｻｲｽﾞが大きすぎます。"},
    {59428, "DIBが読み込めません。"},
    {59429, "ﾌｫﾝﾄﾌｧｲﾙが見つかりません。"},
    {59444, "ＭＳ　ゴシック"},
    {59448, "VRD Files  (*.VRD)|*.VRD|All   (*.*)  |*.*||"},
    {59449, "開く"},
    {59450, "このﾌｫｰﾏｯﾄはｻﾎﾟｰﾄしていません。"},
    {59452, "注意"},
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
    {59522, "ﾃﾝﾌﾟﾚｰﾄﾌｧｲﾙが見つかりませんでした。"},
    {59538, "このﾌｧｲﾙは開かれています。"},
    {59540, "SUN#MON#TUE#WED#THU#FRI#SAT#"},
    {59541, "日#月#火#水#木#金#土#"},
    {59542, "S#M#T#W#T#F#S#"},
    {59543, "日曜#月曜#火曜#水曜#木曜#金曜#土曜#"},
    {59711, "このﾌｧｲﾙﾌｫｰﾏｯﾄはｻﾎﾟｰﾄしていません。"},
    {59714, "印刷する内容がありません。"},
    {59778, "ﾃﾝﾌﾟﾚｰﾄが開けませんでした。"},
    {59830, "1ﾍﾟｰｼﾞに置けるｸﾞﾙｰﾌﾟは65535個までです。ｸﾞﾙｰﾌﾟを減らしてから保存してください。"},
    {61441, "名前を付けて保存"},
    {61442, "すべてのファイル"},
};

constexpr bool IsSorted() {
  for (size_t i = 1; i < std::size(kStrings); ++i)
    if (kStrings[i - 1].id >= kStrings[i].id) return false;
  return true;
}
static_assert(IsSorted(), "the string table must stay sorted by id");

}  // namespace

const char* FindResString(UINT id) {
  auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                             [](const ResString& s, UINT v) { return s.id < v; });
  return (it != std::end(kStrings) && it->id == id) ? it->text : nullptr;
}
