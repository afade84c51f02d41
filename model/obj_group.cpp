#include "model/obj_group.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "model/draw_doc.h"
#include "model/geometry/numeric.h"
#include "model/geometry/primitives.h"
#include "model/obj_poly.h"
#include "platform/archive/archive.h"

VEL_IMPLEMENT_SERIAL(CObjGroup, CDrawObj, 0)

namespace {

// True when target is pGroup or lies anywhere inside it. Walked without recursion and visiting
// each group once, so chains of any depth and groups shared by several others are cheap.
bool GroupReaches(const CObjGroup* pGroup, const CDrawObj* target) {
  if (pGroup == target) return true;
  std::vector<const CObjGroup*> pending{pGroup};
  std::unordered_set<const CObjGroup*> seen{pGroup};
  while (!pending.empty()) {
    const CObjGroup* pAt = pending.back();
    pending.pop_back();
    for (CDrawObj* pMember : pAt->m_members) {
      if (pMember == target) return true;
      if (!pMember->IsKindOf(RUNTIME_CLASS(CObjGroup))) continue;
      const auto* pInner = static_cast<const CObjGroup*>(pMember);
      if (seen.insert(pInner).second) pending.push_back(pInner);
    }
  }
  return false;
}

bool IsGroup(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CObjGroup)); }

// Walks the members of pRoot depth first in drawing order, the way a call per nested group
// would, but on a stack of its own, so that a chain as deep as a page's group numbers reach is
// walked on any thread's stack. leaf(member) for every member that is not a group (true stops
// the walk, and WalkNested gives true); enter(group) for a member group (true walks into it);
// leave(group) once a group's last member is done, pRoot last.
template <class Leaf, class Enter, class Leave>
bool WalkNested(CObjGroup* pRoot, Leaf leaf, Enter enter, Leave leave) {
  struct Level {
    CObjGroup* pGroup;
    CDrawObjList::iterator next;
  };
  std::vector<Level> stack{{pRoot, pRoot->m_members.begin()}};
  while (!stack.empty()) {
    Level& top = stack.back();
    if (top.next == top.pGroup->m_members.end()) {
      CObjGroup* pDone = top.pGroup;
      stack.pop_back();
      leave(pDone);
      continue;
    }
    CDrawObj* pMember = *top.next++;
    if (IsGroup(pMember)) {
      auto* pInner = static_cast<CObjGroup*>(pMember);
      if (enter(pInner)) stack.push_back({pInner, pInner->m_members.begin()});
    } else if (leaf(pMember)) {
      return true;
    }
  }
  return false;
}

}  // namespace

CObjGroup::CObjGroup() { ResetBounds(&m_position); }

CObjGroup::CObjGroup(const CDrawObjList& objects, CDrawDoc* pDoc, CDrawObj*) {
  for (CDrawObj* pObj : objects) {
    pObj->m_bGrouped = TRUE;
    m_members.push_back(pObj);
    if (pDoc) pDoc->Add(pObj);
  }
  RecalcBounds();
}

CObjGroup::~CObjGroup() = default;

void CObjGroup::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Numbers are stored in 16 bits; one that would read back as another group is never written
    // (the page refuses such a page before writing it).
    if (m_ownNumber > 0xFFFF || m_groupNumber > 0xFFFF)
      AfxThrowArchiveException(CArchiveException::genericException);
    if (m_groupNumber == m_ownNumber) m_groupNumber = 0;
    SerializeBase(ar);
    ar << static_cast<WORD>(m_ownNumber);
    const DWORD flag = m_pSourcePath ? 1 : 0;
    ar << flag;
    if (m_pSourcePath) {
      m_pSourcePath->Serialize(ar);
      for (DWORD v : m_effect) ar << v;
    }
    return;
  }
  SerializeBase(ar);
  WORD own = 0;
  ar >> own;
  m_ownNumber = own;
  if (m_groupNumber == m_ownNumber) m_groupNumber = 0;
  m_members.clear();
  m_pSourcePath.reset();
  m_bSourcePath = FALSE;
  const int version = ArchiveFormatVersion(ar);
  if (version == 8 || version == 10) {
    DWORD flag = 0;
    ar >> flag;
    if (flag) {
      auto path = std::make_unique<CObjPoly>();
      path->Serialize(ar);
      for (DWORD& v : m_effect) ar >> v;
      m_pSourcePath = std::move(path);
      m_bSourcePath = TRUE;
    }
  }
}

void CObjGroup::Draw(CDC* pDC, CCoordMapper* pMapper) {
  if (m_bGrouped) return;
  // Every member has its grouped flag cleared while it draws (a member group while its own
  // members draw), and a group's bounds follow once its members are drawn.
  std::vector<BOOL> groupedFlags;
  WalkNested(
      this,
      [&](CDrawObj* pMember) {
        const BOOL grouped = pMember->m_bGrouped;
        pMember->m_bGrouped = FALSE;
        pMember->Draw(pDC, pMapper);
        pMember->m_bGrouped = grouped;
        return false;
      },
      [&](CObjGroup* pInner) {
        groupedFlags.push_back(pInner->m_bGrouped);
        pInner->m_bGrouped = FALSE;
        return true;
      },
      [&](CObjGroup* pDone) {
        pDone->RecalcBounds();
        if (pDone == this) return;
        pDone->m_bGrouped = groupedFlags.back();
        groupedFlags.pop_back();
      });
}

void CObjGroup::Transform(const RECT& oldFrame, const RECT& newFrame) {
  WalkNested(
      this,
      [&](CDrawObj* pMember) {
        pMember->Transform(oldFrame, newFrame);
        return false;
      },
      [](CObjGroup*) { return true; },
      [&](CObjGroup* pDone) {
        pDone->RecalcBounds();
        if (pDone->m_pSourcePath) pDone->m_pSourcePath->Transform(oldFrame, newFrame);
      });
}

void CObjGroup::SetRect(const RECT& rect) {
  // A member group given its position moved by (dx, dy) moves by the same amount.
  const LONG dx = rect.left - m_position.left, dy = rect.top - m_position.top;
  auto moveBy = [dx, dy](CDrawObj* pObj) {
    CRect rc = pObj->m_position;
    rc.OffsetRect(dx, dy);
    pObj->SetRect(rc);
  };
  WalkNested(
      this,
      [&](CDrawObj* pMember) {
        moveBy(pMember);
        return false;
      },
      [](CObjGroup*) { return true; },
      [&](CObjGroup* pDone) {
        pDone->RecalcBounds();
        if (pDone->m_pSourcePath) moveBy(pDone->m_pSourcePath.get());
      });
}

BOOL CObjGroup::HitTest(int x, int y, CDrawView* pView, BOOL bGroupMember) {
  if (!CDrawObj::HitTest(x, y, pView, bGroupMember)) return FALSE;
  // A member group is looked into only where its own rectangle test succeeds.
  const bool hit = WalkNested(
      this, [&](CDrawObj* pMember) { return pMember->HitTest(x, y, pView, TRUE) != FALSE; },
      [&](CObjGroup* pInner) { return pInner->CDrawObj::HitTest(x, y, pView, TRUE) != FALSE; },
      [](CObjGroup*) {});
  return hit ? TRUE : FALSE;
}

void CObjGroup::Rotate(double angle) {
  const LONG cx = static_cast<LONG>((int64_t(m_position.left) + m_position.right) / 2);
  const LONG cy = static_cast<LONG>((int64_t(m_position.top) + m_position.bottom) / 2);
  const double a = angle * 3.1415926535 / 180;
  for (CDrawObj* pMember : m_members) {
    const CRect& pos = pMember->m_position;
    const LONG mx = static_cast<LONG>((int64_t(pos.left) + pos.right) / 2);
    const LONG my = static_cast<LONG>((int64_t(pos.top) + pos.bottom) / 2);
    POINT moved;
    RotatePoint(mx, my, cx, cy, a, &moved);
    CRect rc = pos;
    rc.OffsetRect(moved.x - mx, moved.y - my);
    pMember->SetRect(rc);
  }
  for (CDrawObj* pMember : m_members) pMember->Rotate(angle);
  RecalcBounds();
  if (m_pSourcePath) m_pSourcePath->Rotate(angle);
}

void CObjGroup::Slant(double angle) {
  const double t = std::tan(angle * 3.1415926535 / 180);
  for (CDrawObj* pMember : m_members) {
    CRect rc = pMember->m_position;
    rc.OffsetRect(TruncToInt((double(m_position.bottom) - rc.bottom) * t), 0);
    pMember->SetRect(rc);
  }
  for (CDrawObj* pMember : m_members) pMember->Slant(angle);
  RecalcBounds();
  if (m_pSourcePath) m_pSourcePath->Slant(angle);
}

void CObjGroup::SetHidden(BOOL bHidden) {
  m_bHidden = bHidden;
  WalkNested(
      this,
      [&](CDrawObj* pMember) {
        pMember->SetHidden(bHidden);
        return false;
      },
      [&](CObjGroup* pInner) {
        pInner->m_bHidden = bHidden;
        return true;
      },
      [](CObjGroup*) {});
}

void CObjGroup::Ungroup(int, CDrawObjList* pOut) {
  if (pOut) pOut->clear();
  for (CDrawObj* pMember : m_members) {
    pMember->m_bGrouped = FALSE;
    if (pOut) pOut->push_back(pMember);
  }
  m_members.clear();
}

namespace {

CObjPoly* DeepPathCopy(CObjPoly* pPath) { return static_cast<CObjPoly*>(pPath->Clone(nullptr, TRUE)); }

}  // namespace

CDrawObj* CObjGroup::Clone(CDrawDoc* pDoc, BOOL) {
  CDrawObjList copies;
  for (CDrawObj* pMember : m_members) {
    CDrawObj* pCopy = pMember->Clone(pDoc, TRUE);
    pCopy->m_bGrouped = TRUE;
    copies.push_back(pCopy);
  }
  auto* pGroup = new CObjGroup(copies, nullptr, nullptr);
  if (m_pSourcePath) {
    pGroup->m_pSourcePath.reset(DeepPathCopy(m_pSourcePath.get()));
    pGroup->m_bSourcePath = TRUE;
  }
  std::copy(std::begin(m_effect), std::end(m_effect), pGroup->m_effect);
  pGroup->m_bLocked = m_bLocked;
  if (pDoc && !pDoc->InsertAfter(this, pGroup)) pDoc->Add(pGroup);
  return pGroup;
}

CObjGroup* CObjGroup::CloneNested(CDrawObjList* pOut) {
  auto* pGroup = new CObjGroup;
  for (CDrawObj* pMember : m_members) {
    CDrawObj* pCopy;
    if (pMember->IsKindOf(RUNTIME_CLASS(CObjGroup)))
      pCopy = static_cast<CObjGroup*>(pMember)->CloneNested(pOut);
    else
      pCopy = pMember->Clone(nullptr, TRUE);
    pCopy->m_bGrouped = TRUE;
    pGroup->m_members.push_back(pCopy);
    if (pOut) pOut->push_back(pCopy);
  }
  pGroup->m_bLocked = m_bLocked;
  pGroup->RecalcBounds();
  return pGroup;
}

void CObjGroup::RecalcBounds() {
  ResetBounds(&m_position);
  for (CDrawObj* pMember : m_members) {
    const CRect& rc = pMember->m_position;
    m_position.left = std::min(m_position.left, rc.left);
    m_position.top = std::min(m_position.top, rc.top);
    m_position.right = std::max(m_position.right, rc.right);
    m_position.bottom = std::max(m_position.bottom, rc.bottom);
  }
}

void CObjGroup::StampMembers() {
  for (CDrawObj* pMember : m_members) pMember->m_groupNumber = m_ownNumber;
}

void CObjGroup::CollectMembers(const CDrawObjList& objects) {
  m_members.clear();
  if (m_ownNumber == 0) return;
  for (CDrawObj* pObj : objects) {
    if (pObj == this || pObj->m_groupNumber != m_ownNumber) continue;
    if (pObj->IsKindOf(RUNTIME_CLASS(CObjGroup))) {
      auto* pInner = static_cast<CObjGroup*>(pObj);
      // A group never contains itself, at any depth: numbers that point round in a circle
      // leave the inner group out.
      if (pInner->m_ownNumber == m_ownNumber || GroupReaches(pInner, this)) continue;
    }
    pObj->m_bGrouped = TRUE;
    m_members.push_back(pObj);
  }
}

void CObjGroup::AddMembersTo(CDrawDoc* pDoc) {
  for (CDrawObj* pMember : m_members) pDoc->Add(pMember);
}
