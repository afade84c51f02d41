// The sample designs: per kind of the start page its paper, and per folder a few designs, each a
// background, a frame, a motif of paths and the design's Japanese texts.
#include "tools/make_samples/samples.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/framework/printers.h"
#include "tools/make_samples/content_kit.h"

namespace content {

namespace {

// Turns a fixed table of designs into drawing files, one per row. MakeSamples walks the table from
// Designs, makes a document of the row's size, lets DrawDesign fill it and saves it under a path
// built from the row's kind, folder and name. DrawDesign paints from back to front: background,
// motif, frame, texts; address designs branch off after the background. A row's place in the table
// is also its random seed, so the order of rows affects the pictures. Lengths are in millimetres,
// with y growing downwards.
constexpr double kPi = 3.14159265358979323846;

// DrawMotif has one case per value and no default, so a value added here draws nothing until it
// gets a case there.
enum Motif { kSunrise, kWaves, kFlowers, kStars, kHearts, kBalloons, kLeaves, kConfetti, kSnow, kStripes };

// The page gradient runs from top to bottom; accent colours the title, the frame and most motifs,
// and ink the remaining texts.
struct Palette {
  COLORREF top, bottom, accent, ink;
};

// Rows are picked by position: Design::palette is used as an index without a range check, and the
// confetti takes the accents of all eight rows by i % 8. Append new palettes at the end, since a
// removed or moved row recolours existing designs.
constexpr Palette kPalettes[] = {
    {RGB(255, 250, 240), RGB(250, 225, 205), RGB(200, 40, 50), RGB(60, 30, 20)},   // red and gold
    {RGB(235, 248, 255), RGB(180, 220, 245), RGB(30, 110, 190), RGB(20, 50, 90)},  // summer blue
    {RGB(255, 245, 250), RGB(250, 210, 225), RGB(220, 80, 130), RGB(90, 30, 60)},  // pink
    {RGB(245, 255, 240), RGB(205, 235, 200), RGB(60, 140, 70), RGB(30, 60, 30)},   // green
    {RGB(255, 252, 235), RGB(250, 235, 170), RGB(230, 140, 20), RGB(80, 50, 10)},  // yellow
    {RGB(240, 240, 255), RGB(205, 205, 240), RGB(90, 80, 180), RGB(40, 30, 90)},   // violet
    {RGB(250, 250, 250), RGB(225, 225, 225), RGB(50, 60, 70), RGB(30, 30, 30)},    // grey
    {RGB(20, 40, 80), RGB(40, 70, 130), RGB(250, 210, 90), RGB(255, 255, 255)},    // night
};

// One row of the table, filled by position, so the field order must match the initialisers in
// Designs. The pointers refer to string literals and own nothing.
struct Design {
  // Kind, folder and name become parts of the saved file's path, so two rows with the same three
  // would share one path.
  const char* kind;
  const char* folder;
  const char* name;
  double w, h;
  int palette;
  Motif motif;
  // May hold "\n" as well; DrawDesign counts the breaks to size the title and to place what
  // follows it.
  const char* title;
  const char* lines;  // "\n" between lines
  // May be empty, in which case DrawDesign leaves it out. Its line breaks are not counted, so it
  // is laid out as a single line.
  const char* small;
  // Chooses vertical writing, with its own text layout. A wide paper still gets its motif on the
  // right, because DrawDesign tests for width first.
  bool vertical;
};

// Label, name card, banner and bookmark papers (millimetres); the others are the page settings'.
constexpr double kLabelW = 86, kLabelH = 50;
constexpr double kNameW = 91, kNameH = 55;
constexpr double kBannerW = 297, kBannerH = 90;
constexpr double kMarkW = 50, kMarkH = 150;

// The table is built at the first call and kept for the rest of the run, so the returned reference
// stays valid. The paper sizes above it are looked up at every call but only used by that first
// one.
const std::vector<Design>& Designs() {
  const Paper hagaki = PaperOf(DMPAPER_JAPANESE_POSTCARD), a5 = PaperOf(DMPAPER_A5), a4 = PaperOf(DMPAPER_A4);
  const double kHagakiW = hagaki.w, kHagakiH = hagaki.h, kCardW = a5.w, kCardH = a5.h;
  static const std::vector<Design> designs = {
      // ---- letters and postcards
      {"LETTER", "年賀状", "謹賀新年_日の出", kHagakiW, kHagakiH, 0, kSunrise, "謹賀新年",
       "旧年中は大変お世話になりました\n本年もどうぞよろしくお願いいたします", "令和九年 元旦", true},
      {"LETTER", "年賀状", "あけましておめでとう_梅", kHagakiW, kHagakiH, 2, kFlowers,
       "あけまして\nおめでとう", "ございます", "皆様のご健康とご多幸をお祈りいたします", false},
      {"LETTER", "年賀状", "迎春_松", kHagakiW, kHagakiH, 3, kLeaves, "迎春",
       "新しい年が\n良い年でありますように", "二〇二七年 元旦", true},
      {"LETTER", "暑中見舞い", "暑中お見舞い_波", kHagakiW, kHagakiH, 1, kWaves, "暑中お見舞い\n申し上げます",
       "暑い日が続きますが\nお元気でお過ごしください", "令和九年 盛夏", false},
      {"LETTER", "暑中見舞い", "残暑お見舞い_ひまわり", kHagakiW, kHagakiH, 4, kFlowers,
       "残暑お見舞い\n申し上げます", "立秋とは名ばかりの暑さですね", "令和九年 晩夏", false},
      {"LETTER", "暑中見舞い", "涼風_金魚", kHagakiW, kHagakiH, 1, kBalloons, "涼風",
       "夏の便りをお届けします\nどうぞご自愛ください", "七月吉日", true},
      {"LETTER", "宛名", "宛名_縦書き", kHagakiW, kHagakiH, 6, kStripes, "山川 花子 様",
       "東京都 中央区 みどり町\n一丁目 二番地 三号", "森野 一郎", true},
      {"LETTER", "宛名", "宛名_横書き", kHagakiW, kHagakiH, 6, kStripes, "海野 太郎 様",
       "大阪府 北区 さくら通り\n4丁目5番6号 青空ハイツ 101", "差出人 星野 みなみ", false},
      {"LETTER", "宛名", "宛名_お店用", kHagakiW, kHagakiH, 5, kStripes, "お得意様各位",
       "神奈川県 横浜市 港北区\nひかり台 7-8-9", "雑貨店 こもれび", false},
      // ---- cards
      {"CARD", "誕生日", "お誕生日_風船", kCardW, kCardH, 2, kBalloons, "お誕生日\nおめでとう",
       "すてきな一年になりますように", "Happy Birthday", false},
      {"CARD", "誕生日", "お誕生日_星", kCardW, kCardH, 7, kStars, "ハッピー\nバースデー",
       "夢がたくさん叶いますように", "いつもありがとう", false},
      {"CARD", "誕生日", "お誕生日_花束", kCardW, kCardH, 3, kFlowers, "お誕生日\nおめでとう",
       "笑顔あふれる毎日を", "心をこめて", false},
      {"CARD", "クリスマス", "メリークリスマス_雪", kCardW, kCardH, 7, kSnow, "メリー\nクリスマス",
       "あたたかな聖夜をお過ごしください", "Merry Christmas", false},
      {"CARD", "クリスマス", "クリスマス_ツリー", kCardW, kCardH, 3, kLeaves, "メリー\nクリスマス",
       "楽しい冬休みを", "サンタより", false},
      {"CARD", "クリスマス", "聖夜_星", kCardW, kCardH, 5, kStars, "聖夜", "静かな夜に\n星の贈り物を",
       "二〇二六年 冬", true},
      // ---- labels
      {"LABEL", "名前ラベル", "おなまえ_花", kLabelW, kLabelH, 2, kFlowers, "さくら組", "やまだ はなこ", "",
       false},
      {"LABEL", "名前ラベル", "おなまえ_星", kLabelW, kLabelH, 1, kStars, "ほし組", "たなか そら", "", false},
      {"LABEL", "名前ラベル", "おなまえ_葉", kLabelW, kLabelH, 3, kLeaves, "もり組", "すずき りく", "",
       false},
      {"LABEL", "保存容器", "手作りジャム", kLabelW, kLabelH, 0, kHearts, "いちごジャム",
       "二〇二七年 五月 製造", "", false},
      {"LABEL", "保存容器", "梅干し", kLabelW, kLabelH, 4, kFlowers, "自家製 梅干し", "塩分 十二％", "",
       false},
      {"LABEL", "保存容器", "ハーブティー", kLabelW, kLabelH, 3, kLeaves, "ハーブティー",
       "カモミール ブレンド", "", false},
      // ---- posters
      {"POSTER", "お知らせ", "休業のお知らせ", a4.w, a4.h, 6, kStripes, "休業のお知らせ",
       "誠に勝手ながら\n下記の期間を休業とさせていただきます\n\n八月十三日 から 八月十六日 まで",
       "ご不便をおかけいたしますが、よろしくお願いいたします", false},
      {"POSTER", "お知らせ", "町内清掃", a4.w, a4.h, 3, kLeaves, "町内一斉清掃",
       "日時 六月一日 日曜日 午前九時\n集合 みどり公園 入口\n\n軍手とゴミ袋をお持ちください",
       "みどり町 町内会", false},
      {"POSTER", "お知らせ", "節電のお願い", a4.w, a4.h, 4, kSunrise, "節電のお願い",
       "使っていない照明は消しましょう\n冷房は二十八度を目安に", "総務課", false},
      {"POSTER", "イベント", "夏祭り", a4.w, a4.h, 7, kConfetti, "夏祭り",
       "八月二十日 土曜日\n午後五時から 午後九時まで\n\n盆踊り・屋台・花火", "主催 ひかり台 商店会", false},
      {"POSTER", "イベント", "フリーマーケット", a4.w, a4.h, 4, kBalloons, "フリーマーケット",
       "十月五日 日曜日 午前十時から\n中央広場にて\n\n出店者募集中", "雨天中止", false},
      {"POSTER", "イベント", "音楽会", a4.w, a4.h, 5, kStars, "秋の音楽会",
       "十一月三日 文化の日\n市民ホール 大ホール\n\n入場無料", "市民音楽の会", false},
      // ---- name cards
      {"NAMECARD", "ビジネス", "名刺_青", kNameW, kNameH, 1, kStripes, "青木 誠",
       "株式会社 ソラテック\n営業部 主任", "TEL 03-1234-5678", false},
      {"NAMECARD", "ビジネス", "名刺_灰", kNameW, kNameH, 6, kStripes, "灰谷 静香",
       "デザイン事務所 しずく\n代表", "mail info@example.jp", false},
      {"NAMECARD", "ビジネス", "名刺_緑", kNameW, kNameH, 3, kLeaves, "緑川 大地", "みどり造園\n庭師",
       "TEL 045-987-6543", false},
      {"NAMECARD", "ショップ", "ショップ_カフェ", kNameW, kNameH, 0, kHearts, "カフェ こもれび",
       "営業 午前八時から午後六時\n定休日 水曜日", "横浜市港北区ひかり台 7-8-9", false},
      {"NAMECARD", "ショップ", "ショップ_花屋", kNameW, kNameH, 2, kFlowers, "花屋 はなみずき",
       "季節の花束 承ります", "TEL 06-2222-3333", false},
      {"NAMECARD", "ショップ", "ショップ_パン屋", kNameW, kNameH, 4, kSunrise, "パン工房 こむぎ",
       "毎朝七時 焼きたて", "ポイントカード", false},
      // ---- banners
      {"BANNER", "お祝い", "祝_開店", kBannerW, kBannerH, 0, kConfetti, "祝 開店", "心よりお祝い申し上げます",
       "", false},
      {"BANNER", "お祝い", "祝_卒業", kBannerW, kBannerH, 2, kFlowers, "祝 ご卒業", "新しい門出に",
       "二〇二七年 三月", false},
      {"BANNER", "お祝い", "ようこそ", kBannerW, kBannerH, 3, kBalloons, "ようこそ", "新入生の皆さん", "",
       false},
      {"BANNER", "セール", "大売り出し", kBannerW, kBannerH, 0, kStars, "大売り出し", "全品 二割引",
       "三日間限り", false},
      {"BANNER", "セール", "夏のセール", kBannerW, kBannerH, 1, kWaves, "夏のセール", "最大 五十％ オフ", "",
       false},
      {"BANNER", "セール", "歳末セール", kBannerW, kBannerH, 7, kSnow, "歳末セール", "年末の大感謝祭",
       "十二月二十日から", false},
      // ---- other designs
      {"ETC", "しおり", "しおり_花", kMarkW, kMarkH, 2, kFlowers, "本日の\n一頁", "", "読書の秋", true},
      {"ETC", "しおり", "しおり_星", kMarkW, kMarkH, 7, kStars, "星のしおり", "", "夜空文庫", true},
      {"ETC", "しおり", "しおり_葉", kMarkW, kMarkH, 3, kLeaves, "木の葉", "", "森の図書館", true},
      {"ETC", "メニュー", "カフェメニュー", a5.w, a5.h, 0, kHearts, "メニュー",
       "ブレンド珈琲  四五〇円\nカフェラテ  五〇〇円\n紅茶  四五〇円\n季節のケーキ  五五〇円",
       "カフェ こもれび", false},
      {"ETC", "メニュー", "ランチメニュー", a5.w, a5.h, 3, kLeaves, "本日のランチ",
       "日替わり定食  八〇〇円\n野菜カレー  七五〇円\nパスタ  九〇〇円", "午前十一時から午後二時", false},
      {"ETC", "メニュー", "ドリンクメニュー", a5.w, a5.h, 1, kWaves, "ドリンク",
       "オレンジジュース  三五〇円\nアイスティー  四〇〇円\nソーダ  三五〇円", "おかわり自由", false},
  };
  return designs;
}

// The width of the longest line in characters (a half-width character counts a half).
double LongestLine(const char* utf8) {
  double longest = 0, n = 0;
  // Walks bytes, not characters. In UTF-8 a character of several bytes has one lead byte from 0xC0
  // up, which counts 1; its following bytes, 0x80 to 0xBF, match no branch and add nothing. "祝 開店"
  // gives 1 + 0.5 + 1 + 1 = 3.5.
  for (const char* c = utf8; *c; ++c) {
    const unsigned char b = static_cast<unsigned char>(*c);
    if (b == '\n') {
      longest = std::max(longest, n);
      n = 0;
    } else if (b < 0x80) {
      n += 0.5;
    } else if (b >= 0xC0) {
      n += 1;
    }
  }
  // The last line has no "\n" after it, so it is compared here. The floor of 1 lets callers divide
  // by the result even for an empty text.
  return std::max(std::max(longest, n), 1.0);
}

// The motif in a band of the page (l, t, r, b), drawn behind the texts.
void DrawMotif(CDrawDoc* doc, Motif motif, const Palette& pal, double l, double t, double r, double b,
               Random& rng) {
  // Motif sizes are fractions of the band's shorter side, so shapes keep their proportions in both
  // wide and tall bands.
  const double w = r - l, h = b - t, m = std::min(w, h);
  PathBuilder p;
  switch (motif) {
    case kSunrise: {
      // The sun stands on the band's floor; its rays fan out above it, inside the band.
      const double sr = m * 0.3, cx = (l + r) / 2, cy = b - sr;
      const double R = std::min(w / 2, cy - t);
      // Twelve wedges, each 7.5 degrees wide and 15 degrees apart. Angles from pi to 2 pi point
      // upwards because y grows downwards. The rays are added before the sun, which then covers
      // the point where they meet.
      for (int i = 0; i < 12; ++i) {
        const double a0 = kPi + i * kPi / 12, a1 = a0 + kPi / 24;
        p.Polygon({{cx, cy},
                   {cx + R * std::cos(a0), cy + R * std::sin(a0)},
                   {cx + R * std::cos(a1), cy + R * std::sin(a1)}});
      }
      AddPath(doc, p, Fill(Shade(pal.accent, 0.8)));
      PathBuilder sun;
      sun.Ellipse(cx, cy, sr, sr);
      AddGradient(doc, sun, Shade(pal.accent, 0.2), RGB(250, 200, 60), 90, true);
      break;
    }
    case kWaves: {
      // The baselines lie at 0.35, 0.57 and 0.79 of the band's height. Each wave is filled down to
      // the band's floor, so a later one covers the lower part of those before it.
      for (int k = 0; k < 3; ++k) {
        PathBuilder wave;
        const double y0 = t + h * (0.35 + 0.22 * k), amp = h * 0.08;
        wave.Move(l, y0);
        const int n = 4;
        // Each segment bends up, then down, and ends on the baseline. It leaves at the same slope
        // as the next one starts, so the joints stay smooth.
        for (int i = 0; i < n; ++i) {
          const double x0 = l + w * i / n, x1 = l + w * (i + 1) / n;
          wave.CurveTo(x0 + (x1 - x0) / 3, y0 - amp, x0 + 2 * (x1 - x0) / 3, y0 + amp, x1, y0);
        }
        wave.LineTo(r, b).LineTo(l, b).Close();
        AddPath(doc, wave, Fill(Shade(pal.accent, 0.6 - 0.25 * k)));
      }
      break;
    }
    case kFlowers: {
      for (int i = 0; i < 5; ++i) {
        const double rr = m * rng.Range(0.12, 0.22);
        // The centre keeps one radius away from the band's edges, so the flower stays inside. The
        // radius is at most 0.22 of the shorter side, which leaves room for the range.
        const double cx = rng.Range(l + rr, r - rr), cy = rng.Range(t + rr, b - rr);
        PathBuilder f;
        f.Flower(cx, cy, rr, 5);
        AddEach(doc, f, Fill(Shade(pal.accent, rng.Range(0.2, 0.6))));
        AddEllipse(doc, cx, cy, rr * 0.25, rr * 0.25, Fill(RGB(250, 215, 80)));
      }
      break;
    }
    case kStars:
      for (int i = 0; i < 9; ++i) {
        const double rr = m * rng.Range(0.05, 0.14);
        p.Star(rng.Range(l + rr, r - rr), rng.Range(t + rr, b - rr), rr, 5, 0.45);
      }
      AddEach(doc, p, FillLine(RGB(250, 215, 80), Shade(pal.accent, -0.2), 0.2));
      break;
    case kHearts:
      for (int i = 0; i < 7; ++i) {
        const double s = m * rng.Range(0.1, 0.22);
        p.Heart(rng.Range(l + s, r - s), rng.Range(t + s, b - s), s);
      }
      AddEach(doc, p, Fill(Shade(pal.accent, 0.35)));
      break;
    case kBalloons:
      // Balloons stand in five equal columns, centred at 0.1, 0.3, 0.5, 0.7 and 0.9 of the width;
      // only size and height are random. The margin of three radii below leaves room for the
      // string, which ends at cy + 3 rx.
      for (int i = 0; i < 5; ++i) {
        const double rx = m * rng.Range(0.09, 0.14), cx = l + w * (i + 0.5) / 5,
                     cy = rng.Range(t + rx * 1.3, b - rx * 3);
        PathBuilder string;
        string.Move(cx, cy + rx * 1.2)
            .CurveTo(cx - rx * 0.3, cy + rx * 1.8, cx + rx * 0.3, cy + rx * 2.3, cx, cy + rx * 3);
        AddPath(doc, string, Line(Shade(pal.ink, 0.4), 0.2));
        PathBuilder balloon;
        balloon.Ellipse(cx, cy, rx, rx * 1.2);
        // For i from 0 to 4 the index runs 0, 3, 0, 3, 0, so the balloons alternate between two
        // accents whatever the design's own palette is.
        const COLORREF c = kPalettes[(i * 3) % 6].accent;
        AddGradient(doc, balloon, Shade(c, 0.6), c, 45, true);
      }
      break;
    case kLeaves:
      for (int i = 0; i < 10; ++i) {
        // A leaf may point in any direction, so its base keeps a whole leaf length from every edge
        // to hold the tip inside the band.
        const double len = m * rng.Range(0.15, 0.3), a = rng.Range(0, 2 * kPi);
        const double x0 = rng.Range(l + len, r - len), y0 = rng.Range(t + len, b - len);
        p.Leaf(x0, y0, x0 + len * std::cos(a), y0 + len * std::sin(a), 0.35);
      }
      AddEach(doc, p, FillLine(Shade(pal.accent, 0.3), Shade(pal.accent, -0.3), 0.2));
      break;
    case kConfetti:
      for (int i = 0; i < 24; ++i) {
        const double s = m * rng.Range(0.02, 0.05);
        // The margins are uneven because the four-sided piece reaches from x - 0.4 s to x + 2 s
        // and down to y + 1.8 s.
        const double x = rng.Range(l + s, r - 2 * s), y = rng.Range(t + s, b - 2 * s);
        PathBuilder piece;
        if (i % 3 == 0)
          piece.Ellipse(x, y, s, s);
        else
          piece.Polygon(
              {{x, y}, {x + s * 2, y + s * 0.6}, {x + s * 1.6, y + s * 1.8}, {x - s * 0.4, y + s * 1.2}});
        AddPath(doc, piece, Fill(kPalettes[i % 8].accent));
      }
      break;
    case kSnow:
      for (int i = 0; i < 14; ++i) {
        const double rr = m * rng.Range(0.03, 0.08);
        p.Ellipse(rng.Range(l + rr, r - rr), rng.Range(t + rr, b - rr), rr, rr);
      }
      // Fixed white rather than a palette colour: the designs with this motif use the night
      // palette, where it stands out.
      AddEach(doc, p, Fill(RGB(255, 255, 255)));
      break;
    case kStripes:
      for (int i = 0; i < 6; ++i) {
        // x is a stripe's upper left corner, and the lower edge is shifted left by the slant.
        // Starting at l + slant and ending at r - w / 12 keeps both ends inside. With w = 120 and
        // a slant of 10, x runs l + 10, l + 30 and so on to l + 110.
        const double slant = std::min(h * 0.3, w / 12), x = l + slant + (w - slant - w / 12) * i / 5;
        p.Polygon({{x, t}, {x + w / 12, t}, {x + w / 12 - slant, b}, {x - slant, b}});
      }
      AddPath(doc, p, Fill(Shade(pal.accent, 0.75)));
      break;
  }
}

// The address side of a postcard: the postal-code boxes, the addressee large and vertical.
void DrawAddressSide(CDrawDoc* doc, const Design& d, const Palette& pal) {
  const COLORREF red = RGB(210, 40, 40);
  // Seven boxes in groups of three and four, as Japanese postal codes are written. The extra 1.5
  // mm from the fourth box on makes the gap: the left edges are 44, 51, 58, 66.5, 73.5, 80.5 and
  // 87.5. All positions here are absolute and suit only postcard paper.
  for (int i = 0; i < 7; ++i) {
    const double x = 44 + i * 7.0 + (i >= 3 ? 1.5 : 0);
    AddRect(doc, x, 12, x + 5.7, 20, Line(red, 0.3));
  }
  AddRect(doc, 8, 10, 30, 37, Line(red, 0.3));  // the stamp
  AddText(doc, "切手", 19, 20, 4.5, red, kGothic, kCentre);
  if (d.vertical) {
    AddText(doc, d.title, 50, 42, 9, pal.ink, kMincho, kCentre, true, 20);
    AddText(doc, d.lines, 84, 32, 5, pal.ink, kMincho, kLeft, true);
    AddText(doc, d.small, 16, 80, 4, pal.ink, kMincho, kLeft, true);
  } else {
    AddText(doc, d.lines, 12, 40, 4.8, pal.ink, kGothic);
    AddText(doc, d.title, 50, 75, 8, pal.ink, kGothic, kCentre);
    AddText(doc, d.small, 88, 132, 3.5, pal.ink, kGothic, kRight);
  }
  PathBuilder rule;
  rule.Move(10, 140).LineTo(90, 140);
  AddPath(doc, rule, Line(Shade(pal.accent, 0.5), 0.3));
}

void DrawDesign(CDrawDoc* doc, const Design& d, unsigned seed) {
  const Palette& pal = kPalettes[d.palette];
  Random rng(seed);
  const double w = d.w, h = d.h, m = std::min(w, h);
  // Labels, name cards and banners count as wide; postcards, bookmarks and upright A4 or A5 pages
  // do not.
  const bool wide = w > h * 1.3;
  // The paper: a soft gradient, a frame inset from the edge.
  PathBuilder bg;
  bg.Rect(0, 0, w, h);
  AddGradient(doc, bg, pal.top, pal.bottom, 90);
  // The folder's name selects the address layout, so renaming that folder in the table needs the
  // same change here. These designs end after DrawAddressSide, without motif or frame; their motif
  // value has no effect.
  if (std::string(d.folder) == "宛名") {
    DrawAddressSide(doc, d, pal);
    return;
  }
  const double inset = m * 0.05;
  // Motif band: the lower part of a tall paper, the right part of a wide one.
  if (wide)
    DrawMotif(doc, d.motif, pal, w * 0.62, inset, w - inset, h - inset, rng);
  else if (d.vertical)
    DrawMotif(doc, d.motif, pal, inset, h * 0.55, w - inset, h - inset, rng);
  else
    DrawMotif(doc, d.motif, pal, inset, h * 0.58, w - inset, h - inset, rng);
  PathBuilder frame;
  frame.RoundRect(inset, inset, w - inset, h - inset, m * 0.04);
  // The line width follows the paper but never falls below 0.3 mm, the value reached at a shorter
  // side of 50 mm.
  AddPath(doc, frame, Line(Shade(pal.accent, 0.1), std::max(0.3, m * 0.006)));

  const std::string lines = d.lines;
  // An empty text counts as no lines and is skipped below, while a title always counts as at least
  // one.
  const int lineCount =
      lines.empty() ? 0 : 1 + static_cast<int>(std::count(lines.begin(), lines.end(), '\n'));
  const int titleLines = 1 + static_cast<int>(std::count(d.title, d.title + std::strlen(d.title), '\n'));
  // The size of a vertical title comes from its average characters per line, taking three UTF-8
  // bytes as one Japanese character. "謹賀新年" has 12 bytes, so 4 characters; on paper of 100 x 148
  // mm that gives min(20, 74 / 4) = 18.5.
  if (d.vertical) {
    // Vertical writing from the right: the title, then the lines, the small text at the left.
    const double size =
        std::min(w * 0.2, h * 0.5 / std::max<double>(1, std::strlen(d.title) / 3.0 / titleLines));
    // The start moves left by one character size per title line, which makes room for all its
    // columns.
    AddText(doc, d.title, w - inset * 2 - size * titleLines, inset * 2, size, pal.accent, kMincho, kLeft,
            true, 10);
    if (lineCount) AddText(doc, d.lines, w * 0.45, inset * 2.5, m * 0.045, pal.ink, kMincho, kLeft, true);
    if (*d.small) AddText(doc, d.small, inset * 2, inset * 2.5, m * 0.05, pal.ink, kMincho, kLeft, true);
    return;
  }
  // On wide paper the texts take a column 0.58 w wide around 0.32 w, so from 0.03 w to 0.61 w,
  // just short of the motif, which starts at 0.62 w.
  const double cx = wide ? w * 0.32 : w / 2;
  const double room = wide ? w * 0.58 : w - inset * 4;
  // The smaller of a height limit and the size at which the longest line fits the room, with 8
  // percent to spare. "カフェ こもれび" counts 7.5 on a 91 x 55 card: 52.78 / 8.1 is about 6.5, well
  // below the height limit of 15.4, so the width decides.
  const double titleSize =
      std::min(wide ? h * 0.28 : std::min(w * 0.12, h * 0.09), room / (LongestLine(d.title) * 1.08));
  double y = wide ? h * 0.12 : h * 0.1;
  AddText(doc, d.title, cx, y, titleSize, pal.accent, wide ? kGothic : kMincho, kCentre, false, 5);
  // y carries the position from block to block: the title's height at 1.25 sizes per line, plus a
  // gap.
  y += titleSize * titleLines * 1.25 + m * 0.04;
  // Worked out even when there are no lines, because the small text takes its size from it.
  const double lineSize = std::min(wide ? h * 0.1 : m * 0.05, room / LongestLine(d.lines));
  if (lineCount) {
    AddText(doc, d.lines, cx, y, lineSize, pal.ink, kGothic, kCentre);
    y += lineSize * lineCount * 1.25 + m * 0.03;
  }
  // On wide paper the small text follows the lines in the same column. Otherwise it is tied to the
  // lower right corner, whatever y has reached, and lies over the motif band.
  if (*d.small) {
    const double smallSize = lineSize * 0.75;
    AddText(doc, d.small, wide ? cx : w - inset * 2, wide ? y : h - inset * 2 - smallSize * 1.2, smallSize,
            Shade(pal.ink, 0.2), kGothic, wide ? kCentre : kRight);
  }
}

}  // namespace

int MakeSamples(const std::string& data) {
  int n = 0;
  for (const Design& d : Designs()) {
    auto doc = NewDoc(d.w, d.h);
    // The seed is 1000 plus the row's index. Inserting, removing or moving a row therefore changes
    // the random motifs of the rows behind it; adding at the end leaves the others alone.
    DrawDesign(doc.get(), d, 1000u + static_cast<unsigned>(n));
    Save(doc.get(), data + "/Sample/" + d.kind + "/" + d.folder + "/" + d.name + ".vrd");
    ++n;
  }
  return n;
}

}  // namespace content
