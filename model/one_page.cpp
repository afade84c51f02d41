#include "model/one_page.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_set>

#include "model/geometry/primitives.h"
#include "model/gradation.h"
#include "model/group_membership.h"
#include "model/obj_group.h"
#include "platform/archive/archive.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/message_box.h"
#include "platform/system/profile.h"
#include "shell/res_string.h"
#include "text/obj_text.h"
#include "view/draw_view.h"

VEL_IMPLEMENT_SERIAL(COnePage, CObject, 0)

namespace {

bool IsGroup(const CDrawObj* p) { return p->IsKindOf(RUNTIME_CLASS(CObjGroup)); }

constexpr std::ptrdiff_t kMaxStoredGroups = 0xFFFF;
constexpr UINT kTooManyGroupsMessage = 59830;

// A text object without characters is neither written nor kept after reading.
bool IsEmptyText(const CDrawObj* p) {
  return p->IsKindOf(RUNTIME_CLASS(CObjText)) && static_cast<const CObjText*>(p)->m_charCount == 0;
}

}  // namespace

void ReadObjectList(CArchive& ar, const std::function<void(CDrawObj*)>& take) {
  const DWORD count = ar.ReadCount();
  // Every object takes at least its two-byte tag.
  if (ULONGLONG(count) * 2 > ar.GetBytesRemaining()) AfxThrowArchiveException(CArchiveException::endOfFile);
  for (DWORD i = 0; i < count; ++i) {
    BOOL bNew = FALSE;
    CObject* pOb = ar.ReadObject(RUNTIME_CLASS(CDrawObj), &bNew);
    if (!pOb) continue;
    // A reference to an object read before would make the reader own it twice.
    if (!bNew) AfxThrowArchiveException(CArchiveException::badIndex);
    take(static_cast<CDrawObj*>(pOb));
  }
}

void NumberGroupsInList(const CDrawObjList& objects) {
  DWORD number = 0;
  for (CDrawObj* pObj : objects) {
    if (!IsGroup(pObj)) continue;
    auto* pGroup = static_cast<CObjGroup*>(pObj);
    pGroup->m_ownNumber = ++number;
    pGroup->StampMembers();
  }
}

COnePage::COnePage() {
  m_settings[0] = static_cast<int32_t>(GetProfileInt("Presentation", "Paint Effect DWORD", 0));
  m_settings[1] = 10;
  m_settings[2] = 10;
  m_settings[3] = 1;
  m_settings[8] = 1;
  const GradationRecord background = DefaultGradation();
  static_assert(sizeof(GradationRecord) == 38 * sizeof(int32_t));
  std::memcpy(&m_settings[9], &background, sizeof background);
}

COnePage::~COnePage() { DeleteAll(); }

void COnePage::SetSettings(const int32_t* words) { std::memcpy(m_settings, words, sizeof m_settings); }

void COnePage::Serialize(CArchive& ar) {
  if (m_bNoSave) return;
  if (ar.IsStoring()) {
    // The guides are the view's while it shows the page; a page without a view writes its own.
    std::vector<POINT> vert, horz;
    if (m_pView) {
      vert = m_pView->GetGuidelines(1);
      horz = m_pView->GetGuidelines(0);
    } else {
      for (int i = 0; i < m_nVertGuides; ++i) vert.push_back({m_vertGuides[i], 0});
      for (int i = 0; i < m_nHorzGuides; ++i) horz.push_back({0, m_horzGuides[i]});
    }
    ar << static_cast<WORD>(vert.size());
    for (const POINT& p : vert) ar << static_cast<LONG>(p.x);
    ar << static_cast<WORD>(horz.size());
    for (const POINT& p : horz) ar << static_cast<LONG>(p.y);
    CDrawObjList kept;
    for (CDrawObj* pObj : m_objects)
      if (!pObj->m_bHidden && !IsEmptyText(pObj)) kept.push_back(pObj);
    // The record holds group numbers in 16 bits: a page with more groups is not written at all,
    // rather than written with numbers that read back as other groups.
    if (std::count_if(kept.begin(), kept.end(), IsGroup) > kMaxStoredGroups) {
      AfxMessageBox(LoadResString(kTooManyGroupsMessage));
      throw CUserException();
    }
    NumberGroupsInList(kept);
    try {
      ar.WriteCount(kept.size());
      for (CDrawObj* pObj : kept) ar.WriteObject(pObj);
    } catch (...) {
      ClearGroupNumbers();
      throw;
    }
    ClearGroupNumbers();
    return;
  }

  // Guides beyond the room of the page are read and dropped, so the rest of the record stays
  // in step.
  auto readGuides = [&ar](int32_t* dest, int& count) {
    WORD n = 0;
    ar >> n;
    count = 0;
    for (WORD i = 0; i < n; ++i) {
      LONG v = 0;
      ar >> v;
      if (count < kMaxGuides) dest[count++] = v;
    }
  };
  readGuides(m_vertGuides, m_nVertGuides);
  readGuides(m_horzGuides, m_nHorzGuides);
  ReadObjectList(ar, [this](CDrawObj* pObj) { m_objects.push_back(pObj); });
  RebuildGroups();
  RemoveEmptyTexts();
  if (m_pView && m_pView->GetSafeHwnd()) m_pView->Invalidate();
}

void COnePage::ClearTextMarks() {
  // The marks are XOR drawings on the view: drawing them once more removes them. Without a view
  // window there is nothing to erase.
  const bool onScreen = m_pView && m_pView->GetSafeHwnd();
  CCoordMapper* pMapper = m_pView ? &m_pView->m_screenMapper : nullptr;
  for (CDrawObj* pObj : m_objects) {
    if (pObj->m_bHidden || !pObj->IsKindOf(RUNTIME_CLASS(CObjText))) continue;
    auto* pText = static_cast<CObjText*>(pObj);
    if (pText->m_bEditing) {
      if (onScreen) pText->DrawCaret(nullptr, pMapper);
      pText->m_bEditing = FALSE;
    }
    if (pText->GetSelectedCount() > 0) {
      if (onScreen) pText->DrawSelectedChars(nullptr, pMapper);
      pText->ClearSelection();
    }
  }
}

void COnePage::RemoveEmptyTexts() {
  for (auto it = m_objects.begin(); it != m_objects.end();) {
    if (IsEmptyText(*it)) {
      // A group that a file made it a member of lets it go first.
      for (CDrawObj* pObj : m_objects)
        if (IsGroup(pObj)) static_cast<CObjGroup*>(pObj)->m_members.remove(*it);
      delete *it;
      it = m_objects.erase(it);
    } else {
      ++it;
    }
  }
}

void COnePage::Add(CDrawObj* pObj) { m_objects.push_back(pObj); }

BOOL COnePage::Remove(CDrawObj* pObj) {
  auto it = Find(pObj);
  if (it == m_objects.end()) return FALSE;
  m_objects.erase(it);
  return TRUE;
}

void COnePage::DeleteAll() {
  for (CDrawObj* pObj : m_objects) delete pObj;
  m_objects.clear();
  m_convertedTextBoxes.clear();
}

BOOL COnePage::InsertAfter(CDrawObj* pRef, CDrawObj* pObj) {
  auto it = Find(pRef);
  if (it == m_objects.end()) return FALSE;
  m_objects.insert(std::next(it), pObj);
  pObj->m_pDocument = m_pDocument;
  return TRUE;
}

BOOL COnePage::InsertBefore(CDrawObj* pRef, CDrawObj* pObj) {
  auto it = Find(pRef);
  if (it == m_objects.end()) return FALSE;
  m_objects.insert(it, pObj);
  pObj->m_pDocument = m_pDocument;
  return TRUE;
}

CDrawObjList::iterator COnePage::Find(CDrawObj* pObj) {
  return std::find(m_objects.begin(), m_objects.end(), pObj);
}

void COnePage::GetBoundingRect(RECT* pRect) const {
  ResetBounds(pRect);
  for (const CDrawObj* pObj : m_objects) {
    const CRect& rc = pObj->m_position;
    pRect->left = std::min(pRect->left, rc.left);
    pRect->top = std::min(pRect->top, rc.top);
    pRect->right = std::max(pRect->right, rc.right);
    pRect->bottom = std::max(pRect->bottom, rc.bottom);
  }
}

int COnePage::CountVisible() const {
  return static_cast<int>(
      std::count_if(m_objects.begin(), m_objects.end(), [](CDrawObj* p) { return !p->m_bHidden; }));
}

CDrawObj* COnePage::ObjectAt(POINT point) {
  if (!m_pView) return nullptr;
  for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
    if ((*it)->HitTest(point.x, point.y, m_pView, FALSE)) return *it;
  return nullptr;
}

CDrawObj* COnePage::ObjectAtBelow(CDrawObj* pObj, int x, int y) {
  auto it = Find(pObj);
  if (it == m_objects.end()) return nullptr;
  while (it != m_objects.begin()) {
    --it;
    if ((*it)->HitTest(x, y, m_pView, FALSE)) return *it;
  }
  return nullptr;
}

CDrawObj* COnePage::NextSelectable(CDrawObj* pObj) {
  if (!m_pView || m_objects.empty()) return nullptr;
  auto selectable = [](CDrawObj* p) { return !p->m_bHidden && !p->m_bGrouped && !p->m_bLocked; };
  auto it = Find(pObj);
  // Downward from just below the object; from the top when it is not found or is the bottom one.
  std::vector<CDrawObj*> order(m_objects.rbegin(), m_objects.rend());  // top first
  size_t start = 0;
  if (it != m_objects.end() && it != m_objects.begin())
    start = static_cast<size_t>(std::distance(it, m_objects.end()));  // index of the one below
  for (size_t i = start; i < order.size(); ++i)
    if (selectable(order[i])) return order[i];
  if (CountVisible() == 0) return nullptr;
  for (size_t i = 0; i < order.size(); ++i)
    if (selectable(order[i])) return order[i];
  return nullptr;
}

void COnePage::SetDocument(CDrawDoc* pDoc) {
  m_pDocument = pDoc;
  for (CDrawObj* pObj : m_objects) pObj->m_pDocument = pDoc;
}

void COnePage::ClearGroupNumbers() {
  for (CDrawObj* pObj : m_objects) {
    pObj->m_groupNumber = 0;
    if (IsGroup(pObj)) static_cast<CObjGroup*>(pObj)->m_ownNumber = 0;
  }
}

void COnePage::RebuildGroups() {
  RebuildGroupMembership(m_objects);
  ClearGroupNumbers();
}

void COnePage::RebuildGroupsInList(CDrawView* pView, CDrawObjList& objects) {
  RebuildGroupMembership(objects);
  if (pView) {
    pView->m_selection.clear();
    for (CDrawObj* pObj : objects)
      if (!pObj->m_bGrouped) pView->m_selection.push_back(pObj);
  }
  for (CDrawObj* pObj : objects) {
    pObj->m_groupNumber = 0;
    if (IsGroup(pObj)) static_cast<CObjGroup*>(pObj)->m_ownNumber = 0;
  }
  ClearGroupNumbers();
}

void COnePage::CollectSelected(CDrawView* pView, CDrawObjList& out) {
  NumberGroupsInList(m_objects);
  out.clear();
  if (!pView) return;
  // The selected objects and every member, at any depth, of a selected group: looked up, not
  // searched for, so that copying a large selection stays linear.
  std::unordered_set<const CDrawObj*> taken(pView->m_selection.begin(), pView->m_selection.end());
  std::vector<const CObjGroup*> pending;
  for (const CDrawObj* pObj : pView->m_selection)
    if (IsGroup(pObj)) pending.push_back(static_cast<const CObjGroup*>(pObj));
  while (!pending.empty()) {
    const CObjGroup* pGroup = pending.back();
    pending.pop_back();
    for (const CDrawObj* pMember : pGroup->m_members)
      if (taken.insert(pMember).second && IsGroup(pMember))
        pending.push_back(static_cast<const CObjGroup*>(pMember));
  }
  for (CDrawObj* pObj : m_objects)
    if (taken.count(pObj)) out.push_back(pObj);
}
