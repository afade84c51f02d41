// The extremes of every line of a text, kept for one layout, regeneration or drawing pass so that
// the line metrics of each character cost no scan of its line. The pass owns it (CLineMetricsScope);
// while it is attached to the text the line metric operations answer from it, insertions and
// removals of characters rebuild it and baseline changes keep it in step.
#pragma once

#include <vector>

#include "platform/base/types.h"

class CObjText;

class CLineMetrics {
 public:
  explicit CLineMetrics(const CObjText& text) : text_(text) { Rebuild(); }

  LONG MaxHeight(int i) const { return lines_[lineOf_[i]].maxHeight; }
  LONG MaxWidth(int i) const { return lines_[lineOf_[i]].maxWidth; }
  LONG MaxBaseline(int i);
  // Character i's baseline changes from oldValue to its present value.
  void BaselineChanged(int i, LONG oldValue);
  void Rebuild();

 private:
  struct Line {
    int first, end;  // characters [first, end)
    LONG maxHeight, maxWidth, maxBaseline;
    int atMax;  // characters whose baseline is maxBaseline; 0: to be counted again
  };
  void CountBaselines(Line& line);

  const CObjText& text_;
  std::vector<int> lineOf_;  // line number of every character
  std::vector<Line> lines_;
};

// Attaches line extremes to the text for the lifetime of the scope, unless a pass that is already
// running has attached them.
class CLineMetricsScope {
 public:
  explicit CLineMetricsScope(CObjText& text);
  ~CLineMetricsScope();
  CLineMetricsScope(const CLineMetricsScope&) = delete;
  CLineMetricsScope& operator=(const CLineMetricsScope&) = delete;

 private:
  CObjText& text_;
  CLineMetrics* owned_ = nullptr;
};
