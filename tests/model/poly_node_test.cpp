/*
 * Checks the rewriting of path node flags from node types and coordinates, through a table run by
 * two functions and through separate cases for several subpaths and for no nodes. Both functions
 * work in place, so each gets its own copy of a row's input. NormalizeSubpathFlags handles one run
 * of nodes, while SetSubpathFlags splits an array by a list of counts and reports the total.
 */
#include "model/geometry/poly_node.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct FlagCase {
  const char* what;
  std::vector<PolyNode> in;
  std::vector<DWORD> normalized;  // NormalizeSubpathFlags
  std::vector<DWORD> set;         // SetSubpathFlags
};

std::vector<DWORD> Flags(const std::vector<PolyNode>& nodes) {
  std::vector<DWORD> f;
  for (const PolyNode& n : nodes) f.push_back(n.flags);
  return f;
}

}  // namespace

TEST(SubpathFlags, RulesOfNormalizeAndSet) {
  // The last node carries 0x80 when it lies on the first: ending at (0, 0) gives 0xA1, ending at
  // (0, 1) gives 0x21. The two expected columns differ just for a lone type 4 at the end, which
  // the first function keeps (0x24) and the second turns into a line (0x21).
  const FlagCase cases[] = {
      {"closed lines",
       {{1, 0, 0}, {1, 10, 0}, {1, 10, 10}, {1, 0, 0}},
       {0x41, 1, 1, 0xA1},
       {0x41, 1, 1, 0xA1}},
      {"open lines", {{1, 0, 0}, {1, 10, 0}, {1, 10, 10}, {1, 0, 1}}, {0x41, 1, 1, 0x21}, {0x41, 1, 1, 0x21}},
      {"triple that does not fit", {{0x41, 0, 0}, {2, 5, 5}, {3, 9, 9}}, {0x41, 1, 0x21}, {0x41, 1, 0x21}},
      {"triple that does not fit, closed",
       {{0x41, 0, 0}, {2, 5, 5}, {3, 0, 0}},
       {0x41, 1, 0xA1},
       {0x41, 1, 0xA1}},
      {"lone end type", {{1, 0, 0}, {1, 5, 0}, {4, 9, 9}}, {0x41, 1, 0x24}, {0x41, 1, 0x21}},
      {"two nodes", {{7, 0, 0}, {4, 9, 9}}, {0x41, 0x24}, {0x41, 0x21}},
      {"one node", {{0x41, 3, 3}}, {0xA1}, {0xA1}},
      {"stray type 3 starts a triple",
       {{1, 0, 0}, {3, 1, 1}, {1, 2, 2}, {1, 3, 3}, {1, 4, 4}},
       {0x41, 2, 3, 4, 0x21},
       {0x41, 2, 3, 4, 0x21}},
      {"closed cubic", {{1, 0, 0}, {2, 5, 0}, {3, 5, 5}, {4, 0, 0}}, {0x41, 2, 3, 0xA4}, {0x41, 2, 3, 0xA4}},
      {"other bits are cleared",
       {{0x1F1, 0, 0}, {0x61, 1, 0}, {0x22, 2, 0}, {0x93, 3, 0}, {0xA4, 0, 0}},
       {0x41, 1, 2, 3, 0xA4},
       {0x41, 1, 2, 3, 0xA4}},
  };
  for (const FlagCase& c : cases) {
    std::vector<PolyNode> a = c.in;
    const DWORD last = NormalizeSubpathFlags(a.data(), static_cast<int>(a.size()));
    EXPECT_EQ(Flags(a), c.normalized) << c.what;
    // The return value is the final flags of the last node, so every row needs at least one node.
    EXPECT_EQ(last, c.normalized.back()) << c.what;

    std::vector<PolyNode> b = c.in;
    const int count = static_cast<int>(b.size());
    // Starts at -1 so that a total left unwritten or added to fails.
    int total = -1;
    SetSubpathFlags(b.data(), 1, &total, &count);
    EXPECT_EQ(Flags(b), c.set) << c.what;
    EXPECT_EQ(total, count) << c.what;
  }
}

TEST(SubpathFlags, EachSubpathClosesOnItsOwnFirstNode) {
  // Second subpath ends on the first node of the first subpath, not on its own: it stays open.
  std::vector<PolyNode> nodes = {{1, 0, 0},   {1, 10, 0},  {1, 0, 0},  // closed
                                 {1, 50, 50}, {2, 60, 50}, {3, 60, 60}, {4, 0, 0}};
  // The zero must leave its neighbours alone: node 2 still ends its subpath with 0xA1 and node 3
  // starts the next with 0x41.
  const int counts[] = {3, 0, 4};  // an empty subpath takes no nodes
  int total = 0;
  SetSubpathFlags(nodes.data(), 3, &total, counts);
  EXPECT_EQ(total, 7);
  EXPECT_EQ(Flags(nodes), (std::vector<DWORD>{0x41, 1, 0xA1, 0x41, 2, 3, 0x24}));
}

TEST(SubpathFlags, NoNodesChangeNothing) {
  // With a count of zero the null pointer must not be read.
  EXPECT_EQ(NormalizeSubpathFlags(nullptr, 0), 0u);
  int total = -1;
  SetSubpathFlags(nullptr, 0, &total, nullptr);
  EXPECT_EQ(total, 0);
}
