#include "model/shadow_extrusion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "model/draw_doc.h"
#include "model/geometry/numeric.h"
#include "model/gradation.h"
#include "model/obj_group.h"
#include "model/obj_poly.h"
#include "model/one_page.h"
#include "text/obj_text.h"

namespace {

// The effect parameters of a group, in their stored order.
enum EffectParam : int {
  kEffectKind,
  kEffectDirection,
  kEffectDepth,
  kEffectNarrowing,
  kEffectSteps,
  kEffectFace,
  kEffectStart,
  kEffectEnd,
};

int64_t Height(const RECT& r) { return int64_t{r.bottom} - r.top; }
int64_t Width(const RECT& r) { return int64_t{r.right} - r.left; }

CRect ClampedRect(int64_t l, int64_t t, int64_t r, int64_t b) {
  return CRect(ClampToInt(l), ClampToInt(t), ClampToInt(r), ClampToInt(b));
}

// The rectangle moved by (dx, dy); an offset that would leave the coordinate range stops at its end.
CRect Moved(const RECT& r, int64_t dx, int64_t dy) {
  return ClampedRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
}

int64_t Trunc(double v) { return TruncToInt(v); }

// A copy of the outline and the pen, without gradient or picture.
CObjPoly* PlainCopy(CObjPoly* pSource) { return static_cast<CObjPoly*>(pSource->Clone(nullptr, FALSE)); }

void PaintPlain(CObjPoly* pCopy, COLORREF colour) {
  pCopy->m_logpen.lopnColor = colour;
  pCopy->m_logbrush.lbColor = colour;
  pCopy->m_bBrush = TRUE;
  pCopy->RecalcBounds();
}

// The copy on top: the source's gradient (its own copy) or picture (a clone of the holder), or
// else a plain fill in the face colour.
CObjPoly* MakeFace(CObjPoly* pSource, COLORREF faceColour) {
  auto* pFace = static_cast<CObjPoly*>(pSource->Clone(nullptr, TRUE));
  if (!pSource->m_pGradient && !pSource->m_pPicture) {
    pFace->m_bBrush = TRUE;
    pFace->m_logbrush.lbColor = faceColour;
  }
  pFace->RecalcBounds();
  return pFace;
}

// The shadow keeps its bottom edge and height x a x b of its height (the product taken in that
// order, as the percent of the dialog is).
void Flatten(CObjPoly* pShadow, double a, double b) {
  const CRect p = pShadow->m_position;
  const int64_t keep = Trunc(static_cast<double>(Height(p)) * a * b);
  pShadow->SetRect(ClampedRect(p.left, p.bottom - keep, p.right, p.bottom));
}

// The offset of one extrusion step: toward the angle (counter-clockwise from the positive x axis,
// y growing downward), on the square of half side d.
void StepOffset(double a, double d, double* X, double* Y) {
  auto t = [](double degrees) { return std::tan(degrees * kDegToRad); };
  if (!(a >= 0 && a < 360)) {
    *X = d, *Y = d;
  } else if (a < 45) {
    *X = d, *Y = -d * t(a);
  } else if (a < 90) {
    *X = d * t(90 - a), *Y = -d;
  } else if (a < 135) {
    *X = -d * t(a - 90), *Y = -d;
  } else if (a < 180) {
    *X = -d, *Y = -d * t(180 - a);
  } else if (a < 225) {
    *X = -d, *Y = d * t(a - 180);
  } else if (a < 270) {
    *X = -d * t(270 - a), *Y = d;
  } else if (a < 315) {
    *X = d * t(a - 270), *Y = d;
  } else {
    *X = d, *Y = d * t(360 - a);
  }
}

int StepCount(int64_t steps) { return static_cast<int>(std::clamp<int64_t>(steps, 0, kMaxExtrusionSteps)); }

// The colour of copy i of n: from the end colour toward the start colour. When the face has the
// start colour the run takes one step more, so the nearest copy stays distinct from the face.
COLORREF CopyColour(int i, int n, COLORREF face, COLORREF start, COLORREF end) {
  return LerpColour(end, start, i, face == start ? n + 1 : n);
}

// The smaller side of the first character of the text a source path was converted from, which an
// extrusion rebuilt for that text measures its steps by. False for a path without a text and for
// a text without characters: the source's own size is used then.
bool SourceTextCharSize(const CObjPoly& path, int64_t* pSize) {
  const CObjText* pText = path.m_pSourceText.get();
  if (!pText || pText->m_charCount < 1 || pText->m_chars.empty()) return false;
  const TextChar& c = pText->CharAt(0);
  *pSize = std::min(c.width, c.height);
  return true;
}

// The outline of a group's source path built again from the edited text (its glyphs converted
// into the path, the recorded frame shapes applied again); a path without a text keeps its outline.
void RebuildSourceFromText(CObjPoly* pPath, const std::string& text, CDrawView* pView) {
  if (pPath) pPath->RebuildFromText(text, pView);
}

}  // namespace

CObjGroup* MakeShadow(CObjPoly* pSource, int angle, int depthPercent, COLORREF faceColour,
                      COLORREF shadowColour, CDrawDoc* pDoc) {
  // Whole turns are taken off first: 360 would otherwise slant by -90 degrees, a vertical slant.
  int a = angle % 360;
  if (a < 0) a += 360;
  if (a == 0) a = 1;
  if (a == 180) a = 179;

  CObjPoly* pShadow = PlainCopy(pSource);
  Flatten(pShadow, depthPercent, 0.01);
  const double k = 270 - a;
  if (a <= 180) {
    pShadow->Slant(k);
  } else {
    // Below the object: moved down by its height and turned over, so that it hangs from the
    // object's bottom edge; the slant is then undone along that edge.
    CRect p = pShadow->m_position;
    pShadow->SetRect(Moved(p, 0, Height(p)));
    p = pShadow->m_position;
    pShadow->SetRect(CRect(p.left, p.bottom, p.right, p.top));
    pShadow->Slant(k);
    p = pShadow->m_position;
    pShadow->SetRect(Moved(p, -Trunc(std::tan(k * kDegToRad) * static_cast<double>(Height(p))), 0));
  }
  PaintPlain(pShadow, shadowColour);
  CObjPoly* pFace = MakeFace(pSource, faceColour);
  return new CObjGroup(CDrawObjList{pShadow, pFace}, pDoc, pSource);
}

CObjGroup* MakeExtrusion(CObjPoly* pSource, double angle, double stepLength, int narrowingPercent, int steps,
                         COLORREF faceColour, COLORREF startColour, COLORREF endColour, CDrawDoc* pDoc) {
  if (angle >= 360) angle = std::fmod(angle, 360.0);
  double X, Y;
  StepOffset(angle, stepLength, &X, &Y);
  const int n = StepCount(steps);
  const double s = narrowingPercent * 0.01;
  const CRect pos = pSource->m_position;
  const double W = static_cast<double>(Width(pos)), H = static_cast<double>(Height(pos));
  const double dW = n > 0 ? (W - W * s) / n : 0.0, dH = n > 0 ? (H - H * s) / n : 0.0;

  CDrawObjList members;
  for (int i = 0; i < n; ++i) {
    const int k = n - i;  // the first copy is the farthest
    CObjPoly* pCopy = PlainCopy(pSource);
    // Moved first and shrunk where it lies: a path set straight to a smaller rectangle beyond its
    // own far edge would be turned over.
    CRect r = Moved(pos, Trunc(k * X), Trunc(k * Y));
    pCopy->SetRect(r);
    if (s != 1.0) {
      // Shrunk about its centre: right and bottom pulled in, then moved by half of that.
      r = ClampedRect(r.left, r.top, r.right - Trunc(k * dW), r.bottom - Trunc(k * dH));
      pCopy->SetRect(Moved(r, Trunc(k * dW * 0.5), Trunc(k * dH * 0.5)));
    }
    PaintPlain(pCopy, CopyColour(i, n, faceColour, startColour, endColour));
    members.push_back(pCopy);
  }
  members.push_back(MakeFace(pSource, faceColour));
  return new CObjGroup(members, pDoc, pSource);
}

void RebuildShadowGroup(CObjGroup* pGroup) {
  pGroup->m_members.clear();
  CObjPoly* pSource = pGroup->m_pSourcePath.get();
  if (!pSource) return;
  const DWORD* e = pGroup->m_effect;
  const DWORD depth = e[kEffectDepth];
  const double slant = depth == 0 ? 40 : depth == 2 ? 60 : 50;
  const double height = depth == 0 ? 0.3 : depth == 2 ? 0.7 : 0.5;
  CObjPoly* pShadow = PlainCopy(pSource);
  pShadow->Slant(e[kEffectDirection] != 0 ? slant : -slant);
  Flatten(pShadow, height, 1.0);
  PaintPlain(pShadow, e[kEffectEnd]);
  pGroup->m_members.push_back(pShadow);
  pGroup->m_members.push_back(MakeFace(pSource, e[kEffectFace]));
}

void RebuildExtrusionGroup(CObjGroup* pGroup) {
  pGroup->m_members.clear();
  CObjPoly* pSource = pGroup->m_pSourcePath.get();
  if (!pSource) return;
  const DWORD* e = pGroup->m_effect;
  const CRect pos = pSource->m_position;
  const int64_t W = Width(pos), H = Height(pos);
  int64_t m = std::min(W, H);
  int64_t cell = 0;
  if (SourceTextCharSize(*pSource, &cell)) m = cell;
  const DWORD depth = e[kEffectDepth], narrowing = e[kEffectNarrowing], direction = e[kEffectDirection];
  const double d = static_cast<double>(m) * (depth == 0 ? 0.008 : depth == 2 ? 0.03 : 0.016);
  const double s = narrowing == 0 ? 1.0 : narrowing == 1 ? 0.5 : 0.15;
  // The signs of the way back from the face: 0 up-left, 2 down-left, 3 down-right, else up-right.
  const int a = direction == 0 || direction == 2 ? 1 : -1;
  const int b = direction == 0 || direction == 1 || direction > 3 ? 1 : -1;
  const int n = StepCount(static_cast<int32_t>(e[kEffectSteps]));

  for (int i = 0; i < n; ++i) {
    const int k = n - i;
    CObjPoly* pCopy = PlainCopy(pSource);
    // Moved first and resized where it lies, as in MakeExtrusion.
    CRect r = Moved(pos, Trunc(-k * a * d), Trunc(-k * b * d));
    pCopy->SetRect(r);
    if (s != 1.0) {
      // The farthest copy is s times the source's size; nearer ones are larger. The edge on the
      // side of the step's direction stays.
      const int64_t w = Trunc(static_cast<double>(W) * i * (1 - s) / n) + Trunc(static_cast<double>(W) * s);
      const int64_t h = Trunc(static_cast<double>(H) * i * (1 - s) / n) + Trunc(static_cast<double>(H) * s);
      r = a > 0 ? ClampedRect(r.left, r.top, r.left + w, r.bottom)
                : ClampedRect(r.right - w, r.top, r.right, r.bottom);
      r = b > 0 ? ClampedRect(r.left, r.top, r.right, r.top + h)
                : ClampedRect(r.left, r.bottom - h, r.right, r.bottom);
      pCopy->SetRect(r);
    }
    PaintPlain(pCopy, CopyColour(i, n, e[kEffectFace], e[kEffectStart], e[kEffectEnd]));
    pGroup->m_members.push_back(pCopy);
  }
  pGroup->m_members.push_back(MakeFace(pSource, e[kEffectFace]));
}

void CObjGroup::RebuildEffectMembers(CDrawView*) {
  // Without the path it was made from the group cannot be made again: its members stay.
  if (!m_pSourcePath) return;
  CDrawDoc* pDoc = m_pDocument;
  for (CDrawObj* pMember : m_members) {
    pMember->m_bGrouped = FALSE;
    // A member belongs to the page that holds it; one on no page of the group's document is
    // someone else's (only a group without a document owns its members).
    bool owned = !pDoc || pDoc->Remove(pMember);
    if (!owned) {
      const int at = pDoc->FindPageOf(pMember);
      owned = at >= 0 && pDoc->m_pages[static_cast<size_t>(at)]->Remove(pMember);
    }
    if (owned) pMember->Delete();
  }
  m_members.clear();
  if (m_effect[kEffectKind] != 0)
    RebuildExtrusionGroup(this);
  else
    RebuildShadowGroup(this);
  for (CDrawObj* pMember : m_members) {
    pMember->m_bGrouped = TRUE;
    if (pDoc) pDoc->Add(pMember);
  }
  RecalcBounds();
}

void CObjGroup::RebuildFromText(const std::string& text, CDrawView* pView) {
  if (m_pSourcePath) {
    RebuildSourceFromText(m_pSourcePath.get(), text, pView);
    RebuildEffectMembers(pView);
  }
  RecalcBounds();
}
