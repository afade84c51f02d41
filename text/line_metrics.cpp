/*
 * Splits a text into lines and keeps each line's greatest height, width and baseline, with the
 * line number of every character for direct lookup. Heights and widths change only in Rebuild,
 * while baselines are updated one by one and recounted on demand when the last character at the
 * maximum leaves it.
 */
#include "text/line_metrics.h"

#include <algorithm>

#include "text/obj_text.h"

void CLineMetrics::Rebuild() {
  const int n = text_.m_charCount;
  lineOf_.assign(static_cast<size_t>(n), 0);
  lines_.clear();
  int first = 0;
  while (first < n) {
    // A line feed belongs to the line it opens: the scan starts one past first, so no line is
    // empty and the loop advances.
    int end = first + 1;
    while (end < n && !IsLineFeed(text_.CharAt(end))) ++end;
    Line line{first, end, 0, 0, 0, 0};
    for (int i = first; i < end; ++i) {
      const TextChar& c = text_.CharAt(i);
      line.maxHeight = std::max(line.maxHeight, c.height);
      line.maxWidth = std::max(line.maxWidth, c.width);
      lineOf_[static_cast<size_t>(i)] = static_cast<int>(lines_.size());
    }
    CountBaselines(line);
    lines_.push_back(line);
    first = end;
  }
}

void CLineMetrics::CountBaselines(Line& line) {
  // The extremes start at 0, as the scans over the line do.
  line.maxBaseline = 0;
  line.atMax = 0;
  for (int i = line.first; i < line.end; ++i) {
    const LONG b = text_.CharAt(i).baseline;
    if (b > line.maxBaseline) {
      line.maxBaseline = b;
      line.atMax = 1;
    } else if (b == line.maxBaseline) {
      ++line.atMax;
    }
  }
}

LONG CLineMetrics::MaxBaseline(int i) {
  Line& line = lines_[lineOf_[i]];
  // If all baselines are negative, the maximum stays 0 with a count of 0, and each call counts
  // again.
  if (line.atMax == 0) CountBaselines(line);
  return line.maxBaseline;
}

void CLineMetrics::BaselineChanged(int i, LONG oldValue) {
  if (i < 0 || i >= static_cast<int>(lineOf_.size())) return;
  Line& line = lines_[lineOf_[i]];
  if (line.atMax == 0) return;  // counted again when next asked
  const LONG now = text_.CharAt(i).baseline;
  if (now == oldValue) return;
  if (now > line.maxBaseline) {
    line.maxBaseline = now;
    line.atMax = 1;
    return;
  }
  // With baselines 10, 10 and 7, lowering one 10 leaves a count of 1; lowering the other leaves 0,
  // and MaxBaseline then rescans.
  if (now == line.maxBaseline) ++line.atMax;
  if (oldValue == line.maxBaseline) --line.atMax;
}

CLineMetricsScope::CLineMetricsScope(CObjText& text) : text_(text) {
  // A nested scope leaves owned_ null, so the outer scope's extremes survive its destructor.
  if (text_.m_pLineMetrics) return;
  owned_ = new CLineMetrics(text_);
  text_.m_pLineMetrics = owned_;
}

CLineMetricsScope::~CLineMetricsScope() {
  if (!owned_) return;
  text_.m_pLineMetrics = nullptr;
  delete owned_;
}
