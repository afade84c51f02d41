// Saved queries: what the engine recorded of a query's SQL (one MSysQueries record per part),
// turned into a plan the evaluator can run, when it is a selection from one table or query with
// plain fields and a condition. Parameters, joins, grouping, sorting, DISTINCT and action queries
// leave it unrunnable.
#include "platform/dao/dao_internal.h"

namespace dao {
namespace {

enum : uint8_t {
  kKind = 0,
  kParameter = 2,
  kFlags = 3,
  kExternal = 4,
  kInput = 5,
  kOutput = 6,
  kJoin = 7,
  kWhere = 8,
  kGroup = 9,
  kHaving = 10,
  kOrder = 11,
};

constexpr int32_t kSelectKind = 1;
constexpr int32_t kAllFields = 0x01;
constexpr int32_t kOwnerAccess = 0x04;
constexpr int32_t kDistinctRow = 0x08;  // no effect on a selection from one table

// The last part of a field reference ("[Items].[Name]", "Items.Name", "Name"); empty when the
// expression is more than a reference. "*" or "Items.*" stands for every field.
std::string FieldOf(const std::string& expr) {
  std::string last;
  size_t i = 0;
  bool expectName = true;
  while (i < expr.size()) {
    char c = expr[i];
    if (c == ' ') {
      ++i;
      continue;
    }
    if (!expectName) {
      if (c != '.') return {};
      expectName = true;
      ++i;
      continue;
    }
    if (c == '[') {
      size_t close = expr.find(']', i + 1);
      if (close == std::string::npos || close == i + 1) return {};
      last = expr.substr(i + 1, close - i - 1);
      i = close + 1;
    } else if (c == '*') {
      last = "*";
      ++i;
    } else {
      size_t b = i;
      while (i < expr.size() && expr[i] != '.' && expr[i] != ' ' && expr[i] != '[') {
        char d = expr[i];
        bool word = (d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z') || (d >= '0' && d <= '9') || d == '_' ||
                    (d & 0x80);
        if (!word) return {};
        ++i;
      }
      if (i == b) return {};
      last = expr.substr(b, i - b);
    }
    expectName = false;
  }
  return expectName ? std::string{} : last;
}

}  // namespace

std::optional<QueryPlan> PlanQuery(const CatalogQuery& query) {
  if ((query.flags & 0xF0) != 0) return std::nullopt;  // not a select query
  QueryPlan plan;
  plan.allFields = false;
  int inputs = 0;
  for (const QueryPart& p : query.parts) {
    switch (p.attribute) {
      case kKind:
        if (p.flag != kSelectKind) return std::nullopt;
        break;
      case kFlags:
        if (p.flag & ~(kAllFields | kOwnerAccess | kDistinctRow)) return std::nullopt;
        if (p.flag & kAllFields) plan.allFields = true;
        break;
      case kInput:
        if (++inputs > 1 || p.name1.empty() || !p.expression.empty()) return std::nullopt;
        plan.source = p.name1;
        break;
      case kOutput: {
        std::string field = FieldOf(p.expression);
        if (field.empty()) return std::nullopt;
        if (field == "*") {
          plan.allFields = true;
          break;
        }
        plan.fields.emplace_back(field, p.name1.empty() ? field : p.name1);
        break;
      }
      case kWhere:
        if (!plan.where.empty()) return std::nullopt;
        plan.where = p.expression;
        break;
      case kParameter:
      case kExternal:
      case kJoin:
      case kGroup:
      case kHaving:
      case kOrder:
        return std::nullopt;
      default:  // the query's own properties
        break;
    }
  }
  if (inputs != 1) return std::nullopt;
  if (plan.allFields) plan.fields.clear();
  if (!plan.allFields && plan.fields.empty()) return std::nullopt;
  return plan;
}

}  // namespace dao
