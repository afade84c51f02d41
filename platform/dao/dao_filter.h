// Filter texts, as a recordset's m_strFilter holds them, parsed into an expression tree and
// evaluated on the rows by the Jet engine's rules: True is -1; comparisons (=, <>, <, >, <=, >=);
// LIKE with "*", "?", "#" and [...] lists; date literals #m/d/y# and #yyyy-mm-dd# (a first number
// that cannot be a month makes it day/month/year); IS [NOT] NULL; AND, OR, NOT with NULL's three
// values; text, GUIDs included, compared ignoring case. A condition whose value is NULL does not
// select the row.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dao/dao_table.h"

namespace dao {

struct FilterProgram;

class Filter {
 public:
  // Finds the column of a field name (brackets removed); -1 when there is none.
  using Resolver = std::function<int(std::string_view name)>;

  // Parses `text`. Throws CDaoException 3075 when it does not parse and 3061 when it names a
  // field the resolver does not know (the engine takes such a name for a parameter).
  static Filter Parse(std::string_view text, const Resolver& resolve);
  // Field names resolved against the columns of a table, ignoring case.
  static Filter Parse(std::string_view text, const std::vector<Column>& columns);

  bool Empty() const { return !m_program; }
  // Whether the condition is true for the row. Throws CDaoException 3464 when it compares values
  // that cannot be compared (text that is no number with a number).
  bool Matches(const Table& table, uint32_t row) const;
  // The rows of `rows` for which the condition is true, in their order.
  std::vector<uint32_t> Select(const Table& table, const std::vector<uint32_t>& rows) const;

 private:
  std::shared_ptr<const FilterProgram> m_program;  // none for an empty text
};

// The OLE date number of a date and time; false when the date does not exist.
bool MakeOleDate(int year, int month, int day, int hour, int minute, int second, double& date);
// A date as the engine reads it between "#" signs (without them); false when it is none.
bool ParseDateLiteral(std::string_view text, double& date);

}  // namespace dao
