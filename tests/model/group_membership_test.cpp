// Rebuilding group membership from stored numbers in one pass gives exactly the member lists of
// the group-by-group rule (each group in list order scanning the list, CObjGroup::CollectMembers)
// on numberings from files of every kind: our writer's, wrapped numbers of old files, cycles,
// shared and self-referring numbers, and chains far deeper than any limit of the old rule.
#include "model/group_membership.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/obj_group.h"
#include "platform/archive/archive_exception.h"

namespace {

struct Spec {
  bool group;
  DWORD own;     // groups only
  DWORD number;  // the group the object is stored in
};

// The objects of one numbering, owned.
struct Page {
  explicit Page(const std::vector<Spec>& specs) {
    for (const Spec& s : specs) {
      CDrawObj* p;
      if (s.group) {
        auto* g = new CObjGroup;
        g->m_ownNumber = s.own;
        p = g;
      } else {
        p = new CDrawObj;
      }
      p->m_groupNumber = s.number;
      objects.push_back(p);
      all.push_back(p);
    }
  }
  ~Page() {
    for (CDrawObj* p : all) delete p;
  }
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  // Per object: its grouped flag and, for a group, its members by index, as text.
  std::string Describe() const {
    std::string out;
    for (size_t i = 0; i < all.size(); ++i) {
      out += std::to_string(i) + (all[i]->m_bGrouped ? "g" : "-");
      if (auto* g = dynamic_cast<CObjGroup*>(all[i])) {
        out += "[";
        for (CDrawObj* m : g->m_members)
          out += std::to_string(std::find(all.begin(), all.end(), m) - all.begin()) + ",";
        out += "]";
      }
      out += " ";
    }
    return out;
  }

  CDrawObjList objects;
  std::vector<CDrawObj*> all;
};

void GroupByGroup(const CDrawObjList& objects) {
  for (CDrawObj* p : objects)
    if (auto* g = dynamic_cast<CObjGroup*>(p)) g->CollectMembers(objects);
}

void ExpectSameAsGroupByGroup(const std::vector<Spec>& specs, const std::string& what) {
  Page before(specs), after(specs);
  GroupByGroup(before.objects);
  RebuildGroupMembership(after.objects);
  ASSERT_EQ(before.Describe(), after.Describe()) << what;
}

// A chain of groups, each inside the next: the innermost first in the list (as the writer
// numbers a chain made by grouping again and again), or the outermost first.
std::vector<Spec> Chain(int depth, bool innerFirst, DWORD wrap = 0) {
  std::vector<Spec> specs;
  auto number = [wrap](DWORD n) { return wrap ? n % wrap : n; };
  specs.push_back({false, 0, number(1)});
  for (int k = 1; k <= depth; ++k)
    specs.push_back({true, number(DWORD(k)), k < depth ? number(DWORD(k + 1)) : 0});
  if (!innerFirst) std::reverse(specs.begin(), specs.end());
  return specs;
}

TEST(GroupMembership, RandomNumberingsGiveTheGroupByGroupResult) {
  std::mt19937 random(20240611);
  for (int round = 0; round < 3000; ++round) {
    const int n = 1 + int(random() % 40);
    // Few distinct numbers make shared numbers, cycles and self references common; numbers of
    // our own writer (each group its own) take the other path.
    const bool distinct = round % 2 == 0;
    const DWORD range = 1 + random() % (distinct ? 45 : 8);
    std::vector<Spec> specs;
    DWORD nextOwn = 1;
    for (int i = 0; i < n; ++i) {
      const bool group = random() % 3 != 0;
      const DWORD own = !group     ? 0
                        : distinct ? (random() % 8 == 0 ? 0 : nextOwn++)
                                   : DWORD(random() % (range + 1));
      specs.push_back({group, own, DWORD(random() % (range + 1))});
    }
    if (distinct) std::shuffle(specs.begin(), specs.end(), random);
    ExpectSameAsGroupByGroup(specs, "round " + std::to_string(round));
  }
}

TEST(GroupMembership, AdversarialNumberingsGiveTheGroupByGroupResult) {
  struct Case {
    const char* what;
    std::vector<Spec> specs;
  };
  std::vector<Case> cases = {
      {"two groups in each other", {{true, 1, 2}, {true, 2, 1}, {false, 0, 1}}},
      {"the same, in the other order", {{true, 2, 1}, {true, 1, 2}, {false, 0, 2}}},
      {"a circle of three", {{true, 1, 3}, {true, 2, 1}, {true, 3, 2}, {false, 0, 3}}},
      {"a group stored in itself", {{true, 5, 5}, {false, 0, 5}}},
      {"a number no group has", {{true, 1, 0}, {false, 0, 7}, {false, 0, 1}}},
      {"groups without a number", {{true, 0, 0}, {true, 0, 1}, {false, 0, 0}, {true, 1, 0}}},
      {"every group shares one number",
       {{true, 1, 1}, {true, 1, 1}, {false, 0, 1}, {true, 1, 1}, {false, 0, 1}}},
      {"two groups share a number inside a third",
       {{false, 0, 4}, {true, 4, 9}, {false, 0, 4}, {true, 4, 9}, {true, 9, 4}}},
      {"shared numbers in a circle", {{true, 1, 2}, {true, 2, 1}, {true, 1, 2}, {true, 2, 1}, {false, 0, 2}}},
  };
  // Beyond the depth at which the group-by-group rule once gave up.
  cases.push_back({"a chain of 3000, inner first", Chain(3000, true)});
  cases.push_back({"a chain of 3000, outer first", Chain(3000, false)});
  // Numbers that wrapped round as in files of too many groups: every number used twice or more.
  cases.push_back({"a wrapped chain", Chain(100, true, 16)});
  cases.push_back({"a wrapped chain, outer first", Chain(100, false, 16)});
  for (const Case& c : cases) ExpectSameAsGroupByGroup(c.specs, c.what);
}

TEST(GroupMembership, DeepChainsComeBackWhole) {
  Page page(Chain(100000, true));
  RebuildGroupMembership(page.objects);
  for (size_t k = 1; k < page.all.size(); ++k) {
    auto* g = static_cast<CObjGroup*>(page.all[k]);
    ASSERT_EQ(g->m_members, CDrawObjList{page.all[k - 1]}) << k;
    EXPECT_TRUE(page.all[k - 1]->m_bGrouped);
  }
  EXPECT_FALSE(page.all.back()->m_bGrouped);
}

TEST(GroupMembership, NumberingsNoDrawingHasAreRefusedUnchanged) {
  // 300 groups of number 1 would each take the same 300 objects: 90,000 memberships.
  std::vector<Spec> specs;
  for (int i = 0; i < 300; ++i) specs.push_back({true, 1, 0});
  for (int i = 0; i < 300; ++i) specs.push_back({false, 0, 1});
  Page page(specs);
  auto* first = static_cast<CObjGroup*>(page.all[0]);
  first->m_members.push_back(page.all[1]);  // what a list held before stays as it was
  EXPECT_THROW(RebuildGroupMembership(page.objects), CArchiveException);
  EXPECT_EQ(first->m_members, CDrawObjList{page.all[1]});
  for (CDrawObj* p : page.all) EXPECT_FALSE(p->m_bGrouped);
}

}  // namespace
