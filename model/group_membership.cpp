#include "model/group_membership.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/obj_group.h"
#include "platform/archive/archive_exception.h"

namespace {

// A page's memberships are at most one per object when its numbers come from our own writer, a
// few per object in files whose numbers wrapped; more than this only a damaged file asks for.
constexpr uint64_t kMaxMembershipsPerObject = 16;
constexpr uint64_t kMaxMembershipsSlack = 4096;
// Objects visited while checking whether a group already contains another, when several groups
// share a number (a fraction of a second of work).
constexpr uint64_t kMaxReachSteps = uint64_t{64} << 20;

[[noreturn]] void ThrowDamaged() { AfxThrowArchiveException(CArchiveException::genericException); }

class Rebuild {
 public:
  explicit Rebuild(const CDrawObjList& objects) : objs_(objects.begin(), objects.end()) {}

  void Run() {
    Index();
    const bool shared = CountMemberships();
    members_.resize(objs_.size());
    if (shared)
      CollectShared();
    else
      CollectUnique();
    // Nothing changes before every list is known.
    for (uint32_t g : groups_) {
      CObjGroup* pGroup = Group(g);
      pGroup->m_members.clear();
      for (uint32_t m : members_[g]) {
        objs_[m]->m_bGrouped = TRUE;
        pGroup->m_members.push_back(objs_[m]);
      }
    }
  }

 private:
  bool IsGroupAt(uint32_t i) const { return isGroup_[i] != 0; }
  CObjGroup* Group(uint32_t i) const { return static_cast<CObjGroup*>(objs_[i]); }

  void Index() {
    isGroup_.resize(objs_.size());
    for (uint32_t i = 0; i < objs_.size(); ++i) {
      CDrawObj* pObj = objs_[i];
      if (pObj->IsKindOf(RUNTIME_CLASS(CObjGroup))) {
        isGroup_[i] = 1;
        groups_.push_back(i);
      }
      if (pObj->m_groupNumber != 0) byNumber_[pObj->m_groupNumber].push_back(i);
    }
  }

  // Checks the bound; true when some number is the own number of more than one group.
  bool CountMemberships() {
    std::unordered_map<DWORD, uint32_t> owners;
    uint64_t memberships = 0;
    bool shared = false;
    const uint64_t limit = objs_.size() * kMaxMembershipsPerObject + kMaxMembershipsSlack;
    for (uint32_t g : groups_) {
      const DWORD own = Group(g)->m_ownNumber;
      if (own == 0) continue;
      if (++owners[own] > 1) shared = true;
      const auto it = byNumber_.find(own);
      if (it != byNumber_.end()) memberships += it->second.size();
      if (memberships > limit) ThrowDamaged();
    }
    return shared;
  }

  const std::vector<uint32_t>* Candidates(uint32_t g) const {
    const DWORD own = Group(g)->m_ownNumber;
    if (own == 0) return nullptr;
    const auto it = byNumber_.find(own);
    return it == byNumber_.end() ? nullptr : &it->second;
  }

  // Every number is the own number of one group at most, so every object has one group that can
  // take it, and the groups form a forest. The one that can take a group g is its tree's root
  // until then; g contains the taking group exactly when the taking group's tree has g at its root.
  void CollectUnique() {
    const size_t n = objs_.size();
    parent_.resize(n);
    std::iota(parent_.begin(), parent_.end(), 0u);
    rank_.assign(n, 0);
    treeRoot_.resize(n);
    std::iota(treeRoot_.begin(), treeRoot_.end(), 0u);
    for (uint32_t g : groups_) {
      const std::vector<uint32_t>* candidates = Candidates(g);
      if (!candidates) continue;
      for (uint32_t x : *candidates) {
        if (x == g) continue;
        if (IsGroupAt(x)) {
          if (treeRoot_[Find(g)] == x) continue;
          Join(g, x);
        }
        members_[g].push_back(x);
      }
    }
  }

  uint32_t Find(uint32_t i) {
    while (parent_[i] != i) {
      parent_[i] = parent_[parent_[i]];
      i = parent_[i];
    }
    return i;
  }

  // The tree of x (whose root x is) goes below g.
  void Join(uint32_t g, uint32_t x) {
    uint32_t a = Find(g), b = Find(x);
    const uint32_t root = treeRoot_[a];
    if (rank_[a] < rank_[b]) std::swap(a, b);
    parent_[b] = a;
    if (rank_[a] == rank_[b]) ++rank_[a];
    treeRoot_[a] = root;
  }

  // Groups that share a number may both take one object; whether a group already contains the
  // one taking it is then found by walking the member lists known so far. Groups later in the
  // list have no members yet, and a group that no group has taken is inside none, so neither
  // needs the walk.
  void CollectShared() {
    std::vector<uint32_t> rank(objs_.size(), UINT32_MAX);
    for (uint32_t t = 0; t < groups_.size(); ++t) rank[groups_[t]] = t;
    std::vector<uint8_t> taken(objs_.size(), 0);
    seen_.assign(objs_.size(), 0);
    for (uint32_t t = 0; t < groups_.size(); ++t) {
      const uint32_t g = groups_[t];
      const std::vector<uint32_t>* candidates = Candidates(g);
      if (!candidates) continue;
      const DWORD own = Group(g)->m_ownNumber;
      for (uint32_t x : *candidates) {
        if (x == g) continue;
        if (IsGroupAt(x) && (Group(x)->m_ownNumber == own || (rank[x] < t && taken[g] && Reaches(x, g))))
          continue;
        members_[g].push_back(x);
        taken[x] = 1;
      }
    }
  }

  // True when group `from` contains `target` at some depth.
  bool Reaches(uint32_t from, uint32_t target) {
    if (++stamp_ == 0) {
      std::fill(seen_.begin(), seen_.end(), 0);
      stamp_ = 1;
    }
    stack_.assign(1, from);
    seen_[from] = stamp_;
    while (!stack_.empty()) {
      const uint32_t at = stack_.back();
      stack_.pop_back();
      for (uint32_t m : members_[at]) {
        if (++steps_ > kMaxReachSteps) ThrowDamaged();
        if (m == target) return true;
        if (IsGroupAt(m) && seen_[m] != stamp_) {
          seen_[m] = stamp_;
          stack_.push_back(m);
        }
      }
    }
    return false;
  }

  std::vector<CDrawObj*> objs_;
  std::vector<uint8_t> isGroup_;
  std::vector<uint32_t> groups_;                               // in list order
  std::unordered_map<DWORD, std::vector<uint32_t>> byNumber_;  // group number -> objects, in list order
  std::vector<std::vector<uint32_t>> members_;

  std::vector<uint32_t> parent_, rank_, treeRoot_;

  std::vector<uint32_t> seen_, stack_;
  uint32_t stamp_ = 0;
  uint64_t steps_ = 0;
};

}  // namespace

void RebuildGroupMembership(const CDrawObjList& objects) {
  if (objects.size() >= UINT32_MAX) ThrowDamaged();
  Rebuild(objects).Run();
}
