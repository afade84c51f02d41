// The clip art: small path drawings of six kinds, each on a page of 60 x 60 millimetres.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/make_samples/content_kit.h"
#include "tools/make_samples/samples.h"

namespace content {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The dark brown shared by outlines, eyes and other small details.
constexpr COLORREF kInk = RGB(60, 50, 45);

using Drawing = std::function<void(CDrawDoc*)>;

// One drawing; kind becomes the folder and name the file name in MakeClipArt.
struct Clip {
  const char* kind;
  const char* name;
  Drawing draw;
};

// Two equal discs in one path, placed symmetrically about cx; gap is half the distance between
// their centres, so 30 and 7 give 23 and 37.
void Eyes(CDrawDoc* d, double cx, double cy, double gap, double r) {
  PathBuilder p;
  p.Ellipse(cx - gap, cy, r, r).Ellipse(cx + gap, cy, r, r);
  AddPath(d, p, Fill(kInk));
}

// The hubs are a path of their own, added after the tyres, so that they lie on top in a lighter
// colour instead of cutting holes in them.
void Wheels(CDrawDoc* d, double y, std::initializer_list<double> xs, double r) {
  PathBuilder p, hub;
  for (double x : xs) {
    p.Ellipse(x, y, r, r);
    hub.Ellipse(x, y, r * 0.4, r * 0.4);
  }
  AddPath(d, p, Fill(RGB(50, 50, 55)));
  AddPath(d, hub, Fill(RGB(200, 200, 205)));
}

// Built at the first call and kept for the whole run. The functions capture nothing and place
// their shapes by coordinates on the 60 x 60 page. Objects are added from back to front: a later
// one covers an earlier one, so the order of the calls inside a drawing is part of the picture.
const std::vector<Clip>& Clips() {
  static const std::vector<Clip> clips = {
      // ---- animals
      {"動物", "ねこ",
       [](CDrawDoc* d) {
         PathBuilder ears;
         // The ears go in before the head, whose upper edge at y = 16 then covers their lower
         // corners.
         ears.Polygon({{14, 24}, {18, 6}, {28, 18}}).Polygon({{46, 24}, {42, 6}, {32, 18}});
         AddPath(d, ears, FillLine(RGB(240, 170, 80), kInk, 0.6));
         AddEllipse(d, 30, 32, 18, 16, FillLine(RGB(240, 170, 80), kInk, 0.6));
         Eyes(d, 30, 30, 7, 2);
         PathBuilder mouth;
         // Two curves that meet at (30, 37), mirrored about x = 30, make both halves of the mouth
         // in one stroke.
         mouth.Move(26, 38).CurveTo(28, 41, 30, 40, 30, 37).CurveTo(30, 40, 32, 41, 34, 38);
         AddPath(d, mouth, Line(kInk, 0.6));
       }},
      {"動物", "いぬ",
       [](CDrawDoc* d) {
         PathBuilder ears;
         // The ears reach inwards to x = 19 and 41, while the head spans 14 to 46, so the head
         // drawn next hides their inner edges.
         ears.Ellipse(13, 26, 6, 12).Ellipse(47, 26, 6, 12);
         AddPath(d, ears, Fill(RGB(150, 100, 60)));
         AddEllipse(d, 30, 30, 16, 17, FillLine(RGB(220, 180, 130), kInk, 0.6));
         Eyes(d, 30, 27, 6, 2);
         AddEllipse(d, 30, 36, 4, 3, Fill(kInk));
       }},
      {"動物", "うさぎ",
       [](CDrawDoc* d) {
         PathBuilder ears;
         // The ears end at y = 27 and the head starts at 24, so the two join without a gap.
         ears.Ellipse(22, 14, 5, 13).Ellipse(38, 14, 5, 13);
         AddPath(d, ears, FillLine(RGB(255, 255, 255), kInk, 0.6));
         AddEllipse(d, 30, 38, 16, 14, FillLine(RGB(255, 255, 255), kInk, 0.6));
         Eyes(d, 30, 36, 6, 1.8);
         AddEllipse(d, 30, 42, 2, 1.5, Fill(RGB(240, 120, 150)));
       }},
      {"動物", "くま",
       [](CDrawDoc* d) {
         PathBuilder ears;
         ears.Ellipse(15, 16, 7, 7).Ellipse(45, 16, 7, 7);
         AddPath(d, ears, Fill(RGB(140, 90, 50)));
         AddEllipse(d, 30, 32, 18, 17, Fill(RGB(160, 105, 60)));
         // The muzzle must follow the head and precede the nose, which lies on it.
         AddEllipse(d, 30, 38, 8, 6, Fill(RGB(230, 200, 160)));
         Eyes(d, 30, 28, 7, 2);
         AddEllipse(d, 30, 36, 2.5, 2, Fill(kInk));
       }},
      {"動物", "ぶた",
       [](CDrawDoc* d) {
         PathBuilder ears;
         ears.Polygon({{14, 20}, {16, 8}, {26, 16}}).Polygon({{46, 20}, {44, 8}, {34, 16}});
         AddPath(d, ears, Fill(RGB(240, 150, 170)));
         AddEllipse(d, 30, 32, 18, 16, Fill(RGB(250, 190, 200)));
         AddEllipse(d, 30, 36, 7, 5, Fill(RGB(240, 150, 170)));
         Eyes(d, 30, 27, 8, 2);
         // The eye helper serves for the nostrils: two small discs, 2.5 to either side of the
         // snout's centre.
         Eyes(d, 30, 36, 2.5, 1.2);
       }},
      {"動物", "さかな",
       [](CDrawDoc* d) {
         PathBuilder body;
         // Body and tail share a path, so one gradient call colours both.
         body.Move(8, 30).CurveTo(16, 14, 38, 14, 46, 30).CurveTo(38, 46, 16, 46, 8, 30).Close();
         body.Polygon({{44, 30}, {56, 20}, {56, 40}});
         AddGradient(d, body, RGB(120, 190, 240), RGB(30, 100, 190), 90);
         AddEllipse(d, 18, 27, 2.5, 2.5, Fill(kInk));
       }},
      {"動物", "ことり",
       [](CDrawDoc* d) {
         AddEllipse(d, 30, 34, 16, 14, Fill(RGB(250, 210, 60)));
         PathBuilder wing, beak;
         wing.Leaf(26, 34, 42, 40, 0.3);
         AddPath(d, wing, Fill(RGB(230, 170, 30)));
         // The beak's base is at x = 14, where the body begins (30 - 16), and its tip points left.
         beak.Polygon({{14, 30}, {6, 33}, {14, 36}});
         AddPath(d, beak, Fill(RGB(240, 120, 40)));
         AddEllipse(d, 21, 29, 2, 2, Fill(kInk));
       }},
      {"動物", "かめ",
       [](CDrawDoc* d) {
         PathBuilder legs;
         // Legs and head share a colour and a path. The head spans x = 46 to 58, and the shell
         // drawn later covers its left part; the legs start at y = 38, the shell's flat underside.
         legs.Ellipse(16, 42, 4, 4).Ellipse(44, 42, 4, 4).Ellipse(52, 32, 6, 5);
         AddPath(d, legs, Fill(RGB(120, 180, 90)));
         PathBuilder shell;
         shell.Move(8, 38).CurveTo(10, 12, 48, 12, 50, 38).Close();
         AddPath(d, shell, FillLine(RGB(60, 130, 60), RGB(30, 80, 30), 0.8));
         AddEllipse(d, 54, 31, 1.2, 1.2, Fill(kInk));
       }},
      // ---- plants
      {"植物", "さくら",
       [](CDrawDoc* d) {
         PathBuilder p;
         p.Flower(30, 30, 22, 5);
         AddEach(d, p, FillLine(RGB(250, 200, 215), RGB(230, 140, 170), 0.5));
         // Drawn last to cover the middle, where the petals meet.
         AddEllipse(d, 30, 30, 5, 5, Fill(RGB(240, 120, 150)));
       }},
      {"植物", "チューリップ",
       [](CDrawDoc* d) {
         PathBuilder stem;
         // The stem starts at y = 30, above the cup's lowest point at 34, so the cup drawn
         // afterwards hides its upper end.
         stem.Rect(29, 30, 31, 56).Leaf(30, 54, 18, 36, 0.25);
         AddPath(d, stem, Fill(RGB(70, 150, 60)));
         PathBuilder cup;
         // The upper edge is a zigzag with peaks at y = 12, 10 and 12 and notches at 20; the two
         // curves then round the bottom and return to the start.
         cup.Move(18, 12).LineTo(24, 20).LineTo(30, 10).LineTo(36, 20).LineTo(42, 12).CurveTo(44, 28, 38, 34,
                                                                                              30, 34);
         cup.CurveTo(22, 34, 16, 28, 18, 12).Close();
         AddPath(d, cup, Fill(RGB(230, 60, 70)));
       }},
      {"植物", "木",
       [](CDrawDoc* d) {
         AddRect(d, 26, 36, 34, 56, Fill(RGB(130, 90, 50)));
         // Overlapping parts are objects of their own, so that no part cuts a hole in another.
         AddEllipse(d, 18, 30, 10, 9, Fill(RGB(60, 145, 60)));
         AddEllipse(d, 42, 30, 10, 9, Fill(RGB(60, 145, 60)));
         // The crown comes last: it reaches down to y = 38 and so covers the top of the trunk at
         // 36, as well as the inner parts of the side ellipses.
         AddEllipse(d, 30, 22, 18, 16, Fill(RGB(70, 160, 70)));
       }},
      {"植物", "ひまわり",
       [](CDrawDoc* d) {
         PathBuilder petals;
         for (int i = 0; i < 12; ++i) {
           const double a = i * kPi / 6;
           // Twelve petals 30 degrees apart run from radius 8 to 26; the disc of radius 10 added
           // next covers their inner ends.
           petals.Leaf(30 + 8 * std::cos(a), 30 + 8 * std::sin(a), 30 + 26 * std::cos(a),
                       30 + 26 * std::sin(a), 0.25);
         }
         AddPath(d, petals, Fill(RGB(250, 200, 30)));
         AddEllipse(d, 30, 30, 10, 10, Fill(RGB(120, 70, 30)));
       }},
      {"植物", "サボテン",
       [](CDrawDoc* d) {
         PathBuilder body;
         body.RoundRect(24, 10, 36, 48, 6).RoundRect(12, 20, 20, 36, 4).RoundRect(40, 16, 48, 32, 4);
         body.Rect(18, 30, 26, 34).Rect(34, 26, 42, 30);
         AddPath(d, body, Fill(RGB(80, 160, 90)));
         PathBuilder pot;
         // The pot starts at y = 46 and the stem ends at 48, so the pot has to be drawn after the
         // plant to hide its base.
         pot.Polygon({{18, 46}, {42, 46}, {38, 58}, {22, 58}});
         AddPath(d, pot, Fill(RGB(200, 110, 60)));
       }},
      {"植物", "クローバー",
       [](CDrawDoc* d) {
         PathBuilder p;
         p.Heart(30, 18, 18).Heart(19, 31, 18).Heart(41, 31, 18).Heart(30, 41, 18).Rect(29, 40, 31, 58);
         AddPath(d, p, Fill(RGB(60, 160, 80)));
       }},
      {"植物", "きのこ",
       [](CDrawDoc* d) {
         AddRect(d, 24, 30, 36, 54, FillLine(RGB(245, 235, 215), kInk, 0.5));
         PathBuilder cap;
         // The control points at y = 6 are not reached: the curve peaks at 32 * 0.25 + 6 * 0.75 =
         // 12.5. The highest dot starts at 15, so the dots stay on the cap.
         cap.Move(8, 32).CurveTo(8, 6, 52, 6, 52, 32).Close();
         AddPath(d, cap, FillLine(RGB(220, 60, 50), kInk, 0.5));
         PathBuilder dots;
         dots.Ellipse(22, 20, 4, 4).Ellipse(38, 18, 3, 3).Ellipse(30, 26, 3, 3);
         AddPath(d, dots, Fill(RGB(255, 255, 255)));
       }},
      {"植物", "葉っぱ",
       [](CDrawDoc* d) {
         PathBuilder leaf;
         leaf.Leaf(8, 52, 52, 8, 0.35);
         AddGradient(d, leaf, RGB(150, 210, 90), RGB(50, 130, 50), 45);
         PathBuilder vein;
         // The vein follows the leaf's axis but stops at (50, 10), short of the tip at (52, 8).
         vein.Move(8, 52).LineTo(50, 10);
         AddPath(d, vein, Line(RGB(40, 100, 40), 0.6));
       }},
      // ---- seasons
      {"季節", "雪だるま",
       [](CDrawDoc* d) {
         // The parts overlap by 2 mm so that no gap shows: the body starts at y = 28 and the head
         // ends at 30, the head starts at 10 and the hat ends at 12.
         AddEllipse(d, 30, 42, 15, 14, FillLine(RGB(255, 255, 255), RGB(150, 170, 200), 0.6));
         AddEllipse(d, 30, 20, 10, 10, FillLine(RGB(255, 255, 255), RGB(150, 170, 200), 0.6));
         AddRect(d, 22, 6, 38, 12, Fill(RGB(200, 50, 50)));
         Eyes(d, 30, 18, 4, 1.3);
       }},
      {"季節", "太陽",
       [](CDrawDoc* d) {
         PathBuilder rays;
         rays.Star(30, 30, 27, 12, 0.7);
         AddPath(d, rays, Fill(RGB(250, 160, 40)));
         PathBuilder sun;
         sun.Ellipse(30, 30, 15, 15);
         // The disc comes after the rays and covers their common centre, leaving the outer points
         // visible.
         AddGradient(d, sun, RGB(255, 240, 120), RGB(250, 190, 40), 0, true);
       }},
      {"季節", "かさ",
       [](CDrawDoc* d) {
         PathBuilder top;
         // After the dome the lower edge runs back in short lines between y = 30 and 27, which
         // makes the scallops.
         top.Move(6, 30)
             .CurveTo(6, 6, 54, 6, 54, 30)
             .LineTo(46, 27)
             .LineTo(38, 30)
             .LineTo(30, 27)
             .LineTo(22, 30);
         top.LineTo(14, 27).Close();
         AddPath(d, top, Fill(RGB(70, 120, 210)));
         PathBuilder handle;
         // The hook is a single curve from (30, 50) to (22, 50); with control points at 56 it dips
         // to y = 54.5.
         handle.Move(30, 28).LineTo(30, 50).CurveTo(30, 56, 22, 56, 22, 50);
         AddPath(d, handle, Line(kInk, 1.5));
       }},
      {"季節", "もみじ",
       [](CDrawDoc* d) {
         PathBuilder leaf;
         leaf.Star(30, 28, 24, 5, 0.45).Rect(29, 36, 31, 56);
         AddPath(d, leaf, Fill(RGB(220, 70, 40)));
       }},
      {"季節", "月",
       [](CDrawDoc* d) {
         PathBuilder moon;
         // The crescent is one closed outline: down the outer side to (54, 44) and back along the
         // inner side to the tip, so no second shape is needed to cut it out.
         moon.Move(34, 6)
             .CurveTo(14, 8, 8, 30, 16, 44)
             .CurveTo(24, 56, 44, 58, 54, 44)
             .CurveTo(36, 48, 22, 34, 26, 20);
         moon.CurveTo(27, 14, 30, 9, 34, 6).Close();
         AddPath(d, moon, Fill(RGB(250, 215, 80)));
       }},
      {"季節", "雲",
       [](CDrawDoc* d) {
         const COLORREF grey = RGB(200, 215, 235);
         // The parts are separate objects in the same grey, so their overlaps do not show. The
         // rectangle gives a flat base at y = 42, the lower edge of the side ellipses (34 + 8).
         AddEllipse(d, 18, 34, 10, 8, Fill(grey));
         AddEllipse(d, 42, 34, 10, 8, Fill(grey));
         AddEllipse(d, 30, 28, 14, 12, Fill(grey));
         AddRect(d, 18, 34, 42, 42, Fill(grey));
       }},
      {"季節", "雪の結晶",
       [](CDrawDoc* d) {
         PathBuilder flake;
         for (int i = 0; i < 6; ++i) {
           const double a = i * kPi / 3;
           // Six narrow leaves 60 degrees apart all start at the centre; the disc of the same
           // colour added below covers the place where they overlap.
           flake.Leaf(30, 30, 30 + 26 * std::cos(a), 30 + 26 * std::sin(a), 0.08);
         }
         AddPath(d, flake, Fill(RGB(90, 160, 220)));
         AddEllipse(d, 30, 30, 5, 5, Fill(RGB(90, 160, 220)));
       }},
      {"季節", "こいのぼり",
       [](CDrawDoc* d) {
         AddRect(d, 6, 4, 8, 58, Fill(RGB(120, 80, 40)));
         PathBuilder fish;
         // The outline starts at x = 8, the right edge of the pole. Stepping in from 50 to 42
         // halfway down makes the notch of the tail; the second streamer repeats this with 44 and
         // 37.
         fish.Move(8, 10).LineTo(50, 10).LineTo(42, 18).LineTo(50, 26).LineTo(8, 26).Close();
         AddGradient(d, fish, RGB(230, 60, 50), RGB(250, 150, 60), 0);
         PathBuilder fish2;
         fish2.Move(8, 30).LineTo(44, 30).LineTo(37, 37).LineTo(44, 44).LineTo(8, 44).Close();
         AddGradient(d, fish2, RGB(40, 90, 200), RGB(90, 170, 240), 0);
       }},
      // ---- food
      {"食べ物", "りんご",
       [](CDrawDoc* d) {
         PathBuilder apple;
         apple.Heart(30, 34, 40);
         AddGradient(d, apple, RGB(250, 90, 80), RGB(190, 20, 30), 45, true);
         PathBuilder leaf;
         leaf.Leaf(31, 14, 44, 6, 0.3);
         AddPath(d, leaf, Fill(RGB(70, 150, 60)));
       }},
      {"食べ物", "みかん",
       [](CDrawDoc* d) {
         PathBuilder fruit;
         fruit.Ellipse(30, 34, 20, 17);
         AddGradient(d, fruit, RGB(255, 190, 60), RGB(240, 130, 20), 45, true);
         PathBuilder leaf;
         // The leaf starts at y = 18, just below the fruit's top at 17, so it touches the fruit.
         leaf.Leaf(30, 18, 42, 12, 0.3);
         AddPath(d, leaf, Fill(RGB(70, 150, 60)));
       }},
      {"食べ物", "いちご",
       [](CDrawDoc* d) {
         PathBuilder berry;
         // Three curves form one outline: the top edge from left to right, the right side down to
         // the tip at (30, 56), and the left side back up.
         berry.Move(10, 20)
             .CurveTo(14, 12, 46, 12, 50, 20)
             .CurveTo(50, 38, 36, 54, 30, 56)
             .CurveTo(24, 54, 10, 38, 10, 20);
         berry.Close();
         AddPath(d, berry, Fill(RGB(230, 40, 60)));
         PathBuilder seeds;
         // Two rows of four, 8 apart across and 10 down, with odd columns lowered by 3 to stagger
         // them. Seed 5 is in row 1, column 1: x = 18 + 8 = 26, y = 26 + 10 + 3 = 39.
         for (int i = 0; i < 8; ++i) seeds.Ellipse(18 + (i % 4) * 8, 26 + (i / 4) * 10 + (i % 2) * 3, 1, 1.5);
         AddPath(d, seeds, Fill(RGB(250, 230, 120)));
         PathBuilder calyx;
         // Centred at y = 14, where the berry's top edge peaks (20 * 0.25 + 12 * 0.75), and drawn
         // last so that it lies over that edge.
         calyx.Star(30, 14, 10, 5, 0.4);
         AddPath(d, calyx, Fill(RGB(60, 150, 60)));
       }},
      {"食べ物", "おにぎり",
       [](CDrawDoc* d) {
         PathBuilder rice;
         // The points are mirrored about x = 30 (52 and 8, 56 and 4, 48 and 12); a change on one
         // side needs its partner changed as well.
         rice.Move(30, 8)
             .CurveTo(38, 8, 56, 40, 52, 48)
             .CurveTo(48, 54, 12, 54, 8, 48)
             .CurveTo(4, 40, 22, 8, 30, 8)
             .Close();
         AddPath(d, rice, FillLine(RGB(255, 255, 255), RGB(180, 180, 180), 0.5));
         AddRect(d, 20, 36, 40, 53, Fill(RGB(40, 60, 50)));
       }},
      {"食べ物", "ケーキ",
       [](CDrawDoc* d) {
         AddRect(d, 10, 28, 50, 52, FillLine(RGB(255, 240, 220), RGB(200, 160, 120), 0.5));
         AddRect(d, 10, 36, 50, 40, Fill(RGB(240, 120, 140)));
         PathBuilder cream;
         cream.Move(10, 28);
         // Five bumps of 8 mm run from 10 to 50, the width of the cake. Each one starts where the
         // last ended, so the step and the end offsets must stay in agreement.
         for (int i = 0; i < 5; ++i) cream.CurveTo(12 + i * 8, 22, 16 + i * 8, 22, 18 + i * 8, 28);
         cream.LineTo(50, 28).Close();
         AddPath(d, cream, Fill(RGB(255, 255, 255)));
         AddEllipse(d, 30, 18, 5, 5, Fill(RGB(220, 30, 50)));
       }},
      {"食べ物", "ドーナツ",
       [](CDrawDoc* d) {
         PathBuilder ring;
         // The inner ellipse is in the same path as the outer one, so it cuts the hole. The icing
         // needs its own inner ellipse, or it would fill the opening again.
         ring.Ellipse(30, 30, 24, 24).Ellipse(30, 30, 8, 8);
         AddPath(d, ring, Fill(RGB(210, 150, 80)));
         PathBuilder icing;
         icing.Ellipse(30, 28, 21, 20).Ellipse(30, 28, 9, 9);
         AddPath(d, icing, Fill(RGB(240, 140, 180)));
       }},
      {"食べ物", "さくらんぼ",
       [](CDrawDoc* d) {
         PathBuilder stems;
         // Both stems end at (38, 8); the second Move starts the other stem within the same path.
         // Their lower ends lie inside the cherries, which are drawn afterwards and cover them.
         stems.Move(18, 40).CurveTo(22, 24, 30, 12, 38, 8).Move(40, 42).CurveTo(40, 28, 39, 16, 38, 8);
         AddPath(d, stems, Line(RGB(80, 120, 40), 1.0));
         PathBuilder fruit;
         fruit.Ellipse(18, 44, 10, 10).Ellipse(40, 46, 10, 10);
         AddGradient(d, fruit, RGB(250, 80, 90), RGB(170, 10, 30), 45, true);
       }},
      {"食べ物", "コーヒー",
       [](CDrawDoc* d) {
         PathBuilder cup;
         cup.Move(10, 20).LineTo(44, 20).LineTo(40, 50).LineTo(14, 50).Close();
         cup.Ellipse(46, 32, 7, 7).Ellipse(46, 32, 4, 4);
         AddPath(d, cup, FillLine(RGB(255, 255, 255), kInk, 0.8));
         // The drink's surface spans x = 11 to 43, just inside the rim from 10 to 44, and is added
         // after the cup to lie on it.
         AddEllipse(d, 27, 22, 16, 2.5, Fill(RGB(120, 70, 40)));
         AddEllipse(d, 27, 54, 24, 3, Fill(RGB(200, 200, 200)));
       }},
      // ---- vehicles
      {"乗り物", "くるま",
       [](CDrawDoc* d) {
         PathBuilder body;
         body.Move(4, 40).LineTo(4, 30).LineTo(14, 28).LineTo(20, 18).LineTo(40, 18).LineTo(48, 28).LineTo(
             56, 30);
         body.LineTo(56, 40).Close();
         AddPath(d, body, Fill(RGB(220, 50, 50)));
         AddRect(d, 22, 21, 38, 28, Fill(RGB(200, 230, 250)));
         // The wheels are centred on the body's lower edge at y = 40, so half of each shows below
         // it.
         Wheels(d, 40, {16, 44}, 6);
       }},
      {"乗り物", "バス",
       [](CDrawDoc* d) {
         PathBuilder body;
         body.RoundRect(4, 14, 56, 42, 4);
         AddPath(d, body, Fill(RGB(250, 190, 40)));
         // Four windows 8 wide at steps of 12, with 4 mm between them: 8 to 16, 20 to 28, 32 to 40
         // and 44 to 52.
         for (int i = 0; i < 4; ++i) AddRect(d, 8 + i * 12, 18, 16 + i * 12, 26, Fill(RGB(200, 230, 250)));
         Wheels(d, 42, {16, 44}, 5);
       }},
      {"乗り物", "でんしゃ",
       [](CDrawDoc* d) {
         PathBuilder body;
         body.Move(4, 16).LineTo(46, 16).CurveTo(54, 16, 56, 26, 56, 40).LineTo(4, 40).Close();
         AddPath(d, body, Fill(RGB(60, 160, 90)));
         AddRect(d, 4, 32, 56, 35, Fill(RGB(255, 255, 255)));
         // Three windows 9 wide at steps of 13; the last ends at 43, before the nose starts to
         // curve at 46.
         for (int i = 0; i < 3; ++i) AddRect(d, 8 + i * 13, 20, 17 + i * 13, 28, Fill(RGB(200, 230, 250)));
         Wheels(d, 42, {12, 26, 40}, 4);
       }},
      {"乗り物", "ふね",
       [](CDrawDoc* d) {
         PathBuilder sail;
         sail.Polygon({{30, 6}, {30, 34}, {50, 34}});
         AddPath(d, sail, FillLine(RGB(255, 255, 255), kInk, 0.5));
         PathBuilder hull;
         hull.Polygon({{6, 38}, {54, 38}, {46, 50}, {14, 50}});
         AddPath(d, hull, Fill(RGB(40, 80, 160)));
         // The mast comes last, so that it covers the sail's upright edge at x = 30, and it ends
         // on the deck at y = 38.
         AddRect(d, 29, 6, 31, 38, Fill(kInk));
       }},
      {"乗り物", "ひこうき",
       [](CDrawDoc* d) {
         PathBuilder plane;
         plane.Ellipse(30, 30, 26, 5);
         plane.Polygon({{24, 28}, {38, 28}, {26, 8}, {20, 8}})
             .Polygon({{24, 32}, {38, 32}, {26, 52}, {20, 52}});
         plane.Polygon({{6, 28}, {10, 28}, {6, 18}, {3, 18}});
         AddPath(d, plane, FillLine(RGB(230, 235, 245), RGB(80, 100, 140), 0.5));
       }},
      {"乗り物", "じてんしゃ",
       [](CDrawDoc* d) {
         PathBuilder wheels;
         // Wheels and frame are stroked, not filled, so it does not matter that their lines cross.
         wheels.Ellipse(14, 40, 10, 10).Ellipse(46, 40, 10, 10);
         AddPath(d, wheels, Line(kInk, 1.2));
         PathBuilder frame;
         // The first line begins and ends at the wheel centres, (14, 40) and (46, 40); moving a
         // wheel means moving these points too. The next statement adds saddle and handlebar to
         // the same path.
         frame.Move(14, 40).LineTo(26, 24).LineTo(40, 24).LineTo(46, 40).Move(26, 24).LineTo(30, 40).LineTo(
             40, 24);
         frame.Move(24, 20).LineTo(30, 20).Move(40, 24).LineTo(38, 16).LineTo(44, 16);
         AddPath(d, frame, Line(RGB(40, 120, 200), 1.2));
       }},
      {"乗り物", "ロケット",
       [](CDrawDoc* d) {
         PathBuilder fins;
         fins.Polygon({{20, 40}, {12, 52}, {22, 50}}).Polygon({{40, 40}, {48, 52}, {38, 50}});
         AddPath(d, fins, Fill(RGB(220, 60, 50)));
         PathBuilder body;
         // The body is drawn over the fins and closes at y = 50, where the flame's upper edge
         // begins.
         body.Move(30, 4)
             .CurveTo(42, 14, 42, 40, 38, 50)
             .LineTo(22, 50)
             .CurveTo(18, 40, 18, 14, 30, 4)
             .Close();
         AddPath(d, body, FillLine(RGB(240, 240, 245), kInk, 0.5));
         AddEllipse(d, 30, 24, 5, 5, FillLine(RGB(120, 190, 240), kInk, 0.5));
         PathBuilder flame;
         flame.Polygon({{24, 50}, {36, 50}, {30, 58}});
         AddPath(d, flame, Fill(RGB(250, 170, 40)));
       }},
      {"乗り物", "ききゅう",
       [](CDrawDoc* d) {
         PathBuilder balloon;
         balloon.Move(30, 4)
             .CurveTo(50, 4, 54, 28, 36, 40)
             .LineTo(24, 40)
             .CurveTo(6, 28, 10, 4, 30, 4)
             .Close();
         AddGradient(d, balloon, RGB(250, 120, 80), RGB(240, 200, 60), 90);
         PathBuilder ropes;
         // The ropes join the envelope's lower corners at y = 40 to the basket's top at 48, ending
         // 1 mm inside its sides.
         ropes.Move(24, 40).LineTo(25, 48).Move(36, 40).LineTo(35, 48);
         AddPath(d, ropes, Line(kInk, 0.5));
         AddRect(d, 24, 48, 36, 56, Fill(RGB(150, 100, 50)));
       }},
      // ---- signs and frames
      {"記号・飾り枠", "星",
       [](CDrawDoc* d) {
         PathBuilder star;
         star.Star(30, 32, 27, 5, 0.45);
         AddGradient(d, star, RGB(255, 230, 100), RGB(240, 160, 20), 90, false, 0.6, RGB(200, 120, 0));
       }},
      {"記号・飾り枠", "ハート",
       [](CDrawDoc* d) {
         PathBuilder heart;
         heart.Heart(30, 32, 50);
         AddGradient(d, heart, RGB(250, 130, 160), RGB(210, 30, 80), 90);
       }},
      {"記号・飾り枠", "矢印",
       [](CDrawDoc* d) {
         PathBuilder arrow;
         // The outline is symmetrical about y = 30: a shaft from 24 to 36 and a head from 12 to 48
         // with its tip at (56, 30).
         arrow.Polygon({{4, 24}, {34, 24}, {34, 12}, {56, 30}, {34, 48}, {34, 36}, {4, 36}});
         AddPath(d, arrow, Fill(RGB(40, 120, 200)));
       }},
      {"記号・飾り枠", "丸枠",
       [](CDrawDoc* d) {
         PathBuilder ring;
         // The inner ellipse cuts the disc to a band between radius 24 and 28. The dots sit at
         // radius 26 with a radius of 2, so they just fill the band's width.
         ring.Ellipse(30, 30, 28, 28).Ellipse(30, 30, 24, 24);
         AddPath(d, ring, Fill(RGB(200, 150, 60)));
         PathBuilder dots;
         for (int i = 0; i < 12; ++i)
           dots.Ellipse(30 + 26 * std::cos(i * kPi / 6), 30 + 26 * std::sin(i * kPi / 6), 2, 2);
         AddPath(d, dots, Fill(RGB(255, 240, 200)));
       }},
      {"記号・飾り枠", "角丸枠",
       [](CDrawDoc* d) {
         PathBuilder frame;
         // The second rectangle is inset by 3 on each side and cuts out the middle, which leaves a
         // frame 3 mm wide; its corner radius is smaller to follow the outer curve.
         frame.RoundRect(2, 10, 58, 50, 8).RoundRect(5, 13, 55, 47, 6);
         AddPath(d, frame, Fill(RGB(90, 160, 120)));
       }},
      {"記号・飾り枠", "吹き出し",
       [](CDrawDoc* d) {
         PathBuilder bubble;
         bubble.Move(10, 8)
             .LineTo(50, 8)
             .CurveTo(56, 8, 58, 12, 58, 18)
             .LineTo(58, 34)
             .CurveTo(58, 40, 54, 42, 50, 42);
         // The pointer is part of the bubble's outline, leaving the lower edge at x = 24 and
         // returning at 16, so that no line is drawn across its base.
         bubble.LineTo(24, 42).LineTo(14, 54).LineTo(16, 42).LineTo(10, 42).CurveTo(4, 42, 2, 38, 2, 34);
         bubble.LineTo(2, 18).CurveTo(2, 12, 4, 8, 10, 8).Close();
         AddPath(d, bubble, FillLine(RGB(255, 255, 255), kInk, 0.8));
       }},
      {"記号・飾り枠", "リボン",
       [](CDrawDoc* d) {
         PathBuilder ribbon;
         ribbon.Polygon({{30, 30}, {6, 16}, {6, 44}}).Polygon({{30, 30}, {54, 16}, {54, 44}});
         ribbon.Polygon({{28, 32}, {20, 56}, {26, 52}, {30, 58}})
             .Polygon({{32, 32}, {40, 56}, {34, 52}, {30, 58}});
         AddPath(d, ribbon, Fill(RGB(220, 50, 90)));
         // The knot is added last to cover (30, 30), where the two loops meet in a point.
         AddEllipse(d, 30, 30, 5, 5, Fill(RGB(180, 30, 70)));
       }},
      {"記号・飾り枠", "二重枠",
       [](CDrawDoc* d) {
         PathBuilder frame;
         // Nested rectangles in one path alternate between filled and open: a band from 2 to 4, a
         // gap to 7, then a thin band to 8, with the middle left free.
         frame.Rect(2, 2, 58, 58).Rect(4, 4, 56, 56).Rect(7, 7, 53, 53).Rect(8, 8, 52, 52);
         AddPath(d, frame, Fill(RGB(60, 70, 110)));
       }},
  };
  return clips;
}

}  // namespace

// Gives each drawing a fresh page and file and returns the number of drawings. The path is built
// from kind and name, so that pair has to be unique in the list.
int MakeClipArt(const std::string& data) {
  int n = 0;
  for (const Clip& clip : Clips()) {
    auto doc = NewDoc(60, 60);
    clip.draw(doc.get());
    Save(doc.get(), data + "/Sample/CLIPART/" + clip.kind + "/" + clip.name + ".vrd");
    ++n;
  }
  return n;
}

}  // namespace content
